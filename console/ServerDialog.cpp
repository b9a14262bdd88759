#include "console/ServerDialog.h"

#include "DT/platform/Console.h"
#include "DT/platform/UserDB.h"
#include "console/ConsoleIds.h"
#include "framework/App.h"
#include "framework/Resources.h"

namespace {

constexpr int kLongestUser = 64;
constexpr int kLongestPassword = 127;

}  // namespace

CString ServerTypeName(ServerType type) {
    return LoadText(IDS_SERVER_WINDOWS + static_cast<int>(type) - static_cast<int>(ServerType::Windows));
}

BEGIN_MESSAGE_MAP(ServerDialog, CDialog)
    ON_LBN_SELCHANGE(IDC_SERVER_LIST, &ServerDialog::OnSelChange)
    ON_LBN_DBLCLK(IDC_SERVER_LIST, &ServerDialog::OnOK)
END_MESSAGE_MAP()

ServerDialog::ServerDialog(const char* current, CWnd* parent)
    : CDialog(IDD_SERVER, parent),
      m_servers(host::Site::Current().Servers()),
      m_chosen(host::Site::Current().FindServer(current)) {}

void ServerDialog::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_SERVER_LIST, m_list);
    DDX_Text(exchange, IDC_SERVER_USER, m_entered.user);
    KSDDV_MaxChars(exchange, m_entered.user, kLongestUser);
    DDX_Text(exchange, IDC_SERVER_PASSWORD, m_entered.password);
    KSDDV_MaxChars(exchange, m_entered.password, kLongestPassword);
}

BOOL ServerDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    for (const host::SiteServer& server : m_servers) {
        m_list.AddString(CString(server.name.c_str()) + "\t" + ServerTypeName(server.type));
    }
    m_list.SetCurSel(m_chosen ? m_chosen - m_servers.data() : 0);
    OnSelChange();
    return TRUE;
}

void ServerDialog::OnSelChange() {
    m_chosen = &m_servers.at(m_list.GetCurSel());
    ksGetServerSecurity(m_chosen->name.c_str(), m_stored.user, m_stored.domain, m_stored.password);
    m_entered = {m_stored.user, m_stored.domain, ""};  // a stored password is never shown
    UpdateData(FALSE);
}

void ServerDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (!KSData.GetNetLink().Connect(m_chosen->name.c_str())) {
        AfxMessageBox(FormatText(IDS_SERVER_NO_ANSWER, m_chosen->name.c_str()), MB_ICONSTOP, IDS_SERVER_NO_ANSWER);
    } else if (!StoreAccount()) {
        AfxMessageBox(IDS_SERVER_ACCOUNT_NOT_SAVED, MB_ICONSTOP);
    } else {
        EndDialog(IDOK);
    }
}

// The servers of a domain share one account.
bool ServerDialog::StoreAccount() {
    if (m_entered.user == m_stored.user && m_entered.password.IsEmpty()) return true;
    CUserDB accounts;
    return accounts.Load() &&
           accounts.SetData(CUserDB::kKindServer, 0, ksGetDomainName2(m_chosen->name.c_str()), m_entered.user,
                            m_entered.domain, m_entered.password, 0, TRUE) &&
           accounts.Save();
}
