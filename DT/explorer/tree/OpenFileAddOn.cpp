#include "DT/explorer/tree/OpenFileAddOn.h"

#include <winsock2.h>

#include "DT/platform/Console.h"
#include "DT/platform/ServerInfo.h"
#include "framework/App.h"
#include "framework/ScopeExit.h"

namespace {

bool IsAddOnAt(const CString& machine) {
    return ksIsProductInstalled(machine, Product::AddOn) || QKOFIsMachineQKOFA(machine);
}

// The first label of the name that the network knows for an IPv4 address; empty when there is none.
CString ShortHostName(const CString& address) {
    WSADATA winsock;
    if (address.IsEmpty() || ::WSAStartup(MAKEWORD(2, 2), &winsock) != 0) return {};
    const ScopeExit cleanUp{[] { ::WSACleanup(); }};

    const unsigned long number = ::inet_addr(address);
    if (number == INADDR_NONE || number == 0) return {};
    const hostent* host = ::gethostbyaddr(reinterpret_cast<const char*>(&number), sizeof(number), AF_INET);
    if (!host) return {};
    const CString name = host->h_name;
    const int dot = name.Find('.');
    return dot < 0 ? name : name.Left(dot);
}

// The tree may know the machine under another name than its own.
bool LookForAddOn(const CString& machine, const CString& address) {
    const CWaitCursor wait;
    if (IsAddOnAt(machine)) return true;
    const CString hostName = ShortHostName(address);
    return !hostName.IsEmpty() && IsAddOnAt(hostName);
}

}  // namespace

bool HasOpenFileAddOn(const CString& machine, const CString& address) {
    static CString lastMachine;
    static bool lastAnswer = false;
    if (machine != lastMachine) {
        lastMachine = machine;
        lastAnswer = LookForAddOn(machine, address);
    }
    return lastAnswer;
}
