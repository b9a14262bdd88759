#include "DT/jobwnd/TapeDevices.h"

#include <algorithm>
#include <cstring>

#include "DT/jobwnd/rules/JobRules.h"

namespace {

// The zero-filled buffer of one tape server command.
struct CommandBuffer {
    char bytes[kTsiCommandBufferSize]{};

    static CommandBuffer WithText(const CString& text) {
        CommandBuffer buffer;
        CopyText(buffer.bytes, text);
        return buffer;
    }

    template <class Value>
    static CommandBuffer With(const Value& value) {
        CommandBuffer buffer;
        std::memcpy(buffer.bytes, &value, sizeof value);
        return buffer;
    }

    DWORD WordAt(size_t offset) const {
        DWORD value = 0;
        std::memcpy(&value, bytes + offset, sizeof value);
        return value;
    }
};

struct MultiplexDescriptor {
    DWORD stamp;
    DWORD chunkSize;
    DWORD bufferSize;
    WORD version;
    QueueJobType jobType;
    WORD streams;
    BYTE reserved[238];
};
static_assert(sizeof(MultiplexDescriptor) == 256);
static_assert(offsetof(MultiplexDescriptor, streams) == 16);

int Send(TSIHANDLE handle, DWORD command, DWORD parameter, CommandBuffer buffer) {
    return TSIExecuteCommand(handle, command, parameter, buffer.bytes);
}

// The count comes from the server, so it is not trusted to fit the list.
std::vector<WORD> Listed(const WORD (&ids)[kMaxListedDevices], WORD count) {
    return {ids, ids + std::min(count, kMaxListedDevices)};
}

std::vector<WORD> DrivesOfChanger(const _TSI_DEVICE_INFO& changer) {
    std::vector<WORD> drives = Listed(changer.sharedDriveIds, changer.sharedDriveCount);
    std::ranges::copy(Listed(changer.driveIds, changer.driveCount), std::back_inserter(drives));
    return drives;
}

}  // namespace

TapeDevices::Drives TapeDevices::DrivesOf(DWORD deviceIndex, const CString& group) const {
    if (const auto device = deviceIndex != 0 ? Device(deviceIndex) : std::nullopt) {
        Drives drives{{}, device->type == kDeviceTypeOpticalDrive};
        if (device->flags & kDeviceNdmp) {
            drives.ndmpDevice = FieldText(device->name);
        } else if (device->type == kDeviceTypeChanger) {
            drives.ndmpDevice = NdmpDriveOfChanger(*device);
        }
        return drives;
    }
    const auto found = FindGroup(group);
    if (!found) return ScanDrives(AllDevices());
    if (found->kind == kGroupOfDrives) return ScanDrives(Listed(found->memberIds, found->memberCount));
    const auto changer = found->kind == kGroupOfChanger ? Device(found->changerId) : std::nullopt;
    return {changer ? NdmpDriveOfChanger(*changer) : CString{}};
}

bool TapeDevices::IsFileSystemDevice(DWORD deviceIndex, const CString& group) const {
    DeviceIds candidates{static_cast<WORD>(deviceIndex)};
    if (deviceIndex == 0) {
        const auto found = FindGroup(group);
        if (found && found->kind != kGroupOfDrives) return false;
        candidates = found ? Listed(found->memberIds, found->memberCount) : AllDevices();
    }
    for (const WORD id : candidates) {
        if (const auto device = Device(id)) return (device->flags & kDeviceFileSystem) != 0;
    }
    return false;
}

CString TapeDevices::NdmpDeviceOf(const CString& nasServer) const {
    for (const WORD id : AllDevices()) {
        const auto device = Device(id);
        if (device && (device->flags & kDeviceNdmp) && nasServer.CompareNoCase(FieldText(device->name)) == 0) {
            return FieldText(device->name);
        }
    }
    return {};
}

bool TapeDevices::SharesNasDevices() const {
    CommandBuffer answer;
    if (Read(TSIExecuteCommand(m_handle, kTsiDeviceSharing, 0, answer.bytes)) != 0) return false;
    return answer.WordAt(0) != 0;
}

DWORD TapeDevices::NasFlagsOfDevice(DWORD deviceId) const {
    CommandBuffer answer;
    if (Read(TSIExecuteCommand(m_handle, kTsiDeviceNasInfo, deviceId, answer.bytes)) != 0) return 0;
    return answer.WordAt(kNasFlagsOffset);
}

DWORD TapeDevices::NasFlagsOfGroup(CString group) const {
    if (group.Trim().IsEmpty()) return 0;
    DWORD flags = 0;
    for (const _TSI_GROUP_INFO& each : Groups()) {
        if (group == kAnyGroup || group.CompareNoCase(FieldText(each.name)) == 0) flags |= NasFlagsOfMembers(each);
    }
    return flags;
}

std::optional<bool> TapeDevices::HasGroup(const CString& name) const {
    const int unansweredBefore = m_unanswered;
    if (FindGroup(name)) return true;
    return m_unanswered == unansweredBefore ? std::optional{false} : std::nullopt;
}

bool TapeDevices::IsGroupUsable(const CString& group) const {
    const int result = group == kAnyGroup ? Send(m_handle, kTsiCheckAnyGroup, 0, {})
                                          : Send(m_handle, kTsiCheckGroup, 0, CommandBuffer::WithText(group));
    return result != kTsiGroupOffline && result != kTsiGroupHasNoDevice;
}

bool TapeDevices::CanMultiplex(const CString& group) const {
    const auto canMultiplex = [this](const CString& name) {
        return Send(m_handle, kTsiMultiplexing, kMultiplexCheckGroup, CommandBuffer::WithText(name)) == 0;
    };
    if (group != kAnyGroup) return canMultiplex(group);
    return std::ranges::any_of(Groups(),
                               [&](const _TSI_GROUP_INFO& each) { return canMultiplex(FieldText(each.name)); });
}

bool TapeDevices::AnnounceMultiplexing(DWORD stamp, const tagKSQJDATATRANSFER& header) const {
    const tagDTOPTIONEX& options = *header.options;
    const MultiplexDescriptor job{
        stamp, options.multiplexChunkSize, options.multiplexBufferSize, 1, header.jobType, options.multiplexStreams,
        {}};
    return Send(m_handle, kTsiMultiplexing, kMultiplexSetStamp, CommandBuffer::With(stamp)) == 0 &&
           Send(m_handle, kTsiMultiplexing, kMultiplexDescribeJob, CommandBuffer::With(job)) == 0 &&
           Send(m_handle, kTsiMultiplexing, kMultiplexEnable, CommandBuffer::With(BYTE{TRUE})) == 0;
}

std::optional<_TSI_DEVICE_INFO> TapeDevices::Device(DWORD id) const {
    _TSI_DEVICE_INFO device{};
    if (Read(ExtUniTSIGetDeviceInfo(m_handle, static_cast<WORD>(id), &device)) != 0) return std::nullopt;
    return device;
}

TapeDevices::DeviceIds TapeDevices::AllDevices() const {
    WORD count = 0;
    WORD reserved = 0;
    DeviceIds ids;
    if (Read(ExtUniTSIGetNumberOfDevices(m_handle, &count, &reserved, kDeviceTypeAny)) != 0) return ids;
    for (WORD id = 0; id < count; ++id) ids.push_back(id);
    return ids;
}

std::vector<_TSI_GROUP_INFO> TapeDevices::Groups() const {
    WORD count = 0;
    WORD reserved = 0;
    std::vector<_TSI_GROUP_INFO> groups;
    if (Read(ExtUniTSIGetNumberOfGroups(m_handle, &count, &reserved)) != 0) return groups;
    for (WORD index = 0; index < count; ++index) {
        _TSI_GROUP_INFO group{};
        if (Read(ExtUniTSIGetGroupInfo(m_handle, index, &group)) == 0) groups.push_back(group);
    }
    return groups;
}

std::optional<_TSI_GROUP_INFO> TapeDevices::FindGroup(const CString& name) const {
    for (const _TSI_GROUP_INFO& group : Groups()) {
        if (name.CompareNoCase(FieldText(group.name)) == 0) return group;
    }
    return std::nullopt;
}

TapeDevices::Drives TapeDevices::ScanDrives(const DeviceIds& ids) const {
    Drives drives;
    for (const WORD id : ids) {
        const auto device = Device(id);
        if (!device) continue;
        if (device->type == kDeviceTypeOpticalDrive) drives.optical = true;
        if (device->flags & kDeviceNdmp) {
            drives.ndmpDevice = FieldText(device->name);
            break;
        }
    }
    return drives;
}

CString TapeDevices::NdmpDriveOfChanger(const _TSI_DEVICE_INFO& changer) const {
    return ScanDrives(DrivesOfChanger(changer)).ndmpDevice;
}

int TapeDevices::Read(int result) const {
    if (result != 0) ++m_unanswered;
    return result;
}

DWORD TapeDevices::NasFlagsOfMembers(const _TSI_GROUP_INFO& group) const {
    DeviceIds members;
    if (group.kind == kGroupOfDrives) members = Listed(group.memberIds, group.memberCount);
    if (const auto changer = group.kind == kGroupOfChanger ? Device(group.changerId) : std::nullopt) {
        members = DrivesOfChanger(*changer);
    }
    DWORD flags = 0;
    for (const WORD id : members) flags |= NasFlagsOfDevice(id);
    return flags;
}
