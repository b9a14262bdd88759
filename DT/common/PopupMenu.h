#pragma once

// Context menus, built from the static tables of the windows that contribute to them.

#include <memory>
#include <vector>

#include "DT/common/Api.h"
#include "DT/platform/MenuRow.h"
#include "framework/Menu.h"
#include "framework/Wnd.h"
#include "framework/gdi/GdiObjects.h"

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
DT_API const PM_STRUCT* BuildPMPopupMenu(CChainPopupMenu* menu, const PM_STRUCT* table, CCmdTarget* owner);
