#pragma once

// Secrets that are stored: encrypted by the system so that only the same user account can read them back.

#include <optional>
#include <span>
#include <vector>

#include "framework/Api.h"
#include "framework/Win32.h"

FW_API std::optional<std::vector<BYTE>> ProtectData(std::span<const BYTE> secret);

// Nothing for bytes that are damaged or were protected by someone else. The caller wipes the bytes that it gets
// (WipeSecret) when it is done with them.
FW_API std::optional<std::vector<BYTE>> UnprotectData(std::span<const BYTE> protectedBytes);
