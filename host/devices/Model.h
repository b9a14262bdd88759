#pragma once

// What the device objects share among themselves.

#include <cstring>

#include "DT/platform/DMObject.h"
#include "host/tapeserver/Hardware.h"

// In the order of the image strips. The frames of a working drive are the second strip.
enum class DMImage {
    Notice,
    Server,
    Group,
    ChangerGroup,
    RaidGroup,
    DiskGroup,
    Adapter,
    Device,
    Drive,
    OfflineDrive,
    Changer,
    Raid,
    TapeSet,
    Media,
    BlankMedia,
    NoMedia,
    ProtectedMedia,
    CleaningMedia,
    DamagedMedia,
    LoadedMedia,
    Disc,
    Working,
};

enum class DMField {
    // Asked for by the views, under the names of DT/platform/DeviceIds.h.
    Group,
    MediaName,
    MediaKind,
    SequenceNumber,
    RandomNumber,
    TapeFlags,
    Pool,
    ProtectTab,
    DeviceIndex,
    Slot,
    Device,
    Connection,
    // Shown in columns and on pages.
    Name,
    Type,
    Status,
    Description,
    Vendor,
    Product,
    Firmware,
    Driver,
    Compression,
    Shared,
    Drives,
    Slots,
    TapeSets,
    RaidLevel,
    Members,
    Label,
    Sequence,
    RandomId,
    Serial,
    Protected,
    Expires,
    Formatted,
    Written,
    MediaType,
    Density,
    Catalog,
    Count
};

// A group of rows on a tab of a property page. The sections of one tab follow each other.
struct DMPageSection {
    const char* tab;
    const char* group;  // Null for the media's location, which only the groups provider can fill in.
    std::span<const DMField> rows;
};

struct CDMObject::Target {
    // Bits, so that a command can name all the kinds that it works on.
    enum Kind : unsigned {
        kNone = 0,
        kDrive = 0x1,
        kSlot = 0x2,
        kTrackedSlot = 0x4,  // A slot that knows whether its media is loaded. For the others the provider does.
        kChanger = 0x8,
        kRaid = 0x10,
        kTapeSet = 0x20,
    };

    Kind kind = kNone;
    host::tape::Place place;  // Of a tape set: the RAID changer and the set.
    DWORD flags = 0;
    WORD raidChangerType = 0;
};

namespace host::devices {

// Type codes: siblings are listed in this order.
enum TypeCode : DWORD { kAdapter = 1, kGroup, kChanger, kRaidChanger, kRaid, kDrive, kDevice, kTapeSet, kSlot, kMedia };

constexpr DMField kMediaColumns[] = {DMField::Status,   DMField::Serial,    DMField::Pool,   DMField::Sequence,
                                     DMField::RandomId, DMField::Protected, DMField::Expires};
constexpr DMField kMediaRows[] = {DMField::Label,  DMField::Status, DMField::Sequence,  DMField::RandomId,
                                  DMField::Serial, DMField::Pool,   DMField::Protected, DMField::Expires};
constexpr DMField kRecordingRows[] = {DMField::MediaType, DMField::Density, DMField::Formatted, DMField::Written,
                                      DMField::Catalog};

inline DMVariant YesNo(bool yes) {
    return DMVariant::FromText(yes ? "Yes" : "No");
}

// Records are zeroed before they are filled, so equal contents are equal bytes.
template <class Record>
bool SameRecord(const Record& first, const Record& second) {
    return std::memcmp(&first, &second, sizeof(Record)) == 0;
}

constexpr DMUpdate ChangedIf(bool changed) {
    return changed ? DMUpdate::Changed : DMUpdate::Unchanged;
}

}  // namespace host::devices
