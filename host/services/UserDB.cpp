// An entry is one binary value under the user's registry key: its three texts, encrypted together.

#include "DT/platform/UserDB.h"

#include "DT/platform/Tools.h"
#include "framework/Protect.h"
#include "framework/Registry.h"
#include "host/site/Faults.h"

namespace {

constexpr char kSeparator = '\0';
constexpr size_t kTextCount = 3;

std::string EntryName(int kind, int id, const char* name) {
    return FormatString("%d.%d.%s", kind, id, CString(name).MakeUpper()).Str();
}

CString KeyPath(const std::string& store) {
    return FormatString("%s\\Base\\UserDB\\%s", VHToolGetProductRegRoot(), store.empty() ? "Default" : store);
}

}  // namespace

BOOL CUserDB::Load(const char* store) {
    if (host::faults::Hit("CUserDB::Load")) return FALSE;
    m_store = ViewOf(store);
    m_entries.clear();
    const RegKey key = RegKey::Open(HKEY_CURRENT_USER, KeyPath(m_store));
    for (const CString& name : key.ValueNames()) {
        const auto stored = key.ReadBinary(name);
        const auto plain = stored ? UnprotectData(*stored) : std::nullopt;
        if (!plain) continue;
        const auto texts = SplitText(std::string(plain->begin(), plain->end()), kSeparator);
        if (texts.size() == kTextCount) m_entries[name.Str()] = {texts[0].Str(), texts[1].Str(), texts[2].Str()};
    }
    return TRUE;
}

BOOL CUserDB::Save() {
    if (host::faults::Hit("CUserDB::Save")) return FALSE;
    const RegKey key = RegKey::Create(HKEY_CURRENT_USER, KeyPath(m_store));
    for (auto& [name, entry] : m_entries) {
        if (!entry.unsaved) continue;
        const std::string plain = entry.user + kSeparator + entry.domain + kSeparator + entry.password;
        const auto stored = ProtectData({reinterpret_cast<const BYTE*>(plain.data()), plain.size()});
        if (!stored || !key.WriteBinary(name.c_str(), *stored)) return FALSE;
        entry.unsaved = false;
    }
    return TRUE;
}

BOOL CUserDB::GetData(int kind, int id, const char* name, CString& user, CString& domain, CString& password) const {
    const auto found = m_entries.find(EntryName(kind, id, name));
    if (found == m_entries.end()) return FALSE;
    user = found->second.user;
    domain = found->second.domain;
    password = found->second.password;
    return TRUE;
}

BOOL CUserDB::SetData(int kind, int id, const char* name, const char* user, const char* domain, const char* password,
                      DWORD /*reserved*/, BOOL persist) {
    m_entries[EntryName(kind, id, name)] = {user, domain, password, persist != FALSE};
    return TRUE;
}
