// The numeric spin edit is a superclass of the system's edit, with an up-down control as its child.

#include "host/controls/NumericEdit.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "DT/platform/NumericEdit.h"

namespace {

// The range is kept as a window property of the edit itself, so the window procedure needs no
// object beside the control.
constexpr char kRangeProperty[] = "KSNumericEdit.Range";
constexpr int kSpinId = 0x7FFF;  // no control of a dialog has it
constexpr int kMostDigits = 5;
// Low word is the lower bound and high word the upper one, here 0 to 65535.
constexpr LPARAM kFullRange = MAKELPARAM(0, MAXWORD);

// The system edit's own procedure, to which Procedure hands on its messages. Being set also marks
// the class as registered.
WNDPROC g_editProcedure;

// A window without the property reads as 0, which is the range 0 to 0.
LPARAM RangeOf(HWND edit) {
    return reinterpret_cast<LPARAM>(::GetPropA(edit, kRangeProperty));
}

// std::clamp needs its lower bound to be no greater than its upper one, hence the max: a range
// given as 10 to 5 acts as 10 to 10.
int Clamp(HWND edit, long value) {
    const LPARAM range = RangeOf(edit);
    return std::clamp<long>(value, LOWORD(range), std::max(LOWORD(range), HIWORD(range)));
}

// An empty text reads as 0.
long TypedValue(HWND edit) {
    char text[16]{};
    ::GetWindowTextA(edit, text, sizeof text);
    return std::strtol(text, nullptr, 10);
}

int Value(HWND edit) {
    return Clamp(edit, TypedValue(edit));
}

void SetValue(HWND edit, long value) {
    ::SetWindowTextA(edit, std::to_string(Clamp(edit, value)).c_str());
}

// Makes the text say what NEM_GETVALUE answers.
void Settle(HWND edit) {
    // An empty text counts as 0 and could pass for a valid value, so its length is tested as well.
    if (::GetWindowTextLengthA(edit) == 0 || TypedValue(edit) != Value(edit)) SetValue(edit, Value(edit));
}

// Without a range of its own, a number that is too large stays for the dialog to refuse.
void FinishTyping(HWND edit) {
    // With the full range a typed 70000 stays in the text, though NEM_GETVALUE answers 65535. With
    // a range of 1 to 10, a typed 50 becomes 10.
    if (RangeOf(edit) != kFullRange || TypedValue(edit) <= MAXWORD) Settle(edit);
}

bool IsEnterKey(const MSG* message) {
    return message != nullptr && message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
}

void PlaceSpin(HWND edit) {
    RECT client;
    ::GetClientRect(edit, &client);
    // The margin set below has the same width as the spin, so the digits do not run under it.
    const int width = ::GetSystemMetrics(SM_CXVSCROLL) - 2;
    ::MoveWindow(::GetDlgItem(edit, kSpinId), client.right - width, 0, width, client.bottom, TRUE);
    ::SendMessageA(edit, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, width));
}

void SetUp(HWND edit) {
    ::SetPropA(edit, kRangeProperty, reinterpret_cast<HANDLE>(kFullRange));
    ::SetWindowLongA(edit, GWL_STYLE, ::GetWindowLongA(edit, GWL_STYLE) | ES_NUMBER | WS_CLIPCHILDREN);
    ::SendMessageA(edit, EM_LIMITTEXT, kMostDigits, 0);
    // A window created disabled gets no WM_ENABLE for it, so the spin takes over the state here.
    const DWORD style = WS_CHILD | WS_VISIBLE | (::IsWindowEnabled(edit) ? 0 : WS_DISABLED);
    const HWND spin =
        ::CreateWindowA(UPDOWN_CLASSA, "", style, 0, 0, 0, 0, edit, reinterpret_cast<HMENU>(kSpinId), nullptr, nullptr);
    ::SendMessageA(spin, UDM_SETRANGE32, -1, 1);  // it stays in the middle and only reports its steps
    PlaceSpin(edit);
}

LRESULT CALLBACK Procedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case NEM_SETRANGE:
            ::SetPropA(edit, kRangeProperty, reinterpret_cast<HANDLE>(lParam));
            Settle(edit);
            return 0;
        case NEM_SETVALUE: SetValue(edit, static_cast<long>(wParam)); return 0;
        case NEM_GETVALUE: return Value(edit);
        case WM_NOTIFY:
            // The spin is a child of the edit, so its notifications arrive here and not at the
            // dialog.
            if (const auto* step = reinterpret_cast<NMUPDOWN*>(lParam); step->hdr.code == UDN_DELTAPOS) {
                SetValue(edit, Value(edit) + step->iDelta);
                // TRUE refuses the spin's own move. Its position stays between -1 and 1, and the
                // next step can go either way.
                return TRUE;
            }
            break;
        case WM_KEYDOWN:
            if (wParam != VK_UP && wParam != VK_DOWN) break;
            SetValue(edit, Value(edit) + (wParam == VK_UP ? 1 : -1));
            return 0;
        case WM_KILLFOCUS: FinishTyping(edit); break;
        case WM_GETDLGCODE:
            // Enter presses the default button without moving the focus.
            if (IsEnterKey(reinterpret_cast<const MSG*>(lParam))) FinishTyping(edit);
            break;
        case WM_ENABLE: ::EnableWindow(::GetDlgItem(edit, kSpinId), static_cast<BOOL>(wParam)); break;
        case WM_DESTROY: ::RemovePropA(edit, kRangeProperty); break;
        default: break;
    }
    const LRESULT result = ::CallWindowProcA(g_editProcedure, edit, message, wParam, lParam);
    // The system's edit must have handled WM_CREATE first; -1 means that it refused to be created.
    if (message == WM_CREATE && result != -1) SetUp(edit);
    if (message == WM_SIZE || message == WM_SETFONT) PlaceSpin(edit);
    return result;
}

}  // namespace

void host::RegisterNumericEdit() {
    WNDCLASSA windowClass{};
    // A second call ends here, before it could take Procedure for the system's own.
    if (g_editProcedure || !::GetClassInfoA(nullptr, WC_EDITA, &windowClass)) return;
    g_editProcedure = windowClass.lpfnWndProc;
    windowClass.lpfnWndProc = Procedure;
    windowClass.lpszClassName = kNumericEditClass;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    // A global class is also found by dialogs whose template belongs to another module of the
    // process.
    windowClass.style |= CS_GLOBALCLASS;
    ::RegisterClassA(&windowClass);
}
