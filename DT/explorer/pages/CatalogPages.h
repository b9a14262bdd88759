#pragma once

// The pages of what the catalog knows: tapes, sessions and the objects in them.

#include "DT/explorer/pages/PageRows.h"
#include "DT/platform/TreeSelection.h"

// An open catalog, and the type of its server.
struct CatalogSource {
    KSDBSession* session;
    ServerType serverType;
};

ItemPage RenderCatalogPage(CatalogSource catalog, const DTVersionData& record);
// Nothing when the catalog has no record of the tape.
ItemPage RenderCatalogTapePage(CatalogSource catalog, const TapeKey& tape);
ItemPage RenderCatalogSizePage(CatalogSource catalog, const DTVersionData& record);
ItemPage RenderCatalogObjectPage(CatalogSource catalog, const DTVersionData& record);
ItemPage RenderCatalogEntryPage(CatalogSource catalog, const DTVersionData& record);

CString MethodImageName(WORD method);
CString SessionFlagsText(DWORD flags);
