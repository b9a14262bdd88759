/*
 * Wraps the messages of the system's edit control in typed inline calls that keep no state of
 * their own.
 */
#pragma once

#include "framework/controls/Control.h"

// A text field.
class FW_API CEdit : public CControl {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_EDITA, "", style, rect, parent, id);
    }

    // 0 sets the control's largest limit, not an empty field.
    void LimitText(int length = 0) { Send(EM_LIMITTEXT, length); }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return Send(EM_SETREADONLY, readOnly); }

    void GetSel(int& start, int& end) const { Send(EM_GETSEL, &start, &end); }
    // 0 and -1 select the whole text; a start of -1 removes the selection.
    void SetSel(int start, int end) { Send(EM_SETSEL, start, end); }
    void ReplaceSel(LPCSTR text, BOOL canUndo = FALSE) { Send(EM_REPLACESEL, canUndo, text); }
    int GetLineCount() const { return Send(EM_GETLINECOUNT); }
    // The message takes the characters first, so the arguments swap places.
    void LineScroll(int lines, int characters = 0) { Send(EM_LINESCROLL, characters, lines); }
    BOOL Undo() { return Send(EM_UNDO); }
    void Clear() { Send(WM_CLEAR); }
};
