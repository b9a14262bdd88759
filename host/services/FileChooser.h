#pragma once

#include "DT/platform/Api.h"
#include "framework/Wnd.h"

namespace host {

enum class FileUse { Open, Save };

// Runs the system's file dialog for job files with that extension. Empty when the user cancelled.
HOST_API CString ChooseJobFile(CWnd* parent, const char* extension, FileUse use);

}  // namespace host
