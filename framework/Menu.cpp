#include "framework/Menu.h"

#include <unordered_map>

#include "framework/Resources.h"
#include "framework/Wnd.h"

namespace {

std::unordered_map<HMENU, CMenu> g_borrowers;

}  // namespace

CMenu* CMenu::FromHandle(HMENU menu) {
    if (menu == nullptr) return nullptr;
    CMenu& borrower = g_borrowers[menu];
    borrower.m_hMenu = menu;
    borrower.m_borrowed = true;
    return &borrower;
}

void CMenu::DeleteTempMap() {
    std::erase_if(g_borrowers, [](const auto& entry) { return !::IsMenu(entry.first); });
}

BOOL CMenu::LoadMenu(UINT id) {
    return Attach(::LoadMenu(AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_MENU), MAKEINTRESOURCE(id)));
}

BOOL CMenu::Attach(HMENU menu) {
    DestroyMenu();
    m_hMenu = menu;
    return menu != nullptr;
}

void CMenu::DestroyMenu() {
    HMENU menu = Detach();
    if (menu != nullptr && !m_borrowed) ::DestroyMenu(menu);
}

CString CMenu::GetMenuString(UINT item, UINT flags) const {
    const int length = ::GetMenuString(m_hMenu, item, nullptr, 0, flags);
    CString text;
    ::GetMenuString(m_hMenu, item, text.GetBuffer(length), length + 1, flags);
    text.ReleaseBuffer();
    return text;
}

BOOL CMenu::SetMenuString(UINT item, const char* text, UINT flags) {
    const MENUITEMINFO info{.cbSize = sizeof info, .fMask = MIIM_STRING, .dwTypeData = const_cast<char*>(text)};
    return ::SetMenuItemInfo(m_hMenu, item, (flags & MF_BYPOSITION) != 0, &info);
}

void CMenu::UpdateItems(CCmdTarget* target, BOOL disableWithoutHandler) {
    constexpr UINT kFirstSystemCommand = 0xF000;
    CCmdUI item;
    item.m_pMenu = this;
    // A handler may add or remove items.
    for (; static_cast<int>(item.m_nIndex) < GetMenuItemCount(); ++item.m_nIndex) {
        item.m_nIndexMax = GetMenuItemCount();
        item.m_nID = GetMenuItemID(static_cast<int>(item.m_nIndex));
        item.DoUpdate(target, disableWithoutHandler && item.m_nID < kFirstSystemCommand);
    }
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, HandleOf(owner), nullptr);
}
