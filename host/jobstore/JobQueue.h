#pragma once

#include <filesystem>

#include "DT/platform/JobStore.h"
#include "host/jobstore/SafeFile.h"

namespace host {

// One server's queue: a folder with a file for each job, which several consoles may share. A job's lock is an open
// file, so it ends with its holder's process; within that process it belongs to the loaded job that took it, and so
// to the window that shows that job. Everything throws StoreError.
class JobQueue {
public:
    explicit JobQueue(const char* server);

    DWORD Add(const tagKSQJDATATRANSFER& job) const;
    // `editedFrom` is the loaded job that `job` was made from, or null. While another loaded job of this process holds
    // the lock, the job is not replaced; otherwise it is, and the lock is released.
    void Replace(DWORD number, const tagKSQJDATATRANSFER& job, const tagKSQJDATATRANSFER* editedFrom) const;
    LoadedJob Load(DWORD number, bool lock) const;
    void Hold(DWORD number, bool hold) const;
    void Delete(DWORD number) const;
    std::vector<QueuedJobInfo> List() const;

    bool HoldsLock(DWORD number) const;
    void Unlock(DWORD number) const;
    // When a loaded job is freed, the locks that it took go with it, on whatever server they are.
    static void ReleaseLocksOf(const tagKSQJDATATRANSFER* job);

private:
    std::filesystem::path JobPath(DWORD number) const;
    std::filesystem::path LockPath(DWORD number) const;
    bool Exists(DWORD number) const;
    bool IsLocked(DWORD number) const;
    // Of a job that exists.
    UniqueFile Lock(DWORD number) const;
    std::string JobName(DWORD number) const;
    QueuedJobInfo Describe(DWORD number) const;

    std::string m_server;
    std::filesystem::path m_folder;
};

}  // namespace host
