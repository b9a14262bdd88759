/*
 * Converts text between the OEM and ANSI character sets through a buffer of the same length,
 * leaving the argument as it was.
 */
#include "DT/explorer/ServerText.h"

#include <string>

#include "framework/Win32.h"

CString OemToAnsiText(const CString& text) {
    std::string converted(text.GetLength(), '\0');
    ::OemToCharBuffA(text, converted.data(), converted.size());
    return converted.c_str();
}

CString AnsiToOemText(const CString& text) {
    std::string converted(text.GetLength(), '\0');
    ::CharToOemBuffA(text, converted.data(), converted.size());
    return converted.c_str();
}
