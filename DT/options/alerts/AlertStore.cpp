#include "DT/options/alerts/AlertStore.h"

#include <algorithm>

#include "DT/platform/Tools.h"
#include "framework/Protect.h"
#include "framework/Registry.h"

namespace {

CString StorePath() {
    return CString(VHToolGetProductRegRoot()) + "\\Base\\Alert";
}

bool SaveConfigToRegistry(const RegKey& key, const AlertConfig& config) {
    const auto stored = ProtectData(config.data);
    return stored && key.WriteBinary(config.name, *stored);
}

}  // namespace

std::vector<AlertConfig> ReadStoredAlertConfigs() {
    const RegKey key = RegKey::Open(HKEY_LOCAL_MACHINE, StorePath());
    std::vector<AlertConfig> configs;
    for (const CString& name : key.ValueNames()) {
        const auto stored = key.ReadBinary(name);
        if (auto data = stored ? UnprotectData(*stored) : std::nullopt) configs.push_back({name, std::move(*data)});
    }
    return configs;
}

void ReplaceStoredAlertConfigs(std::span<const AlertConfig> configs) {
    const RegKey key = RegKey::Create(HKEY_LOCAL_MACHINE, StorePath());
    bool allWritten = true;
    for (const AlertConfig& config : configs) allWritten &= SaveConfigToRegistry(key, config);
    if (!allWritten) return;

    for (const AlertConfig& stored : ReadStoredAlertConfigs()) {
        if (!FindAlertConfig(configs, stored.name)) key.DeleteValue(stored.name);
    }
}

const AlertConfig* FindAlertConfig(std::span<const AlertConfig> configs, const CString& name) {
    const auto found =
        std::ranges::find_if(configs, [&](const AlertConfig& config) { return config.name.CompareNoCase(name) == 0; });
    return found != configs.end() ? &*found : nullptr;
}
