#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "framework/Api.h"
#include "framework/String.h"

// An open registry key. One that could not be opened is false, has no values and refuses writes.
class FW_API RegKey {
public:
    static RegKey Open(HKEY parent, const char* path, REGSAM access = KEY_READ);
    static RegKey Create(HKEY parent, const char* path);

    explicit operator bool() const { return m_key != nullptr; }
    HKEY Get() const { return m_key.get(); }

    // Nothing for a value that is missing or of another type.
    std::optional<DWORD> ReadNumber(const char* name) const;
    std::optional<CString> ReadText(const char* name) const;
    std::optional<std::vector<BYTE>> ReadBinary(const char* name) const { return Read(name, REG_BINARY); }
    std::vector<CString> ValueNames() const;

    bool WriteNumber(const char* name, DWORD number) const { return Write(name, REG_DWORD, &number, sizeof number); }
    bool WriteText(const char* name, const char* text) const {
        return Write(name, REG_SZ, text, std::strlen(text) + 1);
    }
    bool WriteBinary(const char* name, std::span<const BYTE> bytes) const {
        return Write(name, REG_BINARY, bytes.data(), bytes.size());
    }
    bool DeleteValue(const char* name) const;

private:
    struct Closer {
        void operator()(HKEY key) const { ::RegCloseKey(key); }
    };

    std::optional<std::vector<BYTE>> Read(const char* name, DWORD wantedType) const;
    bool Write(const char* name, DWORD type, const void* data, size_t size) const;

    std::unique_ptr<std::remove_pointer_t<HKEY>, Closer> m_key;
};
