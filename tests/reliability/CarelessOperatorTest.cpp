// Random commands, keys, pastes and resizes on the real console. The checked build traps what goes astray.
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
        for (int action = 0; action < kActionsInDialog && window.IsModalRunning(); ++action) UseAnyControl(dialog);
        if (window.IsModalRunning()) dialog.Command(IDOK);
        --m_depth;
    }

    void UseOneJobWindow(int actionCount) {
        CDTWnd& job = NewJob(AnyOf(kNewJobs), AnyOf(kServers));
        const HWND window = job.m_hWnd;
        for (const int end = m_actions + actionCount; m_actions < end && ::IsWindow(window); ui::Pump()) {
            const unsigned dice = m_random() % 20;
            if (dice >= 5) {
                UseAnyControl(window);
                continue;
            }
            ++m_actions;
            if (dice > 0) Send(job, AnyOf(kCommands));
            if (dice == 0) Frame().MoveWindow(CRect{0, 0, 200 + int(m_random() % 900), 150 + int(m_random() % 600)});
            if (::IsWindow(window)) job.MDIActivate();
        }
        ::SendMessage(window, WM_CLOSE, 0, 0);
    }

    std::mt19937 m_random = sweep::SeededRandom();
    int m_actions = 0;
    int m_depth = 0;
};

TEST_F(CarelessOperator, BreaksNothing) {
    constexpr int kActionsPerWindow = 60;
    ui::AnswerOtherWindows([this](ui::Window dialog) { Fiddle(dialog); });
    for (const int wanted = sweep::Rounds(200, 20'000); m_actions < wanted;) UseOneJobWindow(kActionsPerWindow);

    EXPECT_TRUE(sweep::IsHeapSound());
    for (const char* server : kServers) {
        for (const QueuedJobInfo& job : Queue(server)) EXPECT_EQ(job.fault, "");
    }
    sweep::Report("%d actions", m_actions);
}

}  // namespace
