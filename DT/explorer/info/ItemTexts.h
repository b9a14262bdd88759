#pragma once

// The texts in which a file's size, times, attributes and type are shown.

#include <map>
#include <optional>

#include "framework/String.h"
#include "framework/Win32.h"

// Whole bytes or kilobytes; megabytes and gigabytes with two decimals.
CString FormatSizeText(ULONGLONG bytes);

// One letter for each attribute that is set.
CString FormatAttributeText(DWORD attributes);

// The local date of a time in seconds since 1970. Blank for the first minute of 1980, which file systems give for a
// date that was never set.
CString FormatDateText(DWORD time, bool withTimeOfDay);
// The start of that minute.
DWORD UnsetFileTime();

// Replaces ".ext" by the description that is registered for it; false, and no change, when there is none.
bool GetFileTypeText(CString& text);

// Asks the registry once for each extension, since a folder has few of them and a look-up is slow.
class FileTypeNames {
public:
    const std::optional<CString>& Find(CString extension);

private:
    std::map<CString, std::optional<CString>> m_names;
};
