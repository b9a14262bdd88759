#include "framework/Dpi.h"

int DpiOf(HWND window) {
    HDC dc = ::GetDC(window);
    const int dpi = dc != nullptr ? ::GetDeviceCaps(dc, LOGPIXELSY) : kDesignDpi;
    if (dc != nullptr) ::ReleaseDC(window, dc);
    return UsableDpi(dpi);
}
