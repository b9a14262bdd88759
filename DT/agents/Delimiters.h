#pragma once

#include <string_view>

#include "framework/Win32.h"

// Whether a text holds one of the characters that separate the fields of the text it is about to be packed into.
// The second byte of a double-byte character is never one.
inline bool HasDelimiter(std::string_view text, std::string_view delimiters) {
    for (size_t i = 0; i < text.size(); i += IsDBCSLeadByte(static_cast<BYTE>(text[i])) ? 2 : 1) {
        if (delimiters.find(text[i]) != std::string_view::npos) return true;
    }
    return false;
}
