#pragma once

#include <vector>

#include "framework/Win32.h"

namespace DBAEXSIS {

// The mask is a signed number in which a negative value means "no filter", so its top bit names no folder.
constexpr int kMaxDefaultFolders = 31;

struct DefaultFolder {
    int bit;  // its place in the tree library's enumeration, and so in the mask
    UINT nameId;
};

// The default folders that have a name and that the mask has a bit for.
std::vector<DefaultFolder> NamedDefaultFolders();

}  // namespace DBAEXSIS
