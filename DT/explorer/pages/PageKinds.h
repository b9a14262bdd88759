#pragma once

// Which property page an item type has.

#include "framework/Win32.h"

enum class PageKind {
    None,   // no object view either: the empty frame
    Blank,  // an object view, but nothing to show
    Hint,
    Group,
    MediaObject,
    Machine,
    Generic,
    Drive,
    Folder,
    Path,
    File,
    FileDetail,
    Context,
    Domain,
    Name,
    DbAgent,
    DbObject,
    ObjectInfo,
    Media,
    CatalogEntry,
    CatalogObject,
    CatalogTape,
    CatalogSession,
    CatalogSize,
};

PageKind PageKindOf(UINT itemType);

// Whether the item type has options of its own.
bool HasOptionsButton(UINT itemType);
// Whether its page offers them.
bool ShowsOptionsButton(UINT itemType);
