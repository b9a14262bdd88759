// The disk tree: its items and what can be asked about them.

#include <algorithm>
#include <cstring>

#include "DT/platform/AgentBrowse.h"
#include "DT/platform/Console.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/Messages.h"
#include "framework/App.h"
#include "framework/Resources.h"
#include "host/site/Faults.h"
#include "host/treekit/AddedObjects.h"
#include "host/treekit/BrowseFilter.h"
#include "host/treekit/ItemPaths.h"
#include "host/treekit/ItemTraits.h"
#include "host/treekit/LocalDisk.h"
#include "host/treekit/SiteSources.h"
#include "host/treekit/TreeIds.h"
#include "host/treekit/TreeStyles.h"

using namespace host;

namespace {

bool IsAgentMachine(const CTreeItem& item) {
    return TraitsOf(item.m_type).role == Role::Agent;
}

// Decides both what EnableDbAgents offers and what IsOnlyDBAgentOlnySelected lets through, so a
// type added here changes both.
bool IsDatabaseAgent(ItemType type) {
    return type == ItemType::DbAgent || type == ItemType::BrickAgent || type == ItemType::DocLevelAgent ||
           type == ItemType::MySqlAgent || type == ItemType::ExchangeStore || type == ItemType::UnixDbAgent;
}

// The explorer puts the machine's name before the paths of these items itself.
bool HasRelativePath(const CTreeItem& item) {
    const CTreeItem* machine = MachineOf(&item);
    if (!machine) return false;
    const bool local = machine->m_type == ItemType::MyComputer;
    // Exchange document-level items are relative on the local computer and on agents, registry
    // keys on the local computer alone, and the database and brick items below on agents alone.
    // Other items get a full path.
    if (CExchangeDocLevel::IsThisAgent(&item)) return local || IsAgentMachine(*machine);
    if (item.m_type == ItemType::RegistryKey) return local;
    return IsAgentMachine(*machine) && (item.m_type == ItemType::DbAgent || item.m_type == ItemType::BrickAgent ||
                                        CDiskTreeWnd::IsExchBrLevelChild(item.m_type));
}

CString TreePath(const CTreeItem* item, Spelling spelling) {
    if (!item) return {};
    return HasRelativePath(*item) ? PathOnMachine(*item, spelling) : FullPath(*item, spelling);
}

CString AgentPath(const CTreeItem* item, Spelling spelling) {
    const CTreeItem* agent = FindAbove(item, IsAgentMachine);
    // The files of a plain share have the types of an agent's.
    if (!agent) return item && CDiskTreeWnd::IsAgent(item->m_type) ? FullPath(*item, spelling) : CString();
    // An item with a relative path gives the path of its agent machine here, not its own; other
    // items below an agent give their own full path.
    return FullPath(HasRelativePath(*item) ? *agent : *item, spelling);
}

// Only containers and machines hold objects that the operator has added.
bool MayHoldAddedObjects(const CTreeItem& item) {
    const ItemTraits& traits = TraitsOf(item.m_type);
    return traits.role == Role::Container || traits.context == ContextKind::Machine ||
           traits.context == ContextKind::NetWareServer;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDiskTreeWnd, CTreeWnd)
    ON_MESSAGE(WM_MGR_SERVER_CHANGE, &CDiskTreeWnd::OnServerChange)
END_MESSAGE_MAP()

BOOL CDiskTreeWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, DWORD flags, BOOL fill) {
    const std::optional<bool> ticks = host::TicksOfTreeStyle(style);
    // A style for which TicksOfTreeStyle has no answer fails here, before the window is created.
    if (!ticks || faults::Hit("CDiskTreeWnd::Create")) return FALSE;
    if (!CreateTree(*ticks, kWindowStyle, rect, parent, id)) return FALSE;
    // Must be set before AddTopLevel, because Offers reads these flags to choose the items.
    m_treeFlags.bits = flags;
    m_server = ksGetMDIChildHost(this);
    m_serverType = ksGetMDIChildHostType(this);
    if (fill) {
        AddTopLevel();
        SelectFirstQuietly();  // the pane asks for the first selection when it is ready for it
    }
    return TRUE;
}

void CDiskTreeWnd::Initialize(BOOL originalLocation, BOOL selectFirst) {
    ClearReportList();
    DeleteAllItems();
    EnableWindow(!originalLocation);
    // For the original location the tree stays empty and disabled.
    if (originalLocation) return;
    AddTopLevel();
    if (selectFirst) SelectFirstQuietly();
}

void CDiskTreeWnd::AddTopLevel() {
    auto computer = MakeItem(ItemType::MyComputer, ksGetLocalHost());
    computer->m_displayName = LoadText(IDS_TREE_MY_COMPUTER);
    ExpandItem(AddItem(nullptr, std::move(computer)));
    for (const SourceNode& node : SiteSources().children) {
        // The local computer has been added above, so an entry of the site for it is skipped.
        // Hidden entries stay out until somebody adds them.
        if (node.type != ItemType::MyComputer && !node.hidden && Offers(node.type))
            AddItem(nullptr, node.MakeTreeItem());
    }
}

// The ticks stay: the same sources can be backed up by another server.
LRESULT CDiskTreeWnd::OnServerChange(WPARAM server, LPARAM type) {
    // A zero server keeps the name as it was, while the type is taken over in either case.
    if (server) m_server = reinterpret_cast<const char*>(server);
    m_serverType = static_cast<ServerType>(type);
    return 0;
}

// The Disable flags take away what is otherwise shown, and the Enable and Show flags bring in what
// is otherwise left out. With no flag set, agent containers and the registry are offered, but
// database agents, preferred shares and the system state are not. Types without a rule are
// offered.
bool CDiskTreeWnd::Offers(ItemType type) const {
    if (TraitsOf(type).context == ContextKind::AgentContainer) return !m_treeFlags.Has(DiskTreeFlag::DisableAgents);
    if (IsDatabaseAgent(type)) return m_treeFlags.Has(DiskTreeFlag::EnableDbAgents);
    switch (type) {
        case ItemType::ExchangeOrganization: return m_treeFlags.Has(DiskTreeFlag::EnableDbAgents);
        case ItemType::PreferredShares: return m_treeFlags.Has(DiskTreeFlag::ShowPreferredShares);
        case ItemType::Registry:
        case ItemType::LocalRegistry: return !m_treeFlags.Has(DiskTreeFlag::DisableRegistry);
        case ItemType::SystemState:
        case ItemType::LocalSystemState:
        case ItemType::AgentSystemState:
        case ItemType::ShadowCopyService: return m_treeFlags.Has(DiskTreeFlag::EnableVeryFull);
        default: return true;
    }
}

// Whether the tree shows all that the site has below the item, but for what nobody has added yet.
bool CDiskTreeWnd::OffersAllOf(const CTreeItem& item) const {
    // An item that the site does not know counts as fully shown. Hidden children do not count
    // against it, but one that Offers refuses does.
    const SourceNode* const node = FindSourceNode(item);
    return !node || std::ranges::all_of(node->children,
                                        [&](const SourceNode& child) { return child.hidden || Offers(child.type); });
}

CAbstractTree::Items CDiskTreeWnd::ReadChildren(CTreeItem& item) {
    const CTreeItem* volume = VolumeOf(&item);
    // Below a local drive the file system is the one source: site entries, added objects and the
    // browse filter play no part, and a file has no children.
    if (volume && volume->m_type == ItemType::Drive) {
        return item.m_type == ItemType::File ? Items() : ReadFolder(FullPath(item));
    }
    Items children = item.m_type == ItemType::MyComputer ? ReadDrives() : Items();
    if (const SourceNode* node = FindSourceNode(item)) {
        for (const SourceNode& child : node->children) {
            if (!child.hidden && Offers(child.type)) children.push_back(child.MakeTreeItem());
        }
    }
    // Must run before ApplyAddedObjects uses the list, so that opening a container shows what
    // other consoles have recorded. Machines use the list as it was last read.
    if (TraitsOf(item.m_type).role == Role::Container) RereadAddedObjects();
    if (MayHoldAddedObjects(item)) ApplyAddedObjects(ContainerKey(item), children);
    // Comes last, so that the filter works on the list with the added objects in it and the
    // deleted ones gone.
    if (CExchangeDocLevel::IsThisAgent(&item)) ApplyBrowseFilter(*this, item, children);
    return children;
}

// The list of the last job may name a machine or volume that has been unticked since. It goes with any item that it
// names; items that it does not name leave the tree without taking the job's order with them.
void CDiskTreeWnd::OnItemDeleting(CTreeItem& item) {
    // Looks for the address of the item, both as a source and among the sub-records, since the
    // list refers to items by pointer and would otherwise still name one that is gone.
    const auto names = [&item](const PackagedSource& source) {
        return source.item == &item ||
               std::ranges::find(source.subRecords, &item, &PackagedSource::item) != source.subRecords.end();
    };
    // The whole list goes, not just the entry. Destroy calls this for descendants too, so deleting
    // a folder also clears the list when something loaded below it is named.
    if (item.GetTick() != TickState::Unticked || std::ranges::any_of(m_packaged, names)) m_packaged.clear();
    CTreeWnd::OnItemDeleting(item);
}

bool CDiskTreeWnd::CanItemBeSelected(VISELEM row, CTreeItem* item, TickState state) {
    if (!CTreeWnd::CanItemBeSelected(row, item, state)) return false;
    // The limit applies to ticking alone, so a selection can still be taken back.
    if (state == TickState::Unticked || !m_treeFlags.Has(DiskTreeFlag::LimitVolumeSelection)) return true;
    const CTreeItem* volume = VolumeOf(item);
    // With a folder on C: ticked, another item on C: passes because its volume is Partly, while
    // one on D: is refused with a message. If nothing is selected, an item on either volume
    // passes. An item above the volumes belongs to none and is refused even then.
    if (volume && (volume->GetTick() != TickState::Unticked || !AnySelections())) return true;
    AfxMessageBox(IDS_TREE_ONE_VOLUME_ONLY, MB_ICONINFORMATION);
    return false;
}

void CDiskTreeWnd::OnTreeCollapseFromList(VISELEM, CTreeItem* item) {
    CollapseItem(item);
}

CString CDiskTreeWnd::GetCurPath() const {
    return TreePath(GetCurrentItem(), Spelling::Plain);
}

CString CDiskTreeWnd::GetParentDispUNCPath(const CTreeItem* item) const {
    return TreePath(item, Spelling::Shown);
}

CString CDiskTreeWnd::GetAgentParentDispUNCPath(const CTreeItem* item) const {
    return AgentPath(item, Spelling::Shown);
}

CString CDiskTreeWnd::GetAgentParentUNCPath(const CTreeItem* item) const {
    return AgentPath(item, Spelling::Plain);
}

CString CDiskTreeWnd::GetNameWithoutIP(const CString& label) {
    return NameInLabel(label);
}

CString CDiskTreeWnd::GetIPWithoutName(const CString& label) {
    return AddressInLabel(label);
}

// Covers agent machines by their role and the objects on them by this list. A new type of agent
// object has to be entered here, or AgentPath gives an empty path for it outside an agent machine.
BOOL CDiskTreeWnd::IsAgent(ItemType type) {
    using enum ItemType;
    static constexpr ItemType kAgentObjects[] = {AgentVolume,
                                                 AgentFolder,
                                                 AgentFile,
                                                 UnixVolume,
                                                 UnixFolder,
                                                 UnixRawDevice,
                                                 UnixFile,
                                                 UnixLink,
                                                 MacVolume,
                                                 MacFolder,
                                                 MacFile,
                                                 MacOsxVolume,
                                                 MacOsxFolder,
                                                 MacOsxRawDevice,
                                                 MacOsxFile,
                                                 MacOsxLink,
                                                 MidrangeVolume,
                                                 MidrangeFolder,
                                                 MidrangeFile,
                                                 MidrangeLibrary,
                                                 MidrangeObject,
                                                 MainframeVolume,
                                                 MainframeFolder,
                                                 MainframeFile,
                                                 MainframeMember,
                                                 AgentNdsTree,
                                                 AgentNdsLeaf,
                                                 MainframeLibrary,
                                                 NetWareClusterVolume,
                                                 NetWareClusterFolder,
                                                 AgentNdsContainer};
    return TraitsOf(type).role == Role::Agent || std::ranges::count(kAgentObjects, type) != 0;
}

BOOL CDiskTreeWnd::IsExchBrLevelChild(ItemType type) {
    // Relies on the order of the enumeration: the brick children must stay together between the
    // first and the last.
    return type >= ItemType::BrickFirstChild && type <= ItemType::BrickLastChild;
}

BOOL CDiskTreeWnd::IsRegistryFromMyComputer(ItemType type) const {
    // The machine is that of the current item, whatever item the type was taken from, so the
    // answer fits a type that belongs to the current item.
    const CTreeItem* machine = GetMachineNode();
    return type == ItemType::RegistryKey && machine && machine->m_type == ItemType::MyComputer;
}

BOOL CDiskTreeWnd::IsMySQLServer(const CTreeItem* item) {
    return GetRootItem(item, ItemType::MySqlAgent) != nullptr;
}

BOOL CDiskTreeWnd::IsTypePartOfTreeItemAncestor(const CTreeItem* item, ItemType type) {
    // Starts at the parent, so the item's own type does not count.
    return item && GetRootItem(item->GetParent(), type);
}

BOOL CDiskTreeWnd::IsVirtualObject(const CTreeItem* item) {
    return item && item->m_flags.Has(ItemFlag::Virtual);
}

ContextKind CDiskTreeWnd::GetExpTypeForContextMenu(const CTreeItem* item) {
    return item ? TraitsOf(item->m_type).context : ContextKind::None;
}

BOOL CDiskTreeWnd::IsPrefMachine(const CString& name) const {
    // Accepts a machine name without a share: \\server passes, \\server\share does not.
    return name.Left(2) == "\\\\" && name.Mid(2).Find('\\') < 0;
}

CTreeItem* CDiskTreeWnd::GetMachineNode(const CTreeItem* item) const {
    // Without an item the question is about the current one. GetAgentMachineType, ReturnProvider
    // and GetServerName hand their argument on to this method and so follow the same rule.
    return MachineOf(item ? item : GetCurrentItem());
}

CTreeItem* CDiskTreeWnd::GetAgentMachineNode(const CTreeItem* item) const {
    return FindAbove(item ? item : GetCurrentItem(), IsAgentMachine);
}

ItemType CDiskTreeWnd::GetAgentMachineType(const CTreeItem* item) const {
    const CTreeItem* machine = GetMachineNode(item);
    if (!machine) return ItemType::None;
    // Callers see a preferred machine as an ordinary one; GetPrefShareType tells its kind of
    // share.
    return machine->m_type == ItemType::PreferredMachine ? ItemType::Machine : machine->m_type;
}

NetworkProvider CDiskTreeWnd::ReturnProvider(const CTreeItem* item) const {
    const CTreeItem* machine = GetMachineNode(item);
    // Agents are not reached through a network provider. Machines that are not NetWare count as
    // Windows below, the local computer included.
    if (!machine || IsAgentMachine(*machine)) return NetworkProvider::None;
    const bool netWare =
        machine->m_type == ItemType::NetWareServer || GetPrefShareType(machine) == PreferredShareType::NetWare;
    return netWare ? NetworkProvider::NetWare : NetworkProvider::Windows;
}

CTreeItem* CDiskTreeWnd::GetRootItem(const CTreeItem* item, ItemType kind) {
    // Gives the nearest match on the way up.
    return FindAbove(item, [kind](const CTreeItem& above) { return above.m_type == kind; });
}

CString CDiskTreeWnd::GetServerName(const CTreeItem* item) const {
    const CTreeItem* machine = GetMachineNode(item);
    return machine ? MachineName(*machine) : CString();
}

int CDiskTreeWnd::GetAgentId(const CTreeItem* item) {
    return CExchangeDocLevel::IsThisAgent(item) ? kDocLevelAgentId : 0;
}

std::unique_ptr<IAgentBrowse> CDiskTreeWnd::GetBrowsingObject(int agentId) {
    return ::GetBrowsingObject(BrowseKind::Backup, agentId);
}

BOOL CDiskTreeWnd::GetUserNameAndPassword(const CTreeItem* item, CString& user, CString& password) {
    // An account given to an item also serves what lies below it, until a nearer item has a user
    // of its own. The nearest one with a user name wins, even if its password is empty.
    const CTreeItem* holder =
        FindAbove(item, [](const CTreeItem& above) { return above.m_security && !above.m_security->user.IsEmpty(); });
    // On failure the caller's user and password are left as they were.
    if (!holder) return FALSE;
    user = holder->m_security->user;
    password = holder->m_security->password;
    return TRUE;
}

PreferredShareType CDiskTreeWnd::GetPrefShareType(const CTreeItem* item) const {
    if (!item || item->m_type != ItemType::PreferredMachine) return PreferredShareType::Other;
    // A preferred machine for which no share type has been stored is taken to be a Windows one.
    if (!item->m_agentData || item->m_agentData->shareType.IsEmpty()) return PreferredShareType::Windows;
    for (const auto type : {PreferredShareType::Windows, PreferredShareType::NetWare}) {
        // The stored option is the type's name as loaded from the resources, and it must match in
        // full. A text stored under another wording falls through to Other.
        if (item->m_agentData->shareType == GetPrefShareTypeName(type)) return type;
    }
    return PreferredShareType::Other;
}

CString CDiskTreeWnd::GetPrefShareTypeName(PreferredShareType type) const {
    // The order must follow the values of PreferredShareType, which serve as the index. A value
    // beyond the table gets the name for Other.
    constexpr UINT kNames[] = {IDS_TREE_OTHER_SHARE_TYPE, IDS_TREE_WINDOWS_SHARE_TYPE, IDS_TREE_NETWARE_SHARE_TYPE};
    const auto index = static_cast<size_t>(type);
    return LoadText(kNames[index < std::size(kNames) ? index : 0]);
}

// Fills the structure for the current item and gives 0, or gives -1 and leaves the structure
// untouched. Texts lie one behind the other, each with its own terminator: first the shown name,
// then the location, then the site's entries as label, tab and value.
int CDiskTreeWnd::GetDBObjectInfo(DBObjectInfo* info) const {
    const CTreeItem* item = GetCurrentItem();
    const SourceNode* node = item && !faults::Hit(__func__) ? FindSourceNode(*item) : nullptr;
    // A top-level item is turned away because the location text needs a parent.
    if (!node || !item->GetParent()) return -1;

    std::string texts;
    const auto append = [&](const CString& text) { texts.append(text.Str()).push_back('\0'); };
    append(item->GetShownName());
    append(LoadText(IDS_TREE_OBJECT_LOCATION) + "\t" + FullPath(*item->GetParent(), Spelling::Shown));
    for (const auto& [label, value] : node->info) append(label + "\t" + value);
    // Equal size is refused as well, so at least one zero byte is left behind the last terminator
    // to mark the end of the list. A result that is too long is refused as a whole rather than
    // cut.
    if (texts.size() >= sizeof info->texts) return -1;
    *info = {};
    std::memcpy(info->texts, texts.data(), texts.size());
    return 0;
}

std::vector<DatabaseFile> CDiskTreeWnd::GetDatabaseFiles(const CTreeItem* item) const {
    const SourceNode* node = item ? FindSourceNode(*item) : nullptr;
    return node ? node->files : std::vector<DatabaseFile>();
}

CString CDiskTreeWnd::GetAgentProperty(const CTreeItem* item, const char* name) const {
    for (; item; item = item->GetParent()) {
        const SourceNode* node = FindSourceNode(*item);
        // The nearest item that has the property wins, even when its value is empty; an empty
        // value there hides one set further up.
        if (node && node->properties.contains(name)) return node->Property(name);
    }
    return {};
}

BOOL CDiskTreeWnd::IsOnlyDBAgentOlnySelected() const {
    const CTreeItem* machine = GetMachineNode(GetContextItem());
    // A wholly ticked machine takes in more than its database agents, and an unticked one has
    // nothing selected, so Partly is required. If there is no context item, GetMachineNode falls
    // back to the current item.
    if (!machine || machine->GetTick() != TickState::Partly) return FALSE;
    for (const CTreeItem* child = machine->GetFirstChild(); child; child = child->GetNextSibling()) {
        // One other ticked or partly ticked child is enough to refuse; unticked children do not
        // matter.
        if (child->GetTick() != TickState::Unticked && !IsDatabaseAgent(child->m_type)) return FALSE;
    }
    return TRUE;
}

// Loads the servers and agents of a ticked organization, so that each can be given an account.
void CDiskTreeWnd::ExpandExchangeGlobalView() {
    for (CTreeItem* top = GetFirstItem(); top; top = top->GetNextSibling()) {
        if (top->m_type != ItemType::ExchangeOrganization || top->GetTick() == TickState::Unticked) continue;
        // Must come before the loop over the servers. Servers read now under a ticked organization
        // arrive ticked and so have their agents loaded as well.
        LoadChildren(top);
        for (CTreeItem* server = top->GetFirstChild(); server; server = server->GetNextSibling()) {
            if (server->GetTick() != TickState::Unticked) LoadChildren(server);
        }
    }
}

BOOL CDiskTreeWnd::IsImageEnabled() const {
    return m_treeFlags.Has(DiskTreeFlag::ImageBackup);
}

// With whole set, an item must be ticked as a whole to count; otherwise Partly is enough. With raw
// set, the image must also be a raw one.
BOOL CDiskTreeWnd::IsImageOptionSelected(BOOL whole, BOOL raw) const {
    const CTreeItem* item = GetFirstItem();
    while (item) {
        const bool ticked = whole ? item->GetTick() == TickState::Ticked : item->GetTick() != TickState::Unticked;
        // HasImageEnabled has to come before the look at rawImage, because it makes sure that
        // there is agent data.
        if (ticked && HasImageEnabled(item) && (!raw || item->m_agentData->rawImage)) return TRUE;
        // Goes down into ticked or partly ticked items above the volumes and steps over the rest.
        // At a volume it stops, so a volume with thousands of loaded files costs one step.
        const bool holdsVolumes = item->GetTick() != TickState::Unticked && VolumeOf(item) != item;
        item = holdsVolumes ? GetNextItem(item) : SkipDeeperLevelPos(item);
    }
    return FALSE;
}

BOOL CDiskTreeWnd::HasImageEnabled(const CTreeItem* item) {
    return item && item->m_agentData && item->m_agentData->image;
}

BOOL CDiskTreeWnd::EnableImageOption(MgrWndType window) const {
    // The tree must allow images, the window must be for backup or copy, and the context item must
    // be a volume. A tree flagged as Destination does not get the option. Without a context item
    // the kind is None and the answer FALSE.
    return IsImageEnabled() && (window == MgrWndType::Backup || window == MgrWndType::Copy) &&
           !m_treeFlags.Has(DiskTreeFlag::Destination) &&
           GetExpTypeForContextMenu(GetContextItem()) == ContextKind::Volume;
}

void CDiskTreeWnd::TurnOffImageOption() {
    // Goes through the loaded items whatever their tick, so that ticking a volume later does not
    // bring the option back. Both flags are cleared together, since rawImage has a meaning only
    // where image is set.
    for (CTreeItem* item = GetFirstItem(); item; item = GetNextItem(item)) {
        if (item->m_agentData) item->m_agentData->image = item->m_agentData->rawImage = false;
    }
}

BOOL CDiskTreeWnd::EnableNDSOption() const {
    // Asks for the tree item itself: a container or leaf inside an NDS tree does not enable the
    // option.
    const CTreeItem* item = GetContextItem();
    return item && (item->m_type == ItemType::NdsTree || item->m_type == ItemType::AgentNdsTree);
}
