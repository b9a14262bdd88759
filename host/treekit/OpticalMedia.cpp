/*
 * Asks a server's tape engine what a library slot holds and keeps one CDMMedia for each server,
 * library and slot. A later call refreshes that object in place, so pointers given out earlier
 * stay good and show the new content.
 */
#include "host/treekit/OpticalMedia.h"

#include <cstdlib>
#include <map>
#include <tuple>

#include "DT/platform/DMDevices.h"
#include "DT/platform/DMMedia.h"
#include "DT/platform/TapeServer.h"
#include "framework/ScopeExit.h"

namespace host {

CDMMedia* ReadOpticalMedia(const CString& server, WORD libraryId, WORD slot) {
    const TSIHANDLE* handle = ksGetTsiHandle(server);
    _TSI_DEVICE_INFO_EX device{};
    if (!handle || TSIGetDeviceInfo2(*handle, libraryId, &device) != 0) return nullptr;
    // Runs on each return below, and after GetChangerType has used the device.
    const ScopeExit release{[&device] {
        std::free(device.driveIds);
        std::free(device.sharedDriveIds);
    }};

    _TSI_SLOT_INFO_EX content{};
    WORD count = 1;
    if (TSIGetSlotRangeInfo2(*handle, libraryId, slot, &count, 0, &content) != 0 || count == 0) return nullptr;

    static std::map<std::tuple<std::string, WORD, WORD>, std::unique_ptr<CDMMedia>> known;
    // The first successful reading of a slot creates a null entry here, which the else branch
    // fills.
    std::unique_ptr<CDMMedia>& media = known[{server.Str(), libraryId, slot}];
    if (media) {
        media->SetData(content.tape, content.flags);
    } else {
        const BYTE type = CDMChgDev{device, libraryId, nullptr}.GetChangerType();
        const CDMMedia::SlotPlace place{libraryId, device.mediaFlags, dmGetDMSlotNo(slot, type), type, 0};
        media = std::make_unique<CDMMedia>(content.tape, content.flags, place);
    }
    return media.get();
}

}  // namespace host
