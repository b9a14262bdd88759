#pragma once

#include "DT/common/Api.h"
#include "framework/String.h"
#include "framework/Win32.h"

enum FilterSizeUnit : int { kSizeBytes, kSizeKilobytes, kSizeMegabytes, kSizeGigabytes };

// Splits a size into the two words that jobs carry. FALSE, with the words untouched, for an unknown unit
// or a size that the words cannot hold.
DT_API BOOL SizeToBytes(double value, int unit, DWORD* low, DWORD* high);

// The inverse. An unknown *unit is replaced by the largest unit in which the size is at least 1.
DT_API BOOL BytesToSize(DWORD low, DWORD high, int* unit, double* value);

// Keeps every digit whatever the count asked for: only then does a size's text give the same byte count again.
DT_API CString TrimDecimals(const CString& text, int digits);
