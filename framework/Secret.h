#pragma once

// Passwords and keys leave memory by this one road: each buffer that held one is overwritten before it is freed, so
// that no freed block, page file or crash dump keeps it.

#include <string>
#include <string_view>
#include <vector>

#include "framework/Api.h"
#include "framework/String.h"
#include "framework/Win32.h"

// Overwrites `size` bytes with zeros, in a way that the compiler cannot leave out.
FW_API void WipeSecret(void* bytes, size_t size);

// These overwrite all the bytes that the buffer holds, and leave it empty.
FW_API void WipeSecret(CString& text);
FW_API void WipeSecret(std::string& text);
FW_API void WipeSecret(std::vector<BYTE>& bytes);

// Puts a new secret in the place of an old one. The old one is wiped first: a plain assignment of a longer text would
// free its buffer as it stands.
FW_API void AssignSecret(CString& target, std::string_view value);

// Wipes a heap text of the C library, frees it and nulls the pointer.
FW_API void FreeSecret(char*& text);

// Wipes a variable on every way out of a scope.
template <typename Secret>
class [[nodiscard]] WipeOnExit {
public:
    explicit WipeOnExit(Secret& secret) : m_secret(secret) {}
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;
    ~WipeOnExit() { WipeSecret(m_secret); }

private:
    Secret& m_secret;
};

// For tests: called with the bytes of each buffer just before they are wiped. Gives the watcher it replaces.
using SecretWipeWatcher = void (*)(std::string_view bytes);
FW_API SecretWipeWatcher WatchSecretWipes(SecretWipeWatcher watcher);
