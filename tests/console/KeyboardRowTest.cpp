// The keyboard in the rows of controls above the trees, in the mode combo of a restore and on coming into a tab.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "DT/common/SharedIds.h"
#include "DT/explorer/ExplorerIds.h"
#include "DT/explorer/panels/ExplorerPanel.h"
#include "DT/explorer/panels/PanelIds.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/jobwnd/JobWindowIds.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/RestoreDialogs.h"
#include "framework/Resources.h"
#include "tests/console/RowShortcutIds.h"
#include "tests/support/ConsoleFixture.h"
#include "tests/support/Driver.h"
#include "tests/support/TreePaths.h"

namespace {

// Keys go where the keyboard sends them: to the window with the focus, once the console has the foreground. A key that
// brought up a message box may leave the test display's X server holding the foreground after the box has gone, so
// the console is given it back after the key as well, before the test looks where the focus is.
void Press(UINT key, const std::vector<UINT>& held = {}) {
    ui::BackToForeground();
    ui::Window(::GetFocus()).Press(key, held);
    ui::BackToForeground();
}

// The controls of the explorer's rows that an operator can put the focus on: shown, enabled, neither a label nor
// the arrows of a spin box.
std::vector<HWND> UsableRowControls(const CDTExplorer& explorer) {
    std::vector<HWND> controls;
    for (HWND panel = ::GetWindow(explorer.m_hWnd, GW_CHILD); panel; panel = ::GetWindow(panel, GW_HWNDNEXT)) {
        if (!dynamic_cast<ExplorerPanel*>(CWnd::FromHandlePermanent(panel)) || !::IsWindowVisible(panel)) continue;
        for (const ui::Window& control : ui::Window(panel).Descendants()) {
            const std::string kind = control.ClassName();
            if (::GetParent(control.Handle()) != panel || kind == WC_STATIC || kind == UPDOWN_CLASS) continue;
            if (::IsWindowVisible(control.Handle()) && ::IsWindowEnabled(control.Handle()))
                controls.push_back(control.Handle());
        }
    }
    return controls;
}

// Notes when the menu bar takes the keyboard, and leaves it again with Esc, as the operator would.
class MenuBarWatch {
public:
    MenuBarWatch() : m_hook(::SetWindowsHookEx(WH_CALLWNDPROC, &MenuBarWatch::Sent, nullptr, ::GetCurrentThreadId())) {
        s_watch = this;
    }
    ~MenuBarWatch() {
        ::UnhookWindowsHookEx(m_hook);
        s_watch = nullptr;
    }
    MenuBarWatch(const MenuBarWatch&) = delete;
    MenuBarWatch& operator=(const MenuBarWatch&) = delete;

    // Whether it did since the last question.
    bool Entered() { return std::exchange(m_entered, false); }

private:
    static LRESULT CALLBACK Sent(int code, WPARAM wParam, LPARAM lParam) {
        const CWPSTRUCT& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        // A popup menu enters its loop with TRUE.
        if (code >= 0 && sent.message == WM_ENTERMENULOOP && !sent.wParam) {
            s_watch->m_entered = true;
            ::PostMessage(sent.hwnd, WM_KEYDOWN, VK_ESCAPE, 1);
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline MenuBarWatch* s_watch = nullptr;
    HHOOK m_hook;
    bool m_entered = false;
};

// Counts the commands of the arrow's shortcut that reach a window.
class ArrowCommandCount {
public:
    ArrowCommandCount()
        : m_hook(::SetWindowsHookEx(WH_CALLWNDPROC, &ArrowCommandCount::Sent, nullptr, ::GetCurrentThreadId())) {
        s_count = 0;
    }
    ~ArrowCommandCount() { ::UnhookWindowsHookEx(m_hook); }
    ArrowCommandCount(const ArrowCommandCount&) = delete;
    ArrowCommandCount& operator=(const ArrowCommandCount&) = delete;

    int Count() const { return s_count; }

private:
    static LRESULT CALLBACK Sent(int code, WPARAM wParam, LPARAM lParam) {
        const CWPSTRUCT& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code >= 0 && sent.message == WM_COMMAND && LOWORD(sent.wParam) == ID_TEST_ARROW_COMMAND) ++s_count;
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline int s_count = 0;
    HHOOK m_hook;
};

class KeyboardRow : public ConsoleFixture {
protected:
    struct ModeRow {
        CDTExplorer& source;
        HWND combo;
    };

    // A new restore, its mode combo reached with Shift+F6 as an operator reaches it; on a server without the image
    // option when asked.
    ModeRow ModeComboOfANewRestore(bool withImageOption = true) {
        if (!withImageOption) {
            ChangeSite([](auto& site) { site["servers"][0]["products"] = nlohmann::json::array(); });
        }
        CDTExplorer& source = *NewJob(ID_NEW_RESTORE).GetSrcWnd();
        ui::Pump();
        Press(VK_F6, {VK_SHIFT});
        return {source, ui::Window(source).Item(IDC_EXPLORER_MODE).Handle()};
    }
};

// On a Unix server a scan over all sessions reads either the whole media set or one medium. Tab goes round the row
// past both choices; the one that the operator made stays made.
TEST_F(KeyboardRow, TabRoundAScanRowKeepsTheMediumChosen) {
    ManagerJobWindow& window = NewJob(ID_NEW_SCAN, kUnixServer);
    const ui::Window explorer{*window.GetSrcWnd()};
    ui::Pump();
    ASSERT_TRUE(explorer.IsChecked(IDC_SCAN_PANEL_ALL_SESSIONS));
    ASSERT_TRUE(explorer.IsVisible(IDC_SCAN_PANEL_ONE_MEDIUM));
    Press('T', {VK_MENU});
    ASSERT_TRUE(explorer.IsChecked(IDC_SCAN_PANEL_ONE_MEDIUM));
    ASSERT_EQ(::GetFocus(), explorer.Item(IDC_SCAN_PANEL_ONE_MEDIUM).Handle());

    for (int step = 0; step < 12; ++step) {
        Press(VK_TAB);
        EXPECT_TRUE(explorer.IsChecked(IDC_SCAN_PANEL_ONE_MEDIUM)) << "after Tab " << step + 1;
    }
}

// The arrows choose between the two, as between any radio buttons of a dialog.
TEST_F(KeyboardRow, AnArrowChoosesTheOtherMediumOfAScan) {
    ManagerJobWindow& window = NewJob(ID_NEW_SCAN, kUnixServer);
    const ui::Window explorer{*window.GetSrcWnd()};
    ui::Pump();
    Press('T', {VK_MENU});
    ASSERT_TRUE(explorer.HasFocus(IDC_SCAN_PANEL_ONE_MEDIUM));
    Press(VK_LEFT);
    EXPECT_TRUE(explorer.HasFocus(IDC_SCAN_PANEL_WHOLE_SET));
    EXPECT_TRUE(explorer.IsChecked(IDC_SCAN_PANEL_WHOLE_SET));
    EXPECT_FALSE(explorer.IsChecked(IDC_SCAN_PANEL_ONE_MEDIUM));
}

// The edit of the pool box keeps Alt+Down to itself. Alt let go after it, before Down or after, leaves the keyboard
// in the open list, where Down and Enter choose the first pool. Alt alone, even after a chord, and F10 still take the
// keyboard to the menu bar.
TEST_F(KeyboardRow, AltDownInThePoolBoxLeavesTheKeysInItsList) {
    MenuBarWatch watch;
    for (const ui::AltLetGo order : {ui::AltLetGo::AfterTheKey, ui::AltLetGo::BeforeTheKey}) {
        SCOPED_TRACE(order == ui::AltLetGo::AfterTheKey ? "Down let go first" : "Alt let go first");
        ManagerJobWindow& window = NewJob(ID_NEW_BACKUP);
        Press(VK_NEXT, {VK_CONTROL});
        const ui::Window row{*window.GetDestWnd()};
        const HWND pool = row.Item(IDC_PANEL_POOL).Handle();
        ui::PressWithAlt('P', order);
        ASSERT_TRUE(row.HasFocus(IDC_PANEL_POOL));
        ui::PressWithAlt(VK_DOWN, order);
        EXPECT_TRUE(::SendMessage(pool, CB_GETDROPPEDSTATE, 0, 0)) << "Alt+Down opens the list";
        Press(VK_DOWN);
        Press(VK_RETURN);
        EXPECT_FALSE(watch.Entered()) << "the menu bar took the keys meant for the list";
        EXPECT_EQ(row.Text(IDC_PANEL_POOL), "DAILY");
        EXPECT_FALSE(::SendMessage(pool, CB_GETDROPPEDSTATE, 0, 0));

        ui::TapAlt();
        EXPECT_TRUE(watch.Entered()) << "Alt alone after the chord";
        Press(VK_SHIFT, {VK_MENU});  // a chord whose Alt another loop than the console's took
        ui::TapAlt();
        EXPECT_TRUE(watch.Entered()) << "Alt alone after a chord whose release the console did not see";
        Press(VK_F10);
        EXPECT_TRUE(watch.Entered()) << "F10";
        EXPECT_TRUE(row.HasFocus(IDC_PANEL_POOL));
        window.SendMessage(WM_CLOSE);
        ui::Pump();
    }
}

// A doubled & shows as one and marks nothing; the letter after a single & is the label's key, the last letter too.
TEST_F(KeyboardRow, AltTakesTheLetterAfterALabelsSingleAmpersand) {
    const struct {
        const char* label;
        UINT key;
    } cases[] = {{"R&&D &&&pool:", 'P'}, {"Media poo&l", 'L'}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.label);
        ManagerJobWindow& window = NewJob(ID_NEW_BACKUP);
        Press(VK_NEXT, {VK_CONTROL});
        const ui::Window row{*window.GetDestWnd()};
        row.SetText(IDC_PANEL_POOL_LABEL, each.label);
        Press(each.key, {VK_MENU});
        EXPECT_TRUE(row.HasFocus(IDC_PANEL_POOL));
        window.SendMessage(WM_CLOSE);
        ui::Pump();
    }
}

// From the tree, Alt and a letter of the row is the row's alone: the menu bar sees nothing of it. A letter that no
// control of the row has goes on to the menu bar.
TEST_F(KeyboardRow, AltAndALetterGoToTheRowOrElseToTheMenuBar) {
    MenuBarWatch watch;
    ManagerJobWindow& window = NewJob(ID_NEW_BACKUP);
    Press(VK_NEXT, {VK_CONTROL});
    CDTExplorer& destination = *window.GetDestWnd();
    const HWND tree = destination.GetTreeViewWnd()->GetShownWnd()->m_hWnd;
    const struct {
        UINT key;
        const char* of;
        int focus;  // the control that it leaves the focus on, or 0 for the tree
    } cases[] = {
        {'G', "a label", IDC_MEDIA_PANEL_GROUP}, {'N', "a check box", IDC_GROUP_PANEL_BY_NAME_ONLY}, {'Q', "none", 0}};
    for (const auto& [key, of, focus] : cases) {
        SCOPED_TRACE(of);
        ::SetFocus(tree);
        Press(key, {VK_MENU});
        EXPECT_EQ(watch.Entered(), focus == 0);
        EXPECT_EQ(::GetFocus(), focus ? ui::Window(destination).Item(focus).Handle() : tree);
    }
}

// The text of an edit is the operator's, and an & in it underlines nothing: Alt and that letter still reach the
// control whose label has it.
TEST_F(KeyboardRow, AnAmpersandTypedInAnEditIsNoMnemonic) {
    ManagerJobWindow& window = NewJob(ID_NEW_BACKUP);
    Press(VK_NEXT, {VK_CONTROL});
    const ui::Window row{*window.GetDestWnd()};
    ASSERT_FALSE(row.IsChecked(IDC_GROUP_PANEL_BY_NAME_ONLY));
    row.Type(IDC_MEDIA_PANEL_MEDIA, "DAY&NIGHT");
    Press('N', {VK_MENU});
    EXPECT_TRUE(row.IsChecked(IDC_GROUP_PANEL_BY_NAME_ONLY));
    EXPECT_EQ(row.Text(IDC_MEDIA_PANEL_MEDIA), "DAY&NIGHT");
}

// Esc backs out of the open list: the mode that was chosen before it opened stays.
TEST_F(KeyboardRow, EscInTheOpenModeListKeepsTheMode) {
    const auto [source, combo] = ModeComboOfANewRestore();
    ASSERT_EQ(::GetFocus(), combo);
    ASSERT_EQ(source.GetMultiMode(), DTMM_RESTORE_BY_TREE);
    Press(VK_DOWN, {VK_MENU});
    ASSERT_TRUE(::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    Press(VK_DOWN);
    Press(VK_ESCAPE);
    EXPECT_FALSE(::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(source.GetMultiMode(), DTMM_RESTORE_BY_TREE);
    EXPECT_EQ(::SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
}

// Without the image option its mode is refused; the arrows still go on past it to the modes after it.
TEST_F(KeyboardRow, TheArrowsGoPastARefusedImageMode) {
    const auto [source, combo] = ModeComboOfANewRestore(false);
    ASSERT_EQ(::GetFocus(), combo);
    const int image = source.MapMModeToIndex(DTMM_RESTORE_MODE4);
    const int session = source.MapMModeToIndex(DTMM_RESTORE_BY_SESSION);
    ASSERT_EQ(session, image + 1);
    for (int index = 1; index < image; ++index) Press(VK_DOWN);
    ui::ExpectMessage(IDS_MODE_IMAGE_MISSING_WINDOWS);
    Press(VK_DOWN);
    EXPECT_EQ(::SendMessage(combo, CB_GETCURSEL, 0, 0), image - 1);
    Press(VK_DOWN);
    EXPECT_EQ(source.GetMultiMode(), DTMM_RESTORE_BY_SESSION)
        << "each Down after the refusal lands on the image mode again";
    ui::VerifyExpectations();
}

// Up from the mode after it is refused as Down is, and then every arrow goes on past the refused mode.
TEST_F(KeyboardRow, EveryArrowGoesPastARefusedImageMode) {
    ChangeSite([](auto& site) { site["servers"][0]["products"] = nlohmann::json::array(); });
    ManagerJobWindow& window = NewJob(ID_NEW_RESTORE);
    CDTExplorer& source = *window.GetSrcWnd();
    const int image = source.MapMModeToIndex(DTMM_RESTORE_MODE4);
    const int session = source.MapMModeToIndex(DTMM_RESTORE_BY_SESSION);
    ui::Window(source).Select(IDC_EXPLORER_MODE, session);
    ui::Pump();
    const HWND combo = ui::Window(source).Item(IDC_EXPLORER_MODE).Handle();
    ::SetFocus(combo);
    ASSERT_EQ(source.GetMultiMode(), DTMM_RESTORE_BY_SESSION);
    ui::ExpectMessage(IDS_MODE_IMAGE_MISSING_WINDOWS);
    Press(VK_UP);
    ui::VerifyExpectations();
    ASSERT_EQ(::SendMessage(combo, CB_GETCURSEL, 0, 0), session);
    const struct {
        UINT key;
        int mode;
    } steps[] = {{VK_UP, DTMM_RESTORE_BY_QUERY},
                 {VK_RIGHT, DTMM_RESTORE_BY_SESSION},
                 {VK_LEFT, DTMM_RESTORE_BY_QUERY},
                 {VK_DOWN, DTMM_RESTORE_BY_SESSION}};
    ASSERT_EQ(source.MapMModeToIndex(DTMM_RESTORE_BY_QUERY), image - 1);
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(source.GetMultiMode(), step.mode) << "after key " << step.key;
        EXPECT_EQ(::GetFocus(), combo) << "after key " << step.key;
    }
}

// A refusal holds for the server that lacks the option: moved to a server that has it, the window's arrows stop on the
// image mode again and choose it.
TEST_F(KeyboardRow, AnImageModeRefusedOnTheOldServerIsChosenOnTheNew) {
    ChangeSite([](auto& site) {
        auto twin = site["servers"][0];
        twin["name"] = "ASPEN";
        site["servers"].push_back(twin);
        site["servers"][0]["products"] = nlohmann::json::array();
    });
    ManagerJobWindow& window = NewJob(ID_NEW_RESTORE);
    CDTExplorer& source = *window.GetSrcWnd();
    ui::ExpectMessage(IDS_MODE_IMAGE_MISSING_WINDOWS);
    ui::Window(source).Select(IDC_EXPLORER_MODE, source.MapMModeToIndex(DTMM_RESTORE_MODE4));
    ui::VerifyExpectations();
    ui::ExpectMessage(IDS_JOB_ASK_LEAVE_SERVER, IDYES);
    ASSERT_TRUE(window.ChangeServer("ASPEN", ServerType::Windows));
    ui::Pump();
    ui::Window(source).Select(IDC_EXPLORER_MODE, source.MapMModeToIndex(DTMM_RESTORE_BY_SESSION));
    ui::Pump();
    ::SetFocus(ui::Window(source).Item(IDC_EXPLORER_MODE).Handle());
    Press(VK_UP);
    EXPECT_EQ(source.GetMultiMode(), DTMM_RESTORE_MODE4);
}

// Once the option is there the image mode chosen from the open list is the mode, though it was refused before; where
// it is the last mode, an arrow beyond the end of the list keeps it.
TEST_F(KeyboardRow, AnImageModeChosenOnceItsOptionCameStaysAtTheEndOfTheList) {
    nlohmann::json products;
    ChangeSite([&](auto& site) {
        products = std::exchange(site["servers"][0]["products"], nlohmann::json::array());
        site["servers"][0]["deniedRights"] = {37};  // no restore by session, which would come after the image
    });
    const auto [source, combo] = ModeComboOfANewRestore();
    const int image = source.MapMModeToIndex(DTMM_RESTORE_MODE4);
    ASSERT_EQ(image + 1, static_cast<int>(ui::Window(source).Choices(IDC_EXPLORER_MODE).size()));
    ui::ExpectMessage(IDS_MODE_IMAGE_MISSING_WINDOWS);
    ui::Window(source).Select(IDC_EXPLORER_MODE, image);
    ui::VerifyExpectations();
    ChangeSite([&](auto& site) { site["servers"][0]["products"] = products; });
    ::SetFocus(combo);
    Press(VK_F4);
    for (int index = 0; index < image; ++index) Press(VK_DOWN);
    Press(VK_RETURN);
    ui::Pump();
    ASSERT_EQ(source.GetMultiMode(), DTMM_RESTORE_MODE4);
    for (const UINT key : {VK_DOWN, VK_END}) {
        Press(key);
        EXPECT_EQ(source.GetMultiMode(), DTMM_RESTORE_MODE4) << "after key " << key;
        EXPECT_EQ(::SendMessage(combo, CB_GETCURSEL, 0, 0), image) << "after key " << key;
    }
}

// The image mode chosen from the open list without the option is refused once, and the mode stays.
TEST_F(KeyboardRow, ARefusedImageModeChosenFromTheOpenListIsToldOnce) {
    const auto [source, combo] = ModeComboOfANewRestore(false);
    ASSERT_EQ(::GetFocus(), combo);
    Press(VK_DOWN, {VK_MENU});
    ASSERT_TRUE(::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    const int image = source.MapMModeToIndex(DTMM_RESTORE_MODE4);
    for (int index = 0; index < image; ++index) Press(VK_DOWN);
    ASSERT_EQ(::SendMessage(combo, CB_GETCURSEL, 0, 0), image);
    ui::ExpectMessage(IDS_MODE_IMAGE_MISSING_WINDOWS);
    Press(VK_RETURN);
    ui::Pump();
    ui::VerifyExpectations();
    EXPECT_FALSE(::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(source.GetMultiMode(), DTMM_RESTORE_BY_TREE);
    EXPECT_EQ(::SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
    ui::BackToForeground();
    EXPECT_EQ(::GetFocus(), combo);
}

// The query mode shows a pane of its own in place of the tree; coming back to the tab puts the focus there. Back in
// the mode of the tree, the tab gives the focus to the tree again, not to the pane of the query that it hides.
TEST_F(KeyboardRow, TheSourceTabOfAQueryGivesTheFocusToAVisibleControl) {
    ManagerJobWindow& window = NewJob(ID_NEW_RESTORE);
    CDTExplorer& source = *window.GetSrcWnd();
    ui::Window(source).Select(IDC_EXPLORER_MODE, source.MapMModeToIndex(DTMM_RESTORE_BY_QUERY));
    ui::Pump();
    ASSERT_TRUE(source.GetRSQueryWnd() && source.GetRSQueryWnd()->IsWindowVisible());
    const auto tabRound = [&window] {
        for (const int tab : {1, 0}) {
            window.OnViewSrcDest(tab);
            ui::Pump();
            EXPECT_EQ(ui::FocusNotOnAControlOf(window.m_hWnd), "") << "on tab " << tab;
        }
    };
    tabRound();
    ui::Window(source).Select(IDC_EXPLORER_MODE, source.MapMModeToIndex(DTMM_RESTORE_BY_TREE));
    ui::Pump();
    ASSERT_FALSE(source.GetRSQueryWnd()->IsWindowVisible());
    tabRound();
    EXPECT_EQ(::GetFocus(), source.GetTreeViewWnd()->GetShownWnd()->m_hWnd);
}

// The catalog tree of a restore opens its menu from the keyboard, as a backup's trees do.
TEST_F(KeyboardRow, ShiftF10OpensTheMenuOfARestoresCatalogTree) {
    ManagerJobWindow& window = NewJob(ID_NEW_RESTORE);
    ui::Pump();
    ASSERT_TRUE(::IsChild(window.GetSrcWnd()->GetTreeViewWnd()->m_hWnd, ::GetFocus()));
    bool opened = false;
    ui::ExpectMenu([&](CMenu&) {
        opened = true;
        return 0U;
    });
    Press(VK_F10, {VK_SHIFT});
    EXPECT_TRUE(ui::WaitUntil([&] { return opened; }));
}

// The destination tab of a restore or a copy puts the focus on a control, not on the pane that holds the tree: a
// restore to the original location has its tree disabled, and the pane itself takes no key.
TEST_F(KeyboardRow, TheDestinationTabPutsTheFocusOnAControl) {
    for (const UINT kind : {ID_NEW_RESTORE, ID_NEW_COPY}) {
        ManagerJobWindow& window = NewJob(kind);
        SCOPED_TRACE(window.GetWindowText().Str());
        window.OnViewSrcDest(1);
        ui::Pump();
        const HWND pane = window.GetDestWnd()->GetTreeViewWnd()->m_hWnd;
        EXPECT_NE(::GetFocus(), pane) << "the tree is "
                                      << (window.GetDestWnd()->GetTreeViewWnd()->GetWnd()->IsWindowEnabled()
                                              ? "enabled"
                                              : "disabled");
        EXPECT_EQ(ui::FocusNotOnAControlOf(window.m_hWnd), "");
        window.SendMessage(WM_CLOSE);
        ui::Pump();
    }
}

// An arrow key on a control of a row may move the focus within its group or leave it, but only ever to a control in
// sight that takes keys: not to a label, a spin box's arrows, a hidden control or one of a panel that another mode
// shows. Tab still moves on from wherever the arrow left the focus, out of the path edit of a restore too.
TEST_F(KeyboardRow, ArrowKeysInARowKeepTheFocusInSight) {
    const struct {
        const char* name;
        UINT kind;
        const char* server;
        int side;
        int mode;          // of a restore's source, else DTMM_NONE
        int clickedFirst;  // a control of the row clicked before the sweep, or 0
    } cases[] = {
        {"backup destination", ID_NEW_BACKUP, kWindowsServer, DTSIDE_DESTINATION, DTMM_NONE, 0},
        {"backup destination on NetWare", ID_NEW_BACKUP, kNetWareServer, DTSIDE_DESTINATION, DTMM_NONE, 0},
        {"restore by tree", ID_NEW_RESTORE, kWindowsServer, DTSIDE_SOURCE, DTMM_RESTORE_BY_TREE, 0},
        {"restore by media on Unix", ID_NEW_RESTORE, kUnixServer, DTSIDE_SOURCE, DTMM_RESTORE_BY_TAPE, 0},
        {"restore by session", ID_NEW_RESTORE, kWindowsServer, DTSIDE_SOURCE, DTMM_RESTORE_BY_SESSION, 0},
        {"restore by session on Unix", ID_NEW_RESTORE, kUnixServer, DTSIDE_SOURCE, DTMM_RESTORE_BY_SESSION, 0},
        {"restore by query", ID_NEW_RESTORE, kWindowsServer, DTSIDE_SOURCE, DTMM_RESTORE_BY_QUERY, 0},
        {"restore to the original location", ID_NEW_RESTORE, kWindowsServer, DTSIDE_DESTINATION, DTMM_NONE, 0},
        {"restore elsewhere", ID_NEW_RESTORE, kWindowsServer, DTSIDE_DESTINATION, DTMM_NONE, IDC_PATH_PANEL_ORIGINAL},
        {"merge", ID_NEW_MERGE, kWindowsServer, DTSIDE_SOURCE, DTMM_NONE, 0},
        {"scan", ID_NEW_SCAN, kWindowsServer, DTSIDE_SOURCE, DTMM_NONE, IDC_SCAN_PANEL_ALL_SESSIONS},
        {"scan on NetWare", ID_NEW_SCAN, kNetWareServer, DTSIDE_SOURCE, DTMM_NONE, IDC_SCAN_PANEL_ALL_SESSIONS},
        {"scan on Unix", ID_NEW_SCAN, kUnixServer, DTSIDE_SOURCE, DTMM_NONE, 0},
        {"copy destination", ID_NEW_COPY, kWindowsServer, DTSIDE_DESTINATION, DTMM_NONE, 0},
        {"compare source", ID_NEW_COMPARE, kWindowsServer, DTSIDE_SOURCE, DTMM_NONE, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        ManagerJobWindow& window = NewJob(each.kind, each.server);
        window.OnViewSrcDest(each.side);
        CDTExplorer& explorer = *(each.side == DTSIDE_SOURCE ? window.GetSrcWnd() : window.GetDestWnd());
        if (each.mode != DTMM_NONE) ui::Window(explorer).Select(IDC_EXPLORER_MODE, explorer.MapMModeToIndex(each.mode));
        if (each.clickedFirst) ui::Window(explorer).Click(each.clickedFirst);
        ui::Pump();
        const std::vector<HWND> controls = UsableRowControls(explorer);
        EXPECT_FALSE(controls.empty());
        // A label or a spin box's arrows would hold the focus unseen, and no key would do anything there.
        const auto onUsableControl = [&] {
            const HWND focus = ::GetFocus();
            const bool inPanel =
                std::ranges::any_of(controls, [&](HWND c) { return ::IsChild(::GetParent(c), focus); });
            return ui::FocusNotOnAControlOf(window.m_hWnd).empty() &&
                   (!inPanel ||
                    std::ranges::any_of(controls, [&](HWND c) { return c == focus || ::IsChild(c, focus); }));
        };
        for (const HWND control : controls) {
            for (const UINT key : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT}) {
                if (!::IsWindowVisible(control) || !::IsWindowEnabled(control))
                    break;  // an earlier key changed the row
                ::SetFocus(control);
                const std::string after = "after key " + std::to_string(key) + " on " +
                                          ui::Window(control).ClassName() + "/" +
                                          std::to_string(::GetDlgCtrlID(control));
                Press(key);
                const std::string outOfSight = ui::FocusOutOfSight();
                EXPECT_EQ(outOfSight, "") << after;
                EXPECT_TRUE(onUsableControl()) << after << ": on " << ui::Window(::GetFocus()).ClassName();
                if (!outOfSight.empty()) continue;
                const HWND before = ::GetFocus();
                Press(VK_TAB);
                EXPECT_EQ(ui::FocusOutOfSight(), "") << "Tab " << after;
                if (controls.size() > 1) {
                    EXPECT_NE(::GetFocus(), before) << "Tab " << after;
                }
            }
        }
        window.SendMessage(WM_CLOSE);
        ui::Pump();
    }
}

// An arrow goes to the nearest control of the group in its direction that shows the focus, round to the group's start
// after its end, and an edit that it reaches has its text selected, as after Tab. Each label starts a group. With
// nowhere else to go the control keeps the focus, unchanged.
TEST_F(KeyboardRow, AnArrowGoesToTheNearestControlThatShowsTheFocus) {
    struct Step {
        int from;
        UINT key;
        int to;
    };
    const struct {
        const char* name;
        UINT kind;
        const char* server;
        int side;
        int mode;  // of a restore's source, else DTMM_NONE
        std::vector<Step> steps;
    } cases[] = {
        // The group of the media's label: its edit, the pool's label and combo, then four check boxes, of which the
        // first and the last are disabled.
        {"backup destination on NetWare",
         ID_NEW_BACKUP,
         kNetWareServer,
         DTSIDE_DESTINATION,
         DTMM_NONE,
         {{IDC_GROUP_PANEL_BY_NAME_ONLY, VK_RIGHT, IDC_GROUP_PANEL_MULTISTREAM},
          {IDC_GROUP_PANEL_BY_NAME_ONLY, VK_DOWN, IDC_GROUP_PANEL_MULTISTREAM},
          {IDC_GROUP_PANEL_BY_NAME_ONLY, VK_LEFT, IDC_PANEL_POOL},
          {IDC_GROUP_PANEL_BY_NAME_ONLY, VK_UP, IDC_PANEL_POOL},
          {IDC_GROUP_PANEL_MULTISTREAM, VK_RIGHT, IDC_MEDIA_PANEL_MEDIA},
          {IDC_GROUP_PANEL_MULTISTREAM, VK_UP, IDC_GROUP_PANEL_BY_NAME_ONLY}}},
        // The group of the session's label: its edit and spin box, the check box, then the hidden stream controls.
        {"restore by session on Unix",
         ID_NEW_RESTORE,
         kUnixServer,
         DTSIDE_SOURCE,
         DTMM_RESTORE_BY_SESSION,
         {{IDC_SESSION_PANEL_USE_SEQUENCE, VK_LEFT, IDC_SESSION_PANEL_SESSION},
          {IDC_SESSION_PANEL_USE_SEQUENCE, VK_RIGHT, IDC_SESSION_PANEL_SESSION}}},
        {"query row",
         ID_NEW_RESTORE,
         kWindowsServer,
         DTSIDE_SOURCE,
         DTMM_RESTORE_BY_QUERY,
         {{IDC_QUERY_PANEL_RUN, VK_RIGHT, IDC_QUERY_PANEL_RUN}, {IDC_QUERY_PANEL_RUN, VK_UP, IDC_QUERY_PANEL_RUN}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        ManagerJobWindow& window = NewJob(each.kind, each.server);
        window.OnViewSrcDest(each.side);
        CDTExplorer& explorer = *(each.side == DTSIDE_SOURCE ? window.GetSrcWnd() : window.GetDestWnd());
        if (each.mode != DTMM_NONE) ui::Window(explorer).Select(IDC_EXPLORER_MODE, explorer.MapMModeToIndex(each.mode));
        ui::Pump();
        const ui::Window row{explorer};
        for (const Step& step : each.steps) {
            const HWND from = row.Item(step.from).Handle();
            ::SetFocus(from);
            const LONG styleBefore = ::GetWindowLong(from, GWL_STYLE);
            Press(step.key);
            const std::string after = "after key " + std::to_string(step.key) + " on " + std::to_string(step.from);
            EXPECT_TRUE(row.HasFocus(step.to)) << after << ": on " << ::GetDlgCtrlID(::GetFocus());
            if (step.to == step.from) {
                EXPECT_EQ(::GetWindowLong(from, GWL_STYLE), styleBefore) << after;
            }
            const HWND to = row.Item(step.to).Handle();
            if (ui::Window(to).ClassName() == WC_EDIT) {
                DWORD start = 0, end = 0;
                ::SendMessage(to, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
                EXPECT_GT(::GetWindowTextLength(to), 0) << after;
                EXPECT_EQ(start, 0U) << after;
                EXPECT_EQ(end, static_cast<DWORD>(::GetWindowTextLength(to))) << after;
            }
        }
        window.SendMessage(WM_CLOSE);
        ui::Pump();
    }
}

// A frame around the row may have a shortcut on an arrow key. It is the frame's: its command runs once, and the focus
// stays.
TEST_F(KeyboardRow, AnArrowThatAFrameTakesAsAShortcutGoesNoFurther) {
    ManagerJobWindow& window = NewJob(ID_NEW_BACKUP, kNetWareServer);
    ASSERT_TRUE(window.LoadAccelTable(MAKEINTRESOURCE(IDR_TEST_ARROW_SHORTCUT)));
    window.OnViewSrcDest(DTSIDE_DESTINATION);
    ui::Pump();
    const ui::Window row{*window.GetDestWnd()};
    ::SetFocus(row.Item(IDC_GROUP_PANEL_BY_NAME_ONLY).Handle());
    const ArrowCommandCount commands;
    Press(VK_RIGHT);
    EXPECT_EQ(commands.Count(), 1);
    EXPECT_TRUE(row.HasFocus(IDC_GROUP_PANEL_BY_NAME_ONLY));
}

// Leaving the path of a restore on the tree's machine closes the type combo again; a focus that went elsewhere than to
// the combo stays where it went.
TEST_F(KeyboardRow, LeavingARestoresPathForTheTreeLeavesTheFocusInTheTree) {
    ManagerJobWindow& window = NewJob(ID_NEW_RESTORE);
    window.OnViewSrcDest(DTSIDE_DESTINATION);
    CDTExplorer& destination = *window.GetDestWnd();
    const ui::Window row{destination};
    row.Click(IDC_PATH_PANEL_ORIGINAL);
    CTreeWnd& tree = dynamic_cast<CTreeWnd&>(*destination.GetTreeViewWnd()->GetWnd());
    tree.SelectItem(&ui::ItemAt(tree, "Network|Windows|HARBOUR|HAZEL|Public"));
    ui::Pump();
    ::SetFocus(row.Item(IDC_PATH_PANEL_PATH).Handle());
    ASSERT_TRUE(row.IsEnabled(IDC_PATH_PANEL_TYPE));
    Press(VK_F6);
    EXPECT_FALSE(row.IsEnabled(IDC_PATH_PANEL_TYPE));
    EXPECT_EQ(::GetFocus(), tree.m_hWnd);
}

}  // namespace
