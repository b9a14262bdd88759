#pragma once

// What the tree library knows of the Exchange document-level agent.

#include <memory>

#include "DT/platform/Catalog.h"

constexpr int kDocLevelAgentId = 1060;

enum class BrowseKind : int { Backup = 1, Restore = 2 };

enum class BrowseProperty : int {
    HasHiddenItems = 0,  // VT_BOOL: the folder holds messages, which a backup tree does not show
    Subject = 1,         // VT_BSTR, like the next two
    Sender = 2,
    Received = 3,
};

class IAgentBrowse {
public:
    virtual ~IAgentBrowse() = default;

    virtual ItemType GetRootKind() const = 0;
    virtual bool HandlesType(ItemType type) const = 0;
    virtual MessageKind GetObjectKind(const CTreeItem* item) const = 0;
    // The caller clears `value`.
    virtual BOOL GetProperty(const CTreeItem* item, BrowseProperty property, VARIANT* value) const = 0;
};

// Null for an agent that has no browsing object.
HOST_API std::unique_ptr<IAgentBrowse> GetBrowsingObject(BrowseKind kind, int agentId);

class HOST_API CExchangeDocLevel {
public:
    static BOOL IsThisAgent(const CTreeItem* item);
    static BOOL IsThisAgent(int agentId) { return agentId == kDocLevelAgentId; }

    // The mailbox folders that a filter can leave out: start with index 0; the result is the next index, -1 after the
    // last folder.
    static int EnumDefaultFolders(int index);
    static UINT GetDefaultFolderID(int index);  // the string that names it; 0 = none
};
