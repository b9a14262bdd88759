/*
 * Reads, limits and exchanges a page's controls by their ids, so that the page needs no member
 * object for them.
 */
#include "DT/options/PageControls.h"

#include "DT/platform/NumericEdit.h"
#include "framework/App.h"

bool IsChecked(const CWnd& page, int id) {
    return ::IsDlgButtonChecked(page.m_hWnd, id) == BST_CHECKED;
}

bool HasText(const CWnd& page, int id) {
    return ::GetWindowTextLengthA(::GetDlgItem(page.m_hWnd, id)) > 0;
}

void RefuseValue(const CWnd& page, int id, UINT messageId) {
    AfxMessageBox(messageId, MB_ICONSTOP);
    ::SetFocus(::GetDlgItem(page.m_hWnd, id));
}

void LimitCommandLines(const CWnd& page, std::initializer_list<int> ids) {
    // One below MAX_PATH leaves room for the terminating null. The limit holds for what the user
    // enters, not for text set by the program.
    for (const int id : ids) ::SendDlgItemMessageA(page.m_hWnd, id, EM_LIMITTEXT, MAX_PATH - 1, 0);
}

// A failed exchange or range check leaves by an exception, so the value is assigned only after
// both have passed; 65536 never reaches it.
void DDX_Word(CDataExchange* dx, int id, int& value) {
    int entered = value;
    DDX_Text(dx, id, entered);
    DDV_MinMaxInt(dx, entered, 0, MAXWORD);
    value = entered;
}

void DDX_Word(CDataExchange* dx, int id, UINT& value) {
    UINT entered = value;
    DDX_Text(dx, id, entered);
    DDV_MinMaxInt(dx, entered, 0, MAXWORD);
    value = entered;
}

void DDX_NumericEdit(CDataExchange* dx, int id, int& value) {
    const HWND page = dx->m_pDlgWnd->m_hWnd;
    if (dx->m_bSaveAndValidate) {
        value = ::SendDlgItemMessageA(page, id, NEM_GETVALUE, 0, 0);
    } else {
        ::SendDlgItemMessageA(page, id, NEM_SETVALUE, value, 0);
    }
}

// The two bounds share one LPARAM, so each keeps only its low 16 bits.
void SetNumericRange(const CWnd& page, int id, int minimum, int maximum) {
    ::SendDlgItemMessageA(page.m_hWnd, id, NEM_SETRANGE, 0, MAKELPARAM(minimum, maximum));
}
