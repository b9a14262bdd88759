// A console dies at a random moment while it saves a script and queues jobs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "DT/platform/JobObject.h"
#include "DT/platform/JobStore.h"
#include "tests/reliability/Sweep.h"
#include "tests/support/Process.h"
#include "tests/support/Sandbox.h"

namespace {

namespace fs = std::filesystem;

constexpr char kServer[] = "ALDER";

fs::path Script() {
    return sandbox::Folder() / "Nightly.ksx";
}

// The number of each job that the writer was told is queued.
fs::path Receipts() {
    return sandbox::Folder() / "receipts";
}

void WriteForEver() {
    CDataTransfer job;
    job.m_description = "Whole";
    for (DWORD number = 0; job.SaveToFile(Script().string().c_str(), 1) == 0; number = 0) {
        ASSERT_EQ(job.AddQueueJob(kServer, nullptr, FALSE, number), 0);
        std::ofstream{Receipts(), std::ios::app} << number << '\n';
    }
}

// Checks the queue against the receipts, and empties both. Returns the number of receipts.
int SettleQueue() {
    std::vector<QueuedJobInfo> jobs;
    EXPECT_EQ(KSCoreListJobs(kServer, jobs), 0);
    int receiptCount = 0;
    std::istringstream receipts{sandbox::ReadFile(Receipts())};
    for (DWORD number = 0; receipts >> number; ++receiptCount) {
        EXPECT_EQ(std::ranges::count(jobs, number, &QueuedJobInfo::number), 1) << "job " << number;
    }
    for (const QueuedJobInfo& job : jobs) {
        EXPECT_EQ(job.fault.Str() + job.description.Str(), "Whole");
        EXPECT_EQ(KSCoreDeleteJob(kServer, job.number), 0);
    }
    fs::remove(Receipts());
    return receiptCount;
}

TEST(KilledWriter, LeavesEveryFileWholeAndEveryQueuedJobThere) {
    if (sandbox::Role() == "writer") return WriteForEver();

    constexpr int kLongestLifeMs = 150;
    std::mt19937 random = sweep::SeededRandom();
    const int rounds = sweep::Rounds(4, 200);
    int jobCount = 0;
    for (int round = 0; round < rounds; ++round) {
        const sandbox::Process writer{"writer"};
        while (!fs::exists(Receipts())) ASSERT_TRUE(writer.IsRunning());
        ::Sleep(random() % kLongestLifeMs);
        writer.Kill();

        LoadedJob script;
        ASSERT_EQ(KSCoreLoadJobFile(Script().string().c_str(), script), 0) << "round " << round;
        EXPECT_STREQ(script->description, "Whole");
        jobCount += SettleQueue();
    }
    sweep::Report("%d kills, %d queued jobs found again", rounds, jobCount);
}

}  // namespace
