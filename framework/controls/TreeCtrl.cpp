#include "framework/controls/TreeCtrl.h"

namespace {

TVITEMA ItemQuery(HTREEITEM item, UINT mask) {
    TVITEMA info{};
    info.mask = mask;
    info.hItem = item;
    return info;
}

TVITEMA ItemValues(HTREEITEM item, UINT mask, LPCSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                   LPARAM data) {
    TVITEMA info = ItemQuery(item, mask);
    info.pszText = const_cast<LPSTR>(text);
    info.iImage = image;
    info.iSelectedImage = selectedImage;
    info.state = state;
    info.stateMask = stateMask;
    info.lParam = data;
    return info;
}

}  // namespace

HTREEITEM CTreeCtrl::InsertItem(UINT mask, LPCSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                                LPARAM data, HTREEITEM parent, HTREEITEM after) {
    TVINSERTSTRUCTA info{};
    info.hParent = parent;
    info.hInsertAfter = after;
    info.item = ItemValues(nullptr, mask, text, image, selectedImage, state, stateMask, data);
    return InsertItem(&info);
}

BOOL CTreeCtrl::SetItem(HTREEITEM item, UINT mask, LPCSTR text, int image, int selectedImage, UINT state,
                        UINT stateMask, LPARAM data) {
    const TVITEMA info = ItemValues(item, mask, text, image, selectedImage, state, stateMask, data);
    return SetItem(&info);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
    return ReadGrowingText([&](char* buffer, int size) {
        TVITEMA info = ItemQuery(item, TVIF_TEXT);
        info.pszText = buffer;
        info.cchTextMax = size;
        return GetItem(&info) ? info.pszText : nullptr;
    });
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
    TVITEMA info = ItemQuery(item, TVIF_PARAM);
    return GetItem(&info) ? static_cast<DWORD_PTR>(info.lParam) : 0;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
    TVITEMA info = ItemQuery(item, kBothImages);
    if (!GetItem(&info)) return FALSE;
    image = info.iImage;
    selectedImage = info.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
    TVITEMA info = ItemQuery(item, TVIF_CHILDREN);
    return GetItem(&info) && info.cChildren != 0;
}

BOOL CTreeCtrl::SetItemHasChildren(HTREEITEM item, BOOL hasChildren) {
    TVITEMA info = ItemQuery(item, TVIF_CHILDREN);
    info.cChildren = hasChildren ? 1 : 0;
    return SetItem(&info);
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const {
    // The message reads the item from the start of the rectangle that it then fills.
    *reinterpret_cast<HTREEITEM*>(rect) = item;
    return Send(TVM_GETITEMRECT, textOnly, rect);
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
    TVHITTESTINFO info{};
    info.pt = point;
    const HTREEITEM item = HitTest(&info);
    if (flags != nullptr) *flags = info.flags;
    return item;
}
