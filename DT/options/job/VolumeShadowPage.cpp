/*
 * Runs the property page with the volume shadow copy switches of a backup. Five check boxes mirror
 * five private fields through the data exchange. Only the revert box depends on another one: it is
 * enabled while shadow copies are in use, judged by the field when the dialog opens and again
 * after each click.
 */
#include "DT/options/job/VolumeShadowPage.h"

#include "DT/options/PageControls.h"
#include "DT/options/job/VolumeShadowIds.h"

namespace {

constexpr UINT kHelpTopic = 797;

constexpr TOOL_TIP_IDS kTips[] = {
    {IDC_SHADOW_USE, IDS_TIP_SHADOW_USE, kHelpTopic},
    {IDC_SHADOW_REVERT, IDS_TIP_SHADOW_REVERT, kHelpTopic},
    {IDC_SHADOW_EXCLUDE_INCLUDED, IDS_TIP_SHADOW_EXCLUDE_INCLUDED, kHelpTopic},
    {IDC_SHADOW_EXCLUDE_EXCLUDED, IDS_TIP_SHADOW_EXCLUDE_EXCLUDED, kHelpTopic},
    {IDC_SHADOW_TERMINATE, IDS_TIP_SHADOW_TERMINATE, kHelpTopic},
};

}  // namespace

IMPLEMENT_DYNCREATE(CDTVolumeShadowDlg, CDTPage)

BEGIN_MESSAGE_MAP(CDTVolumeShadowDlg, CDTPage)
    ON_BN_CLICKED(IDC_SHADOW_USE, &CDTVolumeShadowDlg::OnUseVssClick)
END_MESSAGE_MAP()

CDTVolumeShadowDlg::CDTVolumeShadowDlg() : CDTPage(IDD_SHADOW_PAGE) {
    m_psp.dwFlags |= PSP_HASHELP;
}

void CDTVolumeShadowDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Check(dx, IDC_SHADOW_USE, m_useVss);
    DDX_Check(dx, IDC_SHADOW_REVERT, m_revertOnFail);
    DDX_Check(dx, IDC_SHADOW_EXCLUDE_INCLUDED, m_excludeIncluded);
    DDX_Check(dx, IDC_SHADOW_EXCLUDE_EXCLUDED, m_excludeExcluded);
    DDX_Check(dx, IDC_SHADOW_TERMINATE, m_terminateOnFail);
}

BOOL CDTVolumeShadowDlg::OnInitDialog() {
    CDTPage::OnInitDialog();
    EnableOptionWindows();
    return CreateTips(TipKind::Single, kTips);
}

void CDTVolumeShadowDlg::OnUseVssClick() {
    // The click changes only the box, so the field must be fetched before EnableOptionWindows
    // reads it.
    if (UpdateData(TRUE)) EnableOptionWindows();
}

void CDTVolumeShadowDlg::EnableOptionWindows() {
    // Disabling does not clear the tick, so m_revertOnFail can still be 1 while m_useVss is 0.
    EnableDlgItems({IDC_SHADOW_REVERT}, m_useVss);
}
