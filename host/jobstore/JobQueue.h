#pragma once

#include <filesystem>

#include "DT/platform/JobStore.h"
#include "host/jobstore/SafeFile.h"

namespace host {

// One server's queue: a folder with a file for each job, which several consoles may share. A job's lock is an open
// file, so it ends with its holder's process. Everything throws StoreError.
class JobQueue {
public:
    explicit JobQueue(const char* server);

    DWORD Add(const tagKSQJDATATRANSFER& job) const;
    // Also releases this process's lock on the job.
    void Replace(DWORD number, const tagKSQJDATATRANSFER& job) const;
    LoadedJob Load(DWORD number, bool lock) const;
    void Hold(DWORD number, bool hold) const;
    void Delete(DWORD number) const;
    std::vector<QueuedJobInfo> List() const;

    bool HoldsLock(DWORD number) const;
    void Unlock(DWORD number) const;

private:
    std::filesystem::path JobPath(DWORD number) const;
    std::filesystem::path LockPath(DWORD number) const;
    bool Exists(DWORD number) const;
    bool IsLocked(DWORD number) const;
    // Of a job that exists.
    UniqueFile Lock(DWORD number) const;
    QueuedJobInfo Describe(DWORD number) const;

    std::string m_server;
    std::filesystem::path m_folder;
};

}  // namespace host
