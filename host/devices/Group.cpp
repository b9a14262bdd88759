// Device groups, and the map of a Unix server's shared slots.

#include <algorithm>

#include "DT/platform/DMGroup.h"
#include "host/devices/Model.h"
#include "host/tapeserver/Serve.h"

using namespace host::devices;

namespace {

constexpr DMField kGroupRows[] = {DMField::Name, DMField::Type, DMField::Drives, DMField::Slots, DMField::TapeSets};
constexpr DMPageSection kGroupPage[] = {{"Summary", "Device group", kGroupRows}};

}  // namespace

CDMGroup::CDMGroup(const _TSI_GROUP_INFO& group, WORD index) : m_group(group), m_index(index) {
    SetName(FieldText(group.name));
}

CString CDMGroup::GetGroupType() const {
    switch (m_group.kind) {
        case kGroupOfChanger: return "Library group";
        case kGroupOfRaid: return "RAID group";
        case kGroupOfRaidChanger: return "RAID library group";
        default: return IsBackup2Disk() ? "Disk group" : "Drive group";
    }
}

std::span<const WORD> CDMGroup::GetMemberIds() const {
    return {m_group.memberIds, std::min(m_group.memberCount, kMaxListedDevices)};
}

DWORD CDMGroup::GetTypeCode() const {
    return kGroup;
}

DMImage CDMGroup::GetIDBitmap() const {
    if (m_group.kind == kGroupOfChanger) return DMImage::ChangerGroup;
    if (m_group.kind != kGroupOfDrives) return DMImage::RaidGroup;
    return IsBackup2Disk() ? DMImage::DiskGroup : DMImage::Group;
}

CDMObject::Target CDMGroup::GetTarget() const {
    return m_group.kind == kGroupOfChanger ? Target{Target::kChanger, {m_group.changerId}} : Target{};
}

DMVariant CDMGroup::GetField(DMField field) const {
    const auto countIf = [&](WORD kind, DWORD count) {
        return m_group.kind == kind ? DMVariant::FromDword(count) : DMVariant();
    };
    switch (field) {
        case DMField::Group: return DMVariant::FromText(GetName());
        case DMField::Type: return DMVariant::FromText(GetGroupType());
        case DMField::Drives: return countIf(kGroupOfDrives, GetMemberIds().size());
        case DMField::Slots: return countIf(kGroupOfChanger, m_members.size());
        case DMField::TapeSets: return countIf(kGroupOfRaidChanger, m_tapeSetCount);
        default: return CDMObject::GetField(field);
    }
}

DMUpdate CDMGroup::Update(TSIHANDLE* handle, const CString& /*server*/, ServerType /*serverType*/) {
    _TSI_GROUP_INFO now;
    const bool reconfigured = ExtUniTSIGetGroupInfo(*handle, m_index, &now) == 0 && !SameRecord(now, m_group);
    return reconfigured ? DMUpdate::StructureChanged : DMUpdate::Unchanged;
}

std::span<const DMField> CDMGroup::GetColumns() const {
    return kMediaColumns;
}

std::span<const DMPageSection> CDMGroup::GetPage() const {
    return kGroupPage;
}

BOOL CDMSharedSlotsMapper::LoadConfiguration(TSIHANDLE handle) {
    const host::tape::Simulator* server = host::tape::Connect(__func__, handle);
    m_changer = m_range = {};
    m_changers.clear();
    m_loaded = server != nullptr;
    if (!server) return FALSE;

    server->Read([&](const host::tape::Hardware& hardware) {
        for (WORD id = 0; id < static_cast<WORD>(hardware.devices.size()); ++id) {
            if (!IsChangerType(hardware.devices[id].type)) continue;
            Associations& associations = m_changers[id];
            const std::vector<host::tape::Slot>& slots = hardware.devices[id].slots;
            for (int slot = 0; slot < std::ssize(slots); ++slot) {
                for (const std::string& group : slots[slot].groups) associations.emplace_back(slot, group.c_str());
            }
        }
    });
    return TRUE;
}

BOOL CDMSharedSlotsMapper::SetChanger(WORD changerId) {
    const auto changer = m_changers.find(changerId);
    if (changer == m_changers.end()) return FALSE;
    m_changer = changer->second;
    return TRUE;
}

BOOL CDMSharedSlotsMapper::SetRange(int first, int last) {
    if (first > last) return FALSE;
    constexpr auto slot = &Associations::value_type::first;
    m_range = {std::ranges::lower_bound(m_changer, first, {}, slot),
               std::ranges::upper_bound(m_changer, last, {}, slot)};
    return TRUE;
}

BOOL CDMSharedSlotsMapper::GetNextAssociation(int* slot, CString* group) {
    if (m_range.empty()) return FALSE;
    *slot = m_range.front().first;
    *group = m_range.front().second;
    m_range = m_range.subspan(1);
    return TRUE;
}
