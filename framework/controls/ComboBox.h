#pragma once

#include "framework/controls/Control.h"

// A drop-down list, with or without a text field.
class FW_API CComboBox : public CControl {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_COMBOBOXA, "", style, rect, parent, id);
    }

    int AddString(LPCSTR text) { return Send(CB_ADDSTRING, 0, text); }
    int InsertString(int index, LPCSTR text) { return Send(CB_INSERTSTRING, index, text); }
    int DeleteString(int index) { return Send(CB_DELETESTRING, index); }
    void ResetContent() { Send(CB_RESETCONTENT); }
    int GetCount() const { return Send(CB_GETCOUNT); }

    // Empty for an index that names no item.
    CString GetLBText(int index) const { return ReadItemText(CB_GETLBTEXTLEN, CB_GETLBTEXT, index); }
    void GetLBText(int index, CString& text) const { text = GetLBText(index); }
    DWORD_PTR GetItemData(int index) const { return Send<DWORD_PTR>(CB_GETITEMDATA, index); }
    int SetItemData(int index, DWORD_PTR data) { return Send(CB_SETITEMDATA, index, data); }
    void* GetItemDataPtr(int index) const { return Send<void*>(CB_GETITEMDATA, index); }
    int SetItemDataPtr(int index, void* data) { return Send(CB_SETITEMDATA, index, data); }

    int GetCurSel() const { return Send(CB_GETCURSEL); }
    BOOL GetDroppedState() const { return Send(CB_GETDROPPEDSTATE); }
    void ShowDropDown(BOOL show = TRUE) { Send(CB_SHOWDROPDOWN, show); }
    int SetCurSel(int index) { return Send(CB_SETCURSEL, index); }
    int FindString(int startAfter, LPCSTR prefix) const { return Send(CB_FINDSTRING, startAfter, prefix); }
    int FindStringExact(int startAfter, LPCSTR text) const { return Send(CB_FINDSTRINGEXACT, startAfter, text); }
    int SelectString(int startAfter, LPCSTR prefix) { return Send(CB_SELECTSTRING, startAfter, prefix); }

    BOOL LimitText(int length) { return Send(CB_LIMITTEXT, length); }
    // Index -1 is the selection field.
    int GetItemHeight(int index) const { return Send(CB_GETITEMHEIGHT, index); }
    int SetItemHeight(int index, UINT height) { return Send(CB_SETITEMHEIGHT, index, height); }
};

// A closed combo box is its field inside a frame of a fixed number of pixels, where the edits and buttons of a template
// grow with the density all through. This gives the frame's room the density of the window's display, so that a combo
// box keeps the middle line of the row that it stands in; at 96 dpi it changes nothing. Call it once, after the font.
FW_API void FitComboBoxToDensity(HWND combo);

// Fits each closed combo box among the window's children.
FW_API void FitComboBoxesToDensity(HWND parent);
