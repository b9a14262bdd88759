#pragma once

#include "framework/controls/Control.h"

// A tree view.
class FW_API CTreeCtrl : public CControl {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) { return CreateEx(0, style, rect, parent, id); }
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::CreateEx(exStyle, WC_TREEVIEWA, "", style | WS_CHILD, rect, parent, id);
    }

    HIMAGELIST SetImageList(const CImageList* images, int kind) {
        return Send<HIMAGELIST>(TVM_SETIMAGELIST, kind, HandleOf(images));
    }
    HIMAGELIST GetImageList(int kind) const { return Send<HIMAGELIST>(TVM_GETIMAGELIST, kind); }
    UINT GetIndent() const { return Send<UINT>(TVM_GETINDENT); }
    void SetIndent(UINT indent) { Send(TVM_SETINDENT, indent); }
    int GetItemHeight() const { return Send(TVM_GETITEMHEIGHT); }
    int SetItemHeight(int height) { return Send(TVM_SETITEMHEIGHT, height); }
    COLORREF SetBkColor(COLORREF color) { return Send<COLORREF>(TVM_SETBKCOLOR, 0, color); }
    COLORREF SetTextColor(COLORREF color) { return Send<COLORREF>(TVM_SETTEXTCOLOR, 0, color); }

    // Items
    UINT GetCount() const { return Send<UINT>(TVM_GETCOUNT); }
    HTREEITEM InsertItem(const TVINSERTSTRUCTA* info) { return Send<HTREEITEM>(TVM_INSERTITEMA, 0, info); }
    HTREEITEM InsertItem(LPCSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST) {
        return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
    }
    HTREEITEM InsertItem(LPCSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST) {
        return InsertItem(TVIF_TEXT | kBothImages, text, image, selectedImage, 0, 0, 0, parent, after);
    }
    HTREEITEM InsertItem(UINT mask, LPCSTR text, int image, int selectedImage, UINT state, UINT stateMask, LPARAM data,
                         HTREEITEM parent, HTREEITEM after);
    BOOL DeleteItem(HTREEITEM item) { return Send(TVM_DELETEITEM, 0, item); }
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    BOOL GetItem(TVITEMA* info) const { return Send(TVM_GETITEMA, 0, info); }
    BOOL SetItem(const TVITEMA* info) { return Send(TVM_SETITEMA, 0, info); }
    BOOL SetItem(HTREEITEM item, UINT mask, LPCSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                 LPARAM data);
    CString GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, LPCSTR text) { return SetItem(item, TVIF_TEXT, text, 0, 0, 0, 0, 0); }
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data) {
        return SetItem(item, TVIF_PARAM, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(data));
    }
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage) {
        return SetItem(item, kBothImages, nullptr, image, selectedImage, 0, 0, 0);
    }
    UINT GetItemState(HTREEITEM item, UINT mask) const { return Send<UINT>(TVM_GETITEMSTATE, item, mask) & mask; }
    BOOL SetItemState(HTREEITEM item, UINT state, UINT mask) {
        return SetItem(item, TVIF_STATE, nullptr, 0, 0, state, mask, 0);
    }
    BOOL GetCheck(HTREEITEM item) const { return GetItemState(item, TVIS_STATEIMAGEMASK) == kChecked; }
    BOOL SetCheck(HTREEITEM item, BOOL check = TRUE) {
        return SetItemState(item, check ? kChecked : kUnchecked, TVIS_STATEIMAGEMASK);
    }
    // Whether the item shows an expand button, which it may do before its children are inserted.
    BOOL ItemHasChildren(HTREEITEM item) const;
    BOOL SetItemHasChildren(HTREEITEM item, BOOL hasChildren);
    BOOL SortChildren(HTREEITEM item) { return Send(TVM_SORTCHILDREN, 0, item); }
    BOOL SortChildrenCB(const TVSORTCB* sort) { return Send(TVM_SORTCHILDRENCB, 0, sort); }

    // Walking
    HTREEITEM GetNextItem(HTREEITEM item, UINT relation) const {
        return Send<HTREEITEM>(TVM_GETNEXTITEM, relation, item);
    }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }
    HTREEITEM GetPrevVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUSVISIBLE); }

    // Selection and view
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
    BOOL Select(HTREEITEM item, UINT how) { return Send(TVM_SELECTITEM, how, item); }
    BOOL SelectItem(HTREEITEM item) { return Select(item, TVGN_CARET); }
    BOOL SelectDropTarget(HTREEITEM item) { return Select(item, TVGN_DROPHILITE); }
    BOOL SelectSetFirstVisible(HTREEITEM item) { return Select(item, TVGN_FIRSTVISIBLE); }
    BOOL Expand(HTREEITEM item, UINT action) { return Send(TVM_EXPAND, action, item); }
    BOOL EnsureVisible(HTREEITEM item) { return Send(TVM_ENSUREVISIBLE, 0, item); }
    UINT GetVisibleCount() const { return Send<UINT>(TVM_GETVISIBLECOUNT); }
    BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const;
    HTREEITEM HitTest(TVHITTESTINFO* info) const { return Send<HTREEITEM>(TVM_HITTEST, 0, info); }
    HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;
    HWND EditLabel(HTREEITEM item) { return Send<HWND>(TVM_EDITLABELA, 0, item); }

private:
    static constexpr UINT kBothImages = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    static constexpr UINT kUnchecked = INDEXTOSTATEIMAGEMASK(1);
    static constexpr UINT kChecked = INDEXTOSTATEIMAGEMASK(2);
};
