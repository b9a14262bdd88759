#pragma once

#include <utility>

#include "framework/Object.h"
#include "framework/String.h"

class CCmdTarget;
class CWnd;

// A menu. It destroys the handle that it created, loaded or was given with Attach.
class FW_API CMenu : public CObject {
public:
    CMenu() = default;
    ~CMenu() override { DestroyMenu(); }

    // An object that only borrows the handle. It lasts at least as long as the menu.
    static CMenu* FromHandle(HMENU menu);
    static void DeleteTempMap();

    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }

    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    BOOL LoadMenu(UINT id);
    BOOL Attach(HMENU menu);
    HMENU Detach() { return std::exchange(m_hMenu, nullptr); }
    void DestroyMenu();

    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const char* text = nullptr) {
        return ::AppendMenu(m_hMenu, flags, id, text);
    }
    BOOL DeleteMenu(UINT item, UINT flags) { return ::DeleteMenu(m_hMenu, item, flags); }
    BOOL RemoveMenu(UINT item, UINT flags) { return ::RemoveMenu(m_hMenu, item, flags); }

    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
    CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
    CString GetMenuString(UINT item, UINT flags) const;
    BOOL SetMenuString(UINT item, const char* text, UINT flags);

    UINT EnableMenuItem(UINT item, UINT flags) { return ::EnableMenuItem(m_hMenu, item, flags); }
    UINT CheckMenuItem(UINT item, UINT flags) { return ::CheckMenuItem(m_hMenu, item, flags); }
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags) {
        return ::CheckMenuRadioItem(m_hMenu, first, last, item, flags);
    }
    BOOL SetMenuItemBitmaps(UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked) {
        return ::SetMenuItemBitmaps(m_hMenu, item, flags, unchecked, checked);
    }

    // Has the target's update handlers set the state of each item; sub-menus are left for when they open.
    void UpdateItems(CCmdTarget* target, BOOL disableWithoutHandler);

    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner);

    HMENU m_hMenu = nullptr;

private:
    bool m_borrowed = false;
};
