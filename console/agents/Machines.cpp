#include "DT/agents/credentials/LocalSecurityDialog.h"
#include "DT/agents/credentials/PasswordPrompts.h"
#include "DT/agents/credentials/TreeSecurityDialogs.h"
#include "DT/agents/machines/AddAgentDialog.h"
#include "DT/agents/machines/AddObjectDialogs.h"
#include "DT/agents/machines/DiscoveryDialog.h"
#include "DT/agents/machines/UnixAgentDialog.h"
#include "DT/agents/machines/UserAgentDialog.h"
#include "DT/common/SharedIds.h"
#include "DT/platform/Console.h"
#include "DT/platform/DiskTreeWnd.h"
#include "console/agents/ItemDialogs.h"

namespace {

UINT TypeOf(const TreeDialogRequest& request) {
    return static_cast<UINT>(request.item.m_type);
}

UINT HostTypeOf(const TreeDialogRequest& request) {
    return static_cast<UINT>(ksGetMDIChildHostType(&request.tree));
}

void AskForFtpAccount(CWnd& parent, ItemSecurity& account) {
    CUserInfoDlg dialog(&parent);
    dialog.m_user = account.user;
    dialog.m_password = dialog.m_confirmation = account.password;
    while (dialog.DoModal() == IDOK) {
        if (dialog.m_password == dialog.m_confirmation) {
            account = {dialog.m_user, dialog.m_password, {}};
            return;
        }
        AfxMessageBox(IDS_PASSWORDS_DIFFER, MB_ICONSTOP);
        dialog.m_password = dialog.m_confirmation = account.password;
    }
}

// Without a name it adds agents to the container; with one it changes the tree's current item.
void RunAgentDialog(const TreeDialogRequest& request, const CString& name, const CString& address) {
    const BOOL modify = !name.IsEmpty();
    const ItemType type = request.item.m_type;
    // The Unix dialog cannot switch name resolution off again, so it is not used for an agent that has it on.
    if ((type == ItemType::UnixAgent || type == ItemType::UnixAgents) && address != AgentAddress::kResolveByName) {
        CDTOptUnixAgent(&request.tree, TypeOf(request), name, FALSE, address, modify).DoModal();
        return;
    }
    const UINT flags = request.options.Number(kProtocolFlagsValue, CAddNewAgentEx::kNoOptions);
    CAddNewAgentEx(&request.tree, HostTypeOf(request), TypeOf(request), name, FALSE, address, modify, flags,
                   CAddNewAgentEx::IDD)
        .DoModal();
}

}  // namespace

bool EditAccount(const TreeDialogRequest& request) {
    CTreeItem& item = request.item;
    ItemSecurity& account = *item.m_security;
    const CString& name = item.GetShownName();
    if (item.m_type == ItemType::NdsTree || item.m_type == ItemType::AgentNdsTree) {
        CDTNDSSecurityDlg dialog(&request.tree, name, account.alternativeName, account.user, account.password);
        if (dialog.DoModal() == IDOK) account = {dialog.m_user, dialog.m_password, dialog.m_context};
    } else if (item.m_type == ItemType::NetWareServer) {
        CDTLocalTreeSecDlg dialog(&request.tree, name, account.alternativeName, account.user, account.password);
        if (dialog.DoModal() == IDOK) account = {dialog.m_user, dialog.m_password, dialog.m_secondName};
    } else if (item.m_type == ItemType::FtpHost) {
        AskForFtpAccount(request.tree, account);
    } else {
        CDTLocalSecDlg dialog(&request.tree, name, account.user, account.password);
        if (dialog.DoModal() == IDOK) account = {dialog.m_user, dialog.m_password, {}};
    }
    return false;
}

bool EditAgentAddress(const TreeDialogRequest& request) {
    CXLocData& location = request.item.EnsureLocData();
    const auto addressIf = [&](AddressKind kind) {
        return location.m_addressKind == kind ? location.m_address : CString();
    };
    CDTUserAgentDlg dialog(&request.tree, request.item.m_name, static_cast<int>(location.m_addressKind),
                           addressIf(AddressKind::Spx), addressIf(AddressKind::Ip), &request.item, HostTypeOf(request),
                           TRUE);
    if (dialog.DoModal() != IDOK) return false;
    location.m_addressKind = static_cast<AddressKind>(dialog.m_protocol);
    location.m_address = location.m_addressKind == AddressKind::Spx ? dialog.m_spxAddress : dialog.m_ipAddress;
    if (location.m_addressKind == AddressKind::None) location.m_address.Empty();
    return false;
}

bool AddObjects(const TreeDialogRequest& request) {
    CDTAddObjDlg(&request.tree, TypeOf(request), request.item.GetShownName()).DoModal();
    return false;
}

bool AddFtpHosts(const TreeDialogRequest& request) {
    CAddFTPObject(&request.tree).DoModal();
    return false;
}

bool AddPreferredShares(const TreeDialogRequest& request) {
    CDTAddPSDlg(&request.tree).DoModal();
    return false;
}

bool AddAgents(const TreeDialogRequest& request) {
    RunAgentDialog(request, {}, {});
    return false;
}

bool DiscoverAgents(const TreeDialogRequest& request) {
    CAddNewAgentAuto(&request.tree, TypeOf(request)).DoModal();
    return false;
}

bool ModifyAgent(const TreeDialogRequest& request) {
    const CString label = request.item.m_name;
    RunAgentDialog(request, CDiskTreeWnd::GetNameWithoutIP(label), CDiskTreeWnd::GetIPWithoutName(label));
    return false;
}
