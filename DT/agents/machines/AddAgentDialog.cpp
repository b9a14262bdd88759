/*
 * Asks for an agent machine's name and address and hands them, with the protocol flags, to Commit
 * in the base class. The constructor looks the agent type up in a table to decide which ways of
 * reaching it are offered, then splits the given address into the fields of its protocol. The
 * click handlers enable the fields that the chosen protocol uses. On Add the fields are joined
 * into m_address again and checked before Commit, which calls back into IsAddressFree and
 * BeforeModifyInTree when an agent in the tree is changed.
 */
#include "DT/agents/machines/AddAgentDialog.h"

#include <algorithm>
#include <new>

#include "DT/platform/Console.h"
#include "DT/platform/DiskTreeWnd.h"
#include "framework/Resources.h"

namespace {

enum Offer : UINT { kOffersIpx = 1, kOffersResolution = 2, kOffersVi = 4 };

// An agent and its container are offered the same.
struct AgentRow {
    ItemType agent;
    ItemType container;
    UINT offers;
    UINT serverPrompt = 0;  // such an agent is called a server
};

constexpr AgentRow kAgents[] = {
    {ItemType::NetWareAgent, ItemType::NetWareAgents, kOffersIpx},
    {ItemType::NetWareClusterAgent, ItemType::NetWareClusterAgents, kOffersIpx},
    {ItemType::DesktopAgent, ItemType::DesktopAgents, kOffersIpx | kOffersResolution},
    {ItemType::WindowsAgent, ItemType::WindowsAgents, kOffersIpx | kOffersResolution | kOffersVi},
    {ItemType::NasAgent, ItemType::NasAgents, kOffersResolution, IDS_AGENT_PROMPT_NAS},
    {ItemType::ImageAgent, ItemType::ImageAgents, kOffersResolution | kOffersVi, IDS_AGENT_PROMPT_IMAGE},
    {ItemType::UnixAgent, ItemType::UnixAgents, kOffersResolution},
    {ItemType::MainframeAgent, ItemType::MainframeAgents, kOffersResolution},
    {ItemType::NewMainframeAgent, ItemType::MidrangeAgents, kOffersResolution},
    {ItemType::NewMacOsxAgent, ItemType::NewMacOsxAgent, kOffersResolution, IDS_AGENT_PROMPT_MAC},
    {ItemType::MacOsxAgents, ItemType::MacOsxAgents, 0, IDS_AGENT_PROMPT_MAC},
};

// Matches an agent type or its container. A type without a row is offered nothing and has no
// server prompt.
AgentRow RowOf(ItemType type) {
    const auto row =
        std::ranges::find_if(kAgents, [=](auto& each) { return each.agent == type || each.container == type; });
    return row != std::end(kAgents) ? *row : AgentRow{type, type, 0};
}

// An empty name counts as this machine. When the computer name cannot be read, only an empty name
// does.
bool IsOwnMachineName(const CString& name) {
    char ownName[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof ownName;
    return name.IsEmpty() || (GetComputerNameA(ownName, &size) && name.CompareNoCase(ownName) == 0);
}

}  // namespace

CAddNewAgentEx* CreateNewAgentEx(CWnd* tree, UINT hostType, UINT agentType, LPCSTR hostName, BOOL modify,
                                 LPCSTR address, BOOL modifyInTree, UINT optionFlags) {
    return new (std::nothrow) CAddNewAgentEx(tree, hostType, agentType, hostName, modify, address, modifyInTree,
                                             optionFlags, CAddNewAgentEx::IDD);
}

BEGIN_MESSAGE_MAP(CAddNewAgentEx, CAgentMachineDlg)
    ON_BN_CLICKED(IDC_AGENT_IPX, &CAddNewAgentEx::OnIPX)
    ON_BN_CLICKED(IDC_AGENT_TCPIP, &CAddNewAgentEx::OnTcp)
    ON_BN_CLICKED(IDC_AGENT_VI, &CAddNewAgentEx::OnVIProtocol)
END_MESSAGE_MAP()

CAddNewAgentEx::CAddNewAgentEx(CWnd* tree, UINT hostType, UINT agentType, LPCSTR hostName, BOOL modify, LPCSTR address,
                               BOOL modifyInTree, UINT optionFlags, theIdd templateId)
    : CAgentMachineDlg(templateId, tree, agentType, hostName, modify, address, modifyInTree) {
    // The base constructor has already stored m_agentType and m_address, which the lines below
    // need. A Unix host loses IPX and gains name resolution, whatever the row says.
    const UINT offers = RowOf(m_agentType).offers;
    const bool unixServer = static_cast<ServerType>(hostType) == ServerType::Unix;
    m_ipxOffered = (offers & kOffersIpx) != 0 && !unixServer;
    m_resolutionOffered = (offers & kOffersResolution) != 0 || unixServer;
    m_viOffered = (offers & kOffersVi) != 0;

    m_protocol = IsIPXAddress(m_address) ? kIpx : kTcpIp;
    m_resolveByName = m_resolutionOffered && m_address == AgentAddress::kResolveByName;
    // kNoOptions has every bit set, so the flag test alone would read it as VI chosen.
    m_viProtocol = m_viOffered && optionFlags != kNoOptions && (optionFlags & AgentAddress::kViProtocol) != 0;
    SetIPFields();
}

BOOL CAddNewAgentEx::IsIPXAddress(LPCSTR address) {
    return address != nullptr && AgentAddress::IsIpx(address);
}

BOOL CAddNewAgentEx::CheckSPX(LPCSTR address) {
    return address != nullptr && AgentAddress::IsValidIpx(address);
}

void CAddNewAgentEx::SetIPFields() {
    if (m_protocol == kIpx) {
        // m_protocol is kIpx only for an address with a hyphen, so the split point exists. In
        // "00000001-00000000000A" it is 8, which leaves 8 digits before it and 12 after.
        const int hyphen = m_address.Find('-');
        m_ipxNetwork = m_address.Left(hyphen);
        m_ipxNode = m_address.Mid(hyphen + 1);
    } else {
        AgentAddress::SplitIPLeniently(m_address, m_octets);
    }
}

void CAddNewAgentEx::DoDataExchange(CDataExchange* pDX) {
    // The position of the radio button in its group is the value, so the buttons must follow the
    // order of Protocol.
    DDX_Radio(pDX, IDC_AGENT_TCPIP, m_protocol);
    DDX_Check(pDX, IDC_AGENT_RESOLVE, m_resolveByName);
    if (m_resolveByName || m_protocol == kIpx) {
        m_octets = {};
    } else {
        COctetFields::Exchange(pDX, m_octets, COctetFields::kMaxFirstHostOctet);
    }
    ExchangeHostName(pDX);
    DDX_Text(pDX, IDC_AGENT_IPX_NETWORK, m_ipxNetwork);
    KSDDV_MaxChars(pDX, m_ipxNetwork, AgentAddress::kIpxNetworkDigits);
    DDX_Text(pDX, IDC_AGENT_IPX_NODE, m_ipxNode);
    KSDDV_MaxChars(pDX, m_ipxNode, AgentAddress::kIpxNodeDigits);
    DDX_Check(pDX, IDC_AGENT_VI, m_viProtocol);
}

BOOL CAddNewAgentEx::OnInitDialog() {
    EnableDlgItems({IDC_AGENT_IPX}, m_ipxOffered);
    ShowDlgItems({IDC_AGENT_VI}, m_viOffered);
    if (IsAdding()) {
        ShowAddTexts();
    } else {
        SetDlgItemText(IDC_AGENT_ADD, LoadText(IDS_AGENT_OK));
    }
    CAgentMachineDlg::OnInitDialog();
    // These follow the base call, which enables the resolve box by m_resolutionOffered alone,
    // while DisableIP also takes the protocol into account.
    DisableIPX(m_protocol == kIpx);
    DisableIP(m_protocol != kIpx);
    return TRUE;
}

void CAddNewAgentEx::ShowAddTexts() {
    const UINT serverPrompt = RowOf(m_agentType).serverPrompt;
    SetDlgItemText(IDC_AGENT_PROMPT, LoadText(serverPrompt != 0 ? serverPrompt : IDS_AGENT_PROMPT_MACHINE));
    if (serverPrompt != 0) SetWindowText(LoadText(IDS_AGENT_TITLE_ADD_SERVER));
}

void CAddNewAgentEx::DisableIPX(BOOL enable) {
    EnableDlgItems({IDC_AGENT_IPX_LABEL, IDC_AGENT_IPX_NETWORK, IDC_AGENT_IPX_NODE}, enable);
}

// As in DisableIPX, TRUE turns the controls on and FALSE greys them. ResolveDHCP gets true only
// when TCP/IP is in use and the resolve box is not ticked.
void CAddNewAgentEx::DisableIP(BOOL enable) {
    if (!m_resolutionOffered) m_resolveByName = FALSE;
    EnableDlgItems({IDC_AGENT_RESOLVE}, enable && m_resolutionOffered);
    ResolveDHCP(enable && !IsChecked(IDC_AGENT_RESOLVE));
}

void CAddNewAgentEx::OnIPX() {
    if (!IsChecked(IDC_AGENT_IPX)) return;
    DisableIPX(TRUE);
    DisableIP(FALSE);
}

void CAddNewAgentEx::OnTcp() {
    if (!IsChecked(IDC_AGENT_TCPIP)) return;
    DisableIPX(FALSE);
    DisableIP(TRUE);
}

void CAddNewAgentEx::OnVIProtocol() {
    const bool vi = IsChecked(IDC_AGENT_VI);
    if (vi) SetChecked({IDC_AGENT_RESOLVE}, true);
    // Setting radio buttons from code sends no click, so OnTcp is called by hand. The last line
    // must stay after it, because OnTcp can enable the resolve box again.
    CheckRadioButton(IDC_AGENT_TCPIP, IDC_AGENT_IPX, IDC_AGENT_TCPIP);
    OnTcp();
    EnableDlgItems({IDC_AGENT_TCPIP, IDC_AGENT_IPX, IDC_AGENT_RESOLVE}, !vi);
}

void CAddNewAgentEx::OnDtLocalAddobj() {
    if (!UpdateData(TRUE)) return;
    if (m_hostName.Left(2) == R"(\\)") {
        Refuse(IDS_AGENT_NAME_HAS_BACKSLASHES);
        return;
    }
    if (m_protocol == kIpx) {
        AddIPXAgent();
        return;
    }
    if (m_resolveByName) m_octetFields.ShowZeros();
    // With resolution on, the octets are zero and this gives 0.0.0.0. Typed zeros would give the
    // same text and be taken for resolution by name, so they are refused below.
    m_address = AgentAddress::JoinIp(m_octets);
    if (!m_resolveByName && m_address == AgentAddress::kResolveByName) {
        Refuse(IDS_AGENT_NEEDS_ADDRESS);
        return;
    }
    Commit(AgentAddress::ProtocolFlagsText(m_viProtocol));
}

void CAddNewAgentEx::AddIPXAgent() {
    // Nothing is padded here: "1" and "2" give "1-2", which CheckSPX refuses because it needs 8
    // and 12 digits.
    m_address = AgentAddress::JoinIpx(m_ipxNetwork, m_ipxNode);
    if (!CheckSPX(m_address)) {
        Refuse(IDS_AGENT_BAD_IPX, IDC_AGENT_IPX_NETWORK, MB_ICONSTOP);
        return;
    }
    Commit(AgentAddress::ProtocolFlagsText(m_viProtocol));
}

// Uses m_tree without a test, since Commit has found a current item in it before CheckAgainstTree
// gets here.
bool CAddNewAgentEx::IsAddressFree(ItemType itemType) const {
    // The console knows the agents of its own machine only.
    const bool askConsole = m_protocol == kIpx || IsOwnMachineName(m_tree->GetCurrHost());
    return askConsole ? CAgentMachineDlg::IsAddressFree(itemType) : _ksIsNewVarnholtAgentRemote() != FALSE;
}

// The walk includes the current agent itself. That does not block it, because CheckAgainstTree
// asks only when the new address differs from the one in its label. Without a current item or a
// parent the address counts as taken.
BOOL CAddNewAgentEx::_ksIsNewVarnholtAgentRemote() const {
    const CTreeItem* agent = m_tree != nullptr ? m_tree->GetCurrentItem() : nullptr;
    if (agent == nullptr || agent->GetParent() == nullptr) return FALSE;
    for (const CTreeItem* sibling = agent->GetParent()->GetFirstChild(); sibling; sibling = sibling->GetNextSibling()) {
        if (m_address.CompareNoCase(AgentAddress::FromLabel(sibling->m_name)) == 0) return FALSE;
    }
    return TRUE;
}

// Commit calls this just before ModifyAgent, so the flag is set by the time the tree makes the
// change. A change of case alone is not a new name.
void CAddNewAgentEx::BeforeModifyInTree() {
    if (m_protocol != kIpx && m_hostName.CompareNoCase(m_initialName) != 0) m_tree->m_agentKeepsName = false;
}
