#pragma once

#include <vector>

#include "DT/platform/JobRecord.h"
#include "DT/platform/MgrWnd.h"
#include "DT/platform/TreeWnd.h"

enum class DiskTreeFlag : DWORD {
    LimitVolumeSelection = 0x01,  // sources from one volume only
    ShowPreferredShares = 0x02,
    EnableDbAgents = 0x04,
    DisableAgents = 0x08,
    ImageBackup = 0x10,
    DisableRegistry = 0x20,
    EnableVeryFull = 0x40,  // system state and shadow copy writers
    Destination = 0x100,
};

enum class NetworkProvider : int { None = 0, Windows = 1, NetWare = 2 };
enum class PreferredShareType : int { Other = 0, Windows = 1, NetWare = 2 };

// What a remote machine turns out to be, and what the agent probe reports.
enum class RemoteKind : WORD { None = 0, Windows = 9, Unix = 10, NetWare = 11, Unsupported = 12 };

// Describes a machine to the agent probe.
struct _HOST_DATA_ITEM {
    char name[256];
    char address[64];
    BYTE reserved320[880];
};
static_assert(sizeof(_HOST_DATA_ITEM) == 1200);

// The item behind one packaged node and those behind its sub-records, in the job's order.
struct PackagedSource {
    CTreeItem* item = nullptr;
    std::vector<PackagedSource> subRecords;
};
using PackagedSources = std::vector<PackagedSource>;

// One file of a SQL Server database.
struct DatabaseFile {
    CString group;
    CString name;
    CString path;
};

enum class TreeDialog;

// The tree of machines, volumes, shares, agents and databases. The name of an agent machine is "NAME ( ADDRESS )".
class HOST_API CDiskTreeWnd : public CTreeWnd {
public:
    // `style` is kTreeStylePlain or kTreeStyleTicks, `flags` DiskTreeFlag bits. `fill` adds the top level at once.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, DWORD flags, BOOL fill);
    // Fills the tree anew. For a restore to the original location it stays empty and disabled.
    void Initialize(BOOL originalLocation, BOOL selectFirst);

    const CString& GetCurrHost() const { return m_server; }  // the backup server
    ServerType GetTreeKind() const { return m_serverType; }

    // Paths. A "parent" path ends with the item's own name. Below an agent the plain paths start at the agent's
    // machine for database items (join them to the agent's path); the agent paths of a file-system item are complete.
    CString GetCurPath() const;
    CString GetParentDispUNCPath(const CTreeItem* item) const;
    CString GetAgentParentDispUNCPath(const CTreeItem* item) const;
    CString GetAgentParentUNCPath(const CTreeItem* item) const;  // empty without an agent above the item
    static CString GetNameWithoutIP(const CString& label);
    static CString GetIPWithoutName(const CString& label);

    // Item types.
    static BOOL IsAgent(ItemType type);  // an agent machine, or a volume, folder or file of one
    static BOOL IsExchBrLevelChild(ItemType type);
    BOOL IsRegistryFromMyComputer(ItemType type) const;  // of the current item
    static BOOL IsMySQLServer(const CTreeItem* item);
    static BOOL IsTypePartOfTreeItemAncestor(const CTreeItem* item, ItemType type);
    static BOOL IsVirtualObject(const CTreeItem* item);
    static ContextKind GetExpTypeForContextMenu(const CTreeItem* item);
    BOOL IsPrefMachine(const CString& name) const;  // the name is that of a preferred machine, not of a share

    // The items above an item (null = the current item). An item counts as being above itself.
    CTreeItem* GetMachineNode(const CTreeItem* item = nullptr) const;
    CTreeItem* ReturnComputerLevel(const CTreeItem* item) const { return GetMachineNode(item); }
    CTreeItem* GetAgentMachineNode(const CTreeItem* item = nullptr) const;
    ItemType GetAgentMachineType(const CTreeItem* item = nullptr) const;  // None above the machines
    NetworkProvider ReturnProvider(const CTreeItem* item = nullptr) const;
    static CTreeItem* GetRootItem(const CTreeItem* item, ItemType kind);
    CString GetServerName(const CTreeItem* item) const;  // the bare name of the item's machine
    static int GetAgentId(const CTreeItem* item);        // kDocLevelAgentId, or 0
    static std::unique_ptr<class IAgentBrowse> GetBrowsingObject(int agentId);
    // The account of the item, or of the nearest item above it that has one.
    static BOOL GetUserNameAndPassword(const CTreeItem* item, CString& user, CString& password);

    PreferredShareType GetPrefShareType(const CTreeItem* item) const;
    CString GetPrefShareTypeName(PreferredShareType type) const;

    // Databases.
    int GetDBObjectInfo(DBObjectInfo* info) const;  // of the current item; -1 on failure
    std::vector<DatabaseFile> GetDatabaseFiles(const CTreeItem* item) const;
    // What the item's agent reports under that name ("product", "version"), looking upward from the item.
    CString GetAgentProperty(const CTreeItem* item, const char* name) const;
    BOOL IsOnlyDBAgentOlnySelected() const;  // all that is ticked on the context item's machine is database agents
    void ExpandExchangeGlobalView();

    // The image option.
    BOOL IsImageEnabled() const;
    // `whole`: only where the volume is ticked as a whole. `raw`: only raw images.
    BOOL IsImageOptionSelected(BOOL whole, BOOL raw) const;
    static BOOL HasImageEnabled(const CTreeItem* item);
    BOOL EnableImageOption(MgrWndType window) const;  // for the context item
    void TurnOffImageOption();
    BOOL EnableNDSOption() const;  // for the context item

    bool CanItemBeSelected(VISELEM row, CTreeItem* item, TickState state) override;
    void OnTreeCollapseFromList(VISELEM row, CTreeItem* item);

    // Context commands; they act on the context item.
    void DoLocalSecurity();
    void DoLocalVolOpt();
    void DoLocalFilter();
    void DoLocalAgent();
    void DoLocalAddObject();
    void DoLocalDelObject();
    void DoLocalDBAOption();
    void DoLocalImageOption();
    void DoLocalAgentOption(BOOL forBackup);
    void DoLocalAgentModify();
    void DoLocalInternetOption();
    void DoLocalNodePrePost();
    void DoLocalNDSOpton();
    void DoLocalAddAgentAuto();
    void ChangeExchangeServer();
    void ShowQKOFDlg(UINT command);
    void DoSpiltAgent();
    void DoBKThruVolImage();
    void DoAgentRemoteProtocol();
    void DoLocalWriterOptions();
    void DoLocalDiskAcess();

    // What the add and modify dialogs call. An agent comes as "address*name" or "address*name*protocol flags".
    BOOL AddObject(const char* text, const char* name);
    BOOL AddObjectPS(const char* path, PreferredShareType type);
    BOOL ModifyAgent(const char* address, const char* name, const char* protocolFlags);  // the current item
    // Non-zero when the tree has no such machine. A name that ends in "_IP" or "_IPX" counts for that protocol only.
    int IsNewAgentMachine(ItemType type, const CString& name);
    bool m_agentKeepsName = true;  // cleared when a modified agent is another machine: its settings are dropped

    BOOL SetRemoteServerType(const CTreeItem* item, RemoteKind& answer, WORD& version) const;
    // Fills `host` for the agent probe; 0 = ready.
    int TryToConnectAtUnixAgent(const CTreeItem* item, _HOST_DATA_ITEM* host, const char* label, int port,
                                const char* address, int retries) const;
    // True when an agent of that kind does not belong under an item of that type; `report` says so in a message box.
    BOOL IsWrongPlaceMachine(RemoteKind agentKind, ItemType type, BOOL report);

    // Replaces the job's sources: a node for each ticked machine, a sub-record for each ticked volume of it.
    void XPackage(tagKSQJDATATRANSFER& job);
    // Ticks the sources of a loaded job and puts their settings back. 0, or -1 for nodes that are not disk sources.
    int XUnPackage(const tagKSNODE* nodes, DWORD count);
    // Valid from packaging, or from unpacking a loaded job, until an item of it is deleted. The order tree rearranges
    // it along with the nodes, and the next packaging keeps that order for sources that share an order number.
    PackagedSources& GetPackagedSources() { return m_packaged; }
    // Keeps the order and group numbers of the packaged nodes for the next packaging.
    void RememberOrder(std::span<const tagKSNODE> nodes);

protected:
    Items ReadChildren(CTreeItem& item) override;
    void OnItemDeleting(CTreeItem& item) override;

    DECLARE_MESSAGE_MAP()

private:
    class Unpacker;

    bool Offers(ItemType type) const;
    bool OffersAllOf(const CTreeItem& item) const;
    void AddTopLevel();
    CTreeItem* FindTopItem(ItemType type) const;
    CTreeItem* CommandItem() const;
    bool RunDialog(TreeDialog dialog, UINT command = 0);
    bool AddVirtualItem(CTreeItem& parent, ItemType type, const CString& name, const CString& option);
    void ForgetMachine(CTreeItem& agent);
    void CollectSources(CTreeItem* first, const PackagedSources& before);
    void ShowFirstSource();
    LRESULT OnServerChange(WPARAM server, LPARAM type);

    BitFlags<DiskTreeFlag> m_treeFlags{};
    CString m_server;
    ServerType m_serverType = ServerType::Windows;
    PackagedSources m_packaged;
};

// Non-zero when no agent machine of that kind that the console knows has the address.
HOST_API BOOL ksIsNewVarnholtAgent(const char* address, ItemType type);
