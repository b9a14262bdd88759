#include "DT/agents/machines/DiscoveryDialog.h"

#include <ranges>

#include "DT/agents/machines/AgentAddress.h"
#include "DT/agents/machines/DiscoveryMenu.h"
#include "DT/agents/machines/MachineIds.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/NetLink.h"
#include "framework/App.h"
#include "framework/Dpi.h"
#include "framework/Resources.h"
#include "framework/ScopeExit.h"

namespace {

enum Column { kNameColumn, kAddressColumn, kProtocolColumn };
constexpr int kNameWidth = 150;
constexpr int kProtocolWidth = 90;

constexpr int kPauses = 4;
constexpr DWORD kPauseMilliseconds = 100;
// About this share of the directory's records is of one class.
constexpr DWORD kRecordsPerStep = 4;
constexpr UINT kHelpTopic = 180;

}  // namespace

CWaitDlg::CWaitDlg(CWnd* parent) : CDialog(IDD_DISCOVERY_WAIT, parent) {
    if (Create(IDD_DISCOVERY_WAIT, parent)) CenterWindow();
}

void CWaitDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_DISCOVERY_PROGRESS, m_progress);
}

void CWaitDlg::Restart(int steps) {
    m_steps = steps;
    m_progress.SetRange(0, steps);
    m_progress.SetStep(1);
    m_progress.SetPos(0);
}

BEGIN_MESSAGE_MAP(CAddNewAgentAuto, CAgentDialog)
    ON_MESSAGE(WM_DT_SHOW_AGENT_LIST, &CAddNewAgentAuto::ShowTheList)
    ON_BN_CLICKED(IDC_DISCOVERY_ADD, &CAddNewAgentAuto::OnAdd)
    ON_BN_CLICKED(IDC_DISCOVERY_PROPERTIES, &CAddNewAgentAuto::OnProperties)
    ON_BN_CLICKED(IDC_DISCOVERY_HELP, &CAddNewAgentAuto::OnHelp)
    ON_COMMAND(ID_DISCOVERY_ADD, &CAddNewAgentAuto::OnAutoDiscAdd)
    ON_COMMAND(ID_DISCOVERY_PROPERTIES, &CAddNewAgentAuto::OnAutoDiscProps)
    ON_NOTIFY(NM_RCLICK, IDC_DISCOVERY_LIST, &CAddNewAgentAuto::OnListRightClick)
    ON_WM_HELPINFO()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CAddNewAgentAuto::CAddNewAgentAuto(CWnd* tree, UINT containerType)
    : CAgentDialog(IDD_DISCOVERY, tree),
      m_tree(dynamic_cast<CDiskTreeWnd*>(tree)),
      m_containerType(static_cast<ItemType>(containerType)) {}

void CAddNewAgentAuto::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_DISCOVERY_LIST, m_list);
}

BOOL CAddNewAgentAuto::OnInitDialog() {
    CAgentDialog::OnInitDialog();
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    EnableDlgItems({IDC_DISCOVERY_ADD, IDC_DISCOVERY_PROPERTIES}, false);
    PostMessage(WM_DT_SHOW_AGENT_LIST);
    return TRUE;
}

LRESULT CAddNewAgentAuto::ShowTheList(WPARAM, LPARAM) {
    if (m_wait != nullptr) return 0;
    ShowWindow(SW_SHOW);
    const CWaitCursor waiting;
    CWaitDlg wait(this);
    m_wait = &wait;
    const ScopeExit done{[this] { m_wait = nullptr; }};
    wait.Restart(kPauses + 1);
    wait.ShowWindow(SW_SHOW);

    if (PauseForDirectory()) FillList();
    EnableDlgItems({IDC_DISCOVERY_PROPERTIES}, m_list.GetItemCount() > 0);
    SelectFirstAgent();
    return 0;
}

bool CAddNewAgentAuto::PauseForDirectory() {
    m_wait->Step();
    for (int pause = 0; pause < kPauses; ++pause) {
        Sleep(kPauseMilliseconds);
        m_wait->Step();
        if (!KeepSearching()) return false;
    }
    return true;
}

void CAddNewAgentAuto::FillList() {
    CRect client;
    m_list.GetClientRect(&client);
    const int nameWidth = ScaleForDpi(kNameWidth, m_hWnd);
    const int protocolWidth = ScaleForDpi(kProtocolWidth, m_hWnd);
    m_list.InsertColumn(kNameColumn, LoadText(IDS_DISCOVERY_MACHINE), LVCFMT_LEFT, nameWidth);
    m_list.InsertColumn(kAddressColumn, LoadText(IDS_DISCOVERY_ADDRESS), LVCFMT_LEFT,
                        client.Width() - nameWidth - protocolWidth);
    m_list.InsertColumn(kProtocolColumn, LoadText(IDS_DISCOVERY_PROTOCOL), LVCFMT_LEFT, protocolWidth);
    AgentSearch(m_containerType, *this).EnumerateAgentsAutoDiscovery();
    m_wait->Finish();
}

void CAddNewAgentAuto::OnSearchStarted(DWORD recordCount) {
    m_wait->Restart(static_cast<int>(recordCount / kRecordsPerStep));
}

bool CAddNewAgentAuto::KeepSearching() {
    PumpPendingMessages();
    return !m_wait->m_cancelled;
}

void CAddNewAgentAuto::PumpPendingMessages() {
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);) {
        if (AfxPumpMessage()) continue;
        // The message that ends the application belongs to the outer loops.
        PostQuitMessage(0);
        m_wait->m_cancelled = TRUE;
        return;
    }
}

bool CAddNewAgentAuto::IsNewMachine(ItemType agentType, const CString& keyName) {
    return m_tree == nullptr || m_tree->IsNewAgentMachine(agentType, keyName) != 0;
}

void CAddNewAgentAuto::AddAgentToList(LPCSTR name, LPCSTR address, BOOL tcpIp) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), name);
    m_list.SetItemText(row, kAddressColumn, address);
    m_list.SetItemText(row, kProtocolColumn, LoadText(tcpIp ? IDS_DISCOVERY_TCPIP : IDS_DISCOVERY_IPX));
    m_list.SetItemData(row, tcpIp);
}

void CAddNewAgentAuto::SelectFirstAgent() {
    constexpr UINT kState = LVIS_SELECTED | LVIS_FOCUSED;
    const bool any = m_list.GetItemCount() > 0;
    EnableDlgItems({IDC_DISCOVERY_ADD}, any);
    if (any) m_list.SetItemState(0, kState, kState);
}

void CAddNewAgentAuto::OnAdd() {
    if (m_wait != nullptr || m_tree == nullptr) return;
    const std::vector<int> rows = m_list.GetSelectedItems();
    const CString flags = AgentAddress::ProtocolFlagsText(false);
    for (const int row : rows) {
        const CString name = m_list.GetItemText(row, kNameColumn);
        m_tree->AddObject(AgentAddress::AgentText(m_list.GetItemText(row, kAddressColumn), name, flags), name);
    }
    for (const int row : std::views::reverse(rows)) m_list.DeleteItem(row);
    FocusControl(IDC_DISCOVERY_LIST);
    SelectFirstAgent();
}

void CAddNewAgentAuto::OnProperties() {
    if (m_wait != nullptr) return;
    const int row = m_list.GetFirstSelectedItem();
    NetLinkShowNodeProperties(nullptr, row >= 0 ? m_list.GetItemText(row, kNameColumn) : CString());
}

void CAddNewAgentAuto::OnCancel() {
    if (m_wait != nullptr) {
        m_wait->m_cancelled = TRUE;
    } else {
        CAgentDialog::OnCancel();
    }
}

void CAddNewAgentAuto::OnHelp() {
    ShowHelp(kHelpTopic);
}

BOOL CAddNewAgentAuto::OnHelpInfo(HELPINFO* info) {
    if (info->iContextType == HELPINFO_WINDOW) OnHelp();
    return TRUE;
}

void CAddNewAgentAuto::OnRButtonDown(UINT, CPoint point) {
    if (ControlRect(IDC_DISCOVERY_LIST).PtInRect(point)) ShowContextMenu();
}

void CAddNewAgentAuto::OnListRightClick(NMHDR*, LRESULT* result) {
    ShowContextMenu();
    *result = TRUE;
}

void CAddNewAgentAuto::ShowContextMenu() {
    if (m_wait == nullptr) TrackDiscoveryMenu(*this);
}

void CAddNewAgentAuto::OnAutoDiscAdd() {
    PostButtonClick(*this, IDC_DISCOVERY_ADD);
}

void CAddNewAgentAuto::OnAutoDiscProps() {
    PostButtonClick(*this, IDC_DISCOVERY_PROPERTIES);
}
