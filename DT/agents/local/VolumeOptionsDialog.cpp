#include "DT/agents/local/VolumeOptionsDialog.h"

#include "DT/agents/local/LocalOptionIds.h"
#include "DT/common/ConfirmPasswordDialog.h"
#include "DT/common/HeldPassword.h"
#include "DT/common/SharedIds.h"
#include "DT/platform/Tools.h"

namespace {

constexpr int kMaxPassword = 23;
constexpr UINT kHelpTopic = 18;

constexpr TOOL_TIP_IDS kTips[] = {
    {IDC_VOLOPT_VERIFY_NONE, IDS_VOLOPT_TIP_VERIFY_NONE, 6},
    {IDC_VOLOPT_VERIFY_SCAN, IDS_VOLOPT_TIP_VERIFY_SCAN, 7},
    {IDC_VOLOPT_VERIFY_COMPARE, IDS_VOLOPT_TIP_VERIFY_COMPARE, 8},
    {IDC_VOLOPT_PASSWORD, IDS_VOLOPT_TIP_PASSWORD, 9},
    {IDC_VOLOPT_COMPRESS, IDS_VOLOPT_TIP_COMPRESS, 10},
    {IDC_VOLOPT_ENCRYPT, IDS_VOLOPT_TIP_ENCRYPT, 11},
};

constexpr struct {
    int radio;
    CDTLocalVolOpt::Mode mode;
} kModes[] = {{IDC_VOLOPT_VERIFY_NONE, CDTLocalVolOpt::kNoVerification},
              {IDC_VOLOPT_VERIFY_SCAN, CDTLocalVolOpt::kScan},
              {IDC_VOLOPT_VERIFY_COMPARE, CDTLocalVolOpt::kCompare}};

// Encryption is done by the agent's general configuration library.
bool IsEncryptionInstalled() {
    char home[256] = {};
    return GetFileAttributesA(CString(VHToolGetHomeDir(home)) + R"(\KSATGENC.dll)") != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDTLocalVolOpt, CAgentDialog)
    ON_BN_CLICKED(IDC_VOLOPT_HELP, &CDTLocalVolOpt::OnHelp)
END_MESSAGE_MAP()

CDTLocalVolOpt::CDTLocalVolOpt(CWnd* parent, int mode, LPCSTR sessionPassword)
    : CAgentDialog(IDD_VOLUME_OPTIONS, parent), m_mode(mode), m_sessionPassword(sessionPassword) {}

void CDTLocalVolOpt::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, IDC_VOLOPT_COMPRESS, m_compress);
    DDX_Check(pDX, IDC_VOLOPT_ENCRYPT, m_encrypt);
    DDX_HeldPassword(pDX, IDC_VOLOPT_PASSWORD, m_sessionPassword, kMaxPassword);
}

BOOL CDTLocalVolOpt::OnInitDialog() {
    CenterWindow();
    CAgentDialog::OnInitDialog();
    int checked = IDC_VOLOPT_VERIFY_NONE;
    for (const auto& [radio, mode] : kModes) {
        if (mode == m_mode) checked = radio;
    }
    CheckRadioButton(IDC_VOLOPT_VERIFY_NONE, IDC_VOLOPT_VERIFY_COMPARE, checked);
    EnableDlgItems({IDC_VOLOPT_ENCRYPT, IDC_VOLOPT_ENCRYPT_NOTE}, IsEncryptionInstalled());
    return CreateTips(TipKind::Table, kTips);
}

void CDTLocalVolOpt::OnOK() {
    AssignSecret(m_previousPassword, m_sessionPassword);
    if (!UpdateData(TRUE) || !ConfirmPassword()) return;
    if (m_encrypt && m_sessionPassword.IsEmpty()) {
        AssignSecret(m_sessionPassword, m_previousPassword);
        Refuse(IDS_VOLOPT_NEEDS_PASSWORD, IDC_VOLOPT_PASSWORD, MB_ICONSTOP);
        return;
    }
    for (const auto& [radio, mode] : kModes) {
        if (IsChecked(radio)) m_mode = mode;
    }
    EndDialog(IDOK);
}

BOOL CDTLocalVolOpt::ConfirmPassword() {
    if (m_sessionPassword.IsEmpty() || m_sessionPassword == m_previousPassword) return TRUE;
    CDTConfPassDlg confirmation(this, CDTConfPassDlg::kPasswordMode);
    if (confirmation.DoModal() == IDOK) {
        if (confirmation.m_password == m_sessionPassword) return TRUE;
        Refuse(IDS_PASSWORDS_DIFFER, IDC_VOLOPT_PASSWORD, MB_ICONSTOP);
    }
    AssignSecret(m_sessionPassword, m_previousPassword);
    return FALSE;
}

void CDTLocalVolOpt::OnHelp() {
    ShowHelp(kHelpTopic);
}
