#pragma once

#include <gtest/gtest.h>

#include "DT/explorer/Explorer.h"
#include "DT/platform/Console.h"
#include "DT/platform/JobStore.h"
#include "console/ConsoleApp.h"
#include "console/ConsoleIds.h"
#include "console/MainFrame.h"
#include "framework/Dpi.h"
#include "host/site/Site.h"
#include "tests/support/Driver.h"

// The servers of the demo site.
constexpr char kWindowsServer[] = "ALDER";
constexpr char kNetWareServer[] = "BIRCH";
constexpr char kUnixServer[] = "CEDAR";

// Runs the real console in a test. Its main window opens when it is first needed, so a test may change the site before.
class ConsoleSession {
public:
    ~ConsoleSession() { Close(); }

    void Close() {
        if (m_app.m_pMainWnd) m_app.m_pMainWnd->SendMessage(WM_CLOSE);
    }

    MainFrame& Frame() {
        if (!m_app.m_pMainWnd) {
            constexpr RECT kPlace{0, 0, 1000, 700};
            MainFrame& frame = Opened(m_app.OpenMainWindow());
            frame.MoveWindow(ScaleForDpi(kPlace, frame.m_hWnd));
            frame.Reveal();  // the console shows it after its first window; the tests open theirs later
        }
        return dynamic_cast<MainFrame&>(*m_app.m_pMainWnd);
    }

    // `command` is ID_NEW_BACKUP or another of its kind. A window is gone once it has been closed.
    ManagerJobWindow& NewJob(UINT command = ID_NEW_BACKUP, const char* server = kWindowsServer) {
        ksSetPreferedHost(server);
        return Opened(Frame().NewJob(command));
    }

    ManagerJobWindow& OpenJobFile(const char* path) { return Opened(Frame().OpenJobFile(path)); }

    ManagerJobWindow& OpenQueuedJob(DWORD number, bool lock = true, const char* server = kWindowsServer) {
        return Opened(Frame().OpenQueuedJob(server, number, lock));
    }

    // As the menu sends it: to the active window first. It returns when the command's dialogs have been answered.
    void Command(UINT id) { Frame().SendMessage(WM_COMMAND, id); }

    // Why the keys do not go to a control in sight of the active job window. Empty when they do, or when no job
    // window is open.
    std::string WrongFocus() {
        const HWND active = ::GetActiveWindow();
        if (active != Frame().m_hWnd) {
            return FormatString("the active window is %p (style %08lx), not the frame", static_cast<void*>(active),
                                active ? ::GetWindowLong(active, GWL_STYLE) : 0L)
                .Str();
        }
        const CWnd* const child = Frame().MDIGetActive();
        return child ? ui::FocusNotOnAControlOf(child->m_hWnd) : "";
    }

    static std::vector<QueuedJobInfo> Queue(const char* server = kWindowsServer) {
        std::vector<QueuedJobInfo> jobs;
        EXPECT_EQ(KSCoreListJobs(server, jobs), 0);
        return jobs;
    }

    // The job that was queued last, read back from its file.
    static LoadedJob LastQueuedJob(const char* server = kWindowsServer) {
        const std::vector<QueuedJobInfo> jobs = Queue(server);
        LoadedJob job;
        if (jobs.empty() || KSCoreLoadQueuedJob(server, jobs.back().number, false, job) != 0) {
            throw std::runtime_error("The queue holds no job that can be read.");
        }
        return job;
    }

    // Puts a changed copy of the site in force: ChangeSite([](auto& site) { site["servers"][0]["maySubmit"] = false; })
    template <class Change>
    static void ChangeSite(Change change) {
        nlohmann::json document = host::Site::Current().Document();
        change(document);
        host::Site::Replace(std::move(document));
    }

private:
    template <class Window>
    static Window& Opened(Window* window) {
        if (!window) throw std::runtime_error("The console did not open the window.");
        AfxPumpWaitingMessages();
        AfxDoIdleWork();
        return *window;
    }

    ConsoleApp m_app;
};

class ConsoleFixture : public testing::Test, public ConsoleSession {
protected:
    void TearDown() override { Close(); }
};
