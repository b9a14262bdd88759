// Jobs composed with the keyboard alone: the focus never falls into a window that the operator cannot see.

#include <string>

#include "DT/explorer/ExplorerIds.h"
#include "DT/jobwnd/JobCommands.h"
#include "console/ServerDialog.h"
#include "tests/support/ConsoleFixture.h"
#include "tests/support/Driver.h"

namespace {

// Where the keys go, and why that is not a visible control of the active job window.
std::string WrongFocus(MainFrame& frame) {
    const HWND focus = ::GetFocus();
    const HWND active = ::GetActiveWindow();
    char text[200];
    if (active != frame.m_hWnd) {
        snprintf(text, sizeof text, "the active window is %p (style %08lx), not the frame", static_cast<void*>(active),
                 active ? ::GetWindowLong(active, GWL_STYLE) : 0L);
        return text;
    }
    CWnd* const child = frame.MDIGetActive();
    if (!child) return "";
    if (!focus || !::IsChild(child->m_hWnd, focus)) return "the focus is outside the active job window";
    if (!::IsWindowVisible(focus) || !::IsWindowEnabled(focus)) {
        std::string chain = "the focus is on a hidden or disabled window:";
        for (HWND at = focus; at && at != child->m_hWnd; at = ::GetParent(at)) {
            chain += " " + ui::Window(at).ClassName() + "/" + std::to_string(::GetDlgCtrlID(at)) +
                     (::IsWindowVisible(at) ? "" : "(hidden)");
        }
        return chain;
    }
    return "";
}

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

TEST_F(KeyboardFocus, StaysOnAVisibleControlAfterAServerChange) {
    for (const UINT kind : {ID_NEW_BACKUP, ID_NEW_RESTORE, ID_NEW_MERGE}) {
        ManagerJobWindow& window = NewJob(kind);
        SCOPED_TRACE(window.GetWindowText().Str());
        ASSERT_EQ(WrongFocus(Frame()), "");
        ChooseServer(1, kOtherSystemQuestion);
        EXPECT_EQ(window.GetServerName(), kNetWareServer);
        EXPECT_EQ(WrongFocus(Frame()), "");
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
        EXPECT_EQ(WrongFocus(Frame()), "");
        for (const int tab : {1, 2, 0}) {
            window.OnViewSrcDest(tab);
            ui::Pump();
            EXPECT_EQ(WrongFocus(Frame()), "") << "on tab " << tab;
        }
    }
}

// A sheet or a dialog gives the focus back where it found it; so does a change of server that the operator refuses.
TEST_F(KeyboardFocus, ComesBackToItsControlAfterADialog) {
    ManagerJobWindow& window = NewJob(ID_NEW_BACKUP);
    window.OnViewSrcDest(2);
    ui::Pump();
    const HWND before = ::GetFocus();
    ASSERT_EQ(WrongFocus(Frame()), "");
    for (const UINT command : {ID_JOB_OPTIONS, ID_JOB_FILTER}) {
        ui::ExpectSheet([](ui::Window sheet) { sheet.Click(IDCANCEL); });
        Command(command);
        ui::Pump();
        EXPECT_EQ(::GetFocus(), before) << "after command " << command << ", " << WrongFocus(Frame());
    }
    ui::ExpectDialog(IDD_SERVER, [](ui::Window dialog) {
        dialog.Select(IDC_SERVER_LIST, 2);
        ui::ExpectMessage(kOtherSystemQuestion, IDNO);
        dialog.Click(IDOK);
    });
    Command(ID_CHOOSE_SERVER);
    ui::Pump();
    EXPECT_EQ(window.GetServerName(), kWindowsServer);
    EXPECT_EQ(::GetFocus(), before) << "after a refused server change, " << WrongFocus(Frame());
}

}  // namespace
