#pragma once

// The tree library's job objects: they carry a job record to the queue or into a script.

#include "DT/platform/ItemType.h"
#include "DT/platform/JobRecord.h"
#include "framework/String.h"

class CDBTreeWnd;
class CDiskTreeWnd;
class CRSQueryDlg;

// Owns all that its header points to, except `alerts` (the alert page's or the loaded job's) and option records that
// came with a loaded job.
class HOST_API CKSQJob {
public:
    CKSQJob();
    CKSQJob(const CKSQJob&) = delete;
    CKSQJob& operator=(const CKSQJob&) = delete;
    virtual ~CKSQJob();

    // Takes the 292 bytes of a loaded job, with copies of its texts (also into the members below), nodes, exceptions
    // and rotation parts, and without its file filters. The option records and the alerts stay the loaded job's, so
    // that job must outlive every use of this one.
    void CopyLoadedHeader(const tagKSQJDATATRANSFER& loaded);

    // These two copy the texts into the header first. They give 0 or a system error code (JobStore.h has the text).
    // `editing` replaces the queued job `jobNumber` and releases its lock; otherwise the new number is stored there.
    // A job whose lock another loaded job holds is replaced only from a copy of that one: ERROR_LOCK_VIOLATION.
    int AddQueueJob(const char* server, const char* queue, BOOL editing, DWORD& jobNumber);
    int SaveToFile(const char* path, int flag);

    // Copies the texts below into the header; a user that the header already names stays.
    void SetCStrings2();
    // Releases the header's texts, nodes, destination and file filters. Rotation parts and exceptions stay.
    void FreeBuffers();

    CString m_user;
    CString m_logFile;
    CString m_description;
    CString m_preCommand;
    CString m_postCommand;
    CString m_server;
    CString m_unixUser;
    CString m_unixPassword;
    CString m_printer;
    CString m_mailUser;
    CString m_mailHost;
    ServerType m_serverType = ServerType::Windows;
    tagKSQJDATATRANSFER m_header{};

protected:
    const tagKSNODE* m_loadedDestination = nullptr;  // the loaded job's own

private:
    void ReleaseAll();

    const tagDTOPTIONEX* m_loadedOptions = nullptr;
    const tagKSQJDATATRANSFER* m_loadedJob = nullptr;  // the job copied last: its queue lock lets this one replace
    CString m_loadedServer;
};

// Stands for a source that is a medium: the node given to SetTapeSource.
struct TapeSource {};

// A job that moves data. The Set functions say what kind it is and where its sources are; PackageTogether then builds
// the nodes.
class HOST_API CDataTransfer : public CKSQJob {
public:
    // For a deriving job window's XPackageJob. A rotation's job type stays as it is.
    void SetBackup(CDiskTreeWnd* source);
    void SetCopy(CDiskTreeWnd* source, CDiskTreeWnd* destination);
    // Both take over a node from CDTWnd::XPackageTapeNode and set m_groupName and m_tapeName from it.
    void SetTapeDestination(tagKSNODE* node);
    void SetTapeSource(tagKSNODE* node);

    void SetRestore(CDBTreeWnd* source, CDiskTreeWnd* destination);
    void SetRestore(CRSQueryDlg* source, CDiskTreeWnd* destination);
    void SetRestore(TapeSource, CDiskTreeWnd* destination);
    void SetCount(CDiskTreeWnd* source, QueueJobType type);  // Count or Purge
    void SetRecoverDB(TapeSource);
    void SetMergeTape(TapeSource);
    void SetScanTape(TapeSource);
    void SetCopyMVS(TapeSource);

    // 0, kPackagingReported, or the id of a string that tells what is missing.
    static constexpr int kPackagingReported = -1;
    int PackageTogether(BOOL optical);

    CString m_groupName;  // of the packaged medium
    CString m_tapeName;
    CString m_destinationPath;
    DestinationType m_destinationType = DestinationType::None;
    CString m_ndmpDeviceName;
    BOOL m_threeWay = FALSE;

private:
    void Describe(QueueJobType type, bool toPath, CDiskTreeWnd* destination = nullptr);
    void NoteMedium(const tagKSNODE* node);
    int PackageSources();
    int PackageDestination(bool optical);

    CDiskTreeWnd* m_diskSource = nullptr;
    CDBTreeWnd* m_catalogSource = nullptr;
    CRSQueryDlg* m_querySource = nullptr;
    CDiskTreeWnd* m_destinationTree = nullptr;
    bool m_toPath = false;
};

// The medium of a job, as a job window keeps it between two packagings.
class CKSQTape {
public:
    CString m_groupName;
    CString m_tapeName;
    WORD m_randomId = 0;
    WORD m_sequence = 0;
};
