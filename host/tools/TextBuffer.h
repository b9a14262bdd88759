#pragma once

#include "framework/String.h"

namespace host {

// Copies as many whole characters as fit, terminates the text and returns the buffer.
inline char* Fill(std::span<char> buffer, std::string_view text) {
    CopyText(buffer, text);
    return buffer.data();
}

}  // namespace host
