#pragma once

// The file system of the console's own machine.

#include "DT/platform/TreeItem.h"

namespace host {

std::vector<std::unique_ptr<CTreeItem>> ReadDrives();
// Folders, then files, each in the order of their names. Empty when the folder cannot be read.
std::vector<std::unique_ptr<CTreeItem>> ReadFolder(const CString& path);

}  // namespace host
