#include "framework/DataExchange.h"

#include <charconv>
#include <cmath>

#include "framework/App.h"
#include "framework/Failure.h"
#include "framework/FrameworkIds.h"
#include "framework/Resources.h"

namespace {

[[noreturn]] void Refuse(const CDataExchange& dx, UINT messageId, std::int64_t first = 0, std::int64_t second = 0) {
    CString message;
    AfxFormatString2(message, messageId, std::to_string(first).c_str(), std::to_string(second).c_str());
    AfxMessageBox(message, MB_ICONEXCLAMATION, messageId);
    dx.Fail();
}

void ExchangeByMessages(CDataExchange* dx, int id, int& value, UINT get, UINT set) {
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = ::SendMessage(control, get, 0, 0);
    } else {
        ::SendMessage(control, set, value, 0);
    }
}

void ExchangeComboText(CDataExchange* dx, int id, CString& text, bool acceptPrefix) {
    CWnd* combo = CWnd::FromHandle(dx->PrepareCtrl(id));
    if (dx->m_bSaveAndValidate) {
        text = combo->GetWindowText();
        return;
    }
    const auto find = [&](UINT message) {
        return combo->SendMessage(message, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.GetString()));
    };
    LRESULT index = find(CB_FINDSTRINGEXACT);
    if (index == CB_ERR && acceptPrefix && !text.IsEmpty()) index = find(CB_FINDSTRING);
    if (index != CB_ERR) {
        combo->SendMessage(CB_SETCURSEL, index);
    } else {
        combo->SetWindowText(text);
    }
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id) {
    m_hWndLastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    m_bEditLastControl = FALSE;
    if (m_hWndLastControl == nullptr) {
        ReportFailure(FormatString("Control %d is missing from its dialog template.", id));
        Fail();
    }
    return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND control = PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail() const {
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl) ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw CUserException{};
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (control.m_hWnd == nullptr) control.SubclassWindow(dx->PrepareCtrl(id));
}

void DDX_Text(CDataExchange* dx, int id, CString& text) {
    CWnd* control = CWnd::FromHandle(dx->PrepareEditCtrl(id));
    if (dx->m_bSaveAndValidate) {
        text = control->GetWindowText();
    } else if (control->GetWindowText() != text) {
        control->SetWindowText(text);
    }
}

void DDX_Check(CDataExchange* dx, int id, int& check) {
    int state = check >= BST_UNCHECKED && check <= BST_INDETERMINATE ? check : BST_CHECKED;
    ExchangeByMessages(dx, id, state, BM_GETCHECK, BM_SETCHECK);
    if (dx->m_bSaveAndValidate) check = state;
}

void DDX_Check(CDataExchange* dx, int id, bool& checked) {
    int check = checked ? BST_CHECKED : BST_UNCHECKED;
    DDX_Check(dx, id, check);
    checked = check != BST_UNCHECKED;
}

void DDX_Radio(CDataExchange* dx, int firstId, int& index) {
    HWND control = dx->PrepareCtrl(firstId);
    if (dx->m_bSaveAndValidate) index = -1;
    int position = 0;
    do {
        if ((::SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0) {
            if (!dx->m_bSaveAndValidate) {
                ::SendMessage(control, BM_SETCHECK, position == index, 0);
            } else if (::SendMessage(control, BM_GETCHECK, 0, 0) != BST_UNCHECKED) {
                index = position;
            }
            ++position;
        }
        control = ::GetWindow(control, GW_HWNDNEXT);
    } while (control != nullptr && (::GetWindowLong(control, GWL_STYLE) & WS_GROUP) == 0);
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    ExchangeByMessages(dx, id, index, CB_GETCURSEL, CB_SETCURSEL);
}

void DDX_CBString(CDataExchange* dx, int id, CString& text) {
    ExchangeComboText(dx, id, text, true);
}

std::int64_t ExchangeNumber(CDataExchange* dx, int id, std::int64_t value, std::int64_t low, std::int64_t high) {
    CString text = std::to_string(value);
    DDX_Text(dx, id, text);
    if (!dx->m_bSaveAndValidate) return value;

    const std::string_view digits = text.Trim();
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value);
    if (error == std::errc::invalid_argument || end != digits.end() || (low == 0 && value < 0)) {
        Refuse(*dx, low < 0 ? AFX_IDP_PARSE_INT : AFX_IDP_PARSE_UINT);
    }
    if (error == std::errc::result_out_of_range) Refuse(*dx, AFX_IDP_PARSE_INT_RANGE, low, high);
    DDV_MinMaxInt(dx, value, low, high);
    return value;
}

void DDX_Text(CDataExchange* dx, int id, double& number) {
    CString text = FormatString("%.15g", number);
    DDX_Text(dx, id, text);
    if (!dx->m_bSaveAndValidate) return;

    const std::string_view digits = text.Trim();
    double entered = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), entered);
    if (error != std::errc{} || end != digits.end() || !std::isfinite(entered)) Refuse(*dx, AFX_IDP_PARSE_REAL);
    number = entered;
}

void DDV_MinMaxInt(CDataExchange* dx, std::int64_t value, std::int64_t low, std::int64_t high) {
    if (dx->m_bSaveAndValidate && (value < low || value > high)) Refuse(*dx, AFX_IDP_PARSE_INT_RANGE, low, high);
}

void DDV_MaxChars(CDataExchange* dx, const CString& text, int maxLength) {
    if (dx->m_bSaveAndValidate) {
        if (text.GetLength() > maxLength) Refuse(*dx, AFX_IDP_PARSE_STRING_SIZE, maxLength);
    } else if (dx->m_bEditLastControl) {
        ::SendMessage(dx->m_hWndLastControl, EM_LIMITTEXT, maxLength, 0);
    }
}
