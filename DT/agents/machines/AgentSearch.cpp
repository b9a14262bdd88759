#include "DT/agents/machines/AgentSearch.h"

#include <winsock2.h>

#include <algorithm>
#include <cstring>

#include "DT/agents/machines/AgentAddress.h"
#include "DT/platform/Console.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/ProductInfo.h"
#include "framework/ScopeExit.h"

namespace {

struct ContainerRow {
    ItemType container;
    ItemType agent;
    AgentClass agentClass;
};

constexpr ContainerRow kContainers[] = {
    {ItemType::UnixAgents, ItemType::UnixAgent, AgentClass::Unix},
    {ItemType::DesktopAgents, ItemType::DesktopAgent, AgentClass::Desktop},
    {ItemType::WindowsAgents, ItemType::WindowsAgent, AgentClass::Windows},
    {ItemType::NasAgents, ItemType::NasAgent, AgentClass::Nas},
    {ItemType::ImageAgents, ItemType::ImageAgent, AgentClass::Image},
    {ItemType::MacOsxAgents, ItemType::NewMacOsxAgent, AgentClass::MacOsx},
};

// The products of which the first one installed says what kind of installation this is.
constexpr DWORD kProductCodes[] = {24, 105, 103, 133};
constexpr WORD kFirstVersionWithSubtype = 0x0606;

int InstalledProductKind() {
    for (const DWORD code : kProductCodes) {
        DirLoadLocalRecord record{};
        if (DirLoadGetRecord(code, &record) == ERROR_SUCCESS) return record.productKind;
    }
    return 0;
}

bool IsSupported(int productKind, const tagKSProdRecord& product) {
    // The product library does not list these two subtypes, which work with that kind all the same.
    constexpr int kLenientKind = 2;
    constexpr BYTE kUnlistedSubtypes[] = {3, 4};
    const BYTE subtype = product.version >= kFirstVersionWithSubtype ? product.subtype : 0;
    return VarnProdIsAgentSupported(productKind, subtype) ||
           (productKind == kLenientKind && std::ranges::count(kUnlistedSubtypes, subtype) != 0);
}

CString DottedText(DWORD networkOrder) {
    std::array<BYTE, sizeof networkOrder> bytes{};
    std::memcpy(bytes.data(), &networkOrder, bytes.size());
    return AgentAddress::JoinIp({bytes[0], bytes[1], bytes[2], bytes[3]});
}

// 0 when the name is not known. Windows asks NetBIOS too for a name without dots.
DWORD ResolveName(const CString& name) {
    WSADATA library{};
    if (WSAStartup(MAKEWORD(2, 2), &library) != 0) return 0;
    const ScopeExit cleanUp{[] { WSACleanup(); }};
    const hostent* found = gethostbyname(name);
    if (found == nullptr || found->h_addrtype != AF_INET || found->h_addr_list[0] == nullptr) return 0;
    DWORD address = 0;
    std::memcpy(&address, found->h_addr_list[0], sizeof address);
    return address;
}

}  // namespace

AgentSearch::AgentSearch(ItemType containerType, Observer& observer) : m_observer(observer) {
    const auto row = std::ranges::find(kContainers, containerType, &ContainerRow::container);
    if (row == std::end(kContainers)) return;
    m_agentType = row->agent;
    m_class = row->agentClass;
}

void AgentSearch::EnumerateAgentsAutoDiscovery() {
    if (!m_class || DirLoadInit(0) != ERROR_SUCCESS) return;
    const ScopeExit terminate{[] { DirLoadTerm(); }};

    HANDLE enumeration = nullptr;
    DWORD count = 0;
    if (DirLoadOpenEnum(&enumeration, &count) != ERROR_SUCCESS) return;
    const ScopeExit close{[&] { DirLoadCloseEnum(enumeration); }};
    if (count != 0) ReadRecords(enumeration, count);
}

void AgentSearch::ReadRecords(HANDLE enumeration, DWORD count) {
    m_observer.OnSearchStarted(count);
    const int productKind = InstalledProductKind();
    // An error skips a record. More errors than records means that the loader itself has failed.
    DWORD skipped = 0;
    for (DWORD position = 0; skipped <= count && m_observer.KeepSearching(); ++position) {
        tagKSRecord machine{};
        tagKSProdRecord product{};
        const DWORD result = DirLoadNextRecord(enumeration, &position, *m_class, &machine, &product);
        if (result == ERROR_SUCCESS) {
            CheckAgent(machine, product, productKind);
        } else {
            ++skipped;
        }
        m_observer.OnRecordRead();
        if (result == ERROR_NO_MORE_ITEMS) return;
    }
}

void AgentSearch::CheckAgent(const tagKSRecord& machine, const tagKSProdRecord& product, int productKind) {
    const CString name = FieldText(machine.name);
    if (name.IsEmpty() || !AgentAddress::IsSafeHostName(name)) return;
    if (!IsSupported(productKind, product) && m_class != AgentClass::Desktop) return;

    const bool unix = m_class == AgentClass::Unix;
    const CString ip = unix ? DottedText(machine.ipAddress) : GetAgentIPAddress(machine.ipAddress, name);
    if (!ip.IsEmpty() && CheckAgent(name + "_IP", ip)) m_observer.OnAgentFound({name, ip, true});

    if (unix || ksGetPreferedHostType() != ServerType::Windows) return;
    const CString ipx = FormatIPXAddress(product);
    if (!ipx.IsEmpty() && CheckAgent(name + "_IPX", ipx)) m_observer.OnAgentFound({name, ipx, false});
}

bool AgentSearch::CheckAgent(const CString& keyName, const CString& address) {
    return m_observer.IsNewMachine(m_agentType, keyName) && ksIsNewVarnholtAgent(address, m_agentType);
}

CString AgentSearch::FormatIPXAddress(const tagKSProdRecord& product) {
    const auto& bytes = product.ipxAddress;
    if (std::ranges::all_of(bytes, [](BYTE value) { return value == 0; })) return {};
    const auto word = [&](size_t index) { return unsigned{MAKEWORD(bytes[2 * index + 1], bytes[2 * index])}; };
    CString address;
    address.Format("%04X%04X-%04X%04X%04X", word(0), word(1), word(2), word(3), word(4));
    return address;
}

CString AgentSearch::GetAgentIPAddress(DWORD address, const CString& name) {
    if (address == 0) address = ResolveName(name);
    return address != 0 ? DottedText(address) : CString();
}
