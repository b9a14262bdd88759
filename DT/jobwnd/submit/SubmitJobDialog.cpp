#include "DT/jobwnd/submit/SubmitJobDialog.h"

#include "DT/jobwnd/JobWindow.h"
#include "DT/jobwnd/JobWindowIds.h"
#include "DT/jobwnd/TapeDevices.h"
#include "DT/jobwnd/order/OrderDialog.h"
#include "DT/jobwnd/rules/JobRules.h"
#include "DT/jobwnd/schedule/CustomSchedulePage.h"
#include "DT/jobwnd/schedule/ScheduleWindow.h"
#include "DT/jobwnd/submit/JobSummary.h"
#include "DT/jobwnd/submit/SubmitIds.h"
#include "DT/platform/Console.h"
#include "DT/platform/RotationPages.h"
#include "framework/App.h"
#include "framework/Resources.h"

namespace {

constexpr UINT kHelpTopic = 129;
constexpr UINT kHiddenOrderTreeId = 1111;
constexpr DWORD kSummaryStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_CENTER |
                                ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_READONLY | ES_NOHIDESEL;

constexpr TOOL_TIP_IDS kTips[] = {
    {IDC_SUBMIT_RUN_NOW, IDS_SUBMIT_TIP_RUN_NOW, 295},
    {IDC_SUBMIT_RUN_AT, IDS_SUBMIT_TIP_RUN_AT, 296},
    {IDC_SUBMIT_HOLD, IDS_SUBMIT_TIP_HOLD, 297},
};

bool RunsNowByDefault(const CDTWnd& window) {
    const CSchCustomPage* const custom = window.ActiveCustomPage();
    return !window.ActiveRotationPage() && (!custom || custom->m_methodIndex == RepeatRule::Once);
}

// The jobs whose sources have an order, and which can be templates.
bool IsBackupOrCopy(const CDTWnd& window) {
    return window.GetJobType() == QueueJobType::Backup || window.GetJobType() == QueueJobType::Copy;
}

bool IsValid(const CTime& time) {
    return time.GetTime() > 0;
}

void ShowRotationStart(CBKSchRotation& page, const CTime& start) {
    page.GetRotationData().startTime = static_cast<DWORD>(start.GetTime());
    page.GetDateControl().SetDate(&start);
    const VHTimeOfDay timeOfDay{start.GetHour(), start.GetMinute(), start.GetSecond()};
    page.SendDlgItemMessage(IDC_BK_ROTATION_TIME, VHTM_SETTIME, 0, reinterpret_cast<LPARAM>(&timeOfDay));
}

}  // namespace

BEGIN_MESSAGE_MAP(CDTSubmitJobDlg, CDTDialog)
    ON_BN_CLICKED(IDC_SUBMIT_RUN_NOW, &CDTSubmitJobDlg::OnRunNow)
    ON_BN_CLICKED(IDC_SUBMIT_RUN_AT, &CDTSubmitJobDlg::OnRunAt)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_SUBMIT_DATE, &CDTSubmitJobDlg::OnDateChange)
    ON_BN_CLICKED(IDC_SUBMIT_SAVE, &CDTSubmitJobDlg::OnSave)
    ON_BN_CLICKED(IDC_SUBMIT_SAVE_TEMPLATE, &CDTSubmitJobDlg::OnSaveTemplate)
    ON_BN_CLICKED(IDC_SUBMIT_DETAILS, &CDTSubmitJobDlg::OnDetails)
    ON_BN_CLICKED(IDC_SUBMIT_HELP, &CDTSubmitJobDlg::OnHelp)
END_MESSAGE_MAP()

CDTSubmitJobDlg::CDTSubmitJobDlg(CDTWnd* jobWindow)
    : CDTDialog(IDD_SUBMIT_JOB, jobWindow),
      m_description(jobWindow->Job().m_description),
      m_hold(jobWindow->Header().hold == 1),
      m_runNow(RunsNowByDefault(*jobWindow)),
      m_window(*jobWindow),
      m_referenceTime(std::time(nullptr)) {
    if (m_description == LoadText(IDS_JOB_DESCRIPTION_MULTISTREAM)) m_description.Empty();
}

void CDTSubmitJobDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_SUBMIT_DATE, m_date);
    DDX_Control(pDX, IDC_SUBMIT_TIME, m_time);
    DDX_Text(pDX, IDC_SUBMIT_DESCRIPTION, m_description);
    KSDDV_MaxChars(pDX, m_description, kMaxJobDescription);
    DDX_Check(pDX, IDC_SUBMIT_HOLD, m_hold);
    DDX_Radio(pDX, IDC_SUBMIT_RUN_NOW, m_runOption);
}

BOOL CDTSubmitJobDlg::OnInitDialog() {
    if (m_window.IsDTMultiplexingOptionSet() && m_description.IsEmpty()) {
        m_description = LoadText(IDS_JOB_DESCRIPTION_MULTIPLEX);
    }
    if (m_window.GetServerType() == ServerType::NetWare) {
        if (const DWORD serverTime = JobQueueGetServerTime(m_window.GetServerName())) m_referenceTime = serverTime;
    }
    const std::optional<std::time_t> stored = StoredRunTime();
    if (stored) m_runNow = FALSE;
    if (m_runNow) m_hold = FALSE;
    m_runOption = m_runNow ? kNow : kAtTime;

    CDTDialog::OnInitDialog();
    EnableDlgItems({IDC_SUBMIT_SAVE_TEMPLATE}, IsBackupOrCopy(m_window));
    ShowDlgItems({IDC_SUBMIT_DETAILS}, IsBackupOrCopy(m_window));
    EnableDlgItems({IDC_SUBMIT_RUN_NOW}, !m_window.ActiveRotationPage());
    ShowTime(stored.value_or(m_referenceTime));
    EnableTime(!m_runNow);
    CreateSummary();
    return CreateTips(TipKind::Table, kTips);
}

// The first run time that the job has already: a rotation's start, or that of a loaded job.
std::optional<std::time_t> CDTSubmitJobDlg::StoredRunTime() const {
    if (CBKSchRotation* const rotation = m_window.ActiveRotationPage()) return rotation->GetRotationData().startTime;
    const CSchCustomPage* const custom = m_window.ActiveCustomPage();
    if (custom && m_window.IsLoadScript() && custom->m_submitRunTime != 0) return custom->m_submitRunTime;
    return std::nullopt;
}

void CDTSubmitJobDlg::ShowTime(std::time_t time) {
    const CTime shown{time};
    m_date.SetDate(&shown);
    m_time.SetTime(shown);
}

void CDTSubmitJobDlg::EnableTime(bool enable) {
    EnableDlgItems({IDC_SUBMIT_DATE, IDC_SUBMIT_TIME, IDC_SUBMIT_HOLD}, enable);
}

void CDTSubmitJobDlg::CreateSummary() {
    const CRect place = GetDlgItem(IDC_SUBMIT_SUMMARY_PLACE)->GetRectInParent();
    if (!m_summary.Create(kSummaryStyle, place, this, IDC_SUBMIT_SUMMARY)) return;
    m_summary.SetWindowPos(GetDlgItem(IDC_SUBMIT_SUMMARY_PLACE)->m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    UpdateSummary();
}

// The summary follows the choice of when the job runs, so that it never tells of another start than the one queued.
void CDTSubmitJobDlg::UpdateSummary() {
    if (!m_summary.m_hWnd) return;
    CTime date{m_referenceTime};
    const std::time_t runTime = m_date.GetDate(&date) ? date.GetTime() : m_referenceTime;
    ShowSummary(SummariseJob(m_window, IsDlgButtonChecked(IDC_SUBMIT_RUN_NOW) == BST_CHECKED, runTime), m_summary);
}

void CDTSubmitJobDlg::OnRunNow() {
    ShowTime(std::time(nullptr));
    CheckDlgButton(IDC_SUBMIT_HOLD, BST_UNCHECKED);
    EnableTime(false);
    UpdateSummary();
}

void CDTSubmitJobDlg::OnRunAt() {
    EnableTime(true);
    UpdateSummary();
}

void CDTSubmitJobDlg::OnDateChange(NMHDR* /*header*/, LRESULT* result) {
    UpdateSummary();
    *result = 0;
}

std::optional<std::time_t> CDTSubmitJobDlg::ReadTime() {
    const auto refuse = [this](CWnd* faulty) {
        AfxMessageBox(IDS_INVALID_DATE);
        if (faulty) GotoDlgCtrl(faulty);
        return std::nullopt;
    };
    CTime date{m_referenceTime};
    CTime time{m_referenceTime};
    if (!m_date.GetDate(&date)) return refuse(nullptr);
    if (!m_time.GetTime(&time) || !IsValid(time)) return refuse(&m_time);
    if (!IsValid(date)) return refuse(&m_date);
    const CTime both{date.GetYear(), date.GetMonth(),  date.GetDay(),
                     time.GetHour(), time.GetMinute(), time.GetSecond()};
    if (!IsValid(both)) return refuse(&m_date);
    return both.GetTime();
}

void CDTSubmitJobDlg::ChooseRunNow(bool now) {
    m_runNow = now;
    if (const CSchWnd* const schedule = m_window.GetSchWnd()) schedule->GetCustomPage()->m_runNow = now;
}

void CDTSubmitJobDlg::ChooseRunTime(std::time_t time) {
    m_window.Header().startTime = static_cast<DWORD>(time);
    m_window.Header().executeTime = static_cast<DWORD>(time);
    if (const CSchWnd* const schedule = m_window.GetSchWnd()) schedule->GetCustomPage()->m_submitRunTime = time;
    if (CBKSchRotation* const rotation = m_window.ActiveRotationPage()) ShowRotationStart(*rotation, CTime{time});
}

void CDTSubmitJobDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    std::optional<std::time_t> time;
    if (m_runOption == kNow) {
        ChooseRunNow(true);
        if (!m_window.IsGroupAvailCheckOK()) return;
    } else if (time = ReadTime(); !time) {
        return;
    }
    if (!CheckDestinationGroup()) return;

    if (time) {
        ChooseRunNow(false);
        ChooseRunTime(*time);
        m_window.Header().hold = m_hold != FALSE;
    }
    if (!m_window.FillScheduleInfoForSave()) return;
    StoreDescription();
    NumberSources();
    EndDialog(IDOK);
}

bool CDTSubmitJobDlg::CheckDestinationGroup() const {
    const tagKSNODE* const destination = m_window.Header().destination;
    const bool applies =
        m_window.GetMgrWndType() == MgrWndType::Backup && m_window.GetServerType() == ServerType::Windows;
    if (!applies || !destination || !destination->FirstTape()) return true;

    const CString group = destination->FirstTape()->groupName;
    const bool isPattern = group != kAnyGroup && group.FindOneOf("*?") >= 0;
    const TSIHANDLE* const handle = isPattern ? nullptr : ksGetTsiHandle(m_window.GetServerName());
    if (!handle || TapeDevices{*handle}.IsGroupUsable(group)) return true;
    AfxMessageBox(IDS_SUBMIT_GROUP_UNUSABLE);
    return false;
}

// The streams of a job are shown in the queue under its description, so such a job always has one.
void CDTSubmitJobDlg::StoreDescription() {
    CString description = m_description;
    if (description.IsEmpty() && m_window.IsDTParallelStreamOptions()) {
        const bool multiplexed = m_window.IsDTMultiplexingOptionSet() != FALSE;
        description = LoadText(multiplexed ? IDS_JOB_DESCRIPTION_MULTIPLEX : IDS_JOB_DESCRIPTION_MULTISTREAM);
    }
    char bounded[kMaxJobDescription + 1];
    CopyText(bounded, description);
    m_window.Job().m_description = bounded;
}

// Once any source has an order number, all get consistent ones, as if the order dialog had been confirmed.
void CDTSubmitJobDlg::NumberSources() {
    tagKSQJDATATRANSFER& header = m_window.Header();
    CDiskTreeWnd* const sources = m_window.SourceDiskTree();
    if (!sources || !IsBackupOrCopy(m_window) || !HasSourceOrderNumbers(header)) return;

    CDTTreeOrderCtrl tree;
    if (!tree.Create(WS_CHILD, CRect{}, this, kHiddenOrderTreeId)) return;
    tree.Init(&header, &sources->GetPackagedSources());
    tree.WriteBack();
    TakeOrder(*sources);
}

// The job holds the order and groups that the order tree wrote back: the source tree keeps them for the next
// packaging, and the streams follow the groups.
void CDTSubmitJobDlg::TakeOrder(CDiskTreeWnd& sources) {
    sources.RememberOrder(m_window.Header().Nodes());
    m_window.MatchStreamsToGroups();
}

void CDTSubmitJobDlg::OnSave() {
    if (!UpdateData(TRUE)) return;
    if (m_runOption != kNow) {
        const std::optional<std::time_t> time = ReadTime();
        if (!time) return;
        ChooseRunTime(*time);
    }
    ChooseRunNow(m_runOption == kNow);
    m_window.Job().m_description = m_description;
    m_window.Header().hold = m_hold != FALSE;
    if (!m_window.FillScheduleInfoForSave()) return;
    m_window.SaveDTMethodSetting();
    m_window.DoFileSaveAs(this, 0);
}

void CDTSubmitJobDlg::OnSaveTemplate() {
    const std::optional<std::time_t> time = UpdateData(TRUE) ? ReadTime() : std::nullopt;
    if (!time) return;
    ChooseRunTime(*time);
    m_runNow = FALSE;
    if (!m_window.FillScheduleInfoForTemplate()) return;

    const auto file = m_window.AskForTemplateFile(this, m_description);
    if (!file) return;
    m_window.Job().m_description = file->description.IsEmpty() ? m_description : file->description;
    m_window.Header().hold = m_hold != FALSE;
    m_window.WriteTemplate(file->path);
}

void CDTSubmitJobDlg::OnDetails() {
    CDiskTreeWnd* const sources = m_window.SourceDiskTree();
    if (!sources) return;
    CDTTreeOrderDlg dialog{&m_window.Header(), &sources->GetPackagedSources(), this};
    if (dialog.DoModal() == IDOK) TakeOrder(*sources);
}

void CDTSubmitJobDlg::OnHelp() {
    ShowHelp(kHelpTopic);
}
