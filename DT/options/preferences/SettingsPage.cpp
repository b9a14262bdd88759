#include "DT/options/preferences/SettingsPage.h"

#include <algorithm>

#include "DT/common/SharedIds.h"
#include "DT/options/PageControls.h"
#include "DT/options/preferences/PreferenceIds.h"
#include "DT/options/preferences/PreferenceSheet.h"
#include "DT/platform/Console.h"
#include "DT/platform/Preferences.h"
#include "DT/platform/Tools.h"
#include "framework/Resources.h"

namespace {

constexpr char kSection[] = "KSMgr";
constexpr char kAutoStartEngines[] = "bAutoStartEngines";

constexpr int kMillisecondsPerSecond = 1000;
constexpr int kMinRefresh = 5;
constexpr int kMaxRefresh = 3600;
constexpr int kMinAnimation = 1;
constexpr int kMaxAnimation = 1000;
constexpr int kMaxDigits = 4;

struct Manager {
    UINT id;
    UINT nameId;
};

// The combo box lists these after its entry for the manager opened last.
constexpr Manager kManagers[] = {
    {kManagerBackup, IDS_JOB_TYPE_BACKUP},      {kManagerRestore, IDS_JOB_TYPE_RESTORE},
    {kManagerJobQueue, IDS_SETTINGS_JOB_QUEUE}, {kManagerDevices, IDS_SETTINGS_DEVICES},
    {kManagerCopy, IDS_SETTINGS_COPY},          {kManagerCount, IDS_SETTINGS_COUNT},
};

constexpr TOOL_TIP_IDS kTips[] = {
    {IDC_SETTINGS_QUEUE_REFRESH, IDS_TIP_SETTINGS_QUEUE_REFRESH, 281},
    {IDC_SETTINGS_DEVICE_REFRESH, IDS_TIP_SETTINGS_DEVICE_REFRESH, 282},
    {IDC_SETTINGS_ANIMATION, IDS_TIP_SETTINGS_ANIMATION, 283},
    {IDC_SETTINGS_SHOW_REMOVABLE, IDS_TIP_SETTINGS_SHOW_REMOVABLE, 284},
    {IDC_SETTINGS_SHOW_CDROM, IDS_TIP_SETTINGS_SHOW_CDROM, 286},
    {IDC_SETTINGS_SHOW_FILES, IDS_TIP_SETTINGS_SHOW_FILES, 287},
    {IDC_SETTINGS_START_ENGINES, IDS_TIP_SETTINGS_START_ENGINES, 288},
    {IDC_SETTINGS_START_MANAGER, IDS_TIP_SETTINGS_START_MANAGER, kNoHelpTopic},
    {IDC_SETTINGS_SHOW_REGISTRY, IDS_TIP_SETTINGS_SHOW_REGISTRY, kNoHelpTopic},
};

CString ManagerName(UINT managerId) {
    const Manager* const manager = std::ranges::find(kManagers, managerId, &Manager::id);
    if (manager == std::end(kManagers)) return LoadText(IDS_SETTINGS_NO_MANAGER);
    return LoadText(manager->nameId) + " " + LoadText(IDS_SETTINGS_MANAGER);
}

void WriteSetting(const char* name, DWORD value) {
    VHToolWriteDword(nullptr, kSection, nullptr, name, value);
}

}  // namespace

IMPLEMENT_DYNCREATE(CDTOptDlgSetting, CDTPage)

BEGIN_MESSAGE_MAP(CDTOptDlgSetting, CDTPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SETTINGS_START_ENGINES, IDC_SETTINGS_SHOW_FILES, &CDTOptDlgSetting::OnChangeOf)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_SETTINGS_QUEUE_REFRESH, IDC_SETTINGS_ANIMATION, &CDTOptDlgSetting::OnChangeOf)
    ON_BN_CLICKED(IDC_SETTINGS_SHOW_REGISTRY, &CDTOptDlgSetting::OnChange)
    ON_CBN_SELCHANGE(IDC_SETTINGS_MANAGER, &CDTOptDlgSetting::OnChange)
    ON_BN_CLICKED(IDC_SETTINGS_START_MANAGER, &CDTOptDlgSetting::OnClickAutoStartManager)
END_MESSAGE_MAP()

CDTOptDlgSetting::CDTOptDlgSetting() : CDTPage(IDD_SETTINGS_PAGE) {
    m_psp.dwFlags |= PSP_HASHELP;
}

// 0 in a sheet of another class.
int CDTOptDlgSetting::SheetMode() const {
    const auto* const sheet = dynamic_cast<const CDTPreferenceSheet*>(GetParent());
    return sheet ? sheet->GetMode() : 0;
}

void CDTOptDlgSetting::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_SETTINGS_MANAGER, m_managers);
    DDX_Text(dx, IDC_SETTINGS_ANIMATION, m_animation);
    DDV_MinMaxInt(dx, m_animation, kMinAnimation, kMaxAnimation);
    DDX_Text(dx, IDC_SETTINGS_DEVICE_REFRESH, m_deviceRefreshSeconds);
    DDV_MinMaxInt(dx, m_deviceRefreshSeconds, kMinRefresh, kMaxRefresh);
    DDX_Text(dx, IDC_SETTINGS_QUEUE_REFRESH, m_queueRefreshSeconds);
    DDV_MinMaxInt(dx, m_queueRefreshSeconds, kMinRefresh, kMaxRefresh);
    if (!dx->m_bSaveAndValidate || SheetMode() != CDTPreferenceSheet::kModeDisplayOnly) {
        DDX_Check(dx, IDC_SETTINGS_START_ENGINES, m_autoStartEngines);
        DDX_Check(dx, IDC_SETTINGS_SHOW_CDROM, m_showCdRom);
        DDX_Check(dx, IDC_SETTINGS_SHOW_REMOVABLE, m_showRemovable);
        DDX_Check(dx, IDC_SETTINGS_SHOW_REGISTRY, m_showRegistry);
    }
    DDX_Check(dx, IDC_SETTINGS_SHOW_FILES, m_showFiles);
    DDX_Check(dx, IDC_SETTINGS_START_MANAGER, m_autoStartManager);
}

BOOL CDTOptDlgSetting::OnInitDialog() {
    CDTPage::OnInitDialog();
    for (const int spin : {IDC_SETTINGS_QUEUE_SPIN, IDC_SETTINGS_DEVICE_SPIN}) {
        SendDlgItemMessage(spin, UDM_SETRANGE, 0, MAKELPARAM(kMaxRefresh, kMinRefresh));
    }
    SendDlgItemMessage(IDC_SETTINGS_ANIMATION_SPIN, UDM_SETRANGE, 0, MAKELPARAM(kMaxAnimation, kMinAnimation));
    for (const int edit : {IDC_SETTINGS_QUEUE_REFRESH, IDC_SETTINGS_DEVICE_REFRESH, IDC_SETTINGS_ANIMATION}) {
        SendDlgItemMessage(edit, EM_LIMITTEXT, kMaxDigits);
    }
    EnableDlgItems({IDC_SETTINGS_SHOW_CDROM, IDC_SETTINGS_SHOW_REMOVABLE, IDC_SETTINGS_START_ENGINES},
                   SheetMode() == CDTPreferenceSheet::kModeFull);

    GetValueFromRegistry();
    InitAutoStartManagerComboBox();
    OnClickAutoStartManager();
    return CreateTips(TipKind::Table, kTips);
}

void CDTOptDlgSetting::GetValueFromRegistry() {
    m_queueRefreshSeconds = static_cast<int>(ksGetJQSpeed() / kMillisecondsPerSecond);
    m_deviceRefreshSeconds = static_cast<int>(ksGetDMSpeed() / kMillisecondsPerSecond);
    m_animation = std::max(static_cast<int>(ksGetAnimSpeed() / kMillisecondsPerSecond), kMinAnimation);
    m_autoStartEngines = VHToolReadDword(nullptr, kSection, nullptr, kAutoStartEngines, TRUE) != 0;
    m_showRemovable = ksIsTreeShowRemovable() != FALSE;
    m_showCdRom = ksIsTreeShowCDRom() != FALSE;
    m_showFiles = ksGetShowFilesInDiskTree() != FALSE;
    m_showRegistry = ksIsTreeShowRegistry() != FALSE;
    m_autoStartManager = ksGetAutoStartManager() != AutoStartMode::None;
    UpdateData(FALSE);
}

void CDTOptDlgSetting::InitAutoStartManagerComboBox() {
    m_managers.AddString(LoadText(IDS_SETTINGS_LAST_OPENED) + " ( " + ManagerName(ksGetAutoStartLastOpenManagerID()) +
                         " )");
    m_managers.SetCurSel(0);

    const bool fixed = ksGetAutoStartManager() == AutoStartMode::Fixed;
    for (const Manager& manager : kManagers) {
        const int index = m_managers.AddString(ManagerName(manager.id));
        m_managers.SetItemData(index, manager.id);
        if (fixed && manager.id == ksGetAutoStartManagerID()) m_managers.SetCurSel(index);
    }
}

void CDTOptDlgSetting::OnClickAutoStartManager() {
    UpdateData(TRUE);
    m_managers.EnableWindow(IsChecked(*this, IDC_SETTINGS_START_MANAGER));
    OnChange();
}

void CDTOptDlgSetting::OnChange() {
    SetModified();
}

void CDTOptDlgSetting::OnChangeOf(UINT /*id*/) {
    OnChange();
}

void CDTOptDlgSetting::OnOK() {
    if (!UpdateData(TRUE)) return;
    SetValueToRegistry();
    KSData.m_autoStartEngines = m_autoStartEngines;
    CDTPage::OnOK();
}

void CDTOptDlgSetting::SetValueToRegistry() {
    WriteSetting("JQRefreshRate", m_queueRefreshSeconds * kMillisecondsPerSecond);
    WriteSetting("DMRefreshRate", m_deviceRefreshSeconds * kMillisecondsPerSecond);
    ksSetAnimSpeed(m_animation * kMillisecondsPerSecond);
    WriteSetting(kAutoStartEngines, m_autoStartEngines);
    WriteSetting("DiskTreeMyComputerShowRemovable", m_showRemovable);
    WriteSetting("DiskTreeMyComputerShowCDROM", m_showCdRom);
    WriteSetting("ShowFile", m_showFiles);
    WriteSetting("DiskTreeShowRegistry", m_showRegistry);
    StoreAutoStartManager();
}

void CDTOptDlgSetting::StoreAutoStartManager() {
    const int index = m_managers.GetCurSel();
    if (!m_autoStartManager) {
        ksSetAutoStartManager(AutoStartMode::None);
    } else if (index <= 0) {
        ksSetAutoStartManager(AutoStartMode::LastOpened);
    } else {
        ksSetAutoStartManager(AutoStartMode::Fixed);
        ksSetAutoStartManagerID(m_managers.GetItemData(index));
    }
}
