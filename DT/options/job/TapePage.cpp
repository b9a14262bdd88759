#include "DT/options/job/TapePage.h"

#include "DT/options/PageControls.h"
#include "DT/options/job/TapeIds.h"

namespace {

constexpr int kMinMinutes = 1;
constexpr int kMaxMinutes = 9999;

constexpr TOOL_TIP_IDS kTips[] = {
    {IDC_TAPEOPT_FIRST_ON, IDS_TIP_TAPEOPT_FIRST, 740},
    {IDC_TAPEOPT_SPAN_ON, IDS_TIP_TAPEOPT_SPAN, 741},
};

// The result decides what is shown. The minutes outlive a time-out that is switched off.
void DDX_Timeout(CDataExchange* dx, int checkId, int minutesId, int& on, UINT& minutes, int& result) {
    if (!dx->m_bSaveAndValidate) {
        on = result != 0;
        if (on) minutes = result;
    }
    DDX_Check(dx, checkId, on);
    DDX_Text(dx, minutesId, minutes);
    if (!dx->m_bSaveAndValidate) return;

    if (on) DDV_MinMaxInt(dx, minutes, kMinMinutes, kMaxMinutes);
    result = on ? static_cast<int>(minutes) : 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDTOptTapeDlg, CDTPage)
    ON_BN_CLICKED(IDC_TAPEOPT_FIRST_ON, &CDTOptTapeDlg::OnClickFirstTimeout)
    ON_BN_CLICKED(IDC_TAPEOPT_SPAN_ON, &CDTOptTapeDlg::OnClickSpanTimeout)
END_MESSAGE_MAP()

CDTOptTapeDlg::CDTOptTapeDlg() : CDTPage(IDD_TAPEOPT_PAGE) {
    m_psp.dwFlags |= PSP_HASHELP;
}

void CDTOptTapeDlg::OverrideDefault(int firstOn, int firstMinutes, int spanOn, int spanMinutes) {
    m_firstOn = firstOn;
    m_firstMinutes = firstMinutes;
    m_firstTimeout = firstMinutes;
    m_spanOn = spanOn;
    m_spanMinutes = spanMinutes;
    m_spanTimeout = spanMinutes;
}

void CDTOptTapeDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Timeout(dx, IDC_TAPEOPT_FIRST_ON, IDC_TAPEOPT_FIRST_MINUTES, m_firstOn, m_firstMinutes, m_firstTimeout);
    DDX_Timeout(dx, IDC_TAPEOPT_SPAN_ON, IDC_TAPEOPT_SPAN_MINUTES, m_spanOn, m_spanMinutes, m_spanTimeout);
    OnClickFirstTimeout();
    OnClickSpanTimeout();
}

BOOL CDTOptTapeDlg::OnInitDialog() {
    SetNumericRange(*this, IDC_TAPEOPT_FIRST_MINUTES, kMinMinutes, kMaxMinutes);
    SetNumericRange(*this, IDC_TAPEOPT_SPAN_MINUTES, kMinMinutes, kMaxMinutes);
    CDTPage::OnInitDialog();
    return CreateTips(TipKind::Single, kTips);
}

void CDTOptTapeDlg::OnOK() {
    UpdateData(TRUE);
    CDTPage::OnOK();
}

void CDTOptTapeDlg::OnClickFirstTimeout() {
    EnableDlgItems({IDC_TAPEOPT_FIRST_MINUTES, IDC_TAPEOPT_FIRST_LABEL, IDC_TAPEOPT_FIRST_UNIT},
                   IsChecked(*this, IDC_TAPEOPT_FIRST_ON));
}

void CDTOptTapeDlg::OnClickSpanTimeout() {
    EnableDlgItems({IDC_TAPEOPT_SPAN_MINUTES, IDC_TAPEOPT_SPAN_LABEL, IDC_TAPEOPT_SPAN_UNIT},
                   IsChecked(*this, IDC_TAPEOPT_SPAN_ON));
    if (m_pageKind == kKindFixedSpan) EnableDlgItems({IDC_TAPEOPT_SPAN_ON, IDC_TAPEOPT_SPAN_MINUTES}, false);
}
