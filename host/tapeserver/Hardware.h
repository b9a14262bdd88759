#pragma once

// What is attached to one simulated tape server. Ids are indexes into the lists.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "DT/platform/TapeRecords.h"

namespace host::tape {

// The server's bit, in the flags of a slot or a drive, for one that holds a tape. The server and the device library
// are built with this number, as the records' other clients are built with the one of their own header.
inline constexpr DWORD kHoldsTape = 0x10000000;

// The server's bit, in the flags of a device, for one that writes to files on a disk in place of a tape. The server and
// the device library are built with this number too.
inline constexpr DWORD kFileSystemDevice = 0x10;

// Whether the flags stand for a formatted tape, whose name is a text that the server keeps. The server keeps its own
// test, so that a change to the module's reading of the flags does not move the server with it.
constexpr bool HoldsNamedTape(DWORD flags) {
    constexpr DWORD kNoName = kTapeBlank | kTapeUnreadable | kTapeCleaning | kTapeForeign | kTapeNotInventoried |
                              kTapeDismounted | kSlotHidden;
    return (flags & kHoldsTape) != 0 && (flags & kNoName) == 0;
}

struct Tape {
    std::string name;
    std::string serial;
    std::string pool;
    DWORD randomId = 0;
    DWORD sequence = 0;
    DWORD formatted = 0;
    DWORD expires = 0;
    DWORD megabytes = 0;
    DWORD flags = 0;  // Tape flags other than kHoldsTape and kTapeInDrive.
};

struct Slot {
    std::optional<Tape> tape;         // Stays here while it is loaded in a drive.
    std::vector<std::string> groups;  // Several only on a Unix server.
    WORD drive = kNoDrive;
    bool hidden = false;
    DWORD changedAt = 0;  // By the server's clock.
};

struct Device {
    std::string name;
    std::string vendor;
    std::string product;
    std::string description;
    DWORD type = kDeviceTypeDrive;
    DWORD flags = kDeviceSupported;
    DWORD nasFlags = 0;
    WORD adapter = 0;
    bool offline = false;

    // A drive.
    std::optional<Tape> tape;
    std::optional<Tape> ejected;
    std::optional<WORD> changer;
    bool compression = true;
    ULONGLONG busyUntil = 0;

    // A changer.
    BYTE firstSlotNo = 1;
    std::vector<WORD> drives;
    std::vector<Slot> slots;
    std::vector<std::vector<WORD>> tapeSets;  // The slots of each.
};

struct Adapter {
    std::string name;
    std::string driver;
    bool backupToDisk = false;
};

// A RAID of drives, or of changers: then slot n of every member makes tape set n.
struct Raid {
    std::string name;
    WORD level = 0;
    std::vector<WORD> members;
    DWORD flags = 0;
};

struct Group {
    std::string name;
    WORD kind = kGroupOfDrives;
    std::vector<WORD> members;
    WORD changer = 0;
    WORD raidChangerType = 0;
};

// A drive, a whole changer, or one slot of a changer.
struct Place {
    static constexpr int kNoSlot = -1;

    WORD device = 0;
    int slot = kNoSlot;
};

struct Hardware {
    std::vector<Adapter> adapters;
    std::vector<Device> devices;
    std::vector<Raid> raids;
    std::vector<Group> groups;

    bool primary = true;
    bool changerSupport = true;
    bool raidSupport = true;
    bool slotUpdates = true;
    bool deviceSharing = false;

    DWORD clock = 1;          // Counts slot changes.
    DWORD configuration = 1;  // Counts changes of the lists above.

    bool Has(Place place) const;
    // Where the tape of a place is kept: for a loaded drive of a changer that is its slot.
    Place Home(Place place) const;
    const std::optional<Tape>& TapeAt(Place place) const;
    // The same, for changing it: the slot is stamped.
    std::optional<Tape>& ChangeTapeAt(Place place);
    DWORD FlagsAt(Place place) const;

    const Group* FindGroup(const std::string& name) const;
    std::vector<WORD> DrivesOf(const Group& group) const;
    // The slots that make each tape set of a RAID changer; empty for an unknown one.
    std::vector<std::vector<Place>> TapeSets(WORD raidChangerType, WORD id) const;
};

// Reads one server's entry of the site's "tapeServers". Throws when it names a device or slot that does not exist.
Hardware ReadHardware(const nlohmann::json& entry);

}  // namespace host::tape
