#pragma once

// The product-information library.

#include "DT/platform/Api.h"
#include "framework/Win32.h"

// `command` and `data` are those of WinHelp.
HOST_API BOOL VarnProdShowHelp(HWND window, const char* helpFile, UINT command, DWORD_PTR data);
HOST_API BOOL VarnProdIsAgentSupported(DWORD kind, DWORD subtype);
