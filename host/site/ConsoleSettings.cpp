#include "host/site/ConsoleSettings.h"

#include <lmcons.h>

#include <mutex>

#include "host/site/Site.h"

namespace host {
namespace {

std::string AskWindows(BOOL(WINAPI* query)(char*, DWORD*)) {
    char name[UNLEN + 1]{};
    DWORD size = sizeof name;
    query(name, &size);
    return name;
}

ConsoleSettings Read(const Site& site) {
    ConsoleSettings settings;
    settings.localHost = AskWindows(::GetComputerNameA);
    settings.user = AskWindows(::GetUserNameA);
    const nlohmann::json& section = site.Section("console");
    if (section.is_null()) return settings;
    settings.localHost = section.value("localHost", settings.localHost);
    settings.user = section.value("user", settings.user);
    settings.language = section.value("language", settings.language);
    settings.installKind = section.value("installKind", settings.installKind);
    settings.tapeEngineIsApplication = section.value("tapeEngineIsApplication", false);
    settings.addOnInterface = section.value("addOnInterface", false);
    settings.addOnMachines = section.value("addOnMachines", settings.addOnMachines);
    settings.domainServers = section.value("domainServers", settings.domainServers);
    return settings;
}

const SiteCheck kCheck{[](const Site& site) { Read(site); }};

}  // namespace

const ConsoleSettings& Console() {
    static std::mutex lock;
    static auto& bySite = *new std::map<unsigned, ConsoleSettings>;  // a look-up thread may outlive the statics
    const Site& site = Site::Current();
    const std::scoped_lock guard(lock);
    if (!bySite.contains(site.Generation())) bySite.emplace(site.Generation(), Read(site));
    return bySite.at(site.Generation());
}

}  // namespace host
