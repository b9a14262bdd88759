#include "framework/controls/TabCtrl.h"

int CTabCtrl::InsertItem(int index, LPCSTR text, int image, LPARAM data) {
    TCITEMA info{};
    info.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
    info.pszText = const_cast<LPSTR>(text);
    info.iImage = image;
    info.lParam = data;
    return InsertItem(index, &info);
}

CString CTabCtrl::GetItemText(int index) const {
    return ReadGrowingText([&](char* buffer, int size) {
        TCITEMA info{};
        info.mask = TCIF_TEXT;
        info.pszText = buffer;
        info.cchTextMax = size;
        return GetItem(index, &info) ? info.pszText : nullptr;
    });
}

BOOL CTabCtrl::SetItemText(int index, LPCSTR text) {
    TCITEMA info{};
    info.mask = TCIF_TEXT;
    info.pszText = const_cast<LPSTR>(text);
    return SetItem(index, &info);
}
