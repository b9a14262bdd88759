// What the groups provider tells the views about its objects.

#include "DT/devviews/providers/GroupsProvider.h"

#include "DT/devviews/providers/ProviderCache.h"
#include "DT/devviews/providers/ProviderIds.h"
#include "DT/platform/DeviceIds.h"
#include "framework/Resources.h"

namespace {

// Two sides to a disc: from here on, slot numbers have four digits.
constexpr DWORD kSidesOfWideLibrary = 2000;

CString OpticalMediaText(const CDMMedia& media) {
    const int side = dmGetTsiSlotNo(media.GetSlotNo(), media.GetChangerType());
    const bool wide = media.GetLibrarySlotCount() >= kSidesOfWideLibrary;
    const CString name = media.GetMediaNameForDisplay();
    DWORD_PTR inserts[] = {static_cast<DWORD_PTR>(dmGetOpticalSlotNo(side, media.GetChangerType())),
                           static_cast<DWORD_PTR>(dmGetOpticalSideName(side)),
                           reinterpret_cast<DWORD_PTR>(name.GetString())};
    char text[MAX_PATH] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY,
                   LoadText(wide ? IDS_DM_OPTICAL_MEDIA_WIDE : IDS_DM_OPTICAL_MEDIA).GetString(), 0, 0, text,
                   sizeof text, reinterpret_cast<va_list*>(inserts));
    return text;
}

HRESULT EnumLocation(const CDMMedia& media, const CDMDevice& device, DWORD index, DMProperty& out) {
    const std::pair<UINT, CString> rows[] = {{IDS_DMPROP_DEVICE_NAME, media.GetDevName(&device, TRUE)},
                                             {IDS_DMPROP_CONNECTION, device.GetConnection()}};
    const bool listed = index < std::size(rows);
    out.kind = DMProperty::kValue;
    out.name = listed ? LoadText(rows[index].first) : CString();
    out.value = DMVariant::FromText(listed ? rows[index].second : CString());
    return listed ? S_OK : E_FAIL;
}

}  // namespace

IMPLEMENT_DYNAMIC(CGroupsProvider, CDMProvider)

const std::vector<PM_STRUCT> CGroupsProvider::_pmEntries = MenuTable(false);
const CDMProvider::Traits CGroupsProvider::kTraits{
    DM_PROVIDER_GROUPS, "CGroupsProvider", GroupsCache, DMPageMode::Groups, false, &_pmEntries};

IUnknown* CreateGroupsProvider(const DMObjectKey* key) {
    return GroupsCache().FindOrCreate<CGroupsProvider>(*key);
}

CGroupsProvider::CGroupsProvider(const DMObjectKey& key) : CDMProvider(kTraits, key) {
    Start(ServerType::Windows);
}

CString CGroupsProvider::ItemText(const CDMObject& object) const {
    const auto* media = dynamic_cast<const CDMMedia*>(&object);
    if (!media) return object.GetName();
    const CDMDevice* changer = media->IsInLibrary() ? m_devices.GetDevice(media->GetDevID()) : nullptr;
    return changer && changer->IsOpticalLibrary() ? OpticalMediaText(*media) : media->GetFullNameForDisplay();
}

bool CGroupsProvider::HoldsOnlyFiles(const CDMObject& object) const {
    return dynamic_cast<const CDMGroup*>(&object) != nullptr;
}

bool CGroupsProvider::IsGreyed(UINT command, const CDMObject& object) const {
    const auto* media = dynamic_cast<const CDMMedia*>(&object);
    const bool inLibrary = media && media->IsInLibrary();
    if (m_link.Type() == ServerType::Unix && (command == ID_DM_EJECT || command == ID_DM_MOUNT)) {
        return inLibrary || IsChangerOrSlot(object);
    }
    if (m_link.Type() == ServerType::NetWare && inLibrary && (command == ID_DM_LOAD || command == ID_DM_EJECT)) {
        return m_devices.FindMediaInDrive(*media) == (command == ID_DM_LOAD);
    }
    return false;
}

HRESULT CGroupsProvider::EnumProperty(const CString* path, DWORD index, DMProperty* out, DWORD reserved) {
    const auto* media = dynamic_cast<const CDMMedia*>(GetCurrentObject());
    if (!media || path->Find(LoadText(IDS_DMPROP_LOCATION)) < 0) {
        return CDMProvider::EnumProperty(path, index, out, reserved);
    }
    const CDMDevice* device = m_devices.GetDevice(media->GetDevID());
    return device ? EnumLocation(*media, *device, index, *out) : E_FAIL;
}

HRESULT CGroupsProvider::GetProperty(const CString* name, DMProperty* out) {
    if (*name == kPropertyServer) return CDMProvider::GetProperty(name, out);
    const CProviderNode* node = GetCurrentNode();
    if (!node) return E_FAIL;
    if (node->TypeCode() != kGroupNode && node->Parent() && *name == LoadText(IDS_DMPROP_GROUP)) node = node->Parent();
    return node->Object().GetProperty({*name, {}}, out) == 0 ? S_OK : E_FAIL;
}
