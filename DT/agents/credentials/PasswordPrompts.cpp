/*
 * Exchanges the fields of two password prompts with their public members. There is no OnOK or
 * OnInitDialog here, so the base dialog drives the exchange both ways.
 */
#include "DT/agents/credentials/PasswordPrompts.h"

#include "DT/agents/credentials/CredentialIds.h"
#include "DT/common/HeldPassword.h"

namespace {

constexpr int kMaxPassword = 256;  // the longest that Windows takes

}  // namespace

CUserInfoDlg::CUserInfoDlg(CWnd* parent) : CAgentDialog(IDD_USER_INFO, parent) {}

void CUserInfoDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_USERINFO_USER, m_user);
    // Both entries go through the same exchange with the same limit, so the caller compares like
    // with like.
    DDX_HeldPassword(pDX, IDC_USERINFO_PASSWORD, m_password, kMaxPassword);
    DDX_HeldPassword(pDX, IDC_USERINFO_CONFIRMATION, m_confirmation, kMaxPassword);
}

CSessionPassword::CSessionPassword(CWnd* parent) : CAgentDialog(IDD_SESSION_PASSWORD, parent) {}

void CSessionPassword::DoDataExchange(CDataExchange* pDX) {
    DDX_HeldPassword(pDX, IDC_SESSIONPASS_PASSWORD, m_password, kMaxPassword);
    DDX_HeldPassword(pDX, IDC_SESSIONPASS_CONFIRMATION, m_confirmation, kMaxPassword);
}
