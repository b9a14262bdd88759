#include "DT/jobwnd/security/SecurityInfoDialog.h"

#include <mbstring.h>

#include <algorithm>
#include <memory>

#include "DT/agents/credentials/LocalSecurityDialog.h"
#include "DT/agents/machines/AddAgentDialog.h"
#include "DT/agents/machines/UserAgentDialog.h"
#include "DT/jobwnd/rules/ItemTypeSet.h"
#include "DT/jobwnd/security/SecurityIds.h"
#include "DT/platform/Console.h"
#include "framework/App.h"
#include "framework/Dpi.h"
#include "framework/Resources.h"

namespace {

constexpr UINT kHelpTopicFull = 98;
constexpr UINT kHelpTopicCredentials = 100;
constexpr DWORD kListFlags = CLS_STANDARD | CLS_MULTISELECT | CLS_IMAGES;

enum Column { kObject, kUser, kPassword, kAddress, kColumnCount };

struct ColumnLayout {
    UINT titleId;
    int fullWidth;
    int credentialsWidth;
};

constexpr ColumnLayout kColumns[kColumnCount] = {
    {IDS_SECINFO_OBJECT, 131, 191},
    {IDS_SECINFO_USER, 70, 96},
    {IDS_SECINFO_PASSWORD, 64, 96},
    {IDS_SECINFO_AGENT, 118, 0},
};

CString Masked(const CString& password) {
    const size_t characters = _mbslen(reinterpret_cast<const unsigned char*>(password.GetString()));
    return CString{'*', static_cast<int>(characters)};
}

bool HasAgentOfItsOwn(const CTreeItem& item) {
    using enum ItemType;
    const bool ofLocalHost = item.GetParent() && item.GetParent()->m_type == MyComputer;
    if (ofLocalHost && IsOneOf(item.m_type, {Registry, SystemState})) return false;
    return !IsOneOf(item.m_type, {MyComputer, Drive, Domain, DbAgent, MySqlAgent, UnixDbAgent});
}

}  // namespace

BEGIN_MESSAGE_MAP(CDTSecurityInfoDlg, CDTDialog)
    ON_WM_CREATE()
    ON_WM_HELPINFO()
    ON_LBN_SELCHANGE(IDC_SECINFO_LIST, &CDTSecurityInfoDlg::UpdateButtons)
    ON_BN_CLICKED(IDC_SECINFO_SECURITY, &CDTSecurityInfoDlg::OnSecurity)
    ON_BN_CLICKED(IDC_SECINFO_AGENT, &CDTSecurityInfoDlg::OnAgent)
    ON_BN_CLICKED(IDC_SECINFO_HELP, &CDTSecurityInfoDlg::OnHelp)
END_MESSAGE_MAP()

CDTSecurityInfoDlg::CDTSecurityInfoDlg(CWnd* parent, CDiskTreeWnd* tree, CWnd* /*destinationTree*/, Mode mode)
    : CDTDialog(IDD_SECURITY_INFO, parent),
      m_tree(tree),
      m_withAddresses(mode == Mode::Full),
      m_serverType(ksGetMDIChildHostType(parent)),
      m_ipPrefix(LoadText(IDS_SECINFO_IP_PREFIX)),
      m_spxPrefix(LoadText(IDS_SECINFO_SPX_PREFIX)),
      m_noAddress(LoadText(IDS_SECINFO_NO_ADDRESS)) {}

int CDTSecurityInfoDlg::OnCreate(CREATESTRUCT* cs) {
    if (CDTDialog::OnCreate(cs) == -1) return -1;
    const bool ready =
        m_list.Create(kColumnCount, WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect{}, this, IDC_SECINFO_LIST, kListFlags) &&
        m_store.Load();
    return ready ? 0 : -1;
}

BOOL CDTSecurityInfoDlg::OnInitDialog() {
    CDTDialog::OnInitDialog();
    KSUtil.DlgBoxCenter(this);
    if (!m_withAddresses) {
        SetWindowText(LoadText(IDS_SECINFO_TITLE_CREDENTIALS));
        SetDlgItemText(IDC_SECINFO_HINT, LoadText(IDS_SECINFO_HINT_CREDENTIALS));
    }
    SetUpColumns();
    if (m_tree) FillRows();
    UpdateButtons();
    if (m_rows.empty()) EndDialog(IDOK);
    return TRUE;
}

void CDTSecurityInfoDlg::SetUpColumns() {
    m_list.SetFont(GetFont());
    m_list.ReplacePlaceholder(IDC_SECINFO_LIST_PLACE);
    for (int column = 0; column < kColumnCount; ++column) {
        const ColumnLayout& layout = kColumns[column];
        m_list.SetColHeaderText(column, LoadText(layout.titleId));
        m_list.SetColWidth(column, ScaleForDpi(m_withAddresses ? layout.fullWidth : layout.credentialsWidth, m_hWnd));
    }
    if (!m_withAddresses) m_list.SetHdrStyle(kAddress, CLHS_HIDDEN);
}

void CDTSecurityInfoDlg::FillRows() {
    m_list.SetImageList(m_tree->GetItemImages());
    for (CTreeItem* const item : ItemsThatNeedAccounts(*m_tree)) {
        m_rows.push_back(ReadSecurityRow(*m_tree, *item, m_store, m_withAddresses));
        const int index = m_list.InsertRow(-1);
        m_list.SetData(index, kObject, m_rows.back().name);
        m_list.SetRowImage(index, static_cast<int>(item->m_image));
        if (index >= 0) ShowRow(index);
    }
}

void CDTSecurityInfoDlg::ShowRow(int index) {
    const SecurityRow& row = m_rows[index];
    m_list.SetData(index, kUser, row.user);
    m_list.SetData(index, kPassword, Masked(row.password));
    if (m_withAddresses) m_list.SetData(index, kAddress, AddressText(row));
}

CString CDTSecurityInfoDlg::AddressText(const SecurityRow& row) const {
    if (row.addressKind == AddressKind::None) return m_noAddress;
    return (row.addressKind == AddressKind::Spx ? m_spxPrefix : m_ipPrefix) + row.Address();
}

void CDTSecurityInfoDlg::UpdateButtons() {
    const std::vector<int> selected = m_list.GetSelectedRows();
    EnableDlgItems({IDC_SECINFO_SECURITY}, !selected.empty());
    EnableDlgItems({IDC_SECINFO_AGENT},
                   m_withAddresses && selected.size() == 1 && HasAgentOfItsOwn(*m_rows[selected.front()].item));
}

void CDTSecurityInfoDlg::OnSecurity() {
    const std::vector<int> selected = m_list.GetSelectedRows();
    if (selected.empty()) return;
    const SecurityRow& first = m_rows[selected.front()];
    const bool alike = std::ranges::all_of(
        selected, [&](int i) { return m_rows[i].user == first.user && m_rows[i].password == first.password; });
    const CString object = selected.size() == 1 ? first.name : FormatText(IDS_SECINFO_SEVERAL, first.name);

    CDTLocalSecDlg dialog{this, object, alike ? first.user : CString{}, alike ? first.password : CString{}};
    if (dialog.DoModal() != IDOK) return;
    for (const int index : selected) {
        m_rows[index].user = dialog.m_user;
        AssignSecret(m_rows[index].password, dialog.m_password);
        ShowRow(index);
    }
}

void CDTSecurityInfoDlg::OnAgent() {
    const std::vector<int> selected = m_list.GetSelectedRows();
    if (selected.size() != 1) return;
    const SecurityRow& row = m_rows[selected.front()];
    const bool isMachine = IsAgentMachine(row.item->m_type) || row.item->m_type == ItemType::DocLevelAgent;
    const auto chosen = isMachine ? AskForAgentMachineAddress(row) : AskForUserAgentAddress(row);
    if (!chosen) return;

    for (int index = 0; index < std::ssize(m_rows); ++index) {
        SecurityRow& other = m_rows[index];
        const bool sameMachine = !row.machineKey.IsEmpty() && other.machineKey == row.machineKey;
        if (!sameMachine && &other != &row) continue;
        other.SetAddress(chosen->kind, chosen->address);
        ShowRow(index);
    }
}

std::optional<CDTSecurityInfoDlg::ChosenAddress> CDTSecurityInfoDlg::AskForAgentMachineAddress(const SecurityRow& row) {
    const std::unique_ptr<CAddNewAgentEx> dialog{
        CreateNewAgentEx(m_tree, static_cast<UINT>(ksGetMDIChildHostType(m_tree)), static_cast<UINT>(row.item->m_type),
                         row.item->m_name, TRUE, row.Address(), FALSE, CAddNewAgentEx::kNoOptions)};
    if (!dialog || dialog->DoModal() != IDOK) return std::nullopt;
    const bool isIpx = CAddNewAgentEx::IsIPXAddress(dialog->m_address) != FALSE;
    return ChosenAddress{isIpx ? AddressKind::Spx : AddressKind::Ip, dialog->m_address};
}

std::optional<CDTSecurityInfoDlg::ChosenAddress> CDTSecurityInfoDlg::AskForUserAgentAddress(const SecurityRow& row) {
    // The agent dialog writes to the item at once, but Cancel here must leave the tree as it was.
    auto& location = row.item->m_locData;
    auto before = location ? std::make_unique<CXLocData>(*location) : nullptr;
    CDTUserAgentDlg dialog{m_tree,
                           row.machineKey,
                           static_cast<int>(row.addressKind),
                           row.spxAddress,
                           row.ipAddress,
                           row.item,
                           static_cast<int>(ksGetMDIChildHostType(m_tree)),
                           FALSE};
    if (dialog.DoModal() != IDOK) return std::nullopt;
    m_locationsBefore.try_emplace(row.item, std::move(before));
    if (dialog.m_protocol == CDTUserAgentDlg::kSpx) return ChosenAddress{AddressKind::Spx, dialog.m_spxAddress};
    if (dialog.m_protocol == CDTUserAgentDlg::kIp) return ChosenAddress{AddressKind::Ip, dialog.m_ipAddress};
    return ChosenAddress{AddressKind::None, {}};
}

void CDTSecurityInfoDlg::OnOK() {
    if (m_serverType == ServerType::NetWare && std::ranges::any_of(m_rows, LacksUser)) {
        AfxMessageBox(IDS_SECINFO_USER_NEEDED, MB_ICONSTOP);
        return;
    }
    for (const SecurityRow& row : m_rows) WriteSecurityRow(*m_tree, row, m_store, m_withAddresses);
    m_store.Save();
    EndDialog(IDOK);
}

void CDTSecurityInfoDlg::OnCancel() {
    for (auto& [item, location] : m_locationsBefore) item->m_locData = std::move(location);
    CDTDialog::OnCancel();
}

void CDTSecurityInfoDlg::OnHelp() {
    ShowHelp(m_withAddresses ? kHelpTopicFull : kHelpTopicCredentials);
}

BOOL CDTSecurityInfoDlg::OnHelpInfo(HELPINFO* /*info*/) {
    OnHelp();
    return TRUE;
}
