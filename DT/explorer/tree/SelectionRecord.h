#pragma once

#include "DT/platform/TreeSelection.h"

class CDBTreeWnd;
class CDiskTreeWnd;

// The selection of these items travels as a DBObjectInfo, not as a tree_item_data.
constexpr bool IsDatabaseObject(ItemType type) {
    return type == ItemType::DbObject || type == ItemType::MySqlObject;
}

struct ItemPaths {
    CString shown;  // As the property page shows it.
    CString path;   // As a job takes it.
};

// The paths of the tree's current item. `restoreSource` is the catalog tree whose selection is being restored, or
// null; databases and the registry are restored to other paths than those at which they are browsed.
ItemPaths PathsOfCurrentItem(const CDiskTreeWnd& tree, const CDBTreeWnd* restoreSource);

// "\\MACHINE\rest" as "\\MACHINE\Registry\rest".
CString BelowRegistry(const CString& path);

// Two backslashes and the name of this machine.
CString LocalMachinePath();

// Texts are cut to their fields, except the path: one that does not fit is left out, as it would name another place.
tree_item_data MakeItemRecord(const CTreeItem& item, const ItemPaths& paths);
