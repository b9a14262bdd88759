#pragma once

// The one file format of scripts, templates and queued jobs. Both functions throw StoreError.

#include <filesystem>

#include "DT/platform/JobStore.h"

namespace host {

void WriteJobFile(const std::filesystem::path& file, const tagKSQJDATATRANSFER& job);
LoadedJob ReadJobFile(const std::filesystem::path& file);

}  // namespace host
