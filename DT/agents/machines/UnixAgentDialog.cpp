#include "DT/agents/machines/UnixAgentDialog.h"

#include <algorithm>

#include "DT/agents/machines/MachineIds.h"
#include "framework/Resources.h"

namespace {

constexpr ItemType kResolvedByName[] = {ItemType::DesktopAgent, ItemType::WindowsAgent, ItemType::DesktopAgents,
                                        ItemType::WindowsAgents};

}  // namespace

CDTOptUnixAgent::CDTOptUnixAgent(CWnd* tree, UINT agentType, LPCSTR hostName, BOOL modify, LPCSTR address,
                                 BOOL modifyInTree)
    : CAgentMachineDlg(IDD_UNIX_AGENT, tree, agentType, hostName, modify, address, modifyInTree) {
    m_resolutionOffered = std::ranges::count(kResolvedByName, m_agentType) != 0;
    m_resolveByName = m_address == AgentAddress::kResolveByName;
    m_octets.fill(1);
    AgentAddress::SplitIPLeniently(m_address, m_octets);
}

void CDTOptUnixAgent::DoDataExchange(CDataExchange* pDX) {
    COctetFields::Exchange(pDX, m_octets, COctetFields::kMaxFirstHostOctet);
    ExchangeHostName(pDX);
    DDX_Check(pDX, IDC_AGENT_RESOLVE, m_resolveByName);
}

BOOL CDTOptUnixAgent::OnInitDialog() {
    if (IsAdding()) {
        SetDlgItemText(IDC_AGENT_PROMPT, LoadText(IDS_AGENT_PROMPT_MACHINE));
    } else {
        SetDlgItemText(IDC_AGENT_ADD, "OK");
    }
    CAgentMachineDlg::OnInitDialog();
    OnDtUeUseDhcp();
    return TRUE;
}

void CDTOptUnixAgent::OnDtLocalAddobj() {
    if (IsChecked(IDC_AGENT_RESOLVE)) m_octetFields.ShowZeros();
    if (!UpdateData(TRUE)) return;
    m_address = AgentAddress::JoinIp(m_octets);
    Commit(nullptr);
}
