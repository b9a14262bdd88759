// Agent discovery and the agent probe, answered from the site's "discovery" section:
//   "discovery": {"productKind": 2, "agents": [
//       {"name": "ELM", "class": "windows", "ip": "10.0.0.7", "ipx": "0000A001-00A0C9112233", "version": [7, 0],
//        "subtype": 3}]}
// Only an agent's name and class are required.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "DT/platform/AgentDiscovery.h"
#include "DT/platform/DiskTreeWnd.h"
#include "host/site/Faults.h"
#include "host/site/Site.h"

namespace {

// Ties a class name from the site to two separate answers: agentClass filters an enumeration and
// system is what a probe reports. For "nas" these are AgentClass::Nas and RemoteKind::Unix.
struct ClassRow {
    const char* name;
    AgentClass agentClass;
    RemoteKind system;
};

constexpr ClassRow kClasses[] = {
    {"windows", AgentClass::Windows, RemoteKind::Windows}, {"desktop", AgentClass::Desktop, RemoteKind::Windows},
    {"image", AgentClass::Image, RemoteKind::Windows},     {"unix", AgentClass::Unix, RemoteKind::Unix},
    {"macosx", AgentClass::MacOsx, RemoteKind::Unix},      {"nas", AgentClass::Nas, RemoteKind::Unix},
};

constexpr DWORD kInstalledProductCode = 24;
constexpr int kDefaultProductKind = 2;
constexpr int kDefaultSubtype = 3;

struct Agent {
    std::string name;
    std::string ip;
    // Points into kClasses, and is not null once ReadAgent has returned.
    const ClassRow* kind = nullptr;
    tagKSRecord machine{};
    tagKSProdRecord product{};
};

struct Directory {
    int productKind = kDefaultProductKind;
    std::vector<Agent> agents;
};

[[noreturn]] void Reject(const Agent& agent, const char* member) {
    throw host::SiteError("discovered agent \"" + agent.name + "\" has a bad \"" + member + "\"");
}

DWORD ParseIp(const Agent& agent) {
    unsigned a = 0, b = 0, c = 0, d = 0;
    char rest = 0;
    const bool read = std::sscanf(agent.ip.c_str(), "%3u.%3u.%3u.%3u%c", &a, &b, &c, &d, &rest) == 4;
    if (!read || std::max({a, b, c, d}) > MAXBYTE) Reject(agent, "ip");
    return MAKELONG(MAKEWORD(a, b), MAKEWORD(c, d));
}

void ParseIpx(std::string digits, Agent& agent) {
    std::erase(digits, '-');
    auto& bytes = agent.product.ipxAddress;
    // With only hexadecimal digits left, and exactly two for each byte, std::stoi below cannot
    // fail.
    const bool hexadecimal = digits.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
    if (!hexadecimal || digits.size() != 2 * sizeof bytes) Reject(agent, "ipx");
    for (size_t i = 0; i < sizeof bytes; ++i)
        bytes[i] = static_cast<BYTE>(std::stoi(digits.substr(2 * i, 2), nullptr, 16));
}

Agent ReadAgent(const nlohmann::json& entry) {
    Agent agent;
    // The name is read first because Reject quotes it.
    agent.name = entry.at("name").get<std::string>();
    // copy writes no terminator. A shorter name ends at the zeros that machine starts with; a
    // longer one is cut to the field.
    agent.name.copy(agent.machine.name, sizeof agent.machine.name);

    const auto className = entry.at("class").get<std::string>();
    agent.kind = std::ranges::find(kClasses, className, &ClassRow::name);
    if (agent.kind == std::end(kClasses)) Reject(agent, "class");

    agent.ip = entry.value("ip", "");
    if (!agent.ip.empty()) agent.machine.ipAddress = ParseIp(agent);
    if (entry.contains("ipx")) ParseIpx(entry["ipx"].get<std::string>(), agent);
    const auto [major, minor] = entry.value("version", std::pair{11, 0});
    // The major number goes into the high byte: [7, 0] becomes 0x0700, and the default 11.0
    // becomes 0x0B00.
    agent.product.version = MAKEWORD(minor, major);
    agent.product.subtype = static_cast<BYTE>(entry.value("subtype", kDefaultSubtype));
    return agent;
}

// Parses the section anew at each call. Without the section there are no agents and the product
// kind is the default.
Directory ReadDirectory(const host::Site& site) {
    Directory directory;
    const nlohmann::json& section = site.Section("discovery");
    if (section.is_null()) return directory;
    directory.productKind = section.value("productKind", kDefaultProductKind);
    for (const auto& entry : section.value("agents", nlohmann::json::array()))
        directory.agents.push_back(ReadAgent(entry));
    return directory;
}

// Runs the parser only for the exceptions that a bad section raises; the result is dropped.
const host::SiteCheck kCheck{[](const host::Site& site) { ReadDirectory(site); }};

// What an enumeration handle points to: the agents as they were when it was opened.
struct Enumeration {
    std::vector<Agent> agents;
};

}  // namespace

DWORD DirLoadInit(DWORD) {
    return host::faults::Hit(__func__) ? ERROR_GEN_FAILURE : ERROR_SUCCESS;
}

DWORD DirLoadTerm() {
    return host::faults::Hit(__func__) ? ERROR_GEN_FAILURE : ERROR_SUCCESS;
}

DWORD DirLoadGetRecord(DWORD productCode, DirLoadLocalRecord* record) {
    if (host::faults::Hit(__func__) || productCode != kInstalledProductCode) return ERROR_NOT_FOUND;
    *record = {};
    record->productKind = static_cast<signed char>(ReadDirectory(host::Site::Current()).productKind);
    return ERROR_SUCCESS;
}

// The caller gives the handle back to DirLoadCloseEnum, which frees it. The count covers agents of
// every class, so it can exceed the number of records that one class yields.
DWORD DirLoadOpenEnum(HANDLE* enumeration, DWORD* count) {
    if (host::faults::Hit(__func__)) return ERROR_GEN_FAILURE;
    auto* opened = new Enumeration{ReadDirectory(host::Site::Current()).agents};
    *count = opened->agents.size();
    *enumeration = opened;
    return ERROR_SUCCESS;
}

// Does not move the position: the caller must advance it, also after ERROR_NO_MATCH, or it meets
// the same agent again. The outputs are written only on success.
DWORD DirLoadNextRecord(HANDLE enumeration, const DWORD* position, AgentClass agentClass, tagKSRecord* machine,
                        tagKSProdRecord* product) {
    if (host::faults::Hit(__func__)) return ERROR_GEN_FAILURE;
    const std::vector<Agent>& agents = static_cast<const Enumeration*>(enumeration)->agents;
    if (*position >= agents.size()) return ERROR_NO_MORE_ITEMS;
    const Agent& agent = agents[*position];
    if (agent.kind->agentClass != agentClass) return ERROR_NO_MATCH;
    *machine = agent.machine;
    *product = agent.product;
    return ERROR_SUCCESS;
}

DWORD DirLoadCloseEnum(HANDLE enumeration) {
    // The handle is freed before the fault is looked up, so it is gone even when the call reports
    // failure.
    delete static_cast<Enumeration*>(enumeration);
    return host::faults::Hit(__func__) ? ERROR_GEN_FAILURE : ERROR_SUCCESS;
}

DWORD UAProbeHostAgent(const _HOST_DATA_ITEM* host, int, DWORD* result) {
    if (host::faults::Hit(__func__)) return ERROR_GEN_FAILURE;
    const CString address = FieldText(host->address);
    const CString name = FieldText(host->name);
    const bool byName = address.IsEmpty() || address == "0.0.0.0";
    for (const Agent& agent : ReadDirectory(host::Site::Current()).agents) {
        if (byName ? name.CompareNoCase(agent.name.c_str()) != 0 : address != agent.ip.c_str()) continue;
        *result = static_cast<DWORD>(agent.kind->system);
        return ERROR_SUCCESS;
    }
    return ERROR_HOST_UNREACHABLE;
}
