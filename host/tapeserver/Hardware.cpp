/*
 * Answers where a tape is kept, which flags a place shows and which drives stand behind a group.
 * TapeAt and ChangeTapeAt both go through Home, so a loaded drive and its slot lead to the same
 * Tape object, and FlagsAt builds on that. Has and TapeSets check the ids they are given; the
 * other functions index the lists directly, so a Place from outside must pass Has first.
 */
#include "host/tapeserver/Hardware.h"

#include <algorithm>

namespace host::tape {

bool Hardware::Has(Place place) const {
    // A negative slot other than kNoSlot becomes a huge number in the cast and fails the
    // comparison.
    return place.device < devices.size() &&
           (place.slot == Place::kNoSlot || static_cast<size_t>(place.slot) < devices[place.device].slots.size());
}

Place Hardware::Home(Place place) const {
    const std::optional<WORD> changer = devices[place.device].changer;
    if (!changer) return place;
    const std::vector<Slot>& slots = devices[*changer].slots;
    const auto loaded = std::ranges::find(slots, place.device, &Slot::drive);
    // If slot 5 of changer 0 is loaded in drive 2, the place {2, kNoSlot} becomes {0, 5}. An empty
    // drive is its own home.
    return loaded == slots.end() ? place : Place{*changer, static_cast<int>(loaded - slots.begin())};
}

const std::optional<Tape>& Hardware::TapeAt(Place place) const {
    const Place home = Home(place);
    const Device& device = devices[home.device];
    return home.slot == Place::kNoSlot ? device.tape : device.slots[home.slot].tape;
}

std::optional<Tape>& Hardware::ChangeTapeAt(Place place) {
    const Place home = Home(place);
    Device& device = devices[home.device];
    if (home.slot == Place::kNoSlot) return device.tape;
    // The clock moves before the stamp, so a later change has a higher number. The stamp is set by
    // the call itself, whether or not the caller then alters the tape.
    device.slots[home.slot].changedAt = ++clock;
    return device.slots[home.slot].tape;
}

DWORD Hardware::FlagsAt(Place place) const {
    const Device& device = devices[place.device];
    const std::optional<Tape>& tape = TapeAt(place);
    DWORD flags = tape ? tape->flags | kHoldsTape : 0;
    if (place.slot != Place::kNoSlot) {
        const Slot& slot = device.slots[place.slot];
        if (slot.drive != kNoDrive) flags |= kTapeInDrive;
        if (slot.hidden) flags |= kSlotHidden;
        // A slot ends here: offline, compression and busy are states of a device, and are shown
        // only for a place without a slot.
        return flags;
    }
    if (device.offline) flags |= kTapeOffline;
    if (device.compression) flags |= kTapeCompressed;
    if (GetTickCount64() < device.busyUntil) flags |= kTapeBusy;
    return flags;
}

// The pointer leads into the groups list and is good only until that list changes.
const Group* Hardware::FindGroup(const std::string& name) const {
    const auto found = std::ranges::find_if(
        groups, [&](const Group& group) { return lstrcmpiA(group.name.c_str(), name.c_str()) == 0; });
    return found == groups.end() ? nullptr : &*found;
}

std::vector<WORD> Hardware::DrivesOf(const Group& group) const {
    if (group.kind == kGroupOfDrives) return group.members;
    if (group.kind == kGroupOfChanger) return devices[group.changer].drives;

    // A RAID writes one stream, so its first drive stands for it.
    std::vector<WORD> drives;
    if (group.kind == kGroupOfRaid) {
        // ReadRaid refuses a RAID without members, so front has something to return.
        for (const WORD raid : group.members) drives.push_back(raids[raid].members.front());
        return drives;
    }
    // The changer field has two meanings: for a RAID of changers it is an index into raids,
    // otherwise one into devices.
    const WORD changer =
        group.raidChangerType == kRaidOfChangers ? raids[group.changer].members.front() : group.changer;
    if (!devices[changer].drives.empty()) drives.push_back(devices[changer].drives.front());
    return drives;
}

std::vector<std::vector<Place>> Hardware::TapeSets(WORD raidChangerType, WORD id) const {
    std::vector<std::vector<Place>> sets;
    if (raidChangerType == kRaidInChanger && id < devices.size()) {
        for (const std::vector<WORD>& slots : devices[id].tapeSets) {
            std::vector<Place>& set = sets.emplace_back();
            for (const WORD slot : slots) set.push_back({id, slot});
        }
    } else if (raidChangerType == kRaidOfChangers && id < raids.size()) {
        // The sets end at the first slot that some member lacks: changers with 10 and 8 slots make
        // 8 sets. The loop relies on the RAID having members, since all_of on an empty set would
        // hold forever.
        for (int slot = 0;; ++slot) {
            std::vector<Place> set;
            for (const WORD member : raids[id].members) set.push_back({member, slot});
            if (!std::ranges::all_of(set, [&](Place place) { return Has(place); })) break;
            sets.push_back(std::move(set));
        }
    }
    return sets;
}

}  // namespace host::tape
