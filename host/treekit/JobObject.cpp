#include "DT/platform/JobObject.h"

#include "DT/platform/Console.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/RestoreDialogs.h"
#include "framework/Secret.h"
#include "host/catalog/RestoreNodes.h"
#include "host/jobstore/JobCodec.h"
#include "host/jobstore/JobFile.h"
#include "host/jobstore/JobMemory.h"
#include "host/jobstore/JobQueue.h"
#include "host/site/Faults.h"
#include "host/treekit/ItemPaths.h"
#include "host/treekit/TreeIds.h"

using namespace host;

namespace {

using Header = tagKSQJDATATRANSFER;

// The texts of which the job object keeps a copy, apart from the user.
constexpr std::pair<CString CKSQJob::*, char * Header::*> kMirroredTexts[] = {
    {&CKSQJob::m_logFile, &Header::logFile},       {&CKSQJob::m_description, &Header::description},
    {&CKSQJob::m_preCommand, &Header::preCommand}, {&CKSQJob::m_postCommand, &Header::postCommand},
    {&CKSQJob::m_server, &Header::server},         {&CKSQJob::m_unixUser, &Header::unixUser},
    {&CKSQJob::m_printer, &Header::printer},       {&CKSQJob::m_unixPassword, &Header::unixPassword},
    {&CKSQJob::m_mailUser, &Header::mailUser},     {&CKSQJob::m_mailHost, &Header::mailHost},
};

const char* OrEmpty(const char* text) {
    return text ? text : "";
}

// What a job without sources lacks, by the kind of job that its window holds: a medium for the kinds that read one,
// ticked items for the kinds whose sources are picked in a tree.
UINT MissingSourceText(QueueJobType type) {
    switch (type) {
        case QueueJobType::DiskRestore:
        case QueueJobType::Restore:
        case QueueJobType::Merge:
        case QueueJobType::Compare:
        case QueueJobType::Scan:
        case QueueJobType::RecoverDatabase:
        case QueueJobType::TapeCopy: return IDS_PACKAGE_NO_MEDIUM;
        default: return IDS_PACKAGE_NO_SOURCE;
    }
}

// A destination path in the parts that its node keeps.
struct SplitPath {
    CString machine;  // with its two backslashes
    CString share;
    CString subPath;  // starts with a backslash
    bool localDrive = false;
};

// No machine name holds a blank, yet the destination checks let trailing blanks pass.
CString MachinePart(CString text) {
    text.TrimRight(' ');
    return text;
}

SplitPath Split(CString path) {
    path.TrimLeft();
    SplitPath parts;
    if (path.GetLength() >= 2 && path[1] == ':') {
        const CString rest = path.Mid(2);
        parts = {"\\\\" + ksGetLocalHost(), path.Left(1) + "$", rest.Left(1) == "\\" ? rest : "\\" + rest, true};
        if (parts.subPath == "\\") parts.subPath.Empty();
        return parts;
    }
    const int shareStart = path.GetLength() > 2 ? path.Find('\\', 2) : -1;
    if (shareStart < 0) return {MachinePart(path), {}, {}};
    const CString machine = MachinePart(path.Left(shareStart));
    const int shareEnd = path.Find('\\', shareStart + 1);
    if (shareEnd < 0) return {machine, path.Mid(shareStart + 1), {}};
    return {machine, path.Mid(shareStart + 1, shareEnd - shareStart - 1), path.Mid(shareEnd)};
}

NodeSubtype DestinationSubtype(const SplitPath& path, DestinationType type) {
    if (path.localDrive) return NodeSubtype::Share;
    if (type == DestinationType::NetWare) return NodeSubtype::NetWare;
    return type == DestinationType::UnixAgent ? NodeSubtype::Unix : NodeSubtype::Windows;
}

// The account and address that the operator gave the destination's machine, when the path lies on that machine.
std::unique_ptr<SelectedItem> DescribeDestination(const CDiskTreeWnd* tree, const SplitPath& path) {
    const CTreeItem* machine = tree ? tree->GetMachineNode() : nullptr;
    if (!machine || path.machine.CompareNoCase("\\\\" + MachineName(*machine)) != 0) return nullptr;
    auto selected = std::make_unique<SelectedItem>();
    selected->type = machine->m_type;
    selected->name = machine->m_name;
    if (machine->m_locData) {
        selected->addressKind = machine->m_locData->m_addressKind;
        selected->address = machine->m_locData->m_address;
    }
    ItemSecurity account;
    if (CDiskTreeWnd::GetUserNameAndPassword(tree->GetCurrentItem(), account.user, account.password)) {
        selected->security = account;
    }
    return selected;
}

// A reopened job shows only its path. While that stays on the same machine, the job keeps the way in that it had.
void KeepLoadedAccess(std::unique_ptr<SelectedItem>& machine, const tagKSNODE* loaded, const SplitPath& path) {
    if (!loaded || !loaded->selection || path.machine.CompareNoCase(OrEmpty(loaded->name)) != 0) return;
    const SelectedItem& before = *loaded->selection;
    if (!machine) machine = std::make_unique<SelectedItem>(before);
    if (!machine->security) machine->security = before.security;
    if (machine->addressKind == AddressKind::None) {
        machine->addressKind = before.addressKind;
        machine->address = before.address;
    }
}

void FillDestination(tagKSNODE& node, const SplitPath& path, DestinationType type) {
    node.type = static_cast<NodeType>(type);
    node.subtype = DestinationSubtype(path, type);
    node.kind = NodeKind::Disk;
    AssignText(node.name, path.machine);
    node.subRecords = Allocated(AllocateRecords<tagKSDDISK>(1));
    node.subRecordCount = 1;
    tagKSDDISK& disk = node.Disks().front();
    AssignText(disk.name, path.share);
    if (path.subPath.IsEmpty()) return;
    disk.subPaths = Allocated(static_cast<char**>(std::calloc(1, sizeof(char*))));
    disk.subPathCount = 1;
    AssignText(disk.subPaths[0], path.subPath);
}

}  // namespace

CKSQJob::CKSQJob() = default;

CKSQJob::~CKSQJob() {
    ReleaseAll();
    WipeSecret(m_unixPassword);
}

void CKSQJob::ReleaseAll() {
    FreePackaging(m_header);
    FreeSchedule(m_header);
    if (m_header.options != m_loadedOptions) FreeOptions(m_header);
}

void CKSQJob::CopyLoadedHeader(const Header& loaded) {
    Header own = loaded;
    own.options = nullptr;
    own.alerts = nullptr;
    own.filters = nullptr;
    const FlatJob flat = Flatten(own);
    const LoadedJob copy = Inflate(flat.open, flat.secret);

    ReleaseAll();
    m_header = std::exchange(*copy, {});
    m_header.options = loaded.options;
    m_header.alerts = loaded.alerts;
    m_loadedOptions = loaded.options;
    m_loadedJob = &loaded;
    m_loadedDestination = loaded.destination;
    m_loadedServer = OrEmpty(loaded.server);
    m_user = OrEmpty(loaded.user);
    for (const auto& [member, field] : kMirroredTexts) this->*member = OrEmpty(loaded.*field);
    m_serverType = loaded.GetServerType();
}

void CKSQJob::SetCStrings2() {
    for (const auto& [member, field] : kMirroredTexts) AssignText(m_header.*field, this->*member);
    if (!*OrEmpty(m_header.user)) AssignText(m_header.user, m_user);
    m_header.SetServerType(m_serverType);
}

void CKSQJob::FreeBuffers() {
    FreePackaging(m_header);
}

int CKSQJob::AddQueueJob(const char* server, const char* /*queue*/, BOOL editing, DWORD& jobNumber) {
    return StoreCall(__func__, [&] {
        // On another server that number belongs to another job.
        if (editing && !m_loadedServer.IsEmpty() && m_loadedServer.CompareNoCase(server) != 0) {
            throw StoreError(ERROR_INVALID_PARAMETER,
                             "The job can only be replaced on " + m_loadedServer.Str() + ", where it is queued.");
        }
        const JobQueue queue(server);
        SetCStrings2();
        AssignText(m_header.server, server);
        if (editing) {
            queue.Replace(jobNumber, m_header, m_loadedJob);
        } else {
            jobNumber = queue.Add(m_header);
        }
    });
}

int CKSQJob::SaveToFile(const char* path, int /*flag*/) {
    return StoreCall(__func__, [&] {
        SetCStrings2();
        WriteJobFile(PathOf(path), m_header);
    });
}

void CDataTransfer::Describe(QueueJobType type, bool toPath, CDiskTreeWnd* destination) {
    m_header.jobType = type;
    m_toPath = toPath;
    m_destinationTree = destination;
    m_diskSource = nullptr;
    m_catalogSource = nullptr;
    m_querySource = nullptr;
}

void CDataTransfer::SetBackup(CDiskTreeWnd* source) {
    Describe(IsRotationJob(m_header.jobType) ? m_header.jobType : QueueJobType::Backup, false);
    m_diskSource = source;
}

void CDataTransfer::SetCopy(CDiskTreeWnd* source, CDiskTreeWnd* destination) {
    Describe(QueueJobType::Copy, true, destination);
    m_diskSource = source;
}

void CDataTransfer::SetTapeDestination(tagKSNODE* node) {
    FreeDestination(m_header);
    m_header.destination = node;
    NoteMedium(node);
}

void CDataTransfer::SetTapeSource(tagKSNODE* node) {
    FreeSources(m_header);
    m_header.nodes = node;
    m_header.nodeCount = node ? 1 : 0;
    NoteMedium(node);
}

void CDataTransfer::NoteMedium(const tagKSNODE* node) {
    const tagKSDTAPE* tape = node ? node->FirstTape() : nullptr;
    m_groupName = tape ? OrEmpty(tape->groupName) : "";
    m_tapeName = tape ? OrEmpty(tape->tapeName) : "";
}

void CDataTransfer::SetRestore(CDBTreeWnd* source, CDiskTreeWnd* destination) {
    Describe(QueueJobType::Restore, true, destination);
    m_catalogSource = source;
}

void CDataTransfer::SetRestore(CRSQueryDlg* source, CDiskTreeWnd* destination) {
    Describe(QueueJobType::Restore, true, destination);
    m_querySource = source;
}

void CDataTransfer::SetRestore(TapeSource, CDiskTreeWnd* destination) {
    Describe(QueueJobType::Restore, true, destination);
}

void CDataTransfer::SetCount(CDiskTreeWnd* source, QueueJobType type) {
    Describe(type, false);
    m_diskSource = source;
}

void CDataTransfer::SetRecoverDB(TapeSource) {
    Describe(QueueJobType::RecoverDatabase, false);
}

void CDataTransfer::SetMergeTape(TapeSource) {
    Describe(QueueJobType::Merge, false);
}

void CDataTransfer::SetScanTape(TapeSource) {
    Describe(QueueJobType::Scan, false);
}

void CDataTransfer::SetCopyMVS(TapeSource) {
    Describe(QueueJobType::TapeCopy, false);
}

int CDataTransfer::PackageTogether(BOOL optical) {
    if (faults::Hit(__func__)) return IDS_PACKAGE_NO_MEMORY;
    try {
        SetCStrings2();
        // A template is packaged without sources, and still wants its destination.
        const int sourceFault = PackageSources();
        const int destinationFault = PackageDestination(optical);
        return sourceFault ? sourceFault : destinationFault;
    } catch (const std::bad_alloc&) {
        return IDS_PACKAGE_NO_MEMORY;
    }
}

int CDataTransfer::PackageSources() {
    if (m_diskSource) {
        m_diskSource->XPackage(m_header);
    } else if (m_catalogSource || m_querySource) {
        if (m_catalogSource) PackageRestore(*m_catalogSource, m_header);
        if (m_querySource) PackageRestore(*m_querySource, m_header);
        m_groupName.Empty();  // the tapes are asked for by name, in whichever group they are
        m_tapeName = m_header.nodeCount ? m_header.nodes->FirstTape()->tapeName : "";
    } else if (m_header.Nodes().empty()) {
        // Told no tree, or a medium that was not chosen.
        return MissingSourceText(m_header.jobType);
    }
    return m_header.Nodes().empty() ? IDS_PACKAGE_NO_SOURCE : 0;
}

int CDataTransfer::PackageDestination(bool optical) {
    if (!m_toPath) return 0;
    FreeDestination(m_header);
    const bool original = m_header.jobType == QueueJobType::Restore && m_header.flags.Has(JobFlag::OriginalLocation);
    const SplitPath path = original ? SplitPath{} : Split(m_destinationPath);
    if (!original && path.machine.IsEmpty()) return IDS_PACKAGE_NO_DESTINATION;

    DestinationType type = optical ? DestinationType::Optical : m_destinationType;
    if (type == DestinationType::None) {
        // A compare job has no list of types to choose from.
        const bool obvious = original || path.localDrive || m_header.jobType == QueueJobType::Compare;
        if (!obvious) return IDS_PACKAGE_NO_DESTINATION_TYPE;
        type = DestinationType::Windows;
    }
    m_header.destination = Allocated(AllocateRecords<tagKSNODE>(1));
    FillDestination(*m_header.destination, path, type);
    auto machine = DescribeDestination(m_destinationTree, path);
    KeepLoadedAccess(machine, m_loadedDestination, path);
    m_header.destination->selection = machine.release();
    return 0;
}
