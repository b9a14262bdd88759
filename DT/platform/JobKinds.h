#pragma once

#include "framework/Win32.h"

// The kind of a job window: which tabs it has, which checks run and how its sources are packaged.
enum class DType : int {
    None = 0,
    Backup = 1,       // disk tree to a device group
    Copy = 2,         // disk tree to a disk path
    Restore = 3,      // catalog selection to a path or the original location
    Count = 4,        // disk tree only: count and purge
    TapeUtility = 5,  // recover database, merge, scan, tape copy
    Compare = 6,      // a tape session against a disk path
    SourceOnly = 7,   // disk tree only, with agent addresses
    // Source-only windows of other manager modules that are checked like a backup.
    BackupVariant1 = 8,
    BackupVariant2 = 9,
    BackupVariant3 = 10,
    BackupVariant4 = 11,
};

// The job type as the queue knows it.
enum class QueueJobType : WORD {
    Copy = 0,
    Backup = 1,
    GfsRotation = 3,  // daily, weekly and monthly media pools
    PlainRotation = 5,
    DiskRestore = 6,
    Restore = 7,
    Merge = 8,
    Compare = 11,
    Count = 12,
    Purge = 13,
    Scan = 14,
    RecoverDatabase = 17,
    PoolRotation = 20,  // one media pool; the pool picks the medium
    CustomPoolRotation = 21,
    TapeCopy = 28,
    KsmBackup = 40,
    KsmRestore = 41,
    KsmMerge = 42,
    DeviceManagement = 45,
};

constexpr bool IsRotationJob(QueueJobType type) {
    return type == QueueJobType::GfsRotation || type == QueueJobType::PlainRotation ||
           type == QueueJobType::PoolRotation || type == QueueJobType::CustomPoolRotation;
}

// Where the job of a job window came from. Every value but Script means "opened from the queue".
enum class LoadMode : int {
    Script = 0,         // a new job, or one read from a script file
    QueueLocked = 1,    // holds the job's queue lock until the window closes
    QueueKeepHold = 2,  // no lock, and the job keeps its hold
    QueueUnlocked = 3,
};
