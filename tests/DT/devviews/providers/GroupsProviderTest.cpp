/*
 * Checks the tree of device groups: what it lists, how filters and preferences narrow it, and how
 * it keeps up with the server. The tests change the test server, refresh, and compare nodes by
 * displayed name. Hooks on the server's replies count or alter slot records, which shows whether a
 * refresh fetched nothing, just the changed slots or the whole library. Injected failures check
 * that a change that could not be read is not lost.
 */
#include "DT/devviews/providers/ProviderIds.h"
#include "DT/platform/DeviceIds.h"
#include "framework/Resources.h"
#include "framework/ScopeExit.h"
#include "tests/DT/devviews/providers/ProviderFixture.h"

namespace {

using namespace host::tape;
using host::faults::CallCount;
using host::faults::Fail;

constexpr char kSlotRequest[] = "TSIGetSlotRangeInfo2";

class GroupsProvider : public ProviderFixture {
protected:
    // The number of slot records in each answer of the server from now on.
    void RecordSlotAnswers() {
        m_slotAnswers.clear();
        Server().SetReplyHook([this](std::string_view call, std::span<BYTE> reply) {
            // A reply of just one WORD carries no slot records; without this test it would be
            // noted as an answer with zero slots.
            if (call == kSlotRequest && reply.size() != sizeof(WORD)) {
                m_slotAnswers.push_back(reply.size() / sizeof(_TSI_SLOT_INFO_EX));
            }
        });
    }

    Provider OpenLibrary(int slots) {
        UseServer(ServerType::Windows, LargeChanger(slots));
        // The hook is set between preparing the server and opening the provider, so the requests
        // of the first build are counted too.
        RecordSlotAnswers();
        return OpenGroups();
    }

    std::vector<size_t> m_slotAnswers;
};

TEST_F(GroupsProvider, ListsEachKindOfGroupWithItsMembers) {
    const Provider groups = OpenGroups();
    EXPECT_EQ(Children(groups), (Texts{"ACROSS", "DISCS", "DRIVES", "LIB", "MIRROR", "STRIPE", "VAULT"}));
    EXPECT_EQ(Children(groups, {"DRIVES"}), (Texts{"<Empty> (drive 1)", "MONDAY"}));
    // The slots of one changer are divided between two groups: 4 and 8 appear under VAULT and are
    // left out here.
    EXPECT_EQ(Children(groups, {"LIB"}),
              (Texts{"Slot 1: ZULU", "Slot 2: ALPHA", "Slot 3: <Blank>", "Slot 5: <Empty>", "Slot 7: MONDAY"}));
    EXPECT_EQ(Children(groups, {"VAULT"}), (Texts{"Slot 4: KEEP", "Slot 8: <Empty>"}));
    EXPECT_EQ(Children(groups, {"DISCS"}), (Texts{"Slot 001A: <Empty>", "Slot 001B: SCANS", "Slot 002A: <Empty>"}));
    EXPECT_EQ(Children(groups, {"STRIPE"}), (Texts{"Stripe"}));
    EXPECT_EQ(Children(groups, {"MIRROR"}), (Texts{"Set 1: PAIR", "Set 2: <Empty>"}));
    EXPECT_EQ(Children(groups, {"ACROSS"}), (Texts{"Set 1: <Empty>"}));

    EXPECT_EQ(Items(groups, Select(groups, {"LIB"})).at(0).key.flags, 0x18U);
    EXPECT_EQ(Items(groups, {}).at(0).key.flags, 0xAU);
    // The preference takes effect on the open tree without a refresh and clears bit 0x2: 0xA
    // becomes 0x8.
    SetPreference("ShowFile", 1);
    EXPECT_EQ(Items(groups, {}).at(0).key.flags, 0x8U);
}

// The groups ask the server for the record of a RAID of changers with the word that requests its changers; the device
// tree asks for the plain record.
TEST_F(GroupsProvider, AskForTheChangersOfARaidOfChangers) {
    std::vector<DWORD> requests;
    // The hook refers to the local vector. This object is declared after it and so destroyed
    // first, which removes the hook while the vector still exists, even if the test leaves early.
    const ScopeExit unhook{[this] { Server().SetRequestHook({}); }};
    Server().SetRequestHook([&](std::string_view call, std::span<const BYTE> record) {
        if (call == "TSIRAIDGetDeviceInfo")
            requests.push_back(reinterpret_cast<const _TSI_RAID_DEVICE_INFO*>(record.data())->request);
    });
    EXPECT_EQ(Children(OpenGroups(), {"ACROSS"}), (Texts{"Set 1: <Empty>"}));
    EXPECT_EQ(requests, std::vector<DWORD>{0x1000000});
    requests.clear();
    EXPECT_EQ(Children(OpenDevices(), {"Across"}), (Texts{"Wide", "Set 1: <Empty>"}));
    EXPECT_EQ(requests, std::vector<DWORD>{0});
}

// The server marks a slot that it keeps from the operator with the top bit of the slot's flags.
TEST_F(GroupsProvider, LeavesOutASlotThatTheServerMarksHidden) {
    Server().SetReplyHook([](std::string_view call, std::span<BYTE> reply) {
        if (call != kSlotRequest || reply.size() == sizeof(WORD)) return;
        const std::span slots{reinterpret_cast<_TSI_SLOT_INFO_EX*>(reply.data()),
                              reply.size() / sizeof(_TSI_SLOT_INFO_EX)};
        for (_TSI_SLOT_INFO_EX& slot : slots) {
            // slotNo counts from zero, so 6 is the slot displayed as Slot 7, the one missing from
            // the expected list.
            if (slot.slotNo == 6) slot.flags |= 0x80000000;
        }
    });
    EXPECT_EQ(Children(OpenGroups(), {"LIB"}),
              (Texts{"Slot 1: ZULU", "Slot 2: ALPHA", "Slot 3: <Blank>", "Slot 5: <Empty>"}));
}

TEST_F(GroupsProvider, NetWareNamesTheGroupAfterTheChangerAndUnixSharesSlots) {
    UseServer(ServerType::NetWare);
    // On NetWare LIB holds all seven slots, the five it has on Windows and the two of VAULT, which
    // is left empty. On Unix, Slot 4 is listed under both groups.
    EXPECT_EQ(Children(OpenGroups(), {"LIB"}).size(), 7U);
    EXPECT_EQ(Children(OpenGroups(), {"VAULT"}), Texts{});

    UseServer(ServerType::Unix);
    EXPECT_EQ(Children(OpenGroups(), {"LIB"}).at(3), "Slot 4: KEEP");
    EXPECT_EQ(Children(OpenGroups(), {"VAULT"}), (Texts{"Slot 4: KEEP", "Slot 8: <Empty>"}));
}

TEST_F(GroupsProvider, TellsWhatAJobNeedsOfTheSelectedMedia) {
    const Provider groups = OpenGroups();
    const auto value = [&](UINT name) { return Property(groups, LoadText(name)); };
    EXPECT_EQ(Property(groups, "Server").Text(), "Primary server");

    Select(groups, {"DRIVES", "MONDAY"});
    EXPECT_EQ(value(IDS_DMPROP_MEDIA_NAME).Text(), "MONDAY");
    EXPECT_EQ(value(IDS_DMPROP_RANDOM_ID).ulVal, 4660U);
    EXPECT_EQ(value(IDS_DMPROP_SEQUENCE).ulVal, 2U);

    Select(groups, {"LIB", "Slot 2: ALPHA"});
    EXPECT_EQ(value(IDS_DMPROP_POOL).Text(), "WEEKLY") << "only the catalog knows it";
    // The path names a property below its category, and its rows are read by index: row 0 exists,
    // row 2 is past the end.
    const CString location = "Summary\\" + LoadText(IDS_DMPROP_LOCATION);
    DMProperty row;
    ASSERT_EQ(groups->EnumProperty(&location, 0, &row, 0), S_OK);
    EXPECT_EQ(row.value.Text(), "Library, slot 2");
    EXPECT_EQ(groups->EnumProperty(&location, 2, &row, 0), E_FAIL);

    Select(groups, {"MIRROR", "Set 1: PAIR"});
    EXPECT_EQ(value(IDS_DMPROP_GROUP).Text(), "MIRROR");
    Select(groups, {"LIB", "Slot 3: <Blank>"});
    // A blank tape gives an empty variant, not an empty string, so callers can tell a missing name
    // from an empty one.
    EXPECT_EQ(value(IDS_DMPROP_MEDIA_NAME).vt, VT_EMPTY);
}

TEST_F(GroupsProvider, TheDisplayFilterHidesSlotsButNeverDrives) {
    const Provider groups = OpenGroups();
    // Filters are tab-separated assignments, and each replaces the one before: Slot 5 is back in
    // the range row although the first row hid empty slots. The range includes both ends, and 3 to
    // 5 shows two slots because Slot 4 belongs to VAULT.
    for (const auto& [filter, shown] : {
             std::pair{"empty=1", Texts{"Slot 1: ZULU", "Slot 2: ALPHA", "Slot 3: <Blank>", "Slot 7: MONDAY"}},
             {"blankMedia=1", {"Slot 3: <Blank>"}},
             {"range=1\tslotNo1=3\tslotNo2=5", {"Slot 3: <Blank>", "Slot 5: <Empty>"}},
             {"bMediaPool=1\tsMediaPool=DAILY", {"Slot 1: ZULU"}},
             {"bBarCode=1\tsBarCode=BAR*", {"Slot 1: ZULU", "Slot 2: ALPHA"}},
         }) {
        const CString top;
        const DMProperty property{"ItemsFilter", DMProperty::kValue, DMVariant::FromText(filter)};
        groups->SetProperty(&top, &property);
        EXPECT_EQ(Children(groups, {"LIB"}), shown) << filter;
        EXPECT_EQ(Children(groups, {"DRIVES"}).size(), 2U);
    }
}

// The check box "Show write-protected media" of the library display filter page, in both trees.
TEST_F(GroupsProvider, LeavesOutWriteProtectedMediaWhenThePreferenceSaysSo) {
    const Provider groups = OpenGroups();
    const Provider devices = OpenDevices();
    // The pair counts the protected tape in the groups tree first and in the device tree second.
    // Both trees stay open while the preference changes, so they must apply it without being
    // reopened.
    const auto protectedShown = [&] {
        const Texts vault = Children(groups, {"VAULT"});
        const Texts library = Children(devices, {"Adapter 0: SCSI", "Library"});
        return std::pair{static_cast<int>(std::ranges::count(vault, "Slot 4: KEEP")),
                         static_cast<int>(std::ranges::count(library, "Slot 4: KEEP"))};
    };
    EXPECT_EQ(protectedShown(), std::pair(1, 1));
    SetPreference("ShowWriteProtected", 0);
    EXPECT_EQ(protectedShown(), std::pair(0, 0));
    EXPECT_EQ(Children(groups, {"VAULT"}), Texts{"Slot 8: <Empty>"});
    EXPECT_EQ(Children(groups, {"DRIVES"}).size(), 2U);
    SetPreference("ShowWriteProtected", 1);
    EXPECT_EQ(protectedShown(), std::pair(1, 1));
}

TEST_F(GroupsProvider, NodeIdsOutliveARefreshButNotARebuild) {
    const Provider groups = OpenGroups();
    const CString path = Select(groups, {"VAULT"});
    // Indexes 3 and 7 are Slots 4 and 8, both in VAULT, so the tape moves within the selected
    // group and the saved path can show it.
    Server().SwapTapes({kChanger, 3}, {kChanger, 7});
    Refresh(groups);
    EXPECT_EQ(Items(groups, path).at(1).text, "Slot 8: KEEP");
    // A path that leads to no node lists the top level, which starts with ACROSS. After the
    // rebuild the saved path does the same, because its ids are no longer valid.
    EXPECT_EQ(Items(groups, path + '\\').at(0).text, "ACROSS");
    Refresh(groups, kRefreshRebuild);
    EXPECT_EQ(Items(groups, path).at(0).text, "ACROSS");
}

TEST_F(GroupsProvider, FollowsTheTapeEngineDownAndUp) {
    const Provider groups = OpenGroups();
    Server().SetEngine(TapeEngine::Stopped);
    EXPECT_TRUE(Refresh(groups));
    EXPECT_EQ(Children(groups), Texts{LoadText(IDS_DM_ENGINE_DOWN).Str()});
    // The engine is still down, so the placeholder stays and there is nothing new to report.
    EXPECT_FALSE(Refresh(groups));
    Server().SetEngine(TapeEngine::Starting);
    EXPECT_EQ(Children(OpenGroups()), Texts{LoadText(IDS_DM_ENGINE_STARTING).Str()});

    Server().SetEngine(TapeEngine::Running);
    EXPECT_TRUE(Refresh(groups));
    EXPECT_EQ(Children(groups).size(), 7U);
    RecordSlotAnswers();
    EXPECT_FALSE(Refresh(groups));
    // Without a working change signal the provider would have to read slots to find out that
    // nothing moved.
    EXPECT_TRUE(m_slotAnswers.empty()) << "it listens again";

    UseServer(ServerType::Windows, nlohmann::json::object());
    EXPECT_EQ(Children(OpenGroups()), Texts{LoadText(IDS_DM_NOTHING_FOUND).Str()});
}

TEST_F(GroupsProvider, AnnouncesANewGroupAndRebuildsItselfWhenNoViewAsks) {
    const Provider groups = OpenGroups();
    Server().Run(Operation::AddGroup, {}, "NEW");
    EXPECT_TRUE(Refresh(groups));
    EXPECT_EQ(m_listener.broadcasts, 1);
    // The first refresh only announces the new group and still shows the old seven. The second one
    // builds the tree with eight and sends no further broadcast.
    EXPECT_EQ(Children(groups).size(), 7U);
    EXPECT_TRUE(Refresh(groups));
    EXPECT_EQ(m_listener.broadcasts, 1);
    EXPECT_EQ(Children(groups).size(), 8U);
}

TEST_F(GroupsProvider, AsksForNoSlotsWhileIdleAndOnlyForTheChangedOnesAfterAMove) {
    const Provider groups = OpenLibrary(250);
    // 250 slots are read in pages of 100, and the catalog is asked once for each of the three
    // pages.
    EXPECT_EQ(m_slotAnswers, (std::vector<size_t>{100, 100, 50}));
    EXPECT_EQ(CallCount("KSDBGetMediaHistory"), 3);

    RecordSlotAnswers();
    EXPECT_FALSE(Refresh(groups));
    EXPECT_TRUE(m_slotAnswers.empty());

    Server().SwapTapes({0, 4}, {0, 249});
    EXPECT_TRUE(Refresh(groups));
    EXPECT_EQ(CallCount("KSDBGetMediaHistory"), 4) << "the catalog is asked about the moved tapes in one call";
    EXPECT_FALSE(Refresh(groups));
    // The two refreshes together cause one answer with two records: the first reads both ends of
    // the swap, the second nothing. Index 249 is displayed as Slot 250.
    EXPECT_EQ(m_slotAnswers, std::vector<size_t>{2});
    EXPECT_EQ(Children(groups, {"LIBRARY"}).back(), "Slot 250: TAPE4");

    RecordSlotAnswers();
    // The loop makes 55 swaps of neighbours, from 81 and 82 up to 189 and 190. That changes 110
    // slots, which are fetched as 100 and 10.
    for (int slot = 81; slot < 191; slot += 2) Server().SwapTapes({0, slot}, {0, slot + 1});
    Refresh(groups);
    EXPECT_EQ(m_slotAnswers, (std::vector<size_t>{100, 10}));
    // A tree kept up to date step by step must equal one built from scratch.
    EXPECT_EQ(Everything(groups), Everything(OpenGroups()));

    // A library that no group holds any longer is not read by the next build.
    Server().Reconfigure([](Hardware& hardware) { hardware.groups.clear(); });
    RecordSlotAnswers();
    Refresh(groups, kRefreshRebuild);
    EXPECT_TRUE(m_slotAnswers.empty());
}

TEST_F(GroupsProvider, AMoveDuringARefreshOrABuildIsShownByTheNextRefresh) {
    const auto moveAfterNextSlotAnswer = [this](int from, int to) {
        Server().SetReplyHook([=, this](std::string_view call, std::span<BYTE>) {
            if (call != kSlotRequest) return;
            Server().SetReplyHook({});
            Server().SwapTapes({0, from}, {0, to});
            // Waiting here delivers the change signal while the provider is still handling the
            // answer, which was produced before the move. A signal cleared at the end of the build
            // or refresh would lose the move.
            Server().WaitForCallbacks();
        });
    };
    UseServer(ServerType::Windows, LargeChanger(10));
    moveAfterNextSlotAnswer(0, 9);
    const Provider groups = OpenGroups();
    moveAfterNextSlotAnswer(1, 2);
    EXPECT_TRUE(Refresh(groups));
    EXPECT_EQ(Children(groups, {"LIBRARY"}).at(9), "Slot 10: TAPE0");
    // This refresh was caused by the first move, and its answer predates the second. Slot 2
    // therefore still shows TAPE1, and the next refresh has to bring TAPE2.
    EXPECT_EQ(Children(groups, {"LIBRARY"}).at(1), "Slot 2: TAPE1");
    EXPECT_TRUE(Refresh(groups));
    EXPECT_EQ(Children(groups, {"LIBRARY"}).at(1), "Slot 2: TAPE2");
}

TEST_F(GroupsProvider, ChangesThatCouldNotBeReadAreFetchedAgainWithoutANewSignal) {
    const Provider groups = OpenLibrary(50);
    Server().SwapTapes({0, 0}, {0, 9});
    Fail(kSlotRequest, 1);
    // The failed read reports no change, but the changed slots must stay marked: the next refresh
    // fetches them although the server sends no new signal.
    EXPECT_FALSE(Refresh(groups));
    EXPECT_TRUE(Refresh(groups));
    EXPECT_EQ(Children(groups, {"LIBRARY"}).at(9), "Slot 10: TAPE0");
    // Once read, the library is idle again until the next signal.
    RecordSlotAnswers();
    EXPECT_FALSE(Refresh(groups));
    EXPECT_TRUE(m_slotAnswers.empty());
}

TEST_F(GroupsProvider, AChangedSlotThatCannotBePlacedLeadsToAFullUpdate) {
    const Provider groups = OpenLibrary(50);
    Server().SwapTapes({0, 0}, {0, 9});
    Server().SetReplyHook([](std::string_view call, std::span<BYTE> reply) {
        // Only the answer about the two changed slots is altered, to a number beyond the 50 slots.
        // The full update answers with 50 records, passes the hook untouched and corrects the tree
        // within the same refresh.
        if (call == kSlotRequest && reply.size() == 2 * sizeof(_TSI_SLOT_INFO_EX)) {
            reinterpret_cast<_TSI_SLOT_INFO_EX*>(reply.data())->slotNo = 999;
        }
    });
    EXPECT_TRUE(Refresh(groups));
    EXPECT_EQ(Children(groups, {"LIBRARY"}).at(9), "Slot 10: TAPE0");
}

TEST_F(GroupsProvider, AFullUpdateThatMissesAPageLeavesTheOtherSlotsInStep) {
    UseServer(ServerType::NetWare, LargeChanger(150));
    const Provider groups = OpenGroups();
    Server().SwapTapes({0, 100}, {0, 101});
    // Of the two pages, the first fails and the second holds the swapped slots. Records must be
    // placed by slot number: placed in order of arrival, those of the second page would land on
    // Slot 1 onwards.
    Fail(kSlotRequest, 1);
    Refresh(groups);
    const Texts slots = Children(groups, {"LIBRARY"});
    EXPECT_EQ(slots.at(0), "Slot 1: TAPE0");
    EXPECT_EQ(slots.at(100), "Slot 101: TAPE101");
}

TEST_F(GroupsProvider, PollsWhenTheServerWillNotCallBack) {
    // Either call failing leaves the provider without change signals, so the refresh itself has to
    // discover the move.
    for (const char* call : {"ExtUniTSIRegisterSlotUpdateCB", "ExtUniTSIGetNumberOfDevices"}) {
        UseServer(ServerType::Windows, LargeChanger(10));
        Fail(call);
        const Provider groups = OpenGroups();
        Server().SwapTapes({0, 0}, {0, 9});
        EXPECT_TRUE(Refresh(groups)) << call;
    }
}

TEST_F(GroupsProvider, ADriveThatStaysUnreadableDoesNotCauseARebuildAtEveryRefresh) {
    Fail("TSIGetTapeInfo2");
    const Provider groups = OpenGroups();
    EXPECT_EQ(Children(groups, {"DRIVES"}), Texts{});
    // The drives are as unreadable as during the build, so nothing has changed; a rebuild for each
    // missing drive would report a change every time.
    EXPECT_FALSE(Refresh(groups));
    host::faults::Heal();
    EXPECT_TRUE(Refresh(groups));
    EXPECT_EQ(Children(groups, {"DRIVES"}).size(), 2U);
}

TEST_F(GroupsProvider, TwoDrivesWithTapesOfOneNameShareANodeOnlyWhileThatLasts) {
    const Provider groups = OpenGroups();
    // Slot 7 holds a second tape named MONDAY. Once it is in the empty drive, both drives have the
    // same text and appear as one node, until the next swap brings in ALPHA.
    Server().SwapTapes({kEmptyDrive}, {kChanger, 6});
    Refresh(groups);
    EXPECT_EQ(Children(groups, {"DRIVES"}), Texts{"MONDAY"});
    Server().SwapTapes({kEmptyDrive}, {kChanger, 1});
    Refresh(groups);
    EXPECT_EQ(Children(groups, {"DRIVES"}), (Texts{"ALPHA", "MONDAY"}));
}

// A drive's tape that takes its neighbour's name makes the refresh build the tree again, and here the server is gone
// by then: the tree says so, and comes back whole with the server.
TEST_F(GroupsProvider, ARebuildWithinARefreshThatFindsNoServerShowsItDownUntilItReturns) {
    UseServer(ServerType::NetWare);
    const Provider groups = OpenGroups();
    Server().SwapTapes({kEmptyDrive}, {kChanger, 6});
    // The failure is set after the provider has opened, so it hits the handle that the rebuild
    // requests and not the first build.
    Fail("ksCreateTsiHandle");
    EXPECT_TRUE(Refresh(groups));
    EXPECT_EQ(Children(groups), Texts{LoadText(IDS_DM_ENGINE_DOWN).Str()});
    host::faults::Heal();
    // The expected tree comes from a newly opened provider, so the failure has to be healed first;
    // otherwise the comparison would be with a placeholder.
    ExpectRecovery(groups, Everything(OpenGroups()));
}

}  // namespace
