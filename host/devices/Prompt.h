#pragma once

#include <optional>

#include "framework/String.h"

namespace host::devices {

struct Question {
    const char* title;
    const char* text;
    int maxLength;
};

// Asks the operator for a name; empty when the dialog is cancelled.
std::optional<CString> AskForName(const Question& question);

}  // namespace host::devices
