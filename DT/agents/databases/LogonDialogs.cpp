/*
 * Runs the dialogs that ask for a database user and password along with backup or restore options.
 * A derived constructor passes its template, control ids and password limit to the base as a
 * layout, so the base can exchange the logon fields for each of them. Derived exchanges call the
 * base exchange first and then add their own controls. Results stay in public members, which the
 * caller reads after the dialog closes.
 */
#include "DT/agents/databases/LogonDialogs.h"

#include <algorithm>

#include "DT/agents/databases/DatabaseIds.h"
#include "DT/agents/local/VolumeOptionsDialog.h"
#include "DT/common/HeldPassword.h"
#include "DT/platform/Console.h"

namespace {

constexpr int kMaxUser = 63;
constexpr int kMaxOraclePassword = 20;
constexpr int kMaxSybasePassword = 28;

}  // namespace

CDatabaseLogonDlg::CDatabaseLogonDlg(const Layout& layout, CWnd* parent, LPCSTR user, LPCSTR password)
    : CAgentDialog(layout.templateId, parent), m_user(user), m_password(password), m_layout(layout) {}

// The limits apply to whichever template the layout names: 63 characters for the user, and 20 or
// 28 for the password. The length check has to follow the exchange of the same field, because MFC
// reports a failed check on the control exchanged last.
void CDatabaseLogonDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, m_layout.userId, m_user);
    KSDDV_MaxChars(pDX, m_user, kMaxUser);
    DDX_HeldPassword(pDX, m_layout.passwordId, m_password, m_layout.maxPassword);
}

BOOL CDatabaseLogonDlg::OnInitDialog() {
    CenterWindow();
    CAgentDialog::OnInitDialog();
    FocusControl(m_layout.userId);
    // FALSE tells Windows that the focus has been set here; TRUE would move it to the default
    // control.
    return FALSE;
}

BEGIN_MESSAGE_MAP(COracleBackup, CDatabaseLogonDlg)
    ON_BN_CLICKED(IDC_ORACLE_LOCAL_OPTIONS, &COracleBackup::OnLocalOptions)
END_MESSAGE_MAP()

COracleBackup::COracleBackup(CWnd* parent, LPCSTR instance, LPCSTR user, LPCSTR password, LPCSTR sessionPassword)
    : CDatabaseLogonDlg({IDD_ORACLE_BACKUP, IDC_DBLOGON_USER, IDC_DBLOGON_PASSWORD, kMaxOraclePassword}, parent, user,
                        password),
      m_instance(instance),
      m_sessionPassword(sessionPassword),
      m_serverType(ksGetMDIChildHostType(parent)) {}

void COracleBackup::DoDataExchange(CDataExchange* pDX) {
    CDatabaseLogonDlg::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_ORACLE_ONLINE, m_choice);
    DDX_Check(pDX, IDC_ORACLE_PURGE_LOGS, m_purgeLogs);
    DDX_Text(pDX, IDC_ORACLE_INSTANCE, m_instance);
}

BOOL COracleBackup::OnInitDialog() {
    // This has to come before the base call, which fills the controls: an index of -1 would leave
    // both radio buttons clear.
    m_choice = std::max(m_choice, 0);
    EnableDlgItems({IDC_ORACLE_HOME_FRAME, IDC_ORACLE_HOME_TEXT}, m_serverType != ServerType::Windows);
    return CDatabaseLogonDlg::OnInitDialog();
}

// Edits copies of the local options in a nested dialog and takes them back only on IDOK, so
// cancelling leaves all four members as they were.
void COracleBackup::OnLocalOptions() {
    CDTLocalVolOpt local(this, m_localMode, m_sessionPassword);
    local.m_compress = m_localCompress;
    local.m_encrypt = m_localEncrypt;
    if (local.DoModal() != IDOK) return;
    m_localMode = local.m_mode;
    AssignSecret(m_sessionPassword, local.m_sessionPassword);
    m_localCompress = local.m_compress;
    m_localEncrypt = local.m_encrypt;
}

COracleRestore::COracleRestore(CWnd* parent, LPCSTR, LPCSTR user, LPCSTR, bool tablespace)
    : CDatabaseLogonDlg({IDD_ORACLE_RESTORE, IDC_ORARESTORE_USER, IDC_ORARESTORE_PASSWORD, kMaxOraclePassword}, parent,
                        user, ""),
      m_tablespace(tablespace) {}

void COracleRestore::DoDataExchange(CDataExchange* pDX) {
    CDatabaseLogonDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_ORARESTORE_CONTROL_FILES, m_controlFiles);
    DDX_Check(pDX, IDC_ORARESTORE_RECOVER, m_recover);
    DDX_Check(pDX, IDC_ORARESTORE_OVERWRITE_LOGS, m_overwriteLogs);
    DDX_Check(pDX, IDC_ORARESTORE_OPEN, m_open);
}

BOOL COracleRestore::OnInitDialog() {
    // A tablespace restore gets its own frame title and cannot choose control files.
    if (m_tablespace) SetDlgItemText(IDC_ORARESTORE_FRAME, LoadText(IDS_ORARESTORE_TABLESPACE_FRAME));
    EnableDlgItems({IDC_ORARESTORE_CONTROL_FILES}, !m_tablespace);
    return CDatabaseLogonDlg::OnInitDialog();
}

CSybaseBackup::CSybaseBackup(CWnd* parent, LPCSTR server, LPCSTR user, LPCSTR)
    : CDatabaseLogonDlg({IDD_SYBASE_BACKUP, IDC_DBLOGON_USER, IDC_DBLOGON_PASSWORD, kMaxSybasePassword}, parent, user,
                        ""),
      m_server(server) {}

void CSybaseBackup::DoDataExchange(CDataExchange* pDX) {
    CDatabaseLogonDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SYBASE_SERVER, m_server);
    DDX_Radio(pDX, IDC_DBMETHOD_FIRST, m_choice);
    DDX_Check(pDX, IDC_SYBASE_CHECK, m_check);
}

BOOL CSybaseBackup::OnInitDialog() {
    // Turns the initial -1 into the first method before the controls are filled; a choice set by
    // the caller is kept.
    m_choice = std::max(m_choice, 0);
    return CDatabaseLogonDlg::OnInitDialog();
}

CSybaseRestore::CSybaseRestore(CWnd* parent)
    : CDatabaseLogonDlg({IDD_SYBASE_RESTORE, IDC_SYBRESTORE_USER, IDC_SYBRESTORE_PASSWORD, kMaxSybasePassword}, parent,
                        "", "") {}

void CSybaseRestore::DoDataExchange(CDataExchange* pDX) {
    CDatabaseLogonDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SYBRESTORE_SERVER, m_server);
}
