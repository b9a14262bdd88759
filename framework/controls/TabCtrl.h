#pragma once

#include "framework/controls/Control.h"

// A row of tabs.
class FW_API CTabCtrl : public CControl {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_TABCONTROLA, "", style, rect, parent, id);
    }

    int GetItemCount() const { return Send(TCM_GETITEMCOUNT); }
    int InsertItem(int index, const TCITEMA* info) { return Send(TCM_INSERTITEMA, index, info); }
    int InsertItem(int index, LPCSTR text, int image = -1, LPARAM data = 0);
    BOOL DeleteItem(int index) { return Send(TCM_DELETEITEM, index); }
    BOOL DeleteAllItems() { return Send(TCM_DELETEALLITEMS); }
    BOOL GetItem(int index, TCITEMA* info) const { return Send(TCM_GETITEMA, index, info); }
    BOOL SetItem(int index, const TCITEMA* info) { return Send(TCM_SETITEMA, index, info); }
    CString GetItemText(int index) const;
    BOOL SetItemText(int index, LPCSTR text);

    int GetCurSel() const { return Send(TCM_GETCURSEL); }
    // Sends no notification.
    int SetCurSel(int index) { return Send(TCM_SETCURSEL, index); }

    HIMAGELIST SetImageList(const CImageList* images) {
        return Send<HIMAGELIST>(TCM_SETIMAGELIST, 0, HandleOf(images));
    }
    int SetMinTabWidth(int width) { return Send(TCM_SETMINTABWIDTH, 0, width); }
    int GetRowCount() const { return Send(TCM_GETROWCOUNT); }
    BOOL GetItemRect(int index, LPRECT rect) const { return Send(TCM_GETITEMRECT, index, rect); }
    void AdjustRect(BOOL toWindowRect, LPRECT rect) const { Send(TCM_ADJUSTRECT, toWindowRect, rect); }
    int HitTest(TCHITTESTINFO* info) const { return Send(TCM_HITTEST, 0, info); }
};
