// The configuration is the user's, under HKEY_CURRENT_USER, over the machine's. A value is written for the machine as
// well where the user may do so, because some readers look only there.

#include <map>
#include <mutex>
#include <string>

#include "DT/platform/Tools.h"
#include "framework/Registry.h"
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

// The console stores an address for each machine of a job, so one key takes many values in a row; opening it for each
// would cost more than the writing. The keys stay open, and one that was deleted meanwhile is created again.
class WrittenKeys {
public:
    LSTATUS Write(HKEY hive, const std::string& path, const char* name, DWORD type, const void* data, DWORD size) {
        const auto set = [&](const RegKey& key) {
            return ::RegSetValueExA(key.Get(), name, 0, type, static_cast<const BYTE*>(data), size);
        };
        const std::scoped_lock lock{m_mutex};
        RegKey& key = m_keys[{hive, path}];
        if (key && set(key) == ERROR_SUCCESS) return ERROR_SUCCESS;
        key = RegKey::Create(hive, path.c_str());
        return key ? set(key) : ERROR_ACCESS_DENIED;
    }

private:
    std::mutex m_mutex;
    std::map<std::pair<HKEY, std::string>, RegKey> m_keys;
};

WrittenKeys& Keys() {
    static WrittenKeys keys;
    return keys;
}

BOOL Write(const std::string& key, const char* name, DWORD type, const void* data, DWORD size) {
    if (Keys().Write(HKEY_CURRENT_USER, key, name, type, data, size) != ERROR_SUCCESS) return FALSE;
    Keys().Write(HKEY_LOCAL_MACHINE, key, name, type, data, size);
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
