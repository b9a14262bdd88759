#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "framework/Win32.h"

namespace host {

// Copies as many whole characters as fit, terminates the text and returns the buffer.
inline char* Fill(std::span<char> buffer, std::string_view text) {
    if (buffer.empty()) return buffer.data();
    size_t length = 0;
    while (length < text.size()) {
        const size_t next = std::min(text.size(), length + (::IsDBCSLeadByte(text[length]) ? 2 : 1));
        if (next >= buffer.size()) break;
        length = next;
    }
    buffer[text.copy(buffer.data(), length)] = '\0';
    return buffer.data();
}

}  // namespace host
