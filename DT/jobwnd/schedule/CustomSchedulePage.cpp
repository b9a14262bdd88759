/*
 * Runs the schedule page of a job window: it loads the job's repeat rule, run-at time, backup
 * method and calendar exceptions into controls, and writes them back into the job record. The
 * constructor and OnInitDialog read the record, and the handlers keep the chosen rule, the visible
 * controls and the optional calendar in step. Submitting takes two calls in order:
 * ValidateAndCollect moves the controls into members, then SetDataForScheduleJob copies those
 * members to the record. Five repeat values are shared by all rules, and their meaning depends on
 * the rule. The server type decides which rules and choices are offered and can change while the
 * page is open.
 */
#include "DT/jobwnd/schedule/CustomSchedulePage.h"

#include <algorithm>
#include <cstdlib>

#include "DT/common/SharedIds.h"
#include "DT/jobwnd/JobWindow.h"
#include "DT/jobwnd/schedule/ScheduleCalendar.h"
#include "DT/jobwnd/schedule/ScheduleIds.h"
#include "DT/jobwnd/schedule/ScheduleWindow.h"
#include "DT/platform/Console.h"
#include "DT/platform/JobStore.h"
#include "DT/platform/NumericEdit.h"
#include "DT/platform/ServerInfo.h"
#include "framework/App.h"
#include "framework/Dpi.h"
#include "framework/Resources.h"

namespace {

// Controls, or strings, with consecutive ids.
struct IdRange {
    // Both ends belong to the range. The helpers below use each control without a null test, so
    // each id in between must exist on the page.
    int first;
    int last;
};

constexpr IdRange kDayChecks{IDC_SCHEDULE_FIRST_DAY, IDC_SCHEDULE_LAST_DAY};
constexpr IdRange kWeekChecks{IDC_SCHEDULE_FIRST_WEEK, IDC_SCHEDULE_LAST_WEEK};
constexpr IdRange kExcludedChecks{IDC_SCHEDULE_FIRST_EXCLUDED, IDC_SCHEDULE_LAST_EXCLUDED};
constexpr IdRange kMethodRadios{IDC_SCHEDULE_METHOD_FULL, IDC_SCHEDULE_METHOD_INCREMENTAL};
constexpr IdRange kMethodControls{IDC_SCHEDULE_METHOD_GROUP, IDC_SCHEDULE_METHOD_INCREMENTAL};
constexpr IdRange kCustomFields{IDC_SCHEDULE_MONTHS, IDC_SCHEDULE_MINUTES};

// Each row is shown or hidden by comparing its rule with the current one. The custom rule has two
// rows because its controls lie in two id ranges, and a rule without a row, such as Once, hides
// them all. A control that was in the rows of two rules would follow the later row.
constexpr struct {
    RepeatRule rule;
    IdRange controls;
} kRuleControls[] = {
    {RepeatRule::Interval, {IDC_SCHEDULE_INTERVAL_LABEL, IDC_SCHEDULE_UNIT}},
    {RepeatRule::DaysOfWeek, kDayChecks},
    {RepeatRule::WeeksOfMonth, {IDC_SCHEDULE_FIRST_WEEK, IDC_SCHEDULE_WEEKDAY}},
    {RepeatRule::DayOfMonth, {IDC_SCHEDULE_MONTH_DAY_LABEL, IDC_SCHEDULE_MONTH_DAY_SUFFIX}},
    {RepeatRule::Custom, {IDC_SCHEDULE_MONTHS, IDC_SCHEDULE_CUSTOM_HINT}},
    {RepeatRule::Custom, {IDC_SCHEDULE_MONTHS_LABEL, IDC_SCHEDULE_MINUTES_LABEL}},
};

// FillLists sets these limits first; the interval's upper one is then replaced to suit the chosen
// unit.
constexpr struct {
    int id;
    WORD least;
    WORD most;
} kFieldRanges[] = {
    {IDC_SCHEDULE_INTERVAL, 1, 9999}, {IDC_SCHEDULE_MONTH_DAY, 1, 31}, {IDC_SCHEDULE_MONTHS, 0, 99},
    {IDC_SCHEDULE_DAYS, 0, 99},       {IDC_SCHEDULE_HOURS, 0, 23},     {IDC_SCHEDULE_MINUTES, 0, 59},
};

constexpr int kRuleLabels[] = {IDC_SCHEDULE_MONTHS_LABEL,   IDC_SCHEDULE_DAYS_LABEL,       IDC_SCHEDULE_HOURS_LABEL,
                               IDC_SCHEDULE_MINUTES_LABEL,  IDC_SCHEDULE_MONTH_DAY_SUFFIX, IDC_SCHEDULE_MONTH_DAY_LABEL,
                               IDC_SCHEDULE_INTERVAL_LABEL, IDC_SCHEDULE_WEEKDAY_LABEL};

constexpr TOOL_TIP_IDS kTips[] = {
    {IDC_SCHEDULE_USE_CUSTOM, IDS_SCHEDULE_TIP_CUSTOM, 764},
    {IDC_SCHEDULE_USE_ROTATION, IDS_SCHEDULE_TIP_ROTATION, 770},
    {IDC_SCHEDULE_RULE, IDS_SCHEDULE_TIP_RULE, 765},
    {IDC_SCHEDULE_METHOD_FULL, IDS_SCHEDULE_TIP_FULL, 766},
    {IDC_SCHEDULE_METHOD_FULL_KEEP, IDS_SCHEDULE_TIP_FULL_KEEP, 767},
    {IDC_SCHEDULE_METHOD_DIFFERENTIAL, IDS_SCHEDULE_TIP_DIFFERENTIAL, 768},
    {IDC_SCHEDULE_RUN_AT, IDS_SCHEDULE_TIP_RUN_AT, 304},
};

// The places of the repeat values. A custom rule has its four fields in the first four.
constexpr size_t kUnit = 0;
constexpr size_t kNumber = 1;  // the interval, the weekday or the day of the month
// The fifth place holds a bit mask: weekdays, weeks of the month or excluded days, depending on
// the rule.
constexpr size_t kMask = 4;

// In these masks bit 0 is the first check box of the range. 0x3E sets bits 1 to 5 and 0x41 sets
// bits 0 and 6, so the two together make 0x7F.
constexpr WORD kWorkingDays = 0x3E;
constexpr WORD kWeekend = 0x41;
constexpr WORD kEveryDay = 0x7F;
constexpr WORD kFirstWeek = 0x01;

constexpr int kContentMargin = 10;
constexpr int kPagesInScrollRange = 10;

void Show(CWnd& page, IdRange controls, bool show) {
    for (int id = controls.first; id <= controls.last; ++id)
        page.GetDlgItem(id)->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
}

void Enable(CWnd& page, IdRange controls, bool enable) {
    for (int id = controls.first; id <= controls.last; ++id) page.GetDlgItem(id)->EnableWindow(enable);
}

// Bit n belongs to the control with id first + n, so 0x3E ticks the second to the sixth box.
// CheckedMask reads the boxes back in the same order.
void CheckMask(CWnd& page, IdRange checks, WORD mask) {
    for (int id = checks.first; id <= checks.last; ++id) page.CheckDlgButton(id, (mask >> (id - checks.first)) & 1);
}

WORD CheckedMask(const CWnd& page, IdRange checks) {
    WORD mask = 0;
    for (int id = checks.first; id <= checks.last; ++id) {
        if (page.IsDlgButtonChecked(id)) mask |= 1 << (id - checks.first);
    }
    return mask;
}

WORD FieldValue(CWnd& page, int id) {
    return static_cast<WORD>(page.SendDlgItemMessage(id, NEM_GETVALUE));
}

void AddTexts(CComboBox& list, IdRange texts) {
    for (int id = texts.first; id <= texts.last; ++id) list.AddString(LoadText(id));
}

// A NetWare server is asked for its own clock. An answer of 0 counts as no answer, and this
// computer's time is used instead.
std::time_t ServerTime(const CDTWnd& window) {
    const bool netWare = window.GetServerType() == ServerType::NetWare;
    const DWORD time = netWare ? JobQueueGetServerTime(window.GetServerName()) : 0;
    return time != 0 ? static_cast<std::time_t>(time) : std::time(nullptr);
}

}  // namespace

BEGIN_MESSAGE_MAP(CSchCustomPage, CDTDialog)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_HELPINFO()
    ON_CBN_SELCHANGE(IDC_SCHEDULE_RULE, &CSchCustomPage::OnSelChangeMethod)
    ON_CBN_SELCHANGE(IDC_SCHEDULE_UNIT, &CSchCustomPage::OnSelChangeUnit)
    ON_BN_CLICKED(IDC_SCHEDULE_USE_ROTATION, &CSchCustomPage::OnUseRotation)
    ON_CONTROL_RANGE(BN_CLICKED, kExcludedChecks.first, kExcludedChecks.last, &CSchCustomPage::OnExcludedDay)
    ON_CONTROL_RANGE(BN_CLICKED, kMethodRadios.first, kMethodRadios.last, &CSchCustomPage::OnBackupMethod)
    ON_BN_CLICKED(IDC_SCHEDULE_RUN_AT, &CSchCustomPage::OnRunAt)
END_MESSAGE_MAP()

CSchCustomPage::CSchCustomPage(CDTWnd* jobWindow)
    : CDTDialog(IDD_SCHEDULE, nullptr),
      m_jobWindow(jobWindow),
      m_serverType(jobWindow->GetServerType()),
      m_runTime(ServerTime(*jobWindow)) {
    const tagKSQJDATATRANSFER& header = jobWindow->Header();
    // A rotation job's repeat values and method are not taken over, so the members keep their
    // defaults; its start time is still used below.
    if (!IsRotationJob(header.jobType)) {
        std::ranges::copy(header.repeatValues, m_values.begin());
        m_methodIndex = RuleOfMethod(header.repeatMethod);
        // A start time of 0 stands for running at once. SetDataForScheduleJob writes the same 0
        // back.
        m_runNow = header.startTime == 0;
    }
    if (header.startTime != 0) m_runTime = static_cast<std::time_t>(header.startTime);
}

CSchCustomPage::~CSchCustomPage() = default;

// The run-at state is made here, before OnInitDialog, because ShowRunAt and CollectRunAt use it
// without a test. Returning -1 makes the creation of the window fail.
int CSchCustomPage::OnCreate(CREATESTRUCT* create) {
    if (CDTDialog::OnCreate(create) == -1) return -1;
    const tagKSQJDATATRANSFER& header = m_jobWindow->Header();
    m_runAt.reset(new (std::nothrow) RunAt{header.runAtTime, header.runAtFlags});
    if (m_runAt) return 0;
    AfxMessageBox("Unable to allocate");
    return -1;
}

void CSchCustomPage::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_SCHEDULE_RULE, m_ruleList);
    DDX_Control(exchange, IDC_SCHEDULE_UNIT, m_unitList);
    DDX_Control(exchange, IDC_SCHEDULE_WEEKDAY, m_weekdayList);
    DDX_Control(exchange, IDC_SCHEDULE_RUN_AT_TIME, m_runAtTime);
}

// The order matters: the lists are filled before a selection is made in them, the calendar's place
// is measured before the calendar is moved there, and rights are applied last among the choices so
// that nothing enables a control again.
BOOL CSchCustomPage::OnInitDialog() {
    CDTDialog::OnInitDialog();
    const tagKSQJDATATRANSFER* const loaded = m_jobWindow->GetScriptData();
    // Without loaded script data the values from the constructor stay, and no exceptions are
    // handed to the calendar.
    if (loaded) {
        m_values[kMask] = loaded->repeatValues[kMask];
        m_backupMethod = loaded->backupMethod;
    }
    const bool backup = m_jobWindow->GetJobType() == QueueJobType::Backup;
    CheckRadioButton(IDC_SCHEDULE_USE_CUSTOM, IDC_SCHEDULE_USE_ROTATION, IDC_SCHEDULE_USE_CUSTOM);
    Show(*this, {IDC_SCHEDULE_USE_CUSTOM, IDC_SCHEDULE_USE_ROTATION}, backup);

    FillLists();
    LoadRuleControls();
    ShowRuleControls();
    m_submitRunTime = m_runTime;
    // Kept in client coordinates of the unscrolled page. OnSize takes an empty rectangle as the
    // sign that the page is not set up yet.
    GetDlgItem(IDC_SCHEDULE_CALENDAR_PLACE)->GetWindowRect(&m_calendarPlace);
    ScreenToClient(&m_calendarPlace);
    if (backup) CreateCalendar();

    ShowServerChoices();
    if (m_jobWindow->GetMgrWndType() == MgrWndType::Backup) {
        if (m_serverType != ServerType::NetWare) ShowRunAt();
        ShowBackupMethods();
        ApplyRights();
    }
    UpdateCalendar();
    if (m_calendar && loaded && loaded->exceptions) {
        m_calendar->SetExceptions({loaded->exceptions, loaded->exceptionCount});
    }

    if (!CreateTips(TipKind::Table, kTips)) return FALSE;
    // A restore on NetWare cannot change its rule here; EnableRuleChoice can open the list later.
    if (m_serverType == ServerType::NetWare && m_jobWindow->GetJobType() == QueueJobType::Restore) {
        m_ruleList.EnableWindow(FALSE);
    }
    SubclassRuleControls();
    return TRUE;
}

void CSchCustomPage::FillLists() {
    FillRuleList();
    // The position in this list is cast straight to IntervalUnit, so the strings must have
    // consecutive ids in the order of that enum and the list must not sort them.
    AddTexts(m_unitList, {IDS_SCHEDULE_MINUTES, IDS_SCHEDULE_MONTHS});
    AddTexts(m_weekdayList, {IDS_SCHEDULE_SUNDAY, IDS_SCHEDULE_SATURDAY});
    for (const auto& [id, least, most] : kFieldRanges) SendDlgItemMessage(id, NEM_SETRANGE, 0, MAKELPARAM(least, most));
}

void CSchCustomPage::FillRuleList() {
    m_ruleList.ResetContent();
    // A server may offer only some of the rules, so a position in the list is not the rule's
    // number. OnSelChangeMethod turns it back through the same RulesOffered sequence. A rule that
    // is not offered leaves the list without a selection.
    for (const RepeatRule rule : RulesOffered(m_serverType)) {
        const int position = m_ruleList.AddString(LoadText(IDS_SCHEDULE_RULE_ONCE + static_cast<int>(rule)));
        if (rule == m_methodIndex) m_ruleList.SetCurSel(position);
    }
}

// The job's rule shows the job's values, every other rule its defaults.
void CSchCustomPage::LoadRuleControls() {
    using enum RepeatRule;
    // For a job on day 15 of the month, the day field gets 15 while the interval gets 1, the
    // weekday boxes 0x3E and the custom fields 0.
    const auto value = [this](RepeatRule rule, size_t place, WORD otherwise) {
        return rule == m_methodIndex ? m_values[place] : otherwise;
    };
    m_unitList.SetCurSel(value(Interval, kUnit, static_cast<WORD>(IntervalUnit::Days)));
    SendDlgItemMessage(IDC_SCHEDULE_INTERVAL, NEM_SETVALUE, value(Interval, kNumber, 1));
    // Called by hand, because setting a selection from code sends no change notification and the
    // interval's range would not follow the unit.
    OnSelChangeUnit();
    CheckMask(*this, kDayChecks, value(DaysOfWeek, kMask, kWorkingDays));
    CheckMask(*this, kWeekChecks, value(WeeksOfMonth, kMask, kFirstWeek));
    m_weekdayList.SetCurSel(value(WeeksOfMonth, kNumber, 0));
    SendDlgItemMessage(IDC_SCHEDULE_MONTH_DAY, NEM_SETVALUE, value(DayOfMonth, kNumber, 1));
    for (int id = kCustomFields.first; id <= kCustomFields.last; ++id) {
        SendDlgItemMessage(id, NEM_SETVALUE, value(Custom, id - kCustomFields.first, 0));
    }
    CheckMask(*this, kExcludedChecks, value(Custom, kMask, kWeekend));
}

void CSchCustomPage::ShowRuleControls() {
    for (const auto& [rule, controls] : kRuleControls) Show(*this, controls, rule == m_methodIndex);
}

// A page whose calendar cannot be made goes on without it: the job's method, run-at time and rights are still the
// page's to show and to keep.
void CSchCustomPage::CreateCalendar() {
    // The member is set only once creation has succeeded, so a non-null m_calendar can be used
    // without further tests, and every user of it checks for null first.
    auto calendar = std::make_unique<ScheduleCalendar>();
    if (!calendar->Create(this, m_jobWindow->GetScriptData())) return;
    m_calendar = std::move(calendar);
    const bool netWare = m_serverType == ServerType::NetWare;
    m_calendar->Tabs().MoveWindow(&m_calendarPlace);
    // A backup has its calendar on every server type, hidden and disabled except on NetWare, so
    // OnServerChange only has to switch it.
    m_calendar->Tabs().EnableWindow(netWare);
    m_calendar->Tabs().ShowWindow(netWare ? SW_SHOWNA : SW_HIDE);
}

// What a kind of job offers on some servers only: a copy's method on Windows, a backup's run-at time but on NetWare.
// A choice that stays offered keeps what the operator made of it.
void CSchCustomPage::ShowServerChoices() {
    const MgrWndType kind = m_jobWindow->GetMgrWndType();
    if (kind == MgrWndType::Copy && m_serverType == ServerType::Windows) {
        SetDlgItemText(IDC_SCHEDULE_METHOD_GROUP, LoadText(IDS_COPY_METHOD));
        ShowBackupMethods();
    } else if (kind == MgrWndType::Copy) {
        // A hidden choice that stayed ticked would still be the job's.
        Show(*this, kMethodControls, false);
        for (int id = kMethodRadios.first; id <= kMethodRadios.last; ++id) CheckDlgButton(id, BST_UNCHECKED);
    } else if (kind == MgrWndType::Backup && m_serverType != ServerType::NetWare) {
        Show(*this, {IDC_SCHEDULE_RUN_AT_GROUP, IDC_SCHEDULE_RUN_AT_TIME}, true);
    } else if (kind == MgrWndType::Backup) {
        // Unticking comes before OnRunAt, which disables the time field according to the box.
        // CollectRunAt then reads the box as off and clears the time.
        CheckDlgButton(IDC_SCHEDULE_RUN_AT, BST_UNCHECKED);
        OnRunAt();
        Show(*this, {IDC_SCHEDULE_RUN_AT_GROUP, IDC_SCHEDULE_RUN_AT_TIME}, false);
    }
}

void CSchCustomPage::ShowBackupMethods() {
    Show(*this, kMethodControls, true);
    if (GetCheckedRadioButton(kMethodRadios.first, kMethodRadios.last) != 0) return;  // a choice made stays
    // The radio ids must follow the order of the method codes, as the code is added to the first
    // id. A code outside the range, such as that for no method, leaves all of them unticked.
    if (m_backupMethod >= kFullBackup && m_backupMethod <= kIncremental) {
        CheckDlgButton(kMethodRadios.first + m_backupMethod, BST_CHECKED);
    }
}

// The job's own run-at time, as the page opens.
void CSchCustomPage::ShowRunAt() {
    const bool on = m_runAt->flags.Has(RunAtFlag::On);
    Show(*this, {IDC_SCHEDULE_RUN_AT_GROUP, IDC_SCHEDULE_RUN_AT_TIME}, true);
    CheckDlgButton(IDC_SCHEDULE_RUN_AT, on);
    // Ticking a box from code sends no click, so the time field is enabled or disabled here.
    OnRunAt();
    if (!on) return;
    // Only the time of day goes to the control, in local time; the stored date is not shown. With
    // the option off the control keeps the time it has.
    const CTime time(static_cast<std::time_t>(m_runAt->time));
    const VHTimeOfDay timeOfDay{time.GetHour(), time.GetMinute(), time.GetSecond()};
    m_runAtTime.SendMessage(VHTM_SETTIME, 0, reinterpret_cast<LPARAM>(&timeOfDay));
}

void CSchCustomPage::ApplyRights() {
    const CString server = ksGetMDIChildHost(m_jobWindow);
    if (!GetProfileRight(server, ProfileRight::CustomSchedule)) {
        // Remembered because a later change of server would otherwise enable the rule list again
        // through EnableRuleChoice.
        m_lacksRight = true;
        CheckDlgButton(IDC_SCHEDULE_USE_CUSTOM, BST_UNCHECKED);
        EnableDlgItems({IDC_SCHEDULE_USE_CUSTOM, IDC_SCHEDULE_RULE_LABEL, IDC_SCHEDULE_RULE}, false);
        Enable(*this, kMethodControls, false);
        if (m_calendar) m_calendar->Tabs().EnableWindow(FALSE);
    }
    if (!GetProfileRight(server, ProfileRight::Rotation)) GetDlgItem(IDC_SCHEDULE_USE_ROTATION)->EnableWindow(FALSE);
}

// MFC keeps the address of each subclassed object, so the containers must not move their elements
// when they grow, and must live as long as the controls do.
void CSchCustomPage::SubclassRuleControls() {
    for (const int id : kRuleLabels) m_labels.emplace_back().SubclassDlgItem(id, this);
    for (const IdRange buttons : {kExcludedChecks, kDayChecks, kWeekChecks, kMethodRadios}) {
        for (int id = buttons.first; id <= buttons.last; ++id) m_buttons.emplace_back().SubclassDlgItem(id, this);
    }
}

void CSchCustomPage::UpdateCalendar() {
    if (!m_calendar) return;
    // Takes the excluded-day boxes whatever the rule is, so the mask may hold excluded days under
    // a rule that has none. CollectRule and SetDataForScheduleJob settle the final value for such
    // rules as Once and Interval.
    m_values[kMask] = CheckedMask(*this, kExcludedChecks);
    m_calendar->ShowRule(m_backupMethod, m_methodIndex != RepeatRule::Once, m_values[kMask]);
}

void CSchCustomPage::OnSelChangeMethod() {
    // An empty selection falls back to the first rule, since the position is used as an index on
    // the next line.
    if (m_ruleList.GetCurSel() == CB_ERR) m_ruleList.SetCurSel(0);
    const RepeatRule rule = RulesOffered(m_serverType).at(m_ruleList.GetCurSel());
    // Choosing the same rule again changes nothing, and the calendar is not redrawn. Callers that
    // need a redraw in that case must ask for it themselves.
    if (rule == m_methodIndex) return;
    m_methodIndex = rule;
    ShowRuleControls();
    if (rule == RepeatRule::Once) m_values[kMask] = 0;
    if (m_serverType == ServerType::NetWare) UpdateCalendar();
}

void CSchCustomPage::OnSelChangeUnit() {
    const WORD longest = LongestInterval(static_cast<IntervalUnit>(m_unitList.GetCurSel()));
    SendDlgItemMessage(IDC_SCHEDULE_INTERVAL, NEM_SETRANGE, 0, MAKELPARAM(1, longest));
}

void CSchCustomPage::OnUseRotation() {
    if (!IsDlgButtonChecked(IDC_SCHEDULE_USE_ROTATION)) return;
    // The radio is set back to custom before the tab switches, so this page shows its own mode
    // when the operator returns to it.
    CheckRadioButton(IDC_SCHEDULE_USE_CUSTOM, IDC_SCHEDULE_USE_ROTATION, IDC_SCHEDULE_USE_CUSTOM);
    if (auto* const tab = dynamic_cast<CSchWnd*>(GetParent())) tab->SetMode(CSchWnd::kRotation);
    m_jobWindow->DisableMediaPoolInDestPgToolBar(TRUE);
}

void CSchCustomPage::OnExcludedDay(UINT /*id*/) {
    UpdateCalendar();
}

void CSchCustomPage::OnBackupMethod(UINT /*id*/) {
    if (!m_calendar) return;
    // Saved first, because GetMethodSetting overwrites m_backupMethod. UpdateCalendar then draws
    // with the new method, and the exceptions made for the old one are dropped.
    const int before = m_backupMethod;
    if (GetMethodSetting() == before) return;  // a click on the chosen method must not cost the exceptions
    UpdateCalendar();
    m_calendar->DropExceptions();
}

void CSchCustomPage::OnRunAt() {
    Enable(*this, {IDC_SCHEDULE_RUN_AT_LABEL, IDC_SCHEDULE_RUN_AT_TIME}, IsDlgButtonChecked(IDC_SCHEDULE_RUN_AT));
}

BOOL CSchCustomPage::OnHelpInfo(HELPINFO* /*info*/) {
    ShowHelp(kScheduleHelpTopic);
    return TRUE;
}

// Besides returning the method it stores it in m_backupMethod. The result is the distance from the
// first radio, so the third one gives 2; kinds of job other than backup and copy give
// kNoBackupMethod.
int CSchCustomPage::GetMethodSetting() {
    const MgrWndType kind = m_jobWindow->GetMgrWndType();
    const bool offered = kind == MgrWndType::Backup || kind == MgrWndType::Copy;
    const int checked = offered ? GetCheckedRadioButton(kMethodRadios.first, kMethodRadios.last) : 0;
    m_backupMethod = checked != 0 ? checked - kMethodRadios.first : kNoBackupMethod;
    return m_backupMethod;
}

void CSchCustomPage::OnServerChange(const char* /*server*/, ServerType type) {
    // Set before anything else, as filling the list, choosing the rule and showing the choices all
    // read it.
    m_serverType = type;
    const bool netWare = type == ServerType::NetWare;
    if (m_calendar) {
        m_calendar->Tabs().EnableWindow(netWare);
        if (!netWare) GetDlgItem(IDC_SCHEDULE_METHOD_INCREMENTAL)->EnableWindow(TRUE);
    }
    FillRuleList();
    // A job that runs once stays on the first entry. A repeating one moves to the last rule the
    // new server offers, whichever rule it had before.
    m_ruleList.SetCurSel(m_methodIndex == RepeatRule::Once ? 0 : m_ruleList.GetCount() - 1);
    OnSelChangeMethod();
    // Needed although OnSelChangeMethod may have drawn the calendar, as that returns early when
    // the rule has not changed.
    if (netWare) UpdateCalendar();
    if (m_calendar) m_calendar->Tabs().ShowWindow(netWare ? SW_SHOWNA : SW_HIDE);
    ShowServerChoices();
    // A restore on NetWare repeats only from a session, which a moved window has not chosen yet: the rule goes with
    // the move, as a new window there has none, and not only once the tab is shown.
    if (m_jobWindow->GetJobType() == QueueJobType::Restore) EnableRuleChoice(!netWare);
}

void CSchCustomPage::EnableRuleChoice(bool enable) {
    // Disabling also puts the rule back to the first one offered, so a locked list cannot hold on
    // to a repeating rule.
    if (!enable) {
        m_ruleList.SetCurSel(0);
        OnSelChangeMethod();
    }
    // Enabling does not override a missing right.
    m_ruleList.EnableWindow(enable && !m_lacksRight);
}

// On a refusal it shows the message and returns FALSE. By then some repeat values may already have
// been replaced, so the members are fit for SetDataForScheduleJob only after TRUE.
BOOL CSchCustomPage::ValidateAndCollect(int keepRunTime) {
    if (const UINT refusal = CollectRule()) {
        AfxMessageBox(refusal, MB_ICONSTOP);
        return FALSE;
    }
    m_methodCode = MethodOfRule(m_methodIndex);
    // A job that runs at once submits time 0 unless the caller asks to keep the time the page
    // opened with.
    if (m_runNow && !keepRunTime) m_submitRunTime = 0;
    if (CollectRunAt()) return TRUE;
    AfxMessageBox(IDS_SCHEDULE_BAD_TIME, MB_ICONSTOP);
    return FALSE;
}

// Returns the string id of the refusal, or 0 when the rule is complete.
UINT CSchCustomPage::CollectRule() {
    switch (m_methodIndex) {
        case RepeatRule::Once: m_values = {}; break;
        case RepeatRule::Interval:
            if (m_unitList.GetCurSel() == CB_ERR) return IDS_SCHEDULE_NO_CHOICE;
            // Clears the first four places, so no days, hours or minutes of another rule remain.
            // An interval of 3 in the second unit gives 1, 3, 0, 0; the mask is cleared when the
            // job is written.
            std::fill_n(m_values.begin(), kMask, 0);
            m_values[kUnit] = static_cast<WORD>(m_unitList.GetCurSel());
            m_values[kNumber] = FieldValue(*this, IDC_SCHEDULE_INTERVAL);
            break;
        case RepeatRule::DaysOfWeek:
            m_values[kMask] = CheckedMask(*this, kDayChecks);
            // With no day ticked the rule would never come due, so that passes only for a job that
            // runs at once.
            if (m_values[kMask] == 0 && !m_runNow) return IDS_SCHEDULE_NO_DAY;
            break;
        case RepeatRule::WeeksOfMonth:
            m_values[kMask] = CheckedMask(*this, kWeekChecks);
            if (m_values[kMask] == 0 && !m_runNow) return IDS_SCHEDULE_NO_WEEK;
            if (m_weekdayList.GetCurSel() == CB_ERR) return IDS_SCHEDULE_NO_CHOICE;
            m_values[kNumber] = static_cast<WORD>(m_weekdayList.GetCurSel());
            break;
        case RepeatRule::DayOfMonth: m_values[kNumber] = FieldValue(*this, IDC_SCHEDULE_MONTH_DAY); break;
        case RepeatRule::Custom:
            // The field ids run in the order of the places: 1 month, 0 days, 12 hours and 30
            // minutes become 1, 0, 12, 30.
            for (int id = kCustomFields.first; id <= kCustomFields.last; ++id) {
                m_values[id - kCustomFields.first] = FieldValue(*this, id);
            }
            m_values[kMask] = CheckedMask(*this, kExcludedChecks);
            // With all seven days excluded no day would be left to run on.
            if (m_values[kMask] == kEveryDay) return IDS_SCHEDULE_ALL_EXCLUDED;
            break;
    }
    return 0;
}

bool CSchCustomPage::CollectRunAt() {
    const bool on = IsDlgButtonChecked(IDC_SCHEDULE_RUN_AT);
    CTime time = CTime::GetCurrentTime();
    // The control is read only when the option is on. If it gives no valid time, the stored run-at
    // state stays as it was.
    if (on && !m_runAtTime.GetTime(&time)) return false;
    m_runAt->time = on ? static_cast<DWORD>(time.GetTime()) : 0;
    m_runAt->flags.Set(RunAtFlag::On, on);
    return true;
}

// Relies on a successful ValidateAndCollect for the method code, the values, the submitted time
// and the run-at state; it reads no controls itself.
void CSchCustomPage::SetDataForScheduleJob(CDataTransfer& job) {
    tagKSQJDATATRANSFER& header = job.m_header;
    header.startTime = m_runNow ? 0 : static_cast<DWORD>(m_submitRunTime);
    // Running at once leaves the start time at 0 but still records the present moment as the
    // execution time.
    header.executeTime = static_cast<DWORD>(m_runNow ? std::time(nullptr) : m_submitRunTime);
    header.repeatMethod = m_methodCode;
    std::ranges::copy(m_values, header.repeatValues);
    // UpdateCalendar may have left excluded days in the mask, which an interval must not carry
    // into the record.
    if (m_methodIndex == RepeatRule::Interval) header.repeatValues[kMask] = 0;
    // Without a calendar the record keeps the exceptions it already has.
    if (m_calendar) WriteExceptions(header);
    header.runAtTime = m_runAt->time;
    header.runAtFlags = m_runAt->flags;
}

// An empty list replaces the job's exceptions too: the operator has deleted them.
void CSchCustomPage::WriteExceptions(tagKSQJDATATRANSFER& header) {
    const std::vector<ScheduleException>& exceptions = m_calendar->Exceptions();
    ScheduleException* copy = nullptr;
    if (!exceptions.empty()) {
        // The record owns this array on the C heap, so it comes from calloc and the old one goes
        // through free. Allocating first means that a failure throws while the record is still
        // unchanged.
        copy = static_cast<ScheduleException*>(std::calloc(exceptions.size(), sizeof(ScheduleException)));
        if (!copy) throw std::bad_alloc();
        std::ranges::transform(exceptions, copy, [](const ScheduleException& from) {
            return ScheduleException{from.date, from.value, from.kind, 0, from.time};
        });
    }
    // The pointer is swapped before the old array is freed, and freeing null is harmless for a job
    // that had no exceptions.
    std::free(std::exchange(header.exceptions, copy));
    header.exceptionCount = static_cast<WORD>(exceptions.size());
}

void CSchCustomPage::OnSize(UINT /*type*/, int cx, int cy) {
    Default();
    // Size messages arrive during creation too, before OnInitDialog has measured the place.
    if (m_calendarPlace.IsRectEmpty()) return;
    if (m_calendar) {
        // The calendar is moved back by the scrolled distance and grows with the window, but never
        // below its designed size. With a left edge of 200 and a width of 300, a window 800 wide
        // gives 600, and one 400 wide still gives 300.
        m_calendar->Tabs().MoveWindow(m_calendarPlace.left - m_scrolled.x, m_calendarPlace.top - m_scrolled.y,
                                      std::max<int>(m_calendarPlace.Width(), cx - m_calendarPlace.left),
                                      std::max<int>(m_calendarPlace.Height(), cy - m_calendarPlace.top));
    }
    for (const int bar : {SB_HORZ, SB_VERT}) {
        // Showing the first bar changes the room for the second.
        CRect client;
        GetClientRect(&client);
        const int room = bar == SB_HORZ ? client.right : client.bottom;
        const int content =
            ScaleForDpi(kContentMargin, m_hWnd) + (bar == SB_HORZ ? m_calendarPlace.right : m_calendarPlace.bottom);
        // When the content fits, the range is 0 and the bar disappears. With room for 400 and
        // content of 500, the range is 0 to 500 with a page of 400, which lets the position go up
        // to 101.
        const SCROLLINFO range{
            sizeof range, SIF_RANGE | SIF_PAGE, 0, room < content ? content : 0, static_cast<UINT>(room), 0, 0};
        ::SetScrollInfo(GetSafeHwnd(), bar, &range, TRUE);
        // A larger window can shorten the range, so the position is applied again and the controls
        // move back with it.
        ScrollTo(bar, ::GetScrollPos(GetSafeHwnd(), bar));
    }
}

void CSchCustomPage::OnHScroll(UINT code, UINT position, CWnd* /*bar*/) {
    Scroll(SB_HORZ, code, position);
}

void CSchCustomPage::OnVScroll(UINT code, UINT position, CWnd* /*bar*/) {
    Scroll(SB_VERT, code, position);
}

void CSchCustomPage::Scroll(int bar, UINT code, UINT thumb) {
    SCROLLINFO state{sizeof state, SIF_RANGE | SIF_POS, 0, 0, 0, 0, 0};
    ::GetScrollInfo(GetSafeHwnd(), bar, &state);
    // A range of 500 makes a page step of 50. It is taken from the range and not from the visible
    // size.
    const int page = state.nMax / kPagesInScrollRange;
    // Targets may lie outside the range, such as -1 for a line up at the top; ScrollTo brings them
    // back in.
    const std::pair<UINT, int> targets[] = {
        {SB_LINEUP, state.nPos - 1},
        {SB_LINEDOWN, state.nPos + 1},
        {SB_PAGEUP, state.nPos - page},
        {SB_PAGEDOWN, state.nPos + page},
        {SB_THUMBTRACK, static_cast<int>(thumb)},
        {SB_TOP, 0},
    };
    // Codes that are not in the table, such as the end of a scroll, move nothing.
    for (const auto& [step, position] : targets) {
        if (step == code) ScrollTo(bar, position);
    }
}

void CSchCustomPage::ScrollTo(int bar, int position) {
    ::SetScrollPos(GetSafeHwnd(), bar, position, TRUE);  // brings it into the range
    // The position is read back after Windows has limited it, and the controls move by the real
    // difference: from 0 to 50 shifts them by -50, and a step beyond the end by nothing.
    // m_scrolled must match that shift, because OnSize places the calendar by it.
    const CPoint before = m_scrolled;
    (bar == SB_HORZ ? m_scrolled.x : m_scrolled.y) = ::GetScrollPos(GetSafeHwnd(), bar);
    ::ScrollWindow(GetSafeHwnd(), before.x - m_scrolled.x, before.y - m_scrolled.y, nullptr, nullptr);
}
