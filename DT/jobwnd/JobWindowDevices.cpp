// Whether the destination's devices can take the job, and which medium it means.

#include <algorithm>

#include "DT/common/SharedIds.h"
#include "DT/explorer/Explorer.h"
#include "DT/jobwnd/JobWindow.h"
#include "DT/jobwnd/JobWindowIds.h"
#include "DT/jobwnd/TapeDevices.h"
#include "DT/jobwnd/rules/NdmpRules.h"
#include "DT/jobwnd/schedule/CustomSchedulePage.h"
#include "DT/jobwnd/schedule/ScheduleWindow.h"
#include "DT/platform/Console.h"
#include "DT/platform/DMObject.h"
#include "framework/App.h"
#include "framework/Resources.h"
#include "framework/ScopeExit.h"

namespace {

constexpr WORD kMultistreamingJobBit = 0x8000;  // beside the job type, for the console's group check

// What is selected in a media explorer.
struct MediaSelection {
    explicit MediaSelection(CDTExplorer& explorer) {
        explorer.GetCurrentInfo(group, tape, &randomId, &sequence, &info);
    }

    // The devices whose kind the checks of a job to that group ask about: the group's own. The tree may show another
    // group than the one typed; its selection, a device perhaps, answers only for its own group, and for a pattern
    // or a name that the server says no group bears, which pick no devices until the job runs.
    struct Devices {
        DWORD deviceIndex = 0;  // 0: the group's
        CString group;
    };
    Devices DevicesFor(const CString& jobGroup, const TapeDevices& devices) const {
        const bool oneName = !jobGroup.IsEmpty() && jobGroup.FindOneOf("*?") < 0;
        const bool anotherGroup =
            oneName && jobGroup.CompareNoCase(group) != 0 && devices.HasGroup(jobGroup).value_or(true);
        return anotherGroup ? Devices{0, jobGroup} : Devices{info.deviceIndex, group};
    }

    CString group;
    CString tape;
    DWORD randomId = 0;
    DWORD sequence = 0;
    DMGenericTapeInfo info;
};

void ReleaseTapeServer(const CString& server) {
    if (!server.IsEmpty()) ksDestroyTsiHandle(server);
}

bool RefuseWithBeep(UINT textId) {
    MessageBeep(MB_OK);
    AfxMessageBox(textId);
    return false;
}

// The group and medium that the job writes to or reads from.
const tagKSDTAPE* MediumOf(const tagKSQJDATATRANSFER& header, MgrWndType manager) {
    using enum MgrWndType;
    if (manager == Backup) return header.destination ? header.destination->FirstTape() : nullptr;
    constexpr MgrWndType kReaders[] = {Restore, RecoverDatabase, Merge, Scan, Compare, CopyMvs};
    const bool reads = std::ranges::count(kReaders, manager) > 0;
    return reads && !header.Nodes().empty() ? header.Nodes().front().FirstTape() : nullptr;
}

}  // namespace

DWORD CDTWnd::PackCorrectTapeIDandSeq(CDTExplorer* explorer) {
    if (!explorer) return 0;
    const MediaSelection selection{*explorer};
    const bool backup = GetMgrWndType() == MgrWndType::Backup;
    m_tapeInfoValue = selection.info.slot;
    m_job.m_ndmpDeviceName.Empty();
    m_job.m_threeWay = backup;
    m_devicesUnanswered = false;

    if (const TSIHANDLE* const handle = backup ? ksGetTsiHandle(m_server) : nullptr) {
        const TapeDevices devices{*handle};
        const MediaSelection::Devices checked = selection.DevicesFor(m_job.m_groupName, devices);
        const TapeDevices::Drives drives = devices.DrivesOf(checked.deviceIndex, checked.group);
        const bool multiplexing = IsDTMultiplexingOptionSet() != FALSE;
        // Asked of the group that the job goes to: the operator may have typed it while the tree shows another.
        // A Unix server is asked as well, though only its optical drives decide there.
        const bool canMultiplex = !multiplexing || devices.CanMultiplex(m_job.m_groupName);
        const bool shown = selection.group == m_job.m_groupName;
        const bool unfit = multiplexing && (m_serverType == ServerType::Unix
                                                ? (shown ? drives : devices.DrivesOf(0, m_job.m_groupName)).optical
                                                : !canMultiplex);
        m_job.m_ndmpDeviceName = drives.ndmpDevice;
        NoteAnswers(devices);
        ReleaseTapeServer(m_server);
        if (unfit) return 1;
    }

    if (GetDistinguishByMediaNameOnlyFlag()) {
        m_tapeRandomId = 0;
        m_tapeSequence = 0;
    } else if (explorer->HoldsLoadedMedium()) {
        // The tree may show one of several media of the job's name, or none; the job goes out as it came.
        explorer->GetTapeIDSeq(m_tapeRandomId, m_tapeSequence);
    } else if (selection.group == m_job.m_groupName && selection.tape == m_job.m_tapeName) {
        m_tapeRandomId = selection.randomId;
        m_tapeSequence = selection.sequence;
    } else {
        explorer->GetTapeIDSeq(m_tapeRandomId, m_tapeSequence);
    }
    // A scan or merge that counts from a media sequence starts at the one typed, whichever medium the tree shows.
    if (const std::optional<DWORD> typed = explorer->GetTypedMediaSequence()) m_tapeSequence = *typed;
    return 0;
}

void CDTWnd::PackNDMPDestination(const CString& nasServer, BOOL threeWay) {
    m_job.m_ndmpDeviceName.Empty();
    m_job.m_threeWay = !nasServer.IsEmpty() && threeWay;
    m_devicesUnanswered = false;
    const TSIHANDLE* const handle = nasServer.IsEmpty() ? nullptr : ksGetTsiHandle(m_server);
    if (!handle) return;
    const TapeDevices devices{*handle};
    m_job.m_ndmpDeviceName = devices.NdmpDeviceOf(nasServer);
    NoteAnswers(devices);
    ReleaseTapeServer(m_server);
}

BOOL CDTWnd::IsGroupAvailCheckOK() {
    const MgrWndType manager = GetMgrWndType();
    if ((m_source && m_source->IsTRVSelected()) || (m_destination && m_destination->IsTRVSelected())) return TRUE;
    if (manager == MgrWndType::Copy || manager == MgrWndType::Count || manager == MgrWndType::Purge) return TRUE;
    if (!CheckRunNowToOfflineDevice()) return FALSE;

    const tagKSDTAPE* const medium = MediumOf(Header(), manager);
    if (!medium || LoadText(IDS_ANY_GROUP) == CString{medium->groupName}) return TRUE;
    if (IsDTMultiplexingOptionSet() && !StartMultiplexing()) return FALSE;
    return IsGroupReady(*medium);
}

bool CDTWnd::StartMultiplexing() {
    const TSIHANDLE* const handle = ksGetTsiHandle(m_server);
    DWORD stamp = GetTickCount();
    if (!handle || stamp == 0) return false;

    tagDTOPTIONEX& options = *Header().options;
    if (IsLoadScript() && options.multiplexStamp != 0) stamp = options.multiplexStamp;
    if (m_serverType != ServerType::Unix && !TapeDevices{*handle}.AnnounceMultiplexing(stamp, Header())) {
        return RefuseWithBeep(IDS_JOB_GROUP_NOT_READY);
    }
    options.multiplexStamp = stamp;
    return true;
}

bool CDTWnd::IsGroupReady(const tagKSDTAPE& medium) {
    const CString group = medium.groupName;
    const bool runsNow = m_schedule && m_schedule->GetCustomPage()->m_runNow;
    const bool wildcardNow = runsNow && m_job.m_groupName.FindOneOf("*?") >= 0;
    const bool serverSearches = m_serverType == ServerType::Unix &&
                                (GetMgrWndType() == MgrWndType::Merge || GetMgrWndType() == MgrWndType::Scan);
    if (wildcardNow && !group.IsEmpty() && !serverSearches) return RefuseWithBeep(IDS_JOB_WILDCARD_GROUP_RUN_NOW);

    auto jobType = static_cast<WORD>(Header().jobType);
    if (Header().flags.Has(JobFlag::Multistreaming)) jobType |= kMultistreamingJobBit;
    if (ksIsTapeDeviceGroupReady(ksGetMDIChildHost(this), group, CString{medium.tapeName}, medium.randomId,
                                 medium.sequence, jobType)) {
        return true;
    }
    return RefuseWithBeep(wildcardNow && group.GetLength() > 1 ? IDS_JOB_WILDCARD_GROUP_RUN_NOW
                                                               : IDS_JOB_GROUP_NOT_READY);
}

BOOL CDTWnd::CheckNDMP() {
    const ScopeExit forget{[this] { m_devicesUnanswered = false; }};
    const std::optional<NdmpSources> sources = FindNdmpSources();
    if (!sources) return TRUE;
    if (const UINT refusal = NdmpRefusal(*sources); refusal != 0) {
        AfxMessageBox(refusal);
        return FALSE;
    }

    const CString& device = m_job.m_ndmpDeviceName;
    const auto stranger = std::ranges::find_if(
        sources->servers, [&](const CString& server) { return server.CompareNoCase(device) != 0; });
    if (stranger == sources->servers.end() || m_job.m_threeWay) return TRUE;
    // The device may be missing only because the server did not say which it has.
    if (m_devicesUnanswered) {
        AfxMessageBox(IDS_JOB_GROUP_NOT_READY);
        return FALSE;
    }
    const UINT textId =
        GetMgrWndType() == MgrWndType::Backup ? IDS_JOB_NDMP_BACKUP_OTHER_SERVER : IDS_JOB_NDMP_RESTORE_OTHER_SERVER;
    AfxMessageBox(FormatInserts(textId, {*stranger, device}), MB_ICONEXCLAMATION);
    return FALSE;
}

// Nothing for a job to which the NDMP rules do not apply.
std::optional<NdmpSources> CDTWnd::FindNdmpSources() const {
    const tagKSQJDATATRANSFER& header = Header();
    if (header.Nodes().empty()) return std::nullopt;
    if (GetMgrWndType() == MgrWndType::Backup) return NdmpSourcesOfBackup(header);
    if (GetMgrWndType() != MgrWndType::Restore || !m_source || header.flags.Has(JobFlag::OriginalLocation)) {
        return std::nullopt;
    }
    const int mode = m_source->GetMultiMode();
    if (mode == DTMM_RESTORE_BY_TREE || mode == DTMM_RESTORE_BY_TAPE) return NdmpSourcesOfCatalogRestore(header);
    if (mode == DTMM_RESTORE_BY_QUERY) return NdmpSourcesOfQueryRestore(header);
    return std::nullopt;
}

UINT CDTWnd::NdmpRefusal(const NdmpSources& sources) {
    const bool backup = GetMgrWndType() == MgrWndType::Backup;
    if (backup && !sources.servers.empty() && IsDTMultiplexingOptionSet()) return IDS_JOB_NDMP_MULTIPLEXED;
    const UINT refusal = NdmpDeviceRefusal(sources);
    // A refusal that rests on a question the server did not answer tells that, and not what the devices seemed to be.
    // Devices it could not read are passed over, as everywhere, and refuse nothing by themselves.
    return m_devicesUnanswered && refusal != 0 ? IDS_JOB_GROUP_NOT_READY : refusal;
}

UINT CDTWnd::NdmpDeviceRefusal(const NdmpSources& sources) {
    const bool backup = GetMgrWndType() == MgrWndType::Backup;
    const bool hasNdmp = !sources.servers.empty();
    if (!hasNdmp && m_job.m_ndmpDeviceName.IsEmpty()) return 0;
    if (!IsDDSEnabled()) return NdmpRefusalWithoutSharing(sources, backup, m_job.m_groupName, m_job.m_ndmpDeviceName);
    if (!backup) return 0;
    if (hasNdmp && IsFSDDestination())
        return sources.mixed ? IDS_JOB_NDMP_BACKUP_MIXED : IDS_JOB_NDMP_BACKUP_NEEDS_DEVICE;

    TSIHANDLE* const handle = m_destination && sources.mixed ? ksGetTsiHandle(m_server) : nullptr;
    if (!handle) return 0;
    const TapeDevices devices{*handle};
    const auto [device, group] = MediaSelection{*m_destination}.DevicesFor(m_job.m_groupName, devices);
    NoteAnswers(devices);
    const DWORD flags = device != 0 ? GetDeviceNASFlags(handle, device) : GetGroupNASFlags(handle, group);
    return (flags & kNasDeviceShared) ? 0 : IDS_JOB_NDMP_BACKUP_DEVICE_ONLY;
}

BOOL CDTWnd::IsDDSEnabled() {
    const TSIHANDLE* const handle = ksGetTsiHandle(m_server);
    if (!handle) return FALSE;
    const TapeDevices devices{*handle};
    const bool shares = devices.SharesNasDevices();
    NoteAnswers(devices);
    return shares;
}

BOOL CDTWnd::IsFSDDestination() {
    if (GetMgrWndType() != MgrWndType::Backup || !m_destination) return FALSE;
    const MediaSelection selection{*m_destination};
    const TSIHANDLE* const handle = ksGetTsiHandle(m_server);
    if (!handle) return FALSE;
    const TapeDevices devices{*handle};
    const MediaSelection::Devices checked = selection.DevicesFor(m_job.m_groupName, devices);
    const bool fileSystem = devices.IsFileSystemDevice(checked.deviceIndex, checked.group);
    NoteAnswers(devices);
    ReleaseTapeServer(m_server);
    return fileSystem;
}

DWORD CDTWnd::GetDeviceNASFlags(void** handle, UINT deviceId) {
    if (!handle) return 0;
    const TapeDevices devices{*handle};
    const DWORD flags = devices.NasFlagsOfDevice(deviceId);
    NoteAnswers(devices);
    return flags;
}

DWORD CDTWnd::GetGroupNASFlags(void** handle, CString group) {
    if (!handle) return 0;
    const TapeDevices devices{*handle};
    const DWORD flags = devices.NasFlagsOfGroup(std::move(group));
    NoteAnswers(devices);
    return flags;
}

void CDTWnd::NoteAnswers(const TapeDevices& devices) {
    if (!devices.AllAnswered()) m_devicesUnanswered = true;
}
