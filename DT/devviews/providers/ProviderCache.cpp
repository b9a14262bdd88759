#include "DT/devviews/providers/ProviderCache.h"

void CProviderCache::Remove(const IUnknown* provider) {
    std::erase_if(m_providers, [&](const auto& entry) { return entry.second == provider; });
}

std::vector<InterfacePtr<IUnknown>> CProviderCache::Providers() const {
    std::vector<InterfacePtr<IUnknown>> providers;
    for (const auto& [text, provider] : m_providers) providers.emplace_back(provider);
    return providers;
}

std::string CProviderCache::KeyText(const DMObjectKey& key) {
    return FormatString("%lX...%s", key.kind, key.key).Str();
}

CProviderCache& DevicesCache() {
    static CProviderCache cache;
    return cache;
}

CProviderCache& GroupsCache() {
    static CProviderCache cache;
    return cache;
}
