// The road from the Run command to the job queue.

#include <algorithm>

#include "DT/devviews/views/GroupTree.h"
#include "DT/explorer/Explorer.h"
#include "DT/explorer/panels/GroupPanel.h"
#include "DT/jobwnd/BufferGuard.h"
#include "DT/jobwnd/JobWindow.h"
#include "DT/jobwnd/JobWindowIds.h"
#include "DT/jobwnd/rules/JobRules.h"
#include "DT/jobwnd/schedule/CustomSchedulePage.h"
#include "DT/jobwnd/schedule/ScheduleWindow.h"
#include "DT/jobwnd/submit/RotationChecks.h"
#include "DT/jobwnd/submit/RunProgressDialog.h"
#include "DT/jobwnd/submit/SubmitJobDialog.h"
#include "DT/platform/Console.h"
#include "DT/platform/DMObject.h"
#include "DT/platform/DesktopWindow.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/RotationPages.h"
#include "framework/App.h"
#include "framework/Resources.h"

void CDTWnd::OnDtRun() {
    SettlePendingChoices();
    if (!HasRightToSubmit() || !ConfirmPurge()) return;
    ResetForSubmit();
    if (!FinishRotationPage() || !CheckStreamOptions()) return;

    BufferGuard buffers{m_job};
    if (!XPackageJob() || !CheckBackupMedium()) return;
    if (!XPrePackUserInfo()) {
        if (IsLoadScript()) buffers.Keep();
        return;
    }
    if (!DtPackageJob() || !CheckBackupSources()) return;
    if (!GetScheduleInfo()) return;
    if (!CheckMergeMedium() || !CheckRotation()) return;
    if (!AddToQueue()) return;
    buffers.Keep();

    AnnounceQueuedJob();
}

void CDTWnd::SettlePendingChoices() {
    for (CDTExplorer* const explorer : {GetSrcWnd(), GetDestWnd()}) {
        CDMGroupTreeWnd* const groups = explorer ? explorer->GetGroupTreeWnd() : nullptr;
        if (groups && groups->GetSafeHwnd()) groups->FlushKeyboardPick();
    }
}

bool CDTWnd::HasRightToSubmit() {
    DWORD osCode = 0;
    ksGetMemberOSbyName(m_server, &osCode);
    Header().SetServerType(GetActiveServerType());
    return ksCheckRights(m_server, kAccessSubmitJobs, osCode) != FALSE;
}

bool CDTWnd::ConfirmPurge() const {
    return GetJobType() != QueueJobType::Purge ||
           AfxMessageBox(IDS_JOB_ASK_PURGE, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

// Forgets what an earlier road made of the job: a rotation sets its own job type again later.
void CDTWnd::ResetForSubmit() {
    if (!IsQueuedJob()) FreeRotationStuff();
    if (GetJobType() != QueueJobType::Backup) return;
    Header().jobType = QueueJobType::Backup;
    if (CDTExpTBarGroup* const panel = GroupPanel(); panel && m_serverType == ServerType::Unix) panel->OnMultiStream();
}

bool CDTWnd::FinishRotationPage() {
    CBKSchRotation* const rotation = ActiveRotationPage();
    if (!rotation) return true;
    if (!rotation->DoneDialog()) return false;
    rotation->UpdateData(TRUE);
    return true;
}

bool CDTWnd::CheckStreamOptions() {
    if (IsDTMultiplexingOptionSet()) return !IsImageSelected() || Refuse(IDS_JOB_MULTIPLEX_WITH_IMAGE);

    const bool needsPool = m_serverType != ServerType::NetWare && IsDTParallelStreamOptions() && !ActiveRotationPage();
    CDTExpTBarGroup* const panel = GroupPanel();
    return !needsPool || !panel || !panel->GetMediaPoolName().IsEmpty() || Refuse(IDS_JOB_STREAMS_NEED_POOL);
}

// A tape destination without a record names no device group and no media, not even any group: queued, the backup
// would be announced as submitted and find nothing to write to when it runs. A backup without a destination node goes
// to any group.
bool CDTWnd::CheckBackupMedium() {
    const tagKSNODE* const destination = Header().destination;
    if (GetMgrWndType() != MgrWndType::Backup || !destination || !LacksMedium(*destination)) return true;
    if (m_destination) OnViewSrcDest(DTSIDE_DESTINATION);
    return Refuse(IDS_JOB_BACKUP_WITHOUT_MEDIUM);
}

bool CDTWnd::CheckBackupSources() {
    const CDiskTreeWnd* const tree = SourceDiskTree();
    return !IsBackupKind(m_type) || !tree || tree->AnySelections() || Refuse(IDS_JOB_NO_SOURCE);
}

BOOL CDTWnd::GetScheduleInfo() {
    DWORD needed = 0;
    DWORD optional = 0;
    GetNeededServersForRunNow(needed, optional);
    if (!IsOKforDestructiveOption()) return FALSE;

    BufferGuard buffers{m_job};
    if (CSchCustomPage* const custom = ActiveCustomPage()) {
        if (!custom->ValidateAndCollect(FALSE)) return FALSE;
        custom->UpdateData(TRUE);
    }
    CDTSubmitJobDlg dialog{this};
    if (dialog.DoModal() != IDOK) return FALSE;
    buffers.Keep();

    if (ActiveCustomPage()) return TakeCustomSchedule(dialog);
    if (ActiveRotationPage()) return TakeRotation(dialog);
    m_job.m_description = dialog.m_description;
    if (dialog.m_runNow) {
        SetDataForRunNow();
    } else {
        Header().hold = dialog.m_hold != FALSE;
    }
    return TRUE;
}

bool CDTWnd::TakeCustomSchedule(const CDTSubmitJobDlg& dialog) {
    SaveDTMethodSetting();
    if (dialog.m_runNow) {
        if (!DTCheckNeededServerForRunNowJob()) return false;
        SetDataForRunNow();
        m_schedule->SetDataForScheduleJob(m_job);
    } else {
        Header().hold = dialog.m_hold != FALSE;
        m_schedule->SetDataForScheduleJob(m_job);
        ClearDestTapeForRepeat(Header());
    }
    return true;
}

bool CDTWnd::TakeRotation(const CDTSubmitJobDlg& dialog) {
    if (!FinishRotationPage()) return false;
    Header().hold = dialog.m_hold != FALSE;
    m_schedule->SetDataForScheduleJob(m_job);
    return true;
}

BOOL CDTWnd::IsOKforDestructiveOption() {
    const auto flags = Header().flags;
    const bool copies = m_type == DType::Copy || (IsBackupKind(m_type) && m_type != DType::Backup);
    // A backup window also holds the wish in the other flag: a short backup reopened in it keeps the flag that it was
    // queued with, and on Unix the operation page stores it there. The record deletes the sources all the same.
    const bool deletesSource =
        (m_type == DType::Backup && flags.Has(JobFlag::DeleteAfterBackup, JobFlag::DeleteAfterCopy)) ||
        (copies && flags.Has(JobFlag::DeleteAfterCopy));
    const bool mirrors = m_type == DType::Copy && flags.Has(JobFlag::MirrorDestination);
    if (!deletesSource && !mirrors) return TRUE;

    const CString head = LoadText(IDS_JOB_DESTRUCTIVE_HEAD);
    const CString source = deletesSource ? LoadText(IDS_JOB_DESTRUCTIVE_SOURCE) : CString{};
    const CString mirror = LoadText(IDS_JOB_DESTRUCTIVE_MIRROR);
    const CString tail = LoadText(IDS_JOB_DESTRUCTIVE_TAIL);
    // Nobody can agree to a warning that is not all there.
    if (head.IsEmpty() || mirror.IsEmpty() || tail.IsEmpty() || (deletesSource && source.IsEmpty())) return FALSE;
    const CString warning = head + source + (mirrors ? mirror : CString{}) + tail;
    return AfxMessageBox(warning, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

int CDTWnd::SetDataForRunNow() {
    tagKSQJDATATRANSFER& header = Header();
    header.repeatMethod = RepeatMethod::Once;
    header.startTime = 0;
    header.hold = 0;
    std::ranges::fill(header.repeatValues, 0);
    return 0;
}

void CDTWnd::FreeRotationStuff() {
    tagKSQJDATATRANSFER& header = Header();
    std::free(std::exchange(header.rotationPool, nullptr));
    std::free(std::exchange(header.rotationName, nullptr));
    std::free(std::exchange(header.rotationBlock, nullptr));
    std::free(std::exchange(header.exceptions, nullptr));
    header.exceptionCount = 0;
    header.rotationValue1 = 0;
    header.rotationValue2 = 0;
}

bool CDTWnd::CheckMergeMedium() {
    if (GetJobType() != QueueJobType::Merge || m_job.m_groupName == kAnyGroup) return true;

    constexpr WORD kNoMedium = 0x80;
    DMGenericTapeInfo info;
    info.mediaKind = kNoMedium;
    if (m_source) m_scanMergePool = m_source->GetMediaPoolNameForScanMerge();
    if (CDMGroupTreeWnd* const tree = m_source ? m_source->GetGroupTreeWnd() : nullptr) {
        CString group;
        CString medium;
        tree->GetCurrentInfo(group, medium, nullptr, nullptr, &info);
    }
    if (info.mediaKind != kNoMedium) return true;
    AfxMessageBox(IDS_JOB_MERGE_NEEDS_MEDIA);
    return false;
}

bool CDTWnd::CheckRotation() {
    CBKSchRotation* const rotation = ActiveRotationPage();
    return !rotation ||
           (AcceptRotationDays(rotation->GetRotationData(), Header()) &&
            PrepareRotationPool(Header(), ksGetMDIChildHost(this), ksGetMDIChildHostType(this), IsQueuedJob()));
}

bool CDTWnd::AddToQueue() {
    const int error = m_job.AddQueueJob(m_server, nullptr, IsQueuedJob(), m_jobNumber);
    // The stand-in description of a multiplexing job would outlive the option.
    if (m_job.m_description == LoadText(IDS_JOB_DESCRIPTION_MULTIPLEX)) m_job.m_description.Empty();
    if (error != 0) ksQueueJobErrorMsgBox(IsQueuedJob() ? JobErrorKind::Replace : JobErrorKind::Submit, error);
    return error == 0;
}

void CDTWnd::AnnounceQueuedJob() {
    const bool runsNow = Header().startTime == 0;
    const bool replaced = IsQueuedJob();
    if (!runsNow) CDTRunProgressDlg{this, replaced}.DoModal();
    if (CKSDesktopWindow* const desktop = ksGetDesktopWindow(); desktop && (replaced || runsNow)) {
        desktop->OnManagerJQSpecial(m_server, m_jobNumber, m_serverGroup);
    }
    if (replaced) {
        m_loadMode = LoadMode::Script;  // replacing the job released its lock
        m_closing = true;
        PostMessage(WM_CLOSE);
    }
}
