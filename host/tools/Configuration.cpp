// The configuration is the user's, under HKEY_CURRENT_USER, over the machine's. A value is written for the machine as
// well where the user may do so, because some readers look only there.

#include <string>

#include "DT/platform/Tools.h"
#include "host/site/Faults.h"
#include "host/tools/TextBuffer.h"

namespace {

std::string KeyPath(const char* section, const char* subkey) {
    std::string path = std::string(VHToolGetProductRegRoot()) + "\\Base\\" + section;
    if (subkey && *subkey) path += std::string("\\") + subkey;
    return path;
}

// With null `data` only the size is read.
bool Read(const std::string& key, const char* name, DWORD types, void* data, DWORD& size) {
    const DWORD capacity = size;
    for (const HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        size = capacity;
        if (::RegGetValueA(hive, key.c_str(), name, types, nullptr, data, &size) == ERROR_SUCCESS) return true;
    }
    return false;
}

BOOL Write(const std::string& key, const char* name, DWORD type, const void* data, DWORD size) {
    if (::RegSetKeyValueA(HKEY_CURRENT_USER, key.c_str(), name, type, data, size) != ERROR_SUCCESS) return FALSE;
    ::RegSetKeyValueA(HKEY_LOCAL_MACHINE, key.c_str(), name, type, data, size);
    return TRUE;
}

}  // namespace

const char* VHToolGetProductRegRoot() {
    const char* chosen = std::getenv("QUENMOOR_REGISTRY");
    return chosen != nullptr ? chosen : "SOFTWARE\\Varnholt\\Quenmoor";
}

char* VHToolGetHomeDir(std::span<char> buffer) {
    char program[MAX_PATH]{};
    ::GetModuleFileNameA(nullptr, program, MAX_PATH);
    const CString path = program;
    return host::Fill(buffer, path.Left(path.ReverseFind('\\')));
}

DWORD VHToolGetConfigDword(const char* /*machine*/, const char* section, const char* subkey, const char* name,
                           DWORD defaultValue) {
    DWORD value = 0;
    DWORD size = sizeof value;
    return Read(KeyPath(section, subkey), name, RRF_RT_REG_DWORD, &value, size) ? value : defaultValue;
}

BOOL VHToolSetConfigDword(const char* /*machine*/, const char* section, const char* subkey, const char* name,
                          DWORD value) {
    if (host::faults::Hit(__func__)) return FALSE;
    return Write(KeyPath(section, subkey), name, REG_DWORD, &value, sizeof value);
}

char* VHToolGetConfigString(const char* /*machine*/, const char* section, const char* subkey, const char* name,
                            const char* defaultValue, std::span<char> buffer) {
    const std::string key = KeyPath(section, subkey);
    DWORD size = 0;
    if (Read(key, name, RRF_RT_REG_SZ, nullptr, size)) {
        std::string value(size, '\0');
        if (Read(key, name, RRF_RT_REG_SZ, value.data(), size)) return host::Fill(buffer, value.c_str());
    }
    return host::Fill(buffer, defaultValue ? defaultValue : "");
}

BOOL VHToolSetConfigString(const char* /*machine*/, const char* section, const char* subkey, const char* name,
                           const char* value) {
    if (host::faults::Hit(__func__)) return FALSE;
    return Write(KeyPath(section, subkey), name, REG_SZ, value, ::lstrlenA(value) + 1);
}

DWORD VHToolReadDword(const char* machine, const char* section, const char* subkey, const char* name,
                      DWORD defaultValue) {
    return VHToolGetConfigDword(machine, section, subkey, name, defaultValue);
}

BOOL VHToolWriteDword(const char* machine, const char* section, const char* subkey, const char* name, DWORD value) {
    return VHToolSetConfigDword(machine, section, subkey, name, value);
}
