#include "framework/controls/Button.h"

BOOL CBitmapButton::LoadBitmaps(UINT normalId, UINT pushedId, UINT focusedId, UINT disabledId) {
    const auto load = [](CBitmap& bitmap, UINT id) {
        bitmap.DeleteObject();
        return id == 0 || bitmap.LoadBitmap(id);
    };
    return load(m_normal, normalId) && load(m_pushed, pushedId) && load(m_focused, focusedId) &&
           load(m_disabled, disabledId);
}

void CBitmapButton::SizeToContent() {
    BITMAP info{};
    if (GetObjectA(m_normal.GetSafeHandle(), sizeof info, &info) == 0) return;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HGDIOBJ CBitmapButton::BitmapFor(UINT itemState) const {
    if ((itemState & ODS_SELECTED) != 0 && m_pushed.GetSafeHandle() != nullptr) return m_pushed.GetSafeHandle();
    if ((itemState & ODS_FOCUS) != 0 && m_focused.GetSafeHandle() != nullptr) return m_focused.GetSafeHandle();
    if ((itemState & ODS_DISABLED) != 0 && m_disabled.GetSafeHandle() != nullptr) return m_disabled.GetSafeHandle();
    return m_normal.GetSafeHandle();
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT item) {
    const HGDIOBJ bitmap = BitmapFor(item->itemState);
    if (bitmap == nullptr) return;
    DrawStateA(item->hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, item->rcItem.left, item->rcItem.top, 0,
               0, DST_BITMAP);
}
