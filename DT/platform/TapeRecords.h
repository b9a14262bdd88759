// The records that the tape server interface fills. Their layouts belong to the server.
#pragma once

#include "framework/Win32.h"

#include <cstddef>

// Device types.
inline constexpr DWORD kDeviceTypeDrive = 5;
inline constexpr DWORD kDeviceTypeOpticalDrive = 6;
inline constexpr DWORD kDeviceTypeChanger = 0x11;
inline constexpr DWORD kDeviceTypeOpticalChanger = 0x12;
inline constexpr DWORD kDeviceTypeInternalDrive = 0x1005;
inline constexpr WORD kDeviceTypeAny = 0xFFFF;

constexpr bool IsDriveType(DWORD type) {
    return type == kDeviceTypeDrive || type == kDeviceTypeOpticalDrive;
}
constexpr bool IsChangerType(DWORD type) {
    return type == kDeviceTypeChanger || type == kDeviceTypeOpticalChanger;
}

// Device flags. RAID records use kDeviceRaidMember (a RAID of changers) and kDeviceRaidChanger too.
inline constexpr DWORD kDeviceSupported = 0x1;
inline constexpr DWORD kDeviceInChanger = 0x2;
inline constexpr DWORD kDeviceFileSystem = 0x10;
inline constexpr DWORD kDeviceTellsServerKind = 0x100;
inline constexpr DWORD kDeviceHidden = 0x200;
inline constexpr DWORD kDeviceRaidDrive = 0x100000;
inline constexpr DWORD kDeviceNdmp = 0x400000;
inline constexpr DWORD kDeviceRaidMember = 0x2000000;
inline constexpr DWORD kDeviceRaidChanger = 0x4000000;
inline constexpr DWORD kDeviceOnPrimaryServer = 0x10000000;
inline constexpr DWORD kDeviceOnMemberServer = 0x20000000;

// A bit of _TSI_DEVICE_INFO_EX::mediaFlags: the slots hold two-sided discs.
inline constexpr DWORD kMediaOpticalLibrary = 0x10000000;

// Tape flags: the state of a slot or of a drive.
inline constexpr DWORD kTapeWriteProtected = 0x1;
inline constexpr DWORD kTapeInDrive = 0x2;
inline constexpr DWORD kTapeBlank = 0x4;
inline constexpr DWORD kTapeBusy = 0x8;
inline constexpr DWORD kTapeUnreadable = 0x10;
inline constexpr DWORD kTapeOffline = 0x20;
inline constexpr DWORD kTapeCleaning = 0x40;
inline constexpr DWORD kTapeCompressed = 0x80;
inline constexpr DWORD kTapeForeign = 0x400;
inline constexpr DWORD kTapeNotInventoried = 0x800000;
inline constexpr DWORD kTapePresent = 0x10000000;
inline constexpr DWORD kTapeDismounted = 0x20000000;
inline constexpr DWORD kSlotHidden = 0x80000000;

// Whether the flags stand for a formatted tape, whose name is a text that came from the server.
constexpr bool IsOrdinaryTape(DWORD flags) {
    constexpr DWORD kNoName = kTapeBlank | kTapeUnreadable | kTapeCleaning | kTapeForeign | kTapeNotInventoried |
                              kTapeDismounted | kSlotHidden;
    return (flags & kTapePresent) != 0 && (flags & kNoName) == 0;
}

// Group kinds.
inline constexpr WORD kGroupOfDrives = 1;
inline constexpr WORD kGroupOfChanger = 2;
inline constexpr WORD kGroupOfRaid = 3;
inline constexpr WORD kGroupOfRaidChanger = 4;

// RAID changer types: several changers striped together (a RAID id), or the drives of one changer (a device id).
inline constexpr WORD kRaidOfChangers = 1;
inline constexpr WORD kRaidInChanger = 2;

inline constexpr DWORD kAdapterBackupToDisk = 0x1;
inline constexpr WORD kMaxListedDevices = 255;
inline constexpr WORD kMaxRaidMembers = 16;
inline constexpr WORD kNoDrive = 0xFFFF;

struct _TSI_ADAPTER_INFO_EX {
    char name[64];
    char driver[32];
    DWORD flags;
    DWORD configuration;  // Changes whenever devices come or go.
};
static_assert(sizeof(_TSI_ADAPTER_INFO_EX) == 104);
static_assert(offsetof(_TSI_ADAPTER_INFO_EX, driver) == 64);
static_assert(offsetof(_TSI_ADAPTER_INFO_EX, flags) == 96);

// The device record of TSIGetDeviceInfo2. The caller releases both arrays with free().
struct _TSI_DEVICE_INFO_EX {
    char name[20];
    DWORD flags;
    char vendor[10];
    char product[20];
    BYTE changerType;  // How the changer numbers its slots: see dmGetDMSlotNo.
    BYTE reserved1;
    DWORD type;
    WORD adapterId;
    WORD targetId;
    DWORD mediaFlags;
    char firmware[12];
    WORD slotCount;
    WORD reserved2;
    WORD driveCount;
    BYTE reserved3[450];
    WORD* driveIds;
    WORD* sharedDriveIds;
};
static_assert(offsetof(_TSI_DEVICE_INFO_EX, flags) == 20);
static_assert(offsetof(_TSI_DEVICE_INFO_EX, changerType) == 54);
static_assert(offsetof(_TSI_DEVICE_INFO_EX, type) == 56);
static_assert(offsetof(_TSI_DEVICE_INFO_EX, adapterId) == 60);
static_assert(offsetof(_TSI_DEVICE_INFO_EX, mediaFlags) == 64);
static_assert(offsetof(_TSI_DEVICE_INFO_EX, slotCount) == 80);
static_assert(offsetof(_TSI_DEVICE_INFO_EX, driveCount) == 84);
static_assert(offsetof(_TSI_DEVICE_INFO_EX, driveIds) == 536);
static_assert(offsetof(_TSI_DEVICE_INFO_EX, sharedDriveIds) == 540);

// The device record of ExtUniTSIGetDeviceInfo, with its lists in place.
struct _TSI_DEVICE_INFO {
    BYTE reserved1[20];
    DWORD flags;
    BYTE reserved2[32];
    DWORD type;
    BYTE reserved3[22];
    WORD driveCount;
    WORD driveIds[kMaxListedDevices];
    WORD sharedDriveCount;
    WORD sharedDriveIds[kMaxListedDevices];
    BYTE reserved4[324];
    char name[66];
};
static_assert(offsetof(_TSI_DEVICE_INFO, flags) == 20);
static_assert(offsetof(_TSI_DEVICE_INFO, type) == 56);
static_assert(offsetof(_TSI_DEVICE_INFO, driveCount) == 82);
static_assert(offsetof(_TSI_DEVICE_INFO, sharedDriveCount) == 594);
static_assert(offsetof(_TSI_DEVICE_INFO, name) == 1430);

struct _TSI_DEVICE_STATUS {
    DWORD deviceFlags;
    DWORD tapeFlags;
};

struct _TSI_TAPE_INFO_EX {
    char name[24];
    DWORD randomId;
    DWORD sequence;
    DWORD expires;  // Seconds since 1970, 0 for never.
    WORD reserved;
    BYTE mediaType;
    BYTE density;
    char pool[20];
    DWORD formatted;
    DWORD megabytesWritten;
    char serial[36];
    char densityText[64];
    char mediaTypeText[64];
};
static_assert(offsetof(_TSI_TAPE_INFO_EX, randomId) == 24);
static_assert(offsetof(_TSI_TAPE_INFO_EX, sequence) == 28);
static_assert(offsetof(_TSI_TAPE_INFO_EX, serial) == 68);

struct _TSI_SLOT_INFO_EX {
    DWORD flags;  // In the first record of a request for changes: the time stamp to compare with.
    WORD reserved;
    WORD slotNo;
    WORD reserved2;
    char group[10];
    _TSI_TAPE_INFO_EX tape;
    WORD loadedInDrive;
    char text[62];
};
static_assert(sizeof(_TSI_SLOT_INFO_EX) == 316);
static_assert(offsetof(_TSI_SLOT_INFO_EX, slotNo) == 6);
static_assert(offsetof(_TSI_SLOT_INFO_EX, group) == 10);
static_assert(offsetof(_TSI_SLOT_INFO_EX, tape) == 20);
static_assert(offsetof(_TSI_SLOT_INFO_EX, tape.mediaType) == 58);
static_assert(offsetof(_TSI_SLOT_INFO_EX, tape.densityText) == 124);
static_assert(offsetof(_TSI_SLOT_INFO_EX, tape.mediaTypeText) == 188);
static_assert(offsetof(_TSI_SLOT_INFO_EX, loadedInDrive) == 252);

struct _TSI_GROUP_INFO {
    WORD reserved;
    char name[10];
    WORD memberCount;  // Groups of drives and of RAID devices.
    WORD memberIds[kMaxListedDevices];
    WORD kind;
    WORD changerId;
    WORD changerMemberCount;  // The other kinds.
    WORD raidChangerType;
    DWORD configuration;  // Changes whenever groups or their slots are assigned anew.
};
static_assert(offsetof(_TSI_GROUP_INFO, name) == 2);
static_assert(offsetof(_TSI_GROUP_INFO, memberCount) == 12);
static_assert(offsetof(_TSI_GROUP_INFO, kind) == 524);
static_assert(offsetof(_TSI_GROUP_INFO, changerMemberCount) == 528);

inline constexpr DWORD kRaidRequestChanger = 0x1000000;

struct _TSI_RAID_DEVICE_INFO {
    char name[20];
    WORD level;
    WORD memberCount;
    WORD memberIds[kMaxRaidMembers];
    DWORD request;
    DWORD reserved;
};
static_assert(sizeof(_TSI_RAID_DEVICE_INFO) == 64);
static_assert(offsetof(_TSI_RAID_DEVICE_INFO, request) == 56);

struct _TSI_RAID_DEVICE_INFO_EX {
    _TSI_RAID_DEVICE_INFO device;
    BYTE reserved1[24];
    DWORD flags;
    DWORD reserved2;
};
static_assert(sizeof(_TSI_RAID_DEVICE_INFO_EX) == 96);
static_assert(offsetof(_TSI_RAID_DEVICE_INFO_EX, flags) == 88);

struct _TSI_RAID_TAPE_INFO {
    DWORD flags;
    _TSI_TAPE_INFO_EX tape;
};

struct _TSI_TAPESET_INFO {
    _TSI_RAID_TAPE_INFO media;
    WORD slotCount;
    WORD slots[kMaxRaidMembers];
};
