#pragma once

#include <algorithm>

#include "framework/Api.h"
#include "framework/Geometry.h"
#include "framework/Win32.h"

// Sizes in pixels are written for a display of 96 dots per inch; these give them at the density of a window's display.
// A density outside what the layout is made for is taken as the nearest one inside it.

inline constexpr int kDesignDpi = USER_DEFAULT_SCREEN_DPI;
inline constexpr int kLeastDpi = kDesignDpi;
inline constexpr int kMostDpi = 3 * kDesignDpi;

constexpr int UsableDpi(int dpi) {
    return std::clamp(dpi, kLeastDpi, kMostDpi);
}

// Rounded to the nearest pixel, halves away from zero, so that a size and its negative stay apart by the same amount.
constexpr int ScaleForDpi(int value, int dpi) {
    const long long scaled = static_cast<long long>(value) * UsableDpi(dpi);
    const long long half = kDesignDpi / 2;
    return static_cast<int>((scaled < 0 ? scaled - half : scaled + half) / kDesignDpi);
}

constexpr CSize ScaleForDpi(SIZE size, int dpi) {
    return {ScaleForDpi(size.cx, dpi), ScaleForDpi(size.cy, dpi)};
}

constexpr CPoint ScaleForDpi(POINT point, int dpi) {
    return {ScaleForDpi(point.x, dpi), ScaleForDpi(point.y, dpi)};
}

constexpr CRect ScaleForDpi(const RECT& rect, int dpi) {
    return {ScaleForDpi(rect.left, dpi), ScaleForDpi(rect.top, dpi), ScaleForDpi(rect.right, dpi),
            ScaleForDpi(rect.bottom, dpi)};
}

// The vertical density of the display that shows `window`, or of the screen when it is null, within the usable range.
FW_API int DpiOf(HWND window);

template <class Value>
auto ScaleForDpi(Value value, HWND window) {
    return ScaleForDpi(value, DpiOf(window));
}
