#pragma once

#include <map>
#include <string>

#include "DT/platform/Api.h"
#include "framework/Secret.h"
#include "framework/String.h"

// The credentials that the user has entered before, under (kind, id, name). Names are compared without case.
class HOST_API CUserDB {
public:
    static constexpr int kKindAgent = 1;
    static constexpr int kKindServer = 2;

    // `store` is null for the user's own store. Damaged entries are skipped.
    BOOL Load(const char* store = nullptr);
    BOOL Save();

    // FALSE, with the texts unchanged, when there is no entry.
    BOOL GetData(int kind, int id, const char* name, CString& user, CString& domain, CString& password) const;
    // Only an entry made with `persist` is saved.
    BOOL SetData(int kind, int id, const char* name, const char* user, const char* domain, const char* password,
                 DWORD reserved, BOOL persist);

private:
    struct Entry {
        std::string user;
        std::string domain;
        std::string password;
        bool unsaved = false;

        ~Entry() { WipeSecret(password); }
    };

    std::string m_store;
    std::map<std::string, Entry> m_entries;
};
