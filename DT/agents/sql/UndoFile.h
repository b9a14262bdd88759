#pragma once

#include <optional>

#include "framework/Wnd.h"

// The path under which the database server, which may be another machine, reaches a file of this one. Nothing for a
// file on a drive that is neither fixed nor a network drive, or whose network name cannot be found.
std::optional<CString> ToNetworkPath(const CString& path);

// Asks for the undo file of a standby log backup and gives its network path.
std::optional<CString> BrowseForUndoFile(const CWnd& owner);
