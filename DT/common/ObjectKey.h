#pragma once

#include "framework/String.h"
#include "framework/Win32.h"

class CChainPopupMenu;
class CWnd;

// Both travel through command routing (CCmdTarget::RouteNotify), not as window messages. A handler that returns FALSE
// lets the next target on the route see the same packet.
constexpr UINT DTN_FILL_CONTEXT_MENU = 0x8001;
constexpr UINT DTN_OBJECT_SELECTED = 0x8066;

// The flags of a DMObjectKey.
constexpr DWORD DM_KEY_CONTINUES = 0x1;  // its path goes on in its parent
constexpr DWORD DM_KEY_LEAF = 0x2;       // it has no children
constexpr DWORD DM_KEY_SEGMENT = 0x8;    // its key text is a segment of paths
constexpr DWORD DM_KEY_FILE = 0x10;      // a medium, slot or tape set

// The kind of an object inside the provider of an enclosing object. Every other kind is a provider's root.
constexpr DWORD DM_KIND_CHILD = 1;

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
    Refreshed = 2,      // the same object again, after a refresh
    Changed = 3,        // a command changed or removed it
    ProviderEvent = 5,  // a refresh that a provider event caused
};

// Flags of a report with the action Selected.
constexpr DWORD kRestoredAfterRefresh = 0x2;
constexpr DWORD kReportedOnFocus = 0x10;  // nothing changed: the sender got the focus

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

// Has the pane's command route fill a menu, and shows it when anything was appended. Its commands go to the pane.
void ShowContextMenu(CWnd& pane, POINT position);
