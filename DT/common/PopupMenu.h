#pragma once

// Context menus, built from the static tables of the windows that contribute to them.

#include <memory>
#include <vector>

#include "DT/common/Api.h"
#include "framework/Menu.h"
#include "framework/Wnd.h"
#include "framework/gdi/GdiObjects.h"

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

// A popup menu that owns its items' bitmaps and its sub-menus.
class DT_API CChainPopupMenu : public CMenu {
public:
    void AppendItem(UINT flags, const PM_STRUCT& row);
    // Keeps the sub-menu; with PMF_SKIP it is not shown.
    void AppendSubMenu(UINT flags, UINT textId, std::unique_ptr<CMenu> subMenu);

private:
    std::vector<std::unique_ptr<CMenu>> m_subMenus;
    std::vector<std::unique_ptr<CBitmap>> m_bitmaps;
};

// Appends a table to the menu, which gets a handle if it has none. Returns the table's end row.
DT_API const PM_STRUCT* BuildPMPopupMenu(CChainPopupMenu* menu, const PM_STRUCT* table, CWnd* owner);
