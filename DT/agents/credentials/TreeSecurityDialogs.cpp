/*
 * Collects credentials for objects that need a context or a second name besides the user. The NDS
 * dialog edits private copies and hands them over in OnOK, so a cancelled or refused entry leaves
 * its public members alone. The tree dialog exchanges its public members directly and has no OnOK
 * of its own, so they count only after IDOK.
 */
#include "DT/agents/credentials/TreeSecurityDialogs.h"

#include "DT/agents/credentials/CredentialIds.h"
#include "DT/common/HeldPassword.h"
#include "DT/platform/Console.h"

namespace {

constexpr char kDefaultNdsUser[] = ".cn=admin";
constexpr int kMaxNdsContext = 100;
constexpr int kMaxNdsUser = 600;
constexpr int kMaxNdsPassword = 20;
constexpr int kMaxTreeText = 42;
constexpr UINT kHelpSecurity = 101;

}  // namespace

BEGIN_MESSAGE_MAP(CDTNDSSecurityDlg, CAgentDialog)
    ON_BN_CLICKED(IDC_CREDENTIAL_HELP, &CDTNDSSecurityDlg::OnHelp)
END_MESSAGE_MAP()

CDTNDSSecurityDlg::CDTNDSSecurityDlg(CWnd* parent, LPCSTR objectName, LPCSTR context, LPCSTR user, LPCSTR password)
    : CAgentDialog(IDD_NDS_SECURITY, parent),
      m_context(context),
      m_user(user),
      m_password(password),
      m_objectName(objectName) {
    // Applies to an empty user only; a name from the caller is kept.
    if (m_user.IsEmpty()) m_user = kDefaultNdsUser;
}

void CDTNDSSecurityDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_CREDENTIAL_CONTEXT, m_contextValue);
    // Each length check directly follows the exchange of its own field, because a failed check
    // returns the focus to the control prepared last.
    KSDDV_MaxChars(pDX, m_contextValue, kMaxNdsContext);
    DDX_Text(pDX, IDC_CREDENTIAL_USER, m_userValue);
    KSDDV_MaxChars(pDX, m_userValue, kMaxNdsUser);
    DDX_HeldPassword(pDX, IDC_CREDENTIAL_PASSWORD, m_heldPassword, kMaxNdsPassword);
}

BOOL CDTNDSSecurityDlg::OnInitDialog() {
    CenterWindow();
    // The user and context are loaded before the base call displays them. m_password is not copied
    // to m_heldPassword, which is why the field opens blank.
    m_contextValue = m_context;
    m_userValue = m_user;
    CAgentDialog::OnInitDialog();
    SetDlgItemText(IDC_CREDENTIAL_OBJECT, m_objectName);
    FocusControl(IDC_CREDENTIAL_CONTEXT);
    return FALSE;
}

void CDTNDSSecurityDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    m_context = m_contextValue;
    m_user = m_userValue;
    // Whatever the field holds replaces the password given to the constructor, even if it was left
    // blank.
    CString typed = GetDlgItemText(IDC_CREDENTIAL_PASSWORD);
    const WipeOnExit wipe{typed};
    AssignSecret(m_password, typed);
    EndDialog(IDOK);
}

void CDTNDSSecurityDlg::OnHelp() {
    ShowHelp(kHelpSecurity);
}

CDTLocalTreeSecDlg::CDTLocalTreeSecDlg(CWnd* parent, LPCSTR objectName, LPCSTR secondName, LPCSTR user, LPCSTR password)
    : CAgentDialog(IDD_TREE_SECURITY, parent),
      m_secondName(secondName),
      m_user(user),
      m_password(password),
      m_objectName(objectName) {}

void CDTLocalTreeSecDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_TREESEC_SECOND_NAME, m_secondName);
    KSDDV_MaxChars(pDX, m_secondName, kMaxTreeText);
    DDX_Text(pDX, IDC_TREESEC_USER, m_user);
    DDX_HeldPassword(pDX, IDC_TREESEC_PASSWORD, m_password, kMaxTreeText);
}

BOOL CDTLocalTreeSecDlg::OnInitDialog() {
    CenterWindow();
    // The current user is suggested only when neither value was given. A password that came
    // without a user leaves the user field blank, so it is not paired with an account it may not
    // belong to.
    if (m_user.IsEmpty() && m_password.IsEmpty()) m_user = KSData.GetCurrentUser();
    CAgentDialog::OnInitDialog();
    SetDlgItemText(IDC_TREESEC_OBJECT, m_objectName);
    FocusControl(IDC_TREESEC_SECOND_NAME);
    // FALSE keeps the focus set just above.
    return FALSE;
}
