// A console dies at a random moment while it saves a script and queues jobs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "DT/platform/JobObject.h"
#include "DT/platform/JobStore.h"
#include "tests/reliability/Sweep.h"
#include "tests/support/Process.h"
#include "tests/support/Sandbox.h"

namespace {

namespace fs = std::filesystem;

constexpr char kServer[] = "ALDER";
// Two consoles write at once.
constexpr const char* kWriters[] = {"first writer", "second writer"};

fs::path Script() {
    return sandbox::Folder() / "Nightly.ksx";
}

// The number of each job that the writer was told is queued.
fs::path Receipts(const std::string& writer) {
    return sandbox::Folder() / ("receipts of " + writer);
}

void WriteForEver(const std::string& writer) {
    CDataTransfer job;
    job.m_description = "Whole";
    for (DWORD number = 0; job.SaveToFile(Script().string().c_str(), 1) == 0; number = 0) {
        ASSERT_EQ(job.AddQueueJob(kServer, nullptr, FALSE, number), 0);
        std::ofstream{Receipts(writer), std::ios::app} << number << '\n';
        // It may die while it holds the job's lock, and replaces it.
        LoadedJob queued;
        ASSERT_EQ(KSCoreLoadQueuedJob(kServer, number, true, queued), 0);
        CDataTransfer editor;
        editor.CopyLoadedHeader(*queued);
        ASSERT_EQ(editor.AddQueueJob(kServer, nullptr, TRUE, number), 0);
    }
}

// Checks the queue against the receipts, and empties both: no dead writer's lock may stand in the way. Returns the
// number of receipts.
int SettleQueue() {
    std::vector<QueuedJobInfo> jobs;
    EXPECT_EQ(KSCoreListJobs(kServer, jobs), 0);
    std::set<DWORD> receipts;
    for (const std::string writer : kWriters) {
        std::istringstream text{sandbox::ReadFile(Receipts(writer))};
        for (DWORD number = 0; text >> number;) {
            EXPECT_TRUE(receipts.insert(number).second) << "job " << number << " was given twice";
            EXPECT_EQ(std::ranges::count(jobs, number, &QueuedJobInfo::number), 1) << "job " << number;
        }
        fs::remove(Receipts(writer));
    }
    for (const QueuedJobInfo& job : jobs) {
        EXPECT_EQ(job.fault.Str() + job.description.Str(), "Whole");
        EXPECT_EQ(KSCoreDeleteJob(kServer, job.number), 0) << "job " << job.number;
    }
    return static_cast<int>(receipts.size());
}

TEST(KilledWriter, LeavesEveryFileWholeAndEveryQueuedJobThere) {
    if (sandbox::Role().ends_with("writer")) return WriteForEver(sandbox::Role());

    constexpr int kLongestLifeMs = 150;
    std::mt19937 random = sweep::SeededRandom();
    const int rounds = sweep::Rounds(4, 200);
    int jobCount = 0;
    for (int round = 0; round < rounds && !testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const sandbox::Process first{kWriters[0]};
        const sandbox::Process second{kWriters[1]};
        for (const sandbox::Process* writer : {&first, &second}) {
            const std::string role = writer == &first ? kWriters[0] : kWriters[1];
            while (!fs::exists(Receipts(role))) ASSERT_TRUE(writer->IsRunning());
        }
        for (const sandbox::Process* writer : {&first, &second}) {
            ::Sleep(random() % kLongestLifeMs);
            writer->Kill();
        }

        LoadedJob script;
        ASSERT_EQ(KSCoreLoadJobFile(Script().string().c_str(), script), 0);
        EXPECT_STREQ(script->description, "Whole");
        jobCount += SettleQueue();
    }
    sweep::Report("%d rounds of two killed writers, %d queued jobs found again", rounds, jobCount);
}

}  // namespace
