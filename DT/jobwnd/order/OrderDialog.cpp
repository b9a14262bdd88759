#include "DT/jobwnd/order/OrderDialog.h"

#include <climits>
#include <utility>

#include "DT/jobwnd/order/OrderIds.h"
#include "framework/Resources.h"

namespace {

constexpr UINT kHelpTopic = 481;
constexpr DWORD kTreeStyle = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL | TVS_HASBUTTONS |
                             TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;

struct MoveButton {
    UINT id;
    int steps;
};

constexpr MoveButton kMoveButtons[] = {
    {IDC_ORDER_TOP, -INT_MAX}, {IDC_ORDER_UP, -1}, {IDC_ORDER_DOWN, 1}, {IDC_ORDER_BOTTOM, INT_MAX}};

}  // namespace

BEGIN_MESSAGE_MAP(CDTTreeOrderDlg, CDTDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ORDER_UP, IDC_ORDER_TOP, &CDTTreeOrderDlg::OnMove)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ORDER_DOWN, IDC_ORDER_BOTTOM, &CDTTreeOrderDlg::OnMove)
    ON_BN_CLICKED(IDC_ORDER_NEW_GROUP, &CDTTreeOrderDlg::OnNewGroup)
    ON_BN_CLICKED(IDC_ORDER_REMOVE_GROUP, &CDTTreeOrderDlg::OnRemoveGroup)
    ON_BN_CLICKED(IDC_ORDER_HELP, &CDTTreeOrderDlg::OnHelp)
    ON_CBN_SELENDOK(IDC_ORDER_GROUP_LIST, &CDTTreeOrderDlg::OnGroupChosen)
    ON_NOTIFY(TVN_SELCHANGEDA, IDC_ORDER_TREE, &CDTTreeOrderDlg::OnSelChanged)
    ON_MESSAGE(WM_DT_ORDER_CHANGED, &CDTTreeOrderDlg::OnOrderChanged)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CDTTreeOrderDlg::CDTTreeOrderDlg(tagKSQJDATATRANSFER* header, PackagedSources* items, CWnd* parent)
    : CDTDialog(IDD_SOURCE_ORDER, parent), m_header(header), m_items(items), m_serverType(header->GetServerType()) {}

void CDTTreeOrderDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_ORDER_GROUP_LIST, m_groupList);
    DDX_Control(pDX, IDC_ORDER_SPIN, m_orderSpin);
}

BOOL CDTTreeOrderDlg::OnInitDialog() {
    CDTDialog::OnInitDialog();
    if (!CreateTree()) return FALSE;
    m_tree.Init(m_header, m_items);
    SetUpGroups();
    SetUpOrderSpin();
    m_initialised = true;
    UpdateControls();
    return TRUE;
}

bool CDTTreeOrderDlg::CreateTree() {
    const CRect place = GetDlgItem(IDC_ORDER_TREE)->GetRectInParent();
    GetDlgItem(IDC_ORDER_TREE)->DestroyWindow();
    if (!m_tree.Create(kTreeStyle, place, this, IDC_ORDER_TREE)) return false;
    ::SetWindowPos(m_tree.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // first in the tab order
    return true;
}

void CDTTreeOrderDlg::SetUpGroups() {
    if (!m_tree.IsGrouped()) {
        EnableDlgItems({IDC_ORDER_NEW_GROUP, IDC_ORDER_REMOVE_GROUP, IDC_ORDER_GROUP_LABEL, IDC_ORDER_GROUP_LIST},
                       false);
        return;
    }
    m_groupList.AddString(LoadText(IDS_ORDER_UNGROUPED));
    for (int group = 1; group < m_tree.GetGroupCount(); ++group) {
        m_groupList.AddString(FormatString("%s %d", LoadText(IDS_ORDER_GROUP), group));
    }
}

void CDTTreeOrderDlg::SetUpOrderSpin() {
    if (m_serverType == ServerType::Unix) {
        ShowDlgItems({IDC_ORDER_TOP, IDC_ORDER_UP, IDC_ORDER_DOWN, IDC_ORDER_BOTTOM}, false);
        SetDlgItemText(IDC_ORDER_HINT, LoadText(IDS_ORDER_HINT_UNIX));
    } else {
        ShowDlgItems({IDC_ORDER_SPIN, IDC_ORDER_NUMBER, IDC_ORDER_NUMBER_LABEL},
                     m_serverType == ServerType::NetWare && m_tree.IsGrouped());
    }
    m_orderSpin.SetRange(1, kMaxSourceOrder);
}

void CDTTreeOrderDlg::UpdateControls() {
    if (!m_initialised) return;
    UpdateMoveButtons();
    UpdateOrderSpin();
    if (!m_tree.IsGrouped()) return;
    m_groupList.SetCurSel(m_tree.GetGroup());
    m_groupList.EnableWindow(m_tree.IsSource());
    EnableDlgItems({IDC_ORDER_REMOVE_GROUP}, m_tree.GetLevel() == OrderLevel::Group && m_tree.GetGroup() != 0);
}

void CDTTreeOrderDlg::UpdateMoveButtons() {
    const HTREEITEM item = m_tree.GetSelectedItem();
    const bool movable = m_tree.IsSource() && !m_tree.HasFixedOrder(item);
    EnableDlgItems({IDC_ORDER_TOP, IDC_ORDER_UP}, movable && m_tree.GetPrevSiblingItem(item));
    EnableDlgItems({IDC_ORDER_DOWN, IDC_ORDER_BOTTOM}, movable && m_tree.GetNextSiblingItem(item));
}

void CDTTreeOrderDlg::UpdateOrderSpin() {
    if (m_tree.GetLevel() == OrderLevel::None) return;
    const bool enabled = m_tree.IsSource() || m_serverType != ServerType::NetWare;
    EnableDlgItems({IDC_ORDER_SPIN, IDC_ORDER_NUMBER}, enabled);
    if (!enabled) SetDlgItemText(IDC_ORDER_NUMBER, LoadText(IDS_ORDER_NO_NUMBER));
    if (!m_tree.IsSource()) return;
    m_orderSpin.SetPos(m_tree.GetOrder());
    SetDlgItemInt(IDC_ORDER_NUMBER, m_tree.GetOrder(), FALSE);
}

void CDTTreeOrderDlg::OnMove(UINT buttonId) {
    for (const MoveButton& button : kMoveButtons) {
        if (button.id == buttonId) m_tree.Shift(nullptr, button.steps);
    }
    UpdateControls();
    // A button that has just been disabled would keep the keyboard to itself.
    if (const CWnd* const button = GetDlgItem(buttonId); button && !button->IsWindowEnabled()) GotoDlgCtrl(&m_tree);
}

void CDTTreeOrderDlg::OnNewGroup() {
    HTREEITEM item = m_tree.AddGroup();
    if (!item) return;
    const int group = m_tree.GetGroup(item);
    if (m_groupList.InsertString(group, CDTTreeOrderCtrl::GroupTitle(group)) == CB_ERRSPACE) m_tree.RemoveGroup(&item);
}

void CDTTreeOrderDlg::OnRemoveGroup() {
    if (m_tree.GetLevel() != OrderLevel::Group || m_tree.GetGroup() == 0) return;
    HTREEITEM item = m_tree.GetSelectedItem();
    m_groupList.DeleteString(m_groupList.GetCount() - 1);
    GotoDlgCtrl(&m_tree);
    m_tree.RemoveGroup(&item);
    UpdateControls();
}

void CDTTreeOrderDlg::OnGroupChosen() {
    MoveSelectionToGroup(m_groupList.GetCurSel());
}

void CDTTreeOrderDlg::MoveSelectionToGroup(int group) {
    HTREEITEM item = m_tree.GetSelectedItem();
    m_tree.MoveToGroup(&item, group);
    UpdateControls();
}

void CDTTreeOrderDlg::OnVScroll(UINT /*code*/, UINT position, CWnd* bar) {
    const int id = bar ? bar->GetDlgCtrlID() : 0;
    if ((id != IDC_ORDER_SPIN && id != IDC_ORDER_GROUP_SPIN) || !m_tree.IsSource()) return;
    const int value = static_cast<int>(position);
    int lowest = 0;
    int highest = 0;
    bar->SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lowest), reinterpret_cast<LPARAM>(&highest));
    if (value < lowest || value > highest) return;

    if (id == IDC_ORDER_SPIN) {
        m_tree.SetOrder(nullptr, value);
    } else {
        MoveSelectionToGroup(value);
        bar->SendMessage(UDM_SETPOS32, 0, m_tree.GetGroup());
    }
    const int buddyId = ::GetDlgCtrlID(reinterpret_cast<HWND>(bar->SendMessage(UDM_GETBUDDY)));
    SetDlgItemInt(buddyId, id == IDC_ORDER_SPIN ? value : m_tree.GetGroup(), FALSE);
}

void CDTTreeOrderDlg::OnSelChanged(NMHDR* /*header*/, LRESULT* result) {
    UpdateControls();
    *result = 0;
}

LRESULT CDTTreeOrderDlg::OnOrderChanged(WPARAM, LPARAM) {
    UpdateControls();
    return 0;
}

void CDTTreeOrderDlg::OnHelp() {
    ShowHelp(kHelpTopic);
}

void CDTTreeOrderDlg::OnOK() {
    CDTDialog::OnOK();
    if (std::exchange(m_initialised, false)) m_tree.WriteBack();
}
