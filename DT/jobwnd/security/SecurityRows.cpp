#include "DT/jobwnd/security/SecurityRows.h"

#include "DT/jobwnd/rules/ItemTypeSet.h"
#include "DT/jobwnd/security/CredentialKey.h"
#include "DT/platform/AgentBrowse.h"
#include "DT/platform/Console.h"

namespace {

using enum ItemType;

constexpr char kUncPrefix[] = "\\\\";

CString ParentName(const CTreeItem& item) {
    return item.GetParent() ? item.GetParent()->m_name : CString{};
}

bool IsVolumeOfMachine(ItemType type) {
    return IsOneOf(type, {Drive, Share, DriveShare});
}

bool KeepsAccountInLocation(const CTreeItem& item) {
    return item.m_type == UnixDbAgent && item.m_locData;
}

// NetWare knows accounts in upper case only.
void NormaliseAccount(ItemType type, CString& user, CString& password) {
    if (user.IsEmpty() || !IsOneOf(type, {NetWareServer, NetWareVolume, NdsTree, AgentNdsTree})) return;
    user.MakeUpper();
    password.MakeUpper();
}

CString RowName(const CTreeItem& item) {
    CString machine = ParentName(item);
    if (IsVolumeOfMachine(item.m_type)) {
        machine.TrimLeft("\\");
        return kUncPrefix + machine + "\\" + item.m_name;
    }
    if (IsDatabaseAgent(item.m_type)) {
        const bool prefixed = machine.Left(2).Find('\\') >= 0;
        return (prefixed ? "" : kUncPrefix) + machine + "\\" + item.GetShownName();
    }
    if (item.m_type == Registry || item.m_type == SystemState) {
        return (machine.Find(kUncPrefix) >= 0 ? "" : kUncPrefix) + machine + "\\" + item.m_name;
    }
    return item.m_name;
}

CredentialKey KeyOf(const CDiskTreeWnd& tree, const CTreeItem& item, const CString& name) {
    const auto shareType = item.m_type == PreferredMachine ? tree.GetPrefShareType(&item) : PreferredShareType::Other;
    return CredentialKeyOf(item.m_type, item.m_type == Drive ? item.m_name : name, shareType);
}

// The top item of the document-level Exchange agent that the item belongs to.
const CTreeItem* AgentRootOf(const CTreeItem& item) {
    const auto browser = CDiskTreeWnd::GetBrowsingObject(CDiskTreeWnd::GetAgentId(&item));
    if (!browser || !browser->HandlesType(item.m_type)) return nullptr;
    return CDiskTreeWnd::GetRootItem(&item, browser->GetRootKind());
}

void ReadAccount(const CDiskTreeWnd& tree, const CUserDB& store, SecurityRow& row) {
    const CTreeItem& item = *row.item;
    const auto isBlank = [&] { return row.user.IsEmpty() && row.password.IsEmpty(); };
    const auto takeFrom = [&](const CTreeItem* holder) {
        if (!holder || !holder->m_security) return;
        row.user = holder->m_security->user;
        AssignSecret(row.password, holder->m_security->password);
    };

    if (KeepsAccountInLocation(item)) {
        row.user = item.m_locData->m_user;
        AssignSecret(row.password, item.m_locData->m_password);
    } else {
        takeFrom(&item);
    }
    if (isBlank() && IsOneOf(item.m_type, {Drive, UnixVolume, AgentVolume, MacVolume, Share, DriveShare, Registry,
                                           DbAgent, SystemState, MidrangeVolume, MainframeVolume, MacOsxVolume})) {
        takeFrom(item.GetParent());
    }
    if (!isBlank()) return;

    if (CExchangeDocLevel::IsThisAgent(CDiskTreeWnd::GetAgentId(&item))) {
        if (const CTreeItem* const root = AgentRootOf(item)) tree.GetUserNameAndPassword(root, row.user, row.password);
        return;
    }
    const CredentialKey key = KeyOf(tree, item, row.name);
    CString domain;
    store.GetData(CUserDB::kKindAgent, key.id, key.name, row.user, domain, row.password);
}

CString MachineOfPreferredShare(const CDiskTreeWnd& tree, const CTreeItem& item) {
    const int last = item.m_name.ReverseFind('\\');
    const CString machine = last > 1 ? item.m_name.Left(last) : item.m_name;
    return tree.GetPrefShareType(&item) == PreferredShareType::NetWare ? WithoutUncPrefix(machine) : machine;
}

CString MachineKey(const CDiskTreeWnd& tree, const CTreeItem& item) {
    const ItemType type = item.m_type;
    if (type == MyComputer || type == Drive) return kUncPrefix + ksGetLocalHost();
    if (type == Share || type == DriveShare) return kUncPrefix + ParentName(item);
    if (type == Machine) return kUncPrefix + item.m_name;
    if (type == NetWareServer || IsAgentMachine(type)) return item.m_name;
    if (type == PreferredMachine) return MachineOfPreferredShare(tree, item);
    const CTreeItem* const root = type == DocLevelAgent ? AgentRootOf(item) : nullptr;
    return root ? kUncPrefix + tree.GetServerName(root) : CString{};
}

NodeAddressKind StoredKind(AddressKind kind) {
    return kind == AddressKind::Spx ? NodeAddressKind::Spx : NodeAddressKind::Ip;
}

// The name under which this dialog keeps a machine's address: that of its account, but a drive's machine as it is.
CString AddressKey(const CDiskTreeWnd& tree, const CTreeItem& item, const CString& machineKey) {
    return item.m_type == Drive ? machineKey : KeyOf(tree, item, machineKey).name;
}

void ReadAddress(const CDiskTreeWnd& tree, SecurityRow& row) {
    const CTreeItem& item = *row.item;
    row.machineKey = MachineKey(tree, item);
    if (item.m_type == UnixDbAgent && item.m_name.Find("Lotus") >= 0) return;

    const bool inherits = IsVolumeOfMachine(item.m_type) || item.m_type == Registry || item.m_type == SystemState;
    const CTreeItem* const holder = inherits ? item.GetParent() : &item;
    const CXLocData* const location = holder ? holder->m_locData.get() : nullptr;
    if (!location || location->m_addressKind == AddressKind::None) return;

    const AddressKind kind = location->m_addressKind == AddressKind::Spx ? AddressKind::Spx : AddressKind::Ip;
    CString address = location->m_address;
    // The agent dialogs keep an address under the machine key itself.
    if (address.IsEmpty() && !row.machineKey.IsEmpty() &&
        !ksLookUpNodeAddress(AddressKey(tree, item, row.machineKey), StoredKind(kind), address)) {
        ksLookUpNodeAddress(row.machineKey, StoredKind(kind), address);
    }
    row.SetAddress(kind, address);
}

void WriteAccountToTree(const SecurityRow& row) {
    CTreeItem& item = *row.item;
    if (!item.m_security) return;
    ItemSecurity& account = *item.m_security;
    account.user = row.user;
    AssignSecret(account.password, row.password);
    NormaliseAccount(item.m_type, account.user, account.password);

    ItemSecurity* const above = item.GetParent() ? item.GetParent()->m_security.get() : nullptr;
    if (above && above->user.IsEmpty() &&
        IsOneOf(item.m_type, {Drive, Registry, RegistryKey, SystemState, SystemStatePart})) {
        above->user = account.user;
        AssignSecret(above->password, account.password);
    }
}

void WriteAddressToTree(const SecurityRow& row) {
    CTreeItem* const holder = IsVolumeOfMachine(row.item->m_type) ? row.item->GetParent() : row.item;
    if (!holder) return;
    CXLocData& location = holder->EnsureLocData();
    location.m_addressKind = row.addressKind;
    location.m_address = row.Address();
}

void RememberAccount(const CDiskTreeWnd& tree, const SecurityRow& row, CUserDB& store) {
    const CTreeItem& item = *row.item;
    if (row.user.IsEmpty() || (item.m_type == NetWareServer && item.GetLevel() == 0)) return;
    const auto remember = [&](int id, const CString& name) {
        store.SetData(CUserDB::kKindAgent, id, name, row.user, "", row.password, 0, TRUE);
    };
    const CredentialKey key = KeyOf(tree, item, row.name);
    remember(key.id, key.name);
    if (item.m_type == Drive) remember(kWindowsAgentCredentialId, row.name.Left(row.name.ReverseFind('\\')));
    if (item.m_type == NetWareServer && item.m_security && !item.m_security->alternativeName.IsEmpty()) {
        remember(key.id, item.m_security->alternativeName);
    }
}

void RememberAddress(const CDiskTreeWnd& tree, const SecurityRow& row) {
    if (row.addressKind == AddressKind::None || row.machineKey.IsEmpty()) return;
    ksUpdateNodeAddress(AddressKey(tree, *row.item, row.machineKey), StoredKind(row.addressKind), row.Address());
}

}  // namespace

CString SecurityRow::Address() const {
    if (addressKind == AddressKind::None) return {};
    return addressKind == AddressKind::Spx ? spxAddress : ipAddress;
}

void SecurityRow::SetAddress(AddressKind kind, const CString& address) {
    addressKind = kind;
    if (kind == AddressKind::Spx) spxAddress = address;
    if (kind == AddressKind::Ip) ipAddress = address;
}

SecurityRow ReadSecurityRow(const CDiskTreeWnd& tree, CTreeItem& item, const CUserDB& store, bool withAddress) {
    SecurityRow row;
    row.item = &item;
    row.name = RowName(item);
    ReadAccount(tree, store, row);
    NormaliseAccount(item.m_type, row.user, row.password);
    if (withAddress) ReadAddress(tree, row);
    return row;
}

bool LacksUser(const SecurityRow& row) {
    return row.user.IsEmpty() && row.item->m_security && !KeepsAccountInLocation(*row.item);
}

void WriteSecurityRow(const CDiskTreeWnd& tree, const SecurityRow& row, CUserDB& store, bool withAddress) {
    if (KeepsAccountInLocation(*row.item)) {
        row.item->m_locData->m_user = row.user.Left(CXLocData::kMaxUser);
        AssignSecret(row.item->m_locData->m_password,
                     std::string_view(row.password).substr(0, CXLocData::kMaxPassword));
    } else {
        // Without a user the item keeps the account it has, but takes the address that the operator gave it.
        if (!LacksUser(row)) WriteAccountToTree(row);
        if (withAddress) WriteAddressToTree(row);
    }
    RememberAccount(tree, row, store);
    if (withAddress) RememberAddress(tree, row);
}
