#pragma once

#include "DT/platform/Console.h"

// Writes to the console's log while its debug switch is on.
inline void DebugLog(const char* text) {
    if (ksIsJQDebug()) _ksLogMessage(text);
}

template <class... Arguments>
void DebugLog(const char* format, Arguments... arguments) {
    static_assert((std::is_scalar_v<Arguments> && ...));
    if (ksIsJQDebug()) _ksLogMessageF(format, arguments...);
}
