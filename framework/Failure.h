#pragma once

// Faults of the program itself: a missing resource, a window that cannot be created, an exception in a handler.

#include "framework/Api.h"

// Writes the text to the failure log and shows it to the user.
FW_API void ReportFailure(const char* text) noexcept;

// For a catch-all block: reports the exception being handled, unless it is a CUserException.
FW_API void ReportCurrentException() noexcept;

using FailureLog = void (*)(const char* line);
FW_API void SetFailureLog(FailureLog log);

// Abandons an operation about which the user has been told already.
struct CUserException {};
