/*
 * Drives the console as an operator would: it opens job windows, sends menu commands, answers the
 * dialogs and messages these bring up, and reads the outcome from windows, job headers and the
 * queue. An expected dialog or message has to be registered before the command that raises it,
 * because a modal box holds that command until it closes. Tests built on ConsoleFixture use its
 * session, while the gallery tests make a ConsoleSession of their own and picture its windows.
 */
#include <algorithm>
#include <fstream>
#include <utility>

#include "DT/jobwnd/submit/SubmitIds.h"
#include "DT/platform/Preferences.h"
#include "console/CommandLine.h"
#include "console/DevicesWindow.h"
#include "console/QueueWindow.h"
#include "framework/Resources.h"
#include "host/HostIds.h"
#include "tests/support/ConsoleFixture.h"
#include "tests/support/Gallery.h"

namespace {

class Console : public ConsoleFixture {};

class ConsoleOnServer : public ConsoleFixture, public testing::WithParamInterface<const char*> {};

TEST_P(ConsoleOnServer, OpensEveryKindOfJobWithItsTabs) {
    for (const JobKind& kind : JobKinds()) {
        ManagerJobWindow& window = NewJob(kind.command, GetParam());
        SCOPED_TRACE(window.GetWindowText().Str());
        EXPECT_EQ(window.GetJobType(), kind.jobType);
        EXPECT_EQ(window.GetServerName(), GetParam());
        Command(ID_JOB_VIEW_SCHEDULE);
        // The tab's position depends on the kind of job, so the label is looked up at the current
        // index.
        EXPECT_EQ(ui::Window(window).Choices(IDC_JOB_TABS).at(window.GetCurrentTab()), "Schedule");
        Command(ID_JOB_CLOSE);
    }
    EXPECT_EQ(Frame().MDIGetActive(), nullptr);
}

// The server's name becomes part of the test's name, where GoogleTest takes only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Demo, ConsoleOnServer, testing::Values(kWindowsServer, kNetWareServer, kUnixServer),
                         [](const auto& test) { return test.param; });

TEST(CommandLine, TakesOneSiteAndOneJob) {
    const auto both = CommandLine::Parse({"night.ksx", "--site", "lab.json"}).value();
    EXPECT_EQ(both.siteFile, "lab.json");
    EXPECT_EQ(both.jobFile, "night.ksx");
    // An option without its value, an unknown option and a second job file are each refused.
    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"--site"}, {"--help"}, {"a.ksx", "b.ksx"}}) {
        EXPECT_FALSE(CommandLine::Parse(wrong)) << wrong[0];
    }
}

TEST_F(Console, RefusesADamagedSiteOrScriptByName) {
    const std::string path = (host::DataFolder() / "torn.ksx").string();
    // The stream is a temporary that closes at the end of the statement, so the cut-off JSON is
    // written out before the console reads it.
    std::ofstream(path) << "{ \"ver";
    ui::ExpectMessage("torn.ksx");
    EXPECT_FALSE(ConsoleApp({"--site", path}).InitInstance());

    ui::ExpectMessage("torn.ksx");
    EXPECT_EQ(Frame().OpenJobFile(path), nullptr);
    EXPECT_EQ(Frame().MDIGetActive(), nullptr);
}

// The console's window waits for its first window before it shows; a message that comes first must not stand in front
// of a window that is not on the screen, where the operator may lose it.
TEST_F(Console, ShowsItsWindowBeforeAMessageAtStart) {
    const std::string path = (host::DataFolder() / "torn.ksx").string();
    std::ofstream(path) << "{ \"ver";
    // Static, because a hook procedure is a plain function pointer and its lambda can capture
    // nothing; cleared, because the list outlives a run of the test.
    static std::vector<std::pair<std::string, bool>> owners;  // of each message box: its owner, and whether it showed
    owners.clear();
    const auto note = [](int code, WPARAM wParam, LPARAM lParam) CALLBACK -> LRESULT {
        const HWND window = reinterpret_cast<HWND>(wParam);
        // Visibility is noted at the moment the box is activated, since the owner may be shown
        // later. #32770 is the window class of dialogs, message boxes included.
        if (code == HCBT_ACTIVATE && ui::Window(window).ClassName() == "#32770") {
            const HWND owner = ::GetWindow(window, GW_OWNER);
            owners.emplace_back(owner ? ui::Window(owner).Text() : "", owner && ::IsWindowVisible(owner));
        }
        // A nonzero answer from a CBT hook would stop the activation, so the next hook's answer is
        // passed on.
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    };
    const HHOOK hook = ::SetWindowsHookExA(WH_CBT, note, nullptr, ::GetCurrentThreadId());
    {
        ConsoleApp app({path});
        ui::ExpectMessage("torn.ksx");
        // A bad job file costs only the job, so the console still starts; a bad site file, in the
        // test above, makes InitInstance fail.
        EXPECT_TRUE(app.InitInstance());
        ASSERT_TRUE(app.m_pMainWnd);
        EXPECT_TRUE(app.m_pMainWnd->IsWindowVisible());
        app.m_pMainWnd->SendMessage(WM_CLOSE);
    }
    ::UnhookWindowsHookEx(hook);
    ASSERT_EQ(owners.size(), 1U);
    EXPECT_TRUE(owners[0].second) << "the box stood in front of \"" << owners[0].first << "\", which was hidden";
}

TEST_F(Console, MovesAWindowToTheChosenServerWithItsAccount) {
    ManagerJobWindow& window = NewJob(ID_NEW_COPY);
    window.Header().flags.Set(JobFlag::DeleteAfterCopy);
    ui::ExpectDialog(IDD_SERVER, [](ui::Window dialog) {
        dialog.Select(IDC_SERVER_LIST, 2);
        EXPECT_EQ(dialog.Text(IDC_SERVER_USER), "root");
        dialog.Type(IDC_SERVER_PASSWORD, "tulip");
        // The question comes up during the click on OK, so its answer is registered inside the
        // script. Once the window has moved, the delete flag set above is gone.
        ui::ExpectMessage(16145, IDYES);
        dialog.Click(IDOK);
    });
    Command(ID_CHOOSE_SERVER);
    EXPECT_EQ(window.GetServerName(), kUnixServer);
    EXPECT_EQ(ksGetMDIChildHostType(window.GetSrcWnd()), ServerType::Unix);
    EXPECT_FALSE(window.Header().flags.Has(JobFlag::DeleteAfterCopy));
    Command(ID_JOB_SYSTEM_ACCOUNT);
    EXPECT_STREQ(window.Header().password, "tulip");
}

TEST_F(Console, SavesATemplateThatStartsANewJob) {
    const std::string path = (host::DataFolder() / "weekly").string();
    NewJob(ID_NEW_SCAN);
    ui::ExpectDialog(IDD_SAVE_JOB, [&](ui::Window dialog) {
        // The first OK is refused for its path and leaves the dialog open; the second has a path
        // without an extension, to which saving adds .kst.
        ui::ExpectMessage(IDS_SAVE_JOB_BAD_PATH);
        dialog.Click(IDOK);
        dialog.SetText(IDC_SAVE_JOB_PATH, path);
        dialog.Type(IDC_SAVE_JOB_DESCRIPTION, "Weekly scan");
        dialog.Click(IDOK);
    });
    Command(ID_SAVE_TEMPLATE);

    ManagerJobWindow& window = OpenJobFile((path + ".kst").c_str());
    EXPECT_EQ(window.GetMgrWndType(), MgrWndType::Scan);
    EXPECT_EQ(window.Job().m_description, "Weekly scan");
    // A template only seeds the job: the window does not keep it as its own script file.
    EXPECT_EQ(window.GetScriptPath(), "");
}

// A scan needs nothing but its defaults.
void SubmitScan(ConsoleSession& console) {
    console.NewJob(ID_NEW_SCAN);
    ui::ExpectDialog(IDD_SUBMIT_JOB, [](ui::Window dialog) { dialog.Click(IDOK); });
    console.Command(ID_JOB_RUN);
}

TEST_F(Console, OpensHoldsAndDeletesJobsFromTheQueueList) {
    SubmitScan(*this);
    // ShowQueue runs on each call and brings the queue window back. The bare calls of state()
    // below are there for that, so that the next command reaches the list and not a job window.
    const auto state = [this] {
        return ui::Window(*Frame().ShowQueue(kWindowsServer)).Item(AFX_IDW_PANE_FIRST).Column(2);
    };
    using Rows = std::vector<std::string>;
    ASSERT_EQ(state(), Rows{"Ready"});
    Command(ID_QUEUE_HOLD);
    EXPECT_EQ(state(), Rows{"On hold"});

    Command(ID_QUEUE_OPEN);
    EXPECT_FALSE(Queue().at(0).locked);
    Command(ID_JOB_CLOSE);
    state();
    Command(ID_QUEUE_MODIFY);
    // Taken while the editor is the active window; the next line brings back the queue, so the
    // editor is closed through this pointer later.
    CWnd* const editor = Frame().MDIGetActive();
    EXPECT_EQ(state(), Rows{"Being modified"});
    ui::ExpectMessage(IDS_CONSOLE_CANNOT_OPEN);
    Command(ID_QUEUE_MODIFY);
    editor->SendMessage(WM_CLOSE);

    state();
    ui::ExpectMessage(IDS_QUEUE_CONFIRM_DELETE, IDYES);
    Command(ID_QUEUE_DELETE);
    EXPECT_EQ(state(), Rows{});
}

// A maximised window that closes hands its place to the one behind it, which must then show nothing of it.
TEST_F(Console, LeavesNothingOfAClosedWindowOnTheOneBehindIt) {
    QueueWindow& queue = *Frame().ShowQueue(kWindowsServer);
    queue.MDIMaximize();
    NewJob();
    Command(ID_JOB_CLOSE);
    // Twenty rounds of 10 ms give the queue window time to be activated and repainted before its
    // pixels are read.
    for (int round = 0; round < 20; ++round) {
        AfxPumpWaitingMessages();
        ::Sleep(10);
    }
    ASSERT_EQ(Frame().MDIGetActive(), &queue);
    CWnd& list = *queue.GetDlgItem(AFX_IDW_PANE_FIRST);
    ASSERT_EQ(ListView_GetItemCount(list.GetSafeHwnd()), 0);

    // The empty list's rows, below its header, are all of the window's colour.
    CRect header;
    ::GetWindowRect(ListView_GetHeader(list.GetSafeHwnd()), &header);
    const CRect client = list.GetClientRect();
    const int top = header.Height();
    const int width = client.Width();
    const int height = client.Height() - top;
    ASSERT_GT(height, 0);
    // The negative height puts the top row first, and 32 bits a pixel leave no padding between
    // rows, so the buffer can be scanned as width * height DWORDs.
    BITMAPINFO info{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                  .biWidth = width,
                                  .biHeight = -height,
                                  .biPlanes = 1,
                                  .biBitCount = 32,
                                  .biCompression = BI_RGB}};
    void* bits = nullptr;
    const HDC memory = ::CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, CClientDC{&list}, 0, top, SRCCOPY);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    // COLORREF has red in its lowest byte, a DIB pixel has blue there: red 1, green 2, blue 3 is
    // 0x030201 as the one and 0x010203 as the other.
    const DWORD expected = GetRValue(window) << 16 | GetGValue(window) << 8 | GetBValue(window);
    const auto* pixels = static_cast<const DWORD*>(bits);
    const int stale = static_cast<int>(
        std::count_if(pixels, pixels + width * height, [&](DWORD pixel) { return (pixel & 0xFFFFFF) != expected; }));
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    EXPECT_EQ(stale, 0) << "pixels of the closed window on the queue's list";
}

TEST_F(Console, WalksDownTheDevicesAndBackUp) {
    const ui::Window list = ui::Window(*Frame().ShowDevices(kWindowsServer)->ListPane()).Descendants().at(0);
    const std::vector<std::string> adapters = list.Column();
    ASSERT_FALSE(adapters.empty());
    // The Return sent next acts on the list's current item, so the first adapter is selected and
    // focused beforehand.
    ListView_SetItemState(list.Handle(), 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ::SendMessage(list.Handle(), WM_CHAR, VK_RETURN, 0);
    ui::Pump();
    EXPECT_NE(list.Column(), adapters);
    EXPECT_FALSE(list.Column().empty());
    Command(ID_DEVICES_UP);
    EXPECT_EQ(list.Column(), adapters);
}

TEST(Gallery, ConsoleJobWindows) {
    ConsoleSession console;
    for (const JobKind& kind : JobKinds().first(10)) {
        console.NewJob(kind.command);
        // The title without its blanks names the picture; a kind with a destination gives a second
        // one, with Destination added to the name.
        CString name = LoadText(kind.titleId);
        name.Remove(' ');
        gallery::Photograph(console.Frame(), name.Str());
        if (kind.destination.Exists()) {
            console.Command(ID_JOB_VIEW_DESTINATION);
            gallery::Photograph(console.Frame(), name.Str() + "Destination");
        }
        console.Command(ID_JOB_CLOSE);
    }
}

// The first time that the queue window sits idle, for a moment only, the process gains a bitmap and a heap block that
// it keeps; the first firing of a refresh timer adds another block. A round slowed by load would gain them in the
// middle of a leak sweep, so the first round of a process waits for the timers.
void LetTheTimersFireOnce() {
    static bool fired = false;
    // exchange returns the old value: false on the first call, which goes on to wait, and true on
    // later ones.
    if (std::exchange(fired, true)) return;
    constexpr DWORD kMargin = 500;
    const DWORD end = ::GetTickCount() + std::max(ksGetJQSpeed(), ksGetDMSpeed()) + kMargin;
    // The signed difference survives the wrap of the tick count: with end at 5 and the count at
    // 0xFFFFFFF0 it is -21, so the wait goes on.
    ui::WaitUntil([end] { return static_cast<LONG>(::GetTickCount() - end) >= 0; });
}

TEST(Gallery, ConsoleServerWindows) {
    ConsoleSession console;
    SubmitScan(console);
    LetTheTimersFireOnce();
    gallery::Check(console.Frame(), "Queue");
    console.Command(ID_SHOW_DEVICES);
    gallery::Check(console.Frame(), "Devices");
    // The list of devices starts at its own height, at the display's density.
    const auto* devices = dynamic_cast<DevicesWindow*>(console.Frame().MDIGetActive());
    ASSERT_NE(devices, nullptr);
    EXPECT_EQ(devices->ListPane()->GetWindowRect().Height(), ScaleForDpi(220, devices->m_hWnd));
    EXPECT_EQ(devices->PropertyPane()->GetWindowRect().top - devices->ListPane()->GetWindowRect().bottom,
              ScaleForDpi(7, devices->m_hWnd));
    // The check sits inside the script because the dialog is open only while the command below
    // runs.
    ui::ExpectDialog(IDD_SERVER, [](ui::Window dialog) { gallery::Check(dialog, "ChooseServer"); });
    console.Command(ID_CHOOSE_SERVER);
}

}  // namespace
