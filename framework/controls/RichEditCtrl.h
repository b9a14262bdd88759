#pragma once

#include "framework/controls/Control.h"

#include <richedit.h>

// Text with character and paragraph formats.
class FW_API CRichEditCtrl : public CControl {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) { return CreateEx(0, style, rect, parent, id); }
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        // Loading the library registers the window class; it stays loaded for the life of the process.
        static const HMODULE library = LoadLibraryExA("riched20.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return library != nullptr && CWnd::CreateEx(exStyle, RICHEDIT_CLASSA, "", style | WS_CHILD, rect, parent, id);
    }

    BOOL SetReadOnly(BOOL readOnly = TRUE) { return Send(EM_SETREADONLY, readOnly); }
    void LimitText(long length) { Send(EM_EXLIMITTEXT, 0, length); }
    int GetLineCount() const { return Send(EM_GETLINECOUNT); }
    void LineScroll(int lines) { Send(EM_LINESCROLL, 0, lines); }

    void GetSel(long& start, long& end) const { Send(EM_GETSEL, &start, &end); }
    void SetSel(long start, long end) { Send(EM_SETSEL, start, end); }
    void ReplaceSel(LPCSTR text, BOOL canUndo = FALSE) { Send(EM_REPLACESEL, canUndo, text); }

    // The caller sets each record's cbSize and mask.
    BOOL SetDefaultCharFormat(const CHARFORMATA& format) { return Send(EM_SETCHARFORMAT, SCF_DEFAULT, &format); }
};
