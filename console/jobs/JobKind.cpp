/*
 * Describes each kind of job window as one row of a constant table: its command, title, job type,
 * explorers and option topics. Small constexpr builders fill in what related rows share. Menu
 * commands and stored jobs both reach their row through the FindJobKind overloads, and
 * ManagerJobWindow then keeps a reference to it, which holds because the table is static.
 */
#include "console/jobs/JobKind.h"

#include <algorithm>

#include "console/ConsoleIds.h"

namespace {

constexpr ExplorerKind Disks(DWORD flags) {
    return {DTEXP_NONE, DTTREE_DISK, DTSTYLE_TICK_MANY, 1, flags};
}

// The group tree matters beyond display: ManagerJobWindow::MediumExplorer takes the job's medium
// from the source side when that side has this tree.
constexpr ExplorerKind Media(ExplorerType type, int modeCount = 1) {
    return {type, DTTREE_GROUP, DTSTYLE_CHOOSE_ONE, modeCount, 0};
}

// DTFLAG_DESTINATION is added here, so callers pass only the flags that differ between
// destinations.
constexpr ExplorerKind Path(ExplorerType type, DWORD flags) {
    return {type, DTTREE_DISK, DTSTYLE_CHOOSE_ONE, 1, DTFLAG_DESTINATION | flags};
}

constexpr DWORD kFilesOnly = DTFLAG_SHOW_PREFERRED_SHARES | DTFLAG_DISABLE_VARN_AGENTS | DTFLAG_DISABLE_REGISTRY;
constexpr DWORD kEverything =
    DTFLAG_SHOW_PREFERRED_SHARES | DTFLAG_ENABLE_DB_AGENTS | DTFLAG_IMAGE_BACKUP | DTFLAG_ENABLE_VERY_FULL;

// The defaults leave the tree at DTTREE_NONE, so Exists() is false and the window adds no
// destination tab.
constexpr ExplorerKind kNone;
constexpr ExplorerKind kCatalog{DTEXP_RESTORE_SOURCE, DTTREE_CATALOG_BY_TREE, DTSTYLE_TICK_MANY,
                                kRestoreSourceModeCount, 0};

constexpr unsigned kEveryJob = kCommandsTopic | kLogTopic | kAlertTopic;
// The media topic does more than offer a page: GetNeededServersForRunNow asks for the tape engine
// when it is set.
constexpr unsigned kMediaJob = kEveryJob | kMediaTopic;
constexpr unsigned kFileJob = kEveryJob | kVirusTopic;
// The sets overlap in kEveryJob, so they must be joined with | and not added: kMediaJob is 354 and
// kFileJob 480, which together give 482 before the last two topics.
constexpr unsigned kRestoreJob = kMediaJob | kFileJob | kDestinationTopic | kOperationTopic;
constexpr unsigned kCopyJob = kFileJob | kGeneralTopic | kDestinationTopic | kOperationTopic | kRetryTopic;
constexpr unsigned kBackupJob =
    kMediaJob | kFileJob | kGeneralTopic | kOperationTopic | kRetryTopic | kAdvancedTopic | kShadowCopyTopic;

// A backup without a destination tab: it goes to any device group.
constexpr JobKind ShortBackup(UINT command, UINT titleId, DType type, DWORD treeFlags, unsigned topics = kBackupJob) {
    // The job type and manager are the full backup's, so only the command tells these rows apart
    // in a search. The DType differs, and code that tests for DType::Backup treats them otherwise:
    // OptionPageSet stores their wish to delete sources as DeleteAfterCopy.
    return {command, titleId, QueueJobType::Backup, MgrWndType::Backup, type, Disks(treeFlags), kNone, topics};
}

constexpr JobKind TapeUtility(UINT command, UINT titleId, QueueJobType jobType, MgrWndType manager,
                              ExplorerType source) {
    return {command, titleId, jobType, manager, DType::TapeUtility, Media(source), kNone, kMediaJob};
}

// A stored job opens as the first kind of its type.
constexpr JobKind kKinds[] = {
    {ID_NEW_BACKUP, IDS_TITLE_BACKUP, QueueJobType::Backup, MgrWndType::Backup, DType::Backup, Disks(kEverything),
     Media(DTEXP_MEDIA_DEST, kMediaDestModeCount), kBackupJob},
    {ID_NEW_RESTORE, IDS_TITLE_RESTORE, QueueJobType::Restore, MgrWndType::Restore, DType::Restore, kCatalog,
     Path(DTEXP_RESTORE_DEST, DTFLAG_SHOW_PREFERRED_SHARES | DTFLAG_ENABLE_DB_AGENTS), kRestoreJob},
    {ID_NEW_COPY, IDS_TITLE_COPY, QueueJobType::Copy, MgrWndType::Copy, DType::Copy, Disks(kFilesOnly),
     Path(DTEXP_PATH_DEST, kFilesOnly), kCopyJob},
    {ID_NEW_COMPARE, IDS_TITLE_COMPARE, QueueJobType::Compare, MgrWndType::Compare, DType::Compare,
     Media(DTEXP_SESSION_SOURCE), Path(DTEXP_PATH_DEST, kFilesOnly), kMediaJob},
    {ID_NEW_COUNT, IDS_TITLE_COUNT, QueueJobType::Count, MgrWndType::Count, DType::Count, Disks(kFilesOnly), kNone,
     kFileJob},
    {ID_NEW_PURGE, IDS_TITLE_PURGE, QueueJobType::Purge, MgrWndType::Purge, DType::Count, Disks(kFilesOnly), kNone,
     kEveryJob},
    TapeUtility(ID_NEW_MERGE, IDS_TITLE_MERGE, QueueJobType::Merge, MgrWndType::Merge, DTEXP_SCANMERGE_SOURCE),
    TapeUtility(ID_NEW_SCAN, IDS_TITLE_SCAN, QueueJobType::Scan, MgrWndType::Scan, DTEXP_SCANMERGE_SOURCE),
    TapeUtility(ID_NEW_RECOVER_DATABASE, IDS_TITLE_RECOVER_DATABASE, QueueJobType::RecoverDatabase,
                MgrWndType::RecoverDatabase, DTEXP_SESSION_SOURCE),
    TapeUtility(ID_NEW_TAPE_COPY, IDS_TITLE_TAPE_COPY, QueueJobType::TapeCopy, MgrWndType::CopyMvs,
                DTEXP_MEDIA_DEST_PLAIN),
    // This kind of window does not warn of deleting the sources, so it does not offer to.
    ShortBackup(ID_NEW_QUICK_BACKUP, IDS_TITLE_QUICK_BACKUP, DType::SourceOnly, DTFLAG_DISABLE_REGISTRY,
                kMediaJob | kRetryTopic),
    ShortBackup(ID_NEW_DATABASE_BACKUP, IDS_TITLE_DATABASE_BACKUP, DType::BackupVariant1, DTFLAG_ENABLE_DB_AGENTS),
    ShortBackup(ID_NEW_IMAGE_BACKUP, IDS_TITLE_IMAGE_BACKUP, DType::BackupVariant2,
                DTFLAG_IMAGE_BACKUP | DTFLAG_LIMIT_VOLUME_SELECTION),
    ShortBackup(ID_NEW_SYSTEM_BACKUP, IDS_TITLE_SYSTEM_BACKUP, DType::BackupVariant3, DTFLAG_ENABLE_VERY_FULL),
    ShortBackup(ID_NEW_SHARE_BACKUP, IDS_TITLE_SHARE_BACKUP, DType::BackupVariant4, kFilesOnly),
};

template <class Value>
const JobKind* Find(Value JobKind::* member, Value value) {
    // Gives the first match in table order, so a new row with an existing job type must stand
    // below the row that stored jobs should open as.
    const auto* const found = std::ranges::find(kKinds, value, member);
    return found != std::end(kKinds) ? found : nullptr;
}

}  // namespace

std::span<const JobKind> JobKinds() {
    return kKinds;
}

const JobKind* FindJobKind(UINT command) {
    return Find(&JobKind::command, command);
}

const JobKind* FindJobKind(QueueJobType type) {
    // The table has no row for a disk restore, and rotations are looked up as plain backups.
    // Without these two substitutions a disk restore would find null.
    if (IsRotationJob(type)) type = QueueJobType::Backup;
    if (type == QueueJobType::DiskRestore) type = QueueJobType::Restore;
    return Find(&JobKind::jobType, type);
}
