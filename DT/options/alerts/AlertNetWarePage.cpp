#include "DT/options/alerts/AlertNetWarePage.h"

#include "DT/options/PageControls.h"
#include "DT/options/alerts/AlertIds.h"

namespace {

constexpr TOOL_TIP_IDS kTips[] = {{IDC_ALERT_ATTACH_LOG, IDS_TIP_ALERT_ATTACH_LOG, 763}};

}  // namespace

CKSAlertNWDlg::CKSAlertNWDlg() : CDTPage(IDD_ALERT_NETWARE) {
    m_psp.dwFlags |= PSP_HASHELP;
}

BOOL CKSAlertNWDlg::OnInitDialog() {
    CDTPage::OnInitDialog();
    CreateToolTip();
    CheckDlgButton(IDC_ALERT_ATTACH_LOG, m_attachLog != 0);
    return TRUE;
}

BOOL CKSAlertNWDlg::CreateToolTip() {
    return CreateTips(TipKind::Table, kTips);
}

BOOL CKSAlertNWDlg::ApplyNow() {
    if (GetSafeHwnd()) m_attachLog = IsChecked(*this, IDC_ALERT_ATTACH_LOG);
    return TRUE;
}

void CKSAlertNWDlg::OnOK() {
    ApplyNow();
}
