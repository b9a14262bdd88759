#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "DT/common/Api.h"
#include "DT/explorer/ExplorerOwner.h"
#include "DT/explorer/ExplorerTypes.h"
#include "DT/platform/ExplorerMessages.h"
#include "DT/platform/MgrWnd.h"
#include "framework/String.h"
#include "framework/Wnd.h"

class CBKTrotDlg;
class CDBTreeWnd;
class CDC;
class CDMGroupTreeWnd;
class CDMListView;
class CDTExpTBarGroup;
class CDTExpTBarQury;
class CDTExpTBarSMDisk;
class CDTExpTBarSMDisk2;
class CDTExpTBarSess;
class CDTExpTBarTree;
class CDTInfoView;
class CDTTreeView;
class CDiskTreeWnd;
class CEdit;
class CKSDTExplitter;
class CRSQueryDlg;
class CTapeTreeWnd;
class ExplorerPanel;
class MediaPanel;
class ModeCombo;
struct DMGenericTapeInfo;
struct tagKSNODE;
struct tagKSQJDATATRANSFER;
struct tree_item_data;

// The window in which one side of a job is picked: a row of controls above a tree pane and an info pane. Its type
// fixes what it offers; it shows one mode at a time and keeps the panes of the others.
class DT_API CDTExplorer : public CWnd {
    DECLARE_DYNAMIC(CDTExplorer)

public:
    CDTExplorer();
    ~CDTExplorer() override;

    // `parent` is the job window: a CKSMgrWnd and an ExplorerOwner. The values are those of ExplorerTypes.h. A backup
    // source, which has no panel, is of type DTEXP_NONE.
    int Create(const CWnd* parent, CRect rect, int treeType, int treeStyle, int explorerType, int modeCount,
               DWORD treeFlags, int startFlag);
    void Startup(BOOL jobLoaded);

    // Modes. The operations that return int give 0, or -1 for a failure.
    void SetMultiMode(int mode);
    int MapMModeToIndex(int mode) const;
    int MapIndexToMMode(int index) const;
    int SetExplitter(int index);
    int SetExplitter2(int index);  // The rotation pane.
    int SetExplitter3(int index);  // The query pane.
    int CreateExplitter(int index);
    int CreateToolbar();
    int SetToolbar();

    // Arrangement of the info pane. With `query` set they only tell whether that arrangement is shown.
    int ChangeHTMLView(BOOL query);
    int ChangeListView(BOOL query);
    int DisplayBothViews(BOOL query);
    int DisplayViews();

    // The keyboard. F6 moves the focus through the panes: the row of controls, the tree, the list and the property
    // page; Tab moves it within the row; a mnemonic of the row's labels works from anywhere in the explorer. Each
    // tells whether it took the key.
    bool CyclePane(bool backwards);
    bool MoveInRow(bool backwards);
    bool FollowMnemonic(char key);
    // Puts the focus where an operator coming into the explorer starts: in the area of its mode, that is the tree that
    // shows or the pane that stands in the trees' place; or, while that tree takes no key or has no room, on the row's
    // first control, and without a row on the list, or on the property page where the view leaves the list out.
    void TakeFocus();

    // Moves the focus between tree and list. Each returns 1 when it moved it.
    int SwitchPane(int backwards);
    int SwitchToList();
    int SwitchToTree();

    int ToggleAnimation();
    bool IsAnimationOn() const { return m_animationOn; }
    void BlockGroupTreeMessages(BOOL block);

    int GetModeType() const { return m_type; }
    int GetMultiMode() const { return m_mode; }
    int GetTreeType() const { return m_treeType; }
    int GetTreeStyle() const { return m_treeStyle; }
    DWORD GetTreeFlags() const { return m_treeFlags; }
    MgrWndType GetMgrWndType() const { return m_managerKind; }
    ServerType GetHostType() const;  // Of the job window's server, as it is now.
    BOOL IsTRVEnabled() const { return m_trvEnabled; }

    BOOL IsLimitVolSel() const { return HasFlag(DTFLAG_LIMIT_VOLUME_SELECTION); }
    BOOL IsShowPreferShare() const { return HasFlag(DTFLAG_SHOW_PREFERRED_SHARES); }
    BOOL IsEnableDBAgent() const { return HasFlag(DTFLAG_ENABLE_DB_AGENTS); }
    BOOL IsDisableVarnAgents() const { return HasFlag(DTFLAG_DISABLE_VARN_AGENTS); }
    BOOL IsImageBackup() const { return HasFlag(DTFLAG_IMAGE_BACKUP); }
    BOOL IsDisableRegistry() const { return HasFlag(DTFLAG_DISABLE_REGISTRY); }
    BOOL IsEnableVeryFull() const { return HasFlag(DTFLAG_ENABLE_VERY_FULL); }
    BOOL IsDestination() const { return HasFlag(DTFLAG_DESTINATION); }

    // The parts of the explorer; each is null where the type or the mode has none.
    ExplorerOwner* GetDTWnd() const { return m_owner; }
    CKSMgrWnd* GetMgrWnd() const { return m_manager; }  // The same window, as the console knows it.
    CKSDTExplitter* GetSplitter() const { return m_splitter; }
    CDTTreeView* GetTreeViewWnd() const { return m_treePane; }
    CDTInfoView* GetInfoViewWnd() const { return m_infoPane; }
    CRSQueryDlg* GetRSQueryWnd() const { return m_queryPane.get(); }
    CDiskTreeWnd* GetDiskWnd() const;
    CTapeTreeWnd* GetTapeWnd() const;
    CDBTreeWnd* GetDBttWnd() const;
    CDMGroupTreeWnd* GetGroupTreeWnd() const;
    CWnd* GetListPane() const;         // The device list or the report list.
    CDMListView* GetListCtrl() const;  // The list pane when it is the device list.
    CDTExpTBarTree* GetTBTreeWnd() const;
    CDTExpTBarSess* GetTBarSessWnd() const;
    CDTExpTBarQury* GetTBQueryWnd() const;
    CDTExpTBarGroup* GetTBarGroupWnd() const;
    CDTExpTBarSMDisk* GetDTExpTBarSMDisk() const;
    CDTExpTBarSMDisk2* GetDTExpTBarSMDisk2() const;

    // Selections, on their way from the trees and lists to the info pane and the panels.
    int TreeViewSelChange(UINT itemType, char* record);
    int TreeViewSelChange(UINT itemType, char* record, const char* group, const char* mediaName, DWORD randomId,
                          DWORD sequence, BOOL update);
    void SetData2(CString group, CString mediaName, DWORD randomId, DWORD sequence, CString pool);
    void ChangeTRVView(BOOL on);
    void SelFirstItem(CEdit* groupEdit, CEdit* mediaEdit);

    // Changes to the panels.
    void SetGroupName(CString group);
    void SetTapeName(CString mediaName);
    void SetDiskPath(const char* path);
    void SetDiskTreePath() {}
    void UpDateParallelStream(int streams, BOOL enable);  // -1 leaves the choice as it is.
    void EnableComboBox(int which);
    void EnableOriginalLocation(BOOL enable);
    void EnableExtendedScanMerge(BOOL show);
    void CheckTRVEnabled(const char* server);

    // What was picked, as the job window packages it.
    CString GetDeviceGroup();
    CString GetTapeName();
    void GetTapeIDSeq(DWORD& randomId, DWORD& sequence);
    // Whether the panel still holds the medium of the loaded job, as the job names it, however the tree has moved.
    bool HoldsLoadedMedium() const;
    // The media sequence that a scan or merge counts from, when the operator has it count from one.
    std::optional<DWORD> GetTypedMediaSequence();
    void GetRestoreTapeIDSeq(int& use, DWORD& sequence);
    UINT GetSessionNumber();
    UINT GetSessionNumberTo();
    DWORD GetTapeOption();
    UINT GetStreamNumber();
    CString GetMediaPoolName();
    CString GetMediaPoolNameForScanMerge();
    CString GetDiskPath();
    CString GetDiskPath2(int& originalLocation);
    int GetDestinationType();
    int GetDestinationType2(int& originalLocation);
    int GetDistinguishByMediaNameOnlyFlag();
    int GetCurrentInfo(CString& group, CString& mediaName, DWORD* randomId, DWORD* sequence, DMGenericTapeInfo* info);
    int IsMediaEdited() const;
    int IsGroupEdited() const;
    int IsMediaPoolEdited() const;
    int IsTRVSelected() const;
    int IsTRVUnselected() const;
    int DecideEnableContextMenu(MgrWndType window, int tab, UINT command);

    // Puts one side (an ExplorerSide) of a loaded job back into the tree and the panel; -1 when the tree refuses it.
    int SetupLoadScript(tagKSQJDATATRANSFER* job, int side);
    int SetupLSTapeTree(const tagKSNODE* node);
    int SetupLSDiskTree(const tagKSNODE* node);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    int OnCreate(CREATESTRUCT* cs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnModeChange();
    void OnModeSelChange();
    void OnModeChosen();
    void OnModeListCancelled();
    void OnSetFocus(CWnd* previous);
    void OnTimer(UINT_PTR id);
    LRESULT OnUpdateMessage(WPARAM tree, LPARAM record);
    LRESULT OnSetPreferences(WPARAM refresh, LPARAM filter);
    LRESULT OnSessionChange(WPARAM offSession, LPARAM);
    LRESULT OnServerChange(WPARAM server, LPARAM type);
    LRESULT OnUseRestoreSeq(WPARAM use, LPARAM sequence);
    DECLARE_MESSAGE_MAP()

private:
    BOOL HasFlag(ExplorerTreeFlags flag) const { return static_cast<BOOL>(m_treeFlags & flag); }

    // The panel of that class, when the explorer's type has one.
    template <class Panel>
    Panel* FindPanel() const {
        for (const auto& panel : m_panels) {
            if (auto* found = dynamic_cast<Panel*>(panel.get())) return found;
        }
        return nullptr;
    }
    template <class... Panels>
    bool CreatePanels();
    ExplorerPanel* PanelOfMode() const;
    MediaPanel* GetMediaPanel() const;
    MediaPanel* GetEditablePanel() const;

    bool SetupMultiMode();
    void FillModes();
    int StartMode() const;
    bool ShowFirstMode();  // The area and the panel of the mode in force, as a new explorer shows them.
    void DropAreas();
    bool IsImageOptionAvailable() const;
    void StepPastRefusedMode();
    void RefreshTapeView();
    void ShowArea(CWnd& area);
    void KeepFocusInSight();
    std::vector<HWND> KeyboardPanes() const;  // null stands for the row of controls
    std::vector<HWND> RowControls() const;
    HWND EntryControl() const;  // Where TakeFocus puts the focus; null when nothing there can take it.
    bool IsInRow(HWND window) const;
    bool TreeHasRoom() const;  // Whether the tree that shows has a client area that the operator can see.
    void LayOut();
    int LayOutPanels(int width);
    void GiveTreeItsWidth(CKSDTExplitter& splitter);
    void ShowPathOf(const tree_item_data& item);

    static ATOM sm_aDTExplorerClass;

    MgrWndType m_managerKind = MgrWndType::None;
    int m_modeCount = 1;
    int m_type = DTEXP_NONE;
    int m_mode = DTMM_NONE;
    int m_treeType = DTTREE_NONE;
    int m_treeStyle = 0;
    int m_givenTreeType = DTTREE_NONE;  // as Create had them, which a new window keeps until a mode changes them
    int m_givenTreeStyle = 0;
    DWORD m_treeFlags = 0;
    int m_startFlag = 0;
    ExplorerOwner* m_owner = nullptr;
    CKSMgrWnd* m_manager = nullptr;
    std::unique_ptr<ModeCombo> m_modeCombo;
    std::vector<std::unique_ptr<ExplorerPanel>> m_panels;
    std::map<int, std::unique_ptr<CKSDTExplitter>> m_splitters;  // By combo index; made when the mode is first shown.
    CKSDTExplitter* m_splitter = nullptr;
    CDTTreeView* m_treePane = nullptr;
    CDTInfoView* m_infoPane = nullptr;
    std::unique_ptr<CBKTrotDlg> m_rotationPane;
    std::unique_ptr<CRSQueryDlg> m_queryPane;
    bool m_animationOn = false;
    bool m_imageRefused = false;  // on the window's server, which lacks the image option
    bool m_trvEnabled = false;
};
