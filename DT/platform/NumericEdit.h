#pragma once

// The console's numeric spin edit. Templates name its window class; its window text is the number.

#include "framework/Win32.h"

constexpr char kNumericEditClass[] = "KSNumericEdit";

constexpr UINT NEM_SETRANGE = WM_USER + 3;  // lParam: MAKELPARAM(minimum, maximum)
constexpr UINT NEM_SETVALUE = WM_USER + 5;  // wParam: the value, which is brought into the range
constexpr UINT NEM_GETVALUE = WM_USER + 6;  // returns the value, always within the range
