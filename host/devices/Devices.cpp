// Adapters, drives and changers.

#include <algorithm>

#include "DT/platform/DMDevices.h"
#include "host/devices/Model.h"

using namespace host::devices;
using host::tape::kFileSystemDevice;

namespace {

// These tables have static storage, so the spans that GetColumns and GetPage return stay valid. A
// field listed here needs an answer from GetField of the class or of one of its bases.
constexpr DMField kAdapterRows[] = {DMField::Name, DMField::Type, DMField::Driver};
constexpr DMField kDeviceColumns[] = {DMField::Type, DMField::Vendor, DMField::Product, DMField::Connection};
constexpr DMField kDeviceRows[] = {DMField::Type,       DMField::Vendor, DMField::Product,     DMField::Firmware,
                                   DMField::Connection, DMField::Shared, DMField::Compression, DMField::Description};
constexpr DMField kChangerRows[] = {DMField::Drives, DMField::Slots};

constexpr DMPageSection kAdapterPage[] = {{"Summary", "Adapter", kAdapterRows}};
constexpr DMPageSection kDevicePage[] = {{"Summary", "Device", kDeviceRows}};
constexpr DMPageSection kDrivePage[] = {
    {"Summary", "Drive", kDeviceRows}, {"Media", "Media", kMediaRows}, {"Media", "Recording", kRecordingRows}};
constexpr DMPageSection kChangerPage[] = {{"Summary", "Changer", kDeviceRows}, {"Summary", "Capacity", kChangerRows}};

// The file system flag goes before the type, so such a device is named so even if its type says
// tape drive.
const char* TypeText(DWORD type, DWORD flags) {
    if (flags & kFileSystemDevice) return "File system device";
    switch (type) {
        case kDeviceTypeDrive: return flags & kDeviceNdmp ? "NDMP tape drive" : "Tape drive";
        case kDeviceTypeOpticalDrive: return "Optical drive";
        case kDeviceTypeChanger: return "Tape library";
        case kDeviceTypeOpticalChanger: return "Optical library";
        default: return "Other device";
    }
}

}  // namespace

// The record is copied, and its configuration is what Update compares with later.
CDMAdapter::CDMAdapter(const _TSI_ADAPTER_INFO_EX& adapter, WORD id) : m_adapter(adapter), m_id(id) {
    SetName(FormatString("Adapter %d: %s", id, FieldText(adapter.name)));
}

// Built from the number alone, so it stays the same when the display name changes. The leading
// word keeps adapter 2 apart from device 2.
CString CDMAdapter::GetUniqueName() const {
    return FormatString("adapter %d", m_id);
}

DWORD CDMAdapter::GetTypeCode() const {
    return kAdapter;
}

DMImage CDMAdapter::GetIDBitmap() const {
    return DMImage::Adapter;
}

BOOL CDMAdapter::IsBackup2Disk() const {
    return (m_adapter.flags & kAdapterBackupToDisk) != 0;
}

// Fields without a case, such as Name, are left to the base class.
DMVariant CDMAdapter::GetField(DMField field) const {
    switch (field) {
        case DMField::Type: return DMVariant::FromText(IsBackup2Disk() ? "Backup to disk" : "Host adapter");
        case DMField::Driver: return DMVariant::FromText(FieldText(m_adapter.driver));
        default: return CDMObject::GetField(field);
    }
}

DMUpdate CDMAdapter::Update(TSIHANDLE* handle, const CString& /*server*/, ServerType /*serverType*/) {
    _TSI_ADAPTER_INFO_EX now;
    // A failed request counts as unchanged. The stored record is not renewed here, so the answer
    // stays StructureChanged for as long as the configurations differ.
    const bool reconfigured =
        TSIGetAdapterInfo2(*handle, m_id, &now) == 0 && now.configuration != m_adapter.configuration;
    return reconfigured ? DMUpdate::StructureChanged : DMUpdate::Unchanged;
}

std::span<const DMField> CDMAdapter::GetColumns() const {
    return kDeviceColumns;
}

std::span<const DMPageSection> CDMAdapter::GetPage() const {
    return kAdapterPage;
}

CDMDevice::CDMDevice(const _TSI_DEVICE_INFO_EX& device, WORD id, const char* text)
    : m_id(id),
      m_adapterId(device.adapterId),
      m_targetId(device.targetId),
      m_type(device.type),
      m_flags(device.flags),
      m_mediaFlags(device.mediaFlags),
      m_vendor(FieldText(device.vendor) + " "),  // Padded, as a device reports it.
      m_product(FieldText(device.product)),
      m_firmware(FieldText(device.firmware)),
      m_text(text ? text : "") {
    // The padded vendor brings its own separator. With an empty vendor the name would begin with
    // that space, so it is trimmed on the left.
    CString name = m_vendor + m_product;
    name.TrimLeft();
    SetName(name);
}

CString CDMDevice::GetConnection() const {
    return FormatString("Adapter %d, target %d", m_adapterId, m_targetId);
}

CString CDMDevice::GetFullName() const {
    return FormatString("%s (device %d)", GetName(), m_id);
}

CString CDMDevice::GetUniqueName() const {
    return FormatString("device %d", m_id);
}

DWORD CDMDevice::GetTypeCode() const {
    return kDevice;
}

DMImage CDMDevice::GetIDBitmap() const {
    return DMImage::Device;
}

void CDMDevice::UpdateNASSharedStatus(TSIHANDLE* handle, ServerType serverType) {
    // Other servers are not asked, and the status stays as it was; the same holds when the command
    // fails.
    if (!handle || serverType != ServerType::Windows) return;
    // Allocated as DWORDs to be aligned for them, so sizes and offsets in bytes are divided by 4:
    // offset 8 would be element 2.
    std::vector<DWORD> buffer(kTsiCommandBufferSize / sizeof(DWORD));
    if (TSIExecuteCommand(*handle, kTsiDeviceNasInfo, m_id, buffer.data()) != 0) return;
    m_nasShared = (buffer[kNasFlagsOffset / sizeof(DWORD)] & kNasDeviceShared) != 0;
}

DMVariant CDMDevice::GetField(DMField field) const {
    switch (field) {
        case DMField::Type: return DMVariant::FromText(TypeText(m_type, m_flags));
        case DMField::Vendor: return DMVariant::FromText(m_vendor);
        case DMField::Product: return DMVariant::FromText(m_product);
        case DMField::Firmware: return DMVariant::FromText(m_firmware);
        case DMField::Connection: return DMVariant::FromText(GetConnection());
        case DMField::DeviceIndex: return DMVariant::FromDword(m_id);
        // Empty rather than No when the device is not shared, just as a missing description is
        // empty.
        case DMField::Shared: return m_nasShared ? YesNo(true) : DMVariant();
        case DMField::Description: return m_text.IsEmpty() ? DMVariant() : DMVariant::FromText(m_text);
        default: return CDMObject::GetField(field);
    }
}

std::span<const DMField> CDMDevice::GetColumns() const {
    return kMediaColumns;
}

std::span<const DMPageSection> CDMDevice::GetPage() const {
    return kDevicePage;
}

// The media is borrowed. It is used without a null test, so it must be given and must outlive its
// use by the drive.
CDMTapeDev::CDMTapeDev(const _TSI_DEVICE_INFO_EX& device, WORD id, CDMMedia* media, const char* text)
    : CDMDevice(device, id, text), m_media(media) {}

DWORD CDMTapeDev::GetTypeCode() const {
    return kDrive;
}

DMImage CDMTapeDev::GetIDBitmap() const {
    // Offline goes before busy, so a drive that is both shows as offline.
    if (m_media->GetTapeState() & kTapeOffline) return DMImage::OfflineDrive;
    return IsBusy() == kObjectWorking ? DMImage::Working : DMImage::Drive;
}

WORD CDMTapeDev::IsBusy() const {
    return m_media->IsBusy();
}

// Commands given on a drive act on the target of its media.
CDMObject::Target CDMTapeDev::GetTarget() const {
    return m_media->GetTarget();
}

DMVariant CDMTapeDev::GetField(DMField field) const {
    // Answered from the tape's state before the base class is asked.
    if (field == DMField::Compression) return YesNo((m_media->GetTapeState() & kTapeCompressed) != 0);
    DMVariant own = CDMDevice::GetField(field);
    // The device's own answer goes first and an empty one falls through to the media, which is how
    // the media rows of the drive's page are filled.
    return own.vt != VT_EMPTY ? own : m_media->GetField(field);
}

DMUpdate CDMTapeDev::Update(TSIHANDLE* handle, const CString& server, ServerType serverType) {
    return m_media->UpdateData(handle, server, serverType);
}

std::span<const DMPageSection> CDMTapeDev::GetPage() const {
    return kDrivePage;
}

// The base class is built before the members, so it gets the pointer while `media` still owns the
// object; the move into m_ownedMedia follows. On destruction the media goes first, so the base
// class must not use it by then.
CDMChgTapeDev::CDMChgTapeDev(const CDMChgDev* changer, const _TSI_DEVICE_INFO_EX& device, WORD id,
                             std::unique_ptr<CDMMedia> media, const char* text)
    : CDMTapeDev(device, id, media.get(), text), m_changer(changer), m_ownedMedia(std::move(media)) {}

CString CDMChgTapeDev::GetFullName() const {
    return m_changer->GetName() + ", " + CDMTapeDev::GetFullName();
}

// Unlike a drive in a changer, this one does not own its media.
CDMRaidTapeDev::CDMRaidTapeDev(const CDMRaidDev* raid, const _TSI_DEVICE_INFO_EX& device, WORD id, CDMMedia* media,
                               const char* text)
    : CDMTapeDev(device, id, media, text), m_raid(raid) {}

CString CDMRaidTapeDev::GetFullName() const {
    return m_raid->GetName() + ", " + CDMTapeDev::GetFullName();
}

CDMChgDev::CDMChgDev(const _TSI_DEVICE_INFO_EX& device, WORD id, const char* text)
    : CDMDevice(device, id, text), m_changerType(device.changerType), m_slotCount(device.slotCount) {
    // A changer without drives may have no array. The numbers are copied, so the record is not
    // needed afterwards.
    if (device.driveIds) m_driveIds.assign(device.driveIds, device.driveIds + device.driveCount);
}

void CDMChgDev::LinkSlot(CDMSlot* slot) {
    // The key is the slot number as the server counts it, because Update looks up the server's
    // records by it. A slot that is not linked before an update gets no data from it.
    m_slots[dmGetTsiSlotNo(slot->GetMedia()->GetSlotNo(), m_changerType)] = slot;
}

DWORD CDMChgDev::GetTypeCode() const {
    return kChanger;
}

DMImage CDMChgDev::GetIDBitmap() const {
    return DMImage::Changer;
}

CDMObject::Target CDMChgDev::GetTarget() const {
    return {Target::kChanger, {GetDevID()}};
}

// Drives counts the drive objects attached here, while Slots is the number from the device record.
DMVariant CDMChgDev::GetField(DMField field) const {
    switch (field) {
        case DMField::Drives: return DMVariant::FromDword(m_drives.size());
        case DMField::Slots: return DMVariant::FromDword(m_slotCount);
        default: return CDMDevice::GetField(field);
    }
}

// The slots report what they were given at their own updates, which follow the changer's.
DMUpdate CDMChgDev::Update(TSIHANDLE* handle, const CString& /*server*/, ServerType serverType) {
    // A stamp of 0 means that the slots have not been fully read yet, so they are all asked for.
    const DWORD since = GetTimeStamp();
    // Taken before the slots are read: a change that comes in meanwhile is then newer than the
    // stored stamp and is found by the next update.
    const DWORD now = dmGetTETimeStamp(handle, serverType, FALSE);
    // An equal stamp saves the requests, but only if m_noEarlierChanges is set.
    if (m_noEarlierChanges && since != 0 && now == since) return DMUpdate::Unchanged;

    std::vector<_TSI_SLOT_INFO_EX> page(kSlotsPerRequest);
    for (int start = 0; start < m_slotCount;) {
        const auto wanted = static_cast<WORD>(std::min<int>(m_slotCount - start, kSlotsPerRequest));
        // Goes in as the number of records wanted and comes back as the number delivered.
        WORD count = wanted;
        // The first record carries the stamp to the server. It is set anew for each request
        // because the reply overwrites the page.
        page.front().flags = since;
        if (TSIGetSlotRangeInfo2(*handle, GetDevID(), static_cast<WORD>(start), &count,
                                 since ? kSlotsChangedSinceStamp : 0, page.data()) != 0) {
            return DMUpdate::Unchanged;  // The old stamp stays, so the rest is asked for again.
        }
        // The smaller number keeps the loop inside what was asked for, even if the reply reports
        // more.
        for (const _TSI_SLOT_INFO_EX& record : std::span(page).first(std::min(count, wanted))) {
            // Records of slots that were not linked are passed over.
            if (const auto slot = m_slots.find(record.slotNo); slot != m_slots.end()) {
                slot->second->GetMedia()->SetData(record.tape, record.flags);
            }
        }
        // A page that is not full means that there are no more records.
        if (count < wanted) break;
        // When only changes are asked for, the records can skip slots, so the next request starts
        // behind the last one reported. With pages of 10 and a last record for slot 37, that is
        // 38. The max moves on by at least a page, so the loop ends whatever the number in the
        // record.
        start = std::max(start + wanted, page[wanted - 1].slotNo + 1);
    }
    // Reached only if no request failed, so the stamp does not cover slots that were not read.
    SetTimeStamp(now);
    return DMUpdate::Unchanged;
}

std::span<const DMPageSection> CDMChgDev::GetPage() const {
    return kChangerPage;
}
