#pragma once

// What the gallery's checks cannot see in panes: labels that run past the right edge of the window that shows them.

#include <string>
#include <vector>

#include "framework/Win32.h"

namespace cut {

// The labels of a tree's expanded items that end beyond its client area.
inline std::vector<std::string> TreeLabels(HWND tree) {
    RECT client{};
    ::GetClientRect(tree, &client);
    std::vector<std::string> cut;
    for (HTREEITEM item = TreeView_GetRoot(tree); item != nullptr; item = TreeView_GetNextVisible(tree, item)) {
        RECT label{};
        if (!TreeView_GetItemRect(tree, item, &label, TRUE) || label.right <= client.right) continue;
        char text[256] = {};
        TVITEMA request{.mask = TVIF_TEXT, .hItem = item, .pszText = text, .cchTextMax = sizeof text};
        ::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&request));
        cut.emplace_back(text);
    }
    return cut;
}

// The columns of a report list whose headings end beyond its client area.
inline std::vector<std::string> Columns(HWND list) {
    RECT client{};
    ::GetClientRect(list, &client);
    const HWND header = ListView_GetHeader(list);
    std::vector<std::string> cut;
    for (int column = 0; column < Header_GetItemCount(header); ++column) {
        RECT heading{};
        if (!Header_GetItemRect(header, column, &heading) || heading.right <= client.right) continue;
        char text[256] = {};
        HDITEMA request{.mask = HDI_TEXT, .pszText = text, .cchTextMax = sizeof text};
        ::SendMessageA(header, HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&request));
        cut.emplace_back(text);
    }
    return cut;
}

// The labels of a list of large icons that have a word wider than the room under the icon, which the list shortens.
inline std::vector<std::string> IconLabels(HWND list) {
    std::vector<std::string> cut;
    const HDC dc = ::GetDC(list);
    const HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(list, WM_GETFONT, 0, 0)));
    for (int item = 0; item < ListView_GetItemCount(list); ++item) {
        RECT label{};
        ListView_GetItemRect(list, item, &label, LVIR_LABEL);
        char text[256] = {};
        ListView_GetItemText(list, item, 0, text, sizeof text);
        RECT needed{0, 0, label.right - label.left, 0};
        ::DrawTextA(dc, text, -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
        if (needed.right - needed.left > label.right - label.left) cut.emplace_back(text);
    }
    ::SelectObject(dc, previous);
    ::ReleaseDC(list, dc);
    return cut;
}

}  // namespace cut
