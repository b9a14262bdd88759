#pragma once

// What a program that uses the stand-in libraries, or a test, needs beyond the platform interfaces.

#include <optional>
#include <string>

#include "DT/platform/Api.h"
#include "framework/Win32.h"

// Loads the resource library, registers the window classes and reads the settings. Throws when the library is missing.
HOST_API void InitializeHost();

namespace host {

struct HelpRequest {
    HWND window;
    std::string file;
    UINT command;
    DWORD_PTR data;
};

// There is no help file, so a request for help is only remembered.
HOST_API std::optional<HelpRequest> LastHelpRequest();

// The debug log starts as the setting "Debug" of the section "KSMgr" says.
HOST_API void SetDebugLog(bool on);
// The file to which the debug log is written.
HOST_API std::string LogFilePath();

}  // namespace host
