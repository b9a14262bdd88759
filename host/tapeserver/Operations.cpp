/*
 * Carries out the operations on a tape server's media and devices. Perform checks the place and
 * the offline state and passes the work to one function per operation. Each returns a Refusal,
 * which is empty on success and otherwise the reason for the user; a refused operation leaves the
 * hardware unchanged. Changes to a slot go through ChangeTapeAt, directly or by SetDrive, so that
 * the slot is stamped.
 */
#include "host/tapeserver/Operations.h"

#include <algorithm>
#include <ctime>
#include <utility>

namespace host::tape {
namespace {

constexpr Refusal kDone;
constexpr Refusal kNoTape = "There is no media in this drive or slot.";
constexpr ULONGLONG kExerciseMilliseconds = 20'000;
constexpr DWORD kRandomIdCount = 0xFFFF;

Tape BlankTape(const std::string& serial) {
    Tape tape;
    tape.serial = serial;
    tape.flags = kTapeBlank;
    return tape;
}

// Lists each tape position once. Drives inside a changer are left out, because a loaded one would
// lead to the tape of its slot a second time.
std::vector<Place> AllPlaces(const Hardware& hardware) {
    std::vector<Place> places;
    for (WORD id = 0; id < static_cast<WORD>(hardware.devices.size()); ++id) {
        const Device& device = hardware.devices[id];
        if (IsDriveType(device.type) && !device.changer) places.push_back({id});
        for (int slot = 0; slot < std::ssize(device.slots); ++slot) places.push_back({id, slot});
    }
    return places;
}

Refusal CheckWritable(const Hardware& hardware, Place place) {
    const std::optional<Tape>& tape = hardware.TapeAt(place);
    if (!tape) return kNoTape;
    if (tape->flags & kTapeCleaning) return "A cleaning tape cannot be written.";
    return tape->flags & kTapeWriteProtected ? "The media is write-protected." : kDone;
}

Refusal Erase(Hardware& hardware, Place place) {
    if (const Refusal refusal = CheckWritable(hardware, place); !refusal.empty()) return refusal;
    std::optional<Tape>& tape = hardware.ChangeTapeAt(place);
    // The new tape is built from the old serial before the assignment replaces the old one. Name,
    // pool and contents are gone afterwards.
    tape = BlankTape(tape->serial);
    return kDone;
}

Refusal Format(Hardware& hardware, Place place, const std::string& name) {
    if (name.empty()) return "The media needs a name.";
    // Erase brings its own refusals and clears the old data. The name is tested before it, so that
    // a missing name does not cost the tape its contents.
    if (const Refusal refusal = Erase(hardware, place); !refusal.empty()) return refusal;
    Tape& tape = *hardware.ChangeTapeAt(place);
    tape.name = name;
    tape.flags = 0;
    tape.sequence = 1;
    tape.formatted = static_cast<DWORD>(std::time(nullptr));
    // The result lies between 1 and 65535 and is never 0, the value of a tape without an id: a sum
    // of 65535 leaves 0 and gives 1. Adding the clock keeps slots formatted within the same tick
    // apart.
    tape.randomId = (GetTickCount() + hardware.clock) % kRandomIdCount + 1;
    return kDone;
}

Refusal Pool(Hardware& hardware, Place place, const std::string& pool) {
    if (!hardware.TapeAt(place)) return kNoTape;
    hardware.ChangeTapeAt(place)->pool = pool;
    return kDone;
}

Refusal Copy(Hardware& hardware, Place source) {
    if (!HoldsNamedTape(hardware.FlagsAt(source))) return "Only formatted media can be copied.";
    for (const Place place : AllPlaces(hardware)) {
        // The target must be blank and neither protected nor hidden. Blank also implies that a
        // tape is there, so it can be dereferenced below, and that it is not the source, which is
        // formatted.
        if ((hardware.FlagsAt(place) & (kTapeBlank | kTapeWriteProtected | kSlotHidden)) != kTapeBlank) continue;
        Tape copy = *hardware.TapeAt(source);
        // The target keeps its own serial; name, random id, sequence and size come from the
        // source, and these are what Compare looks at.
        copy.serial = hardware.TapeAt(place)->serial;
        copy.flags = 0;
        hardware.ChangeTapeAt(place) = std::move(copy);
        return kDone;
    }
    return "The server has no blank media to copy to.";
}

Refusal Compare(const Hardware& hardware, Place source) {
    const std::optional<Tape>& tape = hardware.TapeAt(source);
    if (!tape) return kNoTape;
    const bool copied = std::ranges::any_of(AllPlaces(hardware), [&](Place place) {
        const std::optional<Tape>& other = hardware.TapeAt(place);
        // The addresses are compared because the source is in the list too, and a loaded drive
        // leads to the same object as its slot.
        return other && &other != &tape && other->name == tape->name && other->randomId == tape->randomId &&
               other->sequence == tape->sequence && other->megabytes == tape->megabytes;
    });
    return copied ? kDone : "No other media of this server has the same contents.";
}

// Returns at once and only notes the end of the busy time, which FlagsAt compares with the current
// tick count. For a changer, or one of its slots, all its drives become busy.
Refusal Exercise(Hardware& hardware, Place place) {
    Device& device = hardware.devices[place.device];
    const ULONGLONG until = GetTickCount64() + kExerciseMilliseconds;
    if (IsDriveType(device.type)) device.busyUntil = until;
    for (const WORD drive : device.drives) hardware.devices[drive].busyUntil = until;
    return kDone;
}

void SetDrive(Hardware& hardware, Place slot, WORD drive) {
    // Called only for the stamp: the tape stays in the slot, but loading or unloading counts as a
    // change of it.
    hardware.ChangeTapeAt(slot);
    hardware.devices[slot.device].slots[slot.slot].drive = drive;
}

// The slots that an operation on a place concerns: all of a changer, one, or that of a loaded drive.
std::vector<Place> SlotsOf(const Hardware& hardware, Place place) {
    const Place home = hardware.Home(place);
    if (home.slot != Place::kNoSlot) return {home};
    std::vector<Place> slots;
    for (int slot = 0; slot < std::ssize(hardware.devices[home.device].slots); ++slot)
        slots.push_back({home.device, slot});
    return slots;
}

Refusal Eject(Hardware& hardware, Place place) {
    Device& device = hardware.devices[place.device];
    // A tape held by the drive itself moves to ejected, from where Load can bring it back. A tape
    // from a changer never left its slot, so there only the link to the drive is cleared, for a
    // whole changer on all loaded slots.
    if (device.tape) {
        device.ejected = std::exchange(device.tape, std::nullopt);
        return kDone;
    }
    bool ejected = false;
    for (const Place slot : SlotsOf(hardware, place)) {
        if ((hardware.FlagsAt(slot) & kTapeInDrive) == 0) continue;
        SetDrive(hardware, slot, kNoDrive);
        ejected = true;
    }
    return ejected ? kDone : "The media is not in a drive.";
}

Refusal Load(Hardware& hardware, Place place) {
    Device& device = hardware.devices[place.device];
    if (place.slot == Place::kNoSlot) {
        if (device.tape || !device.ejected) return "There is no ejected media to load.";
        device.tape = std::exchange(device.ejected, std::nullopt);
        return kDone;
    }
    if (!hardware.TapeAt(place)) return kNoTape;
    if (hardware.FlagsAt(place) & kTapeInDrive) return "The media is in a drive already.";
    for (const WORD drive : device.drives) {
        // For a loaded drive TapeAt finds the tape in the slot, so drives in use are passed over
        // along with offline ones.
        if (hardware.devices[drive].offline || hardware.TapeAt({drive})) continue;
        SetDrive(hardware, place, drive);
        return kDone;
    }
    return "No drive of the changer is free.";
}

// Works both ways: a slot that holds a tape gives it up, while any other place receives a new
// blank tape in the first free slot that belongs to it.
Refusal Import(Hardware& hardware, Place place) {
    if (place.slot != Place::kNoSlot && hardware.TapeAt(place)) {
        // The drive is released first; otherwise the emptied slot would still claim it.
        SetDrive(hardware, place, kNoDrive);
        hardware.ChangeTapeAt(place).reset();
        return kDone;
    }
    for (const Place slot : SlotsOf(hardware, place)) {
        if (hardware.FlagsAt(slot) & (kHoldsTape | kSlotHidden)) continue;
        // The right side is evaluated first: at clock 7 the serial is NEW7, and the change then
        // moves the clock to 8, so the next import gets another serial.
        hardware.ChangeTapeAt(slot) = BlankTape("NEW" + std::to_string(hardware.clock));
        return kDone;
    }
    return "The changer has no empty slot.";
}

Refusal Inventory(Hardware& hardware, Place place) {
    for (const Place slot : SlotsOf(hardware, place)) {
        // The flag can only come from a tape, so the pointer is good. Slots without the flag are
        // not touched and keep their stamp.
        if (hardware.FlagsAt(slot) & kTapeNotInventoried) hardware.ChangeTapeAt(slot)->flags &= ~kTapeNotInventoried;
    }
    return kDone;
}

Refusal Mount(Hardware& hardware, Place place) {
    for (const Place slot : SlotsOf(hardware, place)) {
        // Each tape is switched on its own: in a changer with both sorts, the mounted ones become
        // dismounted and the others mounted.
        if (hardware.TapeAt(slot)) hardware.ChangeTapeAt(slot)->flags ^= kTapeDismounted;
    }
    return kDone;
}

Refusal AddGroup(Hardware& hardware, const std::string& name) {
    if (name.empty()) return "The group needs a name.";
    if (hardware.FindGroup(name)) return "A group of that name exists already.";
    // The new group is one of drives without members, so a check of it reports that it has no
    // device until drives are added.
    hardware.groups.emplace_back().name = name;
    ++hardware.configuration;
    return kDone;
}

}  // namespace

Refusal Perform(Hardware& hardware, Operation operation, Place place, const std::string& text) {
    // Handled before the checks because a group has no place, and the one passed along need not
    // exist.
    if (operation == Operation::AddGroup) return AddGroup(hardware, text);
    if (!hardware.Has(place)) return "The device is no longer there.";
    Device& device = hardware.devices[place.device];
    if (device.offline && operation != Operation::Online) return "The device is offline.";

    switch (operation) {
        case Operation::Format: return Format(hardware, place, text);
        case Operation::Erase: return Erase(hardware, place);
        case Operation::Pool: return Pool(hardware, place, text);
        case Operation::Copy: return Copy(hardware, place);
        case Operation::Compare: return Compare(hardware, place);
        case Operation::Exercise: return Exercise(hardware, place);
        case Operation::Eject: return Eject(hardware, place);
        case Operation::Load: return Load(hardware, place);
        case Operation::Import: return Import(hardware, place);
        case Operation::Inventory: return Inventory(hardware, place);
        case Operation::Mount: return Mount(hardware, place);
        case Operation::Compression: device.compression = !device.compression; return kDone;
        // Online and Offline end here. A new operation needs a case of its own, or it would bring
        // the device online.
        default: device.offline = operation == Operation::Offline; return kDone;
    }
}

// Exchanges whatever the two places hold; with one of them empty this is a move. Both places must
// exist, as nothing is checked here.
void SwapTapes(Hardware& hardware, Place first, Place second) {
    for (const Place place : {first, second}) {
        // The link to a drive belongs to the slot and not to the tape, so without this the drive
        // would seem to hold the other tape after the swap.
        if (place.slot != Place::kNoSlot) SetDrive(hardware, place, kNoDrive);
    }
    std::swap(hardware.ChangeTapeAt(first), hardware.ChangeTapeAt(second));
}

}  // namespace host::tape
