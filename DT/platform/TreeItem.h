#pragma once

// An item of the tree library's trees and the records that hang from it. The tree owns its items.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "DT/platform/BitFlags.h"
#include "DT/platform/ItemType.h"
#include "framework/Secret.h"
#include "framework/String.h"

class CDMMedia;
struct _tagKSDB_MsgRec;

enum class TickState : BYTE { Unticked = 0, Ticked = 1, Partly = 2 };

enum class ItemFlag : DWORD {
    Expanded = 0x1,
    NotTickable = 0x10,
    Loaded = 0x100,         // its children have been read
    Virtual = 0x200,        // added by the operator, who may delete it again
    ChosenVersion = 0x400,  // a catalog item that the operator set to another version
    Filtered = 0x800,       // a browse filter hides some of its children
    Listed = 0x2000,        // the report list shows its children
    Loading = 0x4000,
};

// Times are seconds since 1970; 0 = none.
struct FileInfo {
    DWORD accessed;
    DWORD modified;
    DWORD created;
    DWORD sizeLow;
    DWORD sizeHigh;
    DWORD attributes;

    ULONGLONG Size() const { return (ULONGLONG{sizeHigh} << 32) | sizeLow; }
};

enum class AddressKind : int { None = 0, Spx = 1, Ip = 2 };
enum class MachineKind : int { Unknown = -1, Unix = 0, WindowsOrNetWare = 1 };

// The first kind byte of a catalog item. Other values are the catalog's own.
enum class CatalogObjectKind : BYTE { Plain = 0, Volume = 5, Session = 9, NoVersions = 12, DocLevel = 0x5A };

// The second kind byte: what made the session. String 19200 + the value names it.
enum class SourceKind : BYTE {
    Windows = 1,
    Unix = 3,
    Registry = 7,
    NetWare = 10,
    NetWareNds = 11,
    NetWareBindery = 12,
    NetWareImage = 0x10,
    NetWareRawImage = 0x11,
    WindowsImage = 0x14,
    SqlServer = 0x18,
    NetWareAgent = 26,
    Ndmp = 0x22,
    Mac = 0x32,
    NasVolume = 59,
    MacOsx = 0x42,
    ExchangeDocLevel = 0x54,
    NasSnapshot = 101,
};

// Names one medium in the catalog.
struct TapeKey {
    char name[24];
    WORD randomId;
    WORD sequence;
};

// An item's data block: how its machine is reached, or where the catalog has it.
class CXLocData {
public:
    ~CXLocData() { WipeSecret(m_password); }

    // Machines and agents.
    AddressKind m_addressKind = AddressKind::None;
    CString m_address;
    BOOL m_resolveByName = FALSE;
    MachineKind m_machineKind = MachineKind::Unknown;
    BYTE m_remoteServerType = 0;  // a ServerType; 0 = not known
    bool m_needsNoLogon = false;  // a database agent that runs under its machine's account

    // A UnixDbAgent keeps its account here.
    static constexpr int kMaxUser = 63;
    static constexpr int kMaxPassword = 63;
    CString m_user;
    CString m_password;

    CString m_valueType;  // of a RegistryValue
    CString m_valueText;
    CDMMedia* m_media = nullptr;  // of OpticalMedia; may be null

    // Catalog items.
    CatalogObjectKind m_objectKind = CatalogObjectKind::Plain;
    SourceKind m_sourceKind{};
    DWORD m_time = 0;
    DWORD m_sizeHigh = 0;
    DWORD m_sizeLow = 0;  // a session counts kilobytes
    DWORD m_objectId = 0;
    TapeKey m_tape{};
    CString m_sender;  // of a message
};

// The account under which the backup server reaches an item.
struct ItemSecurity {
    CString user;
    CString password;
    CString alternativeName;  // of a NetWareServer: its NDS tree or context

    bool operator==(const ItemSecurity&) const = default;
    ~ItemSecurity() { WipeSecret(password); }
};

enum class AgentFlag : DWORD { VolumeImageA = 0x4, VolumeImageB = 0x10000, SplitAgent = 0x400000 };

// The named values of an agent's dialog. A password may be among them, so they are wiped when they go, and when
// others are assigned over them.
struct AgentValues : std::map<CString, CString> {
    using map::map;
    AgentValues() = default;
    AgentValues(const AgentValues&) = default;
    AgentValues(AgentValues&&) = default;
    AgentValues& operator=(const AgentValues& other) {
        if (this != &other) Wipe();
        map::operator=(other);
        return *this;
    }
    AgentValues& operator=(AgentValues&& other) noexcept {
        if (this != &other) Wipe();
        map::operator=(std::move(other));
        return *this;
    }
    ~AgentValues() { Wipe(); }

private:
    void Wipe() {
        for (auto& [name, value] : *this) WipeSecret(value);
    }
};

// What the operator chose for an item. It goes into the job's node and is back on the item when the job is reopened.
// Job files protect all of it, so a password may be among the values.
struct AgentData {
    BitFlags<AgentFlag> flags{};   // the option word; it becomes the `options` of the item's sub-record
    std::vector<CString> filters;  // the item's own filter rules, in whatever text form their dialog chooses
    bool hasPrePost = false;       // the machine has pre- and post-job commands of its own
    bool image = false;            // the volume is backed up as an image
    bool rawImage = false;         // and that without regard to its file system
    CString shareType;             // of a PreferredMachine: one of the tree's preferred-share type names
    AgentValues values;            // everything else, under names that each dialog's caller chooses

    bool operator==(const AgentData&) const = default;

    CString Text(const char* name, const CString& fallback = {}) const {
        const auto found = values.find(name);
        return found == values.end() ? fallback : found->second;
    }
    DWORD Number(const char* name, DWORD fallback = 0) const {
        const auto found = values.find(name);
        return found == values.end() ? fallback : strtoul(found->second, nullptr, 10);
    }
    void SetText(const char* name, const CString& text) { AssignSecret(values[name], text); }
    void SetNumber(const char* name, DWORD number) { values[name].Format("%lu", number); }
};

class CTreeItem {
public:
    CTreeItem(ItemType type, CString name) : m_type(type), m_name(std::move(name)) {}
    CTreeItem(const CTreeItem&) = delete;
    CTreeItem& operator=(const CTreeItem&) = delete;

    CTreeItem* GetParent() const { return m_parent; }
    CTreeItem* GetFirstChild() const { return m_firstChild; }
    CTreeItem* GetNextSibling() const { return m_nextSibling; }
    int GetChildCount() const { return m_childCount; }
    int GetLevel() const { return m_level; }          // 0 at the top
    HTREEITEM GetHandle() const { return m_handle; }  // null while the tree control has no row for it
    TickState GetTick() const { return m_tick; }
    const CString& GetShownName() const { return m_displayName.IsEmpty() ? m_name : m_displayName; }

    // The topmost ancestor; the item itself at level 0.
    const CTreeItem& GetRoot() const {
        const CTreeItem* item = this;
        while (item->m_parent) item = item->m_parent;
        return *item;
    }

    CXLocData& EnsureLocData() { return Ensure(m_locData); }
    AgentData& EnsureAgentData() { return Ensure(m_agentData); }

    ItemType m_type;
    CString m_name;
    CString m_displayName;  // may be empty
    BitFlags<ItemFlag> m_flags{};
    UINT m_codePage = 0;
    std::optional<FileInfo> m_fileInfo;
    std::unique_ptr<CXLocData> m_locData;
    std::unique_ptr<ItemSecurity> m_security;  // every item that takes an account has one
    std::unique_ptr<AgentData> m_agentData;
    TreeImage m_image = TreeImage::File;
    bool m_childrenPruned = false;  // some children were deleted; the next load brings them back
    bool m_tickAgain = false;       // a click on this item ticks it even when it is ticked
    BYTE m_order = 0;               // its place among the job's sources; 0 = none
    WORD m_group = 0;

private:
    friend class CAbstractTree;

    template <class Record>
    static Record& Ensure(std::unique_ptr<Record>& record) {
        if (!record) record = std::make_unique<Record>();
        return *record;
    }

    TickState m_tick = TickState::Unticked;
    int m_level = 0;
    int m_childCount = 0;
    std::array<int, 3> m_childrenByTick{};  // how many children have each TickState
    HTREEITEM m_handle = nullptr;
    CTreeItem* m_parent = nullptr;
    CTreeItem* m_firstChild = nullptr;
    CTreeItem* m_lastChild = nullptr;
    CTreeItem* m_previousSibling = nullptr;
    CTreeItem* m_nextSibling = nullptr;
};

// The part of a tree that a job takes, as its nodes and sub-records carry it. Below a whole item only those
// descendants are listed that have settings of their own.
struct SelectedItem {
    ItemType type = ItemType::None;
    CString name;
    CString displayName;
    bool whole = false;  // else only `children`
    UINT codePage = 0;
    AddressKind addressKind = AddressKind::None;
    CString address;
    std::optional<ItemSecurity> security;
    std::optional<AgentData> agentData;
    std::vector<SelectedItem> children;
};
