#pragma once

// The windows that the console's start makes, written down so that bare Win32 code can make and paint them again.

#include <filesystem>

#include "framework/Win32.h"

namespace bench {

// The colour that stands for the transparent parts of the pictures of image lists, which are written beside the record.
constexpr COLORREF kTransparentKey = RGB(255, 0, 255);

// Opens the console as it starts, with its first job window, and writes each of its windows to `file`: class, styles,
// text, place, font, and what its control shows. The console closes again.
void WriteStartWindows(const std::filesystem::path& file);

}  // namespace bench
