/*
 * Checks how jobs are kept in script files, in templates and in a server's queue: that they read
 * back the same, hide their passwords, survive failed writes and obey locks. The sample job from
 * SampleJob.h goes through a CDataTransfer into a file or the queue, is loaded again as a
 * LoadedJob, and both are compared as text. Where a second console is needed, a test starts a
 * process that runs the same test under a role, so the role is asked for before anything is
 * written. The role and its parent share the data folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "DT/platform/JobObject.h"
#include "host/site/Faults.h"
#include "host/site/Site.h"
#include "tests/host/jobstore/SampleJob.h"
#include "tests/support/Process.h"
#include "tests/support/Sandbox.h"

namespace {

namespace fs = std::filesystem;

// Fixed, so that each call and each process builds the same job and can compare without handing
// anything over.
constexpr unsigned kSeed = 7;
constexpr int kJobsPerConsole = 15;

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, so the file is closed and complete when the statement ends.
    std::ofstream(file, std::ios::binary) << bytes;
}

// A job object that holds the sample job, filters included.
struct SampleObject {
    LoadedJob sample = MakeSampleJob(kSeed);
    CDataTransfer job;

    SampleObject() {
        job.CopyLoadedHeader(*sample);
        // The filters change hands: the job object gets the pointer and the sample is left with
        // null, so they have one owner and are freed once.
        job.m_header.filters = std::exchange(sample->filters, nullptr);
        job.m_header.filterCount = sample->filterCount;
    }

    DWORD Queue() {
        DWORD number = 0;
        // FALSE adds a job and returns its new number in the last argument. With TRUE that
        // argument names the job to replace.
        EXPECT_EQ(job.AddQueueJob("ALDER", nullptr, FALSE, number), 0);
        return number;
    }
};

// The job object gives every text that it keeps a copy of a value.
std::string DescribeSampleAsStored() {
    const LoadedJob expected = MakeSampleJob(kSeed);
    // The sample's mail host is null, which DescribeJob would show as "<null>". A stored job has
    // an empty text there, so the expected job gets one too.
    expected->mailHost = _strdup("");
    return DescribeJob(*expected);
}

class JobStore : public testing::Test {
protected:
    // Also runs in a process that plays a role. Replacing the site must therefore leave the files
    // in the data folder alone, or a reader would find no job.
    void SetUp() override {
        host::Site::Replace(nlohmann::json::parse(R"({"servers": [
            {"name": "ALDER", "type": "windows"}, {"name": "CEDAR", "type": "unix"},
            {"name": "OFFLINE", "type": "windows", "reachable": false}]})"));
    }

    static std::string Script() { return (host::DataFolder() / "Nightly.ksx").string(); }

    static std::vector<QueuedJobInfo> List() {
        std::vector<QueuedJobInfo> jobs;
        EXPECT_EQ(KSCoreListJobs("ALDER", jobs), 0);
        return jobs;
    }

    static void ExpectSampleInScriptAndQueue() {
        LoadedJob job;
        ASSERT_EQ(KSCoreLoadJobFile(Script().c_str(), job), 0);
        EXPECT_EQ(DescribeJob(*job), DescribeSampleAsStored());
        // The server is written in lower case here and was ALDER when the job was queued: its name
        // is matched without regard to case.
        ASSERT_EQ(KSCoreLoadQueuedJob("alder", 1, false, job), 0);
        EXPECT_EQ(DescribeJob(*job), DescribeSampleAsStored());
    }
};

TEST_F(JobStore, NewProcessReadsTheSameJobFromScriptAndQueue) {
    // In the second process the test ends here. Going on would write the script again and hide
    // what the first process had stored.
    if (sandbox::Role() == "reader") return ExpectSampleInScriptAndQueue();
    SampleObject sample;
    ASSERT_EQ(sample.job.SaveToFile(Script().c_str(), 1), 0);
    ASSERT_EQ(sample.Queue(), 1u);
    EXPECT_TRUE(sandbox::RunAgainAs("reader"));
}

TEST_F(JobStore, NoFileHoldsAPasswordInTheClear) {
    SampleObject sample;
    const std::string kst = (host::DataFolder() / "Nightly.kst").string();
    ASSERT_EQ(sample.job.SaveToFile(Script().c_str(), 1), 0);
    ASSERT_EQ(KSCoreSaveJobTemplate("Nightly", kst.c_str(), 0, &sample.job.m_header, 292), 0);
    sample.Queue();

    int jobFiles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(host::DataFolder())) {
        // Folders count as empty text, so they add nothing to the count.
        const std::string bytes = entry.is_regular_file() ? sandbox::ReadFile(entry.path()) : "";
        jobFiles += bytes.find("ALDER") != std::string::npos;
        EXPECT_EQ(bytes.find(kSecretMarker), std::string::npos) << entry.path();
    }
    // Three saves were made, and three files must contain the server's name. Without this count
    // the search for the secret would also pass if it had read nothing.
    EXPECT_EQ(jobFiles, 3);
}

TEST_F(JobStore, TemplateKeepsTextsAndOptionsButNoSources) {
    const LoadedJob sample = MakeSampleJob(kSeed);
    ASSERT_EQ(KSCoreSaveJobTemplate("Weekly", Script().c_str(), 0, sample.get(), 292), 0);
    LoadedJob job;
    ASSERT_EQ(KSCoreLoadJobFile(Script().c_str(), job), 0);
    // The template's name takes the place of the job's own description.
    EXPECT_STREQ(job->description, "Weekly");
    EXPECT_STREQ(job->options->runAsPassword, sample->options->runAsPassword);
    EXPECT_EQ(job->filterCount, 2u);
    EXPECT_EQ(job->nodeCount, 0u);
    EXPECT_EQ(job->nodes, nullptr);
}

TEST_F(JobStore, RefusesABadFileNamingItAndTheFault) {
    ASSERT_EQ(SampleObject().job.SaveToFile(Script().c_str(), 1), 0);
    const std::string good = sandbox::ReadFile(Script());
    // Gives a copy of the good file in which the one byte at this position is higher by one.
    const auto changed = [&](size_t at) { return std::string(good).replace(at, 1, 1, good[at] + 1); };
    // No value means that no file is written, while an empty text means a file of no bytes. A
    // change in byte 8 must be reported as a later version and not as damage, so the version has
    // to be judged first.
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {"", "is cut short"},
        {good.substr(0, good.size() - 1), "is cut short"},
        {changed(good.size() / 2), "is damaged"},
        {good + "x", "is damaged"},
        {changed(8), "later version"},
        {"Dear diary", "is not a job file"},
        {std::nullopt, "cannot be opened"},
    };
    for (const auto& [bytes, fault] : cases) {
        // Takes away the previous case's file, so that the case without bytes really finds none.
        fs::remove(Script());
        if (bytes) WriteBytes(Script(), *bytes);
        LoadedJob job;
        const CString message = KSCoreErrorText(KSCoreLoadJobFile(Script().c_str(), job));
        // A failed load must leave the caller without a job, not with half of one.
        EXPECT_EQ(job, nullptr);
        EXPECT_GE(message.Find(Script()), 0) << message.Str();
        EXPECT_GE(message.Find(fault), 0) << message.Str();
    }
}

TEST_F(JobStore, FailedWriteLeavesTheEarlierFileWholeAndQueuesNothing) {
    SampleObject sample;
    ASSERT_EQ(sample.job.SaveToFile(Script().c_str(), 1), 0);
    const std::string before = sandbox::ReadFile(Script());

    // Both the script and the queue run into this fault. It must be used up by then, as the test
    // ends with a submission that works.
    host::faults::Fail("WriteFile", 2);
    sample.job.m_description = "Changed";
    DWORD number = 0;
    EXPECT_EQ(sample.job.SaveToFile(Script().c_str(), 1), ERROR_DISK_FULL);
    EXPECT_EQ(sample.job.AddQueueJob("ALDER", nullptr, FALSE, number), ERROR_DISK_FULL);
    // These two fail for other reasons, a missing folder and a server that cannot be reached, and
    // each must keep its own error code.
    EXPECT_EQ(sample.job.SaveToFile((Script() + "-missing\\a.ksx").c_str(), 1), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(sample.job.AddQueueJob("OFFLINE", nullptr, FALSE, number), ERROR_BAD_NETPATH);

    EXPECT_EQ(sandbox::ReadFile(Script()), before);
    EXPECT_TRUE(List().empty());
    // No temporary file may stay behind from a write that failed.
    for (const auto& entry : fs::recursive_directory_iterator(host::DataFolder())) {
        EXPECT_NE(entry.path().extension(), ".tmp");
    }
    // Number 1 shows that the failed submissions used up no number.
    EXPECT_EQ(sample.Queue(), 1u);
}

TEST_F(JobStore, HoldsReplacesAndDeletesByNumber) {
    SampleObject sample;
    // The sample's header is random, so the hold is cleared first; what is seen at the end then
    // comes from KSCoreHoldJob.
    sample.job.m_header.hold = 0;
    DWORD first = sample.Queue();
    DWORD second = sample.Queue();
    sample.job.m_description = "Replaced";
    ASSERT_EQ(sample.job.AddQueueJob("ALDER", nullptr, TRUE, first), 0);
    ASSERT_EQ(KSCoreHoldJob("ALDER", first, true), 0);
    ASSERT_EQ(KSCoreDeleteJob("ALDER", second), 0);

    const auto jobs = List();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].description, "Replaced");
    EXPECT_TRUE(jobs[0].hold);
    // Replacing a deleted job fails and does not bring it back under its old number.
    EXPECT_EQ(sample.job.AddQueueJob("ALDER", nullptr, TRUE, second), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(sample.Queue(), 3u) << "a deleted job's number is not given again";

    DWORD onCedar = 0;
    ASSERT_EQ(sample.job.AddQueueJob("CEDAR", nullptr, FALSE, onCedar), 0);
    EXPECT_NE(sample.job.AddQueueJob("CEDAR", nullptr, TRUE, first), 0) << "that number is another job there";
}

TEST_F(JobStore, LockEndsWithUnlockingOrReplacing) {
    SampleObject sample;
    DWORD number = sample.Queue();
    LoadedJob job;
    ASSERT_EQ(KSCoreLoadQueuedJob("ALDER", number, true, job), 0);
    EXPECT_TRUE(List().at(0).locked);
    LoadedJob copy;
    // The lock is refused to a second load even within the same process, while a load that asks
    // for no lock still works.
    EXPECT_EQ(KSCoreLoadQueuedJob("ALDER", number, true, copy), ERROR_LOCK_VIOLATION);
    EXPECT_EQ(KSCoreLoadQueuedJob("ALDER", number, false, copy), 0);

    KSCoreJobRecord record;
    ASSERT_EQ(KSCoreGetJobRecord("ALDER", 1, number, &record), 0);
    EXPECT_EQ(KSCoreCheckJobRecord(record.lockingProcess, record.askingProcess), 1);
    ASSERT_EQ(KSCoreUnlockJob("ALDER", 1, number, 0), 0);

    // Locking again shows that the unlocking took effect. The second way to end the lock follows:
    // replacing the job from an object that was filled from the locked load.
    ASSERT_EQ(KSCoreLoadQueuedJob("ALDER", number, true, job), 0);
    CDataTransfer editor;
    editor.CopyLoadedHeader(*job);
    ASSERT_EQ(editor.AddQueueJob("ALDER", nullptr, TRUE, number), 0);
    EXPECT_FALSE(List().at(0).locked);
}

// Two windows of one console: the lock is the loaded job's that took it, not the process's.
TEST_F(JobStore, OnlyTheJobThatHoldsTheLockReplacesItUntilItIsReleased) {
    SampleObject sample;
    DWORD number = sample.Queue();
    const CString queued = List().at(0).description;
    LoadedJob locked;
    LoadedJob unlocked;
    ASSERT_EQ(KSCoreLoadQueuedJob("ALDER", number, true, locked), 0);
    ASSERT_EQ(KSCoreLoadQueuedJob("ALDER", number, false, unlocked), 0);
    CDataTransfer holder;
    CDataTransfer other;
    // Copying the header also carries over the claim to the lock, which is what lets holder
    // replace the job later on.
    holder.CopyLoadedHeader(*locked);
    other.CopyLoadedHeader(*unlocked);
    holder.m_description = "Holder";
    other.m_description = "Other";

    // One was loaded without the lock and the other did not come from the queue at all. Both must
    // be refused, and the message must speak of another window, as no other process is involved.
    for (CDataTransfer* const refused : {&other, &sample.job}) {
        const int error = refused->AddQueueJob("ALDER", nullptr, TRUE, number);
        EXPECT_EQ(error, ERROR_LOCK_VIOLATION);
        EXPECT_GE(KSCoreErrorText(error).Find("being changed in another window"), 0) << KSCoreErrorText(error).Str();
    }
    // The refused attempts may change neither the queued job nor its lock.
    EXPECT_EQ(std::pair(List().at(0).description, List().at(0).locked), std::pair(queued, true));

    ASSERT_EQ(holder.AddQueueJob("ALDER", nullptr, TRUE, number), 0);
    EXPECT_EQ(std::pair(List().at(0).description, List().at(0).locked), std::pair(CString{"Holder"}, false));
    ASSERT_EQ(other.AddQueueJob("ALDER", nullptr, TRUE, number), 0) << "nobody holds the lock now";
    EXPECT_EQ(std::pair(List().at(0).description, List().at(0).locked), std::pair(CString{"Other"}, false));
}

// A window that moved to another server releases nothing there when it closes: its lock must still end with it.
TEST_F(JobStore, ALockEndsWhenTheJobThatTookItIsFreed) {
    SampleObject sample;
    DWORD number = sample.Queue();
    LoadedJob locked;
    ASSERT_EQ(KSCoreLoadQueuedJob("ALDER", number, true, locked), 0);
    ASSERT_TRUE(List().at(0).locked);

    // Freeing the loaded job is enough to end the lock, with no call to KSCoreUnlockJob.
    // Afterwards a job object that was not loaded may replace the job, and a new lock can be
    // taken.
    locked.reset();
    EXPECT_FALSE(List().at(0).locked);
    EXPECT_EQ(sample.job.AddQueueJob("ALDER", nullptr, TRUE, number), 0);
    EXPECT_EQ(KSCoreLoadQueuedJob("ALDER", number, true, locked), 0) << KSCoreErrorText(ERROR_LOCK_VIOLATION).Str();
}

TEST_F(JobStore, AnotherConsolesLockHoldsUntilItDies) {
    // The second console takes the lock and then sleeps for good, so it ends by being killed and
    // gets no chance to release anything.
    if (sandbox::Role() == "editor") {
        LoadedJob job;
        ASSERT_EQ(KSCoreLoadQueuedJob("ALDER", 1, true, job), 0);
        ::Sleep(INFINITE);
    }
    SampleObject sample;
    DWORD number = sample.Queue();
    // The loop below waits until the other process has the lock. It fails instead of hanging if
    // that process ends first.
    const sandbox::Process other("editor");
    while (!List().at(0).locked) ASSERT_TRUE(other.IsRunning());
    EXPECT_EQ(sample.job.AddQueueJob("ALDER", nullptr, TRUE, number), ERROR_LOCK_VIOLATION);
    EXPECT_EQ(KSCoreDeleteJob("ALDER", number), ERROR_LOCK_VIOLATION);

    other.Kill();
    EXPECT_EQ(sample.job.AddQueueJob("ALDER", nullptr, TRUE, number), 0);
}

TEST_F(JobStore, ConsolesThatSubmitAtOnceLoseNothing) {
    if (sandbox::Role() == "submitter") {
        // Each round builds a new job object, so every submission adds a job of its own.
        for (int count = 0; count < kJobsPerConsole; ++count) SampleObject().Queue();
        return;
    }
    const sandbox::Process first("submitter");
    // Both processes are started before either is waited for, so that their submissions can
    // overlap.
    const sandbox::Process second("submitter");
    ASSERT_TRUE(first.Succeeds() && second.Succeeds());
    const auto jobs = List();
    // Two consoles with 15 jobs each make 30. Fewer would mean that one had overwritten the
    // other's job, and a fault below would mean a job that cannot be read.
    ASSERT_EQ(jobs.size(), 2u * kJobsPerConsole);
    for (const QueuedJobInfo& job : jobs) EXPECT_EQ(job.fault, "");
}

}  // namespace
