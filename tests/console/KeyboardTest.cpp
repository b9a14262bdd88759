// Every shortcut of the console, pressed from every control of every kind of job window that the Tab key reaches.

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DT/explorer/ExplorerIds.h"
#include "DT/platform/TabWnd.h"
#include "framework/Resources.h"
#include "tests/support/ConsoleFixture.h"
#include "tests/support/Driver.h"

// A failure names the window by its caption.
static void PrintTo(const JobKind& kind, std::ostream* out) {
    *out << "the job window of command " << kind.command;
}

namespace {

constexpr UINT kFromShortcut = 1;  // the high word of a command that a shortcut sends

// Stands in front of the console's main window and of a job window, and takes the commands that shortcuts send
// there: each is noted and goes no further, so that every shortcut can be pressed everywhere without doing its work.
class CommandCatcher {
public:
    CommandCatcher(CFrameWnd& frame, CWnd& jobWindow) : m_frame(frame), m_jobWindow(jobWindow) {
        s_current = this;
        m_frameProcedure = Subclass(frame, &FrameProcedure);
        m_jobProcedure = Subclass(jobWindow, &JobWindowProcedure);
    }
    ~CommandCatcher() {
        ::SetWindowLongPtr(m_frame.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_frameProcedure));
        ::SetWindowLongPtr(m_jobWindow.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_jobProcedure));
        s_current = nullptr;
    }
    CommandCatcher(const CommandCatcher&) = delete;
    CommandCatcher& operator=(const CommandCatcher&) = delete;

    // The commands caught since the last call: those of the menus, and the system commands of the job window.
    std::vector<UINT> Take() { return std::exchange(m_caught, {}); }

private:
    static WNDPROC Subclass(CWnd& window, WNDPROC procedure) {
        return reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtr(window.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
    }

    // A command that a shortcut sends must find a handler on the frame's route, as the same command from the menu does.
    static LRESULT CALLBACK FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        CommandCatcher& self = *s_current;
        if (message != WM_COMMAND || HIWORD(wParam) != kFromShortcut)
            return ::CallWindowProc(self.m_frameProcedure, window, message, wParam, lParam);
        AFX_CMDHANDLERINFO handler;
        if (self.m_frame.OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr, &handler) && handler.pTarget)
            self.m_caught.push_back(LOWORD(wParam));
        return 0;
    }

    static LRESULT CALLBACK JobWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        CommandCatcher& self = *s_current;
        if (message != WM_SYSCOMMAND || lParam == 0 || HIWORD(lParam) != 0)  // not from a key
            return ::CallWindowProc(self.m_jobProcedure, window, message, wParam, lParam);
        self.m_caught.push_back(wParam & 0xFFF0);
        return 0;
    }

    static inline CommandCatcher* s_current = nullptr;

    CFrameWnd& m_frame;
    CWnd& m_jobWindow;
    WNDPROC m_frameProcedure = nullptr;
    WNDPROC m_jobProcedure = nullptr;
    std::vector<UINT> m_caught;
};

struct Shortcut {
    UINT key;
    std::vector<UINT> held;
    std::string name;
};

std::string NameOf(UINT key, const std::vector<UINT>& held) {
    std::string name;
    if (std::ranges::count(held, VK_CONTROL)) name += "Ctrl+";
    if (std::ranges::count(held, VK_SHIFT)) name += "Shift+";
    if (key >= VK_F1 && key <= VK_F24) return name + "F" + std::to_string(key - VK_F1 + 1);
    switch (key) {
        case VK_NEXT: return name + "Page Down";
        case VK_PRIOR: return name + "Page Up";
        case VK_TAB: return name + "Tab";
        default: return name + static_cast<char>(key);
    }
}

// A shortcut of the console's menus, and the command that it stands for.
struct MenuShortcut : Shortcut {
    UINT command;
};

// As the console's resources hold them, so that a new one is swept too.
std::vector<MenuShortcut> MenuShortcuts() {
    const char* const name = MAKEINTRESOURCE(IDR_CONSOLE);
    const HACCEL table = ::LoadAccelerators(AfxFindResourceHandle(name, RT_ACCELERATOR), name);
    std::vector<ACCEL> entries(::CopyAcceleratorTable(table, nullptr, 0));
    ::CopyAcceleratorTable(table, entries.data(), static_cast<int>(entries.size()));

    std::vector<MenuShortcut> shortcuts;
    for (const ACCEL& entry : entries) {
        EXPECT_TRUE(entry.fVirt & FVIRTKEY) << "the sweep presses virtual keys only; command " << entry.cmd;
        EXPECT_FALSE(entry.fVirt & FALT) << "the sweep holds no Alt key; command " << entry.cmd;
        std::vector<UINT> held;
        if (entry.fVirt & FCONTROL) held.push_back(VK_CONTROL);
        if (entry.fVirt & FSHIFT) held.push_back(VK_SHIFT);
        shortcuts.push_back({{entry.key, held, NameOf(entry.key, held)}, entry.cmd});
    }
    return shortcuts;
}

// The state that the update handlers give the command's menu item.
bool IsEnabled(CFrameWnd& frame, UINT command) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, command, "item");
    menu.UpdateItems(&frame, frame.m_bAutoMenuEnable);
    return (menu.GetMenuState(command, MF_BYCOMMAND) & MF_GRAYED) == 0;
}

// The keys of the window frame: to the next window and closing it.
const std::vector<std::pair<Shortcut, UINT>> kWindowShortcuts = {
    {{VK_F6, {VK_CONTROL}, "Ctrl+F6"}, SC_NEXTWINDOW},
    {{VK_F6, {VK_CONTROL, VK_SHIFT}, "Ctrl+Shift+F6"}, SC_PREVWINDOW},
    {{VK_TAB, {VK_CONTROL}, "Ctrl+Tab"}, SC_NEXTWINDOW},
    {{VK_F4, {VK_CONTROL}, "Ctrl+F4"}, SC_CLOSE},
};

// The keys of the job window's tabs, and the step that each takes.
const std::vector<std::pair<Shortcut, int>> kTabShortcuts = {
    {{VK_NEXT, {VK_CONTROL}, "Ctrl+Page Down"}, 1},
    {{VK_PRIOR, {VK_CONTROL}, "Ctrl+Page Up"}, -1},
    {{VK_NEXT, {VK_CONTROL, VK_SHIFT}, "Ctrl+Shift+Page Down"}, -1},
};

class Keyboard : public ConsoleFixture, public testing::WithParamInterface<JobKind> {
protected:
    void SetUp() override {
        m_window = &NewJob(GetParam().command);
        m_tabs = dynamic_cast<CKSTabWnd*>(m_window->GetDlgItem(IDC_JOB_TABS));
        ASSERT_TRUE(m_tabs);
        m_catcher.emplace(Frame(), *m_window);
    }
    void TearDown() override {
        m_catcher.reset();
        ConsoleFixture::TearDown();
    }

    // Puts the focus where the tab puts it, and on each row of controls of the page that shows, and walks on from
    // there with the Tab key. Every control that takes the focus on the way gets every shortcut.
    void SweepTab(int tab, const std::string& where, HWND focus) {
        std::vector<HWND> starts{focus};
        for (const ui::Window& inner : ui::Window(*m_tabs->GetPage(tab)).Descendants()) {
            const bool isRow = inner.ClassName() == "#32770" || ::GetDlgCtrlID(inner.Handle()) == IDC_EXPLORER_MODE;
            if (!isRow || !::IsWindowVisible(inner.Handle()) || !::IsWindowEnabled(inner.Handle())) continue;
            const bool isDialog = inner.ClassName() == "#32770";
            const HWND first = isDialog ? ::GetNextDlgTabItem(inner.Handle(), nullptr, FALSE) : inner.Handle();
            if (first && (::GetWindowLong(first, GWL_STYLE) & WS_TABSTOP)) starts.push_back(first);
        }
        for (const HWND start : starts) {
            if (start == nullptr) continue;
            for (const HWND control : TabOrderFrom(start)) SweepControl(tab, control, where);
        }
    }

    void ShowTab(int tab) {
        if (m_tabs->GetCurSel() != tab) m_tabs->SelectTab(tab);
        ui::Pump();
    }

    // The controls that Tab moves to from `start`, until it comes back to one of them.
    std::vector<HWND> TabOrderFrom(HWND start) {
        std::vector<HWND> order;
        ::SetFocus(start);
        for (HWND focus = ::GetFocus(); focus && std::ranges::find(order, focus) == order.end(); focus = ::GetFocus()) {
            order.push_back(focus);
            if (m_swept.insert(focus).second) m_controls++;
            ui::Window(focus).Press(VK_TAB);
        }
        return order;
    }

    void SweepControl(int tab, HWND control, const std::string& where) {
        if (!m_sweptHere.insert(control).second) return;
        const std::string from = where + ", from " + Describe(control) + ": ";
        for (const MenuShortcut& shortcut : m_menuShortcuts) {
            Focus(tab, control);
            const bool enabled = IsEnabled(Frame(), shortcut.command);
            ui::Window(control).Press(shortcut.key, shortcut.held);
            const std::vector<UINT> caught = m_catcher->Take();
            const bool reached = std::ranges::count(caught, shortcut.command) == 1;
            if (reached != enabled) {
                m_faults.push_back(from + shortcut.name +
                                   (enabled ? " did not reach its command, which is enabled"
                                            : " reached its command, which is disabled"));
            }
        }
        for (const auto& [shortcut, command] : kWindowShortcuts) {
            Focus(tab, control);
            ui::Window(control).Press(shortcut.key, shortcut.held);
            const std::vector<UINT> caught = m_catcher->Take();
            const bool moved = std::ranges::count(caught, SC_NEXTWINDOW) + std::ranges::count(caught, SC_PREVWINDOW);
            const bool reached = command == SC_CLOSE ? std::ranges::count(caught, SC_CLOSE) == 1 : moved;
            if (!reached) m_faults.push_back(from + shortcut.name + " did not reach the window");
        }
        const int count = m_tabs->GetItemCount();
        for (const auto& [shortcut, step] : kTabShortcuts) {
            Focus(tab, control);
            ui::Window(control).Press(shortcut.key, shortcut.held);
            const int expected = (tab + step + count) % count;
            if (m_tabs->GetCurSel() != expected || m_window->GetCurrentTab() != expected) {
                m_faults.push_back(from + shortcut.name + " did not show tab " + std::to_string(expected));
            }
        }
        Focus(tab, control);
    }

    // A shortcut that changed the tab has moved the focus away.
    void Focus(int tab, HWND control) {
        ShowTab(tab);
        if (::GetFocus() != control) ::SetFocus(control);
        ASSERT_EQ(::GetFocus(), control) << Describe(control);
    }

    static std::string Describe(HWND control) {
        const ui::Window window{control};
        std::string text = window.ClassName() + " " + std::to_string(::GetDlgCtrlID(control));
        if (const HWND parent = ::GetParent(control)) {
            text += " in " + ui::Window(parent).ClassName() + " " + std::to_string(::GetDlgCtrlID(parent));
        }
        return text;
    }

    std::string TabName(int tab) const { return ui::Window(*m_window).Choices(IDC_JOB_TABS).at(tab); }

    ManagerJobWindow* m_window = nullptr;
    CKSTabWnd* m_tabs = nullptr;
    std::optional<CommandCatcher> m_catcher;
    const std::vector<MenuShortcut> m_menuShortcuts = MenuShortcuts();
    std::set<HWND> m_swept;      // in the whole window
    std::set<HWND> m_sweptHere;  // in the tab and mode being swept
    int m_controls = 0;
    std::vector<std::string> m_faults;
};

TEST_P(Keyboard, ReachesEveryShortcutFromEveryControl) {
    SCOPED_TRACE(m_window->GetWindowText().Str());
    ASSERT_FALSE(m_menuShortcuts.empty());
    for (int tab = 0; tab < m_tabs->GetItemCount(); ++tab) {
        auto* const explorer = dynamic_cast<CDTExplorer*>(m_tabs->GetPage(tab));
        CWnd* const modes = explorer ? explorer->GetDlgItem(IDC_EXPLORER_MODE) : nullptr;
        const int modeCount = modes ? static_cast<int>(modes->SendMessage(CB_GETCOUNT)) : 1;
        for (int index = 0; index < modeCount; ++index) {
            std::string where = TabName(tab);
            ShowTab(tab);
            if (index == 0 && !::IsChild(m_tabs->GetPage(tab)->m_hWnd, ::GetFocus())) {
                m_faults.push_back(where + ": showing the tab left the focus on " + Describe(::GetFocus()) +
                                   ", where Tab moves to none of its controls");
            }
            if (modes) {
                explorer->SetMultiMode(explorer->MapIndexToMMode(index));
                where += ", mode " + std::to_string(explorer->GetMultiMode());
                explorer->SetFocus();  // on the tree or the pane of the mode
                ui::Pump();
            }
            m_sweptHere.clear();
            SweepTab(tab, where, ::GetFocus());
        }
    }
    EXPECT_GT(m_controls, m_tabs->GetItemCount());
    std::string faults;
    for (const std::string& fault : m_faults) faults += "\n  " + fault;
    EXPECT_TRUE(m_faults.empty()) << m_faults.size() << " shortcuts failed among " << m_controls
                                  << " controls:" << faults;
}

// The resources are not loaded yet when the names are made.
std::string KindName(const testing::TestParamInfo<JobKind>& kind) {
    return "Kind" + std::to_string(kind.index + 1);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, Keyboard, testing::ValuesIn(JobKinds().begin(), JobKinds().end()), KindName);

}  // namespace
