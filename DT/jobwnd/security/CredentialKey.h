#pragma once

#include "DT/platform/DiskTreeWnd.h"

// Where the credential store keeps an object's account.
struct CredentialKey {
    int id;
    CString name;
};

CredentialKey CredentialKeyOf(ItemType type, const CString& name, PreferredShareType shareType);

constexpr int kWindowsAgentCredentialId = 7;

// The name without the two backslashes that it may start with.
CString WithoutUncPrefix(const CString& name);
