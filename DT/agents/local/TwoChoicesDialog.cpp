#include "DT/agents/local/TwoChoicesDialog.h"

#include "DT/agents/local/LocalOptionIds.h"

namespace {

constexpr UINT kHelpTopic = 127;

}  // namespace

BEGIN_MESSAGE_MAP(CSelectM, CAgentDialog)
    ON_BN_CLICKED(IDC_TWOCHOICES_HELP, &CSelectM::OnDtHelp)
END_MESSAGE_MAP()

CSelectM::CSelectM(LPCSTR text, BOOL secondAllowed, CWnd* parent)
    : CAgentDialog(IDD_TWO_CHOICES, parent), m_text(text), m_secondAllowed(secondAllowed) {}

void CSelectM::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, IDC_TWOCHOICES_FIRST, m_choice);
}

BOOL CSelectM::OnInitDialog() {
    SetDlgItemText(IDC_TWOCHOICES_TEXT, m_text);
    EnableDlgItems({IDC_TWOCHOICES_SECOND}, m_secondAllowed);
    return CAgentDialog::OnInitDialog();
}

void CSelectM::OnOK() {
    m_secondChosen = IsChecked(IDC_TWOCHOICES_SECOND);
    if (m_secondChosen || IsChecked(IDC_TWOCHOICES_FIRST)) {
        CAgentDialog::OnOK();
    } else {
        MessageBeep(MB_OK);
    }
}

void CSelectM::OnDtHelp() {
    ShowHelp(kHelpTopic);
}
