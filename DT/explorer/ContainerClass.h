#pragma once

#include "framework/Resources.h"

// Registers a window class for a container whose children cover it: it has no background and is not repainted as a
// whole when its size changes. Returns 0 when that fails.
inline ATOM RegisterContainerClass(const char* name) {
    const WNDCLASS windowClass{.style = CS_DBLCLKS,
                               .lpfnWndProc = &::DefWindowProc,
                               .hInstance = AfxGetInstanceHandle(),
                               .hCursor = ::LoadCursor(nullptr, IDC_ARROW),
                               .lpszClassName = name};
    return ::RegisterClass(&windowClass);
}
