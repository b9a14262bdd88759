// What the console and the small libraries know of the site's servers.

#include <algorithm>

#include "DT/platform/Console.h"
#include "DT/platform/ServerInfo.h"
#include "DT/platform/Tools.h"
#include "DT/platform/UserDB.h"
#include "framework/App.h"
#include "framework/Resources.h"
#include "host/HostIds.h"
#include "host/site/ConsoleSettings.h"
#include "host/site/Faults.h"
#include "host/site/Site.h"

using host::Site;
using host::SiteServer;

namespace {

constexpr char kSection[] = "KSMgr";
constexpr char kPreferredHost[] = "PreferredHost";
constexpr size_t kLongestName = 256;

const SiteServer* Find(const char* server) {
    return server ? Site::Current().FindServer(server) : nullptr;
}

template <class Enum>
bool Contains(const std::vector<int>& values, Enum value) {
    return std::ranges::find(values, static_cast<int>(value)) != values.end();
}

bool SameName(const std::string& name, const char* other) {
    return other && ::lstrcmpiA(name.c_str(), other) == 0;
}

bool HasProduct(const char* server, Product product) {
    const SiteServer* const found = Find(server);
    return found && Contains(found->products, product);
}

const SiteServer& PreferredServer() {
    char name[kLongestName];
    const SiteServer* const stored = Find(VHToolGetConfigString(nullptr, kSection, nullptr, kPreferredHost, "", name));
    return stored ? *stored : Site::Current().Servers().front();
}

// The account that the user entered for the server, or else the site's, which has no password.
BOOL ReadAccount(const SiteServer* server, CString& user, CString& domain, CString& password) {
    user = domain = password = "";
    if (!server) return FALSE;
    user = server->user.c_str();
    domain = server->domain.c_str();
    if (CUserDB accounts; accounts.Load()) {
        accounts.GetData(CUserDB::kKindServer, 0, ksGetDomainName2(server->name.c_str()), user, domain, password);
    }
    return !user.IsEmpty();
}

const char* AddressKey(NodeAddressKind kind) {
    return kind == NodeAddressKind::Spx ? "NodeAddresses\\SPX" : "NodeAddresses\\IP";
}

}  // namespace

CString ksGetLocalHost() {
    return host::Console().localHost.c_str();
}

CString ksGetPreferedHost() {
    return PreferredServer().name.c_str();
}

ServerType ksGetPreferedHostType() {
    return PreferredServer().type;
}

void ksSetPreferedHost(const char* server) {
    VHToolSetConfigString(nullptr, kSection, nullptr, kPreferredHost, server);
}

CString ksGetDomainName2(const char* server) {
    const SiteServer* const found = Find(server);
    return found && !found->domain.empty() ? found->domain.c_str() : server;
}

BOOL ksGetServerSecurity3(int /*kind*/, int /*subKind*/, const char* name, CString& user, CString& domain,
                          CString& password) {
    const SiteServer* server = Find(name);
    for (const SiteServer& member : Site::Current().Servers()) {
        if (!server && SameName(member.domain, name)) server = &member;
    }
    return ReadAccount(host::faults::Hit(__func__) ? nullptr : server, user, domain, password);
}

BOOL ksGetServerSecurity(const char* server, CString& user, CString& domain, CString& password) {
    return ReadAccount(host::faults::Hit(__func__) ? nullptr : Find(server), user, domain, password);
}

BOOL ksGetServerSecurity2(const char* server, CString& user, CString& domain, CString& password) {
    return ReadAccount(host::faults::Hit(__func__) ? nullptr : Find(server), user, domain, password);
}

BOOL ksCheckRights(const char* server, DWORD /*access*/, DWORD /*osCode*/) {
    const SiteServer* const found = Find(server);
    if (!host::faults::Hit(__func__) && found && found->maySubmit) return TRUE;
    AfxMessageBox(FormatText(IDS_HOST_ACCESS_REFUSED, server), MB_OK | MB_ICONSTOP, IDS_HOST_ACCESS_REFUSED);
    return FALSE;
}

BOOL GetProfileRight(const char* server, ProfileRight right) {
    const SiteServer* const found = Find(server);
    return found && !Contains(found->deniedRights, right);
}

BOOL ksIsProductInstalled(const char* machine, Product product) {
    return !host::faults::Hit(__func__) && HasProduct(machine, product);
}

BOOL ksGetVarnholtProductInfo(const char* server, Product product, void* /*record*/) {
    return !host::faults::Hit(__func__) && HasProduct(server, product);
}

short NodeDiscIsOptionAvailable(const char* server) {
    return !host::faults::Hit(__func__) && HasProduct(server, Product::ImageOption) ? 1 : 0;
}

int NodeDiscGetServerVersion(const char* server) {
    const SiteServer* const found = Find(server);
    return !host::faults::Hit(__func__) && found ? found->version : 0;
}

BOOL CKSData::KSDataGetSystemInfoX(const char* server, DWORD* osCode, DWORD* version, DWORD* extra) const {
    *osCode = *version = *extra = 0;
    const SiteServer* const found = Find(server);
    if (host::faults::Hit(__func__) || !found) return FALSE;
    *osCode = found->osCode;
    *version = found->osVersion;
    return TRUE;
}

LanguageId KSVctlGetLanguageId() {
    return host::Console().language;
}

InstallKind KSVctlGetInstallKind() {
    return host::Console().installKind;
}

BOOL QKOFIsUIInstalled() {
    return host::Console().addOnInterface;
}

BOOL QKOFIsMachineQKOFA(const char* machine) {
    if (host::faults::Hit(__func__)) return FALSE;
    return std::ranges::any_of(host::Console().addOnMachines,
                               [&](const std::string& name) { return SameName(name, machine); });
}

BOOL ksLookUpNodeAddress(const char* node, NodeAddressKind kind, CString& address) {
    char stored[kLongestName];
    VHToolGetConfigString(nullptr, kSection, AddressKey(kind), node, "", stored);
    if (host::faults::Hit(__func__) || !*stored) return FALSE;
    address = stored;
    return TRUE;
}

BOOL ksUpdateNodeAddress(const char* node, NodeAddressKind kind, const char* address) {
    return !host::faults::Hit(__func__) && VHToolSetConfigString(nullptr, kSection, AddressKey(kind), node, address);
}

BOOL CNetLink::Connect(const char* server) {
    const SiteServer* const found = Find(server);
    return !host::faults::Hit("CNetLink::Connect") && found && found->reachable;
}

HANDLE CNetLink::GetHandle(const char* server, ServerType* type, BOOL /*connect*/) {
    const SiteServer* const found = Find(server);
    if (found && type) *type = found->type;
    return Connect(server) ? const_cast<SiteServer*>(found) : nullptr;
}

BOOL ksGetMemberOSbyName(const char* server, DWORD* osCode) {
    DWORD version = 0;
    DWORD extra = 0;
    return KSData.KSDataGetSystemInfoX(server, osCode, &version, &extra);
}

void NetLinkShowNodeProperties(HWND /*parent*/, const char* node) {
    constexpr int kVersionScale = 100;
    if (!node || !*node) {
        AfxMessageBox(IDS_HOST_NO_NODE, MB_ICONINFORMATION);
    } else if (const SiteServer* const server = Find(node)) {
        const auto [major, minor] = std::div(server->version, kVersionScale);
        AfxMessageBox(FormatText(IDS_HOST_NODE_IS_SERVER, node, major, minor), MB_ICONINFORMATION,
                      IDS_HOST_NODE_IS_SERVER);
    } else {
        AfxMessageBox(FormatText(IDS_HOST_NODE_IS_CLIENT, node), MB_ICONINFORMATION, IDS_HOST_NODE_IS_CLIENT);
    }
}
