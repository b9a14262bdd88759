/*
 * Runs the tape server's calls against simulated hardware. Each test describes its devices and
 * groups as JSON, which UseHardware makes part of a new site before it hands out a handle for the
 * server. The tests then use the calls that the console uses, and reach for the Simulator itself
 * where tapes have to move without a command.
 */
#include "DT/platform/TapeServer.h"

#include <gtest/gtest.h>

#include <future>

#include "DT/platform/DMObject.h"
#include "DT/platform/Engines.h"
#include "host/devices/PromptIds.h"
#include "host/site/Site.h"
#include "host/tapeserver/Simulator.h"
#include "tests/support/Driver.h"
#include "tests/support/Gallery.h"

namespace {

using namespace host::tape;
using nlohmann::json;

// Replaces the whole site by one Windows server with the given hardware. A SiteError from Replace
// passes to the caller, which the test of refused sites relies on. Asking for "srv" also shows
// that the name is found in either case.
TSIHANDLE* UseHardware(const json& hardware) {
    host::Site::Replace({{"servers", {{{"name", "SRV"}, {"type", "windows"}}}}, {"tapeServers", {{"SRV", hardware}}}});
    return ksGetTsiHandle("srv");
}

// The command gets a writable buffer of the full command size instead of the literal itself. The
// text has to fit into it with its closing null, as lstrcpyA does not check.
int Command(TSIHANDLE* handle, DWORD command, DWORD parameter, const char* text) {
    char buffer[kTsiCommandBufferSize] = "";
    lstrcpyA(buffer, text);
    return TSIExecuteCommand(*handle, command, parameter, buffer);
}

TEST(TapeServer, ASiteThatNamesWhatDoesNotExistIsRefused) {
    for (const char* hardware : {
             R"({"devices": [{"kind": "toaster"}]})",
             R"({"devices": [{"adapter": 1}]})",
             R"({"devices": [{"kind": "changer", "drives": [0]}]})",
             R"({"devices": [{"kind": "changer", "slots": 2, "tapes": [{"slot": 2}]}]})",
             R"({"devices": [{"kind": "changer", "slots": 70000}]})",
             R"({"raids": [{"name": "R", "members": []}]})",
             R"({"groups": [{"name": "G", "changer": 0}]})",
         }) {
        EXPECT_THROW(UseHardware(json::parse(hardware)), host::SiteError) << hardware;
    }
}

TEST(TapeServer, TellsWhichGroupsCanTakeAJob) {
    TSIHANDLE* handle = UseHardware(json::parse(R"({
        "devices": [{}, {"offline": true}, {"is": ["fileSystem"]}],
        "groups": [{"name": "BOTH", "drives": [0, 1]}, {"name": "DOWN", "drives": [1]}, {"name": "NONE"},
                   {"name": "DISK", "drives": [2]}]})"));
    // One usable drive is enough: drive 1 is offline, but drive 0 makes BOTH ready. DOWN has the
    // offline drive alone and NONE has no drive, and each has its own error code.
    EXPECT_EQ(Command(handle, 200, 0, "BOTH"), 0);
    EXPECT_EQ(Command(handle, 200, 0, "DOWN"), 232);
    EXPECT_EQ(Command(handle, 200, 0, "NONE"), 247);
    EXPECT_EQ(Command(handle, 201, 0, ""), 0);
    EXPECT_NE(Command(handle, 5000, 8, "DISK"), 0);
    EXPECT_EQ(Command(handle, 5000, 8, "BOTH"), 0);
    // "D*" covers DOWN and DISK, and DISK is ready. "DO*" leaves DOWN alone, so the answer turns.
    EXPECT_TRUE(ksIsTapeDeviceGroupReady("SRV", "D*", "*", 0, 0, 0));
    EXPECT_FALSE(ksIsTapeDeviceGroupReady("SRV", "DO*", "*", 0, 0, 0));
    DWORD drives = 0;
    EXPECT_EQ(TSIGetGroupDriveCount(*handle, "BOTH", &drives), 0);
    // The count includes the offline drive.
    EXPECT_EQ(drives, 2U);
}

TEST(TapeServer, StopsAndStartsWithTheConsolesEngineSwitch) {
    TSIHANDLE* handle = UseHardware(LargeChanger(1));
    const auto turn = [](EngineState state) {
        ksChangeKestruneServerStatus(nullptr, EngineBit(Engine::Tape), state, "SRV", ServerType::Windows, nullptr, 0,
                                     0);
    };
    WORD count = 0;
    turn(EngineState::Stopped);
    EXPECT_EQ(ksGetTsiHandle("SRV"), nullptr);
    // The handle from before the stop is used on purpose: it must give an error, not the old
    // groups.
    EXPECT_NE(ExtUniTSIGetNumberOfGroups(*handle, &count, nullptr), 0);
    turn(EngineState::Running);
    EXPECT_EQ(ExtUniTSIGetNumberOfGroups(*ksGetTsiHandle("SRV"), &count, nullptr), 0);
}

TEST(TapeServer, CallsBackOnAnotherThreadOnceForEachRegistration) {
    // Static, because the callback is passed as a plain function pointer and so can capture
    // nothing.
    static std::promise<DWORD> caller;
    const auto callback = [](const _TSI_SLOT_UPDATE*) {
        caller.set_value(GetCurrentThreadId());  // Throws at a second call.
        return 0;
    };
    const _TSI_SLOT_UPDATE_REQUEST request{sizeof request, 1, callback, {}};
    ASSERT_EQ(ExtUniTSIRegisterSlotUpdateCB(*UseHardware(LargeChanger(5)), 0, &request), 0);
    Simulator& server = *Simulator::Find("SRV");
    server.SwapTapes({0, 0}, {0, 1});
    // Waits for the first callback, which must be over before the second swap. The registration is
    // then used up.
    EXPECT_NE(caller.get_future().get(), GetCurrentThreadId());
    server.SwapTapes({0, 0}, {0, 1});
    // Gives a wrong second callback the time to arrive while the test still runs.
    server.WaitForCallbacks();
}

TEST(Gallery, DeviceNamePrompt) {
    // The expectation has to stand before dmGrpConfig, which brings up the dialog.
    ui::ExpectDialog(IDD_DM_PROMPT, [](ui::Window dialog) { gallery::Check(dialog); });
    dmGrpConfig(UseHardware(json::object()));
}

}  // namespace
