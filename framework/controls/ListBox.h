/*
 * Wraps the messages of the system's list box in typed inline calls. Items are named by zero-based
 * index, and the control holds all texts, data and selection, so an index is good only until an
 * insertion or deletion shifts the items.
 */
#pragma once

#include "framework/controls/Control.h"

// A plain list of texts.
class FW_API CListBox : public CControl {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_LISTBOXA, "", style, rect, parent, id);
    }

    // In a sorted list the new item may land anywhere; the returned index tells where.
    int AddString(LPCSTR text) { return Send(LB_ADDSTRING, 0, text); }
    // Index -1 appends, and the text is not sorted in even if the list has LBS_SORT.
    int InsertString(int index, LPCSTR text) { return Send(LB_INSERTSTRING, index, text); }
    int DeleteString(int index) { return Send(LB_DELETESTRING, index); }
    void ResetContent() { Send(LB_RESETCONTENT); }
    int GetCount() const { return Send(LB_GETCOUNT); }

    // Empty for an index that names no item.
    CString GetText(int index) const { return ReadItemText(LB_GETTEXTLEN, LB_GETTEXT, index); }
    void GetText(int index, CString& text) const { text = GetText(index); }
    // An invalid index gives LB_ERR (-1), which looks the same as stored data of -1.
    DWORD_PTR GetItemData(int index) const { return Send<DWORD_PTR>(LB_GETITEMDATA, index); }
    int SetItemData(int index, DWORD_PTR data) { return Send(LB_SETITEMDATA, index, data); }
    void* GetItemDataPtr(int index) const { return Send<void*>(LB_GETITEMDATA, index); }
    int SetItemDataPtr(int index, void* data) { return Send(LB_SETITEMDATA, index, data); }
    // The search starts after the given item and wraps round; -1 searches from the top.
    int FindString(int startAfter, LPCSTR prefix) const { return Send(LB_FINDSTRING, startAfter, prefix); }
    int FindStringExact(int startAfter, LPCSTR text) const { return Send(LB_FINDSTRINGEXACT, startAfter, text); }

    int GetCurSel() const { return Send(LB_GETCURSEL); }
    // -1 clears the selection, and the control then returns LB_ERR although nothing failed.
    int SetCurSel(int index) { return Send(LB_SETCURSEL, index); }
    int SelectString(int startAfter, LPCSTR prefix) { return Send(LB_SELECTSTRING, startAfter, prefix); }

    // For lists that allow several selected items. Index -1 of SetSel is every item.
    int GetSel(int index) const { return Send(LB_GETSEL, index); }
    // The message takes the flag first and the index second.
    int SetSel(int index, BOOL select = TRUE) { return Send(LB_SETSEL, select, index); }

    int GetTopIndex() const { return Send(LB_GETTOPINDEX); }
    int GetItemRect(int index, LPRECT rect) const { return Send(LB_GETITEMRECT, index, rect); }
    int GetItemHeight(int index) const { return Send(LB_GETITEMHEIGHT, index); }
    int SetItemHeight(int index, UINT height) { return Send(LB_SETITEMHEIGHT, index, height); }
};
