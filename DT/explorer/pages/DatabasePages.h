#pragma once

// The pages of database agents and their objects. `current` is the source tree's current item, or null.

#include "DT/explorer/pages/PageRows.h"
#include "DT/platform/TreeSelection.h"

ItemPage RenderDBAgentPage(const tree_item_data* record, const CTreeItem* current);
ItemPage RenderDBObjectPage(const DBObjectInfo* info, const CTreeItem* current);
