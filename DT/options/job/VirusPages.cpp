/*
 * Runs the two property pages for the virus scan of a job, one for NetWare and one for Windows.
 * The public fields carry the settings in and out, and the data exchange moves them between the
 * fields and the controls. Each exchange ends in OnVirusEnable, which derives what is enabled from
 * the scan check box; a click on that box leads to the same method. On the NetWare page the
 * scanner kind also decides which actions are visible and how the depth choices are labelled.
 */
#include "DT/options/job/VirusPages.h"

#include "DT/options/PageControls.h"
#include "DT/options/job/VirusIds.h"
#include "framework/Resources.h"

namespace {

constexpr TOOL_TIP_IDS kClassicScannerTips[] = {
    {IDC_VIRUS_SCAN, IDS_TIP_VIRUSNW_SCAN, kNoHelpTopic},
    {IDC_VIRUSNW_REPORT, IDS_TIP_VIRUSNW_REPORT, 753},
    {IDC_VIRUSNW_SKIP, IDS_TIP_VIRUSNW_SKIP, kNoHelpTopic},
    {IDC_VIRUSNW_PURGE, IDS_TIP_VIRUSNW_PURGE, 748},
    {IDC_VIRUSNW_RENAME, IDS_TIP_VIRUSNW_RENAME, kNoHelpTopic},
    {IDC_VIRUSNW_DELETE, IDS_TIP_VIRUSNW_DELETE, kNoHelpTopic},
    {IDC_VIRUSNW_MOVE, IDS_TIP_VIRUSNW_MOVE, 745},
    {IDC_VIRUSNW_LIGHT_SCAN, IDS_TIP_VIRUSNW_FAST, 750},
    {IDC_VIRUSNW_DEEP_SCAN, IDS_TIP_VIRUSNW_SECURE, 749},
    {IDC_VIRUSNW_CURE, IDS_TIP_VIRUSNW_CURE, 746},
    {IDC_VIRUSNW_ALL_FILES, IDS_TIP_VIRUSNW_ALL_FILES, 751},
    {IDC_VIRUSNW_PROGRAMS, IDS_TIP_VIRUSNW_PROGRAMS, 752},
};

// Covers the same controls as the classic table, but the skip, cure, light and deep rows differ.
// The "secure" tip with topic 749 belongs to the deep choice there and to the light choice here,
// so a changed row needs a look at both tables.
constexpr TOOL_TIP_IDS kCurrentScannerTips[] = {
    {IDC_VIRUS_SCAN, IDS_TIP_VIRUSNW_SCAN, kNoHelpTopic},
    {IDC_VIRUSNW_REPORT, IDS_TIP_VIRUSNW_REPORT, 753},
    {IDC_VIRUSNW_SKIP, IDS_TIP_VIRUSNW_SKIP_CURRENT, kNoHelpTopic},
    {IDC_VIRUSNW_PURGE, IDS_TIP_VIRUSNW_PURGE, 748},
    {IDC_VIRUSNW_RENAME, IDS_TIP_VIRUSNW_RENAME, kNoHelpTopic},
    {IDC_VIRUSNW_DELETE, IDS_TIP_VIRUSNW_DELETE, kNoHelpTopic},
    {IDC_VIRUSNW_MOVE, IDS_TIP_VIRUSNW_MOVE, 745},
    {IDC_VIRUSNW_LIGHT_SCAN, IDS_TIP_VIRUSNW_SECURE, 749},
    {IDC_VIRUSNW_DEEP_SCAN, IDS_TIP_VIRUSNW_THOROUGH, 772},
    {IDC_VIRUSNW_CURE, IDS_TIP_VIRUSNW_CURE_CURRENT, 746},
    {IDC_VIRUSNW_ALL_FILES, IDS_TIP_VIRUSNW_ALL_FILES, 751},
    {IDC_VIRUSNW_PROGRAMS, IDS_TIP_VIRUSNW_PROGRAMS, 752},
};

constexpr TOOL_TIP_IDS kWindowsTips[] = {
    {IDC_VIRUS_SCAN, IDS_TIP_VIRUS_SCAN, 754},
    {IDC_VIRUS_SKIP, IDS_TIP_VIRUS_SKIP, 755},
    {IDC_VIRUS_SCANNER_TITLE, IDS_TIP_VIRUS_SCANNER, 756},
    {IDC_VIRUS_LOG_TITLE, IDS_TIP_VIRUS_LOG, 757},
    {IDC_VIRUS_SPEED_TITLE, IDS_TIP_VIRUS_SPEED, 469},
    {IDC_VIRUS_ARCHIVES, IDS_TIP_VIRUS_ARCHIVES, 469},
};

// An empty text leaves the control with the caption it already has instead of blanking it.
void SetCaptionIfAny(CWnd& page, int id, UINT captionId) {
    if (const CString caption = LoadText(captionId); !caption.IsEmpty()) page.SetDlgItemText(id, caption);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDTOptDlgVirusNW, CDTPage)
    ON_BN_CLICKED(IDC_VIRUS_SCAN, &CDTOptDlgVirusNW::OnVirusEnable)
END_MESSAGE_MAP()

CDTOptDlgVirusNW::CDTOptDlgVirusNW() : CDTPage(IDD_VIRUS_NETWARE) {
    // Makes the sheet's Help button available while this page is active. The flag has to be set
    // before the page is created.
    m_psp.dwFlags |= PSP_HASHELP;
}

void CDTOptDlgVirusNW::DoDataExchange(CDataExchange* dx) {
    // A radio field holds the zero-based position of the picked button, counted from the id named
    // here. The meaning of the value therefore hangs on the order of the buttons in the dialog
    // template.
    DDX_Radio(dx, IDC_VIRUSNW_REPORT, m_actionChoice);
    DDX_Radio(dx, IDC_VIRUSNW_LIGHT_SCAN, m_depthChoice);
    DDX_Radio(dx, IDC_VIRUSNW_ALL_FILES, m_filesChoice);
    DDX_Check(dx, IDC_VIRUS_SCAN, m_scanOn);
    // Comes last because it reads the check box, which on loading gets its state only from the
    // line above.
    OnVirusEnable();
}

BOOL CDTOptDlgVirusNW::OnInitDialog() {
    CDTPage::OnInitDialog();
    // The table is picked once, so m_scannerKind must be set before the dialog is created. A kind
    // other than kCurrentScanner gets the classic tips.
    return CreateTips(TipKind::Table, m_scannerKind == kCurrentScanner ? kCurrentScannerTips : kClassicScannerTips);
}

BOOL CDTOptDlgVirusNW::OnSetActive() {
    // Refills the controls whenever the page comes to the front. As the exchange ends in
    // OnVirusEnable, a scanner kind or caller mode that was changed in the meantime takes effect
    // here.
    UpdateData(FALSE);
    return TRUE;
}

void CDTOptDlgVirusNW::OnOK() {
    UpdateData(TRUE);
    CDTPage::OnOK();
}

void CDTOptDlgVirusNW::OnVirusEnable() {
    const bool on = IsChecked(*this, IDC_VIRUS_SCAN);
    EnableDlgItems({IDC_VIRUSNW_SKIP, IDC_VIRUSNW_RENAME, IDC_VIRUSNW_DELETE}, on);
    // With m_callerMode at its default of 1 the depth and file choices stay disabled even while
    // the scan is on; only kCallerWithDetails opens them.
    EnableDlgItems({IDC_VIRUSNW_REPORT, IDC_VIRUSNW_CURE, IDC_VIRUSNW_MOVE, IDC_VIRUSNW_PURGE, IDC_VIRUSNW_DEPTH_GROUP,
                    IDC_VIRUSNW_LIGHT_SCAN, IDC_VIRUSNW_DEEP_SCAN, IDC_VIRUSNW_FILES_GROUP, IDC_VIRUSNW_ALL_FILES,
                    IDC_VIRUSNW_PROGRAMS},
                   on && m_callerMode == kCallerWithDetails);
    // Has to follow the calls above, since for the current scanner it takes move and purge away
    // again, whatever they enabled.
    _AdjustVirusSupport();
}

void CDTOptDlgVirusNW::_AdjustVirusSupport() {
    const bool classic = m_scannerKind == kClassicScanner;
    // An unknown kind leaves captions and buttons as they are.
    if (!classic && m_scannerKind != kCurrentScanner) return;

    EnableDlgItems({IDC_VIRUSNW_MOVE, IDC_VIRUSNW_PURGE}, classic);
    ShowDlgItems({IDC_VIRUSNW_MOVE, IDC_VIRUSNW_PURGE}, classic);
    SetCaptionIfAny(*this, IDC_VIRUSNW_LIGHT_SCAN, classic ? IDS_VIRUSNW_CLASSIC_LIGHT : IDS_VIRUSNW_CURRENT_LIGHT);
    SetCaptionIfAny(*this, IDC_VIRUSNW_DEEP_SCAN, classic ? IDS_VIRUSNW_CLASSIC_DEEP : IDS_VIRUSNW_CURRENT_DEEP);
}

BEGIN_MESSAGE_MAP(CDTOptDlgVirus, CDTPage)
    ON_BN_CLICKED(IDC_VIRUS_SCAN, &CDTOptDlgVirus::OnVirusEnable)
END_MESSAGE_MAP()

CDTOptDlgVirus::CDTOptDlgVirus(int restricted)
    : CDTPage(IDD_VIRUS_PAGE), m_actionChoice(restricted != 0 ? 1 : 0), m_restricted(restricted) {
    m_psp.dwFlags |= PSP_HASHELP;
}

void CDTOptDlgVirus::DoDataExchange(CDataExchange* dx) {
    DDX_Radio(dx, IDC_VIRUS_SKIP, m_actionChoice);
    DDX_Check(dx, IDC_VIRUS_SCAN, m_scanOn);
    DDX_Check(dx, IDC_VIRUS_ARCHIVES, m_scanArchives);
    OnVirusEnable();
}

BOOL CDTOptDlgVirus::OnInitDialog() {
    CDTPage::OnInitDialog();
    return CreateTips(TipKind::Single, kWindowsTips);
}

void CDTOptDlgVirus::OnOK() {
    UpdateData(TRUE);
    CDTPage::OnOK();
}

void CDTOptDlgVirus::OnVirusEnable() {
    const bool on = IsChecked(*this, IDC_VIRUS_SCAN);
    EnableDlgItems({IDC_VIRUS_ARCHIVES, IDC_VIRUS_ACTION_GROUP, IDC_VIRUS_SCANNER_TITLE, IDC_VIRUS_SCANNER_TEXT,
                    IDC_VIRUS_LOG_TITLE, IDC_VIRUS_LOG_TEXT, IDC_VIRUS_SPEED_TITLE, IDC_VIRUS_SPEED_TEXT},
                   on);
    // On a restricted page both buttons stay disabled, so the user cannot leave the choice that
    // the constructor preset: 1, the second button of the group that starts at IDC_VIRUS_SKIP.
    EnableDlgItems({IDC_VIRUS_SKIP, IDC_VIRUS_CURE}, on && m_restricted == 0);
}
