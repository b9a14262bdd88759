#pragma once

#include <map>
#include <string>
#include <vector>

#include "DT/platform/ServerInfo.h"

namespace host {

// The site's "console" section: the installation on which the console runs. Every member is optional.
struct ConsoleSettings {
    std::string localHost;  // the name of this machine by default
    std::string user;       // the Windows user by default
    LanguageId language = LanguageId::English;
    InstallKind installKind = InstallKind::Standard;
    bool tapeEngineIsApplication = false;
    bool addOnInterface = false;
    std::vector<std::string> addOnMachines;
    std::map<std::string, std::string> domainServers;
};

// Of the site in force. Any thread may ask.
const ConsoleSettings& Console();

}  // namespace host
