#include "framework/controls/Button.h"

#include <string>

#include "framework/gdi/DC.h"

namespace {

// A single line of text beside a box; a label of several lines wraps at the edge of the control.
bool HasLabelBesideBox(HWND window) {
    char className[16] = {};
    ::GetClassName(window, className, sizeof className);
    const LONG style = ::GetWindowLong(window, GWL_STYLE);
    switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return ::lstrcmpi(className, WC_BUTTONA) == 0 &&
                   (style & (BS_PUSHLIKE | BS_ICON | BS_BITMAP | BS_MULTILINE)) == 0;
        default: return false;
    }
}

int MeasuredWidth(const CDC& dc, const CString& text) {
    CRect box;
    ::DrawText(dc, text, text.GetLength(), &box, DT_SINGLELINE | DT_CALCRECT);
    return box.Width();
}

}  // namespace

void LeaveRoomForLabelInk(HWND parent) {
    // Each blank is a few pixels wide, and no face draws a label more than a few pixels wider than it measures it.
    constexpr int kMostBlanks = 8;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!HasLabelBesideBox(child)) continue;
        // The text that the control draws: a window of ours may tell none while it is hidden or disabled.
        std::string buffer(::DefWindowProc(child, WM_GETTEXTLENGTH, 0, 0) + 1, '\0');
        buffer.resize(::DefWindowProc(child, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data())));
        const CString text = buffer;
        if (text.IsEmpty()) continue;
        const CWnd* button = CWnd::FromHandle(child);
        CClientDC dc{button};
        const ScopedSelection font{dc, button->GetFont()};
        const int ink = DrawnTextWidth(dc, text, MeasuredWidth(dc, text), DT_SINGLELINE);
        CString label = text;
        for (int blanks = 0; blanks < kMostBlanks && MeasuredWidth(dc, label) < ink; ++blanks) label += ' ';
        if (label.GetLength() != text.GetLength()) ::SetWindowText(child, label);
    }
}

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
