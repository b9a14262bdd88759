/*
 * Enlarges the selection field of closed combo boxes so that the frame around it grows with the
 * display's density.
 */
#include "framework/controls/ComboBox.h"

#include "framework/Dpi.h"

void FitComboBoxToDensity(HWND combo) {
    // The combo box types are the values 1 to 3, not separate bits, so they are masked and
    // compared.
    constexpr LONG kTypeMask = 0x3;
    if ((::GetWindowLong(combo, GWL_STYLE) & kTypeMask) == CBS_SIMPLE) return;
    const int dpi = DpiOf(combo);
    const auto field = static_cast<int>(::SendMessage(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    RECT closed{};
    if (dpi == kDesignDpi || field <= 0 || !::GetWindowRect(combo, &closed)) return;
    // A field of 15 in a box 21 high leaves 6; at 144 dpi that scales to 9, and the field becomes
    // 15 + 9 - 6 = 18.
    const int frame = static_cast<int>(closed.bottom - closed.top) - field;
    if (frame <= 0) return;
    ::SendMessage(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field + ScaleForDpi(frame, dpi) - frame);
}

void FitComboBoxesToDensity(HWND parent) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char name[16] = {};
        if (::GetClassNameA(child, name, sizeof name) > 0 && ::lstrcmpiA(name, WC_COMBOBOXA) == 0)
            FitComboBoxToDensity(child);
    }
}
