#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "DT/platform/Api.h"
#include "DT/platform/ServerType.h"

namespace host {

// A site that cannot be used. The text names the file and the fault.
class HOST_API SiteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An entry of the site's "servers". Only "name" and "type" are required.
struct SiteServer {
    std::string name;
    ServerType type = ServerType::Windows;  // "windows", "netware" or "unix"
    std::string domain;
    std::string user;    // the account of its jobs
    int version = 1100;  // of the backup software
    unsigned osCode = 0;
    unsigned osVersion = 0;
    bool reachable = true;
    bool maySubmit = true;
    std::vector<int> deniedRights;    // ProfileRight values
    std::vector<int> products;        // Product values
    std::vector<int> stoppedEngines;  // Engine values
};

// The world that the stand-in libraries show: one JSON document, of which each library reads its own sections.
class HOST_API Site {
public:
    // The site in force. The first call loads the file named by QUENMOOR_SITE, or else site.json beside the program;
    // with neither, the site is this machine alone. References stay valid when the site is replaced.
    static const Site& Current();
    // Both throw SiteError and then leave the site in force as it was.
    static void Load(const std::filesystem::path& file);
    static void Replace(nlohmann::json document);

    const nlohmann::json& Document() const { return m_document; }
    // A member of the document; a null value, over which a loop runs no times, when it is missing.
    const nlohmann::json& Section(const char* name) const;
    // Never empty.
    const std::vector<SiteServer>& Servers() const { return m_servers; }
    // Ignores case and leading backslashes. Null when there is no such server.
    const SiteServer* FindServer(std::string_view name) const;
    // Differs between any two sites, so that a library knows when to read its sections again.
    unsigned Generation() const { return m_generation; }

private:
    explicit Site(nlohmann::json document);
    static void Install(nlohmann::json document, const std::string& origin);

    nlohmann::json m_document;
    std::vector<SiteServer> m_servers;
    unsigned m_generation;
};

// As a static object, has a library's sections checked whenever a site is loaded. The function throws on a fault and
// must not call Site::Current.
struct HOST_API SiteCheck {
    explicit SiteCheck(void (*check)(const Site&));
};

// Where the queue and the log are kept: QUENMOOR_DATA, or else Quenmoor in the user's application data. It exists.
HOST_API std::filesystem::path DataFolder();

}  // namespace host
