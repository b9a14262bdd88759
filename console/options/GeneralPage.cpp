/*
 * Shows the delete, mirror and security check boxes, and greys those that do not apply.
 */
#include "console/options/GeneralPage.h"

#include "console/ConsoleIds.h"

// The base class knows these two controls by its own constants, so changed resource ids must stop
// the build.
static_assert(IDC_GENERAL_DELETE == DisasterRecoveryTarget::kExcludedControlId);
static_assert(IDC_GENERAL_SECURITY == DisasterRecoveryTarget::kRequiredCheckId);

GeneralPage::GeneralPage() : CPropertyPage(IDD_GENERAL_OPTIONS) {}

void GeneralPage::DoDataExchange(CDataExchange* exchange) {
    DDX_Check(exchange, IDC_GENERAL_DELETE, m_deleteSources);
    DDX_Check(exchange, IDC_GENERAL_MIRROR, m_mirror);
    DDX_Check(exchange, IDC_GENERAL_SECURITY, m_requiredCheck);
}

BOOL GeneralPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Greyed only when both hold; these flags are read once, so set them before the page opens.
    GetDlgItem(IDC_GENERAL_DELETE)->EnableWindow(!(m_offersSecurity && m_disasterRecovery));
    GetDlgItem(IDC_GENERAL_MIRROR)->EnableWindow(m_offersMirror);
    GetDlgItem(IDC_GENERAL_SECURITY)->EnableWindow(m_offersSecurity);
    return TRUE;
}
