#pragma once

// Job scripts, templates and the servers' queues (KSCORE and JOBQUEUE). Calls give 0 or a system error code.

#include <memory>
#include <vector>

#include "DT/platform/Api.h"
#include "DT/platform/JobRecord.h"
#include "framework/String.h"

// A sentence for the operator about the call of this thread that last failed with `error`: the file and the fault.
HOST_API CString KSCoreErrorText(int error);

// Releases a loaded job and all that it points to. This is how a job window deletes the data that it was handed.
HOST_API void KSCoreFreeJob(tagKSQJDATATRANSFER* job);
struct LoadedJobDeleter {
    void operator()(tagKSQJDATATRANSFER* job) const { KSCoreFreeJob(job); }
};
using LoadedJob = std::unique_ptr<tagKSQJDATATRANSFER, LoadedJobDeleter>;

// Reads a script or a template. On failure `job` is left alone.
HOST_API int KSCoreLoadJobFile(const char* path, LoadedJob& job);
// Writes the job without its sources.
HOST_API int KSCoreSaveJobTemplate(const char* description, const char* path, int flags,
                                   const tagKSQJDATATRANSFER* header, DWORD headerSize);

struct QueuedJobInfo {
    DWORD number = 0;
    QueueJobType type = QueueJobType::Copy;
    bool hold = false;
    bool locked = false;
    DWORD startTime = 0;  // 0 = now
    CString description;
    CString user;
    CString fault;  // not empty: the job's file cannot be read
};

// In the order of their numbers.
HOST_API int KSCoreListJobs(const char* server, std::vector<QueuedJobInfo>& jobs);
// With `lock`, nobody else can lock, replace or delete the job until it is unlocked or replaced or this process ends;
// ERROR_LOCK_VIOLATION when it is locked already. The lock is that of `job`: in this process too, only a job object
// copied from it may replace the queued job.
HOST_API int KSCoreLoadQueuedJob(const char* server, DWORD jobNumber, bool lock, LoadedJob& job);
HOST_API int KSCoreHoldJob(const char* server, DWORD jobNumber, bool hold);
HOST_API int KSCoreDeleteJob(const char* server, DWORD jobNumber);

// Releasing a lock on a Windows server.
using KSCoreQueue = DWORD;
struct KSCoreJobRecord {
    DWORD number;
    BYTE reserved4[16];
    DWORD askingProcess;
    BYTE reserved24[20];
    DWORD lockingProcess;  // 0 unless the asking process holds the lock
    BYTE reserved48[464];
};
static_assert(sizeof(KSCoreJobRecord) == 512);
static_assert(offsetof(KSCoreJobRecord, askingProcess) == 20);
static_assert(offsetof(KSCoreJobRecord, lockingProcess) == 44);

HOST_API int KSCoreOpenQueue(int kind, int flags, KSCoreQueue* queue);
HOST_API int KSCoreGetJobRecord(const char* server, KSCoreQueue queue, DWORD jobNumber, KSCoreJobRecord* record);
HOST_API int KSCoreCheckJobRecord(DWORD lockingProcess, DWORD askingProcess);  // 1 = the lock is the caller's
HOST_API int KSCoreUnlockJob(const char* server, KSCoreQueue queue, DWORD jobNumber, int flags);

// Releasing a lock on any other server.
HOST_API int JobQueueReleaseJob(const char* server, DWORD jobNumber, DWORD startTime, int flags, ServerType type);
// The server that keeps a NetWare server's queue; `name` is empty when there is none.
HOST_API void JobQueueGetQueueServer(const char* server, CString& name);
HOST_API DWORD JobQueueGetServerTime(const char* server);  // seconds since 1970; 0 = not known
