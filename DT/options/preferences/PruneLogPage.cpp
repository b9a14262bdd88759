/*
 * Lets the user choose whether the activity log is pruned, completely or by age, and keeps that
 * choice in the configuration. OnInitDialog reads the stored values into two copies: the controls
 * work on m_settings, while m_stored is what they are compared with to mark the page as modified.
 * OnKillActive checks the number against the chosen unit, and OnOK writes the settings and makes
 * them the new basis of comparison. The unit is not part of the data exchange and is read from the
 * combo box when it is needed.
 */
#include "DT/options/preferences/PruneLogPage.h"

#include <cstdlib>

#include "DT/options/PageControls.h"
#include "DT/options/preferences/PreferenceIds.h"
#include "DT/platform/Tools.h"
#include "framework/App.h"
#include "framework/Resources.h"

namespace {

constexpr char kSection[] = "Admin";
constexpr char kSubkey[] = "AutoPruneActivityLog";

// The digit count limits typing and the maximum limits the value. Three digits still let 999
// months be typed, which OnKillActive then refuses because the maximum is 240.
struct Unit {
    UINT nameId;
    int maximum;
    int digits;
    UINT rangeMessageId;
};

// In the order of the stored unit values.
constexpr Unit kUnits[] = {
    {IDS_PRUNE_DAYS, 7300, 4, IDS_PRUNE_DAYS_RANGE},
    {IDS_PRUNE_MONTHS, 240, 3, IDS_PRUNE_MONTHS_RANGE},
    {IDS_PRUNE_YEARS, 20, 2, IDS_PRUNE_YEARS_RANGE},
};

constexpr TOOL_TIP_IDS kTips[] = {
    {IDC_PRUNE_ENABLE, IDS_TIP_PRUNE_ENABLE, 271}, {IDC_PRUNE_ALL, IDS_TIP_PRUNE_ALL, 276},
    {IDC_PRUNE_BY_AGE, IDS_TIP_PRUNE_BY_AGE, 278}, {IDC_PRUNE_NUMBER, IDS_TIP_PRUNE_NUMBER, 279},
    {IDC_PRUNE_UNIT, IDS_TIP_PRUNE_UNIT, 280},
};

int ReadSetting(const char* name, int fallback) {
    return static_cast<int>(VHToolGetConfigDword(nullptr, kSection, kSubkey, name, fallback));
}

void WriteSetting(const char* name, int value) {
    VHToolSetConfigDword(nullptr, kSection, kSubkey, name, value);
}

void LimitNumber(CWnd& page, const Unit& unit) {
    // UDM_SETRANGE takes the maximum in the low word and the minimum in the high word, so days run
    // from 1 to 7300. Both are signed 16-bit values, so a maximum must not exceed 32767.
    page.SendDlgItemMessage(IDC_PRUNE_SPIN, UDM_SETRANGE, 0, MAKELPARAM(unit.maximum, 1));
    page.SendDlgItemMessage(IDC_PRUNE_NUMBER, EM_LIMITTEXT, unit.digits);
}

}  // namespace

IMPLEMENT_DYNCREATE(CDTOptDlgPruneActivityLogSetting, CDTPage)

BEGIN_MESSAGE_MAP(CDTOptDlgPruneActivityLogSetting, CDTPage)
    ON_BN_CLICKED(IDC_PRUNE_ENABLE, &CDTOptDlgPruneActivityLogSetting::OnEnableChkBtn)
    ON_BN_CLICKED(IDC_PRUNE_ALL, &CDTOptDlgPruneActivityLogSetting::OnEnableRadioBtn)
    ON_BN_CLICKED(IDC_PRUNE_BY_AGE, &CDTOptDlgPruneActivityLogSetting::OnEnableRadioBtn)
    ON_CBN_SELENDOK(IDC_PRUNE_UNIT, &CDTOptDlgPruneActivityLogSetting::OnCboChange)
    ON_CBN_SELCHANGE(IDC_PRUNE_UNIT, &CDTOptDlgPruneActivityLogSetting::OnChange)
    ON_EN_CHANGE(IDC_PRUNE_NUMBER, &CDTOptDlgPruneActivityLogSetting::OnChange)
END_MESSAGE_MAP()

CDTOptDlgPruneActivityLogSetting::CDTOptDlgPruneActivityLogSetting() : CDTPage(IDD_PRUNE_PAGE) {
    m_psp.dwFlags |= PSP_HASHELP;
}

void CDTOptDlgPruneActivityLogSetting::DoDataExchange(CDataExchange* dx) {
    // The first exchange attaches m_units to the combo box; before that the member has no window
    // to work on.
    DDX_Control(dx, IDC_PRUNE_UNIT, m_units);
    DDX_Text(dx, IDC_PRUNE_NUMBER, m_settings.number);
    DDX_Check(dx, IDC_PRUNE_ENABLE, m_settings.enabled);
    DDX_Radio(dx, IDC_PRUNE_ALL, m_settings.kind);
}

BOOL CDTOptDlgPruneActivityLogSetting::OnInitDialog() {
    CDTPage::OnInitDialog();
    // Starts with the widest limits, those for days. They stay in force if the stored unit is not
    // a valid index and SetCurSel selects nothing.
    LimitNumber(*this, kUnits[0]);
    GetValueFromRegistry();
    // The position in the list is the stored unit value, so the names go in by table order and the
    // box must not sort them.
    for (const Unit& unit : kUnits) m_units.AddString(LoadText(unit.nameId));
    m_units.SetCurSel(m_settings.unit);
    // SetCurSel sends no notification, so the limits of the selected unit are applied by hand.
    OnCboChange();
    return CreateTips(TipKind::Table, kTips);
}

void CDTOptDlgPruneActivityLogSetting::GetValueFromRegistry() {
    const Settings defaults;
    // Reduced to 0 or 1 like the value from the check box; otherwise a stored 5 would differ from
    // a ticked box and mark the page as modified.
    m_stored.enabled = ReadSetting("Enable", defaults.enabled) != 0;
    m_stored.kind = ReadSetting("Type", defaults.kind);
    m_stored.number = ReadSetting("Number", defaults.number);
    m_stored.unit = ReadSetting("Unit", defaults.unit);
    m_settings = m_stored;
    UpdateData(FALSE);
}

BOOL CDTOptDlgPruneActivityLogSetting::OnSetActive() {
    OnEnableChkBtn();
    return TRUE;
}

BOOL CDTOptDlgPruneActivityLogSetting::OnKillActive() {
    const int unit = m_units.GetCurSel();
    if (IsChecked(*this, IDC_PRUNE_ENABLE) && IsChecked(*this, IDC_PRUNE_BY_AGE) && unit != CB_ERR) {
        const UINT number = GetDlgItemInt(IDC_PRUNE_NUMBER, nullptr, FALSE);
        // Empty or unreadable text arrives as 0 and is refused here. For years, 20 passes and 21
        // does not.
        if (number < 1 || number > static_cast<UINT>(kUnits[unit].maximum)) {
            AfxMessageBox(kUnits[unit].rangeMessageId, MB_OK);
            GetDlgItem(IDC_PRUNE_NUMBER)->SetFocus();
            return FALSE;
        }
    }
    return CDTPage::OnKillActive();
}

void CDTOptDlgPruneActivityLogSetting::OnOK() {
    if (!UpdateData(TRUE)) return;
    SetValueToRegistry();
    // After this, later edits are compared with the settings just accepted and not with those read
    // at the start.
    m_stored = m_settings;
    CDTPage::OnOK();
}

// What the chosen settings do not need stays as it is stored.
void CDTOptDlgPruneActivityLogSetting::SetValueToRegistry() {
    WriteSetting("Enable", m_settings.enabled);
    if (!m_settings.enabled) return;

    if (m_settings.kind == kPruneAll) WriteSetting("Type", kPruneAll);
    if (m_settings.kind != kPruneByAge) return;

    // With no unit selected, the default of 1, which is months, is written.
    m_settings.unit = m_units.GetCurSel() == CB_ERR ? Settings().unit : m_units.GetCurSel();
    WriteSetting("Type", kPruneByAge);
    WriteSetting("Unit", m_settings.unit);
    WriteSetting("Number", m_settings.number);
}

void CDTOptDlgPruneActivityLogSetting::OnEnableChkBtn() {
    EnableDlgItems({IDC_PRUNE_ALL, IDC_PRUNE_BY_AGE}, IsChecked(*this, IDC_PRUNE_ENABLE));
    OnEnableRadioBtn();
}

void CDTOptDlgPruneActivityLogSetting::OnEnableRadioBtn() {
    UpdateData(TRUE);
    // Needs the fresh values from the exchange above. A new unit does not show in this comparison,
    // so OnChange marks the page for that.
    if (m_settings != m_stored) SetModified();
    EnableDlgItems({IDC_PRUNE_NUMBER_LABEL, IDC_PRUNE_NUMBER, IDC_PRUNE_SPIN, IDC_PRUNE_UNIT, IDC_PRUNE_AGE_NOTE},
                   IsChecked(*this, IDC_PRUNE_ENABLE) && IsChecked(*this, IDC_PRUNE_BY_AGE));
}

void CDTOptDlgPruneActivityLogSetting::OnCboChange() {
    if (const int unit = m_units.GetCurSel(); unit != CB_ERR) LimitNumber(*this, kUnits[unit]);
}

void CDTOptDlgPruneActivityLogSetting::OnChange() {
    SetModified();
}
