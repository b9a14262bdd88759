/*
 * Turns calls with plain arguments into the structures that the system's list view takes. Two
 * local helpers fill an LVITEMA, whose mask tells the control which fields count, and the methods
 * send it or pass it to an overload that takes the structure. Texts are read through
 * ReadGrowingText, which repeats the query with a larger buffer until the text fits.
 */
#include "framework/controls/ListCtrl.h"

namespace {

LVITEMA ItemQuery(UINT mask, int item, int subItem = 0) {
    LVITEMA info{};
    info.mask = mask;
    info.iItem = item;
    info.iSubItem = subItem;
    return info;
}

// Fills in all values regardless of the mask; the control ignores those whose mask bit is not set.
// The const_cast only satisfies the structure, which serves for reading and writing alike.
LVITEMA ItemValues(UINT mask, int item, int subItem, LPCSTR text, int image, UINT state, UINT stateMask, LPARAM data) {
    LVITEMA info = ItemQuery(mask, item, subItem);
    info.pszText = const_cast<LPSTR>(text);
    info.iImage = image;
    info.state = state;
    info.stateMask = stateMask;
    info.lParam = data;
    return info;
}

}  // namespace

int CListCtrl::GetColumnCount() const {
    // A list view may have no header, as when it was never in report view; it then counts as
    // having no columns.
    const HWND header = GetHeader();
    return header != nullptr ? static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int CListCtrl::InsertColumn(int column, LPCSTR title, int format, int width, int subItem) {
    LVCOLUMNA info{};
    // -1 for the width or the subitem means "not given": its mask bit stays off, so the -1 stored
    // below is not used.
    info.mask = LVCF_TEXT | LVCF_FMT | (width != -1 ? LVCF_WIDTH : 0) | (subItem != -1 ? LVCF_SUBITEM : 0);
    info.pszText = const_cast<LPSTR>(title);
    info.fmt = format;
    info.cx = width;
    info.iSubItem = subItem;
    return InsertColumn(column, &info);
}

CString CListCtrl::GetColumnTitle(int column) const {
    return ReadGrowingText([&](char* buffer, int size) {
        LVCOLUMNA info{};
        info.mask = LVCF_TEXT;
        info.pszText = buffer;
        info.cchTextMax = size;
        // Null tells ReadGrowingText to stop and return an empty title.
        return GetColumn(column, &info) ? info.pszText : nullptr;
    });
}

int CListCtrl::InsertItem(UINT mask, int item, LPCSTR text, UINT state, UINT stateMask, int image, LPARAM data) {
    const LVITEMA info = ItemValues(mask, item, 0, text, image, state, stateMask, data);
    return InsertItem(&info);
}

BOOL CListCtrl::SetItem(int item, int subItem, UINT mask, LPCSTR text, int image, UINT state, UINT stateMask,
                        LPARAM data) {
    const LVITEMA info = ItemValues(mask, item, subItem, text, image, state, stateMask, data);
    return SetItem(&info);
}

CString CListCtrl::GetItemText(int item, int subItem) const {
    return ReadGrowingText([&](char* buffer, int size) {
        LVITEMA info = ItemQuery(LVIF_TEXT, item, subItem);
        info.pszText = buffer;
        info.cchTextMax = size;
        Send(LVM_GETITEMTEXTA, item, &info);
        // The control may point pszText at a text of its own instead of filling the buffer, so the
        // pointer is read back after the call.
        return info.pszText;
    });
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCSTR text) {
    LVITEMA info = ItemQuery(LVIF_TEXT, item, subItem);
    info.pszText = const_cast<LPSTR>(text);
    return Send(LVM_SETITEMTEXTA, item, &info);
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
    LVITEMA info = ItemQuery(LVIF_PARAM, item);
    // 0 can mean a failed query as well as stored data of 0.
    return GetItem(&info) ? static_cast<DWORD_PTR>(info.lParam) : 0;
}

int CListCtrl::GetItemImage(int item) const {
    LVITEMA info = ItemQuery(LVIF_IMAGE, item);
    return GetItem(&info) ? info.iImage : -1;
}

// Only the state bits set in `mask` change; an item of -1 applies the change to every item.
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    LVITEMA info = ItemQuery(LVIF_STATE, item);
    info.state = state;
    info.stateMask = mask;
    return Send(LVM_SETITEMSTATE, item, &info);
}

std::vector<int> CListCtrl::GetSelectedItems() const {
    std::vector<int> items;
    // Each search starts after the item found last, so the indices come out in ascending order; -1
    // ends the loop.
    for (int item = GetFirstSelectedItem(); item >= 0; item = GetNextItem(item, LVNI_SELECTED)) items.push_back(item);
    return items;
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT part) const {
    // The message reads the wanted part from `left` before it overwrites the rectangle.
    rect->left = static_cast<LONG>(part);
    return Send(LVM_GETITEMRECT, item, rect);
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int part, RECT& rect) const {
    // Here the rectangle carries two inputs: the part in `left` and the one-based subitem in
    // `top`.
    rect.left = part;
    rect.top = subItem;
    return Send(LVM_GETSUBITEMRECT, item, &rect);
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
    LVHITTESTINFO info{};
    info.pt = point;
    const int item = HitTest(&info);
    // The flags are filled in even when no item is hit and the result is -1.
    if (flags != nullptr) *flags = info.flags;
    return item;
}
