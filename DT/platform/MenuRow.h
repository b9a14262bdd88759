#pragma once

// The rows of table-driven context menus, which device objects adjust too.

#include "framework/Win32.h"

class CMenu;

inline constexpr UINT PMF_SKIP = 0x80000;            // the row is left out
inline constexpr UINT PMF_OWNER_ITEMS = 0x20000000;  // the owner supplies the entries for this place
inline constexpr UINT PMF_END = 0x40000000;          // the whole flags of the row that ends a table

// A row of a menu table. One with MF_POPUP is followed by its own table, with its own end row.
struct PM_STRUCT {
    UINT flags;
    UINT text;
    UINT command;
    UINT bitmap;
};

// Routed to a table's owner for each row, just before it is appended.
inline constexpr UINT DTN_MENU_ITEM_STATE = 0x8002;

struct NMMENUITEMSTATE {
    NMHDR hdr{nullptr, 0, DTN_MENU_ITEM_STATE};
    // A copy, whose flags the owner may change.
    PM_STRUCT* row = nullptr;
    // The menu being built. For a PMF_OWNER_ITEMS row the owner either appends to it and sets this to null, or puts a
    // sub-menu of its own here, made with new, and gives it up.
    CMenu* menu = nullptr;
};
