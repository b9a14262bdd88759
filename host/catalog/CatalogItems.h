#pragma once

// The items of the catalog tree's three views.

#include "DT/platform/DBTreeWnd.h"
#include "host/catalog/SiteCatalog.h"

namespace host {

std::vector<std::unique_ptr<CTreeItem>> ReadCatalogTop(const Catalog& catalog, CatalogView view);
std::vector<std::unique_ptr<CTreeItem>> ReadCatalogChildren(const Catalog& catalog, CatalogView view,
                                                            const CTreeItem& item);

// Makes the item stand for that version of its object.
void ShowVersion(CTreeItem& item, const Catalog& catalog, const CatalogObject& object);
// The version that an item stands for; null for a tape, a machine or a group of machines.
const CatalogObject* VersionOf(const Catalog& catalog, const CTreeItem& item);
// True when the item is the object, or holds it.
bool LeadsTo(const Catalog& catalog, CatalogView view, const CTreeItem& item, const CatalogObject& object);

}  // namespace host
