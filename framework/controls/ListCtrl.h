#pragma once

#include "framework/controls/Control.h"

#include <vector>

// The row of column titles above a report list.
class FW_API CHeaderCtrl : public CControl {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_HEADERA, "", style, rect, parent, id);
    }

    int GetItemCount() const { return Send(HDM_GETITEMCOUNT); }
    int InsertItem(int index, const HDITEMA* item) { return Send(HDM_INSERTITEMA, index, item); }
    BOOL DeleteItem(int index) { return Send(HDM_DELETEITEM, index); }
    BOOL GetItem(int index, HDITEMA* item) const { return Send(HDM_GETITEMA, index, item); }
    BOOL SetItem(int index, const HDITEMA* item) { return Send(HDM_SETITEMA, index, item); }
    BOOL GetItemRect(int index, LPRECT rect) const { return Send(HDM_GETITEMRECT, index, rect); }
    BOOL Layout(HDLAYOUT* layout) { return Send(HDM_LAYOUT, 0, layout); }
    int OrderToIndex(int order) const { return Send(HDM_ORDERTOINDEX, order); }
    HIMAGELIST SetImageList(const CImageList* images) {
        return Send<HIMAGELIST>(HDM_SETIMAGELIST, 0, HandleOf(images));
    }
};

// A list view: rows in columns, or icons. It adds no data to CWnd, so a view can lend it its window.
class FW_API CListCtrl : public CControl {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) { return CreateEx(0, style, rect, parent, id); }
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::CreateEx(exStyle, WC_LISTVIEWA, "", style | WS_CHILD, rect, parent, id);
    }

    // The list's own LVS_EX_ styles.
    DWORD GetExtendedStyle() const { return Send<DWORD>(LVM_GETEXTENDEDLISTVIEWSTYLE); }
    DWORD SetExtendedStyle(DWORD style) { return Send<DWORD>(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style); }
    // Without LVS_SHAREIMAGELISTS the list destroys its image lists with itself.
    HIMAGELIST SetImageList(const CImageList* images, int kind) {
        return Send<HIMAGELIST>(LVM_SETIMAGELIST, kind, HandleOf(images));
    }
    HIMAGELIST GetImageList(int kind) const { return Send<HIMAGELIST>(LVM_GETIMAGELIST, kind); }
    COLORREF GetBkColor() const { return Send<COLORREF>(LVM_GETBKCOLOR); }
    BOOL SetBkColor(COLORREF color) { return Send(LVM_SETBKCOLOR, 0, color); }
    BOOL SetTextColor(COLORREF color) { return Send(LVM_SETTEXTCOLOR, 0, color); }
    BOOL SetTextBkColor(COLORREF color) { return Send(LVM_SETTEXTBKCOLOR, 0, color); }
    int GetStringWidth(LPCSTR text) const { return Send(LVM_GETSTRINGWIDTHA, 0, text); }

    // Columns
    HWND GetHeader() const { return Send<HWND>(LVM_GETHEADER); }
    int GetColumnCount() const;
    int InsertColumn(int column, const LVCOLUMNA* info) { return Send(LVM_INSERTCOLUMNA, column, info); }
    int InsertColumn(int column, LPCSTR title, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column) { return Send(LVM_DELETECOLUMN, column); }
    BOOL GetColumn(int column, LVCOLUMNA* info) const { return Send(LVM_GETCOLUMNA, column, info); }
    BOOL SetColumn(int column, const LVCOLUMNA* info) { return Send(LVM_SETCOLUMNA, column, info); }
    CString GetColumnTitle(int column) const;
    int GetColumnWidth(int column) const { return Send(LVM_GETCOLUMNWIDTH, column); }
    BOOL SetColumnWidth(int column, int width) { return Send(LVM_SETCOLUMNWIDTH, column, width); }

    // Items
    int GetItemCount() const { return Send(LVM_GETITEMCOUNT); }
    void SetItemCount(int count) { Send(LVM_SETITEMCOUNT, count); }
    BOOL SetItemCountEx(int count, DWORD flags = LVSICF_NOINVALIDATEALL) {
        return Send(LVM_SETITEMCOUNT, count, flags);
    }
    int InsertItem(const LVITEMA* info) { return Send(LVM_INSERTITEMA, 0, info); }
    int InsertItem(int item, LPCSTR text) { return InsertItem(LVIF_TEXT, item, text, 0, 0, 0, 0); }
    int InsertItem(int item, LPCSTR text, int image) {
        return InsertItem(LVIF_TEXT | LVIF_IMAGE, item, text, 0, 0, image, 0);
    }
    int InsertItem(UINT mask, int item, LPCSTR text, UINT state, UINT stateMask, int image, LPARAM data);
    BOOL DeleteItem(int item) { return Send(LVM_DELETEITEM, item); }
    BOOL DeleteAllItems() { return Send(LVM_DELETEALLITEMS); }
    BOOL GetItem(LVITEMA* info) const { return Send(LVM_GETITEMA, 0, info); }
    BOOL SetItem(const LVITEMA* info) { return Send(LVM_SETITEMA, 0, info); }
    BOOL SetItem(int item, int subItem, UINT mask, LPCSTR text, int image, UINT state, UINT stateMask, LPARAM data);
    CString GetItemText(int item, int subItem) const;
    BOOL SetItemText(int item, int subItem, LPCSTR text);
    DWORD_PTR GetItemData(int item) const;
    BOOL SetItemData(int item, DWORD_PTR data) {
        return SetItem(item, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(data));
    }
    int GetItemImage(int item) const;
    BOOL SetItemImage(int item, int image) { return SetItem(item, 0, LVIF_IMAGE, nullptr, image, 0, 0, 0); }
    // Item -1 of SetItemState is every item.
    UINT GetItemState(int item, UINT mask) const { return Send<UINT>(LVM_GETITEMSTATE, item, mask); }
    BOOL SetItemState(int item, UINT state, UINT mask);
    BOOL GetCheck(int item) const { return GetItemState(item, LVIS_STATEIMAGEMASK) == kChecked; }
    BOOL SetCheck(int item, BOOL check = TRUE) {
        return SetItemState(item, check ? kChecked : kUnchecked, LVIS_STATEIMAGEMASK);
    }
    int FindItem(const LVFINDINFOA* info, int startAfter = -1) const { return Send(LVM_FINDITEMA, startAfter, info); }
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data) { return Send(LVM_SORTITEMS, data, compare); }

    // Selection
    int GetNextItem(int startAfter, int flags) const { return Send(LVM_GETNEXTITEM, startAfter, flags); }
    UINT GetSelectedCount() const { return Send<UINT>(LVM_GETSELECTEDCOUNT); }
    int GetFirstSelectedItem() const { return GetNextItem(-1, LVNI_SELECTED); }
    std::vector<int> GetSelectedItems() const;
    int GetSelectionMark() const { return Send(LVM_GETSELECTIONMARK); }
    int SetSelectionMark(int item) { return Send(LVM_SETSELECTIONMARK, 0, item); }

    // Geometry and painting
    BOOL GetItemRect(int item, LPRECT rect, UINT part) const;
    BOOL GetSubItemRect(int item, int subItem, int part, RECT& rect) const;
    int HitTest(LVHITTESTINFO* info) const { return Send(LVM_HITTEST, 0, info); }
    int HitTest(CPoint point, UINT* flags = nullptr) const;
    int SubItemHitTest(LVHITTESTINFO* info) const { return Send(LVM_SUBITEMHITTEST, 0, info); }
    int GetTopIndex() const { return Send(LVM_GETTOPINDEX); }
    int GetCountPerPage() const { return Send(LVM_GETCOUNTPERPAGE); }
    BOOL EnsureVisible(int item, BOOL partialIsEnough) { return Send(LVM_ENSUREVISIBLE, item, partialIsEnough); }
    BOOL Scroll(CSize distance) { return Send(LVM_SCROLL, distance.cx, distance.cy); }
    BOOL RedrawItems(int first, int last) { return Send(LVM_REDRAWITEMS, first, last); }
    BOOL Update(int item) { return Send(LVM_UPDATE, item); }
    BOOL Arrange(UINT alignment) { return Send(LVM_ARRANGE, alignment); }
    HWND EditLabel(int item) { return Send<HWND>(LVM_EDITLABELA, item); }
    HWND GetEditControl() const { return Send<HWND>(LVM_GETEDITCONTROL); }

private:
    static constexpr UINT kUnchecked = INDEXTOSTATEIMAGEMASK(1);
    static constexpr UINT kChecked = INDEXTOSTATEIMAGEMASK(2);
};
