#pragma once

#include <string>
#include <string_view>

#include "DT/platform/JobStore.h"

namespace host {

// A job record without its pointers. Whatever may hold a password is kept apart from the rest; its owner wipes it.
struct FlatJob {
    std::string open;
    std::string secret;
};

FlatJob Flatten(const tagKSQJDATATRANSFER& job);
// Throws FormatError.
LoadedJob Inflate(std::string_view open, std::string_view secret);

}  // namespace host
