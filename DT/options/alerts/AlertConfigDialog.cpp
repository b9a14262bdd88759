/*
 * Lets the user create, rename, delete and edit named alert configurations, with a combo box for
 * the names and an alert tree for the contents of the one shown. The tree holds the edits in
 * progress, and m_entries holds what has been read back from it, so the tree must be saved before
 * it is reset or loaded with another entry. m_current is the entry that the tree shows; it can lag
 * behind the combo box's selection, and saving relies on that. A second, small dialog asks for a
 * name and checks it against the combo box.
 */
#include "DT/options/alerts/AlertConfigDialog.h"

#include <algorithm>

#include "DT/options/PageControls.h"
#include "DT/options/alerts/AlertIds.h"
#include "DT/options/alerts/AlertScramble.h"
#include "DT/platform/AlertTree.h"
#include "DT/platform/Console.h"
#include "DT/platform/ServerInfo.h"
#include "framework/App.h"
#include "framework/Resources.h"

namespace {

constexpr int kHelpTopic = 137;
constexpr int kTreeHelpTopics[] = {139, 140, 141, 142, 144, 145, 146, kHelpTopic, kHelpTopic};
constexpr TOOL_TIP_IDS kTips[] = {{IDC_ALERTCONFIG_NAMES, IDS_TIP_ALERTCONFIG_NAMES, 183}};

constexpr int kStandardTreeMode = 1;
constexpr int kEastAsianTreeMode = 2;

// An entry under the default name is a placeholder: GetConfigs leaves it out, and OnOK asks for a
// proper name if it has recipients.
bool IsUntitled(const AlertConfig& config) {
    return config.name == LoadText(IDS_ALERTCONFIG_DEFAULT_NAME);
}

}  // namespace

// The text that stands for no configuration is refused in any case, as a configuration of that
// name could not be told from none.
bool IsUsableConfigName(const CString& name) {
    return !name.IsEmpty() && name.GetLength() <= kMaxAlertText &&
           name.CompareNoCase(LoadText(IDS_ALERT_NO_CONFIG)) != 0;
}

BEGIN_MESSAGE_MAP(CAlertConfigDlg, CDTDialog)
    ON_CBN_SELCHANGE(IDC_ALERTCONFIG_NAMES, &CAlertConfigDlg::SaveAlertConfig)
    ON_BN_CLICKED(IDC_ALERTCONFIG_NEW, &CAlertConfigDlg::OnNewConfig)
    ON_BN_CLICKED(IDC_ALERTCONFIG_DELETE, &CAlertConfigDlg::OnDeleteConfig)
    ON_BN_CLICKED(IDC_ALERTCONFIG_RENAME, &CAlertConfigDlg::OnRenameConfig)
    ON_COMMAND_RANGE(IDC_ALERTCONFIG_ADD_ENTRY, IDC_ALERTCONFIG_REMOVE_ENTRY, &CAlertConfigDlg::OnTreeButton)
    ON_BN_CLICKED(IDC_ALERTCONFIG_HELP, &CAlertConfigDlg::OnHelp)
END_MESSAGE_MAP()

CAlertConfigDlg::CAlertConfigDlg(std::span<const AlertConfig> configs, const CString& shownName, CWnd* parent)
    : CDTDialog(IDD_ALERTCONFIG, parent) {
    // The second name of an entry is the one it came with. Renaming leaves it alone, so that
    // NewNameOf can still find the entry.
    for (const AlertConfig& config : configs) {
        if (config.name == shownName) m_current = std::ssize(m_entries);
        m_entries.push_back({config, config.name});
    }
    // With nothing to show, the dialog starts with one empty entry under the default name.
    if (m_entries.empty()) m_entries.push_back({{LoadText(IDS_ALERTCONFIG_DEFAULT_NAME), {}}, {}});
}

std::vector<AlertConfig> CAlertConfigDlg::GetConfigs() const {
    std::vector<AlertConfig> configs;
    for (const Entry& entry : m_entries) {
        if (!IsUntitled(entry.config)) configs.push_back(entry.config);
    }
    return configs;
}

CString CAlertConfigDlg::GetCurrentName() const {
    return m_current < 0 ? CString() : m_entries[m_current].config.name;
}

// Follows a reference through renames: if "Night" became "Weekend", asking for "Night" gives
// "Weekend". Entries made in the dialog have no former name and are not matched. The name of a
// deleted configuration comes back unchanged.
CString CAlertConfigDlg::NewNameOf(const CString& name) const {
    for (const Entry& entry : m_entries) {
        if (!name.IsEmpty() && entry.formerName.CompareNoCase(name) == 0) return entry.config.name;
    }
    return name;
}

void CAlertConfigDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_ALERTCONFIG_NAMES, m_names);
}

// The names go in before ShowAlertConfig, which takes m_current from the combo box's selection.
BOOL CAlertConfigDlg::OnInitDialog() {
    CDTDialog::OnInitDialog();
    m_treeEvents = true;
    CreateTree();
    FillNames(m_current);
    ShowAlertConfig(false);
    EnableAlertConfigButtons();
    return CreateTips(TipKind::Table, kTips);
}

void CAlertConfigDlg::CreateTree() {
    const LanguageId language = KSVctlGetLanguageId();
    const bool eastAsian = language == LanguageId::Japanese || language == LanguageId::Korean;
    m_tree = CreateAlertExtendedTree(::GetDlgItem(m_hWnd, IDC_ALERTCONFIG_TREE),
                                     eastAsian ? kEastAsianTreeMode : kStandardTreeMode);
    SetHelpFilePathEx(KSData.GetHelpFile(), kTreeHelpTopics, std::size(kTreeHelpTopics));
}

LRESULT CAlertConfigDlg::TellTree(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageA(m_tree, message, wParam, lParam);
}

void CAlertConfigDlg::ResetTree() const {
    TellTree(ATM_RESET, 0, 1);
}

// A position in the combo box is used as an index into m_entries, so the box must keep the order
// of insertion and not sort. A selection of -1 selects nothing.
void CAlertConfigDlg::FillNames(int selected) {
    m_names.ResetContent();
    for (const Entry& entry : m_entries) m_names.AddString(entry.config.name);
    m_names.SetCurSel(selected);
}

std::optional<CString> CAlertConfigDlg::AskForName() {
    CAlertConfigNameDlg dialog(m_names, this);
    if (dialog.DoModal() != IDOK) return std::nullopt;
    return dialog.m_name;
}

void CAlertConfigDlg::ShowAlertConfig(bool reset) {
    if (reset) ResetTree();
    m_current = m_names.GetCurSel();
    if (m_current < 0) return;
    const AlertConfig& config = m_entries[m_current].config;
    SetConfigurationExtended(m_tree, config.name, config.data.empty() ? nullptr : config.data.data());
}

// Saves under m_current, not under the selection. When the user moves from entry 0 to entry 2, the
// combo box already says 2 while the tree still shows 0: the edits go to entry 0, and only then is
// entry 2 loaded. If the selection has not moved, the tree is left as it is.
void CAlertConfigDlg::SaveAlertConfig() {
    const auto* const edited = reinterpret_cast<const AlertTreeConfig*>(TellTree(ATM_GETCURCONFIG));
    if (edited && m_current >= 0) {
        AlertConfigBlob& data = m_entries[m_current].config.data;
        // The tree writes into the caller's memory, so the vector needs its full size before the
        // copy.
        data.assign(edited->dataSize, 0);
        TellTree(ATM_COPYCONFIG, edited->key, reinterpret_cast<LPARAM>(data.data()));
    }
    if (m_names.GetCurSel() != m_current) ShowAlertConfig(true);
    EnableAlertConfigButtons();
}

void CAlertConfigDlg::EnableAlertConfigButtons() {
    const LRESULT count = TellTree(ATM_GETCOUNT);
    EnableDlgItems({IDC_ALERTCONFIG_DELETE, IDC_ALERTCONFIG_RENAME}, !m_entries.empty());
    EnableDlgItems({IDC_ALERTCONFIG_ADD_ENTRY}, count >= 1 && TellTree(ATM_GETKIND) != kAlertKindClosed);
    EnableDlgItems({IDC_ALERTCONFIG_EDIT_ENTRY, IDC_ALERTCONFIG_REMOVE_ENTRY}, count >= 2);
}

BOOL CAlertConfigDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* const header = reinterpret_cast<const NMHDR*>(lParam);
    if (!m_treeEvents || header->idFrom != IDC_ALERTCONFIG_TREE) return CDTDialog::OnNotify(wParam, lParam, result);

    const bool selectionChanged = header->code == TVN_SELCHANGEDA || header->code == TVN_SELCHANGEDW;
    // The item handle is null when the selection is merely cleared. The ANSI struct serves for
    // both codes, as the two forms differ only in the type of the text pointer.
    if (selectionChanged && reinterpret_cast<const NMTREEVIEWA*>(header)->itemNew.hItem) EnableAlertConfigButtons();
    return TRUE;
}

void CAlertConfigDlg::OnNewConfig() {
    // The name is asked for first, so that cancelling leaves the tree and the entries untouched.
    const std::optional<CString> name = AskForName();
    if (!name) return;
    if (!m_entries.empty()) {
        SaveAlertConfig();
        ResetTree();
    }
    if (TellTree(ATM_NEWCONFIG, 0, reinterpret_cast<LPARAM>(name->GetString()))) {
        const auto* const created = reinterpret_cast<const AlertTreeConfig*>(TellTree(ATM_GETCURCONFIG));
        m_current = std::ssize(m_entries);
        // The new entry starts without data; the tree already shows it, and the next save reads
        // its contents back. The name is the tree's own copy if it reports one.
        m_entries.push_back({{created ? CString(created->name) : *name, {}}, {}});
        FillNames(m_current);
    } else {
        // The tree was reset above, so the selected entry is loaded again.
        ShowAlertConfig(false);
    }
    EnableAlertConfigButtons();
}

void CAlertConfigDlg::OnDeleteConfig() {
    if (m_current < 0) return;
    m_entries.erase(m_entries.begin() + m_current);
    FillNames(m_entries.empty() ? -1 : 0);
    // The tree still shows the deleted configuration. Saving here would write its data into
    // whichever entry has moved up to m_current, so the tree is reset and loaded instead.
    ShowAlertConfig(true);
    if (m_entries.empty()) m_names.SetFocus();  // the button is about to be disabled
    EnableAlertConfigButtons();
}

void CAlertConfigDlg::OnRenameConfig() {
    const std::optional<CString> name = m_current < 0 ? std::nullopt : AskForName();
    if (!name) return;
    // Reloading under the new name takes the data from the entry, so edits not saved by now would
    // be lost.
    SaveAlertConfig();
    m_entries[m_current].config.name = *name;
    FillNames(m_current);
    ShowAlertConfig(true);
    EnableAlertConfigButtons();
}

void CAlertConfigDlg::OnTreeButton(UINT id) {
    switch (id) {
        case IDC_ALERTCONFIG_ADD_ENTRY: TellTree(ATM_BUTTON1, static_cast<WPARAM>(-1)); break;
        case IDC_ALERTCONFIG_EDIT_ENTRY: TellTree(ATM_BUTTON2); break;
        default: TellTree(ATM_BUTTON3); break;
    }
    EnableAlertConfigButtons();
}

void CAlertConfigDlg::OnHelp() {
    ShowHelp(kHelpTopic);
}

// SetCurSel sends no change notification, so SaveAlertConfig does the switch: it stores the entry
// shown so far, then loads the untitled one. Saving neither adds nor removes entries, so the
// iterator stays valid. After the rename the dialog stays open, and the user has to press OK
// again.
void CAlertConfigDlg::OnOK() {
    const auto untitled = std::ranges::find_if(m_entries, IsUntitled, &Entry::config);
    if (untitled != m_entries.end()) m_names.SetCurSel(untitled - m_entries.begin());
    SaveAlertConfig();
    if (untitled != m_entries.end() && HasAlertRecipients(untitled->config.data)) {
        AfxMessageBox(IDS_ALERTCONFIG_NEEDS_NAME, MB_ICONSTOP);
        OnRenameConfig();
        return;
    }
    // From here on, notifications that the tree sends while it closes no longer lead to queries of
    // it.
    m_treeEvents = false;
    EndDialog(IDOK);
}

void CAlertConfigDlg::OnCancel() {
    m_treeEvents = false;
    CDTDialog::OnCancel();
}

CAlertConfigNameDlg::CAlertConfigNameDlg(const CComboBox& names, CWnd* parent)
    : CDTDialog(IDD_ALERTNAME, parent), m_names(names) {}

void CAlertConfigNameDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, IDC_ALERTNAME_NAME, m_name);
    KSDDV_MaxChars(dx, m_name, kMaxAlertText);
}

BOOL CAlertConfigNameDlg::OnInitDialog() {
    CDTDialog::OnInitDialog();
    SetDlgItemText(IDC_ALERTNAME_NAME, m_names.GetLBText(m_names.GetCurSel()));
    SelectName();
    // FALSE keeps the dialog manager from moving the focus that SelectName has just set.
    return FALSE;
}

void CAlertConfigNameDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // Tabs are replaced before the checks, so that the name compared is the name stored.
    m_name.Replace('\t', ' ');
    // An empty name only beeps. The search for a name in use ignores case, so "Night" and "night"
    // cannot both exist.
    if (m_name.IsEmpty()) {
        MessageBeep(MB_ICONSTOP);
        SelectName();
    } else if (!IsUsableConfigName(m_name) || m_names.FindStringExact(-1, m_name) != CB_ERR) {
        AfxMessageBox(IDS_ALERTNAME_IN_USE, MB_ICONSTOP);
        SelectName();
    } else {
        EndDialog(IDOK);
    }
}

void CAlertConfigNameDlg::SelectName() {
    SendDlgItemMessage(IDC_ALERTNAME_NAME, EM_SETSEL, 0, -1);
    SendDlgItemMessage(IDC_ALERTNAME_NAME, EM_SCROLLCARET);
    GetDlgItem(IDC_ALERTNAME_NAME)->SetFocus();
}
