#include "DT/devviews/providers/ProviderManager.h"

#include <algorithm>
#include <list>
#include <mutex>

#include "DT/devviews/providers/InterfacePart.h"
#include "DT/devviews/providers/ProviderCache.h"

namespace {

struct DMProviderKind {
    DWORD kind;
    IUnknown* (*factory)(const DMObjectKey* key);
    CProviderCache& (*cache)();
};

constexpr DMProviderKind kKinds[] = {
    {DM_PROVIDER_DEVICES, CreateDevicesProvider, DevicesCache},
    {DM_PROVIDER_GROUPS, CreateGroupsProvider, GroupsCache},
};

std::vector<InterfacePtr<IDTEventSource>> LiveSources() {
    std::vector<InterfacePtr<IDTEventSource>> sources;
    for (const DMProviderKind& kind : kKinds) {
        for (const InterfacePtr<IUnknown>& provider : kind.cache().Providers()) {
            if (auto source = provider.Query<IDTEventSource>()) sources.push_back(std::move(source));
        }
    }
    return sources;
}

// Hands out providers, and advises the sinks that want to hear all of them to each.
class CProviderManager final : public InterfacePart<IDTProviderManager>, public InterfacePart<IDTEventSource> {
public:
    STDMETHODIMP_(ULONG) AddRef() override { return 0; }
    STDMETHODIMP_(ULONG) Release() override { return 0; }

    STDMETHODIMP GetProvider(const DMObjectKey* key, IUnknown** provider) override {
        const auto* kind = std::ranges::find(kKinds, key->kind, &DMProviderKind::kind);
        if (kind == std::end(kKinds)) return E_FAIL;
        *provider = kind->factory(key);
        if (!*provider) return E_FAIL;

        const auto source = InterfacePtr(*provider).Query<IDTEventSource>();
        for (const Entry& entry : m_sinks) {
            DWORD cookie = 0;
            if (source && entry.owner != 0) source->Advise(entry.sink, entry.owner, &cookie);
        }
        return S_OK;
    }

    STDMETHODIMP Advise(IDTEventSink* sink, DWORD owner, DWORD* cookie) override {
        const std::scoped_lock lock(m_lock);
        m_sinks.push_front({sink, owner});
        if (cookie) *cookie = ++m_lastCookie;
        DWORD unused = 0;
        for (const auto& source : LiveSources()) source->Advise(sink, owner, &unused);
        return S_OK;
    }

    STDMETHODIMP Unadvise(DWORD owner, DWORD /*reserved*/) override {
        const std::scoped_lock lock(m_lock);
        m_sinks.remove_if([&](const Entry& entry) { return entry.owner == owner; });
        for (const auto& source : LiveSources()) source->Unadvise(owner, 0);
        return S_OK;
    }

private:
    struct Entry {
        IDTEventSink* sink;
        DWORD owner;
    };

    IUnknown* FindInterface(REFIID id) override { return FindAmong<IDTProviderManager, IDTEventSource>(this, id); }

    std::recursive_mutex m_lock;
    std::list<Entry> m_sinks;  // The newest first.
    DWORD m_lastCookie = 0;
};

}  // namespace

IDTProviderManager* GetProviderManager() {
    static CProviderManager manager;
    return &manager;
}

InterfacePtr<IDTObjectProvider> OpenProvider(const DMObjectKey& key) {
    InterfacePtr<IUnknown> provider;
    GetProviderManager()->GetProvider(&key, provider.Put());
    return provider.Query<IDTObjectProvider>();
}

InterfacePtr<IDTObjectProvider> OpenProvider(const DMObjectKey& key, const CString& path) {
    InterfacePtr<IDTObjectProvider> provider = OpenProvider(key);
    if (provider) provider->SetKey(&path);
    return provider;
}
