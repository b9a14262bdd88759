#pragma once

// The pieces of a rule's text, as the packer and the filter pages both write and read them.

#include "framework/String.h"
#include "framework/Win32.h"

constexpr char kPatternSeparator = ';';
constexpr const char* kSizeSeparator = " ; ";

struct FilterAttribute {
    char letter;
    DWORD mask;
};

// In the order in which a rule's text lists the letters.
constexpr FilterAttribute kFilterAttributeLetters[] = {
    {'H', 0x2}, {'S', 0x4}, {'A', 0x20}, {'R', 0x1}, {'O', 0x1000}, {'M', 0x400000}, {'C', 0x4000000},
};

// The local calendar date of a time in seconds since 1970.
CString FilterDateText(DWORD time);
CString GetStringTimeWithin(int count, int unit);
CString FilterSizeText(const CString& number, int unit);

CString PeriodUnitName(int unit);
CString SizeUnitName(int unit);
