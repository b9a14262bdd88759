/*
 * Decides whether a context menu command of the disk tree applies to the item it was asked for.
 * The request is wrapped in a Context, which adds the item's kind and the tree's current and
 * context items; a table then leads from the command's id to one predicate that judges this
 * Context. Kind None and ids without a table entry are refused before a predicate runs, while a
 * setting can offer the delete command ahead of all that. The predicates read three items that may
 * differ (requested, current and selected), so it matters which one a test uses.
 */
#include "DT/explorer/tree/ContextRules.h"

#include <algorithm>

#include "DT/explorer/ExplorerTypes.h"
#include "DT/explorer/tree/OpenFileAddOn.h"
#include "DT/explorer/tree/TreePaneIds.h"
#include "DT/platform/Console.h"
#include "DT/platform/ServerInfo.h"
#include "DT/platform/Tools.h"

namespace {

using Kind = ContextKind;
using Window = MgrWndType;

// The database agents go by these names in the tree and in its paths.
constexpr const char* kNotesAgent = "dbanotes";
constexpr const char* kExchangeAgent = "dbaexch";
constexpr const char* kSqlServerAgent = "dbasql";
constexpr const char* kSybaseAgent = "dbasyb";
constexpr const char* kOpingAgent = "dbaoping";
// Looked up as parts of the tree's current path, so items below such an agent are refused as well.
constexpr const char* kAgentsWithoutOptions[] = {kNotesAgent, "dbaora7", "dbasboora", "dbatfdora"};

template <class Value, class... Candidates>
bool IsAnyOf(Value value, Candidates... candidates) {
    return ((value == candidates) || ...);
}

// A match at the very start has position 0, so only a negative result means that the part is
// missing.
bool Holds(const CString& text, const char* part) {
    return text.Find(part) >= 0;
}

// Only the item's name is stripped of its address and leading backslashes: "\\SRV1" matches
// "srv1", but a machine passed as "\\srv1" would match nothing.
bool IsNamed(const CTreeItem& item, const CString& machine) {
    CString name = CDiskTreeWnd::GetNameWithoutIP(item.m_name);
    name.TrimLeft('\\');
    return name.CompareNoCase(machine) == 0;
}

// A request with all that the rules ask about it.
struct Context : ContextRequest {
    // The base is built first, so the initializers below can already use its tree and item. Both
    // references fall back on the requested item when the tree has none, which spares the
    // predicates a null check. They point into the tree, so a Context must not outlive the call.
    explicit Context(const ContextRequest& request)
        : ContextRequest(request),
          kind(CDiskTreeWnd::GetExpTypeForContextMenu(&item)),
          current(tree.GetCurrentItem() ? *tree.GetCurrentItem() : item),
          selected(tree.GetContextItem() ? *tree.GetContextItem() : item) {}

    // Goes by the kind of the tree, not by the request's serverType, which only OpenFiles
    // consults.
    bool OnNetWare() const { return tree.GetTreeKind() == ServerType::NetWare; }
    bool InBackupSource() const { return window == Window::Backup && tab == DTSIDE_SOURCE; }
    bool InBackupOrCountSource() const {
        return IsAnyOf(window, Window::Backup, Window::Count) && tab == DTSIDE_SOURCE;
    }
    bool InRestoreDestination() const {
        return IsAnyOf(window, Window::Restore, Window::Compare) && tab == DTSIDE_DESTINATION;
    }
    bool IsBelow(ItemType type) const { return CDiskTreeWnd::IsTypePartOfTreeItemAncestor(&item, type); }
    // The kind alone is not enough: a NetWare server shown in a tree of another kind gives false,
    // and can then have objects added.
    bool IsServerOfNetWareTree() const {
        return kind == Kind::NetWareServer && OnNetWare() && item.m_type == ItemType::NetWareServer;
    }

    Kind kind;
    const CTreeItem& current;   // The tree's current item.
    const CTreeItem& selected;  // The item that the command will act on.
};

// Works by exclusion: a kind that is not listed here gets the command unless a test below refuses
// it. The kind comes from the requested item, but the name and the logon data from the current
// one.
bool Security(const Context& c) {
    if (IsAnyOf(c.kind, Kind::Volume, Kind::Share, Kind::NetworkProvider, Kind::PreferredShares, Kind::DbObject,
                Kind::AgentVolume, Kind::Folder, Kind::File, Kind::Internet, Kind::RegistryKey, Kind::BrickChild,
                Kind::ShadowCopyService, Kind::AgentContainer, Kind::ExchangeOrganization, Kind::Writer,
                Kind::DocLevelChild)) {
        return false;
    }
    const CString& name = c.current.m_name;
    // Without this data there is nothing left that could refuse the command, and the next test
    // would dereference null.
    if (!c.current.m_locData) return true;
    if (c.kind == Kind::DbAgent) {
        return !c.current.m_locData->m_needsNoLogon && !Holds(name, kNotesAgent) && !Holds(name, kExchangeAgent);
    }
    // For kinds other than SystemObject the first comparison already gives true; the two names
    // matter for system objects alone.
    return c.kind != Kind::SystemObject || (name != "System State" && name != "Registry");
}

bool BackupVolumeOptions(const Context& c) {
    if (!c.InBackupSource()) return false;
    if (c.kind == Kind::PreferredMachine && c.tree.IsPrefMachine(c.current.m_name)) return false;
    // A drive or agent volume that cannot be ticked cannot be backed up, so it has no options
    // either.
    if (IsAnyOf(c.item.m_type, ItemType::Drive, ItemType::AgentVolume) && c.item.m_flags.Has(ItemFlag::NotTickable)) {
        return false;
    }
    return IsAnyOf(c.kind, Kind::Volume, Kind::Share, Kind::PreferredMachine, Kind::NetWareAgent, Kind::AgentVolume);
}

// Widens the backup rule with cases that mostly ignore window and tab. A NetWare agent, for
// instance, qualifies everywhere, and the server of a NetWare tree everywhere but on the
// destination side of a restore or compare.
bool VolumeOptions(const Context& c) {
    return BackupVolumeOptions(c) || (c.kind == Kind::AgentVolume && c.item.m_type == ItemType::UnixDbAgent) ||
           c.item.m_type == ItemType::NetWareAgent || (c.IsServerOfNetWareTree() && !c.InRestoreDestination());
}

bool Filter(const Context& c) {
    if (!c.InBackupOrCountSource() || c.item.m_type == ItemType::UnixDbAgent) return false;
    if (IsAnyOf(c.kind, Kind::Volume, Kind::AgentVolume)) {
        return !c.OnNetWare() && !c.IsBelow(ItemType::DesktopAgents) && !c.IsBelow(ItemType::WindowsAgents);
    }
    // Of the database agents only the one with this name in the current item can be filtered;
    // "dbasql" gives false.
    if (c.kind == Kind::DbAgent) return Holds(c.current.m_name, kNotesAgent);
    return IsAnyOf(c.kind, Kind::MyComputer, Kind::Machine, Kind::NetWareServer, Kind::PreferredMachine,
                   Kind::NetWareAgent, Kind::Agent, Kind::UnixAgent, Kind::FtpHost, Kind::DocLevelAgent);
}

bool UseAgent(const Context& c) {
    if (!IsAnyOf(c.kind, Kind::MyComputer, Kind::Machine, Kind::NetWareServer, Kind::PreferredMachine)) return false;
    const CString& host = c.tree.GetCurrHost();
    // True when the current item is the host that the tree is working with: either this computer,
    // if that host is the local one, or a machine of the same name.
    const bool onHost = (c.current.m_type == ItemType::MyComputer && host.CompareNoCase(ksGetLocalHost()) == 0) ||
                        (c.current.m_type == ItemType::Machine && IsNamed(c.current, host));
    if (onHost && !ksIsUseAgentOnLocalHostEnabled()) return false;
    // Must stay ahead of the next test: a NetWare server that is the preferred host is refused as
    // a backup source but accepted as a restore destination.
    if (c.InRestoreDestination()) return true;
    if (c.item.m_type == ItemType::NetWareServer && IsNamed(c.item, ksGetPreferedHost())) return false;
    return c.InBackupSource() && !c.tree.IsOnlyDBAgentOlnySelected();
}

bool AddObject(const Context& c) {
    if (c.kind == Kind::NetWareServer) return !c.IsServerOfNetWareTree();
    return IsAnyOf(c.kind, Kind::Machine, Kind::Domain, Kind::NetworkProvider, Kind::PreferredShares, Kind::Internet,
                   Kind::AgentContainer);
}

bool RemoveObject(const Context& c) {
    if (IsAnyOf(c.kind, Kind::NetWareServer, Kind::Machine, Kind::Share, Kind::Domain)) {
        // These kinds can be removed only if the tree regards them as virtual objects, and never
        // when the item is the server of a NetWare tree itself.
        return !c.IsServerOfNetWareTree() && CDiskTreeWnd::IsVirtualObject(&c.item);
    }
    if (c.kind == Kind::NetWareAgent) return !IsNamed(c.item, ksGetPreferedHost());
    return IsAnyOf(c.kind, Kind::PreferredMachine, Kind::Agent, Kind::UnixAgent, Kind::FtpHost);
}

bool DatabaseOptions(const Context& c) {
    if (!c.InBackupSource()) return false;
    const CString path = c.tree.GetCurPath();
    if (std::ranges::any_of(kAgentsWithoutOptions, [&](const char* agent) { return Holds(path, agent); })) return false;
    // Refuses the agent item alone. A database object below the same agent goes on to the tests
    // that follow.
    if (c.item.m_type == ItemType::DbAgent && Holds(path, kOpingAgent)) return false;
    if (c.kind == Kind::DbAgent) {
        // An agent with the Sybase name qualifies anywhere, the remaining ones only outside My
        // Computer. The Exchange and SQL Server names are refused just for the agent's own kind;
        // their database objects can still pass the list below.
        return !Holds(path, kExchangeAgent) && !Holds(path, kSqlServerAgent) &&
               (Holds(path, kSybaseAgent) || !c.IsBelow(ItemType::MyComputer));
    }
    return IsAnyOf(c.kind, Kind::DbObject, Kind::BrickAgent, Kind::ExchangeStore, Kind::MySqlAgent,
                   Kind::DocLevelAgent);
}

bool ImageOption(const Context& c) {
    return IsAnyOf(c.window, Window::Backup, Window::Copy) && !(c.kind == Kind::NetWareServer && c.OnNetWare()) &&
           c.tree.EnableImageOption(c.window);
}

bool ModifyAgent(const Context& c) {
    // The Unix agent that stands for the job window's own server cannot be modified. All three
    // conditions are needed, as a Unix agent of the same name in another kind of tree stays
    // modifiable.
    const bool isOwnServer =
        c.item.m_type == ItemType::UnixAgent && c.tree.GetTreeKind() == ServerType::Unix && IsNamed(c.item, c.server);
    return IsAnyOf(c.kind, Kind::NetWareAgent, Kind::Agent, Kind::UnixAgent) && !isOwnServer;
}

bool InternetOptions(const Context& c) {
    return c.kind == Kind::Internet && c.window == Window::Backup;
}

bool PrePostCommands(const Context& c) {
    const bool onWindows = c.tree.GetTreeKind() == ServerType::Windows;
    const bool runsCommands = (IsAnyOf(c.kind, Kind::MyComputer, Kind::NetWareServer) && onWindows) ||
                              (c.kind == Kind::Machine && !c.OnNetWare()) || c.kind == Kind::PreferredMachine;
    // Copy accepts the source side only; for the other three windows the tab does not matter.
    return runsCommands && (IsAnyOf(c.window, Window::Backup, Window::Count, Window::Purge) ||
                            (c.window == Window::Copy && c.tab == DTSIDE_SOURCE));
}

bool NdsOptions(const Context& c) {
    return !c.OnNetWare() && c.window == Window::Backup && c.tree.EnableNDSOption();
}

bool DiscoverAgents(const Context& c) {
    return c.kind == Kind::AgentContainer && !IsAnyOf(c.item.m_type, ItemType::NasAgents, ItemType::ImageAgents);
}

bool ExchangeServer(const Context& c) {
    return c.kind == Kind::ExchangeOrganization;
}

bool OpenFiles(const Context& c) {
    const bool isWindowsMachine = IsAnyOf(c.kind, Kind::MyComputer, Kind::Machine) ||
                                  (c.kind == Kind::Agent && c.item.m_type == ItemType::WindowsAgent);
    // The installation is asked about last, after the tests that need only the request.
    if (!isWindowsMachine || c.serverType != ServerType::Windows || !QKOFIsUIInstalled()) return false;
    // An empty path means that the item is not below an agent, and the add-on is then not looked
    // for.
    if (c.tree.GetAgentParentUNCPath(&c.item).IsEmpty()) return true;

    const CTreeItem* machine = c.tree.GetAgentMachineNode(&c.item);
    if (!machine) return HasOpenFileAddOn({}, {});
    // The type is tested first so that the slow search is skipped for other agents. Name and
    // address go separately because the address only serves to find a second name when the first
    // has no add-on.
    return machine->m_type == ItemType::WindowsAgent &&
           HasOpenFileAddOn(CDiskTreeWnd::GetNameWithoutIP(machine->m_name),
                            CDiskTreeWnd::GetIPWithoutName(machine->m_name));
}

bool VolumeImage(const Context& c) {
    // A volume is judged by the agent above it, an agent by itself. A volume without a parent
    // gives null, which the return line tests before it reads the type.
    const CTreeItem* agent = c.kind == Kind::AgentVolume ? c.selected.GetParent() : &c.selected;
    return IsAnyOf(c.kind, Kind::Agent, Kind::AgentVolume) && agent && agent->m_type == ItemType::ImageAgent;
}

bool RemoteProtocol(const Context& c) {
    const CString& name = c.current.m_name;
    if (c.kind != Kind::DbAgent) return false;
    // The Exchange agent qualifies in every window, the SQL Server agent only in the backup
    // window.
    if (!Holds(name, kExchangeAgent) && !(c.window == Window::Backup && Holds(name, kSqlServerAgent))) return false;
    // Climbs from the selected item's parent to the root. An agent below My Computer or below the
    // tree's current host is not remote: with host "SRV1", a parent named "\\srv1" ends the search
    // with false.
    for (const CTreeItem* above = c.selected.GetParent(); above; above = above->GetParent()) {
        if (above->m_type == ItemType::MyComputer || IsNamed(*above, c.tree.GetCurrHost())) return false;
    }
    return true;
}

bool WriterOptions(const Context& c) {
    return c.kind == Kind::Writer;
}

bool DiskAccess(const Context& c) {
    return c.kind == Kind::AgentVolume && IsAnyOf(c.item.m_type, ItemType::UnixVolume, ItemType::MacOsxVolume) &&
           c.InBackupOrCountSource();
}

// Plain function pointers let the table be constexpr. A new command needs one predicate and one
// entry in it.
struct Rule {
    UINT command;
    bool (*applies)(const Context&);
};

// ID_CONTEXT_AGENT_OPTION and ID_CONTEXT_SPLIT_AGENT have no rule: they are never offered.
constexpr Rule kRules[] = {
    {ID_CONTEXT_SECURITY, Security},
    {ID_CONTEXT_VOLUME_OPTIONS, VolumeOptions},
    {ID_CONTEXT_FILTER, Filter},
    {ID_CONTEXT_USE_AGENT, UseAgent},
    {ID_CONTEXT_ADD_OBJECT, AddObject},
    {ID_CONTEXT_DELETE_OBJECT, RemoveObject},
    {ID_CONTEXT_DATABASE_OPTIONS, DatabaseOptions},
    {ID_CONTEXT_IMAGE_OPTION, ImageOption},
    {ID_CONTEXT_MODIFY_AGENT, ModifyAgent},
    {ID_CONTEXT_INTERNET_OPTIONS, InternetOptions},
    {ID_CONTEXT_PRE_POST, PrePostCommands},
    {ID_CONTEXT_NDS_OPTIONS, NdsOptions},
    {ID_CONTEXT_DISCOVER_AGENTS, DiscoverAgents},
    {ID_CONTEXT_EXCHANGE_SERVER, ExchangeServer},
    {ID_CONTEXT_OPEN_FILES_CONFIGURE, OpenFiles},
    {ID_CONTEXT_OPEN_FILES_STATUS, OpenFiles},
    {ID_CONTEXT_OPEN_FILES_LOG, OpenFiles},
    {ID_CONTEXT_VOLUME_IMAGE, VolumeImage},
    {ID_CONTEXT_REMOTE_PROTOCOL, RemoteProtocol},
    {ID_CONTEXT_WRITER_OPTIONS, WriterOptions},
    {ID_CONTEXT_DISK_ACCESS, DiskAccess},
};

bool MayDeleteAnyObject() {
    // Only the exact value 1 switches this on; a missing entry reads as 0.
    return VHToolGetConfigDword(nullptr, "KSMgr", "DiskTree", "DeleteAnyObject", 0) == 1;
}

}  // namespace

bool ContextCommandApplies(UINT command, const ContextRequest& request) {
    // Comes before the Context is built, so with the setting on even an item of kind None can be
    // deleted.
    if (command == ID_CONTEXT_DELETE_OBJECT && MayDeleteAnyObject()) return true;
    const Context context(request);
    const auto rule = std::ranges::find(kRules, command, &Rule::command);
    // The end check has to precede the call, since an unlisted command leaves no rule to
    // dereference.
    return context.kind != Kind::None && rule != std::end(kRules) && rule->applies(context);
}
