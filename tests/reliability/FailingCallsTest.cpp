// Each call out of the module fails once, in turn, on each way that a job takes.
#include <algorithm>

#include "tests/reliability/Sweep.h"
#include "tests/support/JobFixture.h"
#include "tests/support/OtherWindows.h"

namespace {

class FailingCalls : public JobFixture {
protected:
    void SetUp() override {
        ui::AnswerOtherWindows([this](ui::Window window) {
            if (ui::IsMessageBox(window)) return void(m_told = true);
            if (window.Has(IDC_SUBMIT_DESCRIPTION)) window.SetText(IDC_SUBMIT_DESCRIPTION, m_description);
            if (window.Has(IDC_SAVE_JOB_PATH)) {
                window.SetText(IDC_SAVE_JOB_PATH, m_file.string());
                window.SetText(IDC_SAVE_JOB_DESCRIPTION, m_description);
            }
            if (window.Has(IDOK)) window.Command(IDOK);
        });
    }

    // `work` does the same each time, under a new description; `done` says whether it has had its effect.
    void Sweep(
        const std::function<void()>& work, const std::function<bool()>& done,
        const std::function<void()>& prepare = [] {}) {
        int refused = 0;
        for (int round = 0, failing = 1;; ++round, failing += m_stride) {
            SCOPED_TRACE("failing call " + std::to_string(failing));
            m_description = "Round " + std::to_string(failing);
            prepare();
            m_told = false;
            const int callsBefore = host::faults::TotalCallCount();
            host::faults::FailNth(failing);
            work();
            host::faults::Heal();
            SCOPED_TRACE("the failed call: " + host::faults::LastFailedCall());
            ExpectQueueSound();
            if (host::faults::TotalCallCount() - callsBefore < failing) {
                EXPECT_TRUE(done());
                EXPECT_TRUE(refused > 0 || m_stride > 1) << "No failure had any effect.";
                return sweep::Report("%d calls failed in turn, %d of them refusals", round, refused);
            }
            if (done()) continue;

            ++refused;
            EXPECT_TRUE(m_told) << "The operator was not told.";
            work();
            ASSERT_TRUE(done()) << "The next try failed too: " << ui::LastMessage();
            ExpectQueueSound();
        }
    }

    // Every queued job can be read, and none is locked but the one that a window holds open.
    void ExpectQueueSound() const {
        for (const QueuedJobInfo& job : Queue()) {
            EXPECT_EQ(job.fault, "") << "job " << job.number;
            EXPECT_TRUE(!job.locked || job.number == m_heldJob) << "job " << job.number << " is left locked";
        }
    }

    void SweepLoading(const std::function<CDTWnd*()>& open, DWORD queued);
    CDTWnd& ReadyToLoad();

    bool IsWhole(const tagKSQJDATATRANSFER& job, DWORD nodeCount) const {
        if (job.description != m_description) return false;
        EXPECT_EQ(job.nodeCount, nodeCount);
        EXPECT_STREQ(job.destination->FirstTape()->groupName, "LIBRARY");
        return true;
    }

    bool IsQueuedOnce() const {
        const auto count = std::ranges::count(Queue(), CString{m_description}, &QueuedJobInfo::description);
        EXPECT_LE(count, 1);
        return count != 0 && IsWhole(*LastQueuedJob(), 1);
    }

    bool IsSaved(DWORD nodeCount) const {
        return std::filesystem::exists(m_file) && IsWhole(*ReadJobFile(m_file), nodeCount);
    }

    std::filesystem::path m_file = sandbox::Folder() / "Job.ksx";
    std::string m_description;
    bool m_told = false;
    int m_stride = 1;
    DWORD m_heldJob = 0;  // the queued job that an open window holds
};

TEST_F(FailingCalls, Submit) {
    CDTWnd& job = ReadyBackup();
    Sweep([&] { Send(job, ID_JOB_RUN); }, [&] { return IsQueuedOnce(); });
}

TEST_F(FailingCalls, Replace) {
    // Each round opens a window, so the short run fails only some of the calls.
    if (!sweep::IsLong()) m_stride = 4;
    Send(ReadyBackup(), ID_JOB_RUN);
    const DWORD number = Queue().at(0).number;
    m_heldJob = number;
    CDTWnd* job = nullptr;
    const auto reopen = [&] {
        AfxPumpWaitingMessages();
        if (Queue().at(0).locked) job->SendMessage(WM_CLOSE);
        job = &OpenQueuedJob(number);
    };
    const auto isReplaced = [&] {
        EXPECT_EQ(Queue().size(), 1u);
        return IsQueuedOnce();
    };
    Sweep([&] { Send(*job, ID_JOB_RUN); }, isReplaced, reopen);
    Close();
    EXPECT_FALSE(Queue().at(0).locked);
}

TEST_F(FailingCalls, Save) {
    CDTWnd& job = ReadyBackup();
    Sweep([&] { Send(job, ID_JOB_SAVE_AS); }, [&] { return IsSaved(1); }, [&] { std::filesystem::remove(m_file); });
}

TEST_F(FailingCalls, SaveTemplate) {
    CDTWnd& job = ReadyBackup();
    m_file.replace_extension("kst");
    Sweep([&] { Send(job, ID_SAVE_TEMPLATE); }, [&] { return IsSaved(0); }, [&] { std::filesystem::remove(m_file); });
}

// Opens the job that `open` loads, until it opens whole; a window that did not open has said why.
void FailingCalls::SweepLoading(const std::function<CDTWnd*()>& open, DWORD queued) {
    // Each round opens a window, so the short run fails only some of the calls.
    if (!sweep::IsLong()) m_stride = 16;
    CDTWnd* job = nullptr;
    const auto close = [&] {
        if (job) job->SendMessage(WM_CLOSE);
        job = nullptr;
        m_heldJob = 0;
    };
    const auto reopen = [&] {
        close();
        job = open();
        AfxPumpWaitingMessages();
        if (job) m_heldJob = queued;
    };
    const auto isWhole = [&] {
        if (!job) return false;
        EXPECT_STREQ(job->Header().description, "Loaded");
        EXPECT_EQ(job->GetDestWnd()->GetDeviceGroup(), "LIBRARY");
        EXPECT_EQ(job->Header().nodeCount, 1u);
        return true;
    };
    Sweep(reopen, isWhole, close);
    close();
    ExpectQueueSound();
}

CDTWnd& FailingCalls::ReadyToLoad() {
    m_description = "Loaded";
    return ReadyBackup();
}

TEST_F(FailingCalls, LoadScript) {
    Send(ReadyToLoad(), ID_JOB_SAVE_AS);
    const std::string script = m_file.string();
    SweepLoading([&] { return Frame().OpenJobFile(script.c_str()); }, 0);
}

TEST_F(FailingCalls, LoadQueuedJob) {
    Send(ReadyToLoad(), ID_JOB_RUN);
    const DWORD number = Queue().at(0).number;
    SweepLoading([&] { return Frame().OpenQueuedJob(kWindowsServer, number, true); }, number);
}

}  // namespace
