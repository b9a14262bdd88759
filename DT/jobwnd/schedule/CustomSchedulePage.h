#pragma once

#include <array>
#include <ctime>
#include <list>
#include <memory>

#include "DT/common/DialogBase.h"
#include "DT/jobwnd/schedule/ScheduleControls.h"
#include "DT/jobwnd/schedule/ScheduleRules.h"
#include "DT/platform/DateTimeControls.h"
#include "framework/controls/ComboBox.h"

class CDTWnd;
class CDataTransfer;
class ScheduleCalendar;

// Edits a job's repeat rule, its backup method and its run-at time, and for NetWare its exception days. It starts from
// the job window's header and changes a job only in SetDataForScheduleJob.
class CSchCustomPage : public CDTDialog {
public:
    explicit CSchCustomPage(CDTWnd* jobWindow);
    ~CSchCustomPage() override;

    // Takes the controls' values; FALSE after a message. Without `keepRunTime` a job that runs now loses its run time.
    BOOL ValidateAndCollect(int keepRunTime);
    void SetDataForScheduleJob(CDataTransfer& job);
    // A BackupMethod; kNoBackupMethod when the window offers none.
    int GetMethodSetting();
    void OnServerChange(const char* server, ServerType type);
    // A rule that cannot be chosen falls back to once.
    void EnableRuleChoice(bool enable);

    // The submit-job dialog writes the first two.
    BOOL m_runNow = FALSE;
    std::time_t m_submitRunTime = 0;
    RepeatRule m_methodIndex = RepeatRule::Once;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);
    void OnHScroll(UINT code, UINT position, CWnd* bar);
    void OnVScroll(UINT code, UINT position, CWnd* bar);
    BOOL OnHelpInfo(HELPINFO* info);
    void OnSelChangeMethod();
    void OnSelChangeUnit();
    void OnUseRotation();
    void OnExcludedDay(UINT id);
    void OnBackupMethod(UINT id);
    void OnRunAt();
    DECLARE_MESSAGE_MAP()

private:
    struct RunAt {
        DWORD time;
        BitFlags<RunAtFlag> flags;
    };

    void FillLists();
    void FillRuleList();
    void LoadRuleControls();
    void ShowRuleControls();
    void CreateCalendar();
    void ShowServerChoices();
    void ShowBackupMethods();
    void ShowRunAt();
    void ApplyRights();
    void SubclassRuleControls();
    void UpdateCalendar();

    // Gives the id of the message that refuses the rule, or 0.
    UINT CollectRule();
    bool CollectRunAt();
    void WriteExceptions(tagKSQJDATATRANSFER& header);

    void Scroll(int bar, UINT code, UINT thumb);
    void ScrollTo(int bar, int position);

    CDTWnd* m_jobWindow;
    ServerType m_serverType;
    CComboBox m_ruleList;
    CComboBox m_unitList;
    CComboBox m_weekdayList;
    CVHTime m_runAtTime;
    std::list<CSchStatic> m_labels;
    std::list<CSchButton> m_buttons;
    std::unique_ptr<ScheduleCalendar> m_calendar;  // backup jobs only

    bool m_lacksRight = false;
    int m_backupMethod = kFullBackup;
    std::time_t m_runTime;
    std::unique_ptr<RunAt> m_runAt;
    std::array<WORD, 5> m_values{};
    RepeatMethod m_methodCode = RepeatMethod::Custom;

    CRect m_calendarPlace;
    CPoint m_scrolled;
};
