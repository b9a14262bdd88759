#pragma once

#include "framework/String.h"

// Whether a Windows agent's machine has the open-file add-on. Asking is slow and menus ask again and again, so the
// answer for the last machine is kept.
bool HasOpenFileAddOn(const CString& machine, const CString& address);
