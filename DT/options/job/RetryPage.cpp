#include "DT/options/job/RetryPage.h"

#include "DT/options/job/RetryPageIds.h"
#include "DT/platform/NumericEdit.h"

namespace {

constexpr int kLeast = 1;
constexpr int kMost = 9999;

constexpr TOOL_TIP_IDS kTips[] = {
    {IDC_RETRY_IMMEDIATELY, IDS_TIP_RETRY_IMMEDIATELY, 685},
    {IDC_RETRY_AFTER_JOB, IDS_TIP_RETRY_AFTER_JOB, 687},
    {IDC_RETRY_COUNT, IDS_TIP_RETRY_COUNT, 689},
    {IDC_RETRY_INTERVAL, IDS_TIP_RETRY_INTERVAL, 691},
    {IDC_RETRY_SHARE_IF_LOCKED, IDS_TIP_RETRY_SHARE_IF_LOCKED, 692},
    {IDC_RETRY_LOCK, IDS_TIP_RETRY_LOCK, 465},
    {IDC_RETRY_LOCK_IF_SHARED, IDS_TIP_RETRY_LOCK_IF_SHARED, 694},
    {IDC_RETRY_SHARE, IDS_TIP_RETRY_SHARE, 695},
};

}  // namespace

BEGIN_MESSAGE_MAP(CDTOptDlgRetry, CDTPage)
    ON_BN_CLICKED(IDC_RETRY_IMMEDIATELY, &CDTOptDlgRetry::OnClickRetry)
    ON_BN_CLICKED(IDC_RETRY_AFTER_JOB, &CDTOptDlgRetry::OnClickRetry)
END_MESSAGE_MAP()

CDTOptDlgRetry::CDTOptDlgRetry() : CDTPage(IDD_RETRY_PAGE) {
    m_psp.dwFlags |= PSP_HASHELP;
}

void CDTOptDlgRetry::DoDataExchange(CDataExchange* dx) {
    DDX_Radio(dx, IDC_RETRY_SHARE_IF_LOCKED, m_retryMode);
    DDX_Text(dx, IDC_RETRY_COUNT, m_retryCount);
    DDX_Text(dx, IDC_RETRY_INTERVAL, m_retryInterval);
    DDX_Check(dx, IDC_RETRY_AFTER_JOB, m_retryAfterJob);
    DDX_Check(dx, IDC_RETRY_IMMEDIATELY, m_retryImmediately);
}

BOOL CDTOptDlgRetry::UpdateData(BOOL save) {
    const BOOL exchanged = CDTPage::UpdateData(save);
    OnClickRetry();
    return exchanged;
}

BOOL CDTOptDlgRetry::OnInitDialog() {
    CDTPage::OnInitDialog();
    for (const auto& [id, value] : {std::pair{IDC_RETRY_COUNT, m_retryCount}, {IDC_RETRY_INTERVAL, m_retryInterval}}) {
        SendDlgItemMessage(id, NEM_SETRANGE, 0, MAKELPARAM(kLeast, kMost));
        SendDlgItemMessage(id, NEM_SETVALUE, value);
    }
    UpdateData(FALSE);
    return CreateTips(TipKind::Single, kTips);
}

void CDTOptDlgRetry::OnOK() {
    UpdateData(TRUE);
    CDTPage::OnOK();
}

void CDTOptDlgRetry::OnClickRetry() {
    const bool retrying = IsDlgButtonChecked(IDC_RETRY_IMMEDIATELY) || IsDlgButtonChecked(IDC_RETRY_AFTER_JOB);
    EnableDlgItems({IDC_RETRY_COUNT_LABEL, IDC_RETRY_COUNT, IDC_RETRY_INTERVAL_LABEL, IDC_RETRY_INTERVAL}, retrying);
}
