// The disk tree's context commands, and what the dialogs that they open call back.

#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/JobStore.h"
#include "framework/App.h"
#include "framework/Resources.h"
#include "host/site/Faults.h"
#include "host/treekit/AddedObjects.h"
#include "host/treekit/DialogHook.h"
#include "host/treekit/ItemPaths.h"
#include "host/treekit/ItemTraits.h"
#include "host/treekit/SiteSources.h"
#include "host/treekit/TreeIds.h"

using namespace host;

namespace {

constexpr char kFieldSeparator = '*';
constexpr char kForbiddenInNames[] = "\\*()\t";

bool Refuse(UINT textId, const CString& name) {
    AfxMessageBox(FormatText(textId, name), MB_ICONSTOP);
    return false;
}

bool IsUsableName(const CString& name) {
    return (!name.IsEmpty() && name.FindOneOf(kForbiddenInNames) < 0) || Refuse(IDS_TREE_BAD_NAME, name);
}

bool Record(const std::vector<AddedObject>& objects) {
    const int error = RecordObjects(objects);
    if (error) AfxMessageBox(KSCoreErrorText(error), MB_ICONSTOP);
    return error == 0;
}

AddedObject Deletion(const CTreeItem& item) {
    return {ContainerKey(*item.GetParent()), item.m_type, item.m_name, {}, true};
}

// Takes the text up to the next separator off the front of `rest`.
CString TakeField(CString& rest) {
    const int end = rest.Find(kFieldSeparator);
    const CString field = end < 0 ? rest : rest.Left(end);
    rest = end < 0 ? CString() : rest.Mid(end + 1);
    return field;
}

bool TakeSuffix(CString& text, const CString& suffix) {
    if (text.Right(suffix.GetLength()) != suffix) return false;
    text = text.Left(text.GetLength() - suffix.GetLength());
    return true;
}

RemoteKind KindOfMachine(ItemType type) {
    switch (TraitsOf(type).destination) {
        case DestinationType::Windows:
        case DestinationType::WindowsAgent:
        case DestinationType::DesktopAgent:
        case DestinationType::ImageAgent: return RemoteKind::Windows;
        case DestinationType::NetWare:
        case DestinationType::NetWareAgent:
        case DestinationType::NetWareClusterAgent: return RemoteKind::NetWare;
        case DestinationType::UnixAgent:
        case DestinationType::MacAgent: return RemoteKind::Unix;
        default: return RemoteKind::Unsupported;
    }
}

void Toggle(CTreeItem* item, AgentFlag flag) {
    if (!item) return;
    BitFlags<AgentFlag>& flags = item->EnsureAgentData().flags;
    flags.Set(flag, !flags.Has(flag));
}

}  // namespace

bool CDiskTreeWnd::RunDialog(TreeDialog dialog, UINT command) {
    CTreeItem* item = CommandItem();
    return item && RunTreeDialog(dialog, *this, *item, command);
}

CTreeItem* CDiskTreeWnd::CommandItem() const {
    return GetContextItem() ? GetContextItem() : GetCurrentItem();
}

void CDiskTreeWnd::DoLocalSecurity() {
    CTreeItem* item = CommandItem();
    if (item && !item->m_security) item->m_security = std::make_unique<ItemSecurity>();
    RunDialog(TreeDialog::Security);
}

void CDiskTreeWnd::DoLocalVolOpt() {
    RunDialog(TreeDialog::VolumeOptions);
}

void CDiskTreeWnd::DoLocalFilter() {
    RunDialog(TreeDialog::Filter);
}

void CDiskTreeWnd::DoLocalAgent() {
    RunDialog(TreeDialog::AgentAddress);
}

void CDiskTreeWnd::DoLocalAddObject() {
    switch (GetExpTypeForContextMenu(CommandItem())) {
        case ContextKind::AgentContainer: RunDialog(TreeDialog::AddAgent); break;
        case ContextKind::PreferredShares: RunDialog(TreeDialog::AddPreferredShare); break;
        case ContextKind::Internet: RunDialog(TreeDialog::AddFtpHost); break;
        default: RunDialog(TreeDialog::AddObject);
    }
}

void CDiskTreeWnd::DoLocalDelObject() {
    CTreeItem* item = CommandItem();
    CTreeItem* parent = item ? item->GetParent() : nullptr;
    if (!parent) return;
    const CString question = FormatText(IDS_TREE_CONFIRM_DELETE, item->GetShownName());
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    if (!Contains(item) || !Record({Deletion(*item)})) return;

    ClearReportList();
    // A parent that is ticked as a whole stays so; any other must not keep a tick that only this item gave it.
    if (parent->GetTick() != TickState::Ticked) SetSelectionState(item, TickState::Unticked);
    Destroy(item);
    UpdateRow(*parent);
    // After a deletion from the report list the parent is current already, and the list has to fill again all the same.
    if (parent == GetCurrentItem()) {
        ReportSelection();
    } else {
        SelectItem(parent);
    }
}

void CDiskTreeWnd::DoLocalDBAOption() {
    RunDialog(TreeDialog::DatabaseOptions);
}

void CDiskTreeWnd::DoLocalImageOption() {
    CTreeItem* item = CommandItem();
    if (!item) return;
    const bool wasOn = HasImageEnabled(item);
    const CString question = FormatText(wasOn ? IDS_TREE_IMAGE_OFF : IDS_TREE_ASK_IMAGE, item->GetShownName());
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES || !Contains(item)) return;
    item->EnsureAgentData().image = !wasOn;
}

void CDiskTreeWnd::DoLocalAgentOption(BOOL /*forBackup*/) {
    RunDialog(TreeDialog::AgentOptions);
}

void CDiskTreeWnd::DoLocalAgentModify() {
    m_agentKeepsName = true;
    RunDialog(TreeDialog::ModifyAgent);
}

void CDiskTreeWnd::DoLocalInternetOption() {
    RunDialog(TreeDialog::InternetOptions);
}

void CDiskTreeWnd::DoLocalNodePrePost() {
    RunDialog(TreeDialog::PrePostCommands);
}

void CDiskTreeWnd::DoLocalNDSOpton() {
    RunDialog(TreeDialog::NdsOptions);
}

void CDiskTreeWnd::DoLocalAddAgentAuto() {
    RunDialog(TreeDialog::DiscoverAgents);
}

void CDiskTreeWnd::ChangeExchangeServer() {
    RunDialog(TreeDialog::ExchangeServer);
}

void CDiskTreeWnd::ShowQKOFDlg(UINT command) {
    RunDialog(TreeDialog::OpenFileAgent, command);
}

void CDiskTreeWnd::DoSpiltAgent() {
    Toggle(CommandItem(), AgentFlag::SplitAgent);
}

void CDiskTreeWnd::DoBKThruVolImage() {
    CTreeItem* item = CommandItem();
    Toggle(item, item && MachineOf(item) == item ? AgentFlag::VolumeImageA : AgentFlag::VolumeImageB);
}

void CDiskTreeWnd::DoAgentRemoteProtocol() {
    RunDialog(TreeDialog::RemoteProtocol);
}

void CDiskTreeWnd::DoLocalWriterOptions() {
    RunDialog(TreeDialog::WriterOptions);
}

void CDiskTreeWnd::DoLocalDiskAcess() {
    RunDialog(TreeDialog::DiskAccess);
}

BOOL CDiskTreeWnd::AddObject(const char* text, const char* /*name*/) {
    CTreeItem* container = CommandItem();
    const ItemType type = container ? TraitsOf(container->m_type).branchType : ItemType::None;
    if (type == ItemType::None || !text) return FALSE;

    CString rest = text;
    if (TraitsOf(type).role != Role::Agent) {
        rest.TrimLeft('\\');
        return IsUsableName(rest) && AddVirtualItem(*container, type, rest, {});
    }
    const CString address = TakeField(rest);
    const CString name = TakeField(rest);
    if (!IsUsableName(name) || !IsUsableName(address)) return FALSE;
    const char* protocol = IsIpxAddress(address) ? "_IPX" : "_IP";
    if (!IsNewAgentMachine(type, name + protocol)) return Refuse(IDS_TREE_ALREADY_THERE, name);
    return AddVirtualItem(*container, type, AgentLabel(name, address), rest);
}

BOOL CDiskTreeWnd::AddObjectPS(const char* path, PreferredShareType type) {
    CTreeItem* container = FindTopItem(ItemType::PreferredShares);
    return container && path &&
           AddVirtualItem(*container, ItemType::PreferredMachine, path, GetPrefShareTypeName(type));
}

bool CDiskTreeWnd::AddVirtualItem(CTreeItem& parent, ItemType type, const CString& name, const CString& option) {
    LoadChildren(&parent);
    if (FindChild(&parent, name)) return Refuse(IDS_TREE_ALREADY_THERE, name);
    const AddedObject object{ContainerKey(parent), type, name, option};
    if (!Record({object})) return false;
    AddItem(&parent, object.MakeTreeItem());
    ExpandItem(&parent);
    UpdateRow(parent);
    ReportSelection();
    return true;
}

BOOL CDiskTreeWnd::ModifyAgent(const char* address, const char* name, const char* protocolFlags) {
    CTreeItem* agent = GetCurrentItem();
    if (!agent || TraitsOf(agent->m_type).role != Role::Agent || !agent->GetParent()) return FALSE;
    if (!IsUsableName(name) || !IsUsableName(address)) return FALSE;
    const AddedObject changed{ContainerKey(*agent->GetParent()), agent->m_type, AgentLabel(name, address),
                              protocolFlags ? protocolFlags : ""};
    if (!Record({Deletion(*agent), changed})) return FALSE;

    if (!std::exchange(m_agentKeepsName, true) || MachineName(*agent).CompareNoCase(name) != 0) ForgetMachine(*agent);
    agent->m_name = changed.name;
    agent->m_displayName.Empty();
    SetAgentAddress(*agent, address);
    if (protocolFlags) agent->EnsureAgentData().SetText(kProtocolFlagsValue, protocolFlags);
    UpdateRow(*agent);
    ReportSelection();
    return TRUE;
}

// Volumes, ticks on them, the account and the options all belonged to the machine that the item stood for.
void CDiskTreeWnd::ForgetMachine(CTreeItem& agent) {
    ClearReportList();
    CollapseItem(&agent);
    if (agent.GetTick() == TickState::Partly) SetSelectionState(&agent, TickState::Unticked);
    while (CTreeItem* child = agent.GetFirstChild()) Destroy(child);
    agent.m_flags.Clear(ItemFlag::Loaded);
    agent.m_security = std::make_unique<ItemSecurity>();
    agent.m_agentData.reset();
}

CTreeItem* CDiskTreeWnd::FindTopItem(ItemType type) const {
    CTreeItem* top = GetFirstItem();
    while (top && top->m_type != type) top = top->GetNextSibling();
    return top;
}

int CDiskTreeWnd::IsNewAgentMachine(ItemType type, const CString& name) {
    CTreeItem* container = FindTopItem(AgentContainerOf(type));
    if (!LoadChildren(container)) return TRUE;
    CString bare = name;
    const bool onlyIpx = TakeSuffix(bare, "_IPX");
    const bool onlyIp = !onlyIpx && TakeSuffix(bare, "_IP");
    for (const CTreeItem* agent = container->GetFirstChild(); agent; agent = agent->GetNextSibling()) {
        const bool otherProtocol = IsIpxAddress(AddressInLabel(agent->m_name)) ? onlyIp : onlyIpx;
        if (!otherProtocol && MachineName(*agent).CompareNoCase(bare) == 0) return FALSE;
    }
    return TRUE;
}

BOOL CDiskTreeWnd::SetRemoteServerType(const CTreeItem* item, RemoteKind& answer, WORD& version) const {
    const CTreeItem* machine = MachineOf(item);
    if (!machine || faults::Hit(__func__)) return FALSE;
    const SourceNode* node = FindSiteMachine(MachineName(*machine), machine->m_type);
    answer = KindOfMachine(node ? node->type : machine->m_type);
    version = 0;
    return TRUE;
}

int CDiskTreeWnd::TryToConnectAtUnixAgent(const CTreeItem* item, _HOST_DATA_ITEM* host, const char* label, int /*port*/,
                                          const char* address, int /*retries*/) const {
    if (!item || !host || faults::Hit(__func__)) return -1;
    CopyText(host->name, NameInLabel(label));
    CopyText(host->address, address);
    return 0;
}

BOOL CDiskTreeWnd::IsWrongPlaceMachine(RemoteKind agentKind, ItemType type, BOOL report) {
    // A preferred machine may be of any kind.
    const RemoteKind expected = type == ItemType::PreferredMachine ? RemoteKind::Unsupported : KindOfMachine(type);
    if (agentKind == RemoteKind::None || expected == RemoteKind::Unsupported || agentKind == expected) return FALSE;
    if (report) AfxMessageBox(IDS_TREE_WRONG_PLACE, MB_ICONSTOP);
    return TRUE;
}

BOOL ksIsNewVarnholtAgent(const char* address, ItemType type) {
    if (CString(address) == kAddressByName) return TRUE;
    for (const SourceNode& container : SiteSources().children) {
        if (container.type != AgentContainerOf(type)) continue;
        std::vector<std::unique_ptr<CTreeItem>> agents;
        for (const SourceNode& node : container.children) {
            if (!node.hidden) agents.push_back(node.MakeTreeItem());
        }
        ApplyAddedObjects(container.name, agents);
        for (const auto& agent : agents) {
            if (AddressInLabel(agent->m_name).CompareNoCase(address) == 0) return FALSE;
        }
    }
    return TRUE;
}
