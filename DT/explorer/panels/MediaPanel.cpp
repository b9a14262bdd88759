#include "DT/explorer/panels/MediaPanel.h"

#include <span>

#include "DT/explorer/Explorer.h"
#include "DT/explorer/ServerText.h"
#include "DT/platform/Catalog.h"
#include "DT/platform/Console.h"
#include "framework/ScopeExit.h"

namespace {

constexpr int kMaxMediaName = 23;
constexpr int kMaxGroupName = 8;
constexpr const char* kNotInMediaName = "%\\";
constexpr const char* kNotInGroupName = "< .|':,\\`%>";

}  // namespace

void MediaPanel::LimitNameEdits(AnyGroup anyGroup) {
    m_mediaEdit.LimitText(kMaxMediaName);
    m_mediaEdit.SetOnlyValidChar(kNotInMediaName, TRUE);
    m_groupEdit.LimitText(kMaxGroupName);
    m_groupEdit.SetOnlyValidChar(CString(kNotInGroupName) + (anyGroup == AnyGroup::Refused ? kAnyName : ""), TRUE);
}

void MediaPanel::ShowName(CString MediaPanel::* field, const CString& name) {
    UpdateData(TRUE);
    this->*field = name;
    UpdateData(FALSE);
}

void MediaPanel::IdentifyMedium(DWORD randomId, DWORD sequence) {
    m_randomId = randomId;
    m_sequence = sequence;
    m_identityLoaded = false;
}

void MediaPanel::TakeLoadedIdentity(DWORD randomId, DWORD sequence) {
    IdentifyMedium(randomId, sequence);
    m_identityLoaded = true;
}

void MediaPanel::ListMediaPools(CComboBox& combo) {
    KSDBSession* catalog = ksGetDBHandle(ksGetMDIChildHost(&m_explorer), HostType());
    if (!IsCatalogOpen(catalog)) return;

    combo.ResetContent();
    DWORD count = 0;
    KSDBMediaPool* pools = nullptr;
    if (KSDBGetMediaPools(catalog, &count, &pools) != 0 || !pools) return;
    const ScopeExit release{[pools] { ::HeapFree(::GetProcessHeap(), 0, pools); }};
    for (const KSDBMediaPool& pool : std::span(pools, count)) {
        combo.AddString(FromServerText(FieldText(pool.name), HostType()));
    }
}

void MediaPanel::OnGroupTyped() {
    m_groupEdited = true;
    m_identityLoaded = false;
}

void MediaPanel::OnMediaTyped() {
    m_mediaEdited = true;
    IdentifyMedium(0, 0);
}
