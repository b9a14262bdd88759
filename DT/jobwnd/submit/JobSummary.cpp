#include "DT/jobwnd/submit/JobSummary.h"

#include <algorithm>
#include <array>

#include "DT/explorer/ServerText.h"
#include "DT/jobwnd/JobWindow.h"
#include "DT/jobwnd/JobWindowIds.h"
#include "DT/jobwnd/submit/SubmitIds.h"
#include "DT/platform/RotationPages.h"
#include "framework/Resources.h"
#include "framework/Time.h"

namespace {

using enum QueueJobType;

constexpr char kGap[] = "   ";

struct TypeName {
    QueueJobType type;
    UINT textId;
    const char* literal = nullptr;
};

constexpr TypeName kTypeNames[] = {
    {Copy, IDS_JOB_TYPE_COPY},
    {Backup, IDS_JOB_TYPE_BACKUP},
    {DiskRestore, IDS_JOB_TYPE_RESTORE},
    {Restore, IDS_JOB_TYPE_RESTORE},
    {Merge, IDS_JOB_TYPE_MERGE},
    {Compare, IDS_JOB_TYPE_COMPARE},
    {Count, IDS_JOB_TYPE_COUNT},
    {Purge, IDS_JOB_TYPE_PURGE},
    {Scan, IDS_JOB_TYPE_SCAN},
    {RecoverDatabase, IDS_JOB_TYPE_RECOVER_DATABASE},
    {TapeCopy, IDS_JOB_TYPE_TAPE_COPY},
    {KsmBackup, 0, "KSM backup"},
    {KsmRestore, 0, "KSM restore"},
    {KsmMerge, 0, "KSM merge"},
    {DeviceManagement, 0, "Device Management"},
};

CString JobTypeName(const CDTWnd& window) {
    const QueueJobType type = window.Header().jobType;
    if (IsRotationJob(type)) return "Backup";
    if (type == Restore && window.IsImageRestore()) return LoadText(IDS_JOB_TYPE_IMAGE_RESTORE);
    const auto* const found = std::ranges::find(kTypeNames, type, &TypeName::type);
    if (found == std::end(kTypeNames)) return "Unknown job type";
    return found->literal ? CString{found->literal} : LoadText(found->textId);
}

CString StartingOn(std::time_t when) {
    const CTime time{when};
    SYSTEMTIME date{};
    date.wYear = static_cast<WORD>(time.GetYear());
    date.wMonth = static_cast<WORD>(time.GetMonth());
    date.wDay = static_cast<WORD>(time.GetDay());
    std::array<char, 80> text{};
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text.data(), text.size());
    return LoadText(IDS_SUMMARY_STARTING) + text.data() + "\n\n";
}

CString ScheduleText(const RotationData* rotation, bool runNow, std::time_t runTime) {
    if (!rotation)
        return runNow ? LoadText(IDS_SUMMARY_RUN_NOW) : LoadText(IDS_SUMMARY_SCHEDULED) + StartingOn(runTime);
    const CString scheme = rotation->gfs ? LoadText(IDS_SUMMARY_GFS) : CString{};
    return LoadText(IDS_SUMMARY_ROTATION) + scheme + StartingOn(runTime);
}

CString MediumText(CDTWnd& window) {
    const CDataTransfer& job = window.Job();
    return LoadText(IDS_SUMMARY_GROUP) + kGap + job.m_groupName + "\n" + LoadText(IDS_SUMMARY_MEDIA) + kGap +
           FromServerText(job.m_tapeName, window.GetServerType()) + "\n";
}

CString PoolText(const RotationData& rotation, ServerType server) {
    if (rotation.gfs) return LoadText(IDS_SUMMARY_POOL_PREFIX) + kGap + FieldText(rotation.poolPrefix);
    return LoadText(IDS_SUMMARY_POOL) + kGap + FromServerText(FieldText(rotation.poolName), server);
}

CString PathText(CDTWnd& window) {
    CString path = FromServerText(window.Job().m_destinationPath, window.GetServerType());
    if (path.IsEmpty() && window.GetJobType() == Restore) path = LoadText(IDS_SUMMARY_ORIGINAL_LOCATION);
    const tagKSNODE* const node = window.Header().destination;
    if (node && node->type == NodeType::AgentDestination) path += "    " + LoadText(IDS_JOB_NOTE_AGENT);
    return path + "\n";
}

CString SourcesText(CDTWnd& window) {
    switch (window.GetJobType()) {
        case Copy:
        case Backup:
        case Count:
        case Purge: return window.GetAllNode(TRUE) + "\n";
        case Merge:
        case Compare:
        case Scan:
        case RecoverDatabase:
        case TapeCopy: return MediumText(window) + "\n";
        default: return {};
    }
}

CString DestinationText(CDTWnd& window, const RotationData* rotation) {
    switch (window.GetJobType()) {
        case Copy:
        case DiskRestore:
        case Restore:
        case Compare: return PathText(window);
        case Backup: return MediumText(window) + (rotation ? PoolText(*rotation, window.GetServerType()) : CString{});
        case TapeCopy: return "  TRV\n";
        default: return {};
    }
}

}  // namespace

JobSummary SummariseJob(CDTWnd& window, bool runNow, std::time_t runTime) {
    CBKSchRotation* const page = window.ActiveRotationPage();
    const RotationData* const rotation = page ? &page->GetRotationData() : nullptr;
    JobSummary summary;
    const auto addSection = [&](UINT headingId, const CString& body) {
        if (body.IsEmpty()) return;
        summary.push_back({LoadText(headingId) + "\n", true});
        summary.push_back({body});
    };
    addSection(IDS_SUMMARY_JOB, "  " + JobTypeName(window) + "\n" + ScheduleText(rotation, runNow, runTime));
    addSection(IDS_SUMMARY_SOURCES, SourcesText(window));
    addSection(IDS_SUMMARY_DESTINATION, DestinationText(window, rotation));
    return summary;
}
