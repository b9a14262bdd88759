// Random commands, keys, pastes, resizes, server changes and closes on the real console, while the tape servers move
// tapes and stop and start. The checked build traps what goes astray.
#include "DT/devviews/providers/AutoRefreshWnd.h"
#include "DT/platform/DesktopWindow.h"
#include "host/tapeserver/Simulator.h"
#include "tests/reliability/Sweep.h"
#include "tests/support/JobFixture.h"
#include "tests/support/OtherWindows.h"

namespace {

constexpr UINT kNewJobs[] = {ID_NEW_BACKUP, ID_NEW_BACKUP, ID_NEW_RESTORE, ID_NEW_COPY,
                             ID_NEW_COUNT,  ID_NEW_MERGE,  ID_NEW_COMPARE, ID_NEW_TAPE_COPY};
constexpr const char* kServers[] = {kWindowsServer, kNetWareServer, kUnixServer};
constexpr UINT kCommands[] = {ID_JOB_RUN,         ID_JOB_OPTIONS,          ID_JOB_FILTER,       ID_JOB_CYCLE_VIEWS,
                              ID_JOB_VIEW_SOURCE, ID_JOB_VIEW_DESTINATION, ID_JOB_VIEW_SCHEDULE};
constexpr UINT kKeys[] = {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_RIGHT, VK_RIGHT, VK_LEFT, VK_SPACE, VK_END, VK_NEXT};
const std::string kPastes[] = {"", "0", "-1", "99999999999", "*", "a|b\\", "%s%n", std::string(300, 'W')};

class CarelessOperator : public JobFixture {
protected:
    template <class Choices>
    const auto& AnyOf(const Choices& choices) {
        return choices[m_random() % std::size(choices)];
    }

    void UseAnyControl(ui::Window parent) {
        std::vector<ui::Window> controls = parent.Descendants();
        std::erase_if(controls, [](ui::Window control) {
            const bool takesInput = control.ClassName() != WC_STATIC && !::GetWindow(control.Handle(), GW_CHILD);
            return !::IsWindowVisible(control.Handle()) || !::IsWindowEnabled(control.Handle()) ||
                   !(takesInput || control.ClassName().starts_with("Sys") || control.ClassName() == WC_COMBOBOX);
        });
        if (controls.empty()) return;
        ++m_actions;
        const HWND control = AnyOf(controls).Handle();
        const std::string kind = ui::Window{control}.ClassName();
        if (kind == WC_BUTTON) {
            ::SendMessage(control, BM_CLICK, 0, 0);
        } else if (kind == WC_EDIT) {
            ::SendMessage(control, EM_SETSEL, 0, -1);
            ::SendMessage(control, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(AnyOf(kPastes).c_str()));
        } else {
            for (int key = 0; key < 4; ++key) ::SendMessage(control, WM_KEYDOWN, AnyOf(kKeys), 1);
        }
    }

    void Fiddle(ui::Window dialog) {
        constexpr int kDeepestDialog = 3;
        constexpr int kActionsInDialog = 12;
        if (ui::IsMessageBox(dialog) || m_depth == kDeepestDialog) return;
        ++m_depth;
        CWnd& window = dialog.As<CWnd>();
        for (int action = 0; action < kActionsInDialog && window.IsModalRunning(); ++action) {
            UseAnyControl(dialog);
            if (m_random() % 4 == 0) ActAsTapeServer();
        }
        // Mostly OK; what is left open is cancelled.
        if (window.IsModalRunning() && m_random() % 4 != 0) dialog.Command(IDOK);
        --m_depth;
    }

    // Moves a tape between two places of a server's hardware, or stops its engine, starts it or has it run again.
    void ActAsTapeServer() {
        using namespace host::tape;
        Simulator* server = Simulator::Find(AnyOf(kServers));
        if (server == nullptr) return;
        ++m_serverEvents;
        if (m_random() % 10 == 0) {
            constexpr TapeEngine kNext[] = {TapeEngine::Stopped, TapeEngine::Running, TapeEngine::Starting};
            server->SetEngine(kNext[static_cast<int>(server->Engine())]);
            return RefreshDeviceViews();
        }
        const std::vector<Place> places = server->Read([](const Hardware& hardware) {
            std::vector<Place> all;
            for (WORD device = 0; device < hardware.devices.size(); ++device) {
                const int slots = static_cast<int>(hardware.devices[device].slots.size());
                for (int slot = slots == 0 ? Place::kNoSlot : 0; slot < slots; ++slot) all.push_back({device, slot});
            }
            return all;
        });
        if (places.size() < 2) return;
        const Place first = AnyOf(places);
        const Place second = AnyOf(places);
        if (first.device != second.device || first.slot != second.slot) server->SwapTapes(first, second);
        server->WaitForCallbacks();
        RefreshDeviceViews();
    }

    // What the device views' timers do, at once, so that a seed repeats the run.
    static void RefreshDeviceViews() {
        const CWnd* desktop = ksGetDesktopWindow();
        std::vector<HWND> timers;
        for (HWND child = ::GetTopWindow(desktop->GetSafeHwnd()); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (dynamic_cast<CDMAutoRefreshWnd*>(CWnd::FromHandlePermanent(child)) != nullptr) timers.push_back(child);
        }
        // A refresh may close a view, and its timer with it.
        for (HWND timer : timers) {
            if (::IsWindow(timer)) ::SendMessage(timer, WM_TIMER, IDT_DM_AUTOREFRESH, 0);
        }
    }

    static void RunEveryEngine() {
        for (const char* name : kServers) {
            if (auto* server = host::tape::Simulator::Find(name)) server->SetEngine(host::tape::TapeEngine::Running);
        }
    }

    void UseOneJobWindow(int actionCount) {
        CDTWnd& job = NewJob(AnyOf(kNewJobs), AnyOf(kServers));
        const HWND window = job.m_hWnd;
        for (const int end = m_actions + actionCount; m_actions < end && ::IsWindow(window); ui::Pump()) {
            const unsigned dice = m_random() % 24;
            if (dice >= 20) {
                ActAsTapeServer();
            } else if (dice >= 5) {
                UseAnyControl(window);
                continue;
            }
            ++m_actions;
            if (dice > 1 && dice < 5) Send(job, AnyOf(kCommands));
            if (dice == 1) Command(ID_CHOOSE_SERVER);
            if (dice == 0) Frame().MoveWindow(CRect{0, 0, 200 + int(m_random() % 900), 150 + int(m_random() % 600)});
            if (::IsWindow(window)) job.MDIActivate();
        }
        if (::IsWindow(window)) ::SendMessage(window, WM_CLOSE, 0, 0);
    }

    std::mt19937 m_random = sweep::SeededRandom();
    int m_actions = 0;
    int m_serverEvents = 0;
    int m_depth = 0;
};

TEST_F(CarelessOperator, BreaksNothing) {
    constexpr int kActionsPerWindow = 60;
    // What the operator saves under a relative name lands in the sandbox.
    ASSERT_TRUE(::SetCurrentDirectory(sandbox::Folder().string().c_str()));
    ui::AnswerOtherWindows([this](ui::Window dialog) { Fiddle(dialog); });
    Command(ID_SHOW_DEVICES);
    for (const int wanted = sweep::Rounds(200, 20'000); m_actions < wanted;) UseOneJobWindow(kActionsPerWindow);

    RunEveryEngine();
    EXPECT_TRUE(sweep::IsHeapSound());
    int queued = 0;
    for (const char* server : kServers) {
        for (const QueuedJobInfo& job : Queue(server)) {
            EXPECT_EQ(job.fault, "");
            ++queued;
        }
    }
    sweep::Report("%d actions, %d moves and stops of the tape servers, %d jobs queued", m_actions, m_serverEvents,
                  queued);
}

}  // namespace
