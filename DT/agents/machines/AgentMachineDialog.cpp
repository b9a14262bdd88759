/*
 * Carries what agent machine dialogs share: the host name, the texts for adding or changing, and
 * the final checks. A derived dialog handles the Add button, builds m_address and then calls
 * Commit. When adding, Commit passes the agent to the tree and keeps the dialog open; otherwise it
 * closes the dialog with IDOK, after changing the tree if m_modifyInTree is set. IsAddressFree and
 * BeforeModifyInTree let the derived dialog take part in that change.
 */
#include "DT/agents/machines/AgentMachineDialog.h"

#include "DT/agents/machines/MachineIds.h"
#include "DT/platform/Console.h"
#include "DT/platform/DiskTreeWnd.h"
#include "framework/App.h"
#include "framework/Resources.h"

namespace {

constexpr int kMaxHostName = 50;
constexpr UINT kHelpTopic = 177;

}  // namespace

void ShowMissingHostNameMessage() {
    // When the resource text comes back empty, a fixed English text is shown, so the user still
    // gets a message.
    if (LoadText(IDS_AGENT_NEEDS_NAME).IsEmpty()) {
        AfxMessageBox("Please provide a name for host name !");
    } else {
        AfxMessageBox(IDS_AGENT_NEEDS_NAME);
    }
}

// OnDtLocalAddobj is virtual, so the Add button reaches the override in the derived dialog.
BEGIN_MESSAGE_MAP(CAgentMachineDlg, CAgentDialog)
    ON_BN_CLICKED(IDC_AGENT_ADD, &CAgentMachineDlg::OnDtLocalAddobj)
    ON_BN_CLICKED(IDC_AGENT_RESOLVE, &CAgentMachineDlg::OnDtUeUseDhcp)
    ON_BN_CLICKED(IDC_AGENT_HELP, &CAgentMachineDlg::OnDtHelp)
END_MESSAGE_MAP()

CAgentMachineDlg::CAgentMachineDlg(UINT templateId, CWnd* tree, UINT agentType, LPCSTR hostName, BOOL modify,
                                   LPCSTR address, BOOL modifyInTree)
    : CAgentDialog(templateId, tree),
      m_hostName(hostName),
      m_address(address),
      m_tree(dynamic_cast<CDiskTreeWnd*>(tree)),
      m_agentType(static_cast<ItemType>(agentType)),
      m_initialName(hostName),
      m_modify(modify),
      m_modifyInTree(modifyInTree) {}

void CAgentMachineDlg::ExchangeHostName(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_AGENT_HOST_NAME, m_hostName);
    KSDDV_MaxChars(pDX, m_hostName, kMaxHostName);
}

BOOL CAgentMachineDlg::OnInitDialog() {
    m_octetFields.Attach(*this);
    m_hostNameEdit.SubclassDlgItem(IDC_AGENT_HOST_NAME, this);
    EnableDlgItems({IDC_AGENT_RESOLVE}, m_resolutionOffered);
    if (!IsAdding()) ShowModifyTexts();
    return CAgentDialog::OnInitDialog();
}

void CAgentMachineDlg::ShowModifyTexts() {
    SetDlgItemText(IDCANCEL, LoadText(IDS_AGENT_CANCEL));
    SetWindowText(LoadText(m_modify ? IDS_AGENT_TITLE_ADDRESS : IDS_AGENT_TITLE_MODIFY));
    // The name can be edited only when the change goes to the tree.
    EnableDlgItems({IDC_AGENT_HOST_NAME}, m_modifyInTree);
}

void CAgentMachineDlg::OnDtUeUseDhcp() {
    ResolveDHCP(!IsChecked(IDC_AGENT_RESOLVE));
}

void CAgentMachineDlg::OnDtHelp() {
    ShowHelp(kHelpTopic);
}

void CAgentMachineDlg::Commit(LPCSTR flagsText) {
    if (!CheckHostName()) return;
    if (IsAdding()) {
        // The dialog stays open for the next machine.
        if (m_tree != nullptr) m_tree->AddObject(AgentAddress::AgentText(m_address, m_hostName, flagsText), nullptr);
        return;
    }
    if (m_modifyInTree) {
        const CTreeItem* agent = m_tree != nullptr ? m_tree->GetCurrentItem() : nullptr;
        // A current item also proves that m_tree is not null, which the calls below rely on.
        // Without one the dialog just stays open.
        if (agent == nullptr || !CheckAgainstTree(*agent)) return;
        BeforeModifyInTree();
        m_tree->ModifyAgent(m_address, m_hostName, flagsText);
    }
    EndDialog(IDOK);
}

bool CAgentMachineDlg::CheckHostName() {
    if (m_hostName.IsEmpty()) {
        ShowMissingHostNameMessage();
        FocusControl(IDC_AGENT_HOST_NAME);
        return false;
    }
    // The edit drops these characters as they are typed, but not when they are pasted.
    const bool goesToTree = IsAdding() || m_modifyInTree;
    // When only the address is changed, the name does not reach the tree, so delimiters in it do
    // no harm.
    if (goesToTree && !AgentAddress::IsSafeHostName(m_hostName)) {
        return Refuse(IDS_AGENT_NAME_HAS_DELIMITER, IDC_AGENT_HOST_NAME);
    }
    return true;
}

bool CAgentMachineDlg::CheckAgainstTree(const CTreeItem& agent) {
    // Only a changed name is looked up, because the agent itself already holds the old one. A
    // change of case alone is no rename.
    const bool renamed = m_hostName.CompareNoCase(CDiskTreeWnd::GetNameWithoutIP(agent.m_name)) != 0;
    if (renamed && !m_tree->IsNewAgentMachine(agent.m_type, m_hostName)) {
        return Refuse(IDS_AGENT_NAME_IN_USE, IDC_AGENT_HOST_NAME);
    }
    const bool moved = m_address.CompareNoCase(AgentAddress::FromLabel(agent.m_name)) != 0;
    if (moved && m_address != AgentAddress::kResolveByName && !IsAddressFree(agent.m_type)) {
        const bool ipx = AgentAddress::IsIpx(m_address);
        return Refuse(ipx ? IDS_AGENT_IPX_IN_USE : IDS_AGENT_IP_IN_USE, IDC_AGENT_HOST_NAME);
    }
    return true;
}

bool CAgentMachineDlg::IsAddressFree(ItemType itemType) const {
    return ksIsNewVarnholtAgent(m_address, itemType);
}
