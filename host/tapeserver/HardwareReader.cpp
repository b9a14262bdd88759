// Reads the site's "tapeServers": an object with an entry for each server name. docs/tape-server.md has the format.

#include <map>

#include "host/site/Site.h"
#include "host/tapeserver/Hardware.h"

namespace host::tape {
namespace {

using nlohmann::json;
using Words = std::map<std::string, DWORD>;

// A device of this kind is the only one that ReadDevice leaves without kDeviceSupported.
constexpr DWORD kDeviceTypeOther = 0;
// Slot indexes are kept as WORD, so with this limit the highest one, 65534, still fits.
constexpr size_t kMaxSlots = 0xFFFF;

const Words& DeviceKinds() {
    static const Words words = {{"drive", kDeviceTypeDrive},
                                {"opticalDrive", kDeviceTypeOpticalDrive},
                                {"changer", kDeviceTypeChanger},
                                {"opticalChanger", kDeviceTypeOpticalChanger},
                                {"other", kDeviceTypeOther}};
    return words;
}

// The words allowed in a device's "is" list. Each stands for a bit, which Traits joins, unlike the
// words of DeviceKinds, of which a device has one.
const Words& DeviceTraits() {
    static const Words words = {{"fileSystem", kFileSystemDevice}, {"ndmp", kDeviceNdmp}, {"hidden", kDeviceHidden}};
    return words;
}

const Words& TapeTraits() {
    static const Words words = {{"blank", kTapeBlank},           {"writeProtected", kTapeWriteProtected},
                                {"unreadable", kTapeUnreadable}, {"cleaning", kTapeCleaning},
                                {"foreign", kTapeForeign},       {"notInventoried", kTapeNotInventoried}};
    return words;
}

// Throws SiteError with the section's name in front. Faults that the JSON library finds itself,
// such as a missing "name", leave the reader as that library's own exceptions.
void Require(bool holds, const std::string& fault) {
    if (!holds) throw SiteError("tapeServers: " + fault);
}

// The result refers to the entry's own list or to a shared empty one, so callers can loop over a
// missing list. It lives no longer than the entry.
const json& List(const json& entry, const char* name) {
    static const json none = json::array();
    return entry.contains(name) ? entry.at(name) : none;
}

DWORD Meaning(const Words& words, const std::string& word) {
    Require(words.contains(word), "unknown word \"" + word + '"');
    return words.at(word);
}

// The list "blank", "writeProtected" gives kTapeBlank | kTapeWriteProtected; a missing list gives
// 0.
DWORD Traits(const json& entry, const Words& words) {
    DWORD flags = 0;
    for (const json& word : List(entry, "is")) flags |= Meaning(words, word.get<std::string>());
    return flags;
}

// Index 4 among 3 devices fails with "there is no device 4". A negative number becomes a huge one
// in the conversion and fails as well.
WORD Index(const json& value, size_t count, const char* what) {
    const auto index = value.get<size_t>();
    Require(index < count, std::string("there is no ") + what + ' ' + value.dump());
    return static_cast<WORD>(index);
}

// Keeps the order of the list, which matters later: the first member of a RAID and the first drive
// of a RAID changer stand for the whole.
std::vector<WORD> Indexes(const json& values, size_t count, const char* what) {
    std::vector<WORD> indexes;
    for (const json& value : values) indexes.push_back(Index(value, count, what));
    Require(indexes.size() <= kMaxListedDevices, std::string("a list names more than 255 of ") + what);
    return indexes;
}

Tape ReadTape(const json& entry) {
    Tape tape;
    tape.name = entry.value("name", "");
    tape.serial = entry.value("serial", "");
    tape.pool = entry.value("pool", "");
    // The suffix makes the library read an unsigned long, the type of DWORD; with a plain 0 it
    // would read an int, too small for 4000000000.
    tape.randomId = entry.value("randomId", 0UL);
    // A tape with a name counts as the first of its sequence unless the entry says otherwise; one
    // without a name gets 0.
    tape.sequence = entry.value("sequence", tape.name.empty() ? 0UL : 1UL);
    tape.formatted = entry.value("formatted", 0UL);
    tape.expires = entry.value("expires", 0UL);
    tape.megabytes = entry.value("megabytes", 0UL);
    tape.flags = Traits(entry, TapeTraits());
    return tape;
}

// The slots are made first, each with the changer's own group, because the lists that follow
// address them by index. Without "slots" the changer has none, and any slot named in those lists
// is a fault.
void ReadSlots(const json& entry, Device& changer) {
    const auto count = entry.value("slots", size_t{0});
    Require(count <= kMaxSlots, "a changer has too many slots");
    Slot empty;
    if (entry.contains("group")) empty.groups = {entry.at("group").get<std::string>()};
    changer.slots.assign(count, empty);

    for (const json& range : List(entry, "slotGroups")) {
        const WORD last = Index(range.at("last"), count, "slot");
        // The range includes its last slot: first 2 and last 4 cover slots 2, 3 and 4. Its groups
        // replace those set before, so of overlapping ranges the later one counts.
        for (size_t slot = Index(range.at("first"), count, "slot"); slot <= last; ++slot) {
            changer.slots[slot].groups = range.at("groups").get<std::vector<std::string>>();
        }
    }
    for (const json& tape : List(entry, "tapes"))
        changer.slots[Index(tape.at("slot"), count, "slot")].tape = ReadTape(tape);
    for (const json& slot : List(entry, "hiddenSlots")) changer.slots[Index(slot, count, "slot")].hidden = true;
    for (const json& set : List(entry, "tapeSets")) {
        Require(!set.empty() && set.size() <= kMaxRaidMembers, "a tape set needs 1 to 16 slots");
        changer.tapeSets.push_back(Indexes(set, count, "slot"));
        // One tape set is enough to make the device a RAID changer, and ReadGroup then picks the
        // group's kind by the presence of sets.
        changer.flags |= kDeviceRaidChanger;
    }
}

// Reads a device on its own. The device count is that of the whole list, because a changer may
// name drives that come after it and have not been read yet.
Device ReadDevice(const json& entry, size_t adapterCount, size_t deviceCount) {
    Device device;
    device.type = Meaning(DeviceKinds(), entry.value("kind", "drive"));
    device.vendor = entry.value("vendor", "");
    device.product = entry.value("product", "");
    device.name = entry.value("name", device.product);
    device.description = entry.value("description", "");
    device.flags = Traits(entry, DeviceTraits()) | (device.type == kDeviceTypeOther ? 0 : kDeviceSupported);
    device.nasFlags = entry.value("nasFlags", 0UL);
    // The default is adapter 0, which must exist too; ReadHardware sees to that. The value stays
    // JSON so that Index can quote it in its fault.
    device.adapter = Index(entry.value("adapter", json(0)), adapterCount, "adapter");
    device.offline = entry.value("offline", false);
    if (entry.contains("tape")) device.tape = ReadTape(entry.at("tape"));
    // For other kinds the drives and slots stay empty, so code that walks these lists needs no
    // test of the type.
    if (IsChangerType(device.type)) {
        device.firstSlotNo = entry.value("firstSlot", BYTE{1});
        device.drives = Indexes(List(entry, "drives"), deviceCount, "device");
        ReadSlots(entry, device);
    }
    return device;
}

// Gives each drive the way back to its changer, on which Hardware::Home depends. It runs once all
// devices are read, since only then is the type of every named drive known.
void PutDrivesIntoChangers(std::vector<Device>& devices) {
    for (size_t id = 0; id < devices.size(); ++id) {
        for (const WORD drive : devices[id].drives) {
            Require(IsDriveType(devices[drive].type), "a changer's drive is no drive");
            devices[drive].changer = static_cast<WORD>(id);
            devices[drive].flags |= kDeviceInChanger;
        }
    }
}

// The first member decides whether this is a RAID of changers or of drives, and all members are
// marked accordingly. That needs the finished device list, which is why RAIDs are read after it.
Raid ReadRaid(const json& entry, std::vector<Device>& devices) {
    Raid raid;
    raid.name = entry.at("name").get<std::string>();
    raid.level = entry.value("level", WORD{0});
    raid.members = Indexes(entry.at("members"), devices.size(), "device");
    Require(!raid.members.empty() && raid.members.size() <= kMaxRaidMembers, "a RAID needs 1 to 16 members");
    if (IsChangerType(devices[raid.members.front()].type)) raid.flags = kDeviceRaidMember;
    // The RAID's own flags are set only for changers, so here they tell the two sorts apart.
    for (const WORD member : raid.members) devices[member].flags |= raid.flags ? kDeviceRaidMember : kDeviceRaidDrive;
    return raid;
}

// The first key found decides the kind, in the order "changer", "raidOfChangers", "raids". The
// indexes in the group then point into devices or raids according to that kind, so kind and
// indexes must be set together.
Group ReadGroup(const json& entry, const Hardware& hardware) {
    Group group;
    group.name = entry.at("name").get<std::string>();
    if (entry.contains("changer")) {
        group.changer = Index(entry.at("changer"), hardware.devices.size(), "device");
        const bool raid = !hardware.devices[group.changer].tapeSets.empty();
        group.kind = raid ? kGroupOfRaidChanger : kGroupOfChanger;
        group.raidChangerType = raid ? kRaidInChanger : 0;
    } else if (entry.contains("raidOfChangers")) {
        group.kind = kGroupOfRaidChanger;
        group.changer = Index(entry.at("raidOfChangers"), hardware.raids.size(), "RAID");
        group.raidChangerType = kRaidOfChangers;
    } else if (entry.contains("raids")) {
        group.kind = kGroupOfRaid;
        group.members = Indexes(entry.at("raids"), hardware.raids.size(), "RAID");
    } else {
        // The kind keeps its default, a group of drives. Without "drives" the group is valid but
        // has no device.
        group.members = Indexes(List(entry, "drives"), hardware.devices.size(), "device");
    }
    return group;
}

// Reads each server's entry and drops the result, so that a fault shows when the site is loaded
// and not when a server is first used. It works on the site passed in, as Site::Current is not
// allowed here.
const SiteCheck kCheck([](const Site& site) {
    for (const json& entry : site.Section("tapeServers")) ReadHardware(entry);
});

}  // namespace

// The order of the steps is fixed by the references: devices name adapters, changers name drives,
// RAIDs name devices, and groups name devices and RAIDs. Each step checks its indexes against
// lists that are already filled.
Hardware ReadHardware(const json& entry) {
    Hardware hardware;
    hardware.primary = entry.value("primary", true);
    hardware.changerSupport = entry.value("changerSupport", true);
    hardware.raidSupport = entry.value("raidSupport", true);
    hardware.slotUpdates = entry.value("slotUpdates", true);
    hardware.deviceSharing = entry.value("deviceSharing", false);

    for (const json& adapter : List(entry, "adapters")) {
        hardware.adapters.push_back(
            {adapter.at("name").get<std::string>(), adapter.value("driver", ""), adapter.value("backupToDisk", false)});
    }
    const json& devices = List(entry, "devices");
    // Devices that name no adapter refer to number 0, so a list of devices without any adapters
    // gets one made up for it.
    if (hardware.adapters.empty() && !devices.empty()) hardware.adapters.push_back({"SCSI adapter", "", false});
    for (const json& device : devices) {
        hardware.devices.push_back(ReadDevice(device, hardware.adapters.size(), devices.size()));
    }
    PutDrivesIntoChangers(hardware.devices);
    for (const json& raid : List(entry, "raids")) hardware.raids.push_back(ReadRaid(raid, hardware.devices));
    for (const json& group : List(entry, "groups")) hardware.groups.push_back(ReadGroup(group, hardware));
    return hardware;
}

}  // namespace host::tape
