#include "DT/jobwnd/submit/RunProgressDialog.h"

#include <algorithm>

#include "DT/jobwnd/submit/SubmitIds.h"
#include "DT/platform/Console.h"
#include "framework/Resources.h"

namespace {

constexpr UINT_PTR IDT_RUN_PROGRESS = 1;
constexpr UINT kTickMilliseconds = 20;
constexpr int kTicksUntilFull = 50;
constexpr int kTicksUntilClosed = 60;
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct Stage {
    int fromPercent;
    UINT newJobText;
    UINT queuedJobText;
};

constexpr Stage kStages[] = {
    {100, IDS_RUN_PROGRESS_ADDED, IDS_RUN_PROGRESS_UPDATED},
    {65, IDS_RUN_PROGRESS_ADDING, IDS_RUN_PROGRESS_UPDATING},
    {30, IDS_RUN_PROGRESS_CONNECTING, IDS_RUN_PROGRESS_CONNECTING},
    {0, IDS_RUN_PROGRESS_PREPARING, IDS_RUN_PROGRESS_PREPARING},
};

}  // namespace

BEGIN_MESSAGE_MAP(CDTRunProgressDlg, CDialog)
    ON_WM_CREATE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CDTRunProgressDlg::CDTRunProgressDlg(CWnd* parent, BOOL queuedJob)
    : CDialog(IDD_RUN_PROGRESS, parent), m_queuedJob(queuedJob != FALSE) {}

int CDTRunProgressDlg::OnCreate(CREATESTRUCT* cs) {
    if (CDialog::OnCreate(cs) == -1) return -1;
    if (!m_meter.Create(WS_CHILD | WS_VISIBLE, CRect{}, this, IDC_RUN_PROGRESS_METER)) return -1;
    m_meter.SetBKColor(kWhite);
    return SetTimer(IDT_RUN_PROGRESS, kTickMilliseconds, nullptr) ? 0 : -1;
}

BOOL CDTRunProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    KSUtil.DlgBoxCenter(this);
    m_meter.MoveWindow(GetDlgItem(IDC_RUN_PROGRESS_PLACE)->GetRectInParent());
    // The first tick comes only after the dialog is drawn: until then the meter would be an empty box.
    m_meter.SetPercent(0, LoadText(IDS_RUN_PROGRESS_PREPARING));
    return TRUE;
}

void CDTRunProgressDlg::OnTimer(UINT_PTR /*id*/) {
    const int percent = ++m_ticks * 100 / kTicksUntilFull;
    const Stage& stage = *std::ranges::find_if(kStages, [&](const Stage& s) { return percent >= s.fromPercent; });
    m_meter.SetPercent(percent, LoadText(m_queuedJob ? stage.queuedJobText : stage.newJobText));
    if (m_ticks < kTicksUntilClosed) return;
    KillTimer(IDT_RUN_PROGRESS);
    EndDialog(IDOK);
}
