/*
 * Implements three dialogs that pass typed names or paths to the source tree. Each keeps the tree
 * as the result of a dynamic_cast, which is null when the given window is not a disk tree. The Add
 * handlers read the edit, turn away empty input and call AddObject or AddObjectPS. The OnOK
 * overrides lead to the same handlers, so the Enter key adds instead of closing the dialog.
 */
#include "DT/agents/machines/AddObjectDialogs.h"

#include <algorithm>

#include "DT/agents/machines/AgentAddress.h"
#include "DT/agents/machines/AgentMachineDialog.h"
#include "DT/agents/machines/MachineIds.h"
#include "DT/platform/DiskTreeWnd.h"
#include "framework/Resources.h"

namespace {

constexpr UINT kHelpAddShare = 105;
constexpr UINT kHelpAddObject = 148;
constexpr UINT kHelpAddNetWareObject = 165;
constexpr UINT kHelpAddWindowsObject = 166;

// The key is the type of the item that receives the object, not of the object itself: the Domain
// row asks for a machine.
struct ObjectRow {
    ItemType parent;
    UINT prompt;
    UINT label;
    DWORD helpTopic;
};

constexpr ObjectRow kObjects[] = {
    {ItemType::WindowsNetwork, IDS_ADDOBJ_PROMPT_DOMAIN, IDS_ADDOBJ_LABEL_DOMAIN, kHelpAddWindowsObject},
    {ItemType::Domain, IDS_ADDOBJ_PROMPT_MACHINE, IDS_ADDOBJ_LABEL_MACHINE, kHelpAddWindowsObject},
    {ItemType::Machine, IDS_ADDOBJ_PROMPT_SHARE, IDS_ADDOBJ_LABEL_SHARE, kHelpAddObject},
    {ItemType::NetWareNetwork, IDS_ADDOBJ_PROMPT_SERVER, IDS_ADDOBJ_LABEL_SERVER, kHelpAddNetWareObject},
    {ItemType::NetWareServer, IDS_ADDOBJ_PROMPT_VOLUME, IDS_ADDOBJ_LABEL_VOLUME, kHelpAddNetWareObject},
};
constexpr ObjectRow kOtherObject = {ItemType::None, IDS_ADDOBJ_PROMPT_OTHER, IDS_ADDOBJ_LABEL_OTHER, kHelpAddObject};

// Both results live in static storage, so the reference stays valid. A type without a row gets the
// texts of kOtherObject.
const ObjectRow& RowOf(UINT objectType) {
    const auto row = std::ranges::find(kObjects, static_cast<ItemType>(objectType), &ObjectRow::parent);
    return row != std::end(kObjects) ? *row : kOtherObject;
}

// In the order of the combo box.
constexpr PreferredShareType kShareTypes[] = {PreferredShareType::Windows, PreferredShareType::NetWare,
                                              PreferredShareType::Other};

}  // namespace

BEGIN_MESSAGE_MAP(CDTAddObjDlg, CAgentDialog)
    ON_BN_CLICKED(IDC_ADDOBJ_ADD, &CDTAddObjDlg::OnAdd)
    ON_BN_CLICKED(IDC_ADDOBJ_HELP, &CDTAddObjDlg::OnHelp)
END_MESSAGE_MAP()

CDTAddObjDlg::CDTAddObjDlg(CWnd* tree, UINT objectType, LPCSTR parentName)
    : CAgentDialog(IDD_ADD_OBJECT, tree),
      m_tree(dynamic_cast<CDiskTreeWnd*>(tree)),
      m_objectType(objectType),
      m_parentName(parentName) {}

BOOL CDTAddObjDlg::OnInitDialog() {
    const ObjectRow& row = RowOf(m_objectType);
    // The prompt is a format text that takes the parent's name; the label is plain.
    SetDlgItemText(IDC_ADDOBJ_PROMPT, FormatText(row.prompt, m_parentName));
    SetDlgItemText(IDC_ADDOBJ_LABEL, LoadText(row.label));
    return CAgentDialog::OnInitDialog();
}

void CDTAddObjDlg::OnAdd() {
    const CString name = GetDlgItemText(IDC_ADDOBJ_NAME);
    // An empty name or a missing tree ends the click without a message.
    if (name.IsEmpty() || m_tree == nullptr) return;
    m_tree->AddObject(name, nullptr);
    SetDlgItemText(IDC_ADDOBJ_NAME, "");
}

void CDTAddObjDlg::OnHelp() {
    ShowHelp(RowOf(m_objectType).helpTopic);
}

BEGIN_MESSAGE_MAP(CAddFTPObject, CAgentDialog)
    ON_BN_CLICKED(IDC_ADDFTP_ADD, &CAddFTPObject::OnAdd)
END_MESSAGE_MAP()

CAddFTPObject::CAddFTPObject(CWnd* tree)
    : CAgentDialog(IDD_ADD_FTP_HOST, tree), m_tree(dynamic_cast<CDiskTreeWnd*>(tree)) {}

void CAddFTPObject::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_ADDFTP_NAME, m_hostName);
}

void CAddFTPObject::OnAdd() {
    // Brings the edit into m_hostName through DoDataExchange. Unlike the other two dialogs, this
    // one reports an empty name, and it leaves the name in the edit after adding.
    if (!UpdateData(TRUE)) return;
    if (m_hostName.IsEmpty()) {
        ShowMissingHostNameMessage();
        FocusControl(IDC_ADDFTP_NAME);
    } else if (m_tree != nullptr) {
        m_tree->AddObject(m_hostName, nullptr);
    }
}

BEGIN_MESSAGE_MAP(CDTAddPSDlg, CAgentDialog)
    ON_BN_CLICKED(IDC_ADDOBJ_ADD, &CDTAddPSDlg::OnAdd)
    ON_BN_CLICKED(IDC_ADDOBJ_HELP, &CDTAddPSDlg::OnHelp)
END_MESSAGE_MAP()

CDTAddPSDlg::CDTAddPSDlg(CWnd* tree) : CAgentDialog(IDD_ADD_SHARE, tree), m_tree(dynamic_cast<CDiskTreeWnd*>(tree)) {}

BOOL CDTAddPSDlg::ValidateUNCShare(LPCSTR path) {
    return AgentAddress::IsUncShare(path);
}

BOOL CDTAddPSDlg::ValidateMachineOnly(LPCSTR path) {
    return AgentAddress::IsUncMachine(path);
}

void CDTAddPSDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_ADDSHARE_TYPE, m_types);
}

BOOL CDTAddPSDlg::OnInitDialog() {
    // Goes first, since m_types must be attached through DoDataExchange before entries are added.
    // Without a tree the list stays empty, because two of the names come from it.
    CAgentDialog::OnInitDialog();
    if (m_tree == nullptr) return TRUE;
    for (const PreferredShareType type : kShareTypes) {
        const bool ownType = type == PreferredShareType::Other;
        m_types.AddString(ownType ? LoadText(IDS_ADDSHARE_OTHER_TYPE) : m_tree->GetPrefShareTypeName(type));
    }
    m_types.SetCurSel(0);
    return TRUE;
}

void CDTAddPSDlg::OnAdd() {
    const CString path = GetDlgItemText(IDC_ADDSHARE_PATH);
    if (path.IsEmpty()) return;
    // Either form will do: "\\srv\data" is a share and "\\srv" a machine. "srv" and
    // "\\srv\data\sub" are refused.
    if (!ValidateUNCShare(path) && !ValidateMachineOnly(path)) {
        Refuse(IDS_ADDSHARE_BAD_PATH, IDC_ADDSHARE_PATH, MB_ICONSTOP);
        return;
    }
    const int selection = m_types.GetCurSel();
    if (m_types.GetLBText(selection).IsEmpty()) return;
    // The position indexes kShareTypes directly, so the combo box must keep the order in which
    // OnInitDialog filled it.
    m_tree->AddObjectPS(path, kShareTypes[selection]);
    SetDlgItemText(IDC_ADDSHARE_PATH, "");
}

void CDTAddPSDlg::OnHelp() {
    ShowHelp(kHelpAddShare);
}
