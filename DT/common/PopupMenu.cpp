/*
 * Turns static row tables into popup menus. The owner's command route may change the flags in a
 * copy of each row before it is appended, and nested rows become sub-menus by recursion. The menu
 * object keeps its sub-menus and bitmaps alive.
 */
#include "DT/common/PopupMenu.h"

#include "framework/Resources.h"

namespace {

CString ItemText(UINT textId) {
    return "  " + LoadText(textId);
}

}  // namespace

void CChainPopupMenu::AppendItem(UINT flags, const PM_STRUCT& row) {
    if ((flags & PMF_SKIP) != 0) return;
    AppendMenu(flags, row.command, ItemText(row.text));
    if ((flags & MF_SEPARATOR) != 0 || row.bitmap == 0) return;

    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->LoadBitmap(row.bitmap)) return;
    SetMenuItemBitmaps(row.command, MF_BYCOMMAND, *bitmap, *bitmap);
    // Windows does not take over item bitmaps, so they have to live as long as the menu.
    m_bitmaps.push_back(std::move(bitmap));
}

void CChainPopupMenu::AppendSubMenu(UINT flags, UINT textId, std::unique_ptr<CMenu> subMenu) {
    if ((flags & PMF_SKIP) == 0) AppendMenu(flags, reinterpret_cast<UINT_PTR>(subMenu->m_hMenu), ItemText(textId));
    m_subMenus.push_back(std::move(subMenu));
}

const PM_STRUCT* BuildPMPopupMenu(CChainPopupMenu* menu, const PM_STRUCT* table, CCmdTarget* owner) {
    if (menu->m_hMenu == nullptr) menu->CreatePopupMenu();

    const PM_STRUCT* row = table;
    for (; row->flags != PMF_END; ++row) {
        PM_STRUCT adjusted = *row;
        NMMENUITEMSTATE packet{.row = &adjusted, .menu = menu};
        owner->RouteNotify(packet.hdr);

        if ((adjusted.flags & PMF_OWNER_ITEMS) != 0) {
            // The handler added its items straight to this menu, or had none. A menu of its own is
            // taken over below.
            if (packet.menu == nullptr || packet.menu == menu) continue;
            menu->AppendSubMenu(MF_POPUP, row->text, std::unique_ptr<CMenu>{packet.menu});
        } else if ((row->flags & MF_POPUP) != 0) {
            const UINT textId = row->text;
            auto subMenu = std::make_unique<CChainPopupMenu>();
            // Returns the nested table's end row, which ++row then steps over: with the popup at 0
            // and its end at 3, the loop goes on at 4. A skipped sub-menu is built too, since this
            // is how its rows are passed.
            row = BuildPMPopupMenu(subMenu.get(), row + 1, owner);
            menu->AppendSubMenu(adjusted.flags, textId, std::move(subMenu));
        } else {
            menu->AppendItem(adjusted.flags, *row);
        }
    }
    return row;
}
