// The handles of the tape server interface, its general command and the callback registration.

#include <shlwapi.h>

#include <algorithm>
#include <cstring>

#include "host/tapeserver/Serve.h"

using namespace host::tape;

namespace {

// A server that is known but whose engine is not running counts as not found, so no handle is
// given out for it.
Simulator* FindRunning(const char* server) {
    Simulator* simulator = Simulator::Find(server);
    return simulator && simulator->Engine() == TapeEngine::Running ? simulator : nullptr;
}

int CheckGroup(const Hardware& hardware, const Group& group) {
    const std::vector<WORD> drives = hardware.DrivesOf(group);
    // This test comes first because all_of holds for an empty list, and a group without drives
    // would be reported as offline.
    if (drives.empty()) return kTsiGroupHasNoDevice;
    const auto offline = [&](WORD id) {
        const Device& drive = hardware.devices[id];
        // A drive inside a changer is out of reach as soon as the changer is offline, even when
        // the drive itself is online.
        return drive.offline || (drive.changer && hardware.devices[*drive.changer].offline);
    };
    return std::ranges::all_of(drives, offline) ? kTsiGroupOffline : kOk;
}

// kOk when any group that matches the pattern can be used.
int CheckGroups(const Hardware& hardware, const char* pattern) {
    // This start value is the answer when no group matches. Among several failing groups the last
    // one decides the code; after the first usable group the others are no longer looked at.
    int result = kTsiGroupHasNoDevice;
    for (const Group& group : hardware.groups) {
        if (result != kOk && PathMatchSpecA(group.name.c_str(), pattern)) result = CheckGroup(hardware, group);
    }
    return result;
}

// Only plain tape drives interleave streams.
bool CannotMultiplex(const Hardware& hardware, const Group& group) {
    // The kind is tested first because DrivesOf gives a RAID only as a single drive, which may
    // look like a plain one. A group of drives without members passes, since any_of finds nothing
    // in an empty list.
    return group.kind == kGroupOfRaid || group.kind == kGroupOfRaidChanger ||
           std::ranges::any_of(hardware.DrivesOf(group), [&](WORD id) {
               const Device& drive = hardware.devices[id];
               return drive.type == kDeviceTypeOpticalDrive || (drive.flags & (kFileSystemDevice | kDeviceNdmp)) != 0;
           });
}

// The buffer serves both ways: the group commands read a name from it, the device and sharing
// commands write their answer into it. For a device's text it must hold kTsiCommandBufferSize
// bytes.
int Execute(const Hardware& hardware, DWORD command, DWORD parameter, char* buffer) {
    // The parameter is a device id only for the device commands; an id past the end gives null,
    // which they answer with kNoSuchObject. The other commands leave this pointer alone.
    const Device* device = parameter < hardware.devices.size() ? &hardware.devices[parameter] : nullptr;
    // Copying bytes spares the offset from having to be aligned for a DWORD.
    const auto put = [&](size_t offset, DWORD value) { std::memcpy(buffer + offset, &value, sizeof value); };
    switch (command) {
        // The text must first be the name of a group, so an unknown one gets kNoSuchObject and not
        // the code for a group without devices.
        case kTsiCheckGroup: return hardware.FindGroup(buffer) ? CheckGroups(hardware, buffer) : kNoSuchObject;
        case kTsiCheckAnyGroup: return CheckGroups(hardware, "*");
        case kTsiMultiplexing: {
            // With another parameter the answer is kOk and the buffer is not read.
            if (parameter != kMultiplexCheckGroup) return kOk;
            const Group* group = hardware.FindGroup(buffer);
            return group && !CannotMultiplex(hardware, *group) ? kOk : kNoSuchObject;
        }
        case kTsiDeviceText:
            if (device) lstrcpynA(buffer, device->description.c_str(), kTsiCommandBufferSize);
            return device ? kOk : kNoSuchObject;
        case kTsiDeviceNasInfo:
            if (device) put(kNasFlagsOffset, device->nasFlags);
            return device ? kOk : kNoSuchObject;
        case kTsiDeviceSharing: put(0, hardware.deviceSharing); return kOk;
        default: return kTsiNotSupported;
    }
}

}  // namespace

TSIHANDLE* ksGetTsiHandle(const char* server) {
    Simulator* simulator = host::faults::Hit(__func__) ? nullptr : FindRunning(server);
    return simulator ? simulator->Handle() : nullptr;
}

TSIHANDLE* ksCreateTsiHandle(const char* server) {
    Simulator* simulator = host::faults::Hit(__func__) ? nullptr : FindRunning(server);
    if (!simulator) return nullptr;
    // This is what sets the function apart from ksGetTsiHandle, which hands out the handle without
    // opening it. The counterpart is CloseHandle in ksDestroyTsiHandle.
    simulator->OpenHandle();
    return simulator->Handle();
}

void ksDestroyTsiHandle(const char* server) {
    // The lookup does not ask for a running engine, so a handle can still be closed after the
    // engine has stopped.
    if (Simulator* simulator = Simulator::Find(server)) simulator->CloseHandle();
}

BOOL ksIsTapeSvrInitializing(const char* server) {
    const Simulator* simulator = Simulator::Find(server);
    return simulator && simulator->Engine() == TapeEngine::Starting;
}

BOOL ksIsTapeDeviceGroupReady(const char* server, const char* group, const char* /*tape*/, WORD /*randomId*/,
                              WORD /*sequence*/, WORD /*jobType*/) {
    const Simulator* simulator = host::faults::Hit(__func__) ? nullptr : FindRunning(server);
    // A null or empty group asks whether any group at all is ready.
    const char* pattern = group && *group ? group : "*";
    return simulator && simulator->Read([&](const Hardware& all) { return CheckGroups(all, pattern); }) == kOk;
}

BOOL IsUnixTSIHandle(TSIHANDLE handle) {
    const Simulator* simulator = Simulator::FromHandle(handle);
    return simulator && simulator->Type() == ServerType::Unix;
}

BOOL IsValidUniTSIHandle(TSIHANDLE handle) {
    return Simulator::FromHandle(handle) != nullptr;
}

int TSIExecuteCommand(TSIHANDLE handle, DWORD command, DWORD parameter, void* buffer) {
    Simulator* server = Connect(__func__, handle);
    if (!server) return kNoConnection;
    // The callbacks belong to the server's signals and not to its hardware, so this command is
    // dealt with before Execute, which sees the hardware as const.
    if (command == kTsiUnregisterSlotUpdates) {
        server->Signals().EndAll();
        return kOk;
    }
    const int result = server->Read(
        [&](const Hardware& hardware) { return Execute(hardware, command, parameter, static_cast<char*>(buffer)); });
    if (result == kOk && command == kTsiDeviceText) server->Reply(__func__, buffer, kTsiCommandBufferSize);
    return result;
}

int ExtUniTSIRegisterSlotUpdateCB(TSIHANDLE handle, DWORD /*reserved*/, const _TSI_SLOT_UPDATE_REQUEST* request) {
    Simulator* server = Connect(__func__, handle);
    if (!server) return kNoConnection;
    // The size is compared before the callback is read, so a request built with another layout is
    // refused first.
    if (!request || request->size != sizeof *request || !request->callback) return kBadRequest;
    // The request has been checked by now, so a malformed one gets kBadRequest even from a server
    // without slot updates.
    if (!server->Read([](const Hardware& hardware) { return hardware.slotUpdates; })) return kTsiNotSupported;
    server->Signals().Register(*request);
    return kOk;
}
