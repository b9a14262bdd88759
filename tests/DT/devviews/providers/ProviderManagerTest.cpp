/*
 * Checks how providers are shared, notified, refreshed by timer and reached by the server's slot
 * callback, and how their node list is ordered. Most tests infer what happened from two traces:
 * the number of server calls, which UseServer sets back to zero, and the events that a sink has
 * collected. Timer ticks are sent to the hidden windows as messages, so no test waits for real
 * time.
 */
#include <thread>

#include "DT/devviews/providers/AutoRefreshWnd.h"
#include "DT/devviews/providers/NodeList.h"
#include "DT/devviews/providers/SlotsUpdateReceiver.h"
#include "tests/DT/devviews/providers/ProviderFixture.h"

namespace {

using ProviderManager = ProviderFixture;
using AutoRefresh = ProviderFixture;
using host::faults::CallCount;

// The key text is compared with regard to case, so "srv 1" is another provider than "SRV 1".
TEST_F(ProviderManager, SharesAProviderPerKindAndKeyTextUntilItsLastRelease) {
    const DMObjectKey key{0, DM_PROVIDER_DEVICES, "SRV 1", {}};
    {
        const Provider first = OpenProvider(key);
        EXPECT_EQ(OpenProvider(key).Get(), first.Get());
        EXPECT_NE(OpenProvider({0, DM_PROVIDER_DEVICES, "srv 1", {}}).Get(), first.Get());
        EXPECT_NE(OpenProvider({0, DM_PROVIDER_GROUPS, "SRV 1", {}}).Get(), first.Get());
        // Four opens create three handles, because the second open with the same key shares the
        // first provider.
        EXPECT_EQ(CallCount("ksCreateTsiHandle"), 3);
    }
    // The block has released the first provider, so the same key now builds a new one with a
    // fourth handle.
    EXPECT_TRUE(OpenProvider(key));
    EXPECT_EQ(CallCount("ksCreateTsiHandle"), 4);

    const DMObjectKey child{0, DM_KIND_CHILD, "SRV 1", {}};
    // The pointer starts out as something other than null, so that even a null written by the
    // failing call would be noticed.
    IUnknown* untouched = GetProviderManager();
    EXPECT_EQ(GetProviderManager()->GetProvider(&child, &untouched), E_FAIL);
    EXPECT_EQ(untouched, GetProviderManager());
}

TEST_F(ProviderManager, EachInterfaceIsItsOwnUnknownAndOnlyDevicesCanBeTriggered) {
    const auto commands = OpenGroups().Query<IDTCommandProvider>();
    InterfacePtr<IUnknown> unknown;
    ASSERT_EQ(commands->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(unknown.Put())), S_OK);
    // Asking an interface for IUnknown gives back that same interface. Comparing IUnknown pointers
    // therefore does not tell whether two interfaces belong to one provider.
    EXPECT_EQ(unknown.Get(), commands.Get());
    EXPECT_FALSE(commands.Query<IDTEventTrigger>());
    EXPECT_FALSE(commands.Query<IDTVisibleItems>());
    EXPECT_TRUE(OpenDevices().Query<IDTVisibleItems>().Query<IDTEventTrigger>());
}

TEST_F(ProviderManager, AGlobalSinkHearsEarlierAndLaterProvidersOnceUntilItsOwnerLeaves) {
    const auto manager = InterfacePtr(GetProviderManager()).Query<IDTEventSource>();
    const Provider earlier = OpenGroups();
    Sink sink;
    DWORD cookie = 0;
    manager->Advise(&sink, 7, &cookie);
    // Advising the same sink twice for owner 7 must not make it hear an event twice.
    manager->Advise(&sink, 7, &cookie);
    const Provider later = OpenDevices();

    Refresh(earlier, kRefreshRebuild);
    later.Query<IDTEventTrigger>()->FireEvent(kFireExpand);
    const DWORD quiet = MakeRefreshRequest(false, kRefreshRebuild);
    later->Refresh(&quiet);
    // The rebuild of the earlier provider gives one event and the expand of the later one another.
    // The quiet refresh, requested with false, adds none.
    ASSERT_EQ(sink.events.size(), 2U);
    EXPECT_EQ(sink.events[0].key.kind, 0xD9U);
    EXPECT_EQ(sink.events[0].action, "");
    EXPECT_EQ(sink.events[1].key.kind, 0x80U);
    EXPECT_EQ(sink.events[1].action, "EXPAND");

    // Removes the sink by its owner number, from the manager as well as from providers that are
    // already open. The two rebuilds that follow, one of them in a new provider, leave the count
    // at 2.
    manager->Unadvise(7, 0);
    Refresh(earlier, kRefreshRebuild);
    Refresh(OpenGroups(), kRefreshRebuild);
    EXPECT_EQ(sink.events.size(), 2U);
}

// Types compare as unsigned numbers, so MAXDWORD comes last. Names compare with regard to case,
// which puts "C" before "b". An appended child is not sorted among the others but follows its
// parent.
TEST(ProviderNodeList, SortsByTypeThenNameAndKeepsTheFirstOfTwoEqualNodes) {
    CProviderNodeList nodes;
    const auto insert = [&](DWORD type, const char* name) {
        return nodes.InsertSorted(nodes.Root(), {type, name, name, std::make_unique<CDMObject>()});
    };
    CProviderNode* lower = insert(1, "b").first;
    nodes.Append(*lower, {0, "child", "", std::make_unique<CDMObject>()});
    insert(MAXDWORD, "A");
    insert(1, "c");
    insert(1, "C");
    insert(0, "z");
    // A duplicate returns the existing node with false, so the node keeps its child and its id.
    EXPECT_EQ(insert(1, "b"), std::pair(lower, false));

    Texts order;
    for (const CProviderNode* node : nodes.InOrder()) order.push_back(node->SortName().Str());
    EXPECT_EQ(order, (Texts{"z", "C", "b", "child", "c", "A"}));

    // The id is taken while the node exists, since Clear invalidates the pointer. The new "b" must
    // get another id, so that an old id cannot lead to a node that replaced it.
    const DWORD id = lower->Id();
    EXPECT_EQ(nodes.Find(id), lower);
    nodes.Clear();
    insert(1, "b");
    EXPECT_EQ(nodes.Find(id), nullptr);
}

TEST_F(AutoRefresh, TheTimerRunsAtTheConsolesPeriodWithAFloorForSlowProviders) {
    struct Case {
        DWORD preference;
        bool slow;
        ServerType type;
        UINT first;
        UINT later;
    };
    const Provider provider = OpenGroups();
    // A slow provider gets at least 25000 ms: 7000 is raised to it, while 30000 stays. A
    // preference of 0 gives a period of 10000, and its tick does not refresh. A Unix server starts
    // at 25000 and takes up the preferred 7000 after the first tick.
    for (const Case row : {Case{7000, false, ServerType::Windows, 7000, 7000},
                           {0, false, ServerType::Windows, 10000, 10000},
                           {0, true, ServerType::Windows, 25000, 25000},
                           {7000, true, ServerType::Windows, 25000, 25000},
                           {30000, true, ServerType::Windows, 30000, 30000},
                           {7000, false, ServerType::Unix, 25000, 7000}}) {
        SetPreference("DMRefreshRate", row.preference);
        CDMAutoRefreshWnd window(provider.Get(), row.slow, row.type);
        ASSERT_TRUE(window.CreateHidden());
        EXPECT_EQ(window.Period(), row.first);
        // Forgets the calls made so far, so that the count below belongs to the one tick.
        host::faults::Reset();
        window.SendMessage(WM_TIMER, IDT_DM_AUTOREFRESH);
        EXPECT_EQ(window.Period(), row.later);
        EXPECT_EQ(CallCount("ksGetTsiHandle"), row.preference != 0 ? 1 : 0);
    }
}

// Finds the timer windows among the main window's children. Other children, such as the fixture's
// listener, fail the cast and are left out.
std::vector<CDMAutoRefreshWnd*> TimerWindows(const CWnd& desktop) {
    std::vector<CDMAutoRefreshWnd*> windows;
    for (HWND child = GetTopWindow(desktop.GetSafeHwnd()); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (auto* window = dynamic_cast<CDMAutoRefreshWnd*>(CWnd::FromHandle(child))) windows.push_back(window);
    }
    return windows;
}

TEST_F(AutoRefresh, LargeChangersMakeAProviderSlow) {
    // The limits differ by one slot: at 1000 slots the devices provider is already slow, while the
    // groups provider becomes slow only at 1001.
    for (const auto& [slots, groups, devices] :
         {std::tuple{999, 5000U, 5000U}, {1000, 5000U, 25000U}, {1001, 25000U, 25000U}}) {
        UseServer(ServerType::Windows, host::tape::LargeChanger(slots));
        Provider provider = OpenGroups();
        EXPECT_EQ(TimerWindows(*m_desktop).at(0)->Period(), groups) << slots;
        // The assignment lets go of the groups provider, so the window found next is that of the
        // devices provider.
        provider = OpenDevices();
        EXPECT_EQ(TimerWindows(*m_desktop).at(0)->Period(), devices) << slots;
    }
}

TEST_F(AutoRefresh, RestsWhileTheConsoleIsOffSessionAndRefreshesOnItsReturn) {
    const Provider provider = OpenDevices();
    Sink sink;
    provider.Query<IDTEventSource>()->Advise(&sink, 1, nullptr);
    CDMAutoRefreshWnd& window = *TimerWindows(*m_desktop).at(0);

    m_desktop->SetOffSession(true);
    window.SendMessage(WM_TIMER, IDT_DM_AUTOREFRESH);
    window.SendMessage(WM_DM_FIRE_EXPAND);
    // The tick during the absence stops the timer altogether, and the expand request is dropped
    // rather than kept for later.
    EXPECT_EQ(window.Period(), 0U);
    EXPECT_TRUE(sink.events.empty());

    m_desktop->SetOffSession(false);
    window.SendMessage(WM_DM_FIRE_EXPAND);
    EXPECT_EQ(window.Period(), 5000U);
    // On return, one expand request restarts the timer and gives two events, first that of the
    // refresh and then the expand.
    ASSERT_EQ(sink.events.size(), 2U);
    EXPECT_EQ(sink.events[1].action, "EXPAND");
}

using SlotCallback = ProviderFixture;

TEST_F(SlotCallback, RegistersOnlyWithAWindowsServerThatHasChangersWhileThePreferenceIsOn) {
    const nlohmann::json oneDrive = {{"devices", {{{"product", "Drive"}}}}};
    for (const auto& [type, hardware, preference, registrations] :
         {std::tuple{ServerType::Windows, SmallHardware(), 1, 1},
          {ServerType::Windows, SmallHardware(), 0, 0},
          {ServerType::Windows, oneDrive, 1, 0},
          {ServerType::NetWare, SmallHardware(), 1, 0},
          {ServerType::Unix, SmallHardware(), 1, 0}}) {
        UseServer(type, hardware);
        // Registration happens while the provider opens, so the preference has to be set before
        // that.
        SetPreference("UseSlotUpdateCB", preference);
        const Provider provider = OpenGroups();
        EXPECT_EQ(CallCount("ExtUniTSIRegisterSlotUpdateCB"), registrations);
    }
}

TEST_F(SlotCallback, ClosingOneProviderLeavesTheOthersListeningAndItsOwnIdUnknown) {
    const Provider stays = OpenGroups();
    // The result is not kept, so this provider closes at once. The callback knew it as 2 and knows
    // the one that stays as 1.
    OpenGroups();
    const _TSI_SLOT_UPDATE first{sizeof first, 1, 0, 0, 0};
    const _TSI_SLOT_UPDATE second{sizeof second, 2, 0, 0, 0};
    EXPECT_EQ(SlotUpdateCB(&second), -1);
    EXPECT_EQ(SlotUpdateCB(nullptr), -1);
    // Takes in whatever is pending, so that the refresh after the swap reports the swap and
    // nothing older.
    Refresh(stays);

    Server().SwapTapes({kChanger, 0}, {kChanger, 1});
    EXPECT_TRUE(Refresh(stays));
    EXPECT_EQ(SlotUpdateCB(&first), 0);
}

TEST_F(SlotCallback, ProvidersComeAndGoWhileTheServerCallsBack) {
    // The thread is stopped and joined when it goes out of scope, before the fixture is torn down.
    std::jthread operatorAtWork([this](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            Server().SwapTapes({kChanger, 0}, {kChanger, 1});
            Server().WaitForCallbacks();
        }
    });
    // Each provider is a temporary that closes at the end of its round, so opening, rebuilding and
    // closing all run against callbacks from the other thread.
    for (int round = 0; round < 40; ++round) Refresh(round % 2 ? OpenGroups() : OpenDevices(), kRefreshRebuild);
}

}  // namespace
