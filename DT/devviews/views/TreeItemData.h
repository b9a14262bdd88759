#pragma once

#include "DT/common/ObjectKey.h"
#include "DT/devviews/views/NaturalText.h"
#include "DT/devviews/views/ProviderAccess.h"

// What the object tree keeps for each of its items.
struct DMTreeItemData {
    DMObjectKey key;
    ObjectProviderPtr provider;  // only on a provider root whose children were read
    NaturalText text;            // the sort key, and the text given to the control; empty on top-level items
    COLORREF textColor = kDefaultTextColor;

    bool IsProviderRoot() const { return key.kind != DM_KIND_CHILD; }
    bool MayHaveChildren() const { return (key.flags & (DM_KEY_LEAF | DM_KEY_FILE)) == 0; }
};

// A busy object's state index is kept in the overlay bits of its item, raised by this.
constexpr UINT kBusyOverlay = 8;
