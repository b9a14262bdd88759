#include "DT/platform/Preferences.h"

#include "DT/platform/DMFilterStruct.h"
#include "DT/platform/Tools.h"

namespace {

constexpr char kSection[] = "KSMgr";
constexpr char kLibraryFilter[] = "DefaultLibraryFilter";
constexpr size_t kLongestLibraryFilter = 1024;

// A stored number and its default.
struct Preference {
    const char* name;
    DWORD defaultValue;

    DWORD Get() const { return VHToolReadDword(nullptr, kSection, nullptr, name, defaultValue); }
    BOOL IsOn() const { return Get() != 0; }
    void Set(DWORD value) const { VHToolWriteDword(nullptr, kSection, nullptr, name, value); }
};

constexpr Preference kTipLinks{"ToolTipLink", TRUE};
constexpr Preference kAgentOnLocalHost{"UseAgentOnLocalHost", FALSE};
constexpr Preference kSlotUpdates{"UseSlotUpdateCB", TRUE};
constexpr Preference kQueuePeriod{"JQRefreshRate", 5000};
constexpr Preference kDevicePeriod{"DMRefreshRate", 5000};
constexpr Preference kAnimationPeriod{"AnimationSpeed", 1000};
constexpr Preference kAnimation{"Animation", TRUE};
constexpr Preference kShowRemovable{"DiskTreeMyComputerShowRemovable", TRUE};
constexpr Preference kShowCdRom{"DiskTreeMyComputerShowCDROM", TRUE};
constexpr Preference kShowRegistry{"DiskTreeShowRegistry", TRUE};
constexpr Preference kShowFiles{"ShowFile", FALSE};
constexpr Preference kShowWriteProtected{"ShowWriteProtected", TRUE};
constexpr Preference kAutoStartMode{"AutoStartManager", static_cast<DWORD>(AutoStartMode::Fixed)};
constexpr Preference kAutoStartManager{"AutoStartManagerID", kManagerBackup};
constexpr Preference kLastManager{"LastOpenManagerID", 0};

}  // namespace

// clang-format off
BOOL ksIsToolTipLink() { return kTipLinks.IsOn(); }
BOOL ksIsUseAgentOnLocalHostEnabled() { return kAgentOnLocalHost.IsOn(); }
BOOL ksGetUseSlotUpdateCB() { return kSlotUpdates.IsOn(); }

DWORD ksGetJQSpeed() { return kQueuePeriod.Get(); }
DWORD ksGetDMSpeed() { return kDevicePeriod.Get(); }
DWORD ksGetAnimSpeed() { return kAnimationPeriod.Get(); }
void ksSetAnimSpeed(DWORD period) { kAnimationPeriod.Set(period); }
BOOL ksGetSaveAnimation() { return kAnimation.IsOn(); }
void ksSetSaveAnimation(BOOL on) { kAnimation.Set(on != FALSE); }

BOOL ksIsTreeShowRemovable() { return kShowRemovable.IsOn(); }
BOOL ksIsTreeShowCDRom() { return kShowCdRom.IsOn(); }
BOOL ksIsTreeShowRegistry() { return kShowRegistry.IsOn(); }
BOOL ksGetShowFilesInDiskTree() { return kShowFiles.IsOn(); }

BOOL ksGetShowWriteProtected() { return kShowWriteProtected.IsOn(); }
void ksSetShowWriteProtected(bool show) { kShowWriteProtected.Set(show); }

AutoStartMode ksGetAutoStartManager() { return static_cast<AutoStartMode>(kAutoStartMode.Get()); }
void ksSetAutoStartManager(AutoStartMode mode) { kAutoStartMode.Set(static_cast<DWORD>(mode)); }
UINT ksGetAutoStartManagerID() { return kAutoStartManager.Get(); }
void ksSetAutoStartManagerID(UINT managerId) { kAutoStartManager.Set(managerId); }
UINT ksGetAutoStartLastOpenManagerID() { return kLastManager.Get(); }
void ksSetAutoStartLastOpenManagerID(UINT managerId) { kLastManager.Set(managerId); }
// clang-format on

void ksGetDefaultLibraryFilter(CString& text) {
    DMFilterStruct showAll;
    showAll.sMediaPool = DMFilterStruct::kAny;
    showAll.sBarCode = DMFilterStruct::kAny;
    char stored[kLongestLibraryFilter];
    text = VHToolGetConfigString(nullptr, kSection, nullptr, kLibraryFilter, showAll.ToString(), stored);
}

void ksSetDefaultLibraryFilter(const CString& text) {
    VHToolSetConfigString(nullptr, kSection, nullptr, kLibraryFilter, text);
}
