#pragma once

// The dialog templates of a module, read from the extended form, the only one that the resource compiler writes for us.

#include <string>
#include <vector>

#include "framework/Win32.h"

namespace templates {

struct Item {
    DWORD style;
    DWORD id;
    std::wstring className;  // a name, or an ordinal in decimal
    std::wstring title;      // likewise
};

struct Dialog {
    UINT id;
    DWORD style;
    std::wstring caption;
    std::vector<Item> items;
};

// The templates that have a number, in the order of the module.
std::vector<Dialog> DialogsOf(HMODULE module);

}  // namespace templates
