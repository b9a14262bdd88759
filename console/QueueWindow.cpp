#include "console/QueueWindow.h"

#include "DT/platform/Console.h"
#include "console/ConsoleIds.h"
#include "console/MainFrame.h"
#include "framework/App.h"
#include "framework/Dpi.h"
#include "framework/Resources.h"

namespace {

constexpr UINT_PTR kRefreshTimer = 1;

constexpr UINT kButtons[] = {ID_QUEUE_MODIFY, ID_QUEUE_OPEN, ID_QUEUE_HOLD, ID_QUEUE_DELETE, 0, ID_REFRESH};
constexpr UINT kButtonTexts[] = {IDS_BUTTON_MODIFY, IDS_BUTTON_OPEN, IDS_BUTTON_HOLD, IDS_BUTTON_DELETE, 0,
                                 IDS_BUTTON_REFRESH};

CString NumberText(const QueuedJobInfo& job) {
    return std::to_string(job.number).c_str();
}

CString TypeText(const QueuedJobInfo& job) {
    const JobKind* const kind = FindJobKind(job.type);
    return kind && job.fault.IsEmpty() ? LoadText(kind->titleId) : CString();
}

CString StateText(const QueuedJobInfo& job) {
    if (!job.fault.IsEmpty()) return LoadText(IDS_QUEUE_DAMAGED);
    if (job.locked) return LoadText(IDS_QUEUE_LOCKED);
    return LoadText(job.hold ? IDS_QUEUE_HELD : IDS_QUEUE_READY);
}

CString StartText(const QueuedJobInfo& job) {
    if (job.startTime == 0) return LoadText(IDS_QUEUE_NOW);
    char text[MAX_PATH];
    return KSUtil.DateTimeToString(static_cast<std::time_t>(job.startTime), text);
}

constexpr struct {
    UINT titleId;
    int width;
    CString (*text)(const QueuedJobInfo&);
} kColumns[] = {
    {IDS_QUEUE_NUMBER, 50, NumberText},
    {IDS_QUEUE_TYPE, 120, TypeText},
    {IDS_QUEUE_STATE, 110, StateText},
    {IDS_QUEUE_START, 150, StartText},
    {IDS_QUEUE_USER, 120, [](const QueuedJobInfo& job) { return job.user; }},
    {IDS_QUEUE_DESCRIPTION, 320,
     [](const QueuedJobInfo& job) { return job.fault.IsEmpty() ? job.description : job.fault; }},
};

void ReportIfFailed(int error) {
    if (error != 0) AfxMessageBox(FormatText(IDS_QUEUE_FAILED, KSCoreErrorText(error)), MB_ICONSTOP, IDS_QUEUE_FAILED);
}

bool ConfirmDelete(DWORD jobNumber) {
    constexpr UINT kQuestion = MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2;
    return AfxMessageBox(FormatText(IDS_QUEUE_CONFIRM_DELETE, jobNumber), kQuestion, IDS_QUEUE_CONFIRM_DELETE) == IDYES;
}

}  // namespace

BEGIN_MESSAGE_MAP(QueueWindow, CKSMgrWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_TIMER()
    ON_MESSAGE(WM_MGR_REFRESH_ALL, &QueueWindow::OnRefresh)
    ON_MESSAGE(WM_MGR_SERVER_CHANGE, &QueueWindow::OnRefresh)
    ON_MESSAGE(WM_MGR_SET_PREFERENCES, &QueueWindow::OnRefresh)
    ON_NOTIFY(LVN_ITEMACTIVATE, AFX_IDW_PANE_FIRST, &QueueWindow::OnItemActivate)
    ON_COMMAND(ID_REFRESH, &QueueWindow::Startup)
    ON_COMMAND_RANGE(ID_QUEUE_MODIFY, ID_QUEUE_DELETE, &QueueWindow::OnJobCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_QUEUE_MODIFY, ID_QUEUE_DELETE, &QueueWindow::OnUpdateJobCommand)
END_MESSAGE_MAP()

void QueueWindow::OnCreateToolBar(CToolBarCreateContext* context) {
    *context = {1, IDB_QUEUE_TOOLBAR, kButtons, kButtonTexts, std::ssize(kButtons)};
}

int QueueWindow::OnCreate(CREATESTRUCT* create) {
    if (CKSMgrWnd::OnCreate(create) == -1) return -1;
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
    if (!m_list.Create(kStyle | LVS_NOSORTHEADER, CRect(), this, AFX_IDW_PANE_FIRST)) return -1;
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    for (int column = 0; column < std::ssize(kColumns); ++column) {
        m_list.InsertColumn(column, LoadText(kColumns[column].titleId), LVCFMT_LEFT,
                            ScaleForDpi(kColumns[column].width, m_hWnd));
    }
    return 0;
}

void QueueWindow::Startup() {
    SetWindowText(FormatText(IDS_TITLE_QUEUE, GetActiveServer()));
    KillTimer(kRefreshTimer);
    if (const DWORD period = ksGetJQSpeed()) SetTimer(kRefreshTimer, period, nullptr);
    ReportIfFailed(Reload(SelectedNumber()));
}

void QueueWindow::ShowJob(DWORD jobNumber) {
    ReportIfFailed(Reload(jobNumber));
}

const QueuedJobInfo* QueueWindow::SelectedJob() const {
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    return row >= 0 && row < std::ssize(m_jobs) ? &m_jobs[row] : nullptr;
}

DWORD QueueWindow::SelectedNumber() const {
    const QueuedJobInfo* const job = SelectedJob();
    return job ? job->number : 0;
}

// Rows are rewritten in place, so that the list neither flickers nor scrolls.
int QueueWindow::Reload(DWORD selectedNumber) {
    m_jobs.clear();
    const int error = KSCoreListJobs(GetActiveServer(), m_jobs);
    while (m_list.GetItemCount() > std::ssize(m_jobs)) m_list.DeleteItem(m_list.GetItemCount() - 1);
    for (int row = 0; row < std::ssize(m_jobs); ++row) {
        if (row == m_list.GetItemCount()) m_list.InsertItem(row, "");
        for (int column = 0; column < std::ssize(kColumns); ++column) {
            const CString text = kColumns[column].text(m_jobs[row]);
            if (text != m_list.GetItemText(row, column)) m_list.SetItemText(row, column, text);
        }
        constexpr UINT kSelected = LVIS_SELECTED | LVIS_FOCUSED;
        m_list.SetItemState(row, m_jobs[row].number == selectedNumber ? kSelected : 0, kSelected);
    }
    return error;
}

void QueueWindow::OnSetFocus(CWnd* /*previous*/) {
    if (m_list.GetSafeHwnd()) m_list.SetFocus();
}

void QueueWindow::OnTimer(UINT_PTR /*id*/) {
    Reload(SelectedNumber());
}

LRESULT QueueWindow::OnRefresh(WPARAM, LPARAM) {
    Startup();
    return 0;
}

void QueueWindow::OnItemActivate(NMHDR* /*header*/, LRESULT* /*result*/) {
    PostMessage(WM_COMMAND, ID_QUEUE_MODIFY);  // the list still has work to do on this click
}

void QueueWindow::OnJobCommand(UINT command) {
    if (!SelectedJob()) return;
    const QueuedJobInfo job = *SelectedJob();  // the timer goes on while a question is shown
    const CString server = GetActiveServer();
    if (command == ID_QUEUE_HOLD) {
        ReportIfFailed(KSCoreHoldJob(server, job.number, !job.hold));
    } else if (command == ID_QUEUE_DELETE) {
        if (ConfirmDelete(job.number)) ReportIfFailed(KSCoreDeleteJob(server, job.number));
    } else {
        dynamic_cast<MainFrame&>(*GetMDIFrame()).OpenQueuedJob(server, job.number, command == ID_QUEUE_MODIFY);
    }
    Reload(job.number);
}

void QueueWindow::OnUpdateJobCommand(CCmdUI* ui) {
    ui->Enable(SelectedJob() != nullptr);
}
