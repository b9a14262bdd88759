#pragma once

// What each item type means to the trees: one table, read by all of them.

#include <string_view>

#include "DT/platform/TreeItem.h"

namespace host {

enum class Role : BYTE {
    Container,  // holds machines or other containers
    Machine,    // becomes a node of a job
    Agent,      // a machine that is reached through a client agent
    Branch,
    Leaf,
    File,  // a leaf without a row in the tree control
};

struct ItemTraits {
    ItemType type;
    std::string_view siteName;  // what a site file calls it
    Role role;
    TreeImage image;
    ContextKind context;
    // The types of its children where a site file names none: with and without children of their own.
    ItemType branchType = ItemType::None;
    ItemType leafType = ItemType::None;
    DestinationType destination = DestinationType::None;  // of a machine

    bool IsMachine() const { return role == Role::Machine || role == Role::Agent; }
};

// A type that the table lacks counts as a plain leaf.
const ItemTraits& TraitsOf(ItemType type);
// Null for an unknown name. The disk and catalog trees each have names of their own.
const ItemTraits* FindDiskTraits(std::string_view siteName);
const ItemTraits* FindCatalogTraits(std::string_view siteName);

// The container in which agents of a type stand. `type` may be the container's own. None when it is neither.
ItemType AgentContainerOf(ItemType type);

// An item with its picture, and with the records that its type always has.
std::unique_ptr<CTreeItem> MakeItem(ItemType type, CString name);

// The item itself or the nearest one above it that passes the test; null when there is none.
template <class Test>
CTreeItem* FindAbove(const CTreeItem* item, const Test& test) {
    while (item && !test(*item)) item = item->GetParent();
    return const_cast<CTreeItem*>(item);
}

inline CTreeItem* MachineOf(const CTreeItem* item) {
    return FindAbove(item, [](const CTreeItem& above) { return TraitsOf(above.m_type).IsMachine(); });
}

// The volume, share or database agent that holds the item: the child of its machine.
inline CTreeItem* VolumeOf(const CTreeItem* item) {
    return FindAbove(item, [](const CTreeItem& above) {
        return above.GetParent() && TraitsOf(above.GetParent()->m_type).IsMachine();
    });
}

// The operator has given the item an account, an address, options, a version or a code page.
bool HasSettings(const CTreeItem& item);

}  // namespace host
