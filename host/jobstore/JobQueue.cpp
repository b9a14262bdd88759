/*
 * Keeps the queue of a server as a folder of numbered .job files and guards changes to them with
 * .lock files held open. Replace, Hold and Delete work under a job's lock, so consoles that share
 * the folder cannot overwrite each other's changes. A lock taken by Load outlives the call in
 * heldLocks, under the address of the loaded job, until Replace, an unlock call or the freeing of
 * that job drops it. The exported functions at the end build a JobQueue for one call and let
 * StoreCall turn exceptions into error codes.
 */
#include "host/jobstore/JobQueue.h"

#include <algorithm>
#include <ctime>
#include <map>

#include "host/jobstore/JobFile.h"
#include "host/site/Faults.h"
#include "host/site/Site.h"

namespace host {
namespace {

using std::filesystem::path;

constexpr wchar_t kJobExtension[] = L".job";
constexpr wchar_t kLockExtension[] = L".lock";
constexpr wchar_t kCounterFile[] = L"last-number";

// Erasing an entry closes `file`, and since Lock opened it with FILE_FLAG_DELETE_ON_CLOSE, that
// also removes the lock file from the folder.
struct HeldLock {
    UniqueFile file;
    const tagKSQJDATATRANSFER* holder = nullptr;  // the loaded job that took it; only compared, never followed
};

// The locks of this process, by the path of their files.
std::map<path, HeldLock> heldLocks;

StoreError BeingChanged(const std::string& job) {
    return StoreError(ERROR_LOCK_VIOLATION, job + " is being changed in another window.");
}

const SiteServer& ReachableServer(const char* name) {
    const SiteServer* server = Site::Current().FindServer(name ? name : "");
    if (server && server->reachable) return *server;
    throw StoreError(ERROR_BAD_NETPATH, "The server " + std::string(name ? name : "") + " cannot be reached.");
}

}  // namespace

// m_folder is built from m_server, which works because m_server is declared first. An unknown or
// unreachable server throws before a folder is created.
JobQueue::JobQueue(const char* server)
    : m_server(ReachableServer(server).name), m_folder(StoreFolder(path("queue") / FileNameFor(m_server))) {}

DWORD JobQueue::Add(const tagKSQJDATATRANSFER& job) const {
    // Holding the counter open keeps other consoles out. It only saves a deleted job's number from being given again:
    // when it is lost, the numbers in use are still passed over.
    const UniqueFile counter = OpenExclusively(m_folder / kCounterFile);
    // Stays 0 when the counter file is new and empty, so the first job gets number 1.
    DWORD number = 0;
    DWORD size = 0;
    ::ReadFile(counter.get(), &number, sizeof number, &size, nullptr);
    // With 7 in the counter and a job 8 in the folder, 8 is passed over and 9 is given. After the
    // largest DWORD the number wraps to 0, which is skipped too.
    do {
        ++number;
    } while (number == 0 || Exists(number));

    // The job is written before the counter. If this throws, the counter keeps its old value and
    // the number can be given next time.
    WriteJobFile(JobPath(number), job);
    ::SetFilePointer(counter.get(), 0, nullptr, FILE_BEGIN);
    ::WriteFile(counter.get(), &number, sizeof number, &size, nullptr);
    return number;
}

void JobQueue::Replace(DWORD number, const tagKSQJDATATRANSFER& job, const tagKSQJDATATRANSFER* editedFrom) const {
    // Three cases: nobody in this process holds the lock, and it is taken for this call; the job
    // being edited holds it, and that lock serves; another loaded job holds it, and the call
    // fails. With a null `editedFrom`, a lock held by a loaded job counts as the last case.
    const auto held = heldLocks.find(LockPath(number));
    if (held != heldLocks.end() && held->second.holder != editedFrom) throw BeingChanged(JobName(number));
    // A lock held by this process must not be taken again: the file is open without sharing, so a
    // second open would fail even here.
    const UniqueFile lock = held != heldLocks.end() ? nullptr : Lock(number);
    WriteJobFile(JobPath(number), job);
    // Reached only after a successful write. When writing throws, the loaded job keeps its lock
    // and the user can try again.
    Unlock(number);
}

LoadedJob JobQueue::Load(DWORD number, bool lock) const {
    // Locked before reading, so the job cannot change between the two. The lock goes into
    // heldLocks only once the job is read; if reading throws, it is dropped here.
    UniqueFile lockFile = lock ? Lock(number) : nullptr;
    LoadedJob job = ReadJobFile(JobPath(number));
    if (lockFile) heldLocks[LockPath(number)] = {std::move(lockFile), job.get()};
    return job;
}

void JobQueue::Hold(DWORD number, bool hold) const {
    // Covers both the reading and the writing, so a change saved by another console in between
    // cannot be lost. It fails as well when a window of this process holds the job.
    const UniqueFile lock = Lock(number);
    const LoadedJob job = ReadJobFile(JobPath(number));
    job->hold = hold ? 1 : 0;
    WriteJobFile(JobPath(number), *job);
}

void JobQueue::Delete(DWORD number) const {
    const UniqueFile lock = Lock(number);
    const path file = JobPath(number);
    if (!::DeleteFileW(file.c_str())) throw FileError(::GetLastError(), file, "cannot be deleted");
}

std::vector<QueuedJobInfo> JobQueue::List() const {
    std::vector<QueuedJobInfo> jobs;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
        // Only names that come back unchanged from their number are jobs: "12.job" gives 12 and
        // matches, while "012.job" and "12.lock" also give 12 but differ from "12.job". The
        // counter file gives 0 and is no match for "0.job".
        const DWORD number = std::wcstoul(entry.path().filename().c_str(), nullptr, 10);
        if (entry.path() == JobPath(number)) jobs.push_back(Describe(number));
    }
    std::ranges::sort(jobs, {}, &QueuedJobInfo::number);
    return jobs;
}

QueuedJobInfo JobQueue::Describe(DWORD number) const {
    QueuedJobInfo info;
    info.number = number;
    info.locked = IsLocked(number);
    // An unreadable job still gets its row, with its number, its lock state and the reason in
    // `fault`, instead of ending the whole list.
    try {
        const LoadedJob job = ReadJobFile(JobPath(number));
        info.type = job->jobType;
        info.hold = job->hold != 0;
        info.startTime = job->startTime;
        if (job->description) info.description = job->description;
        if (job->user) info.user = job->user;
    } catch (const StoreError& error) {
        info.fault = error.what();
    }
    return info;
}

bool JobQueue::HoldsLock(DWORD number) const {
    return heldLocks.contains(LockPath(number));
}

void JobQueue::Unlock(DWORD number) const {
    // Erases by path, whichever loaded job took the lock, and does nothing when this process holds
    // none.
    heldLocks.erase(LockPath(number));
}

void JobQueue::ReleaseLocksOf(const tagKSQJDATATRANSFER* job) {
    std::erase_if(heldLocks, [job](const auto& entry) { return entry.second.holder == job; });
}

path JobQueue::JobPath(DWORD number) const {
    return m_folder / (std::to_wstring(number) + kJobExtension);
}

path JobQueue::LockPath(DWORD number) const {
    return m_folder / (std::to_wstring(number) + kLockExtension);
}

bool JobQueue::Exists(DWORD number) const {
    return ::GetFileAttributesW(JobPath(number).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool JobQueue::IsLocked(DWORD number) const {
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const path file = LockPath(number);
    // The probe shares everything, so a sharing violation can only come from the holder, who
    // shares nothing. A missing lock file gives another error and counts as not locked.
    return !TryOpen(file, GENERIC_READ, kShareAll, OPEN_EXISTING) && ::GetLastError() == ERROR_SHARING_VIOLATION;
}

std::string JobQueue::JobName(DWORD number) const {
    return "Job " + std::to_string(number) + " of " + m_server;
}

UniqueFile JobQueue::Lock(DWORD number) const {
    const path file = LockPath(number);
    // Sharing nothing makes the open itself the test for the lock. Windows deletes the file with
    // its last handle, so a console that crashes leaves no lock behind.
    UniqueFile lock = TryOpen(file, GENERIC_WRITE, 0, OPEN_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE);
    if (!lock) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_SHARING_VIOLATION) throw FileError(error, file, "cannot be created");
        throw BeingChanged(JobName(number));
    }
    // Checked after locking, because another console could delete the job between an earlier check
    // and the lock. The throw closes the new lock file and so removes it.
    if (!Exists(number)) throw StoreError(ERROR_FILE_NOT_FOUND, JobName(number) + " is no longer in the queue.");
    return lock;
}

}  // namespace host

using host::JobQueue;
using host::StoreCall;

int KSCoreListJobs(const char* server, std::vector<QueuedJobInfo>& jobs) {
    return StoreCall(__func__, [&] { jobs = JobQueue(server).List(); });
}

int KSCoreLoadQueuedJob(const char* server, DWORD jobNumber, bool lock, LoadedJob& job) {
    return StoreCall(__func__, [&] { job = JobQueue(server).Load(jobNumber, lock); });
}

int KSCoreHoldJob(const char* server, DWORD jobNumber, bool hold) {
    return StoreCall(__func__, [&] { JobQueue(server).Hold(jobNumber, hold); });
}

int KSCoreDeleteJob(const char* server, DWORD jobNumber) {
    return StoreCall(__func__, [&] { JobQueue(server).Delete(jobNumber); });
}

int KSCoreOpenQueue(int /*kind*/, int /*flags*/, KSCoreQueue* queue) {
    constexpr KSCoreQueue kOnlyQueue = 1;
    return StoreCall(__func__, [&] { *queue = kOnlyQueue; });
}

int KSCoreGetJobRecord(const char* server, KSCoreQueue /*queue*/, DWORD jobNumber, KSCoreJobRecord* record) {
    return StoreCall(__func__, [&] {
        *record = {};
        record->number = jobNumber;
        record->askingProcess = ::GetCurrentProcessId();
        // Asks heldLocks alone, so a lock held by another console does not show up here.
        if (JobQueue(server).HoldsLock(jobNumber)) record->lockingProcess = record->askingProcess;
    });
}

int KSCoreCheckJobRecord(DWORD lockingProcess, DWORD askingProcess) {
    // Gives 1 only for a lock of the asking process. Two zeros are equal but mean no lock, so they
    // give 0.
    return lockingProcess != 0 && lockingProcess == askingProcess ? 1 : 0;
}

int KSCoreUnlockJob(const char* server, KSCoreQueue /*queue*/, DWORD jobNumber, int /*flags*/) {
    return StoreCall(__func__, [&] { JobQueue(server).Unlock(jobNumber); });
}

int JobQueueReleaseJob(const char* server, DWORD jobNumber, DWORD /*startTime*/, int /*flags*/, ServerType /*type*/) {
    return StoreCall(__func__, [&] { JobQueue(server).Unlock(jobNumber); });
}

// Every server of a site keeps its own queue, and all share this machine's clock.

void JobQueueGetQueueServer(const char* server, CString& name) {
    // An injected fault is treated like an unknown server: the caller gets an empty name.
    const host::SiteServer* found = host::faults::Hit(__func__) ? nullptr : host::Site::Current().FindServer(server);
    name = found && found->reachable ? found->name.c_str() : "";
}

DWORD JobQueueGetServerTime(const char* server) {
    const host::SiteServer* found = host::faults::Hit(__func__) ? nullptr : host::Site::Current().FindServer(server);
    // 0 stands for no answer, whether the server is unknown, unreachable or faulted.
    return found && found->reachable ? static_cast<DWORD>(std::time(nullptr)) : 0;
}
