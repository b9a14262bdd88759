#pragma once

#include "framework/String.h"
#include "framework/Win32.h"

class CChainPopupMenu;

// Both travel through command routing (CCmdTarget::RouteNotify), not as window messages. A handler that returns FALSE
// lets the next target on the route see the same packet.
constexpr UINT DTN_FILL_CONTEXT_MENU = 0x8001;
constexpr UINT DTN_OBJECT_SELECTED = 0x8066;

// Names a provider object. The provider manager finds the provider by the kind and the key text.
struct DMObjectKey {
    DWORD flags = 0;
    DWORD kind = 0;
    CString key;
    CString label;
};

// What happened to the object that a DTN_OBJECT_SELECTED reports.
enum class ObjectAction : int {
    Opened = 0,  // double click or Enter on a list row
    Selected = 1,
    Refreshed = 2,  // the same object again, after a refresh
    Changed = 3,    // a command changed it
    Reselected = 5  // sent by other modules only; treated like Selected
};

// The packet of DTN_OBJECT_SELECTED. It lives on the sender's stack: receivers keep no pointer into it.
struct NMOBJECTSELECTED {
    NMHDR hdr{nullptr, 0, DTN_OBJECT_SELECTED};
    CString name;
    DMObjectKey key;
    CString path;
    ObjectAction action = ObjectAction::Opened;
    DWORD flags = 0;
};

// The packet of DTN_FILL_CONTEXT_MENU: every handler on the route appends its entries to the menu.
struct NMFILLCONTEXTMENU {
    NMHDR hdr{nullptr, 0, DTN_FILL_CONTEXT_MENU};
    CChainPopupMenu* menu = nullptr;
    int x = 0;  // screen position of the request
    int y = 0;
};
