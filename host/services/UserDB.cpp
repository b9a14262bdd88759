// The entries are spread over a few shelves. A shelf is one binary value under the user's registry key, encrypted
// whole: the system takes milliseconds for each encryption, too long to spend on every machine of a large site.

#include "DT/platform/UserDB.h"

#include <array>
#include <numeric>

#include "DT/platform/Tools.h"
#include "framework/Protect.h"
#include "framework/Registry.h"
#include "framework/ScopeExit.h"
#include "framework/Secret.h"
#include "host/site/Faults.h"

namespace {

constexpr char kSeparator = '\0';
constexpr unsigned kShelfCount = 16;

struct ShelvedAccount {
    std::string user;
    std::string domain;
    std::string password;

    ~ShelvedAccount() { WipeSecret(password); }
};

// By the entry's name.
using Shelf = std::map<std::string, ShelvedAccount>;

std::string EntryName(int kind, int id, const char* name) {
    return FormatString("%d.%d.%s", kind, id, CString(name).MakeUpper()).Str();
}

CString KeyPath(const std::string& store) {
    return FormatString("%s\\Base\\UserDB\\%s", VHToolGetProductRegRoot(), store.empty() ? "Default" : store);
}

std::string ShelfNameOf(const std::string& entryName) {
    return std::to_string(std::accumulate(entryName.begin(), entryName.end(), 0U) % kShelfCount);
}

// Empty when it is missing or damaged.
Shelf ReadShelf(const RegKey& key, const char* shelfName) {
    constexpr size_t kTextsPerEntry = 4;
    const auto stored = key.ReadBinary(shelfName);
    auto plain = stored ? UnprotectData(*stored) : std::nullopt;
    if (!plain) return {};
    const WipeOnExit wipePlain{*plain};
    std::string joined(plain->begin(), plain->end());
    const WipeOnExit wipeJoined{joined};
    auto texts = SplitText(joined, kSeparator);
    const ScopeExit wipeTexts{[&] {
        for (CString& text : texts) WipeSecret(text);
    }};
    Shelf shelf;
    for (size_t at = 0; at + kTextsPerEntry <= texts.size(); at += kTextsPerEntry) {
        shelf[texts[at].Str()] = {texts[at + 1].Str(), texts[at + 2].Str(), texts[at + 3].Str()};
    }
    return shelf;
}

bool WriteShelf(const RegKey& key, const char* shelfName, const Shelf& shelf) {
    std::string plain;
    const WipeOnExit wipe{plain};
    size_t size = 0;
    for (const auto& [name, account] : shelf)
        size += name.size() + account.user.size() + account.domain.size() + account.password.size() + 4;
    plain.reserve(size);  // so that no buffer with a password in it is left behind as it grows
    for (const auto& [name, account] : shelf) {
        for (const std::string* text : {&name, &account.user, &account.domain, &account.password}) {
            plain.append(*text).push_back(kSeparator);
        }
    }
    const auto stored = ProtectData({reinterpret_cast<const BYTE*>(plain.data()), plain.size()});
    return stored && key.WriteBinary(shelfName, *stored);
}

}  // namespace

BOOL CUserDB::Load(const char* store) {
    if (host::faults::Hit("CUserDB::Load")) return FALSE;
    m_store = ViewOf(store);
    m_entries.clear();
    const RegKey key = RegKey::Open(HKEY_CURRENT_USER, KeyPath(m_store));
    for (const CString& shelfName : key.ValueNames()) {
        for (const auto& [name, account] : ReadShelf(key, shelfName))
            m_entries[name] = {account.user, account.domain, account.password};
    }
    return TRUE;
}

// Each shelf is read anew, to keep what another console has put there since Load.
BOOL CUserDB::Save() {
    if (host::faults::Hit("CUserDB::Save")) return FALSE;
    std::map<std::string, Shelf> changes;
    for (const auto& [name, entry] : m_entries) {
        if (entry.unsaved) changes[ShelfNameOf(name)][name] = {entry.user, entry.domain, entry.password};
    }
    const RegKey key = RegKey::Create(HKEY_CURRENT_USER, KeyPath(m_store));
    for (auto& [shelfName, shelf] : changes) {
        shelf.merge(ReadShelf(key, shelfName.c_str()));
        if (!WriteShelf(key, shelfName.c_str(), shelf)) return FALSE;
    }
    for (auto& [name, entry] : m_entries) entry.unsaved = false;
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
