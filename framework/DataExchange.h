#pragma once

// Moving values between a dialog's members and its controls (DDX_), and checking them on the way in (DDV_).

#include <concepts>
#include <cstdint>
#include <limits>

#include "framework/Wnd.h"

// One run of DoDataExchange.
class FW_API CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL save) : m_pDlgWnd(dialog), m_bSaveAndValidate(save) {}

    // These name the control that a following Fail gives the focus. A missing control is reported and fails.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);

    // Ends the exchange; the caller has told the user why.
    [[noreturn]] void Fail() const;

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

FW_API void DDX_Control(CDataExchange* dx, int id, CWnd& control);
FW_API void DDX_Text(CDataExchange* dx, int id, CString& text);
FW_API void DDX_Text(CDataExchange* dx, int id, double& number);
FW_API void DDX_Check(CDataExchange* dx, int id, int& check);
FW_API void DDX_Check(CDataExchange* dx, int id, bool& checked);

// The index of the checked radio button, or -1. The group runs from `firstId`, in template order, to the next WS_GROUP.
FW_API void DDX_Radio(CDataExchange* dx, int firstId, int& index);

FW_API void DDX_CBIndex(CDataExchange* dx, int id, int& index);
// Selects the item that equals the text, else the first that starts with it, else shows the text in the combo's edit.
FW_API void DDX_CBString(CDataExchange* dx, int id, CString& text);

// Refuses what is not a whole number between the limits, and returns the number.
FW_API std::int64_t ExchangeNumber(CDataExchange* dx, int id, std::int64_t value, std::int64_t low, std::int64_t high);

template <std::integral Number>
    requires(sizeof(Number) < sizeof(std::int64_t))
void DDX_Text(CDataExchange* dx, int id, Number& number) {
    using Limits = std::numeric_limits<Number>;
    number = static_cast<Number>(ExchangeNumber(dx, id, number, Limits::min(), Limits::max()));
}

// These concern the control exchanged last.
FW_API void DDV_MinMaxInt(CDataExchange* dx, std::int64_t value, std::int64_t low, std::int64_t high);
FW_API void DDV_MaxChars(CDataExchange* dx, const CString& text, int maxLength);
