// The commands of the device objects: when each is offered, and what it has the tape server do.

#include <algorithm>

#include "DT/platform/DeviceIds.h"
#include "DT/platform/MenuRow.h"
#include "framework/App.h"
#include "framework/Menu.h"
#include "host/devices/Model.h"
#include "host/devices/Prompt.h"
#include "host/site/Faults.h"
#include "host/tapeserver/Serve.h"

using namespace host::devices;
using namespace host::tape;
using Target = CDMObject::Target;

namespace {

constexpr unsigned kSlots = Target::kSlot | Target::kTrackedSlot;
constexpr unsigned kOneTape = Target::kDrive | kSlots;
constexpr unsigned kAnyTape = kOneTape | Target::kRaid | Target::kTapeSet;
// The two masks below build on this one, so a state added here also bars writing and reading.
constexpr DWORD kUnusable = kTapeOffline | kTapeBusy | kTapeDismounted;
constexpr DWORD kUnwritable = kUnusable | kTapeWriteProtected | kTapeCleaning;
constexpr DWORD kNoContents = kUnusable | kTapeBlank | kTapeCleaning | kTapeUnreadable | kTapeForeign;

// A command is left out for a kind that has no rule, and grey while the flags do not suit it.
struct Rule {
    UINT command;
    // A set of Target kinds, so one row can serve several.
    unsigned kinds;
    // All of these flags must be set.
    DWORD needs;
    // One of these flags is enough to grey the command.
    DWORD forbids;
};

// A command may have several rows if its conditions differ by kind. The first match counts, so the
// kinds of such rows must not overlap. For a tracked slot, for example, ejecting needs the tape in
// a drive, while loading forbids it.
constexpr Rule kRules[] = {
    {ID_DM_FORMAT, kAnyTape, kHoldsTape, kUnwritable},
    {ID_DM_ERASE, kAnyTape, kHoldsTape, kUnwritable | kTapeBlank},
    {ID_DM_COPY, kOneTape, kHoldsTape, kNoContents},
    {ID_DM_COMPARE, kOneTape, kHoldsTape, kNoContents},
    {ID_DM_RETENSION, kOneTape, kHoldsTape, kUnusable},
    {ID_DM_COMPRESSION, Target::kDrive, 0, kUnusable},
    {ID_DM_EJECT, Target::kDrive | Target::kSlot, kHoldsTape, kUnusable},
    {ID_DM_EJECT, Target::kTrackedSlot, kTapeInDrive, 0},
    {ID_DM_EJECT, Target::kChanger, 0, 0},
    {ID_DM_LOAD, Target::kDrive, 0, kHoldsTape | kUnusable},
    {ID_DM_LOAD, Target::kSlot, kHoldsTape, kUnusable},
    {ID_DM_LOAD, Target::kTrackedSlot, kHoldsTape, kUnusable | kTapeInDrive},
    {ID_DM_REBUILD, Target::kRaid | Target::kTapeSet, kHoldsTape, kUnusable},
    {ID_DM_INVENTORY, kSlots | Target::kChanger, 0, 0},
    {ID_DM_MOUNT, kSlots, kHoldsTape, 0},
    {ID_DM_MOUNT, Target::kChanger, 0, 0},
    {ID_DM_IMPORT, kSlots | Target::kChanger, 0, 0},
    {ID_DM_CLEAN, Target::kDrive | Target::kChanger, 0, kUnusable},
    {ID_DM_OFFLINE, Target::kDrive, 0, kTapeOffline},
    {ID_DM_ONLINE, Target::kDrive, kTapeOffline, 0},
};

// These are taken out of the menu for a server without changer support.
constexpr UINT kChangerCommands[] = {ID_DM_INVENTORY, ID_DM_MOUNT, ID_DM_IMPORT};

constexpr Question kFormatQuestion{"Format Media", "Formatting destroys all data on the media. Give it a new name.",
                                   23};
constexpr Question kPoolQuestion{"Assign to Media Pool", "Name the pool, or leave the name empty for no pool.", 16};
constexpr Question kGroupQuestion{"Configure Groups", "Name the device group to add to this server.", 8};

// Gives the flags to add to a menu row: PMF_SKIP to leave it out, MF_GRAYED, MF_CHECKED, or 0 for
// a plain one.
UINT MenuFlags(const Target& target, UINT command) {
    // This command concerns the server and not a device, so it is offered whatever the target is.
    if (command == ID_DM_GROUP_CONFIG) return 0;
    const auto* rule = std::ranges::find_if(
        kRules, [&](const Rule& row) { return row.command == command && (row.kinds & target.kind) != 0; });
    if (rule == std::end(kRules)) return PMF_SKIP;
    // A drive that holds a write-protected tape and has no other flag set greys Format, as
    // kUnwritable includes that flag, but offers Copy, as kNoContents does not.
    const bool possible = (target.flags & rule->needs) == rule->needs && (target.flags & rule->forbids) == 0;
    // The check mark tells the present state and stays on a grey row too.
    const bool on = command == ID_DM_COMPRESSION && (target.flags & kTapeCompressed) != 0;
    return (possible ? 0 : MF_GRAYED) | (on ? MF_CHECKED : 0);
}

// Spreads a target over the places to work on: the member drives of a RAID, the places of a tape
// set, or the target's own place. A RAID or set that the hardware does not have gives an empty
// list. A target of kind kNone still gives one place, so that AddGroup runs once.
std::vector<Place> PlacesOf(const Hardware& hardware, const Target& target) {
    const WORD id = target.place.device;
    if (target.kind == Target::kTapeSet) {
        // For a tape set, the slot number of the place is an index into the list of sets.
        const std::vector<std::vector<Place>> sets = hardware.TapeSets(target.raidChangerType, id);
        return target.place.slot < std::ssize(sets) ? sets[target.place.slot] : std::vector<Place>();
    }
    if (target.kind != Target::kRaid) return {target.place};
    std::vector<Place> drives;
    if (id < hardware.raids.size()) {
        for (const WORD drive : hardware.raids[id].members) drives.push_back({drive});
    }
    return drives;
}

// An empty refusal means success, also when there was no place to work on. The first refusal ends
// the loop; what was done at earlier places stays done.
Refusal Send(TSIHANDLE* handle, const Target& target, Operation operation, const char* text) {
    Simulator* server = Connect("DeviceOperation", *handle);
    if (!server) return "The tape engine does not answer.";
    // Read only collects the places. The operations run after it has returned.
    for (const Place place : server->Read([&](const Hardware& hardware) { return PlacesOf(hardware, target); })) {
        if (const Refusal refusal = server->Run(operation, place, text); !refusal.empty()) return refusal;
    }
    return {};
}

// Tells the operator when the server refuses.
BOOL Run(TSIHANDLE* handle, const Target& target, Operation operation, const char* text = "") {
    // No target means nothing to do, and no message either. AddGroup is the exception, since it
    // works on the server as a whole.
    if (target.kind == Target::kNone && operation != Operation::AddGroup) return FALSE;
    const std::string refusal(Send(handle, target, operation, text));
    if (!refusal.empty()) AfxMessageBox(refusal.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return refusal.empty();
}

BOOL AskAndRun(TSIHANDLE* handle, const Target& target, Operation operation, const Question& question) {
    // Run makes the same test, but here it must come before the question, or the user would be
    // asked for nothing.
    if (target.kind == Target::kNone && operation != Operation::AddGroup) return FALSE;
    const std::optional<CString> name = AskForName(question);
    // Without an answer nothing is sent. An answer that is an empty name is sent on, which the
    // pool question relies on.
    return name && Run(handle, target, operation, *name);
}

}  // namespace

// The row is only adjusted: the provider has rules of its own to apply.
BOOL CDMObject::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    // MFC packs the notification code and WM_NOTIFY into one number. A non-null `info` means that
    // it is merely looking for a handler, so there is no row to adjust.
    if (code != static_cast<int>(MAKELONG(DTN_MENU_ITEM_STATE, WM_NOTIFY)) || info) {
        return CCmdTarget::OnCmdMsg(id, code, extra, info);
    }
    PM_STRUCT* row = reinterpret_cast<NMMENUITEMSTATE*>(static_cast<AFX_NOTIFY*>(extra)->pNMHDR)->row;
    // Flags are only added here; those already set on the row stay.
    if (row) row->flags |= MenuFlags(GetTarget(), row->command);
    // FALSE reports the notification as not handled, so its routing can go on.
    return FALSE;
}

// The server's consent is the finding itself: no refusal means that an equal media was found.
// Otherwise Run has already shown the reason.
BOOL CDMObject::Compare(TSIHANDLE* handle) {
    if (!Run(handle, GetTarget(), Operation::Compare)) return FALSE;
    AfxMessageBox("Another media of this server has the same contents.", MB_OK | MB_ICONINFORMATION);
    return TRUE;
}

BOOL CDMObject::Format(TSIHANDLE* handle) {
    return AskAndRun(handle, GetTarget(), Operation::Format, kFormatQuestion);
}

BOOL CDMObject::Erase(TSIHANDLE* handle) {
    // No is the default button, so a hasty Enter erases nothing.
    constexpr UINT kWarning = MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2;
    // The order matters: the kind is tested before the question, and the operation is sent only
    // after a Yes.
    return (GetTarget().kind & kAnyTape) != 0 &&
           AfxMessageBox("Erasing destroys all data on the media. Erase it?", kWarning) == IDYES &&
           Run(handle, GetTarget(), Operation::Erase);
}

BOOL CDMObject::Pool(TSIHANDLE* handle) {
    return AskAndRun(handle, GetTarget(), Operation::Pool, kPoolQuestion);
}

BOOL CDMObject::Copy(TSIHANDLE* handle) {
    return Run(handle, GetTarget(), Operation::Copy);
}

// Retension, Clean and ReBuild all send Exercise, so the server cannot tell them apart by the
// operation.
BOOL CDMObject::Retension(TSIHANDLE* handle) {
    return Run(handle, GetTarget(), Operation::Exercise);
}

// The request carries no on or off; the check mark set by MenuFlags shows the current state.
BOOL CDMObject::Compression(TSIHANDLE* handle) {
    return Run(handle, GetTarget(), Operation::Compression);
}

BOOL CDMObject::Eject(TSIHANDLE* handle) {
    return Run(handle, GetTarget(), Operation::Eject);
}

BOOL CDMObject::Load(TSIHANDLE* handle) {
    return Run(handle, GetTarget(), Operation::Load);
}

BOOL CDMObject::Import(TSIHANDLE* handle) {
    return Run(handle, GetTarget(), Operation::Import);
}

BOOL CDMObject::Inventory(TSIHANDLE* handle) {
    return Run(handle, GetTarget(), Operation::Inventory);
}

BOOL CDMObject::Mount(TSIHANDLE* handle) {
    return Run(handle, GetTarget(), Operation::Mount);
}

BOOL CDMObject::Clean(TSIHANDLE* handle) {
    return Run(handle, GetTarget(), Operation::Exercise);
}

BOOL CDMObject::ReBuild(TSIHANDLE* handle) {
    return Run(handle, GetTarget(), Operation::Exercise);
}

BOOL CDMObject::TurnOnline(TSIHANDLE* handle) {
    return Run(handle, GetTarget(), Operation::Online);
}

BOOL CDMObject::TurnOffline(TSIHANDLE* handle) {
    return Run(handle, GetTarget(), Operation::Offline);
}

// The result is dropped: Run has already told the operator of a refusal.
void dmGrpConfig(TSIHANDLE* handle) {
    AskAndRun(handle, {}, Operation::AddGroup, kGroupQuestion);
}

// A menu that cannot be adjusted stays as it is.
void dmUpdateMenu(CMenu* menu, const char* server) {
    if (host::faults::Hit(__func__) || !menu || !menu->GetSafeHmenu() || !server) return;
    if (!dmGetRaidSupport(server)) menu->DeleteMenu(ID_DM_REBUILD, MF_BYCOMMAND);
    if (dmGetChangerSupport(server)) return;
    // By command, DeleteMenu also finds items in submenus, and an item that is not there does no
    // harm.
    for (const UINT command : kChangerCommands) menu->DeleteMenu(command, MF_BYCOMMAND);
}
