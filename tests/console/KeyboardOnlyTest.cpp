// Jobs composed with the keyboard alone: the focus never falls into a window that the operator cannot see.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "DT/devviews/views/GroupTree.h"
#include "DT/explorer/ExplorerIds.h"
#include "DT/explorer/info/InfoView.h"
#include "DT/explorer/panels/PanelIds.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/jobwnd/JobCommands.h"
#include "DT/jobwnd/schedule/ScheduleIds.h"
#include "console/ServerDialog.h"
#include "framework/html/HtmlView.h"
#include "tests/support/ConsoleFixture.h"
#include "tests/support/Driver.h"
#include "tests/support/JobComparison.h"
#include "tests/support/JobFixture.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TreePaths.h"

namespace {

class KeyboardFocus : public ConsoleFixture {
protected:
    void ChooseServer(int index, UINT question) {
        ui::ExpectDialog(IDD_SERVER, [=](ui::Window dialog) {
            dialog.Select(IDC_SERVER_LIST, index);
            if (question != 0) ui::ExpectMessage(question, IDYES);
            dialog.Click(IDOK);
        });
        Command(ID_CHOOSE_SERVER);
        ui::Pump();
    }
};

constexpr UINT kOtherSystemQuestion = 16145;

// The focus goes back into the tab that the window shows, the destination as well as the source.
TEST_F(KeyboardFocus, StaysOnAVisibleControlAfterAServerChange) {
    for (const auto& [kind, tab] : {std::pair{ID_NEW_BACKUP, ID_JOB_VIEW_SOURCE},
                                    {ID_NEW_BACKUP, ID_JOB_VIEW_DESTINATION},
                                    {ID_NEW_RESTORE, ID_JOB_VIEW_SOURCE},
                                    {ID_NEW_MERGE, ID_JOB_VIEW_SOURCE}}) {
        ManagerJobWindow& window = NewJob(kind);
        window.SendMessage(WM_COMMAND, tab);
        SCOPED_TRACE(window.GetWindowText().Str() + " " + std::to_string(tab));
        ASSERT_EQ(WrongFocus(), "");
        ChooseServer(1, kOtherSystemQuestion);
        EXPECT_EQ(window.GetServerName(), kNetWareServer);
        EXPECT_EQ(WrongFocus(), "");
        window.SendMessage(WM_CLOSE);
        ui::Pump();
    }
}

TEST_F(KeyboardFocus, StaysOnAVisibleControlAfterEachModeAndTab) {
    ManagerJobWindow& window = NewJob(ID_NEW_RESTORE);
    CDTExplorer& source = *window.GetSrcWnd();
    const ui::Window explorer{source};
    const int modes = static_cast<int>(explorer.Choices(IDC_EXPLORER_MODE).size());
    ASSERT_GT(modes, 1);
    for (int index = 0; index < modes; ++index) {
        SCOPED_TRACE(explorer.Choices(IDC_EXPLORER_MODE).at(index));
        if (source.MapIndexToMMode(index) == DTMM_RESTORE_BY_QUERY) continue;  // its pane asks for the catalog
        explorer.Select(IDC_EXPLORER_MODE, index);
        ui::Pump();
        EXPECT_EQ(WrongFocus(), "");
        for (const int tab : {1, 2, 0}) {
            window.OnViewSrcDest(tab);
            ui::Pump();
            EXPECT_EQ(WrongFocus(), "") << "on tab " << tab;
        }
    }
}

// A sheet or a dialog gives the focus back where it found it, in each tab, though that is not where the tab puts it; so
// does a change of server that the operator refuses.
TEST_F(KeyboardFocus, ComesBackToItsControlAfterADialog) {
    ManagerJobWindow& window = NewJob(ID_NEW_BACKUP);
    for (const int tab : {0, 1, 2}) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        window.OnViewSrcDest(tab);
        ui::Pump();
        // Clicked into another control than the one that the tab gave the focus.
        const HWND other = tab == 2 ? ui::Window(*window.GetSchWnd()).Item(IDC_SCHEDULE_RULE).Handle()
                                    : (tab == 0 ? window.GetSrcWnd() : window.GetDestWnd())->GetListPane()->m_hWnd;
        const HWND start = ::GetFocus();
        ::SetFocus(other);
        const HWND before = ::GetFocus();
        ASSERT_NE(before, start);
        ASSERT_EQ(WrongFocus(), "");
        for (const UINT command : {ID_JOB_OPTIONS, ID_JOB_FILTER}) {
            ui::ExpectSheet([](ui::Window sheet) { sheet.Click(IDCANCEL); });
            Command(command);
            ui::Pump();
            EXPECT_EQ(::GetFocus(), before) << "after command " << command << ", " << WrongFocus();
        }
        ui::ExpectDialog(IDD_SERVER, [](ui::Window dialog) {
            dialog.Select(IDC_SERVER_LIST, 2);
            ui::ExpectMessage(kOtherSystemQuestion, IDNO);
            dialog.Click(IDOK);
        });
        Command(ID_CHOOSE_SERVER);
        ui::Pump();
        EXPECT_EQ(window.GetServerName(), kWindowsServer);
        EXPECT_EQ(::GetFocus(), before) << "after a refused server change, " << WrongFocus();
    }
}

// The window itself never keeps the focus: given it, as a window that opens is, it passes it on into the tab that it
// shows.
TEST_F(KeyboardFocus, TheWindowPassesTheFocusIntoItsTab) {
    ManagerJobWindow& window = NewJob(ID_NEW_BACKUP);
    for (const int tab : {0, 1, 2}) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        window.OnViewSrcDest(tab);
        ui::Pump();
        const HWND start = ::GetFocus();
        ::SetFocus(window.m_hWnd);
        EXPECT_EQ(::GetFocus(), start) << WrongFocus();
    }
}

// Made active again, as by a click on it, a window gives the focus back to the control that the operator clicked into
// last, though no key was pressed there.
TEST_F(KeyboardFocus, ComesBackToTheControlClickedIntoLast) {
    ManagerJobWindow& window = NewJob(ID_NEW_BACKUP);
    const HWND start = ::GetFocus();
    ::SetFocus(window.GetSrcWnd()->GetListPane()->m_hWnd);
    const HWND clicked = ::GetFocus();
    ASSERT_NE(clicked, start);
    const ManagerJobWindow& other = NewJob(ID_NEW_BACKUP);
    ASSERT_EQ(Frame().MDIGetActive(), &other);
    Frame().MDIActivate(&window);
    ui::Pump();
    EXPECT_EQ(::GetFocus(), clicked) << WrongFocus();
}

// Watches every key that the thread takes from its queue: none may reach a hidden window, none may be taken while
// the active window is hidden, and none while a window is in the middle of being made, closed or moved.
class KeyWatch {
public:
    KeyWatch() : m_hook(::SetWindowsHookEx(WH_GETMESSAGE, &KeyWatch::Taken, nullptr, ::GetCurrentThreadId())) {
        s_watch = this;
    }
    ~KeyWatch() {
        ::UnhookWindowsHookEx(m_hook);
        s_watch = nullptr;
    }
    KeyWatch(const KeyWatch&) = delete;
    KeyWatch& operator=(const KeyWatch&) = delete;

    // Runs a step in which no key may be taken.
    template <class Step>
    void Busy(const char* what, Step step) {
        m_busy = what;
        step();
        m_busy = nullptr;
    }

    std::vector<std::string> faults;

private:
    static LRESULT CALLBACK Taken(int code, WPARAM removed, LPARAM message) {
        const MSG& taken = *reinterpret_cast<const MSG*>(message);
        if (code >= 0 && (removed & PM_REMOVE) != 0 &&
            (taken.message == WM_KEYDOWN || taken.message == WM_SYSKEYDOWN) && ::IsWindow(taken.hwnd)) {
            s_watch->Check(taken);
        }
        return ::CallNextHookEx(nullptr, code, removed, message);
    }

    void Check(const MSG& taken) {
        const std::string key = "key " + std::to_string(taken.wParam);
        if (m_busy) faults.push_back(key + " taken while " + m_busy);
        if (!::IsWindowVisible(taken.hwnd)) {
            faults.push_back(key + " goes to a hidden " + ui::Window(taken.hwnd).ClassName() + "/" +
                             std::to_string(::GetDlgCtrlID(taken.hwnd)));
        }
        if (const HWND active = ::GetActiveWindow(); active && !::IsWindowVisible(active)) {
            faults.push_back(key + " taken while a hidden " + ui::Window(active).ClassName() + " is active");
        }
    }

    static inline KeyWatch* s_watch = nullptr;
    HHOOK m_hook;
    const char* m_busy = nullptr;
};

// As a key that the operator presses is queued for the window that has the focus.
void PressLater(UINT key) {
    ::PostMessage(::GetFocus(), WM_KEYDOWN, key, 1);
    ::PostMessage(::GetFocus(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}

void PressLater(std::span<const UINT> keys) {
    for (const UINT key : keys) PressLater(key);
}

// Keys pressed while a window opens, moves to another server or closes wait for it and do no harm: they go to no
// hidden window, and afterwards the focus is on a visible control of the active job window. Each window opens while
// the one before still has the keys pressed in it.
TEST_F(KeyboardFocus, KeysPressedWhileAWindowOpensMovesOrClosesGoToNoHiddenWindow) {
    constexpr UINT kKeys[] = {VK_DOWN, VK_SPACE, VK_TAB, VK_F6, VK_DOWN, VK_F6};
    KeyWatch watch;
    Frame();
    for (const UINT kind : {ID_NEW_BACKUP, ID_NEW_RESTORE, ID_NEW_MERGE}) {
        SCOPED_TRACE(kind);
        ksSetPreferedHost(kWindowsServer);
        PressLater(kKeys);
        ManagerJobWindow* window = nullptr;
        watch.Busy("a window was made", [&] { window = Frame().NewJob(kind); });
        ASSERT_NE(window, nullptr);
        ui::Pump();
        EXPECT_EQ(Frame().MDIGetActive(), window);
        EXPECT_EQ(WrongFocus(), "") << "after the keys pressed as it opened";

        ui::ExpectDialog(IDD_SERVER, [&](ui::Window dialog) {
            dialog.Select(IDC_SERVER_LIST, 1);
            ui::ExpectMessage(kOtherSystemQuestion, IDYES);
            PressLater(kKeys);
            dialog.Click(IDOK);
        });
        Command(ID_CHOOSE_SERVER);
        PressLater(kKeys);
        ui::Pump();
        EXPECT_EQ(window->GetServerName(), kNetWareServer);
        EXPECT_EQ(WrongFocus(), "") << "after the keys pressed as it moved";
    }
    while (CWnd* const window = Frame().MDIGetActive()) {
        PressLater(kKeys);
        watch.Busy("a window was closed", [&] { window->SendMessage(WM_CLOSE); });
        ui::Pump();
        EXPECT_EQ(WrongFocus(), "") << "after the keys pressed as a window closed";
    }
    for (const std::string& fault : watch.faults) ADD_FAILURE() << fault;
}

// Keys go where the operator's keyboard sends them: to the window with the focus.
void Press(UINT key, const std::vector<UINT>& held = {}) {
    ui::Window(::GetFocus()).Press(key, held);
}

bool FocusIn(HWND window) {
    return window && (::GetFocus() == window || ::IsChild(window, ::GetFocus()));
}

// Whether the edit with the focus has all its text selected, so that what the operator types replaces it.
std::string SelectionOfFocus() {
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessage(::GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const int length = ::GetWindowTextLength(::GetFocus());
    if (length > 0 && start == 0 && end == static_cast<DWORD>(length)) return "";
    return "characters " + std::to_string(start) + " to " + std::to_string(end) + " of " + std::to_string(length) +
           " are selected";
}

// An explitter made while its window is too narrow for a tree gives the tree no room: the tab then gives the keys to a
// control in sight. Widened, the window gives the tree the width that a window as wide gives it, and the tree has
// the keys again. An explitter is made by a change of mode and by each change of server.
TEST_F(KeyboardFocus, ATreeWithoutRoomInANarrowWindowTakesNoKeysAndComesBackWhenTheWindowIsWidened) {
    const struct {
        const char* name;
        UINT kind;
        std::function<void(ManagerJobWindow&)> makeTheExplitter;
    } cases[] = {
        {"a restore by media", ID_NEW_RESTORE,
         [](ManagerJobWindow& window) {
             CDTExplorer& source = *window.GetSrcWnd();
             ui::Window(source).Select(IDC_EXPLORER_MODE, source.MapMModeToIndex(DTMM_RESTORE_BY_TAPE));
             ui::Pump();
         }},
        {"a backup moved to NetWare", ID_NEW_BACKUP,
         [this](ManagerJobWindow&) { ChooseServer(1, kOtherSystemQuestion); }},
    };
    const auto place = [](ManagerJobWindow& window, CSize size) {
        window.MoveWindow(CRect(CPoint(0, 0), ScaleForDpi(size, window.m_hWnd)));
        ui::Pump();
    };
    constexpr CSize kWide{980, 600};
    // The tree's share is nothing in the first, and in the others a few pixels, taken up by the frames around it.
    constexpr CSize kNarrow[] = {{380, 400}, {420, 400}, {422, 400}, {424, 400}};
    const auto tabRound = [](ManagerJobWindow& window) {
        for (const int tab : {1, 0}) {
            window.OnViewSrcDest(tab);
            ui::Pump();
        }
    };
    for (const auto& [name, kind, makeTheExplitter] : cases) {
        SCOPED_TRACE(name);
        ManagerJobWindow& wide = NewJob(kind);
        place(wide, kWide);
        makeTheExplitter(wide);
        const int wideWidth = wide.GetSrcWnd()->GetTreeViewWnd()->GetWindowRect().Width();
        ASSERT_GT(wideWidth, 0);
        wide.SendMessage(WM_CLOSE);
        ui::Pump();

        for (const CSize narrow : kNarrow) {
            SCOPED_TRACE("a window " + std::to_string(narrow.cx) + " wide");
            ManagerJobWindow& window = NewJob(kind);
            place(window, narrow);
            makeTheExplitter(window);
            CDTExplorer& source = *window.GetSrcWnd();
            EXPECT_EQ(WrongFocus(), "") << "in the narrow window";
            tabRound(window);
            EXPECT_EQ(WrongFocus(), "") << "in the narrow window, after the tabs";
            for (const bool backwards : {false, true}) {
                for (int press = 0; press < 4; ++press) {
                    Press(VK_F6, backwards ? std::vector<UINT>{VK_SHIFT} : std::vector<UINT>{});
                    ui::Pump();
                    EXPECT_EQ(WrongFocus(), "") << (backwards ? "Shift+F6 " : "F6 ") << press + 1;
                }
            }

            place(window, kWide);
            const CDTTreeView& pane = *source.GetTreeViewWnd();
            EXPECT_TRUE(pane.IsWindowVisible()) << "widened";
            EXPECT_EQ(pane.GetWindowRect().Width(), wideWidth) << "widened";
            tabRound(window);
            const HWND tree = pane.GetShownWnd()->m_hWnd;
            ASSERT_EQ(::GetFocus(), tree) << WrongFocus();
            Press(VK_HOME);
            Press(VK_RIGHT);
            ui::Pump();
            Press(VK_DOWN);
            const CTreeItem& item = *dynamic_cast<CTreeWnd&>(*pane.GetShownWnd()).GetCurrentItem();
            const TickState before = item.GetTick();
            Press(VK_SPACE);
            ui::Pump();
            EXPECT_NE(item.GetTick(), before) << "Space in the tree";
            window.SendMessage(WM_CLOSE);
            ui::Pump();
        }
    }
}

// A source moved to another server in a narrow window has no room for its tree, and a backup's source has no row of
// controls; with the list left out of the view as well, the tab gives the focus to the property page, the one pane in
// sight, and F6 either way stays there.
TEST_F(KeyboardFocus, ANarrowSourceWithoutItsListGivesTheFocusToThePage) {
    ManagerJobWindow& window = NewJob(ID_NEW_BACKUP);
    window.MoveWindow(CRect(CPoint(0, 0), ScaleForDpi(CSize{380, 400}, window.m_hWnd)));
    ui::Pump();
    ChooseServer(1, kOtherSystemQuestion);
    window.SendMessage(WM_COMMAND, ID_JOB_VIEW_PROPERTIES);
    ui::Pump();
    CDTExplorer& source = *window.GetSrcWnd();
    ASSERT_FALSE(source.GetTreeViewWnd()->IsWindowVisible()) << "a tree without room";
    ASSERT_FALSE(source.GetListPane()->IsWindowVisible()) << "the list left out";
    for (const int tab : {1, 0}) {
        window.OnViewSrcDest(tab);
        ui::Pump();
    }
    const HWND page = source.GetInfoViewWnd()->GetPropertyPane()->m_hWnd;
    EXPECT_EQ(::GetFocus(), page) << WrongFocus();
    for (const bool backwards : {false, true}) {
        ui::Window(::GetFocus()).Press(VK_F6, backwards ? std::vector<UINT>{VK_SHIFT} : std::vector<UINT>{});
        EXPECT_EQ(::GetFocus(), page) << (backwards ? "Shift+F6" : "F6");
    }
}

class KeyboardPanes : public ConsoleFixture {
protected:
    ManagerJobWindow& Show(UINT kind, int tab) {
        ManagerJobWindow& window = NewJob(kind);
        window.OnViewSrcDest(tab);
        ui::Pump();
        return window;
    }
};

// F6 goes round the panes that show and Shift+F6 back. A pane that the view leaves no room is left out, by Tab too,
// so that no key changes what the operator cannot see.
TEST_F(KeyboardPanes, F6GoesFromTheRowToTheTreeTheListAndThePageAndRound) {
    ManagerJobWindow& window = Show(ID_NEW_BACKUP, 1);
    CDTExplorer& explorer = *window.GetDestWnd();
    const ui::Window row{explorer};
    const std::pair<std::string, HWND> group{"the row", row.Item(IDC_MEDIA_PANEL_GROUP).Handle()};
    const std::pair<std::string, HWND> tree{"the tree", explorer.GetTreeViewWnd()->GetWnd()->m_hWnd};
    const std::pair<std::string, HWND> list{"the list", explorer.GetListPane()->m_hWnd};
    const std::pair<std::string, HWND> page{"the page", explorer.GetInfoViewWnd()->GetPropertyPane()->m_hWnd};
    struct Arrangement {
        UINT command;
        const char* name;
        std::vector<std::pair<std::string, HWND>> panes;  // from the tree on
    };
    const Arrangement arrangements[] = {
        {ID_JOB_VIEW_BOTH, "both views", {tree, list, page, group}},
        {ID_JOB_VIEW_PROPERTIES, "the properties only", {tree, page, group}},
        {ID_JOB_VIEW_LIST, "the list only", {tree, list, group}},
    };
    ASSERT_TRUE(FocusIn(tree.second)) << "the tab gives the focus to its tree";
    explorer.GetGroupTreeWnd()->SelectByName("LIBRARY", "");  // so that the list offers media
    ui::Pump();
    for (const auto& [command, name, panes] : arrangements) {
        SCOPED_TRACE(name);
        window.SendMessage(WM_COMMAND, command);
        ui::Pump();
        ASSERT_TRUE(FocusIn(tree.second)) << "the focus stays on the tree as the view changes";
        for (size_t step = 1; step <= panes.size(); ++step) {
            Press(VK_F6);
            const auto& [pane, handle] = panes[step % panes.size()];
            EXPECT_TRUE(FocusIn(handle)) << "F6 " << step << " times goes to " << pane << ", not to "
                                         << ui::Window(::GetFocus()).ClassName();
            EXPECT_EQ(ui::FocusOutOfSight(), "") << "F6 " << step << " times";
        }
        for (size_t step = 1; step <= panes.size(); ++step) {
            Press(VK_F6, {VK_SHIFT});
            const auto& [pane, handle] = panes[(panes.size() - step) % panes.size()];
            EXPECT_TRUE(FocusIn(handle)) << "Shift+F6 " << step << " times goes to " << pane;
            EXPECT_EQ(ui::FocusOutOfSight(), "") << "Shift+F6 " << step << " times";
        }
        const bool listShows = std::ranges::find(panes, list) != panes.end();
        const std::string medium = row.Text(IDC_MEDIA_PANEL_MEDIA);
        Press(VK_TAB);
        EXPECT_TRUE(FocusIn(listShows ? list.second : tree.second)) << "Tab from the tree";
        EXPECT_EQ(ui::FocusOutOfSight(), "") << "Tab from the tree";
        if (listShows) {
            Press(VK_TAB, {VK_SHIFT});
            EXPECT_TRUE(FocusIn(tree.second)) << "Shift+Tab from the list";
        } else if (!FocusIn(tree.second)) {
            // What the arrows do where Tab went instead, unseen.
            Press(VK_DOWN);
            Press(VK_DOWN);
            ui::Pump();
            EXPECT_EQ(row.Text(IDC_MEDIA_PANEL_MEDIA), medium) << "the arrows after Tab changed the medium";
        }
    }
    EXPECT_EQ(WrongFocus(), "");
}

// On a server with the TRV option the TRV tree covers the group tree of a backup's destination: the tab and F6
// go to the tree in sight, never to the one below it.
TEST_F(KeyboardPanes, TheDestinationGivesTheFocusToTheTreeInSight) {
    ManagerJobWindow& window = NewJob(ID_NEW_BACKUP, kUnixServer);
    window.OnViewSrcDest(1);
    ui::Pump();
    CDTExplorer& destination = *window.GetDestWnd();
    const HWND shown = destination.GetTreeViewWnd()->GetShownWnd()->m_hWnd;
    ASSERT_NE(shown, destination.GetGroupTreeWnd()->m_hWnd) << "the TRV tree shows over the group tree";
    EXPECT_EQ(::GetFocus(), shown) << "the tab gives the focus to the TRV tree";
    EXPECT_EQ(ui::FocusOutOfSight(), "") << "after the tab change";
    bool reached = false;
    for (int step = 1; step <= 5; ++step) {
        Press(VK_F6);
        reached = reached || ::GetFocus() == shown;
        EXPECT_EQ(ui::FocusOutOfSight(), "") << "F6 " << step << " times";
    }
    EXPECT_TRUE(reached) << "F6 goes round to the TRV tree";
}

// A mode that shows a pane of its own in place of the tree, list and page has F6 go between that pane and the row.
// A destination put in its rotation mode and then moved to another server has no panes of the media mode at all.
TEST_F(KeyboardPanes, F6GoesRoundThePaneOfAQueryOrARotation) {
    struct Case {
        const char* name;
        UINT kind;
        int tab;
        std::function<void(ManagerJobWindow&)> toMode;
        bool withRow;
    };
    const Case cases[] = {
        {"a restore by query", ID_NEW_RESTORE, DTSIDE_SOURCE,
         [](ManagerJobWindow& window) {
             CDTExplorer& source = *window.GetSrcWnd();
             ui::Window(source).Select(IDC_EXPLORER_MODE, source.MapMModeToIndex(DTMM_RESTORE_BY_QUERY));
         },
         true},
        {"a rotation moved to another server", ID_NEW_BACKUP, DTSIDE_DESTINATION,
         [](ManagerJobWindow& window) {
             window.GetDestWnd()->SetMultiMode(DTMM_TROT);
             ui::ExpectMessage(kOtherSystemQuestion, IDYES);
             ASSERT_TRUE(window.ChangeServer(kNetWareServer, ServerType::NetWare));
             ASSERT_EQ(window.GetDestWnd()->GetSplitter(), nullptr);
         },
         false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ManagerJobWindow& window = Show(each.kind, each.tab);
        each.toMode(window);
        window.OnViewSrcDest(each.tab);
        ui::Pump();
        const HWND explorer = (each.tab == DTSIDE_SOURCE ? window.GetSrcWnd() : window.GetDestWnd())->m_hWnd;
        HWND pane = ::GetFocus();
        while (pane && ::GetParent(pane) != explorer) pane = ::GetParent(pane);
        ASSERT_TRUE(pane && ::IsWindowVisible(pane)) << "the tab gives the focus to a pane in sight";
        for (const UINT shift : {0U, static_cast<UINT>(VK_SHIFT)}) {
            for (int step = 1; step <= 4; ++step) {
                Press(VK_F6, shift ? std::vector<UINT>{shift} : std::vector<UINT>{});
                EXPECT_EQ(FocusIn(pane), !each.withRow || step % 2 == 0)
                    << (shift ? "Shift+" : "") << "F6 " << step << " times";
            }
        }
        window.SendMessage(WM_CLOSE);
        ui::Pump();
    }
}

// The report list of a source moves the focus on with F6 by itself. An F6 that the explorer has taken goes no further,
// so that each way it moves the focus once: F6 from the list to the page, Shift+F6 back to the tree.
TEST_F(KeyboardPanes, F6FromTheReportListMovesTheFocusOnce) {
    ManagerJobWindow& window = Show(ID_NEW_BACKUP, 0);
    CDTExplorer& source = *window.GetSrcWnd();
    const struct {
        bool backwards;
        HWND pane;
    } cases[] = {{false, source.GetInfoViewWnd()->GetPropertyPane()->m_hWnd},
                 {true, source.GetTreeViewWnd()->GetShownWnd()->m_hWnd}};
    for (const auto& [backwards, pane] : cases) {
        SCOPED_TRACE(backwards ? "Shift+F6" : "F6");
        ::SetFocus(source.GetListPane()->m_hWnd);
        Press(VK_F6, backwards ? std::vector<UINT>{VK_SHIFT} : std::vector<UINT>{});
        EXPECT_TRUE(FocusIn(pane)) << "on " << ui::Window(::GetFocus()).ClassName();
    }
}

// A click on the strip of tabs leaves the focus there; F6 then goes to the first pane of the tab, Shift+F6 to its last.
TEST_F(KeyboardPanes, F6FromTheStripOfTabsGoesToTheFirstPaneAndShiftF6ToTheLast) {
    ManagerJobWindow& window = Show(ID_NEW_BACKUP, 1);
    CDTExplorer& explorer = *window.GetDestWnd();
    const ui::Window strip{::GetParent(explorer.m_hWnd)};
    const struct {
        bool backwards;
        HWND pane;
    } cases[] = {{false, ui::Window(explorer).Item(IDC_MEDIA_PANEL_GROUP).Handle()},
                 {true, explorer.GetInfoViewWnd()->GetPropertyPane()->m_hWnd}};
    for (const auto& [backwards, pane] : cases) {
        SCOPED_TRACE(backwards ? "Shift+F6" : "F6");
        CRect tab;
        const HWND tabs = strip.Handle();
        ASSERT_TRUE(::SendMessage(tabs, TCM_GETITEMRECT, ::SendMessage(tabs, TCM_GETCURSEL, 0, 0),
                                  reinterpret_cast<LPARAM>(&tab)));
        strip.ClickAt(tab.CenterPoint());
        ASSERT_EQ(::GetFocus(), strip.Handle());
        Press(VK_F6, backwards ? std::vector<UINT>{VK_SHIFT} : std::vector<UINT>{});
        EXPECT_TRUE(FocusIn(pane)) << "on " << ui::Window(::GetFocus()).ClassName();
    }
}

// The mode combo stands before the panel of the mode, and Tab goes round both.
TEST_F(KeyboardPanes, TabGoesRoundTheRowFromTheModeComboThroughItsPanel) {
    ManagerJobWindow& window = Show(ID_NEW_RESTORE, 0);
    const ui::Window explorer{*window.GetSrcWnd()};
    explorer.Select(IDC_EXPLORER_MODE, window.GetSrcWnd()->MapMModeToIndex(DTMM_RESTORE_BY_SESSION));
    ui::Pump();
    Press(VK_F6, {VK_SHIFT});  // from the tree back to the row
    const HWND combo = explorer.Item(IDC_EXPLORER_MODE).Handle();
    ASSERT_EQ(::GetFocus(), combo);
    std::vector<int> order;
    for (int step = 0; step < 8 && (order.empty() || ::GetFocus() != combo); ++step) {
        Press(VK_TAB);
        order.push_back(::GetDlgCtrlID(::GetFocus()));
    }
    // On a Windows server a restore by session names neither a stream nor a media sequence.
    EXPECT_EQ(order, (std::vector<int>{IDC_SESSION_PANEL_GROUP, IDC_SESSION_PANEL_MEDIA, IDC_SESSION_PANEL_SESSION,
                                       IDC_EXPLORER_MODE}));
    Press(VK_TAB);
    Press(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(::GetFocus(), combo);
    Press(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_SESSION_PANEL_SESSION) << "Shift+Tab goes round to the row's last";
    ::SetFocus(explorer.Item(IDC_SESSION_PANEL_GROUP).Handle());
    Press(VK_TAB);
    ASSERT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_SESSION_PANEL_MEDIA);
    EXPECT_EQ(SelectionOfFocus(), "") << "Tab into an edit";
}

// From the tree, with Alt: a label's letter moves to its field, a check box's letter ticks it.
TEST_F(KeyboardPanes, TheRowsMnemonicsWorkFromTheTree) {
    ManagerJobWindow& window = Show(ID_NEW_BACKUP, 1);
    const ui::Window explorer{*window.GetDestWnd()};
    const HWND tree = ::GetFocus();
    ASSERT_FALSE(explorer.IsChecked(IDC_GROUP_PANEL_BY_NAME_ONLY));
    Press('N', {VK_MENU});
    EXPECT_TRUE(explorer.IsChecked(IDC_GROUP_PANEL_BY_NAME_ONLY));
    ::SetFocus(tree);
    Press('M', {VK_MENU});
    EXPECT_EQ(::GetFocus(), explorer.Item(IDC_MEDIA_PANEL_MEDIA).Handle());
    EXPECT_EQ(SelectionOfFocus(), "") << "a label's letter";
    ::SetFocus(tree);
    Press('G', {VK_MENU});
    EXPECT_EQ(::GetFocus(), explorer.Item(IDC_MEDIA_PANEL_GROUP).Handle());

    // The schedule's tab has no row: its page takes its own letters.
    window.OnViewSrcDest(2);
    ui::Pump();
    const ui::Window schedule{*window.GetSchWnd()};
    ASSERT_FALSE(schedule.IsChecked(IDC_SCHEDULE_RUN_AT));
    Press('X', {VK_MENU});
    EXPECT_TRUE(schedule.IsChecked(IDC_SCHEDULE_RUN_AT));
}

TEST_F(KeyboardPanes, EachArrowSwitchesTheModeOnlyWhileTheListIsClosed) {
    ManagerJobWindow& window = Show(ID_NEW_RESTORE, 0);
    CDTExplorer& source = *window.GetSrcWnd();
    Press(VK_F6, {VK_SHIFT});
    const HWND combo = ui::Window(source).Item(IDC_EXPLORER_MODE).Handle();
    ASSERT_EQ(::GetFocus(), combo);
    ASSERT_EQ(source.GetMultiMode(), DTMM_RESTORE_BY_TREE);

    Press(VK_DOWN);
    EXPECT_EQ(source.GetMultiMode(), source.MapIndexToMMode(1));
    EXPECT_EQ(::GetFocus(), combo);

    Press(VK_F4);
    ASSERT_TRUE(::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    Press(VK_UP);
    EXPECT_EQ(source.GetMultiMode(), source.MapIndexToMMode(1)) << "a move in the open list is no choice yet";
    Press(VK_RETURN);
    EXPECT_FALSE(::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(source.GetMultiMode(), DTMM_RESTORE_BY_TREE);
    EXPECT_EQ(::GetFocus(), combo);

    Press(VK_DOWN, {VK_MENU});
    EXPECT_TRUE(::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0)) << "Alt+Down opens the list as F4 does";
    Press(VK_DOWN);
    Press(VK_ESCAPE);
    EXPECT_FALSE(::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(::GetFocus(), combo);
}

// Of the disk tree of a source and of the group tree of a destination. The key names no place, so the menu opens at
// the tree.
TEST_F(KeyboardPanes, ShiftF10OpensTheTreesContextMenu) {
    for (const int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        ManagerJobWindow& window = Show(ID_NEW_BACKUP, tab);
        CDTExplorer& explorer = tab == 0 ? *window.GetSrcWnd() : *window.GetDestWnd();
        ASSERT_TRUE(FocusIn(explorer.GetTreeViewWnd()->m_hWnd));
        bool opened = false;
        CRect shown;
        ui::ExpectMenu([&](CMenu&) {
            opened = true;
            ::GetWindowRect(::FindWindowA("#32768", nullptr), &shown);  // the class of the system's menus
            return 0U;
        });
        Press(VK_F10, {VK_SHIFT});
        ui::WaitUntil([&] { return opened; });
        const CRect tree = explorer.GetTreeViewWnd()->GetWindowRect();
        EXPECT_TRUE(tree.PtInRect(shown.TopLeft()))
            << testing::PrintToString(shown) << " " << testing::PrintToString(tree);
        window.SendMessage(WM_CLOSE);
        ui::Pump();
    }
}

// In an edit of the row, Shift+F10 opens the edit's own menu, once: the key goes no further. Read only after the focus
// has gone, as a key that waited in the queue while the panes were made anew, it still reaches the edit.
TEST_F(KeyboardPanes, ShiftF10OpensTheMenuOfAnEditOfTheRowOnce) {
    ManagerJobWindow& window = Show(ID_NEW_BACKUP, 1);
    const HWND edit = ui::Window(*window.GetDestWnd()).Item(IDC_MEDIA_PANEL_MEDIA).Handle();
    ::SetFocus(edit);
    int opened = 0;
    const auto count = [&](CMenu&) {
        ++opened;
        return 0U;
    };
    ui::ExpectMenu(count);
    Press(VK_F10, {VK_SHIFT});
    ui::Pump();
    EXPECT_EQ(opened, 1);

    ui::ExpectMenu(count);
    ::SetFocus(nullptr);
    ui::Window(edit).Press(VK_F10, {VK_SHIFT});
    ui::Pump();
    EXPECT_EQ(opened, 2);
}

// Away to another window and back, the focus is where it was: on the row's control, not on the frame.
TEST_F(KeyboardPanes, CtrlTabBackComesToTheRowsControl) {
    ManagerJobWindow& window = Show(ID_NEW_BACKUP, 1);
    Press(VK_F6, {VK_SHIFT});  // from the tree back to the row
    const HWND group = ui::Window(*window.GetDestWnd()).Item(IDC_MEDIA_PANEL_GROUP).Handle();
    ASSERT_EQ(::GetFocus(), group);
    Press('B', {VK_CONTROL});
    ASSERT_NE(Frame().MDIGetActive(), &window);
    EXPECT_EQ(WrongFocus(), "") << "in the new window";
    Press(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(Frame().MDIGetActive(), &window);
    EXPECT_EQ(::GetFocus(), group) << WrongFocus() << ui::Window(::GetFocus()).ClassName() << " "
                                   << ::GetDlgCtrlID(::GetFocus());
}

// Coming into a pane chooses nothing: the device list marks a row to start the arrows from, and the job keeps its
// medium. A reopened merge that only had the focus go round its panes queues what it queued before.
class KeyboardReopened : public JobFixture {};

TEST_F(KeyboardReopened, F6RoundTheSourcesPanesChangesNothingThatTheJobQueues) {
    ManagerJobWindow& window = NewJob(ID_NEW_MERGE);
    window.GetSrcWnd()->GetGroupTreeWnd()->SelectByName("LIBRARY", "*");
    const ui::Window row{*window.GetSrcWnd()};
    ASSERT_EQ(row.Text(IDC_SCAN_PANEL_MEDIA), "*");
    ui::ExpectDialog(IDD_SUBMIT_JOB, Confirm);
    Run(window);
    const DWORD number = Queue().back().number;
    const std::filesystem::path first = sandbox::Folder() / "first.job";
    std::filesystem::copy_file(jobs::QueuedJobFile(kWindowsServer, number), first,
                               std::filesystem::copy_options::overwrite_existing);
    window.SendMessage(WM_CLOSE);
    ui::Pump();

    ManagerJobWindow& reopened = OpenQueuedJob(number);
    const ui::Window panel{*reopened.GetSrcWnd()};
    ASSERT_EQ(panel.Text(IDC_SCAN_PANEL_MEDIA), "*");
    for (int step = 0; step < 4; ++step) {
        Press(VK_F6);
        ui::Pump();
    }
    for (int step = 0; step < 4; ++step) {
        Press(VK_F6, {VK_SHIFT});
        ui::Pump();
    }
    EXPECT_EQ(panel.Text(IDC_SCAN_PANEL_MEDIA), "*") << "the focus went round and chose a medium";
    ui::ExpectDialog(IDD_SUBMIT_JOB, Confirm);
    Run(reopened);
    for (const std::string& fault :
         jobs::JobFileDifferences(first, jobs::QueuedJobFile(kWindowsServer, number),
                                  jobs::kQueueReplace | jobs::kRanNow, jobs::kFieldsThatMustChange)) {
        ADD_FAILURE() << fault;
    }
}

// The page beside a destination's list offers the object's commands as links; Tab reaches them and Enter follows one.
TEST_F(KeyboardPanes, EnterFollowsALinkOfTheDestinationsPage) {
    ManagerJobWindow& window = Show(ID_NEW_BACKUP, 1);
    CDTExplorer& explorer = *window.GetDestWnd();
    explorer.GetGroupTreeWnd()->SelectByName("LIBRARY", "TUESDAY");
    auto* page = dynamic_cast<CHtmlView*>(explorer.GetInfoViewWnd()->GetPropertyPane());
    ASSERT_NE(page, nullptr);
    ::SetFocus(explorer.GetTreeViewWnd()->GetWnd()->m_hWnd);
    Press(VK_F6);
    Press(VK_F6);
    ASSERT_TRUE(FocusIn(page->m_hWnd));

    std::vector<std::wstring> links;  // in the order of the page
    int erase = -1;
    std::string texts;
    ui::WaitUntil([&] {
        links.clear();
        texts.clear();
        for (const HtmlShape& shape : page->GetLayout().shapes) {
            if (shape.link.empty()) continue;
            texts += " [" + std::string(shape.content.begin(), shape.content.end()) + "]";
            const auto known = std::ranges::find(links, shape.link);
            if (shape.content.starts_with(L"Erase")) erase = static_cast<int>(known - links.begin());
            if (known == links.end()) links.push_back(shape.link);
        }
        return erase >= 0;
    });
    ASSERT_GE(erase, 0) << "the page offers Erase for a medium; its links:" << texts;
    for (int step = 0; step <= erase; ++step) Press(VK_TAB);
    ui::ExpectMessage("Erase it?", IDNO);
    Press(VK_RETURN);
    ui::VerifyExpectations();
    EXPECT_TRUE(FocusIn(page->m_hWnd)) << "the focus stays on the page";
}

// A change of server that the operator refuses at the question, or cancels in the dialog, leaves the job as it was:
// it queues what the same window queues without the attempt.
TEST_F(KeyboardReopened, ARefusedOrCancelledServerChangeLeavesTheJobAsItWas) {
    constexpr jobs::ExpectedChange kOwnTimes[] = {
        {"executeTime", jobs::kAllRoads, "each window's job runs when it is submitted", jobs::kRanNow},
        {"startTime", jobs::kAllRoads, "each window's job starts when its window opened", jobs::kRanNow},
    };
    enum class Attempt { None, Refused, Cancelled };
    const auto queue = [&](Attempt attempt) {
        ManagerJobWindow& window = NewJob(ID_NEW_BACKUP);
        Tick(window, {"Windows Agents", "MAPLE"});
        if (attempt != Attempt::None) {
            ui::ExpectDialog(IDD_SERVER, [=](ui::Window dialog) {
                dialog.Select(IDC_SERVER_LIST, 2);
                if (attempt == Attempt::Refused) ui::ExpectMessage(kOtherSystemQuestion, IDNO);
                dialog.Click(attempt == Attempt::Refused ? IDOK : IDCANCEL);
            });
            Command(ID_CHOOSE_SERVER);
            ui::Pump();
            EXPECT_EQ(window.GetServerName(), kWindowsServer);
        }
        Submit(window);
        const std::filesystem::path copy = sandbox::Folder() / (std::to_string(static_cast<int>(attempt)) + ".job");
        std::filesystem::copy_file(jobs::QueuedJobFile(kWindowsServer, Queue().back().number), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        window.SendMessage(WM_CLOSE);
        ui::Pump();
        return copy;
    };
    const std::filesystem::path plain = queue(Attempt::None);
    for (const Attempt attempt : {Attempt::Refused, Attempt::Cancelled}) {
        SCOPED_TRACE(attempt == Attempt::Refused ? "refused" : "cancelled");
        for (const std::string& fault :
             jobs::JobFileDifferences(plain, queue(attempt), jobs::kAllRoads | jobs::kRanNow, kOwnTimes)) {
            ADD_FAILURE() << fault;
        }
    }
}

// The label of a tree's selected item.
std::string SelectedLabel(HWND tree) {
    char text[260] = "";
    TVITEM entry{.mask = TVIF_TEXT, .hItem = TreeView_GetSelection(tree), .pszText = text, .cchTextMax = sizeof text};
    TreeView_GetItem(tree, &entry);
    return text;
}

// With the list closed each arrow in the mode combo is a change of mode. Going through the modes by keys keeps the
// place that the operator typed for the restore: it is what the job queues, not the original location.
TEST_F(KeyboardReopened, TheArrowsThroughTheModesKeepThePathChosenForARestore) {
    ManagerJobWindow& window = NewJob(ID_NEW_RESTORE);
    window.OnViewSrcDest(DTSIDE_DESTINATION);
    ui::Pump();
    const ui::Window destination{*window.GetDestWnd()};
    ASSERT_TRUE(destination.IsChecked(IDC_PATH_PANEL_ORIGINAL));
    Press('O', {VK_MENU});
    ASSERT_FALSE(destination.IsChecked(IDC_PATH_PANEL_ORIGINAL));
    destination.Type(IDC_PATH_PANEL_PATH, "C:\\elsewhere");
    window.OnViewSrcDest(DTSIDE_SOURCE);
    ui::Pump();
    CDTExplorer& source = *window.GetSrcWnd();
    Press(VK_F6, {VK_SHIFT});
    ASSERT_EQ(::GetFocus(), ui::Window(source).Item(IDC_EXPLORER_MODE).Handle());
    Press(VK_DOWN);
    ASSERT_NE(source.GetMultiMode(), DTMM_RESTORE_BY_TREE);
    Press(VK_UP);
    ASSERT_EQ(source.GetMultiMode(), DTMM_RESTORE_BY_TREE);
    EXPECT_FALSE(destination.IsChecked(IDC_PATH_PANEL_ORIGINAL)) << "the original location was chosen again";
    EXPECT_EQ(destination.Text(IDC_PATH_PANEL_PATH), "C:\\elsewhere");

    CDBTreeWnd& catalog = *source.GetDBttWnd();
    catalog.ToggleTick(&ui::ItemAt(catalog, "Windows Systems|MAPLE|D:|Manifests|2026-10.csv"));
    ui::ExpectDialog(IDD_SUBMIT_JOB, Confirm);
    Run(window);
    const LoadedJob job = LastQueuedJob();
    EXPECT_FALSE(job->flags.Has(JobFlag::OriginalLocation)) << "the restore goes over the original files";
    ASSERT_TRUE(job->destination && job->destination->subRecordCount == 1);
    const tagKSDDISK& disk = job->destination->Disks()[0];
    EXPECT_STREQ(disk.name, "C$");
    ASSERT_EQ(disk.subPathCount, 1U);
    EXPECT_STREQ(disk.subPaths[0], "\\elsewhere");
}

// The group tree tells the row of a pick by keys a moment later; F9, Ctrl+S, Save As or a template saved at once still
// takes the group picked: a merge's in its sources, a backup's in its destination.
TEST_F(KeyboardReopened, ASubmitOrSaveRightAfterAPickByKeysTakesTheGroupPicked) {
    const auto pickSecondGroup = [](CDTExplorer& explorer, int groupBox) {
        const HWND tree = explorer.GetGroupTreeWnd()->m_hWnd;
        EXPECT_EQ(::GetFocus(), tree);
        EXPECT_TRUE(ui::WaitUntil([&] { return TreeView_GetCount(tree) > 0; }));
        Press(VK_HOME);
        Press(VK_RIGHT);
        Press(VK_DOWN);
        const ui::Window row{explorer};
        EXPECT_TRUE(ui::WaitUntil([&] { return row.Text(groupBox) == SelectedLabel(tree); }));
        Press(VK_DOWN);
        const std::string picked = SelectedLabel(tree);
        EXPECT_NE(picked, row.Text(groupBox)) << "the tree has a second group";
        return picked;
    };
    const struct {
        const char* name;
        UINT kind;
        UINT key;  // 0: the command, as the File menu sends it
        std::vector<UINT> held;
        const char* file;  // where the job is saved; none for a submit
        UINT command;
    } roads[] = {{"F9", ID_NEW_MERGE, VK_F9, {}, nullptr, 0},
                 {"Ctrl+S", ID_NEW_MERGE, 'S', {VK_CONTROL}, "merge.ksx", 0},
                 {"Save As", ID_NEW_MERGE, 0, {}, "as.ksx", ID_JOB_SAVE_AS},
                 {"Save Template", ID_NEW_BACKUP, 0, {}, "backup.kst", ID_SAVE_TEMPLATE}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        ManagerJobWindow& window = NewJob(road.kind);
        const bool backup = road.kind == ID_NEW_BACKUP;
        const std::filesystem::path script = road.file ? sandbox::Folder() / road.file : std::filesystem::path{};
        if (road.key == 'S') {
            // Save goes to the job's own file, so the job first gets one.
            ExpectFileDialog(script);
            Send(window, ID_JOB_SAVE_AS);
            ui::VerifyExpectations();
        } else if (!road.file) {
            ui::ExpectDialog(IDD_SUBMIT_JOB, Confirm);
        }
        if (backup) {
            Tick(window, {"Windows Agents", "MAPLE", "C:"});
            Send(window, ID_JOB_VIEW_DESTINATION);
        }
        CDTExplorer& explorer = backup ? *window.GetDestWnd() : *window.GetSrcWnd();
        const std::string picked = pickSecondGroup(explorer, backup ? IDC_MEDIA_PANEL_GROUP : IDC_SCAN_PANEL_GROUP);
        if (road.key) {
            Press(road.key, road.held);
        } else {
            ExpectFileDialog(script);
            Send(window, road.command);
        }
        ui::Pump();
        ui::VerifyExpectations();
        const LoadedJob job = road.file ? ReadJobFile(script) : LastQueuedJob();
        const tagKSNODE* const medium = backup ? job->destination : job->Nodes().empty() ? nullptr : &job->Nodes()[0];
        ASSERT_TRUE(medium && medium->FirstTape());
        EXPECT_EQ(std::string(medium->FirstTape()->groupName), picked);
        window.SendMessage(WM_CLOSE);
        ui::Pump();
    }
}

}  // namespace
