// Stored accounts are found again by these keys, so neither the ids nor the spelling of the names can change.

#include "DT/jobwnd/security/CredentialKey.h"

#include "DT/jobwnd/rules/DestinationPath.h"
#include "DT/jobwnd/rules/ItemTypeSet.h"
#include "DT/platform/Console.h"

namespace {

using enum ItemType;

constexpr int kUnknownId = 0;
constexpr int kWindowsMachineId = 2;
constexpr int kNetWareServerId = 4;

constexpr std::pair<ItemType, int> kIds[] = {
    {Domain, 1},
    {MyComputer, kWindowsMachineId},
    {Machine, kWindowsMachineId},
    {Drive, 3},
    {Share, 3},
    {DriveShare, 3},
    {NetWareServer, kNetWareServerId},
    {DbAgent, 5},
    {MySqlAgent, 5},
    {UnixAgent, 6},
    {MacOsxAgent, 6},
    {Registry, kWindowsAgentCredentialId},
    {SystemState, kWindowsAgentCredentialId},
    {WindowsAgent, kWindowsAgentCredentialId},
    {LegacyAgent, 8},
    {DesktopAgent, 9},
    {NetWareAgent, 10},
    {NetWareClusterAgent, 10},
    {DosAgent, 11},
    {MacAgent, 12},
    {MidrangeAgent, 14},
    {MainframeAgent, 15},
    {NasAgent, 16},
    {ImageAgent, 17},
};

int IdOf(ItemType type) {
    const auto* const found = std::ranges::find(kIds, type, &std::pair<ItemType, int>::first);
    return found == std::end(kIds) ? kUnknownId : found->second;
}

CString Upper(CString text) {
    text.MakeUpper();
    return text;
}

CString WithoutAddress(const CString& label) {
    const int open = label.Find('(');
    if (open < 0) return label;
    return label.Left(open > 0 && label[open - 1] == ' ' ? open - 1 : open);
}

CredentialKey KeyOfPreferredShare(const CString& name, PreferredShareType shareType) {
    if (shareType != PreferredShareType::NetWare) {
        return {shareType == PreferredShareType::Windows ? kWindowsMachineId : kUnknownId, name};
    }
    const CString path = WithoutUncPrefix(name);
    const int end = path.Find('\\');
    return {kNetWareServerId, Upper(end > 0 ? path.Left(end) : path)};
}

}  // namespace

CString WithoutUncPrefix(const CString& name) {
    return name.GetLength() > 3 && DestinationPath::IsUnc(name) ? name.Mid(2) : name;
}

CredentialKey CredentialKeyOf(ItemType type, const CString& name, PreferredShareType shareType) {
    if (type == PreferredMachine) return KeyOfPreferredShare(name, shareType);
    const int id = IdOf(type);
    if (type == MyComputer) return {id, ksGetLocalHost()};
    if (type == Drive) return {id, "\\\\" + ksGetLocalHost() + "\\" + name.Left(1) + "$"};
    if (type == NetWareServer) return {id, Upper(name)};
    if (type == DbAgent || type == MySqlAgent) return {id, "\\\\" + name};
    if (type == NetWareAgent || type == NetWareClusterAgent) return {id, "\\\\" + WithoutAddress(Upper(name))};
    if (IsAgentMachine(type) || type == Registry || type == SystemState) return {id, "\\\\" + WithoutAddress(name)};
    return {id, name};
}
