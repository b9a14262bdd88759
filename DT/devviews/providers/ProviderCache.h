#pragma once

#include <map>
#include <string>
#include <vector>

#include "DT/devviews/providers/InterfacePtr.h"
#include "DT/devviews/providers/ProviderInterfaces.h"

// The live providers of one kind. It holds no reference: a provider takes its entry out when it goes.
class CProviderCache {
public:
    // The live provider of the key, or else a new one; with a reference for the caller.
    template <class Provider>
    IUnknown* FindOrCreate(const DMObjectKey& key) {
        const std::string text = KeyText(key);
        auto entry = m_providers.find(text);
        if (entry == m_providers.end()) {
            IDTObjectProvider* created = new Provider(key);
            entry = m_providers.emplace(text, created).first;
        }
        entry->second->AddRef();
        return entry->second;
    }

    void Remove(const IUnknown* provider);
    std::vector<InterfacePtr<IUnknown>> Providers() const;

private:
    static std::string KeyText(const DMObjectKey& key);

    std::map<std::string, IUnknown*> m_providers;
};

CProviderCache& DevicesCache();
CProviderCache& GroupsCache();

IUnknown* CreateDevicesProvider(const DMObjectKey* key);
IUnknown* CreateGroupsProvider(const DMObjectKey* key);
