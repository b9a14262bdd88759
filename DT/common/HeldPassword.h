#pragma once

// A password that is already held never goes into an edit; a placeholder stands for it.

#include "framework/DataExchange.h"

inline constexpr char kPasswordPlaceholder[] = "~!@#$%^&";

// What an edit shows for a password.
inline const char* PlaceholderFor(const CString& password) {
    return password.IsEmpty() ? "" : kPasswordPlaceholder;
}

// Masks the edit and shows the placeholder. On the way back, any other text replaces the password, unless it is too
// long; while nothing is held, the placeholder's characters are a password too.
void DDX_HeldPassword(CDataExchange* dx, int id, CString& password, int maxLength);
