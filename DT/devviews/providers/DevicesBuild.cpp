// The build of the device tree. What cannot be read is left out, and the link remembers the gap.

#include "DT/devviews/providers/DevicesProvider.h"
#include "DT/devviews/providers/ProviderLog.h"

namespace {

constexpr int kFewestSlotsOfSlowChanger = 1000;

// Views list only the level right below a node. A RAID changer's own changer and its slots lie two below it, so they
// are refreshed and never listed.
constexpr DWORD kUnlistedChangerDepth = 2;
constexpr DWORD kUnlistedSlotDepth = 0;

// Members of a changer or of a RAID appear there, not under their adapter.
bool IsListedUnderAdapter(const DeviceRecord& device) {
    if (device.flags & kDeviceHidden) return false;
    switch (device.type) {
        case kDeviceTypeDrive: return (device.flags & (kDeviceInChanger | kDeviceRaidDrive)) == 0;
        case kDeviceTypeOpticalDrive: return (device.flags & kDeviceInChanger) == 0;
        case kDeviceTypeChanger:
        case kDeviceTypeOpticalChanger: return (device.flags & kDeviceRaidMember) == 0;
        default: return device.type != kDeviceTypeInternalDrive;
    }
}

CProviderNode::Content ContentOf(std::unique_ptr<CDMObject> object) {
    return {object->GetTypeCode(), object->GetFullName(), object->GetName(), std::move(object)};
}

}  // namespace

void CDevicesProvider::Rebuild() {
    DebugLog("\n\n===== Start BUILD Devices (%s)\n\n", m_link.Server().GetString());
    CDMProvider::Rebuild();
    DebugLog("\n===== End BUILD Devices (%s)\n\n", m_link.Server().GetString());
}

bool CDevicesProvider::Build() {
    BuildAdapters();
    const bool added = m_nodes.Root().ChildCount() > 0;
    if (!added) DebugLog("Failed to build adapters tree (0 items)\n");
    return added;
}

void CDevicesProvider::BuildAdapters() {
    m_changerSupport = dmGetChangerSupport(m_link.Server()) != FALSE;
    const auto count = m_link.Need(ReadAdapterCount);
    if (!count) return;
    for (WORD id = 0; id < *count; ++id) {
        DebugLog("TSIGetAdapterInfo2 (adapterID=%d)\n", id);
        if (const auto record = m_link.Need(ReadAdapter, id)) {
            AddAdapter(id, *record);
        } else {
            DebugLog("TSIGetAdapterInfo failed! RetCode = %ld\n", record.result);
        }
    }
    if (dmGetRaidSupport(m_link.Server())) BuildRaidDevices();
}

void CDevicesProvider::AddAdapter(WORD id, const _TSI_ADAPTER_INFO_EX& record) {
    if (CProviderNode* node = AddNode(m_nodes.Root(), std::make_unique<CDMAdapter>(record, id)))
        ExpandAdapter(*node, id);
}

void CDevicesProvider::ExpandAdapter(CProviderNode& node, WORD adapterId) {
    DebugLog("Expand adapter (ID= %d)\n", adapterId);
    DebugLog("TSIGetNumberOfDevices\n");
    const auto count = m_link.Need(ReadDeviceCount, kDeviceTypeAny);
    if (!count) {
        DebugLog("TSIGetNumberOfDevices failed! RetCode = %ld\n", count.result);
        return;
    }
    DebugLog("DevicesCount= %d\n", *count);
    for (WORD id = 0; id < *count; ++id) {
        const auto record = NeedDevice(id);
        if (!record) continue;
        SetServerKind(record->flags);
        if (record->adapterId == adapterId && IsListedUnderAdapter(*record)) AddAdapterDevice(id, node, *record);
    }
}

void CDevicesProvider::AddAdapterDevice(WORD id, CProviderNode& adapter, const DeviceRecord& record) {
    if ((record.flags & kDeviceSupported) == 0) {
        AddDevice(id, adapter, record);
    } else if (IsDriveType(record.type)) {
        AddTapeDrive(id, adapter, record);
    } else if (IsChangerType(record.type) && m_changerSupport) {
        if (record.flags & kDeviceRaidChanger) {
            AddRaidChanger(id, adapter, record);
        } else {
            AddChanger(id, adapter, record);
        }
    }
}

void CDevicesProvider::AddDevice(WORD id, CProviderNode& parent, const DeviceRecord& record) {
    AddNode(parent, std::make_unique<CDMDevice>(record, id, GetDeviceText(id)));
}

void CDevicesProvider::AddTapeDrive(WORD id, CProviderNode& parent, const DeviceRecord& record) {
    DebugLog("Add tape drive\nTSIGetTapeInfo2 (DevID= %d)\n", id);
    std::unique_ptr<CDMMedia> media = MakeDriveMedia(id, record, true);
    if (!media) return;
    auto drive = std::make_unique<CDMTapeDev>(record, id, media.get(), GetDeviceText(id));
    SetUpForHost(*drive);
    AddDriveWithMedia(parent, std::move(drive), std::move(media));
}

void CDevicesProvider::AddChanger(WORD id, CProviderNode& parent, const DeviceRecord& record) {
    std::unique_ptr<CDMChgDev> object = MakeChanger(id, record);
    CDMChgDev& changer = *object;
    if (CProviderNode* node = AddNode(parent, std::move(object))) EnumChangerContents(*node, changer);
}

void CDevicesProvider::EnumChangerContents(CProviderNode& node, CDMChgDev& changer) {
    DebugLog("Enumerate drives within changer (ChgDevID=%d, nNumOfDrives= %d)\n", changer.GetDevID(),
             changer.GetDriveIds().size());
    for (const WORD driveId : changer.GetDriveIds()) {
        if (const auto drive = NeedDevice(driveId)) AddChangerDrive(driveId, node, changer, *drive);
    }
    AddChangerSlots(node, changer, 1);
}

void CDevicesProvider::AddChangerDrive(WORD id, CProviderNode& node, CDMChgDev& changer, const DeviceRecord& record) {
    DebugLog("Add tape drive in changer\nTSIGetTapeInfo2 (DevID= %d)\n", id);
    std::unique_ptr<CDMMedia> media = MakeDriveMedia(id, record, true);
    if (!media) return;
    CDMMedia& loaded = *media;
    auto drive = std::make_unique<CDMChgTapeDev>(&changer, record, id, std::move(media), GetDeviceText(id));
    loaded.SetOwner(drive.get());
    SetUpForHost(*drive);
    changer.LinkDrive(drive.get());
    m_nodes.Append(node, ContentOf(std::move(drive)));
}

void CDevicesProvider::AddChangerSlots(CProviderNode& node, CDMChgDev& changer, DWORD depth) {
    if (changer.GetSlotCount() >= kFewestSlotsOfSlowChanger || IsUnixTSIHandle(*m_link.Handle())) m_slow = true;
    DebugLog("Enumerate slots (ChgDevID= %d)\n", changer.GetDevID());
    changer.SetTimeStamp(dmGetTETimeStamp(m_link.Handle(), m_link.Type(), TRUE));

    for (const SlotRange range : SlotRange::Covering(changer.GetSlotCount())) {
        DebugLog("before - TSIGetSlotRangeInfo2 (usReadCount=%d)\n", range.size);
        const auto page = m_link.Need(ReadSlots, changer.GetDevID(), range);
        if (!page) continue;
        DebugLog("after - TSIGetSlotRangeInfo2\n");
        std::vector<CDMMedia*> media;
        int index = range.first;
        for (const _TSI_SLOT_INFO_EX& record : *page) media.push_back(AddSlot(node, changer, depth, index++, record));
        ReadSlotMediaHistory(media);
    }
}

// A Unix server's slots read their histories one by one as they are added.
void CDevicesProvider::ReadSlotMediaHistory(std::span<CDMMedia* const> media) {
    if (m_link.Type() != ServerType::Unix) m_link.FetchMediaHistory(media);
}

CDMMedia* CDevicesProvider::AddSlot(CProviderNode& node, CDMChgDev& changer, DWORD depth, int index,
                                    const _TSI_SLOT_INFO_EX& record) {
    const int slotNo = dmGetDMSlotNo(index, changer.GetChangerType());
    const CDMMedia::SlotPlace place{changer.GetDevID(), changer.GetMediaFlags(), slotNo, changer.GetChangerType(), 0};
    auto slot = std::make_unique<CDMSlot>(&changer, slotNo,
                                          std::make_unique<CDMMedia>(record.tape, record.flags, place), record.text);
    slot->SetHostType(m_link.Type());
    CDMMedia* media = slot->GetMedia();
    media->SetHostType(m_link.Type());
    media->SetLoadedInDrive(record.loadedInDrive);
    media->SetOwner(&changer);
    LogSlot(*slot, record);
    if (m_link.Type() == ServerType::Unix) media->GetMediaHistory(m_link.Server(), m_link.Type());
    changer.LinkSlot(slot.get());
    m_nodes.Append(node, {slot->GetTypeCode(), slot->GetName(), {}, std::move(slot)}, depth);
    return media;
}

void CDevicesProvider::AddRaidChanger(WORD id, CProviderNode& parent, const DeviceRecord& record) {
    std::unique_ptr<CDMChgDev> changerObject = MakeChanger(id, record);
    CDMChgDev& changer = *changerObject;
    auto raidObject = std::make_unique<CDMChangerRaidDev>(_TSI_RAID_DEVICE_INFO_EX{}, id, kRaidInChanger, &changer);
    CDMChangerRaidDev& raid = *raidObject;
    CProviderNode* node = AddNode(parent, std::move(raidObject));
    if (!node) return;

    AddTapeSets(*node, raid, kRaidInChanger, id);
    if (CProviderNode* unlisted = AddNode(*node, std::move(changerObject), kUnlistedChangerDepth)) {
        AddChangerSlots(*unlisted, changer, kUnlistedSlotDepth);
    }
}

void CDevicesProvider::BuildRaidDevices() {
    DebugLog("TSIRAIDGetNumberOfDevices\n");
    const auto count = m_link.Need(ReadRaidCount);
    for (WORD id = 0; count && id < *count; ++id) {
        DebugLog("TSIRAIDGetDeviceInfo2 (DevID= %d)\n", id);
        const auto record = m_link.Need(ReadRaid, id);
        // A RAID within one changer is listed with that changer.
        if (!record || (record->flags & kDeviceRaidChanger)) continue;
        if (record->flags & kDeviceRaidMember) {
            AddRaidChangerDevice(id, *record);
        } else {
            AddRaidDevice(id, *record);
        }
    }
}

void CDevicesProvider::AddRaidChangerDevice(WORD id, const _TSI_RAID_DEVICE_INFO_EX& record) {
    auto object = std::make_unique<CDMChangerRaidDev>(record, id, kRaidOfChangers, nullptr);
    CDMChangerRaidDev& raid = *object;
    if (CProviderNode* node = AddNode(m_nodes.Root(), std::move(object))) AddRaidChangerMembers(id, *node, raid);
}

void CDevicesProvider::AddRaidChangerMembers(WORD id, CProviderNode& node, CDMChangerRaidDev& raid) {
    for (const WORD memberId : raid.GetMemberIds()) {
        const auto member = NeedDevice(memberId);
        if (member && IsChangerType(member->type)) AddChanger(memberId, node, *member);
    }
    AddTapeSets(node, raid, kRaidOfChangers, id);
}

void CDevicesProvider::AddRaidDevice(WORD id, const _TSI_RAID_DEVICE_INFO_EX& record) {
    DebugLog("TSIRAIDGetTapeInfo (DevID=%d)\n", id);
    const auto tape = m_link.Need(ReadRaidTape, id);
    if (!tape) return;
    auto object = std::make_unique<CDMRaidDev>(record, id, *tape);
    const CDMRaidDev& raid = *object;
    if (CProviderNode* node = AddNode(m_nodes.Root(), std::move(object))) AddRaidDrives(*node, raid);
}

void CDevicesProvider::AddRaidDrives(CProviderNode& node, const CDMRaidDev& raid) {
    for (const WORD driveId : raid.GetDriveIds()) {
        if (const auto drive = NeedDevice(driveId)) AddRaidTapeDrive(driveId, node, raid, *drive);
    }
}

void CDevicesProvider::AddRaidTapeDrive(WORD id, CProviderNode& node, const CDMRaidDev& raid,
                                        const DeviceRecord& record) {
    std::unique_ptr<CDMMedia> media = MakeDriveMedia(id, record, false);
    if (!media) return;
    auto drive = std::make_unique<CDMRaidTapeDev>(&raid, record, id, media.get(), GetDeviceText(id));
    AddDriveWithMedia(node, std::move(drive), std::move(media));
}

void CDevicesProvider::AddTapeSets(CProviderNode& node, CDMChangerRaidDev& raid, WORD raidChangerType, WORD id) {
    DebugLog("TSIRAIDChangerGetNoTapeSets (RaidChgType= %d, DevID= %d)\n", raidChangerType, id);
    const auto count = m_link.Need(ReadTapeSetCount, raidChangerType, id);
    if (!count) {
        DebugLog("TSIRAIDChangerGetNoTapeSets failed!\n");
        return;
    }
    DebugLog("ulTapeSets= %d", *count);
    raid.SetTapeSetCount(*count);

    _TSI_RAID_DEVICE_INFO record{};
    if (raidChangerType == kRaidOfChangers) record = *m_link.Need(ReadRaidOfChangers, id, 0);
    for (DWORD setId = 0; setId < *count; ++setId) AddTapeSet(id, setId, node, raidChangerType, record);
}

void CDevicesProvider::AddTapeSet(WORD id, DWORD setId, CProviderNode& node, WORD raidChangerType,
                                  const _TSI_RAID_DEVICE_INFO& record) {
    DebugLog("TSIRAIDChangerGetTapeSetInfo (usRaidChangerType= %d, uDeviceId= %d, uTapeSetId= %d)\n", raidChangerType,
             id, setId);
    if (const auto set = m_link.Need(ReadTapeSet, raidChangerType, id, setId)) {
        AddNode(node, std::make_unique<CDMTapeSet>(*set, setId, id, raidChangerType, record));
    }
}

TapeAnswer<DeviceRecord> CDevicesProvider::NeedDevice(WORD id) {
    DebugLog("TSIGetDeviceInfo2 (DevID= %d)\n", id);
    auto record = m_link.Need(ReadDevice, id);
    if (!record) DebugLog("TSIGetDeviceInfo failed! RetCode = %ld\n", record.result);
    return record;
}

CString CDevicesProvider::GetDeviceText(WORD id) {
    return m_link.Type() == ServerType::Windows ? *m_link.Need(ReadDeviceText, id) : CString();
}

std::unique_ptr<CDMMedia> CDevicesProvider::MakeDriveMedia(WORD id, const DeviceRecord& record, bool withStatus) {
    const auto tape = m_link.Need(ReadTape, id);
    if (!tape) {
        DebugLog(record.flags & kDeviceInChanger ? "TSIGetTapeInfo2 failed! RetCode= %ld\n"
                                                 : "TSIGetTapeInfo2 failed! RetCode=%ld\n",
                 tape.result);
        return nullptr;
    }
    DWORD flags = 0;
    if (withStatus) {
        DebugLog("TSIGetDeviceStatus (DevID= %d)\n", id);
        flags = *m_link.Need(ReadTapeFlags, id);
        DebugLog("cDevStatus.tapeFlags= %lx, cDeviceInfo.deviceType= %d\n", flags, record.type);
    }
    auto media = std::make_unique<CDMMedia>(*tape, flags, id, record.type);
    media->SetHostType(m_link.Type());
    media->GetMediaHistory(m_link.Server(), m_link.Type());
    return media;
}

std::unique_ptr<CDMChgDev> CDevicesProvider::MakeChanger(WORD id, const DeviceRecord& record) {
    auto changer = std::make_unique<CDMChgDev>(record, id, GetDeviceText(id));
    SetUpForHost(*changer);
    return changer;
}

void CDevicesProvider::SetUpForHost(CDMObject& object) {
    object.SetHostType(m_link.Type());
    object.UpdateNASSharedStatus(m_link.Handle(), m_link.Type());
}

CProviderNode* CDevicesProvider::AddNode(CProviderNode& parent, std::unique_ptr<CDMObject> object, DWORD depth) {
    const auto [node, added] = m_nodes.InsertSorted(parent, ContentOf(std::move(object)), depth);
    return added ? node : nullptr;
}

void CDevicesProvider::AddDriveWithMedia(CProviderNode& parent, std::unique_ptr<CDMTapeDev> drive,
                                         std::unique_ptr<CDMMedia> media) {
    media->SetOwner(drive.get());
    if (CProviderNode* node = AddNode(parent, std::move(drive))) AddNode(*node, std::move(media));
}
