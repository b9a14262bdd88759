/*
 * Wraps the tape server's calls so that callers get texts that end and counts that fit their
 * lists. The read functions hand Ask a lambda around one server call; Ask keeps the result code,
 * lets the call fill the record and runs the Repair overload for that record type, noting whether
 * anything had to be mended. Slot pages go through ReadSlotPage, which also turns an oversized
 * count into a failure, and device texts are mended in a local buffer without Ask. No state is
 * kept between calls; the caller supplies the handle.
 */
#include "DT/devviews/providers/TapeReads.h"

#include <malloc.h>

#include <cstring>

namespace {

// Replaces the server's result code when a call succeeds but reports more items than can be right.
// Being nonzero, it makes the answer count as failed.
constexpr int kCountBeyondBuffer = -1;
// A set has at least one slot, and slots are counted in 16 bits.
constexpr DWORD kMaxTapeSets = 0xFFFF;

// Each of these mends its argument, and returns whether it had to.

template <size_t Size>
bool Repair(char (&text)[Size]) {
    // A terminator anywhere in the field is enough. Without one the last character is given up for
    // it, so a full four-character field ABCD becomes ABC.
    if (std::memchr(text, '\0', Size)) return false;
    text[Size - 1] = '\0';
    return true;
}

template <class Count>
bool Limit(Count& count, size_t most) {
    // Lowering the count keeps the entries that do fit: 40 reported for a list of 32 becomes 32,
    // while 32 itself passes unchanged.
    if (count <= most) return false;
    count = static_cast<Count>(most);
    return true;
}

template <class... Results>
bool Any(Results... results) {
    // The arguments are evaluated before this call, so every repair has run by now. A chain of ||
    // over the repairs themselves would stop at the first that returns true and leave the rest
    // undone.
    return (results || ...);
}

bool Repair(_TSI_ADAPTER_INFO_EX& adapter) {
    return Any(Repair(adapter.name), Repair(adapter.driver));
}

bool Repair(DeviceRecord& device) {
    // The heap block tells how many ids it holds: 12 bytes make 6 WORDs, and no array makes 0,
    // which forces driveCount to 0. The block must come from the C runtime's heap.
    const size_t listed = device.driveIds ? _msize(device.driveIds) / sizeof(WORD) : 0;
    return Any(Repair(device.name), Repair(device.vendor), Repair(device.product), Limit(device.driveCount, listed));
}

bool Repair(_TSI_TAPE_INFO_EX& tape) {
    return Any(Repair(tape.name), Repair(tape.pool), Repair(tape.serial), Repair(tape.densityText),
               Repair(tape.mediaTypeText));
}

bool Repair(SlotPage& page) {
    bool repaired = false;
    for (_TSI_SLOT_INFO_EX& slot : page) repaired |= Any(Repair(slot.group), Repair(slot.tape), Repair(slot.text));
    return repaired;
}

bool Repair(_TSI_GROUP_INFO& group) {
    return Any(Repair(group.name), Limit(group.memberCount, std::size(group.memberIds)));
}

bool Repair(_TSI_RAID_DEVICE_INFO& raid) {
    return Any(Repair(raid.name), Limit(raid.memberCount, std::size(raid.memberIds)));
}

bool Repair(_TSI_RAID_DEVICE_INFO_EX& raid) {
    return Repair(raid.device);
}

bool Repair(_TSI_RAID_TAPE_INFO& media) {
    return Repair(media.tape);
}

bool Repair(_TSI_TAPESET_INFO& set) {
    return Any(Repair(set.media), Limit(set.slotCount, std::size(set.slots)));
}

template <class Record, class Call>
TapeAnswer<Record> Ask(Call call) {
    TapeAnswer<Record> answer;
    answer.result = call(&answer.record);
    // Runs whether or not the call succeeded, so texts are ended in a failed answer too. A scalar
    // has nothing to mend; a bound on it is the lambda's business, as in ReadTapeSetCount.
    if constexpr (!std::is_scalar_v<Record>) answer.repaired = Repair(answer.record);
    return answer;
}

TapeAnswer<SlotPage> ReadSlotPage(TSIHANDLE handle, WORD changerId, SlotRange range, DWORD flags, DWORD stamp) {
    return Ask<SlotPage>([&](SlotPage* page) {
        // The buffer holds a full request whatever the range asks for, so range.size must not
        // exceed kSlotsPerRequest; SlotRange::From keeps to that.
        page->resize(kSlotsPerRequest);
        // The stamp travels to the server in the flags of the first entry, so it has to be written
        // before the call.
        page->front().flags = stamp;
        auto count = static_cast<WORD>(range.size);
        int result =
            TSIGetSlotRangeInfo2(handle, changerId, static_cast<WORD>(range.first), &count, flags, page->data());
        // The count goes in as the number asked for and comes back as the number delivered. A
        // larger one is made a failure, and the page is then emptied.
        if (result == 0 && count > range.size) result = kCountBeyondBuffer;
        page->resize(result == 0 ? count : 0);
        return result;
    });
}

}  // namespace

std::vector<SlotRange> SlotRange::Covering(int slotCount) {
    std::vector<SlotRange> ranges;
    // If a request carried 40 slots, a changer of 100 would give ranges of 40, 40 and 20, starting
    // at 0, 40 and 80. No slots give no ranges.
    for (int first = 0; first < slotCount; first += kSlotsPerRequest) ranges.push_back(From(first, slotCount));
    return ranges;
}

TapeAnswer<WORD> ReadAdapterCount(TSIHANDLE handle) {
    WORD reserved = 0;
    return Ask<WORD>([&](WORD* count) { return ExtUniTSIGetNumberOfAdapters(handle, count, &reserved); });
}

TapeAnswer<_TSI_ADAPTER_INFO_EX> ReadAdapter(TSIHANDLE handle, WORD id) {
    return Ask<_TSI_ADAPTER_INFO_EX>([&](auto* adapter) { return TSIGetAdapterInfo2(handle, id, adapter); });
}

TapeAnswer<WORD> ReadDeviceCount(TSIHANDLE handle, WORD type) {
    WORD reserved = 0;
    return Ask<WORD>([&](WORD* count) { return ExtUniTSIGetNumberOfDevices(handle, count, &reserved, type); });
}

TapeAnswer<DeviceRecord> ReadDevice(TSIHANDLE handle, WORD id) {
    return Ask<DeviceRecord>([&](DeviceRecord* device) {
        const int result = TSIGetDeviceInfo2(handle, id, device);
        // The record takes ownership before the result is looked at, so arrays attached by a
        // failing call are freed as well.
        device->arrays[0].reset(device->driveIds);
        device->arrays[1].reset(device->sharedDriveIds);
        return result;
    });
}

TapeAnswer<CString> ReadDeviceText(TSIHANDLE handle, WORD id) {
    char buffer[kTsiCommandBufferSize] = "";
    TapeAnswer<CString> answer;
    answer.result = TSIExecuteCommand(handle, kTsiDeviceText, id, buffer);
    // Must come before the conversion to CString, which reads up to the terminator.
    answer.repaired = Repair(buffer);
    if (answer) answer.record = buffer;
    return answer;
}

TapeAnswer<_TSI_TAPE_INFO_EX> ReadTape(TSIHANDLE handle, WORD driveId) {
    return Ask<_TSI_TAPE_INFO_EX>([&](auto* tape) { return TSIGetTapeInfo2(handle, driveId, tape); });
}

TapeAnswer<DWORD> ReadTapeFlags(TSIHANDLE handle, WORD driveId) {
    return Ask<DWORD>([&](DWORD* flags) {
        _TSI_DEVICE_STATUS status{};
        const int result = ExtUniTSIGetDeviceStatus(handle, driveId, &status);
        if (result == 0) *flags = status.tapeFlags;
        return result;
    });
}

TapeAnswer<SlotPage> ReadSlots(TSIHANDLE handle, WORD changerId, SlotRange range) {
    return ReadSlotPage(handle, changerId, range, 0, 0);
}

TapeAnswer<SlotPage> ReadChangedSlots(TSIHANDLE handle, WORD changerId, SlotRange range, DWORD stamp) {
    return ReadSlotPage(handle, changerId, range, kSlotsChangedSinceStamp, stamp);
}

TapeAnswer<WORD> ReadGroupCount(TSIHANDLE handle) {
    WORD reserved = 0;
    return Ask<WORD>([&](WORD* count) { return ExtUniTSIGetNumberOfGroups(handle, count, &reserved); });
}

TapeAnswer<_TSI_GROUP_INFO> ReadGroup(TSIHANDLE handle, WORD index) {
    return Ask<_TSI_GROUP_INFO>([&](auto* group) { return ExtUniTSIGetGroupInfo(handle, index, group); });
}

TapeAnswer<WORD> ReadRaidCount(TSIHANDLE handle) {
    WORD reserved = 0;
    return Ask<WORD>([&](WORD* count) { return TSIRAIDGetNumberOfDevices(handle, count, &reserved, kDeviceTypeAny); });
}

TapeAnswer<_TSI_RAID_DEVICE_INFO_EX> ReadRaid(TSIHANDLE handle, WORD id) {
    return Ask<_TSI_RAID_DEVICE_INFO_EX>([&](auto* raid) { return TSIRAIDGetDeviceInfo2(handle, id, raid); });
}

TapeAnswer<_TSI_RAID_DEVICE_INFO> ReadRaidOfChangers(TSIHANDLE handle, WORD id, DWORD request) {
    return Ask<_TSI_RAID_DEVICE_INFO>([&](_TSI_RAID_DEVICE_INFO* raid) {
        // The record is input as well as output here, so the request is set before the call.
        raid->request = request;
        return TSIRAIDGetDeviceInfo(handle, id, raid);
    });
}

TapeAnswer<_TSI_RAID_TAPE_INFO> ReadRaidTape(TSIHANDLE handle, WORD id) {
    return Ask<_TSI_RAID_TAPE_INFO>([&](auto* tape) { return TSIRAIDGetTapeInfo(handle, id, tape); });
}

TapeAnswer<DWORD> ReadTapeSetCount(TSIHANDLE handle, WORD raidChangerType, WORD id) {
    return Ask<DWORD>([&](DWORD* count) {
        DWORD reserved = 0;
        const int result = TSIRAIDChangerGetNoTapeSets(handle, raidChangerType, id, count, &reserved);
        // A count of 70000 turns into a failure but stays in the record, so the result has to be
        // checked first.
        return result == 0 && *count > kMaxTapeSets ? kCountBeyondBuffer : result;
    });
}

TapeAnswer<_TSI_TAPESET_INFO> ReadTapeSet(TSIHANDLE handle, WORD raidChangerType, WORD id, DWORD set) {
    return Ask<_TSI_TAPESET_INFO>(
        [&](auto* info) { return TSIRAIDChangerGetTapeSetInfo(handle, raidChangerType, id, set, info); });
}
