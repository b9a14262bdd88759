// The calls of the tape server interface that read records.

#include <algorithm>
#include <cstdlib>

#include "framework/String.h"
#include "host/tapeserver/Serve.h"

using namespace host::tape;

namespace {

constexpr BYTE kMediaTypeTape = 0x21;
constexpr BYTE kMediaTypeDisc = 0x41;
constexpr BYTE kDensityStandard = 0x42;

// Returns without touching the record when the place holds no tape, so the record must be cleared
// beforehand: Serve does that for whole replies and FillSlot for its own records. An empty place
// therefore reads as blank text and zeros, not as an error.
void FillTape(const Hardware& hardware, Place place, _TSI_TAPE_INFO_EX& record) {
    const std::optional<Tape>& tape = hardware.TapeAt(place);
    if (!tape) return;
    // The kind of medium follows from the device that holds the tape, not from the tape itself.
    const DWORD type = hardware.devices[place.device].type;
    const bool disc = type == kDeviceTypeOpticalDrive || type == kDeviceTypeOpticalChanger;
    CopyText(record.name, tape->name);
    CopyText(record.pool, tape->pool);
    CopyText(record.serial, tape->serial);
    CopyText(record.mediaTypeText, disc ? "Rewritable disc" : "Tape cartridge");
    CopyText(record.densityText, "Standard");
    record.mediaType = disc ? kMediaTypeDisc : kMediaTypeTape;
    record.density = kDensityStandard;
    record.randomId = tape->randomId;
    record.sequence = tape->sequence;
    record.formatted = tape->formatted;
    record.expires = tape->expires;
    record.megabytesWritten = tape->megabytes;
}

// The first member stands for the whole set: flags, name and pool come from its place alone, and
// the other members are not looked at.
void FillRaidTape(const Hardware& hardware, Place first, _TSI_RAID_TAPE_INFO& record) {
    record.flags = hardware.FlagsAt(first);
    FillTape(hardware, first, record.tape);
}

void FillSlot(const Hardware& hardware, Place place, ServerType type, _TSI_SLOT_INFO_EX& record) {
    const Slot& slot = hardware.devices[place.device].slots[place.slot];
    // Serve clears only the count of a slot range request, so each record is reset here; otherwise
    // an empty slot would keep what the caller's buffer held.
    record = {};
    record.flags = hardware.FlagsAt(place);
    // This is the index within the changer, counted from zero. TSIRAIDChangerGetTapeSetInfo, by
    // contrast, adds the changer's firstSlotNo.
    record.slotNo = static_cast<WORD>(place.slot);
    record.loadedInDrive = slot.drive;
    // NetWare names the group after the changer, and Unix has a map of its own.
    if (type == ServerType::Windows && !slot.groups.empty()) CopyText(record.group, slot.groups.front());
    FillTape(hardware, place, record.tape);
}

void FillRaid(const Raid& raid, _TSI_RAID_DEVICE_INFO& record) {
    CopyText(record.name, raid.name);
    record.level = raid.level;
    record.memberCount = static_cast<WORD>(raid.members.size());
    std::ranges::copy(raid.members, record.memberIds);
}

// Adds to the stored flags what depends on the server: exactly one of the primary and member flags
// is chosen.
DWORD DeviceFlags(const Hardware& hardware, const Device& device) {
    return device.flags | kDeviceTellsServerKind | (hardware.primary ? kDeviceOnPrimaryServer : kDeviceOnMemberServer);
}

// The block passes to whoever receives the record and must be released with free. Null means an
// empty list or a failed allocation; a drive count above zero next to a null pointer tells the
// second case.
WORD* HeapCopy(const std::vector<WORD>& ids) {
    if (ids.empty()) return nullptr;
    auto* copy = static_cast<WORD*>(std::calloc(ids.size(), sizeof(WORD)));
    if (copy) std::ranges::copy(ids, copy);
    return copy;
}

// Count is deduced, so the same code serves WORD and DWORD counts. The counter runs inside Read,
// under the simulator's lock. The reader always succeeds, so the result is either kOk or
// kNoConnection.
template <class Count, class Counter>
int ServeCount(const char* call, TSIHANDLE handle, Count* count, Count* reserved, Counter counter) {
    // Happens before the connection is tried, so it is zeroed even when the call fails.
    if (reserved) *reserved = 0;
    return Serve(call, handle, count, [&](const Hardware& hardware) {
        *count = static_cast<Count>(counter(hardware));
        return true;
    });
}

}  // namespace

int ExtUniTSIGetNumberOfAdapters(TSIHANDLE handle, WORD* count, WORD* reserved) {
    return ServeCount(__func__, handle, count, reserved, [](const Hardware& all) { return all.adapters.size(); });
}

int TSIGetAdapterInfo2(TSIHANDLE handle, WORD id, _TSI_ADAPTER_INFO_EX* adapter) {
    // __func__ is taken out here because inside the lambda it would name the lambda's operator,
    // and faults and hooks go by the name of the call.
    return Serve(__func__, handle, adapter, [&](const Hardware& hardware) {
        // Ids are indexes from zero: with two adapters, 0 and 1 are found and 2 gives
        // kNoSuchObject.
        if (id >= hardware.adapters.size()) return false;
        CopyText(adapter->name, hardware.adapters[id].name);
        CopyText(adapter->driver, hardware.adapters[id].driver);
        adapter->flags = hardware.adapters[id].backupToDisk ? kAdapterBackupToDisk : 0;
        adapter->configuration = hardware.configuration;
        return true;
    });
}

int ExtUniTSIGetNumberOfDevices(TSIHANDLE handle, WORD* count, WORD* reserved, WORD type) {
    return ServeCount(__func__, handle, count, reserved, [&](const Hardware& hardware) {
        return std::ranges::count_if(hardware.devices, [&](const Device& device) {
            // Asking for any one changer type counts the changers of all types, while other types
            // must match exactly.
            return type == kDeviceTypeAny || device.type == type || (IsChangerType(type) && IsChangerType(device.type));
        });
    });
}

int ExtUniTSIGetDeviceInfo(TSIHANDLE handle, WORD id, _TSI_DEVICE_INFO* record) {
    return Serve(__func__, handle, record, [&](const Hardware& hardware) {
        if (!hardware.Has({id})) return false;
        const Device& device = hardware.devices[id];
        CopyText(record->name, device.name);
        record->flags = DeviceFlags(hardware, device);
        record->type = device.type;
        // Each drive lands in one of two lists, each with its own count that starts from the zero
        // Serve wrote. With drives 1 and 2, of which 2 is shared, driveIds[0] is 1 and
        // sharedDriveIds[0] is 2.
        for (const WORD drive : device.drives) {
            if (hardware.devices[drive].nasFlags & kNasDeviceShared) {
                record->sharedDriveIds[record->sharedDriveCount++] = drive;
            } else {
                record->driveIds[record->driveCount++] = drive;
            }
        }
        return true;
    });
}

int TSIGetDeviceInfo2(TSIHANDLE handle, WORD id, _TSI_DEVICE_INFO_EX* record) {
    const auto fill = [&](const Hardware& hardware) {
        if (!hardware.Has({id})) return false;
        const Device& device = hardware.devices[id];
        CopyText(record->name, device.name);
        CopyText(record->vendor, device.vendor);
        CopyText(record->product, device.product);
        CopyText(record->firmware, "1.00");
        record->flags = DeviceFlags(hardware, device);
        record->type = device.type;
        // Despite the field's name, this is the number of the first slot, the same offset that
        // TSIRAIDChangerGetTapeSetInfo adds to its slot indexes.
        record->changerType = device.firstSlotNo;
        record->adapterId = device.adapter;
        record->targetId = id;
        record->mediaFlags = device.type == kDeviceTypeOpticalChanger ? kMediaOpticalLibrary : 0;
        record->slotCount = static_cast<WORD>(device.slots.size());
        record->driveCount = static_cast<WORD>(device.drives.size());
        record->driveIds = HeapCopy(device.drives);
        return true;
    };
    // The size stops short of driveIds, so the hooks neither see nor damage the heap pointer.
    // Serve still clears the whole record, so a pointer left in it from an earlier call is
    // overwritten without being freed.
    return Serve(__func__, handle, record, fill, offsetof(_TSI_DEVICE_INFO_EX, driveIds));
}

int ExtUniTSIGetDeviceStatus(TSIHANDLE handle, WORD id, _TSI_DEVICE_STATUS* status) {
    return Serve(__func__, handle, status, [&](const Hardware& hardware) {
        if (!hardware.Has({id})) return false;
        *status = {DeviceFlags(hardware, hardware.devices[id]), hardware.FlagsAt({id})};
        return true;
    });
}

// A device without a tape still gives kOk, with a cleared record; only an unknown device gives
// kNoSuchObject.
int TSIGetTapeInfo2(TSIHANDLE handle, WORD id, _TSI_TAPE_INFO_EX* tape) {
    return Serve(__func__, handle, tape, [&](const Hardware& hardware) {
        if (!hardware.Has({id})) return false;
        FillTape(hardware, {id}, *tape);
        return true;
    });
}

int TSIGetSlotRangeInfo2(TSIHANDLE handle, WORD changerId, WORD firstSlot, WORD* count, DWORD flags,
                         _TSI_SLOT_INFO_EX* slots) {
    // On entry the count is the room in `slots`, on return the number filled. It has to be read
    // now because Serve clears it.
    const WORD wanted = *count;
    if (wanted == 0 || wanted > kSlotsPerRequest) return kBadRequest;
    const bool changedOnly = flags & kSlotsChangedSinceStamp;
    // The caller passes its stamp in the flags of the first record, which FillSlot overwrites, so
    // it is saved first.
    const DWORD since = slots->flags;
    // Looked up without Connect, so that the call goes through the fault check only once, in
    // Serve.
    const Simulator* server = Simulator::FromHandle(handle);
    WORD filled = 0;
    const int result = Serve(__func__, handle, count, [&](const Hardware& hardware) {
        // The engine may start between the lookup above and the one in Serve, so the pointer is
        // checked here. A result of kOk thus guarantees that it is not null further down.
        if (!server || !hardware.Has({changerId, firstSlot})) return false;
        const std::vector<Slot>& all = hardware.devices[changerId].slots;
        // Skipped slots use up no room, so records need not be consecutive and slotNo tells them
        // apart. With 50 slots, a start at 40 and room for 20, slots 40 to 49 are returned and the
        // count is 10.
        for (int slot = firstSlot; slot < std::ssize(all) && filled < wanted; ++slot) {
            // A stamp of 7 skips a slot changed at 7 and reports one changed at 8. If nothing
            // changed, the call succeeds with a count of 0.
            if (changedOnly && all[slot].changedAt <= since) continue;
            FillSlot(hardware, {changerId, slot}, server->Type(), slots[filled++]);
        }
        *count = filled;
        return true;
    });
    // The hook sees the count first, then the records.
    if (result == kOk) server->Reply(__func__, slots, filled * sizeof *slots);
    return result;
}

int ExtUniTSIGetNumberOfGroups(TSIHANDLE handle, WORD* count, WORD* reserved) {
    return ServeCount(__func__, handle, count, reserved, [](const Hardware& all) { return all.groups.size(); });
}

int ExtUniTSIGetGroupInfo(TSIHANDLE handle, WORD index, _TSI_GROUP_INFO* record) {
    return Serve(__func__, handle, record, [&](const Hardware& hardware) {
        if (index >= hardware.groups.size()) return false;
        const Group& group = hardware.groups[index];
        CopyText(record->name, group.name);
        record->kind = group.kind;
        record->memberCount = static_cast<WORD>(group.members.size());
        std::ranges::copy(group.members, record->memberIds);
        record->changerId = group.changer;
        // The changer's id is filled in for every kind of group; this count says whether it
        // applies.
        record->changerMemberCount = group.kind == kGroupOfChanger || group.kind == kGroupOfRaidChanger ? 1 : 0;
        record->raidChangerType = group.raidChangerType;
        record->configuration = hardware.configuration;
        return true;
    });
}

int TSIGetGroupDriveCount(TSIHANDLE handle, const char* name, DWORD* count) {
    // Serve clears and fills this local, so the caller's count is left alone on failure. The copy
    // is made after the reply hook has run, so a value changed by the hook still reaches the
    // caller.
    DWORD drives = 0;
    const int result = Serve(__func__, handle, &drives, [&](const Hardware& hardware) {
        if (lstrcmpA(name, "*") == 0) {
            // A drive that belongs to two groups is counted twice. Without groups the answer is 0
            // and still a success.
            for (const Group& group : hardware.groups) drives += hardware.DrivesOf(group).size();
            return true;
        }
        const Group* group = hardware.FindGroup(name);
        if (group) drives = hardware.DrivesOf(*group).size();
        return group != nullptr;
    });
    if (result == kOk) *count = drives;
    return result;
}

// The type is ignored; every array is counted.
int TSIRAIDGetNumberOfDevices(TSIHANDLE handle, WORD* count, WORD* reserved, WORD /*type*/) {
    return ServeCount(__func__, handle, count, reserved, [](const Hardware& all) { return all.raids.size(); });
}

int TSIRAIDGetDeviceInfo(TSIHANDLE handle, WORD id, _TSI_RAID_DEVICE_INFO* raid) {
    return Serve(__func__, handle, raid, [&](const Hardware& hardware) {
        if (id >= hardware.raids.size()) return false;
        FillRaid(hardware.raids[id], *raid);
        return true;
    });
}

int TSIRAIDGetDeviceInfo2(TSIHANDLE handle, WORD id, _TSI_RAID_DEVICE_INFO_EX* raid) {
    return Serve(__func__, handle, raid, [&](const Hardware& hardware) {
        if (id >= hardware.raids.size()) return false;
        FillRaid(hardware.raids[id], raid->device);
        raid->flags = hardware.raids[id].flags;
        return true;
    });
}

int TSIRAIDGetTapeInfo(TSIHANDLE handle, WORD id, _TSI_RAID_TAPE_INFO* tape) {
    return Serve(__func__, handle, tape, [&](const Hardware& hardware) {
        if (id >= hardware.raids.size()) return false;
        // Relies on the array having at least one member.
        FillRaidTape(hardware, {hardware.raids[id].members.front()}, *tape);
        return true;
    });
}

// The count bounds the `set` argument of TSIRAIDChangerGetTapeSetInfo for the same type and id: a
// count of 3 allows 0 to 2.
int TSIRAIDChangerGetNoTapeSets(TSIHANDLE handle, WORD type, WORD id, DWORD* count, DWORD* reserved) {
    return ServeCount(__func__, handle, count, reserved,
                      [&](const Hardware& hardware) { return hardware.TapeSets(type, id).size(); });
}

int TSIRAIDChangerGetTapeSetInfo(TSIHANDLE handle, WORD type, WORD id, DWORD set, _TSI_TAPESET_INFO* info) {
    return Serve(__func__, handle, info, [&](const Hardware& hardware) {
        // The sets are worked out anew on each call, so an index holds only as long as the
        // hardware stays unchanged.
        const std::vector<std::vector<Place>> sets = hardware.TapeSets(type, id);
        if (set >= sets.size()) return false;
        FillRaidTape(hardware, sets[set].front(), info->media);
        for (const Place place : sets[set]) {
            // Turns the index into the changer's own numbering: index 4 with a firstSlotNo of 1
            // becomes 5.
            info->slots[info->slotCount++] = static_cast<WORD>(place.slot + hardware.devices[place.device].firstSlotNo);
        }
        return true;
    });
}
