// RAID devices, RAID changers and their tape sets.

#include <algorithm>

#include "DT/platform/DMDevices.h"
#include "host/devices/Model.h"

using namespace host::devices;

namespace {

constexpr DMField kRaidRows[] = {DMField::Name, DMField::RaidLevel, DMField::Members, DMField::TapeSets};
constexpr DMField kSetRows[] = {DMField::Device, DMField::Connection, DMField::Slots};
constexpr DMField kMemberColumns[] = {DMField::Type, DMField::Status, DMField::Serial, DMField::Connection};

constexpr DMPageSection kRaidPage[] = {
    {"Summary", "RAID device", kRaidRows}, {"Summary", "Media", kMediaRows}, {"Detail", "Recording", kRecordingRows}};
constexpr DMPageSection kSetPage[] = {
    {"Summary", "Media", kMediaRows}, {"Summary", "Tape set", kSetRows}, {"Detail", "Recording", kRecordingRows}};
constexpr DMPageSection kRaidChangerPage[] = {{"Summary", "RAID changer", kRaidRows}};

std::vector<WORD> Listed(const WORD (&list)[kMaxRaidMembers], WORD count) {
    return {list, list + std::min(count, kMaxRaidMembers)};
}

CString Joined(const std::vector<WORD>& numbers) {
    CString text;
    for (const WORD number : numbers) text += FormatString(text.IsEmpty() ? "%d" : ", %d", number);
    return text;
}

CString MembersText(const _TSI_RAID_DEVICE_INFO& raid) {
    return "Devices " + Joined(Listed(raid.memberIds, raid.memberCount));
}

}  // namespace

CDMRaidDev::CDMRaidDev(const _TSI_RAID_DEVICE_INFO_EX& raid, WORD id, const _TSI_RAID_TAPE_INFO& tape)
    : CDMTapeHolder(tape.tape, tape.flags), m_raid(raid.device), m_id(id) {
    SetName(FieldText(m_raid.name));
}

std::vector<WORD> CDMRaidDev::GetDriveIds() const {
    return Listed(m_raid.memberIds, m_raid.memberCount);
}

CString CDMRaidDev::GetConnection() const {
    return MembersText(m_raid);
}

CString CDMRaidDev::GetUniqueName() const {
    return FormatString("raid %d", m_id);
}

DWORD CDMRaidDev::GetTypeCode() const {
    return kRaid;
}

DMImage CDMRaidDev::GetIDBitmap() const {
    return IsBusy() == kObjectWorking ? DMImage::Working : DMImage::Raid;
}

CDMObject::Target CDMRaidDev::GetTarget() const {
    return {Target::kRaid, {m_id}, GetTapeState()};
}

DMVariant CDMRaidDev::GetField(DMField field) const {
    switch (field) {
        case DMField::RaidLevel: return DMVariant::FromLong(m_raid.level);
        case DMField::Members: return DMVariant::FromText(GetConnection());
        default: return CDMTapeHolder::GetField(field);
    }
}

DMUpdate CDMRaidDev::Update(TSIHANDLE* handle, const CString& /*server*/, ServerType /*serverType*/) {
    _TSI_RAID_TAPE_INFO tape;
    return ChangedIf(TSIRAIDGetTapeInfo(*handle, m_id, &tape) == 0 && SetTape(tape.tape, tape.flags));
}

std::span<const DMField> CDMRaidDev::GetColumns() const {
    return kMemberColumns;
}

std::span<const DMPageSection> CDMRaidDev::GetPage() const {
    return kRaidPage;
}

CDMTapeSet::CDMTapeSet(const _TSI_TAPESET_INFO& set, DWORD setId, WORD deviceId, WORD raidChangerType,
                       const _TSI_RAID_DEVICE_INFO& raid)
    : CDMTapeHolder(set.media.tape, set.media.flags),
      m_slots(Listed(set.slots, set.slotCount)),
      m_setId(setId),
      m_deviceId(deviceId),
      m_raidChangerType(raidChangerType),
      m_raid(raid) {
    NameAfterTape();
}

void CDMTapeSet::NameAfterTape() {
    SetName(FormatString("Set %lu: %s", m_setId + 1, GetMediaName()));
}

CString CDMTapeSet::GetRAIDName() const {
    return m_raidChangerType == kRaidOfChangers ? FieldText(m_raid.name) : FormatString("RAID changer %d", m_deviceId);
}

CString CDMTapeSet::GetConnection() const {
    return m_raidChangerType == kRaidOfChangers ? MembersText(m_raid) : FormatString("Device %d", m_deviceId);
}

std::vector<CString> CDMTapeSet::GetConfiguration() const {
    std::vector<CString> lines;
    for (const WORD slot : m_slots) lines.push_back(FormatString("Tape %u in slot %d", lines.size() + 1, slot));
    return lines;
}

CString CDMTapeSet::GetUniqueName() const {
    return FormatString("set %d/%d/%lu", m_raidChangerType, m_deviceId, m_setId);
}

DWORD CDMTapeSet::GetTypeCode() const {
    return kTapeSet;
}

DMImage CDMTapeSet::GetIDBitmap() const {
    return DMImage::TapeSet;
}

CDMObject::Target CDMTapeSet::GetTarget() const {
    return {Target::kTapeSet, {m_deviceId, static_cast<int>(m_setId)}, GetTapeState(), m_raidChangerType};
}

DMVariant CDMTapeSet::GetField(DMField field) const {
    switch (field) {
        case DMField::Type: return DMVariant::FromText("Tape set");
        case DMField::Device: return DMVariant::FromText(GetRAIDName());
        case DMField::Connection: return DMVariant::FromText(GetConnection());
        case DMField::Slots: return DMVariant::FromText(Joined(m_slots));
        default: return CDMTapeHolder::GetField(field);
    }
}

DMUpdate CDMTapeSet::Update(TSIHANDLE* handle, const CString& /*server*/, ServerType /*serverType*/) {
    _TSI_TAPESET_INFO set;
    if (TSIRAIDChangerGetTapeSetInfo(*handle, m_raidChangerType, m_deviceId, m_setId, &set) != 0 ||
        !SetTape(set.media.tape, set.media.flags)) {
        return DMUpdate::Unchanged;
    }
    NameAfterTape();
    return DMUpdate::Changed;
}

std::span<const DMPageSection> CDMTapeSet::GetPage() const {
    return kSetPage;
}

CDMChangerRaidDev::CDMChangerRaidDev(const _TSI_RAID_DEVICE_INFO_EX& raid, WORD id, WORD raidChangerType,
                                     const CDMChgDev* changer)
    : m_raid(raid.device), m_id(id), m_raidChangerType(raidChangerType) {
    SetName(changer ? changer->GetName() + " (RAID)" : FieldText(m_raid.name));
}

std::vector<WORD> CDMChangerRaidDev::GetMemberIds() const {
    return Listed(m_raid.memberIds, m_raid.memberCount);
}

CString CDMChangerRaidDev::GetFullName() const {
    return FormatString("%s (%d)", GetName(), m_id);
}

CString CDMChangerRaidDev::GetUniqueName() const {
    return FormatString("raid changer %d/%d", m_raidChangerType, m_id);
}

DWORD CDMChangerRaidDev::GetTypeCode() const {
    return kRaidChanger;
}

DMImage CDMChangerRaidDev::GetIDBitmap() const {
    return DMImage::Raid;
}

DMVariant CDMChangerRaidDev::GetField(DMField field) const {
    const bool ofChangers = m_raidChangerType == kRaidOfChangers;
    switch (field) {
        case DMField::Type: return DMVariant::FromText("RAID changer");
        case DMField::RaidLevel: return ofChangers ? DMVariant::FromLong(m_raid.level) : DMVariant();
        case DMField::Members: return ofChangers ? DMVariant::FromText(MembersText(m_raid)) : DMVariant();
        case DMField::TapeSets: return DMVariant::FromDword(m_tapeSetCount);
        default: return CDMObject::GetField(field);
    }
}

DMUpdate CDMChangerRaidDev::Update(TSIHANDLE* handle, const CString& /*server*/, ServerType /*serverType*/) {
    DWORD count = 0;
    DWORD reserved = 0;
    const bool read = TSIRAIDChangerGetNoTapeSets(*handle, m_raidChangerType, m_id, &count, &reserved) == 0;
    return read && count != m_tapeSetCount ? DMUpdate::StructureChanged : DMUpdate::Unchanged;
}

std::span<const DMField> CDMChangerRaidDev::GetColumns() const {
    return kMemberColumns;
}

std::span<const DMPageSection> CDMChangerRaidDev::GetPage() const {
    return kRaidChangerPage;
}
