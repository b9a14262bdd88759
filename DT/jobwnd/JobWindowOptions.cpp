// Option values between the pages and the job record. The pre/post families are in JobWindowPrePost.cpp.

#include <algorithm>
#include <array>
#include <cstring>

#include "DT/jobwnd/JobWindow.h"
#include "DT/jobwnd/schedule/CustomSchedulePage.h"
#include "DT/jobwnd/schedule/ScheduleWindow.h"
#include "DT/options/alerts/AlertNetWarePage.h"
#include "DT/options/alerts/AlertPage.h"
#include "DT/options/job/DestinationPages.h"
#include "DT/options/job/LogPages.h"
#include "DT/options/job/OperationPages.h"
#include "DT/options/job/RetryPage.h"
#include "DT/options/job/VirusPages.h"
#include "DT/options/job/VolumeShadowPage.h"
#include "DT/options/job/Win2000Page.h"
#include "DT/platform/Console.h"
#include "DT/platform/ServerInfo.h"

namespace {

constexpr std::array<DWORD, 4> kRetryModeOfChoice = {0, 4, 2, 1};
constexpr int kFirstVersionWithAlertEvents = 1100;
constexpr DWORD kKilobyte = 1024;

struct ShadowSwitch {
    OptionFlag flag;
    int (CDTVolumeShadowDlg::*get)() const;
    void (CDTVolumeShadowDlg::*set)(int);
};

using Shadow = CDTVolumeShadowDlg;
constexpr ShadowSwitch kShadowSwitches[] = {
    {OptionFlag::UseShadowCopy, &Shadow::GetUseVSS, &Shadow::SetUseVSS},
    {OptionFlag::ShadowCopyFallBack, &Shadow::GetRevertToTraditionalOnFail, &Shadow::SetRevertToTraditionalOnFail},
    {OptionFlag::ExcludeIncludedFiles, &Shadow::GetExcludeIncludedWriterFiles, &Shadow::SetExcludeIncludedWriterFiles},
    {OptionFlag::ExcludeExcludedFiles, &Shadow::GetExcludeExcludedWriterFiles, &Shadow::SetExcludeExcludedWriterFiles},
    {OptionFlag::StopIfShadowCopyFails, &Shadow::GetTerminateOnFail, &Shadow::SetTerminateOnFail},
};

tagDTOPTIONAUX* AuxOf(const tagKSQJDATATRANSFER& job) {
    return job.options ? job.options->aux : nullptr;
}

// Each Show puts a job's values on a page, when there are both.

void Show(const tagKSQJDATATRANSFER* job, CDTOptDlgRetry* page) {
    if (!job || !page) return;
    // An unknown mode shows as the last choice.
    page->m_retryMode = std::find(kRetryModeOfChoice.begin(), kRetryModeOfChoice.end() - 1, job->retryMode) -
                        kRetryModeOfChoice.begin();
    page->m_retryImmediately = job->retryFlags.Has(RetryFlag::Immediately);
    page->m_retryAfterJob = job->retryFlags.Has(RetryFlag::AfterJob);
    if (job->retryFlags.Has(RetryFlag::Immediately, RetryFlag::AfterJob)) {
        page->m_retryCount = job->retryCount;
        page->m_retryInterval = job->retryInterval;
    }
}

void Show(const tagKSQJDATATRANSFER* job, CDTOptDlgVirusNW* page) {
    const tagDTOPTIONAUX* const aux = job ? AuxOf(*job) : nullptr;
    if (!aux || !page) return;
    const VirusScanOptions scan = aux->virusScan.mode.Any() ? aux->virusScan : VirusScanOptions{};
    page->m_scanOn = scan.mode.Any();
    page->m_actionChoice = static_cast<int>(scan.action);
    page->m_depthChoice = scan.flags.Has(VirusScanFlag::Thorough);
    page->m_filesChoice = scan.mode.Has(VirusScanMode::SecondChoice);
}

void Show(const tagKSQJDATATRANSFER* job, CDTOptDlgLog* page) {
    if (!job || !page) return;
    page->m_logLevel = job->flags.Has(JobFlag::LogAll) ? CDTOptDlgLog::kLogAll : CDTOptDlgLog::kLogSummary;
    if (job->flags.Has(JobFlag::LogNothing)) page->m_logLevel = CDTOptDlgLog::kLogNothing;
}

void Show(const tagKSQJDATATRANSFER* job, CDTOptDlgOperUx* page) {
    if (!job || !page) return;
    page->m_firstSwitch = job->flags.Has(JobFlag::UnixOperation1);
    page->m_secondSwitch = job->flags.Has(JobFlag::DeleteAfterCopy);
}

void Show(const tagKSQJDATATRANSFER* job, CDTDestOptDlgUx* page) {
    if (!job || !page) return;
    page->m_directoryChoice =
        job->flags.Has(JobFlag::UnixOperation1) ? 2 : int{job->flags.Has(JobFlag::UnixOperation2)};
    page->m_conflictChoice = job->flags.Has(JobFlag::DeleteAfterCopy);
}

void Show(const tagKSQJDATATRANSFER* job, CKSAlertNWDlg* page) {
    if (job && page) page->SetAlertOption(job->flags.Has(JobFlag::NetWareAlertLog));
}

struct UnixLogTexts {
    CString logFile;
    CString mailUser;
    CString mailHost;
    CString printer;
};

void ShowUnixLog(const tagKSQJDATATRANSFER& job, const tagDTOPTIONAUX* aux, const UnixLogTexts& texts,
                 CDTOptDlgLogUnix& page) {
    page.m_logLevel = job.flags.Has(JobFlag::LogAll) ? CDTOptDlgLog::kLogAll : CDTOptDlgLog::kLogSummary;
    page.m_logFile = texts.logFile;
    const bool hasAddress = !texts.mailUser.IsEmpty() || !texts.mailHost.IsEmpty();
    page.m_mailAddress = hasAddress ? texts.mailUser + "@" + texts.mailHost : CString{};
    page.m_mailReport = !texts.mailUser.IsEmpty();
    page.m_printer = texts.printer;
    page.m_printReport = !texts.printer.IsEmpty();
    if (!aux) return;
    page.m_reportErrors = aux->unixLogFlags.Has(UnixLogFlag::ReportErrors);
    page.m_reportWarnings = aux->unixLogFlags.Has(UnixLogFlag::ReportWarnings);
}

bool IsThisMachine(const CString& server) {
    char name[MAX_COMPUTERNAME_LENGTH + 1]{};
    DWORD size = sizeof name;
    return server.IsEmpty() || (GetComputerNameA(name, &size) && server.CompareNoCase(name) == 0);
}

}  // namespace

void CDTWnd::SetOptionExFlag(int on, DWORD bit) {
    if (Header().options) Header().options->flags.Set(static_cast<OptionFlag>(bit), on != 0);
}

BOOL CDTWnd::IsOptionExFlagSet(DWORD bit) const {
    return Header().options && Header().options->flags.Has(static_cast<OptionFlag>(bit));
}

void CDTWnd::SetDTParallelStreamOptions(int on) {
    SetOptionExFlag(on, static_cast<DWORD>(OptionFlag::ParallelStreams));
}

BOOL CDTWnd::IsDTParallelStreamOptions() const {
    return IsOptionExFlagSet(static_cast<DWORD>(OptionFlag::ParallelStreams));
}

void CDTWnd::SetDTMultiplexingOption(int on) {
    SetOptionExFlag(on, static_cast<DWORD>(OptionFlag::Multiplexing));
    if (m_serverType != ServerType::Unix) SetDTParallelStreamOptions(on);
}

BOOL CDTWnd::IsDTMultiplexingOptionSet() const {
    return IsOptionExFlagSet(static_cast<DWORD>(OptionFlag::Multiplexing));
}

void CDTWnd::SaveDTMethodSetting() {
    const int method = m_schedule ? m_schedule->GetCustomPage()->GetMethodSetting() : kNoBackupMethod;
    if (method != kNoBackupMethod) Header().backupMethod = static_cast<WORD>(method);
}

void CDTWnd::SetDTRetryOptions() {
    Show(GetScriptData(), m_pages.retry);
}

void CDTWnd::RestoreDTRetryOptions() {
    Show(&Header(), m_pages.retry);
}

void CDTWnd::GetDTRetryOptions() {
    const CDTOptDlgRetry* const page = m_pages.retry;
    if (!page) return;
    tagKSQJDATATRANSFER& job = Header();
    job.retryFlags.Set(RetryFlag::Immediately, page->m_retryImmediately);
    job.retryFlags.Set(RetryFlag::AfterJob, page->m_retryAfterJob);
    if (const auto choice = static_cast<size_t>(page->m_retryMode); choice < kRetryModeOfChoice.size()) {
        job.retryMode = kRetryModeOfChoice[choice];
    }
    job.retryCount = static_cast<WORD>(page->m_retryCount);
    job.retryInterval = static_cast<WORD>(page->m_retryInterval);
}

void CDTWnd::SetDTVirusOptionsNW() {
    Show(GetScriptData(), m_pages.virusNetWare);
}

void CDTWnd::RestoreDTVirusOptionsNW() {
    Show(&Header(), m_pages.virusNetWare);
}

void CDTWnd::GetDTVirusOptionsNW() {
    const CDTOptDlgVirusNW* const page = m_pages.virusNetWare;
    tagDTOPTIONAUX* const aux = AuxOf(Header());
    if (!page || !aux) return;
    VirusScanOptions& scan = aux->virusScan = {};
    if (!page->m_scanOn) return;
    scan.action = page->m_actionChoice;
    scan.flags.Set(VirusScanFlag::Thorough, page->m_depthChoice == 1);
    scan.mode.Set(page->m_filesChoice == 1 ? VirusScanMode::SecondChoice : VirusScanMode::FirstChoice);
}

void CDTWnd::SetDTLogOptions() {
    Show(GetScriptData(), m_pages.log);
}

void CDTWnd::RestoreDTLogOptions() {
    Show(&Header(), m_pages.log);
}

void CDTWnd::GetDTLogOptions() {
    if (!m_pages.log) return;
    Header().flags.Set(JobFlag::LogAll, m_pages.log->m_logLevel == CDTOptDlgLog::kLogAll);
    Header().flags.Set(JobFlag::LogNothing, m_pages.log->m_logLevel == CDTOptDlgLog::kLogNothing);
}

void CDTWnd::SetDTLogUnixOpt() {
    const tagKSQJDATATRANSFER* const job = GetScriptData();
    if (!job || !m_pages.logUnix) return;
    ShowUnixLog(*job, AuxOf(Header()), {job->logFile, job->mailUser, job->mailHost, job->printer}, *m_pages.logUnix);
}

void CDTWnd::RestoreDTLogUnixOpt() {
    if (!m_pages.logUnix) return;
    ShowUnixLog(Header(), AuxOf(Header()), {m_job.m_logFile, m_job.m_mailUser, m_job.m_mailHost, m_job.m_printer},
                *m_pages.logUnix);
}

void CDTWnd::GetDTLogUnixOpt() {
    const CDTOptDlgLogUnix* const page = m_pages.logUnix;
    if (!page) return;
    Header().flags.Set(JobFlag::LogAll, page->m_logLevel == CDTOptDlgLog::kLogAll);
    m_job.m_logFile = page->m_logFile;
    m_job.m_printer = page->m_printReport ? page->m_printer : CString{};

    // An address without an at sign is stored whole as both of its parts.
    const CString address = page->m_mailReport ? page->m_mailAddress : CString{};
    const int at = address.Find('@');
    m_job.m_mailUser = at < 0 ? address : address.Left(at);
    m_job.m_mailHost = address.Mid(at + 1);

    if (tagDTOPTIONAUX* const aux = AuxOf(Header())) {
        aux->unixLogFlags.Set(UnixLogFlag::ReportErrors, page->m_reportErrors);
        aux->unixLogFlags.Set(UnixLogFlag::ReportWarnings, page->m_reportWarnings);
    }
    m_job.SetCStrings2();
}

bool CDTWnd::UsesNetWareAlertPage() {
    if (m_serverType != ServerType::NetWare) return false;
    const int version = NodeDiscGetServerVersion(ksGetMDIChildHost(this));
    return version > 0 && version < kFirstVersionWithAlertEvents;
}

void CDTWnd::SetDTAlertOptions() {
    const tagKSQJDATATRANSFER* const job = GetScriptData();
    if (UsesNetWareAlertPage()) {
        Show(job, m_pages.alertNetWare);
    } else if (job && m_pages.alert) {
        if (job->options) m_pages.alert->m_alertPerStream = job->options->flags.Has(OptionFlag::MultistreamAlert);
        m_pages.alert->SetAlertStruct(job->alerts);
    }
}

void CDTWnd::RestoreDTAlertOptions() {
    if (UsesNetWareAlertPage()) {
        Show(&Header(), m_pages.alertNetWare);
    } else if (m_pages.alert) {
        m_pages.alert->SetAlertStruct(Header().alerts);
    }
}

void CDTWnd::GetDTAlertOptions() {
    if (UsesNetWareAlertPage()) {
        if (m_pages.alertNetWare) Header().flags.Set(JobFlag::NetWareAlertLog, m_pages.alertNetWare->GetAlertOption());
        return;
    }
    if (!m_pages.alert) return;
    SetOptionExFlag(m_pages.alert->m_alertPerStream, static_cast<DWORD>(OptionFlag::MultistreamAlert));

    // The page replaces its buffer whenever it is confirmed, so the job cannot point into it.
    const char* const buffer = m_pages.alert->GetAlertStruct();
    DWORD size = 0;
    if (buffer) std::memcpy(&size, buffer, sizeof size);
    m_alerts.assign(buffer, buffer + size);
    Header().alerts = m_alerts.empty() ? nullptr : m_alerts.data();
}

void CDTWnd::SetUTOperOptions() {
    Show(GetScriptData(), m_pages.operationUnix);
}

void CDTWnd::RestoreUTOperOptions() {
    Show(&Header(), m_pages.operationUnix);
}

void CDTWnd::GetUTOperOptions() {
    if (!m_pages.operationUnix) return;
    Header().flags.Set(JobFlag::UnixOperation1, m_pages.operationUnix->m_firstSwitch);
    Header().flags.Set(JobFlag::DeleteAfterCopy, m_pages.operationUnix->m_secondSwitch);
}

void CDTWnd::SetUTOperOptions2() {
    Show(GetScriptData(), m_pages.destinationUnix);
}

void CDTWnd::RestoreUTOperOptions2() {
    Show(&Header(), m_pages.destinationUnix);
}

void CDTWnd::GetUTOperOptions2() {
    const CDTDestOptDlgUx* const page = m_pages.destinationUnix;
    if (!page) return;
    Header().flags.Set(JobFlag::UnixOperation2, page->m_directoryChoice == 1);
    Header().flags.Set(JobFlag::UnixOperation1, page->m_directoryChoice == 2);
    Header().flags.Set(JobFlag::DeleteAfterCopy, page->m_conflictChoice > 0);
}

void CDTWnd::SetDTWindows2000Options() {
    const tagKSQJDATATRANSFER* const job = GetScriptData();
    CDTWin2000OptionsDLG* const page = m_pages.windows2000;
    if (!job || !page) return;
    const auto flags = job->options ? job->options->flags : BitFlags<OptionFlag>{};
    page->m_traverse = flags.Has(OptionFlag::TraverseMountPoints);
    page->m_mountPointsAsVolume = flags.Has(OptionFlag::MountPointsWithVolume);
    page->m_keepHardLinks = flags.Has(OptionFlag::Windows2000OptionC);
    page->m_hiddenSwitch = flags.Has(OptionFlag::Windows2000OptionD);
    page->m_recoveryInfo = flags.Has(OptionFlag::Windows2000OptionE);
}

void CDTWnd::GetDTWindows2000Options() {
    using enum OptionFlag;
    tagDTOPTIONEX* const options = Header().options;
    const CDTWin2000OptionsDLG* const page = m_pages.windows2000;
    const bool windows = m_serverType == ServerType::Windows;
    if (options && windows) options->flags.Clear(TraverseMountPoints, MountPointsWithVolume, Windows2000OptionC);
    if (!options || !page) return;

    if (windows) {
        options->flags.Set(TraverseMountPoints, page->m_traverse);
        options->flags.Set(MountPointsWithVolume, page->m_traverse && page->m_mountPointsAsVolume);
        options->flags.Set(Windows2000OptionC, page->m_keepHardLinks);
        options->flags.Set(Windows2000OptionD, page->m_hiddenSwitch);
        options->flags.Set(Windows2000OptionE, page->m_recoveryInfo);
    }
    if (!IsLoadScript()) {
        options->multiplexStamp = 0;
        options->multiplexState = 0;
    }
    options->windows2000Count = page->m_driveLimitOn ? page->m_driveLimit : 0;
    options->windows2000Choice = page->m_mediaChoice;
    options->multiplexStreams = static_cast<WORD>(page->m_streamCount);
    options->multiplexChunkSize = page->m_chunkSize * kKilobyte;
    options->multiplexBufferSize = page->m_bufferSize * kKilobyte;
    if (options->flags.Has(Multiplexing) && options->multiplexStamp == 0 && !IsThisMachine(m_job.m_server)) {
        options->multiplexStamp = GetTickCount();
    }
}

void CDTWnd::SetDTVolumeShadowOptions() {
    if (!m_pages.volumeShadow || !Header().options) return;
    for (const auto& [flag, get, set] : kShadowSwitches)
        (m_pages.volumeShadow->*set)(Header().options->flags.Has(flag));
}

void CDTWnd::GetDTVolumeShadowOptions() {
    if (!m_pages.volumeShadow || !Header().options) return;
    for (const auto& [flag, get, set] : kShadowSwitches)
        Header().options->flags.Set(flag, (m_pages.volumeShadow->*get)());
}
