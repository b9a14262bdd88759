#include "framework/Registry.h"

RegKey RegKey::Open(HKEY parent, const char* path, REGSAM access) {
    RegKey result;
    HKEY key = nullptr;
    if (::RegOpenKeyEx(parent, path, 0, access, &key) == ERROR_SUCCESS) result.m_key.reset(key);
    return result;
}

RegKey RegKey::Create(HKEY parent, const char* path) {
    RegKey result;
    HKEY key = nullptr;
    if (::RegCreateKeyEx(parent, path, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
        result.m_key.reset(key);
    }
    return result;
}

std::optional<std::vector<BYTE>> RegKey::Read(const char* name, DWORD wantedType) const {
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (!m_key || ::RegQueryValueEx(Get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
    std::vector<BYTE> bytes(size);
    if (::RegQueryValueEx(Get(), name, nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS) return {};
    if (type != wantedType) return {};
    bytes.resize(size);
    return bytes;
}

std::optional<DWORD> RegKey::ReadNumber(const char* name) const {
    const auto bytes = Read(name, REG_DWORD);
    DWORD number = 0;
    if (!bytes || bytes->size() != sizeof number) return {};
    std::memcpy(&number, bytes->data(), sizeof number);
    return number;
}

std::optional<CString> RegKey::ReadText(const char* name) const {
    auto bytes = Read(name, REG_SZ);
    if (!bytes) return {};
    bytes->push_back(0);
    return CString{reinterpret_cast<const char*>(bytes->data())};
}

std::vector<CString> RegKey::ValueNames() const {
    constexpr DWORD kLongestName = 16383;
    std::vector<CString> names;
    std::string name(kLongestName + 1, '\0');
    for (DWORD index = 0; m_key; ++index) {
        DWORD size = name.size();
        if (::RegEnumValue(Get(), index, name.data(), &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name.c_str());
    }
    return names;
}

bool RegKey::Write(const char* name, DWORD type, const void* data, size_t size) const {
    return m_key && ::RegSetValueEx(Get(), name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

bool RegKey::DeleteValue(const char* name) const {
    return m_key && ::RegDeleteValue(Get(), name) == ERROR_SUCCESS;
}
