/*
 * Collects a user and password for one source object. The fields work on private copies, and OnOK
 * moves them to the public members only after validation, so cancelling leaves the caller's user
 * as it was. The object's name is shown as a heading and also selects the help topic.
 */
#include "DT/agents/credentials/LocalSecurityDialog.h"

#include "DT/agents/credentials/CredentialIds.h"
#include "DT/common/HeldPassword.h"
#include "DT/platform/Console.h"

namespace {

constexpr int kMaxUser = 64;
constexpr int kMaxPassword = 20;

constexpr UINT kHelpSecurity = 101;
constexpr struct {
    const char* product;
    DWORD topic;
} kProductHelp[] = {{"Microsoft SQL Server", 802}, {"Oracle Server", 803}, {"Microsoft Exchange Server", 804}};

// Looks for the product name anywhere in the object's name, and the first match wins: "Oracle
// Server 8" gives 803. A name without a match gets the general security topic.
DWORD HelpTopicOf(const CString& objectName) {
    for (const auto& [product, topic] : kProductHelp) {
        if (objectName.Find(product) >= 0) return topic;
    }
    return kHelpSecurity;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDTLocalSecDlg, CAgentDialog)
    ON_EN_CHANGE(IDC_CREDENTIAL_USER, &CDTLocalSecDlg::OnUserName)
    ON_BN_CLICKED(IDC_CREDENTIAL_HELP, &CDTLocalSecDlg::OnHelp)
END_MESSAGE_MAP()

CDTLocalSecDlg::CDTLocalSecDlg(CWnd* parent, LPCSTR objectName, LPCSTR user, LPCSTR)
    : CAgentDialog(IDD_LOCAL_SECURITY, parent), m_user(user), m_objectName(objectName) {}

void CDTLocalSecDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_CREDENTIAL_USER, m_userValue);
    KSDDV_MaxChars(pDX, m_userValue, kMaxUser);
    DDX_HeldPassword(pDX, IDC_CREDENTIAL_PASSWORD, m_heldPassword, kMaxPassword);
}

BOOL CDTLocalSecDlg::OnInitDialog() {
    CenterWindow();
    // Must precede the base call, which copies m_userValue to the edit. OnUserName below then
    // reads that edit to set the state of OK.
    m_userValue = m_user.IsEmpty() ? KSData.GetCurrentUser() : m_user;
    CAgentDialog::OnInitDialog();
    SetDlgItemText(IDC_CREDENTIAL_OBJECT, m_objectName);
    OnUserName();
    FocusControl(IDC_CREDENTIAL_USER);
    // FALSE tells Windows that the focus is already set; TRUE would move it to the default
    // control.
    return FALSE;
}

void CDTLocalSecDlg::OnUserName() {
    EnableDlgItems({IDOK}, !GetDlgItemText(IDC_CREDENTIAL_USER).IsEmpty());
}

void CDTLocalSecDlg::OnOK() {
    if (!UpdateData(TRUE) || m_userValue.IsEmpty()) return;
    m_user = m_userValue;
    // Takes the text straight from the field, so a blank field yields an empty password.
    CString typed = GetDlgItemText(IDC_CREDENTIAL_PASSWORD);
    const WipeOnExit wipe{typed};
    AssignSecret(m_password, typed);
    EndDialog(IDOK);
}

void CDTLocalSecDlg::OnHelp() {
    ShowHelp(HelpTopicOf(m_objectName));
}
