#include "DT/options/alerts/AlertPage.h"

#include <algorithm>
#include <cstring>

#include "DT/options/AgentVersion.h"
#include "DT/options/PageControls.h"
#include "DT/options/alerts/AlertConfigDialog.h"
#include "DT/options/alerts/AlertIds.h"
#include "DT/options/alerts/AlertScramble.h"
#include "DT/options/alerts/AlertStore.h"
#include "DT/options/alerts/EventCodes.h"
#include "DT/platform/Console.h"
#include "DT/platform/Preferences.h"
#include "framework/Resources.h"

namespace {

enum Column : int { kEventColumn, kConfigColumn, kLogColumn, kColumnCount };

// The alert list also passes three bits of the tools library's own, which the module's other lists leave off.
constexpr DWORD kToolsLibraryBits = 0x7000;
constexpr DWORD kListFlags = CLS_STANDARD | CLS_SORT | kToolsLibraryBits;
constexpr DWORD kMultistreamingUnixSystem = 85;

// In the order of the event ids, which start at 1.
constexpr UINT kEventNames[] = {IDS_ALERT_JOB_COMPLETE, IDS_ALERT_JOB_INCOMPLETE, IDS_ALERT_JOB_CANCELLED,
                                IDS_ALERT_JOB_FAILED,   IDS_ALERT_VIRUS_FOUND,    IDS_ALERT_BY_CODES};

constexpr TOOL_TIP_IDS kTips[] = {
    {IDC_ALERT_EVENT, IDS_TIP_ALERT_EVENT, 760},           {IDC_ALERT_CODES, IDS_TIP_ALERT_CODES, 761},
    {IDC_ALERT_CONFIG, IDS_TIP_ALERT_CONFIG, 762},         {IDC_ALERT_CONFIGURE, IDS_TIP_ALERT_CONFIGURE, kNoHelpTopic},
    {IDC_ALERT_ATTACH_LOG, IDS_TIP_ALERT_ATTACH_LOG, 763},
};

WORD GetIDFromBuffer(const CString& eventText) {
    WORD id = 1;
    while (id < kAlertEventByCodes && eventText != LoadText(kEventNames[id - 1])) ++id;
    return id;
}

bool VerifyError(const CString& codes) {
    return !codes.IsEmpty() && ValidateEventCodes(codes.GetString());
}

CString ShownConfigName(const CString& name) {
    return name.IsEmpty() ? LoadText(IDS_ALERT_NO_CONFIG) : name;
}

bool ServerRunsStreams(const CWnd* window) {
    const ServerType type = ksGetMDIChildHostType(window);
    if (type != ServerType::Unix) return type != ServerType::NetWare;

    DWORD system = 0;
    DWORD version = 0;
    DWORD extra = 0;
    KSData.KSDataGetSystemInfoX(ksGetMDIChildHost(window), &system, &version, &extra);
    return system == kMultistreamingUnixSystem && IsRelease9OrLater(version);
}

}  // namespace

BEGIN_MESSAGE_MAP(CKSAlertDlg, CDTPage)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_ALERT_ADD, &CKSAlertDlg::OnAdd)
    ON_BN_CLICKED(IDC_ALERT_MODIFY, &CKSAlertDlg::OnModify)
    ON_BN_CLICKED(IDC_ALERT_DELETE, &CKSAlertDlg::OnDelete)
    ON_BN_CLICKED(IDC_ALERT_CONFIGURE, &CKSAlertDlg::OnConfig)
    ON_BN_CLICKED(IDC_ALERT_ATTACH_LOG, &CKSAlertDlg::OnSetFocusAttach)
    ON_CBN_SELCHANGE(IDC_ALERT_EVENT, &CKSAlertDlg::OnSelchangeEvent)
    ON_CBN_SETFOCUS(IDC_ALERT_EVENT, &CKSAlertDlg::OnSetFocusEvent)
    ON_CBN_SETFOCUS(IDC_ALERT_CONFIG, &CKSAlertDlg::OnSetFocusConfigs)
    ON_EN_SETFOCUS(IDC_ALERT_CODES, &CKSAlertDlg::OnSetFocusEdit)
    ON_LBN_SETFOCUS(IDC_ALERT_LIST, &CKSAlertDlg::OnSetFocusColList)
    ON_LBN_SELCHANGE(IDC_ALERT_LIST, &CKSAlertDlg::SynchronizeSelections)
END_MESSAGE_MAP()

CKSAlertDlg::CKSAlertDlg() : CDTPage(IDD_ALERT_PAGE) {
    m_psp.dwFlags |= PSP_HASHELP;
}

void CKSAlertDlg::SetAlertStruct(const char* buffer) {
    DWORD size = 0;
    if (buffer) std::memcpy(&size, buffer, sizeof(size));
    // Copied first, because it may be the page's own.
    m_buffer = std::vector<char>(buffer, buffer + (size < sizeof(size) ? 0 : size));
    SplitBuffer();
}

char* CKSAlertDlg::GetAlertStruct() {
    return m_buffer.empty() ? nullptr : m_buffer.data();
}

BOOL CKSAlertDlg::ApplyNow() {
    PrepareBuffer();
    return TRUE;
}

void CKSAlertDlg::OnOK() {
    PrepareBuffer();
}

void CKSAlertDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_ALERT_EVENT, m_eventCombo);
    DDX_Control(dx, IDC_ALERT_CONFIG, m_configCombo);
    DDX_Check(dx, IDC_ALERT_PER_STREAM, m_alertPerStream);
}

int CKSAlertDlg::OnCreate(CREATESTRUCT* create) {
    if (CDTPage::OnCreate(create) == -1) return -1;
    if (!m_rows.Create(kColumnCount, WS_VISIBLE, CRect(), this, IDC_ALERT_LIST, kListFlags)) return -1;

    m_rows.SetColHeaderText(kEventColumn, LoadText(IDS_ALERT_COLUMN_EVENT));
    m_rows.SetColHeaderText(kConfigColumn, LoadText(IDS_ALERT_COLUMN_CONFIG));
    m_rows.SetColHeaderText(kLogColumn, LoadText(IDS_ALERT_COLUMN_LOG));
    m_rows.SetSortColumn(kEventColumn);
    return 0;
}

// The lists last as long as the window, since a sheet can stay open after this page has had its OK.
void CKSAlertDlg::OnDestroy() {
    CleanLists();
    DestroyColList();
    CDTPage::OnDestroy();
}

void CKSAlertDlg::CleanLists() {
    m_open = false;
    m_configs.clear();
}

void CKSAlertDlg::DestroyColList() {
    if (m_rows.GetSafeHwnd()) m_rows.DestroyWindow();
}

BOOL CKSAlertDlg::OnInitDialog() {
    CDTPage::OnInitDialog();
    PlaceRowList();
    for (WORD id = 1; id <= kAlertEventByCodes; ++id) {
        m_eventCombo.SetItemData(m_eventCombo.AddString(LoadText(kEventNames[id - 1])), id);
    }
    m_eventCombo.SetCurSel(0);
    SendDlgItemMessage(IDC_ALERT_CODES, EM_LIMITTEXT, kMaxAlertText);

    m_open = true;
    ReadConfigsFromRegistry();
    SplitBuffer();

    if (!CreateTips(TipKind::Table, kTips)) return FALSE;
    if (ksIsToolTipLink()) OfferStreamAlerts();
    return TRUE;
}

void CKSAlertDlg::PlaceRowList() {
    m_rows.ReplacePlaceholder(IDC_ALERT_PLACEHOLDER);
    CRect client;
    m_rows.GetClientRect(&client);
    const int twelfth = client.Width() / 12;
    m_rows.SetColWidth(kEventColumn, 4 * twelfth);
    m_rows.SetColWidth(kConfigColumn, 5 * twelfth);
    m_rows.SetColWidth(kLogColumn, client.Width() - 9 * twelfth);
}

void CKSAlertDlg::OfferStreamAlerts() {
    ShowDlgItems({IDC_ALERT_STREAM_GROUP, IDC_ALERT_PER_STREAM}, ServerRunsStreams(this));
}

void CKSAlertDlg::ReadConfigsFromRegistry() {
    AdoptConfigs(ReadStoredAlertConfigs());
    FillConfigCombo({});
}

// Adds those that are sound and not yet known, and tells whether there were any.
bool CKSAlertDlg::AdoptConfigs(std::vector<AlertConfig> scrambled) {
    const AlertScrambleTable table = LoadAlertScrambleTable();
    const size_t known = m_configs.size();
    for (AlertConfig& config : scrambled) {
        if (!IsUsableConfigName(config.name) || FindAlertConfig(m_configs, config.name)) continue;
        if (ScrambleAlertConfig(config.data, table)) m_configs.push_back(std::move(config));
    }
    return m_configs.size() > known;
}

void CKSAlertDlg::FillConfigCombo(const CString& selected) {
    m_configCombo.ResetContent();
    m_configCombo.AddString(LoadText(IDS_ALERT_NO_CONFIG));
    for (const AlertConfig& config : m_configs) m_configCombo.AddString(config.name);
    m_configCombo.SetCurSel(std::max(m_configCombo.FindStringExact(-1, ShownConfigName(selected)), 0));
}

void CKSAlertDlg::PrepareBuffer() {
    if (!m_open) return;
    AlertContents contents{{}, m_configs};
    for (int row = 0; row < m_rows.GetCount(); ++row) contents.events.push_back(EventOfRow(row));

    const AlertScrambleTable table = LoadAlertScrambleTable();
    for (AlertConfig& config : contents.configs) ScrambleAlertConfig(config.data, table);
    m_buffer = BuildAlertBuffer(contents);
    ReplaceStoredAlertConfigs(contents.configs);
}

void CKSAlertDlg::SplitBuffer() {
    if (!m_open) return;
    m_rows.ResetContent();
    if (std::optional<AlertContents> contents = ParseAlertBuffer(m_buffer)) {
        for (const AlertEvent& event : contents->events) AddRow(event);
        m_rows.SetCurSel(0);
        if (AdoptConfigs(std::move(contents->configs))) {
            FillConfigCombo(SelectedConfigName());
            PrepareBuffer();
        }
    } else if (!m_buffer.empty()) {
        AfxMessageBox(IDS_ALERT_DAMAGED, MB_ICONEXCLAMATION);
    }
    SynchronizeSelections();
}

AlertEvent CKSAlertDlg::EventOfRow(int row) const {
    const CString text = m_rows.GetData(row, kEventColumn);
    const CString config = m_rows.GetData(row, kConfigColumn);
    return {GetIDFromBuffer(text), text, config == LoadText(IDS_ALERT_NO_CONFIG) ? CString() : config,
            !m_rows.GetData(row, kLogColumn).IsEmpty()};
}

// Column by column, so that a tab in a text cannot start another column. The new row ends up selected.
void CKSAlertDlg::AddRow(const AlertEvent& event) {
    const int row = m_rows.InsertRow(-1);
    m_rows.SetData(row, kEventColumn, event.text);
    m_rows.SetData(row, kConfigColumn, ShownConfigName(event.configName));
    if (event.attachLog) m_rows.SetData(row, kLogColumn, LoadText(IDS_ALERT_LOG_ATTACHED));
    m_rows.SetCurSel(row);
    m_rows.Resort();
}

std::optional<AlertEvent> CKSAlertDlg::GetDataForList(bool adding) {
    CString text = m_eventCombo.GetLBText(m_eventCombo.GetCurSel());
    if (CodesAreChosen()) {
        GetDlgItemText(IDC_ALERT_CODES, text);
        text.Replace('\t', ' ');
        if (!VerifyError(text)) {
            RefuseValue(*this, IDC_ALERT_CODES, IDS_ALERT_BAD_CODES);
            return std::nullopt;
        }
    }
    if (adding && m_rows.FindStringExact(-1, text) >= 0) {
        RefuseValue(*this, IDC_ALERT_EVENT, IDS_ALERT_DUPLICATE_EVENT);
        return std::nullopt;
    }
    return AlertEvent{GetIDFromBuffer(text), text, SelectedConfigName(), IsChecked(*this, IDC_ALERT_ATTACH_LOG)};
}

CString CKSAlertDlg::SelectedConfigName() const {
    const int index = m_configCombo.GetCurSel();
    return index > 0 ? m_configCombo.GetLBText(index) : CString();
}

bool CKSAlertDlg::CodesAreChosen() const {
    return m_eventCombo.GetItemData(m_eventCombo.GetCurSel()) == kAlertEventByCodes;
}

void CKSAlertDlg::SynchronizeSelections() {
    const int row = m_rows.GetCurSel();
    EnableDlgItems({IDC_ALERT_MODIFY, IDC_ALERT_DELETE}, row >= 0);
    if (row >= 0) {
        const AlertEvent event = EventOfRow(row);
        m_eventCombo.SetCurSel(event.id - 1);
        if (event.id == kAlertEventByCodes) SetDlgItemText(IDC_ALERT_CODES, event.text);
        m_configCombo.SetCurSel(std::max(m_configCombo.FindStringExact(-1, ShownConfigName(event.configName)), 0));
        CheckDlgButton(IDC_ALERT_ATTACH_LOG, event.attachLog);
    }
    OnSelchangeEvent();
}

void CKSAlertDlg::OnAdd() {
    ShowHint(IDS_ALERT_HINT_LIST);
    const std::optional<AlertEvent> event = GetDataForList(true);
    if (!event) return;
    AddRow(*event);
    SynchronizeSelections();
}

void CKSAlertDlg::OnModify() {
    ShowHint(IDS_ALERT_HINT_LIST);
    const std::optional<AlertEvent> event = GetDataForList(false);
    if (!event) return;
    m_rows.DeleteRow(m_rows.GetCurSel());
    AddRow(*event);
    SynchronizeSelections();
}

void CKSAlertDlg::OnDelete() {
    ShowHint(IDS_ALERT_HINT_LIST);
    const int row = m_rows.GetCurSel();
    m_rows.DeleteRow(row);
    m_rows.SetCurSel(std::min(row, m_rows.GetCount() - 1));
    if (m_rows.GetCount() == 0) m_eventCombo.SetFocus();  // the button is about to be disabled
    SynchronizeSelections();
}

void CKSAlertDlg::OnConfig() {
    ShowHint(IDS_ALERT_HINT_CONFIGURE);
    CAlertConfigDlg dialog(m_configs, SelectedConfigName(), this);
    if (dialog.DoModal() != IDOK) return;

    m_configs = dialog.GetConfigs();
    FillConfigCombo(dialog.GetCurrentName());
    FollowConfigChanges(dialog);
}

void CKSAlertDlg::FollowConfigChanges(const CAlertConfigDlg& dialog) {
    for (int row = 0; row < m_rows.GetCount(); ++row) {
        const CString name = dialog.NewNameOf(EventOfRow(row).configName);
        m_rows.SetData(row, kConfigColumn, ShownConfigName(FindAlertConfig(m_configs, name) ? name : CString()));
    }
}

void CKSAlertDlg::OnSelchangeEvent() {
    EnableDlgItems({IDC_ALERT_CODES}, CodesAreChosen());
}

void CKSAlertDlg::ShowHint(UINT textId) {
    SetDlgItemText(IDC_ALERT_HINT, LoadText(textId));
}

void CKSAlertDlg::OnSetFocusEvent() {
    ShowHint(IDS_ALERT_HINT_EVENT);
}

void CKSAlertDlg::OnSetFocusConfigs() {
    ShowHint(IDS_ALERT_HINT_CONFIG);
}

void CKSAlertDlg::OnSetFocusEdit() {
    ShowHint(IDS_ALERT_HINT_CODES);
}

void CKSAlertDlg::OnSetFocusColList() {
    ShowHint(IDS_ALERT_HINT_LIST);
}

void CKSAlertDlg::OnSetFocusAttach() {
    ShowHint(IDS_ALERT_HINT_ATTACH);
}
