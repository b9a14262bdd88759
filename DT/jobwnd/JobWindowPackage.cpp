// From what is picked in the explorers into the job record.

#include <algorithm>

#include "DT/common/SharedIds.h"
#include "DT/common/filters/FilterPack.h"
#include "DT/explorer/Explorer.h"
#include "DT/jobwnd/JobWindow.h"
#include "DT/jobwnd/JobWindowIds.h"
#include "DT/jobwnd/rules/JobRules.h"
#include "DT/jobwnd/rules/SourceListText.h"
#include "DT/platform/RotationPages.h"
#include "DT/platform/TapeServer.h"
#include "framework/App.h"
#include "framework/Resources.h"

namespace {

// The destination explorer's two destination-type lists.
constexpr int kRestoreTypeList = 1;
constexpr int kPathTypeList = 2;

void Notify(UINT textId) {
    MessageBeep(MB_OK);
    AfxMessageBox(textId, MB_ICONEXCLAMATION);
}

// A job that is no longer multistreamed keeps no streams that an earlier packaging counted from its group's drives.
void DropDriveStreams(tagDTOPTIONEX* options) {
    if (!options || options->streamMode != StreamMode::GroupDriveCount) return;
    options->streamMode = StreamMode::Unset;
    options->streamCount = 0;
}

std::pair<NodeType, NodeSubtype> TapeNodeTypes(ServerType server) {
    if (server == ServerType::Unix) return {NodeType::UnixTape, NodeSubtype::Unix};
    if (server == ServerType::NetWare) return {NodeType::NetWareTape, NodeSubtype::NetWare};
    return {NodeType::WindowsTape, NodeSubtype::Windows};
}

}  // namespace

BOOL CDTWnd::DtPackageJob() {
    // Each record takes its streams from the options anew, and the deriving window its flags from them: the any-group
    // rule below drops multistreaming from one record, not from the window.
    SetDTParallelStreamOptions(IsDTParallelStreamOptions());
    if (!DescribeJob()) return FALSE;
    PackFilters();
    const int result = m_job.PackageTogether(IsOptical());
    const bool hasMessage = result != 0 && result != CDataTransfer::kPackagingReported;
    if (!CheckNDMP()) return hasMessage && Refuse(result);

    DropOptionsOfNamedGroups();
    if (Header().flags.Has(JobFlag::Multistreaming)) {
        SetStreamCountFromGroup();
    } else {
        DropDriveStreams(Header().options);
    }
    MaskFirstObject();
    if (!hasMessage) return result == 0;

    DTJPStopMsgBox(result);
    if (m_destination && m_type == DType::Copy) m_destination->EnableComboBox(kPathTypeList);
    if (m_destination && m_type == DType::Restore) m_destination->EnableComboBox(kRestoreTypeList);
    return FALSE;
}

// Tells the job object what kind of job this is. The deriving window has done so for backups and copies.
bool CDTWnd::DescribeJob() {
    switch (m_type) {
        case DType::Copy:
            if (!m_destination) break;
            m_job.m_destinationPath = m_destination->GetDiskPath();
            m_job.m_destinationType = static_cast<DestinationType>(m_destination->GetDestinationType());
            break;
        case DType::Restore: return !m_source || !m_destination || DescribeRestore();
        case DType::Count:
            if (GetJobType() == QueueJobType::Count || GetJobType() == QueueJobType::Purge) {
                m_job.SetCount(SourceDiskTree(), GetJobType());
            }
            break;
        case DType::TapeUtility: DescribeTapeUtility(); break;
        case DType::Compare:
            if (m_destination) m_job.m_destinationPath = m_destination->GetDiskPath();
            m_job.SetRestore(TapeSource{}, DestinationDiskTree());
            Header().jobType = QueueJobType::Compare;
            break;
        default: break;
    }
    return true;
}

bool CDTWnd::DescribeRestore() {
    const int mode = m_source->GetMultiMode();
    if (mode == DTMM_RESTORE_BY_SESSION) {
        m_job.SetRestore(TapeSource{}, DestinationDiskTree());
    } else if (mode == DTMM_RESTORE_BY_QUERY) {
        m_job.SetRestore(m_source->GetRSQueryWnd(), DestinationDiskTree());
    } else {
        if (m_serverType != ServerType::NetWare && !DTCheckNeededServerForRunNow()) return false;
        m_job.SetRestore(m_source->GetDBttWnd(), DestinationDiskTree());
    }
    int originalLocation = FALSE;
    m_job.m_destinationPath = m_destination->GetDiskPath2(originalLocation);
    m_job.m_destinationType = static_cast<DestinationType>(m_destination->GetDestinationType2(originalLocation));
    Header().flags.Set(JobFlag::OriginalLocation, originalLocation != FALSE);
    return true;
}

void CDTWnd::DescribeTapeUtility() {
    const MgrWndType manager = GetMgrWndType();
    if (manager == MgrWndType::RecoverDatabase) m_job.SetRecoverDB(TapeSource{});
    if (manager == MgrWndType::Merge) m_job.SetMergeTape(TapeSource{});
    if (manager == MgrWndType::Scan) m_job.SetScanTape(TapeSource{});
    if (manager == MgrWndType::CopyMvs) m_job.SetCopyMVS(TapeSource{});
}

void CDTWnd::PackFilters() {
    CDTXFilterPack packer;
    // A restore by query takes no file filter; what an earlier packaging of the window put there goes.
    const bool byQuery = m_type == DType::Restore && m_source && m_source->GetMultiMode() == DTMM_RESTORE_BY_QUERY;
    packer.PackageFilter(Header().filters, Header().filterCount, byQuery ? nullptr : &m_filters);
    if (UsesGrooming()) {
        tagDTOPTIONAUX& aux = *Header().options->aux;
        packer.PackageFilter(aux.groomFilters, aux.groomFilterCount, &m_groomFilters);
    }
}

bool CDTWnd::UsesGrooming() const {
    CBKSchRotation* const rotation = ActiveRotationPage();
    return m_type == DType::Backup && rotation && rotation->GetRotationData().gfs != 0;
}

void CDTWnd::DropOptionsOfNamedGroups() {
    if (m_job.m_groupName.CompareNoCase(LoadText(IDS_ANY_GROUP)) != 0) return;
    if (Header().flags.Has(JobFlag::Multistreaming)) {
        Header().flags.Clear(JobFlag::Multistreaming);
        Notify(IDS_JOB_GROUPS_NEED_DEVICE_GROUP);
    }
    using enum OptionFlag;
    auto& flags = Header().options->flags;
    if (flags.Has(NamedGroupOption1, NamedGroupOption2, NamedGroupOption3, NamedGroupOption4)) {
        flags.Clear(NamedGroupOption1, NamedGroupOption2, NamedGroupOption3);
        Notify(IDS_JOB_OPTIONS_NEED_DEVICE_GROUP);
    }
}

// Sources that the operator has not grouped get a stream for each drive of the destination. Grouped sources get a
// stream for each group, so a drive count from an earlier packaging must not stay beside the groups.
void CDTWnd::SetStreamCountFromGroup() {
    tagDTOPTIONEX* const options = Header().options;
    if (HasSourceGroupNumbers(Header())) {
        if (options && options->streamMode == StreamMode::GroupDriveCount) options->streamMode = StreamMode::Unset;
        m_streamsCountedFor.reset();
        return;
    }
    const CString group = GetDestGroupName(Header());
    DWORD drives = 1;
    const TSIHANDLE* const handle = ksGetTsiHandle(m_job.m_server);
    if (handle && TSIGetGroupDriveCount(*handle, group, &drives) == 0) {
        m_streamsCountedFor = CountedGroup{m_job.m_server, group};
    } else if (HoldsDriveCountOf(group)) {
        // Only a running tape engine counts the drives. Until it runs again the job keeps the count that it has for
        // this group, so that a job replaced as it stands keeps its streams.
        drives = options->streamCount;
    } else {
        drives = 1;
        m_streamsCountedFor.reset();
    }
    options->streamMode = StreamMode::GroupDriveCount;
    options->sourceGroupCount = 0;
    options->streamCount = drives >= 1 && drives <= kMaxStreams ? static_cast<WORD>(drives) : 1;
}

bool CDTWnd::HoldsDriveCountOf(const CString& group) const {
    const tagDTOPTIONEX* const options = Header().options;
    return options && options->streamMode == StreamMode::GroupDriveCount && m_streamsCountedFor &&
           m_streamsCountedFor->server.CompareNoCase(m_job.m_server) == 0 &&
           m_streamsCountedFor->group.CompareNoCase(group) == 0;
}

// Packaging settles the streams before the submit dialog, in whose order tree the operator may still make or remove
// groups. The drive count stands for ungrouped sources only, so the streams are settled again when they no longer
// fit the groups.
void CDTWnd::MatchStreamsToGroups() {
    const tagDTOPTIONEX* const options = Header().options;
    if (!options || !Header().flags.Has(JobFlag::Multistreaming)) return;
    const bool byDrives = options->streamMode == StreamMode::GroupDriveCount;
    if (byDrives == HasSourceGroupNumbers(Header())) SetStreamCountFromGroup();
}

void CDTWnd::MaskFirstObject() {
    const tagKSQJDATATRANSFER& header = Header();
    if (header.GetServerType() != ServerType::Windows) return;
    if (m_type == DType::Restore && header.destination) MaskObjectOptions(*header.destination);
    if (m_type == DType::Backup && !header.Nodes().empty()) MaskObjectOptions(header.Nodes().front());
}

tagKSDTAPE* CDTWnd::XPackageTapeDevice(DWORD* count) {
    *count = 0;
    return nullptr;
}

tagKSNODE* CDTWnd::XPackageTapeNode(DWORD* count) {
    *count = 0;
    auto* const node = AllocateRecords<tagKSNODE>(1);
    if (!node) return nullptr;
    std::tie(node->type, node->subtype) = TapeNodeTypes(m_serverType);
    node->name = _strdup(m_server);
    node->kind = NodeKind::Tape;
    node->subRecords = XPackageTapeDevice(&node->subRecordCount);
    *count = 1;
    return node;
}

BOOL CDTWnd::IsOptical() {
    if (!m_destination) return FALSE;
    constexpr int kOptical = static_cast<int>(DestinationType::Optical);
    if (m_destination->GetDTExpTBarSMDisk()) return m_destination->GetDestinationType() == kOptical;
    int originalLocation = FALSE;
    return m_destination->GetDTExpTBarSMDisk2() && m_destination->GetDestinationType2(originalLocation) == kOptical;
}

CString CDTWnd::GetAllNode(BOOL source) {
    const CDiskTreeWnd* const tree = source ? SourceDiskTree() : DestinationDiskTree();
    return tree ? SourceListText(*tree, GetMgrWndType()) : CString{};
}

BOOL CDTWnd::DisableInterleaving(WORD nodeType, UINT messageId) {
    const bool found = std::ranges::any_of(Header().Nodes(), [&](const tagKSNODE& node) {
        return node.type == static_cast<NodeType>(nodeType) && node.subRecordCount > 1;
    });
    if (found) {
        Header().flags.Clear(JobFlag::Multistreaming);
        Notify(messageId);
    }
    return found;
}
