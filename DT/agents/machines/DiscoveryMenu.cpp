#include "DT/agents/machines/DiscoveryMenu.h"

#include "DT/agents/machines/MachineIds.h"
#include "framework/Menu.h"
#include "framework/Wnd.h"

void TrackDiscoveryMenu(CWnd& owner) {
    CMenu menu;
    POINT cursor{};
    if (!menu.LoadMenu(IDR_DISCOVERY_MENU) || !GetCursorPos(&cursor)) return;
    ::TrackPopupMenu(::GetSubMenu(menu.GetSafeHmenu(), 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0,
                     owner.m_hWnd, nullptr);
}

void PostButtonClick(CWnd& dialog, int buttonId) {
    const HWND button = ::GetDlgItem(dialog.m_hWnd, buttonId);
    dialog.PostMessage(WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}
