#pragma once

// The pages that say little more than where an item lies. `path` is as the tree shows it, ending with the item.

#include "DT/explorer/pages/PageRows.h"
#include "DT/platform/TreeSelection.h"

ItemPage RenderGenericPage(const CString& name, const CString& path);
ItemPage RenderPathPage(const CString& name, const CString& path);
ItemPage RenderContextPage(const CString& name, const CString& path);
ItemPage RenderNamePage(const CString& name);
// Waits at most half a second for the name of the domain's server.
ItemPage RenderDomainPage(const CString& name);
ItemPage RenderObjectInfoPage(const tree_item_data& record);
