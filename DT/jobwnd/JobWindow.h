#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "DT/common/Api.h"
#include "DT/common/filters/FilterList.h"
#include "DT/common/filters/SqlAgentFilter.h"
#include "DT/explorer/ExplorerOwner.h"
#include "DT/jobwnd/JobCommands.h"
#include "DT/jobwnd/JobOptionPages.h"
#include "DT/options/JobWindowContext.h"
#include "DT/platform/JobObject.h"
#include "DT/platform/JobRecord.h"
#include "DT/platform/JobStore.h"
#include "DT/platform/MgrWnd.h"

class CBKSchRotation;
class CDTExpTBarGroup;
class CDTExplorer;
class CDTSubmitJobDlg;
class CDiskTreeWnd;
class CKSTabWnd;
class CSchCustomPage;
class CSchWnd;
class CTreeItem;
class TapeDevices;
struct NdmpSources;

// Posted by a job window to itself after its server changed: its active view is the source's tree pane again and, when
// the window had the focus, the focus goes back into the tab that is shown. wParam: whether it had the focus.
inline constexpr UINT WM_DT_FOCUS_CURRENT_TAB = WM_APP + 0x70;

// The common job window: it holds one job, and checks, packages, submits and saves it. A deriving window creates the
// tabs, explorers and pages in CreateExplorer and supplies its own part of the job in XPackageJob.
//
// Life: construct, SetType, perhaps SetLoadScriptData, create as an MDI child, Startup.
class DT_API CDTWnd : public CKSMgrWnd, public ExplorerOwner, public JobWindowContext {
    DECLARE_DYNCREATE(CDTWnd)

public:
    explicit CDTWnd(DType type = DType::None);
    ~CDTWnd() override;

    // JobWindow.cpp: life and state.
    void SetType(DType type) { m_type = type; }
    void SetLoadScriptData(char* data, LoadMode mode, const char* path, const char* path2, DWORD jobNumber,
                           const char* serverGroup);  // takes over `data`, a LoadedJob
    void Startup() override;
    void OnCreateToolBar(CToolBarCreateContext* context) override;

    DType GetDType() const { return m_type; }
    DType GetWindowKind() const override { return m_type; }
    SourceSelection GetSourceSelection() const override;
    QueueJobType GetJobType() const;
    BOOL IsLoadScript() const { return m_loadedJob != nullptr; }
    bool IsQueuedJob() const { return m_loadMode != LoadMode::Script; }
    tagKSQJDATATRANSFER* GetScriptData() const override { return m_loadedJob.get(); }
    const tagKSQJDATATRANSFER* GetJobOfPanes() const override { return m_leftJobsServer ? nullptr : m_loadedJob.get(); }
    CDTExplorer* GetSrcWnd() const override { return m_source.get(); }
    CDTExplorer* GetDestWnd() const override { return m_destination.get(); }
    CSchWnd* GetSchWnd() const { return m_schedule.get(); }
    int GetCurrentTab() const override { return m_currentTab; }
    CString GetServerGroupForJS() const { return m_serverGroup; }
    const CString& GetServerName() const { return m_server; }
    ServerType GetServerType() const { return m_serverType; }
    const CString& GetScriptPath() const { return m_scriptPath; }
    CDataTransfer& Job() { return m_job; }
    tagKSQJDATATRANSFER& Header() { return m_job.m_header; }
    const tagKSQJDATATRANSFER& Header() const { return m_job.m_header; }

    // Each is null when the window has no such part, or the schedule tab shows its other page.
    CDiskTreeWnd* SourceDiskTree() const;
    CDiskTreeWnd* DestinationDiskTree() const;
    CSchCustomPage* ActiveCustomPage() const;
    CBKSchRotation* ActiveRotationPage() const;

    int DTJPStopMsgBox(UINT textId);
    void DisableMediaPoolInDestPgToolBar(BOOL off);
    bool IsMediaPoolOfRotation() const override;

    // What a deriving window supplies.
    virtual int CreateExplorer() { return 0; }                                         // not 0 fails the creation
    virtual void GetNeededServersForRunNow(DWORD& /*needed*/, DWORD& /*optional*/) {}  // bit n = engine n
    virtual BOOL SaveOptDlgOptions() { return TRUE; }
    virtual BOOL RestoreOptDlgOptions() { return TRUE; }
    virtual BOOL XPackageJob() { return TRUE; }  // the first packaging step of every road
    virtual tagKSDTAPE* XPackageTapeDevice(DWORD* count);
    virtual BOOL CheckRunNowToOfflineDevice() { return TRUE; }
    virtual BOOL GetDistinguishByMediaNameOnlyFlag() { return FALSE; }

    // JobWindowSubmit.cpp, JobWindowEngines.cpp: to the queue.
    BOOL GetScheduleInfo();
    BOOL IsOKforDestructiveOption();
    BOOL DTCheckNeededServerForRunNow();
    BOOL DTCheckNeededServerForRunNowJob();
    int SetDataForRunNow();
    void FreeRotationStuff();

    // JobWindowPackage.cpp: from the explorers into the record.
    BOOL DtPackageJob();
    tagKSNODE* XPackageTapeNode(DWORD* count);
    BOOL IsOptical();
    CString GetAllNode(BOOL source);
    BOOL DisableInterleaving(WORD nodeType, UINT messageId);
    void MatchStreamsToGroups();  // after the order tree has written the sources back

    // JobWindowChecks.cpp: do sources and destination fit?
    BOOL XPrePackUserInfo();
    BOOL CheckDestPath(const char* path, int& unc, BOOL isAgent, BOOL isOptical);
    BOOL CheckDestPathForRegistryOnly(const char* path);
    BOOL CheckDestPathFoeDBAgentOnly(const char* path);
    BOOL CheckDestForImage(const char* path);
    bool IsImageRestore() const;
    BOOL CheckDestPathForInvalidChars(const char* /*path*/) { return TRUE; }

    // JobWindowDevices.cpp: can the destination device take the job? The job object holds the group and medium of
    // the explorer's panel by then.
    DWORD PackCorrectTapeIDandSeq(CDTExplorer* explorer);
    // For a restore: the NDMP device of the NAS server that it goes to (none for another destination), and whether its
    // sessions come from other NAS servers than that one. For deriving windows, after PackCorrectTapeIDandSeq.
    void PackNDMPDestination(const CString& nasServer, BOOL threeWay);
    BOOL IsGroupAvailCheckOK();
    BOOL CheckNDMP();
    BOOL IsDDSEnabled();
    BOOL IsFSDDestination();
    DWORD GetDeviceNASFlags(void** handle, UINT deviceId);
    DWORD GetGroupNASFlags(void** handle, CString group);

    // JobWindowSave.cpp: to a script or a template.
    struct TemplateFile {
        CString path;
        CString description;
    };
    void OnFileSaveTemplate();
    void DoFileSaveAs(CWnd* parent, int flag);
    void DoFileSaveTemplate(CWnd* parent, int flag);
    std::optional<TemplateFile> AskForTemplateFile(CWnd* parent, const CString& description);
    void WriteTemplate(const CString& path);
    BOOL FillScheduleInfoForSave();  // FALSE when the schedule page refused, with a message
    bool FillScheduleInfoForTemplate();
    BOOL DoSystemAccount(int unused);
    static void Crypt(CString& text);

    // JobWindowTabs.cpp, JobWindowCommands.cpp
    BOOL PreTranslateMessage(MSG* message) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    void OnViewSrcDest(int tab);
    void SetupCaption(UINT titleId, int number);
    void ChangeCaption();
    void MakeShortScriptName();
    static BOOL DecideMenuItemCheck(UINT id, CTreeItem* item);

    // JobWindowOptions.cpp
    void SetOptionExFlag(int on, DWORD bit) override;
    BOOL IsOptionExFlagSet(DWORD bit) const;
    void SetDTParallelStreamOptions(int on) override;
    BOOL IsDTParallelStreamOptions() const override;
    void SetDTMultiplexingOption(int on) override;
    BOOL IsDTMultiplexingOptionSet() const override;
    void SaveDTMethodSetting();

protected:
    // Option values travel from the loaded job to a page (Set), from the page into the job (Get), and from the job back
    // to the page (Restore). A family whose slot in m_pages is empty does nothing.
    void SetDTRetryOptions();
    void GetDTRetryOptions();
    void RestoreDTRetryOptions();
    void SetDTPrePostOptions();
    void GetDTPrePostOptions();
    void RestoreDTPrePostOptions();
    void SetDTPrePostOptionsNW();
    void GetDTPrePostOptionsNW();
    void RestoreDTPrePostOptionsNW();
    void SetDTPrePostOptionsUx();
    void GetDTPrePostOptionsUx();
    void RestoreDTPrePostOptionsUx();
    void SetDTVirusOptionsNW();
    void GetDTVirusOptionsNW();
    void RestoreDTVirusOptionsNW();
    void SetDTLogOptions();
    void GetDTLogOptions();
    void RestoreDTLogOptions();
    void SetDTLogUnixOpt();
    void GetDTLogUnixOpt();
    void RestoreDTLogUnixOpt();
    void SetDTAlertOptions();
    void GetDTAlertOptions();
    void RestoreDTAlertOptions();
    void SetUTOperOptions();
    void GetUTOperOptions();
    void RestoreUTOperOptions();
    void SetUTOperOptions2();
    void GetUTOperOptions2();
    void RestoreUTOperOptions2();
    void SetDTWindows2000Options();
    void GetDTWindows2000Options();
    void RestoreDTWindows2000Options() {}
    void SetDTVolumeShadowOptions();
    void GetDTVolumeShadowOptions();
    bool UsesNetWareAlertPage();  // old NetWare servers have an alert page of their own

    int OnCreate(CREATESTRUCT* cs);
    void OnSize(UINT type, int cx, int cy);
    void OnClose();
    void OnDtRun();
    void OnFileSave();
    void OnUpdateFileSave(CCmdUI* ui);
    void OnFileSaveAs();
    void OnSetSysAccount();
    void OnDtFilter();
    void OnUpdateFilter(CCmdUI* ui);
    BOOL OnDtContextLocalX(UINT id);
    void OnUpdateDtContextLocalX(CCmdUI* ui);
    BOOL OnDtContextMiniDM(UINT id);
    void OnUpdateDtContextMiniDM(CCmdUI* ui);
    void OnViewSrc();
    void OnViewDest();
    void OnViewSch();
    void OnUpdateViewSrcDest(CCmdUI* ui);
    void OnDisplayViews();
    void OnDisplayWebView();
    void OnDisplayBothViews();
    void OnDisplayListView();
    void OnUpdateDisplayViews(CCmdUI* ui);
    void OnUpdateDisplayWebView(CCmdUI* ui);
    void OnUpdateDisplayBothViews(CCmdUI* ui);
    void OnUpdateDisplayListView(CCmdUI* ui);
    LRESULT OnTabChange(WPARAM, LPARAM tab);
    void OnSetFocus(CWnd* previous);
    LRESULT OnSvrNameChanging(WPARAM newServer, LPARAM newType);
    LRESULT OnServerChange(WPARAM server, LPARAM type);
    LRESULT OnFocusCurrentTab(WPARAM hadFocus, LPARAM);
    // Another system reads the options otherwise: they start again as a new job's, for the new server's pages to fill.
    void StartOptionsAgain();
    LRESULT OnSetPreferences(WPARAM flag, LPARAM filter);
    DECLARE_MESSAGE_MAP()

    DType m_type;
    int m_currentTab = 0;
    int m_captionNumber = 0;
    UINT m_captionTitleId = 0;
    LoadedJob m_loadedJob;  // outlives m_job, which shares its option records
    LoadMode m_loadMode = LoadMode::Script;
    bool m_closing = false;  // the window has replaced its queued job and posted its own close
    CString m_scriptPath;
    CString m_secondPath;
    DWORD m_jobNumber = 0;
    CString m_shortScriptName;
    CString m_serverGroup;

    // The destination medium, as PackCorrectTapeIDandSeq settled it.
    DWORD m_tapeRandomId = 0;
    DWORD m_tapeSequence = 0;
    int m_tapeInfoValue = -1;
    CString m_scanMergePool;
    // Whether the tape server failed a question about the destination's devices since the packaging began.
    bool m_devicesUnanswered = false;
    // The group, and its server, whose drives the job's stream count holds: as the tape server last counted them, or
    // as the loaded job brought them. Empty when the count holds no such answer.
    struct CountedGroup {
        CString server;
        CString group;
    };
    std::optional<CountedGroup> m_streamsCountedFor;

    // Made by the deriving window in CreateExplorer.
    std::unique_ptr<CKSTabWnd> m_tabs;
    std::unique_ptr<CDTExplorer> m_source;
    std::unique_ptr<CDTExplorer> m_destination;
    std::unique_ptr<CSchWnd> m_schedule;

    CDTFilterList m_filters;
    CDTFilterList m_groomFilters;
    CKSQTape m_tape;
    JobOptionPages m_pages;
    CString m_server;
    ServerType m_serverType = ServerType::Windows;
    CDataTransfer m_job;
    tag_SQLAGENTFLTER m_sqlAgentFilter;
    BOOL m_imageOptionAvailable = FALSE;
    bool m_leftJobsServer = false;  // the window moved away from the server of the job that it was opened on

private:
    bool Refuse(UINT textId);  // shows the stop box and gives false
    bool InitFilterData();
    CDTExpTBarGroup* GroupPanel() const;

    void StartNewJob();
    void StartLoadedJob();
    void TakeConsoleServer();
    void SetServer(const CString& server, ServerType type);
    bool ConfirmImageOptionLoss(const CString& newServer, ServerType newType);

    // A group picked with the arrows reaches its row a moment later; a submit or a save reads the row at once.
    void SettlePendingChoices();
    // The steps of a submit. Those that give false have told the operator why, where there is something to tell.
    bool HasRightToSubmit();
    bool ConfirmPurge() const;
    void ResetForSubmit();
    bool FinishRotationPage();
    bool CheckStreamOptions();
    bool CheckBackupMedium();
    bool CheckBackupSources();
    bool TakeCustomSchedule(const CDTSubmitJobDlg& dialog);
    bool TakeRotation(const CDTSubmitJobDlg& dialog);
    bool CheckMergeMedium();
    bool CheckRotation();
    bool AddToQueue();
    void AnnounceQueuedJob();

    bool DescribeJob();
    bool DescribeRestore();
    void DescribeTapeUtility();
    void PackFilters();
    bool UsesGrooming() const;
    void DropOptionsOfNamedGroups();
    void SetStreamCountFromGroup();
    bool HoldsDriveCountOf(const CString& group) const;  // the job's stream count is the drive count of that group
    void MaskFirstObject();

    void WarnOfImageBackup(const CDiskTreeWnd& source);
    bool IsImageSelected() const;
    std::optional<CString> DestinationPathToCheck();
    bool CheckDestination(const CString& path);
    UINT DestinationRefusal(const CString& path);
    UINT RestoreDestinationRefusal(const CString& path, bool valid);
    bool StartMultiplexing();
    bool IsGroupReady(const tagKSDTAPE& medium);
    std::optional<NdmpSources> FindNdmpSources() const;
    UINT NdmpRefusal(const NdmpSources& sources);
    UINT NdmpDeviceRefusal(const NdmpSources& sources);
    void NoteAnswers(const TapeDevices& devices);

    bool FinishScheduleForSave();
    bool PackageForScript();
    bool PackageForTemplate();
    void SaveScriptAs(CWnd* parent, int flag, UINT titleId, const char* extension);
    bool WriteScript(const CString& path, int flag);
    void AdoptPath(const CString& path);

    int ScheduleTab() const;
    CDTExplorer* CurrentExplorer() const;
    bool HandleTabKey(WPARAM key);
    bool HandleMnemonic(char key);
    void FocusCurrentTab();
    void UpdateViewCommand(CCmdUI* ui, int (CDTExplorer::*isShown)(BOOL query));
    void ChooseCodePage(UINT command);

    std::vector<char> m_alerts;  // the job's own copy of the alert page's buffer
    HWND m_typedIn = nullptr;    // the control that took the last key
};
