#include "host/site/Site.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>

#include "framework/Win32.h"

namespace host {
namespace {

using nlohmann::json;

constexpr int kFormatVersion = 1;

struct Sites {
    std::recursive_mutex lock;
    std::vector<std::unique_ptr<const Site>> loaded;  // the last is in force
    std::vector<void (*)(const Site&)> checks;
};

Sites& TheSites() {
    static Sites& sites = *new Sites;  // threads may still read the site while the process ends
    return sites;
}

std::filesystem::path EnvironmentPath(const wchar_t* name) {
    std::wstring value(::GetEnvironmentVariableW(name, nullptr, 0), L'\0');
    value.resize(::GetEnvironmentVariableW(name, value.data(), value.size()));
    return value;
}

std::filesystem::path SiteBesideProgram() {
    wchar_t program[MAX_PATH]{};
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    return std::filesystem::path(program).replace_filename("site.json");
}

json ThisMachineAlone() {
    char name[MAX_COMPUTERNAME_LENGTH + 1] = "LOCALHOST";
    DWORD size = sizeof name;
    ::GetComputerNameA(name, &size);
    return {{"servers", json::array({{{"name", name}, {"type", "windows"}}})}};
}

ServerType ReadServerType(const std::string& name) {
    if (name == "windows") return ServerType::Windows;
    if (name == "netware") return ServerType::NetWare;
    if (name == "unix") return ServerType::Unix;
    throw SiteError("\"" + name + "\" is no server type");
}

SiteServer ReadServer(const json& entry) {
    SiteServer server;
    server.name = entry.at("name").get<std::string>();
    if (server.name.empty()) throw SiteError("a server has no name");
    server.type = ReadServerType(entry.at("type").get<std::string>());
    server.domain = entry.value("domain", server.domain);
    server.user = entry.value("user", server.user);
    server.version = entry.value("version", server.version);
    server.osCode = entry.value("osCode", server.osCode);
    server.osVersion = entry.value("osVersion", server.osVersion);
    server.reachable = entry.value("reachable", server.reachable);
    server.maySubmit = entry.value("maySubmit", server.maySubmit);
    server.deniedRights = entry.value("deniedRights", server.deniedRights);
    server.products = entry.value("products", server.products);
    server.stoppedEngines = entry.value("stoppedEngines", server.stoppedEngines);
    return server;
}

// The parser starts its texts with an error code in brackets, which tells a user nothing.
std::string Describe(const std::string& origin, const std::exception& error) {
    std::string_view fault = error.what();
    if (fault.starts_with('[')) fault.remove_prefix(fault.find(' ') + 1);
    return origin + " cannot be used: " + std::string(fault) + ".";
}

}  // namespace

Site::Site(json document) : m_document(std::move(document)) {
    static std::atomic<unsigned> generations;
    m_generation = ++generations;
    if (!m_document.is_object()) throw SiteError("it does not describe a site");
    if (m_document.value("version", kFormatVersion) > kFormatVersion) throw SiteError("it is of a later version");
    for (const json& entry : Section("servers")) m_servers.push_back(ReadServer(entry));
    if (m_servers.empty()) throw SiteError("it names no server");
}

const Site& Site::Current() {
    Sites& sites = TheSites();
    const std::scoped_lock lock(sites.lock);
    if (sites.loaded.empty()) {
        if (const auto named = EnvironmentPath(L"QUENMOOR_SITE"); !named.empty()) {
            Load(named);
        } else if (const auto beside = SiteBesideProgram(); std::filesystem::exists(beside)) {
            Load(beside);
        } else {
            Replace(ThisMachineAlone());
        }
    }
    return *sites.loaded.back();
}

void Site::Load(const std::filesystem::path& file) {
    const std::string origin = "The site file " + file.string();
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw SiteError(origin + " cannot be opened.");
    json document;
    try {
        document = json::parse(stream);
    } catch (const std::exception& error) {
        throw SiteError(Describe(origin, error));
    }
    Install(std::move(document), origin);
}

void Site::Replace(json document) {
    Install(std::move(document), "The site");
}

void Site::Install(json document, const std::string& origin) {
    Sites& sites = TheSites();
    const std::scoped_lock lock(sites.lock);
    try {
        std::unique_ptr<const Site> site(new Site(std::move(document)));
        for (const auto check : sites.checks) check(*site);
        sites.loaded.push_back(std::move(site));
    } catch (const std::exception& error) {
        throw SiteError(Describe(origin, error));
    }
}

const json& Site::Section(const char* name) const {
    static const json kMissing;
    const auto found = m_document.find(name);
    return found != m_document.end() ? *found : kMissing;
}

const SiteServer* Site::FindServer(std::string_view name) const {
    const std::string bare(name.substr(std::min(name.find_first_not_of('\\'), name.size())));
    const auto found = std::ranges::find_if(
        m_servers, [&](const SiteServer& server) { return ::lstrcmpiA(server.name.c_str(), bare.c_str()) == 0; });
    return found != m_servers.end() ? &*found : nullptr;
}

SiteCheck::SiteCheck(void (*check)(const Site&)) {
    TheSites().checks.push_back(check);
}

std::filesystem::path DataFolder() {
    std::filesystem::path folder = EnvironmentPath(L"QUENMOOR_DATA");
    if (folder.empty()) folder = EnvironmentPath(L"APPDATA") / "Quenmoor";
    std::error_code ignored;  // whoever writes there reports the failure
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

}  // namespace host
