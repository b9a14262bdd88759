#include "DT/agents/machines/UserAgentDialog.h"

#include <algorithm>

#include "DT/agents/machines/MachineIds.h"
#include "DT/platform/AgentDiscovery.h"
#include "DT/platform/Console.h"
#include "DT/platform/DiskTreeWnd.h"
#include "framework/App.h"
#include "framework/Resources.h"

namespace {

constexpr UINT kHelpTopic = 125;
// The node number of a NetWare server on its own internal network.
constexpr char kServerNode[] = "000000000001";
// What a NetWare or Unix server can reach without an agent address.
constexpr ItemType kNetWareItems[] = {ItemType::NetWareServer, ItemType::NetWareVolume, ItemType::NetWareAgent,
                                      ItemType::NetWareClusterAgent};

CString WithoutLeadingBackslashes(LPCSTR name) {
    return name + std::strspn(name, "\\");
}

// The item, or the nearest above it, that stands for the machine.
CTreeItem* FindMachineItem(CTreeItem* item, const CString& machineName) {
    for (CTreeItem* candidate = item; candidate != nullptr; candidate = candidate->GetParent()) {
        if (candidate->m_name.Find(machineName) >= 0) return candidate;
    }
    return item;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDTUserAgentDlg, CAgentDialog)
    ON_BN_CLICKED(IDC_USERAGENT_IP, &CDTUserAgentDlg::OnClickIP)
    ON_BN_CLICKED(IDC_USERAGENT_SPX, &CDTUserAgentDlg::OnClickSPX)
    ON_BN_CLICKED(IDC_USERAGENT_USE, &CDTUserAgentDlg::OnCheckUseAgent)
    ON_BN_CLICKED(IDC_AGENT_RESOLVE, &CDTUserAgentDlg::OnDtUeUseDhcp)
    ON_BN_CLICKED(IDC_USERAGENT_VI, &CDTUserAgentDlg::OnVIProtocol)
    ON_BN_CLICKED(IDC_AGENT_HELP, &CDTUserAgentDlg::OnHelp)
END_MESSAGE_MAP()

CDTUserAgentDlg::CDTUserAgentDlg(CWnd* tree, LPCSTR nodeName, int protocol, LPCSTR spxAddress, LPCSTR ipAddress,
                                 CTreeItem* item, int hostType, BOOL lookup)
    : CAgentDialog(IDD_USER_AGENT, tree),
      m_protocol(protocol),
      m_ipAddress(ipAddress),
      m_spxAddress(spxAddress),
      m_lookup(lookup),
      m_tree(dynamic_cast<CDiskTreeWnd*>(tree)),
      m_hostType(static_cast<ServerType>(hostType)),
      m_nodeName(nodeName) {
    m_displayName = WithoutLeadingBackslashes(m_nodeName);
    m_item = FindMachineItem(item, m_displayName);
    const CXLocData& location = m_item->EnsureLocData();
    m_resolveByName = location.m_resolveByName;
    m_machineKind = location.m_machineKind;
    m_remoteServerType = location.m_remoteServerType;
}

void CDTUserAgentDlg::DoDataExchange(CDataExchange* pDX) {
    COctetFields::Exchange(pDX, m_octets, COctetFields::kMaxOctet);
    DDX_Text(pDX, IDC_USERAGENT_NAME, m_displayName);
    DDX_Check(pDX, IDC_AGENT_RESOLVE, m_resolveByName);
    DDX_Text(pDX, IDC_USERAGENT_SPX_NETWORK, m_spxNetwork);
    KSDDV_MaxChars(pDX, m_spxNetwork, AgentAddress::kIpxNetworkDigits);
    DDX_Text(pDX, IDC_USERAGENT_SPX_NODE, m_spxNode);
    KSDDV_MaxChars(pDX, m_spxNode, AgentAddress::kIpxNodeDigits);
    DDX_Check(pDX, IDC_USERAGENT_VI, m_viProtocol);
}

BOOL CDTUserAgentDlg::OnInitDialog() {
    CAgentDialog::OnInitDialog();
    LoadAddresses();
    m_octetFields.Attach(*this);
    if (m_hostType != ServerType::Windows) {
        m_machineKind = m_hostType == ServerType::Unix ? MachineKind::Unix : MachineKind::WindowsOrNetWare;
        if (std::ranges::count(kNetWareItems, m_item->m_type) == 0) {
            m_protocol = kIp;
            EnableDlgItems({IDC_USERAGENT_USE}, false);
        }
    }
    UpdateData(FALSE);
    return TRUE;
}

void CDTUserAgentDlg::LoadAddresses() {
    if (m_lookup && m_spxAddress.IsEmpty()) ksLookUpNodeAddress(m_nodeName, NodeAddressKind::Spx, m_spxAddress);
    if (m_lookup && m_ipAddress.IsEmpty()) ksLookUpNodeAddress(m_nodeName, NodeAddressKind::Ip, m_ipAddress);
    AgentAddress::SplitSPX(m_spxAddress, m_spxNetwork, m_spxNode);
    AgentAddress::SplitIP(m_ipAddress, m_octets);

    // Windows machines are named with leading backslashes, NetWare servers without.
    if (m_displayName != m_nodeName) {
        SetDlgItemText(IDC_AGENT_IPX_LABEL, LoadText(IDS_USERAGENT_CARD_ADDRESS));
    } else if (m_spxNode.IsEmpty()) {
        m_spxNode = kServerNode;
    }
}

BOOL CDTUserAgentDlg::UpdateData(BOOL save) {
    const BOOL exchanged = CAgentDialog::UpdateData(save);
    if (!save) {
        SetChecked({IDC_USERAGENT_USE}, m_protocol != kNoAgent);
        CheckRadioButton(IDC_USERAGENT_IP, IDC_USERAGENT_SPX,
                         m_protocol == kSpx ? IDC_USERAGENT_SPX : IDC_USERAGENT_IP);
        OnCheckUseAgent();
    }
    return exchanged;
}

void CDTUserAgentDlg::OnCheckUseAgent() {
    if (!IsChecked(IDC_USERAGENT_USE) || !ClassifyServer()) {
        SwitchAgentOff();
        return;
    }
    EnableDlgItems({IDC_USERAGENT_PROTOCOL_LABEL, IDC_USERAGENT_SPX, IDC_USERAGENT_IP, IDC_USERAGENT_VI}, true);
    if (m_machineKind == MachineKind::Unix) m_addressEditable = false;
    HandleProtocolSelection(IsChecked(IDC_USERAGENT_SPX));
    if (m_viProtocol) OnVIProtocol();
}

void CDTUserAgentDlg::SwitchAgentOff() {
    SetChecked({IDC_USERAGENT_USE}, false);
    EnableDlgItems(
        {IDC_USERAGENT_PROTOCOL_LABEL, IDC_USERAGENT_SPX, IDC_USERAGENT_IP, IDC_AGENT_RESOLVE, IDC_USERAGENT_VI},
        false);
    EnableSpxFields(false);
    m_octetFields.Enable(false);
}

void CDTUserAgentDlg::EnableSpxFields(bool enable) {
    EnableDlgItems({IDC_AGENT_IPX_LABEL, IDC_USERAGENT_SPX_NETWORK, IDC_USERAGENT_SPX_NODE}, enable);
}

// Finds out what the machine runs, where that is not known yet. False when its agent cannot be used.
bool CDTUserAgentDlg::ClassifyServer() {
    const bool known = m_machineKind == MachineKind::Unix || m_machineKind == MachineKind::WindowsOrNetWare ||
                       m_item->m_type == ItemType::NetWareServer || m_item->m_type == ItemType::MyComputer ||
                       PerfSharMachineType() == PreferredShareType::NetWare;
    if (known) return true;

    RemoteKind answer = RemoteKind::None;
    WORD version = 0;
    if (m_tree == nullptr || !m_tree->SetRemoteServerType(m_item, answer, version)) return false;
    if (answer == RemoteKind::Unsupported) {
        EnableDlgItems({IDC_USERAGENT_FRAME}, false);
        return Refuse(IDS_USERAGENT_UNKNOWN_SYSTEM);
    }

    m_machineKind = answer == RemoteKind::Unix ? MachineKind::Unix : MachineKind::WindowsOrNetWare;
    for (const auto& [kind, serverType] : {std::pair{RemoteKind::Windows, ServerType::Windows},
                                           {RemoteKind::NetWare, ServerType::NetWare},
                                           {RemoteKind::Unix, ServerType::Unix}}) {
        if (answer == kind) m_remoteServerType = static_cast<BYTE>(serverType);
    }
    return true;
}

PreferredShareType CDTUserAgentDlg::PerfSharMachineType() const {
    if (m_item->m_type != ItemType::PreferredMachine) return PreferredShareType::Other;
    const bool netWare = m_item->m_agentData && m_tree != nullptr &&
                         m_item->m_agentData->shareType == m_tree->GetPrefShareTypeName(PreferredShareType::NetWare);
    return netWare ? PreferredShareType::NetWare : PreferredShareType::Windows;
}

void CDTUserAgentDlg::HandleProtocolSelection(BOOL spx) {
    if (!m_addressEditable) spx = FALSE;
    CheckRadioButton(IDC_USERAGENT_IP, IDC_USERAGENT_SPX, spx ? IDC_USERAGENT_SPX : IDC_USERAGENT_IP);
    // Only the two checks are read: a half-typed address is no reason to refuse a change of protocol.
    m_resolveByName = IsChecked(IDC_AGENT_RESOLVE);
    m_viProtocol = IsChecked(IDC_USERAGENT_VI);

    EnableSpxFields(spx);
    if (m_addressEditable) {
        EnableDlgItems({IDC_AGENT_RESOLVE}, !spx && m_item->m_type != ItemType::NetWareServer);
        m_octetFields.Enable(!spx && !m_resolveByName);
    } else {
        EnableDlgItems({IDC_USERAGENT_SPX}, false);
        EnableDlgItems({IDC_AGENT_RESOLVE}, true);
        m_octetFields.Enable(true);
    }
}

void CDTUserAgentDlg::OnVIProtocol() {
    const bool vi = IsChecked(IDC_USERAGENT_VI);
    if (vi) SetChecked({IDC_AGENT_RESOLVE}, true);
    HandleProtocolSelection(FALSE);
    EnableDlgItems({IDC_USERAGENT_SPX, IDC_USERAGENT_IP}, !vi);
    if (vi) EnableDlgItems({IDC_AGENT_RESOLVE}, false);
}

void CDTUserAgentDlg::OnDtUeUseDhcp() {
    m_octetFields.Enable(!IsChecked(IDC_AGENT_RESOLVE));
}

void CDTUserAgentDlg::OnHelp() {
    ShowHelp(kHelpTopic);
}

void CDTUserAgentDlg::OnOK() {
    const CWaitCursor waiting;
    if (!IsChecked(IDC_USERAGENT_USE)) {
        m_protocol = kNoAgent;
    } else if (!AcceptAddress(IsChecked(IDC_USERAGENT_SPX))) {
        return;
    }
    StoreLocation();
    EndDialog(IDOK);
}

bool CDTUserAgentDlg::AcceptAddress(bool spx) {
    CString address;
    if (!(spx ? ReadSpxAddress(address) : ReadIpAddress(address))) return false;
    const Probe probe = ProbeAgent(address);
    if (probe == Probe::WrongPlace) return false;

    (spx ? m_spxAddress : m_ipAddress) = address;
    if (m_lookup) ksUpdateNodeAddress(m_nodeName, spx ? NodeAddressKind::Spx : NodeAddressKind::Ip, address);
    const Protocol chosen = spx ? kSpx : kIp;
    m_protocol = probe == Probe::NoConnection ? kNoAgent : chosen;
    return true;
}

bool CDTUserAgentDlg::ReadIpAddress(CString& address) {
    if (IsChecked(IDC_AGENT_RESOLVE)) m_octetFields.ShowZeros();
    if (!UpdateData(TRUE)) return false;
    address = AgentAddress::JoinIp(m_octets);
    return m_resolveByName || address != AgentAddress::kResolveByName || Refuse(IDS_AGENT_NEEDS_ADDRESS);
}

bool CDTUserAgentDlg::ReadSpxAddress(CString& address) {
    address =
        AgentAddress::JoinPaddedIpx(GetDlgItemText(IDC_USERAGENT_SPX_NETWORK), GetDlgItemText(IDC_USERAGENT_SPX_NODE));
    CString network, node;
    if (AgentAddress::SplitSPX(address, network, node)) return true;
    return Refuse(IDS_AGENT_BAD_IPX, network.IsEmpty() ? IDC_USERAGENT_SPX_NETWORK : IDC_USERAGENT_SPX_NODE,
                  MB_ICONSTOP);
}

CDTUserAgentDlg::Probe CDTUserAgentDlg::ProbeAgent(const CString& address) {
    constexpr int kDefaultPort = 0;
    constexpr int kAttempts = 1;
    _HOST_DATA_ITEM host{};
    const CString label = WithoutLeadingBackslashes(m_item->m_name);
    if (m_tree == nullptr ||
        m_tree->TryToConnectAtUnixAgent(m_item, &host, label, kDefaultPort, address, kAttempts) != 0) {
        return Probe::NoConnection;
    }
    DWORD result = 0;
    UAProbeHostAgent(&host, kAttempts, &result);
    const auto agentKind = static_cast<RemoteKind>(LOWORD(result));
    // The tree tells the operator itself.
    const bool misplaced =
        agentKind != RemoteKind::None && m_tree->IsWrongPlaceMachine(agentKind, m_item->m_type, TRUE);
    return misplaced ? Probe::WrongPlace : Probe::Accepted;
}

void CDTUserAgentDlg::StoreLocation() {
    CXLocData& location = m_item->EnsureLocData();
    location.m_resolveByName = IsChecked(IDC_AGENT_RESOLVE);
    location.m_machineKind = m_machineKind;
    location.m_remoteServerType = m_remoteServerType;
}
