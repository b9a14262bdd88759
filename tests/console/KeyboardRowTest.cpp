// The keyboard in the rows of controls above the trees, in the mode combo of a restore and on coming into a tab.

#include <string>
#include <utility>
#include <vector>

#include "DT/common/SharedIds.h"
#include "DT/explorer/ExplorerIds.h"
#include "DT/explorer/panels/PanelIds.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/jobwnd/JobWindowIds.h"
#include "DT/platform/RestoreDialogs.h"
#include "framework/Resources.h"
#include "tests/support/ConsoleFixture.h"
#include "tests/support/Driver.h"

namespace {

void Press(UINT key, const std::vector<UINT>& held = {}) {
    ui::Window(::GetFocus()).Press(key, held);
}

bool IsOnAVisibleControlOf(const CWnd& window) {
    const HWND focus = ::GetFocus();
    return focus && ::IsChild(window.m_hWnd, focus) && ::IsWindowVisible(focus) && ::IsWindowEnabled(focus);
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
    EXPECT_EQ(::GetFocus(), combo);
}

// The query mode shows a pane of its own in place of the tree; coming back to the tab puts the focus there.
TEST_F(KeyboardRow, TheSourceTabOfAQueryGivesTheFocusToAVisibleControl) {
    ManagerJobWindow& window = NewJob(ID_NEW_RESTORE);
    CDTExplorer& source = *window.GetSrcWnd();
    ui::Window(source).Select(IDC_EXPLORER_MODE, source.MapMModeToIndex(DTMM_RESTORE_BY_QUERY));
    ui::Pump();
    ASSERT_TRUE(source.GetRSQueryWnd() && source.GetRSQueryWnd()->IsWindowVisible());
    for (const int tab : {1, 0}) {
        window.OnViewSrcDest(tab);
        ui::Pump();
        EXPECT_TRUE(IsOnAVisibleControlOf(window)) << "on tab " << tab << ": " << ui::Window(::GetFocus()).ClassName()
                                                   << " " << ::IsWindowVisible(::GetFocus());
    }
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
        EXPECT_TRUE(IsOnAVisibleControlOf(window));
        window.SendMessage(WM_CLOSE);
        ui::Pump();
    }
}

}  // namespace
