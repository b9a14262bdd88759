#pragma once

#include "framework/Win32.h"

// Whether a server's version word, as the console reports it, stands for release 9 or a later one.
// Servers differ in which of its two low bytes holds the release.
constexpr bool IsRelease9OrLater(DWORD version) {
    constexpr BYTE kRelease = 9;
    return HIBYTE(LOWORD(version)) >= kRelease || LOBYTE(LOWORD(version)) >= kRelease;
}
