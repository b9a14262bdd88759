#pragma once

// The providers' reads from the tape server. What they return is safe to use, whatever the server sent.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "DT/platform/TapeServer.h"
#include "framework/String.h"

template <class Record>
struct TapeAnswer {
    int result = 0;
    bool repaired = false;  // A text lacked its end, or a count went beyond its list.
    Record record{};

    explicit operator bool() const { return result == 0; }
    bool IsSound() const { return result == 0 && !repaired; }
    const Record& operator*() const { return record; }
    const Record* operator->() const { return &record; }
};

// A device record that owns the two arrays attached to it.
struct DeviceRecord : _TSI_DEVICE_INFO_EX {
    struct Free {
        void operator()(WORD* array) const { std::free(array); }
    };

    std::span<const WORD> Drives() const { return {driveIds, driveCount}; }

    std::unique_ptr<WORD, Free> arrays[2];
};

// The slots that one request asks for.
struct SlotRange {
    // As many slots from `first` on as one request can carry; none beyond the end.
    static SlotRange From(int first, int slotCount) {
        return {first, std::clamp<int>(slotCount - first, 0, kSlotsPerRequest)};
    }
    // The requests that cover a changer.
    static std::vector<SlotRange> Covering(int slotCount);

    int End() const { return first + size; }

    int first;
    int size;
};

using SlotPage = std::vector<_TSI_SLOT_INFO_EX>;

TapeAnswer<WORD> ReadAdapterCount(TSIHANDLE handle);
TapeAnswer<_TSI_ADAPTER_INFO_EX> ReadAdapter(TSIHANDLE handle, WORD id);
TapeAnswer<WORD> ReadDeviceCount(TSIHANDLE handle, WORD type);
TapeAnswer<DeviceRecord> ReadDevice(TSIHANDLE handle, WORD id);
TapeAnswer<CString> ReadDeviceText(TSIHANDLE handle, WORD id);
TapeAnswer<_TSI_TAPE_INFO_EX> ReadTape(TSIHANDLE handle, WORD driveId);
// The record is 0 when the call fails.
TapeAnswer<DWORD> ReadTapeFlags(TSIHANDLE handle, WORD driveId);
TapeAnswer<SlotPage> ReadSlots(TSIHANDLE handle, WORD changerId, SlotRange range);
// At most range.size slots from range.first on that changed after the stamp. They may lie beyond the range.
TapeAnswer<SlotPage> ReadChangedSlots(TSIHANDLE handle, WORD changerId, SlotRange range, DWORD stamp);

TapeAnswer<WORD> ReadGroupCount(TSIHANDLE handle);
TapeAnswer<_TSI_GROUP_INFO> ReadGroup(TSIHANDLE handle, WORD index);

TapeAnswer<WORD> ReadRaidCount(TSIHANDLE handle);
TapeAnswer<_TSI_RAID_DEVICE_INFO_EX> ReadRaid(TSIHANDLE handle, WORD id);
TapeAnswer<_TSI_RAID_DEVICE_INFO> ReadRaidOfChangers(TSIHANDLE handle, WORD id, DWORD request);
TapeAnswer<_TSI_RAID_TAPE_INFO> ReadRaidTape(TSIHANDLE handle, WORD id);
TapeAnswer<DWORD> ReadTapeSetCount(TSIHANDLE handle, WORD raidChangerType, WORD id);
TapeAnswer<_TSI_TAPESET_INFO> ReadTapeSet(TSIHANDLE handle, WORD raidChangerType, WORD id, DWORD set);
