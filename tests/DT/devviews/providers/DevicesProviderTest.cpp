/*
 * Runs the devices provider against a test server and compares the tree it offers with the
 * server's hardware. The tests address nodes by their displayed names, and the fixture's helpers
 * turn those into the provider's own paths. A test typically opens the provider, changes hardware
 * or injects a failed call, refreshes, and reads the children again. The result of Refresh matters
 * as much as the contents: true reports a change, false that the tree stayed as it was.
 */
#include "DT/devviews/providers/Provider.h"
#include "DT/devviews/providers/ProviderIds.h"
#include "DT/platform/Console.h"
#include "DT/platform/TapeRecords.h"
#include "framework/Resources.h"
#include "tests/DT/devviews/providers/ProviderFixture.h"

namespace {

using namespace host::tape;
using DevicesProvider = ProviderFixture;

constexpr char kScsi[] = "Adapter 0: SCSI";

// The server's kind as the provider told it to the current device object, which may read it for anything it shows.
ServerType HostTypeOfCurrent(const Provider& provider) {
    // The using-declaration makes the inherited method nameable here. The pointer taken through
    // ProviderInside still has the type of a CDMProvider member, so it applies to the real object
    // without a cast to the helper struct. ObjectInside works the same way.
    struct ProviderInside : CDMProvider {
        using CDMProvider::GetCurrentObject;
    };
    struct ObjectInside : CDMObject {
        using CDMObject::GetHostType;
    };
    // The cast yields null for a provider of another class; that case and a provider with no
    // current object both end in the exception below.
    const auto* const inside = dynamic_cast<const CDMProvider*>(provider.Get());
    const CDMObject* const object = inside ? (inside->*&ProviderInside::GetCurrentObject)() : nullptr;
    if (!object) throw std::runtime_error("no current object");
    return (object->*&ObjectInside::GetHostType)();
}

TEST_F(DevicesProvider, ListsEachDeviceWhereItBelongs) {
    const Provider devices = OpenDevices();
    EXPECT_EQ(Children(devices), (Texts{kScsi, "Adapter 1: Disk", "Across", "Stripe"}));
    EXPECT_EQ(Children(devices, {kScsi}), (Texts{"Jukebox", "Library", "Mirror (RAID)", "Drive", "Drive"}));
    EXPECT_EQ(Children(devices, {"Adapter 1: Disk"}), Texts{"Scanner"});
    EXPECT_EQ(Children(devices, {kScsi, "Drive"}), Texts{"MONDAY"});
    // Two other children precede the slots, so Slot 1 is at index 2, which later tests use. The
    // numbers belong to the slots, not to list positions: Slot 6 is absent and Slot 7 keeps its
    // number.
    EXPECT_EQ(Children(devices, {kScsi, "Library"}),
              (Texts{"Second", "First", "Slot 1: ZULU", "Slot 2: ALPHA", "Slot 3: <Blank>", "Slot 4: KEEP",
                     "Slot 5: <Empty>", "Slot 7: MONDAY", "Slot 8: <Empty>"}));
    EXPECT_EQ(Children(devices, {kScsi, "Mirror (RAID)"}), (Texts{"Set 1: PAIR", "Set 2: <Empty>"}));
    EXPECT_EQ(Children(devices, {"Across"}), (Texts{"Wide", "Set 1: <Empty>"}));
    EXPECT_EQ(Children(devices, {"Stripe"}), (Texts{"Striped", "Striped"}));
    EXPECT_NE(Everything(devices).find("Notes=Top shelf"), std::string::npos);

    const CString top;
    devices->SetKey(&top);
    DMCursor cursor = 0;
    DMProviderItem item;
    ASSERT_EQ(devices->EnumChild(0, &item, &cursor), S_OK);
    // The cursor from the successful call is passed on, so the failure comes from the index alone.
    EXPECT_EQ(devices->EnumChild(1000, &item, &cursor), E_FAIL) << "an index beyond the children";
}

TEST_F(DevicesProvider, TypeAndFlagsDecideWhetherAndAsWhatADeviceAppears) {
    struct Case {
        DWORD type;
        DWORD flags;
        int children;  // -1: it is not listed.
    };
    // Rows differ in few bits to isolate each effect. For type 5, clearing bit 0x1 keeps the
    // device listed but without children, while adding 0x2, 0x200 or 0x100000 removes it. The same
    // 0x100000 leaves type 6 listed.
    for (const Case row : {Case{5, 0x1, 1},
                           {5, 0x0, 0},
                           {5, 0x201, -1},
                           {5, 0x3, -1},
                           {5, 0x100001, -1},
                           {6, 0x100001, 1},
                           {6, 0x3, -1},
                           {0x1005, 0x0, -1},
                           {0x11, 0x2000001, -1},
                           {0x12, 0x1, 2},
                           {0x12, 0x0, 0},
                           {9, 0x1, -1}}) {
        SCOPED_TRACE(testing::Message() << std::hex << row.type << ' ' << row.flags);
        UseServer(ServerType::Windows, {{"primary", false}, {"devices", {{{"kind", "changer"}, {"slots", 2}}}}});
        Server().Reconfigure([&](Hardware& hardware) {
            hardware.devices[0].type = row.type;
            hardware.devices[0].flags = row.flags;
        });
        const Provider devices = OpenDevices();
        // The adapter is expected even in the -1 rows, since at(0) needs a first top-level node;
        // only the device beneath it may be missing.
        const auto listed = Items(devices, Items(devices, {}).at(0).key.key);
        EXPECT_EQ(listed.empty() ? -1 : std::ssize(Items(devices, listed[0].key.key)), row.children);
        EXPECT_EQ(Property(devices, "Server").Text(), "Member server");
    }
}

TEST_F(DevicesProvider, AFailedSlotRequestLeavesOutOnlyItsOwnSlots) {
    UseServer(ServerType::Windows, LargeChanger(250));
    // Slots arrive in pages of 100, and it is the second page that fails. Of 250 slots, 1 to 100
    // and 201 to 250 remain; with the two entries ahead of them that makes 152 children, and Slot
    // 201 follows directly at index 2 + 100 = 102.
    host::faults::Fail("TSIGetSlotRangeInfo2", 1, 1);
    const Texts contents = Children(OpenDevices(), {"Adapter 0: SCSI adapter", "Library"});
    ASSERT_EQ(contents.size(), 152U);
    EXPECT_EQ(contents[102], "Slot 201: TAPE200");
}

// A RAID whose record cannot be read, and one that its changer lists, stay off the top level; the other RAID stays.
TEST_F(DevicesProvider, LeavesOutARaidThatItCannotReadOrThatItsChangerLists) {
    for (const bool failedRead : {true, false}) {
        SCOPED_TRACE(failedRead ? "failed read" : "listed by its changer");
        UseServer(ServerType::Windows);
        if (failedRead) {
            host::faults::Fail("TSIRAIDGetDeviceInfo2", 1);
        } else {
            // The flag goes on the first RAID, the one shown as "Stripe", so both passes expect
            // the same three nodes.
            Server().Reconfigure([](Hardware& hardware) { hardware.raids[0].flags |= kDeviceRaidChanger; });
        }
        EXPECT_EQ(Children(OpenDevices()), (Texts{kScsi, "Adapter 1: Disk", "Across"}));
    }
}

// The drive's page names its tape, too.
// A RAID of changers lists as members only the changers that the server reports: not a drive, not an unknown id.
TEST_F(DevicesProvider, ShowsOnlyTheKnownChangersAmongTheMembersOfARaidOfChangers) {
    UseServer(ServerType::Windows);
    Server().Reconfigure([](Hardware& hardware) {
        // Members are stored as indexes into the device list, so the iterator's offset from the
        // beginning is the drive's id.
        const auto drive =
            std::ranges::find_if(hardware.devices, [](const Device& device) { return !IsChangerType(device.type); });
        for (Raid& raid : hardware.raids) {
            if (!(raid.flags & kDeviceRaidMember)) continue;
            raid.members.push_back(static_cast<WORD>(drive - hardware.devices.begin()));
            raid.members.push_back(99);
        }
    });
    const Provider devices = OpenDevices();
    EXPECT_EQ(Children(devices), (Texts{kScsi, "Adapter 1: Disk", "Across", "Stripe"}));
    EXPECT_EQ(Children(devices, {"Across"}), (Texts{"Wide"}));
}

TEST_F(DevicesProvider, ConvertsTheTapeNamesOfANetWareServerFromItsCodePage) {
    // Byte 0x9A is a capital U with umlaut in the DOS code pages and 0xDC is the same letter in
    // the Windows one. The same stored bytes must therefore be converted for NetWare and left
    // untouched for Windows.
    for (const auto& [type, shown] :
         {std::pair{ServerType::NetWare, "M\xDCLLER"}, {ServerType::Windows, "M\x9ALLER"}}) {
        UseServer(type);
        ksSetPreferedHost("SRV");
        // One name goes to a slot and to a loaded drive, because the slot's text and the drive's
        // Label are checked separately.
        Server().Run(Operation::Format, {kChanger, 0}, "M\x9ALLER");
        Server().Run(Operation::Format, {kLoadedDrive}, "M\x9ALLER");
        // The tape server's own bit for a tape that it has not inventoried: its name is none to show or convert.
        Server().Reconfigure([](Hardware& hardware) { hardware.devices[kChanger].slots[1].tape->flags |= 0x800000; });
        const Provider devices = OpenDevices();
        EXPECT_EQ(Children(devices, {kScsi, "Library"}).at(2), std::string("Slot 1: ") + shown);
        EXPECT_EQ(Children(devices, {kScsi, "Library"}).at(3), "Slot 2: <Not inventoried>");
        const std::string adapter = Everything(devices, Select(devices, {kScsi}));
        const size_t drive = adapter.find("\nDrive [");
        ASSERT_NE(drive, std::string::npos);
        // The search is confined to the drive's own line; otherwise the same name elsewhere under
        // the adapter could satisfy it.
        EXPECT_NE(
            adapter.substr(drive, adapter.find('\n', drive + 1) - drive).find(std::string(" Label=") + shown + ' '),
            std::string::npos)
            << adapter;
        for (const Texts& device : {Texts{kScsi, "Drive"}, Texts{kScsi, "Library"}}) {
            // Select makes the device the provider's current object, which HostTypeOfCurrent then
            // reads.
            Select(devices, device);
            EXPECT_EQ(HostTypeOfCurrent(devices), type) << device.back();
        }
    }
}

TEST_F(DevicesProvider, ReportsMovedTapesAndBusyDrivesAndOtherwiseKeepsQuiet) {
    const Provider devices = OpenDevices();
    // The first refresh after opening reports a change by itself, so it has to be used up before a
    // quiet refresh can be expected.
    EXPECT_TRUE(Refresh(devices)) << "slots get their display names";
    EXPECT_FALSE(Refresh(devices));

    Server().SwapTapes({kLoadedDrive}, {kChanger, 0});
    Server().Run(Operation::Exercise, {kLoadedDrive});
    EXPECT_TRUE(Refresh(devices));
    EXPECT_EQ(Children(devices, {kScsi, "Drive"}), Texts{"ZULU"});
    EXPECT_EQ(Children(devices, {kScsi, "Library"}).at(2), "Slot 1: MONDAY");
    // Index 3 is the first drive, after the two changers and the RAID. The state has 1 in its high
    // word for the activity and 4 in its low word.
    EXPECT_EQ(Items(devices, Select(devices, {kScsi})).at(3).state, 0x10004U);
    EXPECT_FALSE(Refresh(devices));
}

TEST_F(DevicesProvider, AsksTheCatalogAgainAboutAMovedTapeUntilItAnswers) {
    const Provider devices = OpenDevices();
    // This refresh takes the initial display names out of the way, so that later results reflect
    // the moves and the catalog.
    Refresh(devices);
    const auto inCatalog = [&](const std::string& slot) {
        constexpr std::string_view kField = "In the catalog=";
        const std::string rows = Everything(devices, Select(devices, {kScsi, "Library"}));
        // The search for the field starts at the slot's own row, so the value of an earlier slot
        // is not picked up.
        const size_t value = rows.find(kField, rows.find(slot + " [")) + kField.size();
        return rows.substr(value, rows.find('\n', value) - value);
    };
    EXPECT_EQ(inCatalog("Slot 2: ALPHA"), "Yes");

    // The indexes count from zero: ALPHA goes from Slot 2 to Slot 3. With the catalog failing, the
    // move is still shown, but the tape reads as not catalogued.
    Server().SwapTapes({kChanger, 1}, {kChanger, 2});
    host::faults::Fail("KSDBGetMediaHistory");
    EXPECT_TRUE(Refresh(devices));
    EXPECT_EQ(inCatalog("Slot 3: ALPHA"), "No");
    // Each refresh asks once about each tape that still lacks its history, and no more once it has it.
    int seen = host::faults::CallCount("KSDBGetMediaHistory");
    const auto asked = [&seen] {
        const int now = host::faults::CallCount("KSDBGetMediaHistory");
        // The exchange returns the previous count and stores the new one, so each call gives the
        // requests since the last call. Failed requests count as well.
        return now - std::exchange(seen, now);
    };
    Refresh(devices);
    EXPECT_EQ(asked(), 2);
    host::faults::Heal();
    // No tape has moved since the last refresh; the catalog data alone makes this one report a
    // change.
    EXPECT_TRUE(Refresh(devices)) << "the answer is news";
    EXPECT_EQ(asked(), 2);
    EXPECT_EQ(inCatalog("Slot 3: ALPHA"), "Yes");
    EXPECT_FALSE(Refresh(devices));
    EXPECT_EQ(asked(), 0);
}

TEST_F(DevicesProvider, RebuildsOnOneHandleWhenChangerSupportOrTheHardwareChanges) {
    const Provider devices = OpenDevices();
    Server().Reconfigure([](Hardware& hardware) { hardware.changerSupport = false; });
    EXPECT_TRUE(Refresh(devices));
    EXPECT_EQ(Children(devices, {kScsi}), (Texts{"Drive", "Drive"}));
    // The rebuild must end with a single open server handle rather than add one to the handle
    // already held.
    EXPECT_EQ(Server().OpenHandles(), 1);

    Server().Reconfigure([](Hardware& hardware) { hardware.devices.emplace_back().product = "New"; });
    EXPECT_TRUE(Refresh(devices));
    // The hardware change is first announced with one broadcast; the new device is looked for only
    // after a further refresh.
    EXPECT_EQ(m_listener.broadcasts, 1);
    Refresh(devices);
    EXPECT_EQ(Children(devices, {kScsi}).back(), "New");
}

TEST_F(DevicesProvider, ShowsAPlaceholderUntilTheTapeEngineRuns) {
    Server().SetEngine(TapeEngine::Stopped);
    const Provider devices = OpenDevices();
    EXPECT_EQ(Children(devices), Texts{LoadText(IDS_DM_ENGINE_DOWN).Str()});
    // While the engine is down the property exists as an empty string, not as an empty variant.
    EXPECT_EQ(Property(devices, "Server").vt, VT_BSTR);
    EXPECT_EQ(Property(devices, "Server").Text(), "");
    Server().SetEngine(TapeEngine::Starting);
    EXPECT_TRUE(Refresh(devices));
    EXPECT_EQ(Children(devices), Texts{LoadText(IDS_DM_ENGINE_STARTING).Str()});
    Server().SetEngine(TapeEngine::Running);
    EXPECT_TRUE(Refresh(devices));
    EXPECT_EQ(Children(devices).size(), 4U);
}

}  // namespace
