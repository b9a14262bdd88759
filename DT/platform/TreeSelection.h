#pragma once

// How the tree windows and the panes beside them tell each other of a selection.

#include <cstddef>

#include "DT/platform/Catalog.h"
#include "DT/platform/ExplorerMessages.h"
#include "DT/platform/TreeItem.h"

// The WM_COMMAND code by which a tree tells its parent that the current item changed.
constexpr UINT kTreeSelChange = 1;

// The selected item of a disk tree.
struct tree_item_data {
    ItemType itemType;
    char name[256];
    char parentPath[300];  // as shown; it ends with the item's own name
    char path[300];
    char valueType[35];  // of a RegistryValue
    char valueText[301];
    FileInfo fileInfo;
    CDMMedia* media;  // of OpticalMedia; the tree keeps it
    DWORD explorerType;
};
static_assert(sizeof(tree_item_data) == 1228);
static_assert(offsetof(tree_item_data, parentPath) == 260);
static_assert(offsetof(tree_item_data, path) == 560);
static_assert(offsetof(tree_item_data, valueType) == 860);
static_assert(offsetof(tree_item_data, valueText) == 895);
static_assert(offsetof(tree_item_data, fileInfo) == 1196);
static_assert(offsetof(tree_item_data, media) == 1220);
static_assert(offsetof(tree_item_data, explorerType) == 1224);

// The selected item of a catalog tree.
struct DTVersionData {
    ItemType itemType;
    char displayName[256];
    char name[300];
    KSDBVersion version;
};
static_assert(sizeof(DTVersionData) == 696);
static_assert(offsetof(DTVersionData, name) == 260);
static_assert(offsetof(DTVersionData, version) == 560);

// What a database agent says about one of its objects.
struct DBObjectInfo {
    BYTE header[32];
    // Texts one after another, ended by an empty one: a title, "label<TAB>location", then "label<TAB>value" rows.
    char texts[32736];
};
static_assert(sizeof(DBObjectInfo) == 32768);
