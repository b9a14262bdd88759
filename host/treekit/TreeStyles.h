#pragma once

#include <optional>

#include "framework/Win32.h"

namespace host {

// Whether a disk or catalog tree of this style shows ticks. The library knows its two styles by its own numbers, which
// callers pass as they were built with them, and makes no tree of any other.
inline std::optional<bool> TicksOfTreeStyle(DWORD style) {
    constexpr DWORD kPlain = 0x2000;
    constexpr DWORD kTicks = 0xA000;
    if (style == kTicks) return true;
    if (style == kPlain) return false;
    return std::nullopt;
}

}  // namespace host
