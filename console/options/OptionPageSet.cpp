#include "console/options/OptionPageSet.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kBytesPerChunkStep = 1024;

// The console keeps its own values at the start of the option record's spare bytes, a word each. A word holds the
// bits in which its value differs from the default, so a job whose pages were left alone stays zero-filled.
WORD ReadWord(const tagDTOPTIONEX& options, size_t index) {
    WORD word = 0;
    std::memcpy(&word, options.reserved92 + index * sizeof word, sizeof word);
    return word;
}

void WriteWord(tagDTOPTIONEX& options, size_t index, WORD word) {
    std::memcpy(options.reserved92 + index * sizeof word, &word, sizeof word);
}

}  // namespace

OptionPageSet::OptionPageSet(const JobKind& kind, CWnd* jobWindow) : m_kind(kind) {
    const bool restore = kind.manager == MgrWndType::Restore;
    m_general.m_offersMirror = kind.manager == MgrWndType::Copy;
    m_destination.m_pageKind = restore ? CDTDestOpt::kKindRestore : CDTDestOpt::kKindCopy;
    m_operation.m_serverWindow = jobWindow;
    if (restore) {
        m_operation.m_layoutKind = CDTOptDlgOper::kLayoutWithoutJobOnly;
        m_operation.m_callerKind = CDTOptDlgOper::kCallerWithRegistry;
    }
    if (kind.manager == MgrWndType::Backup) m_virusNetWare.m_callerMode = CDTOptDlgVirusNW::kCallerWithDetails;
    for (const int* const value : OwnValues()) m_defaults.push_back(*value);
}

// Stored jobs rely on this order: add new values at the end.
std::vector<int*> OptionPageSet::OwnValues() {
    return {
        &m_general.m_requiredCheck,
        &m_media.m_firstTimeout,
        &m_media.m_spanTimeout,
        &m_destination.m_directoryChoice,
        &m_destination.m_conflictChoice,
        &m_destination.m_versionChoice,
        &m_destinationUnix.m_keepOwner,
        &m_operation.m_ejectChoice,
        &m_operation.m_skipEstimate,
        &m_operation.m_recordChoice,
        &m_operation.m_catalogMethod,
        &m_operation.m_storeCrc,
        &m_operation.m_backUpCatalog,
        &m_operation.m_keepArchiveBit,
        &m_operation.m_includeRegistry,
        &m_operationNetWare.m_disasterRecovery,
        &m_operationNetWare.m_storeCrc,
        &m_operationNetWare.m_backUpCatalog,
        &m_operationNetWare.m_ejectMedia,
        &m_operationUnix.m_skipEstimate,
        &m_operationUnix.m_recordChoice,
        &m_operationUnix.m_followLinks,
        &m_operationUnix.m_crossMounts,
        &m_operationUnix.m_keepAccessTime,
        &m_virus.m_scanOn,
        &m_virus.m_actionChoice,
        &m_virus.m_scanArchives,
    };
}

template <class Page>
Page* OptionPageSet::Offer(Page& page, OptionTopic topic, bool fitsServer) {
    if (!fitsServer || !(m_kind.optionTopics & topic)) return nullptr;
    m_chosen.push_back(&page);
    return &page;
}

JobOptionPages OptionPageSet::Choose(ServerType server, bool netWareAlerts) {
    const bool onWindows = server == ServerType::Windows;
    const bool onNetWare = server == ServerType::NetWare;
    const bool onUnix = server == ServerType::Unix;
    const bool backup = m_kind.manager == MgrWndType::Backup;
    m_general.m_offersSecurity = onNetWare && backup;
    m_destination.m_pageMode = onNetWare ? CDTDestOpt::kModeWithoutVersions : 0;

    m_chosen.clear();
    JobOptionPages slots;
    // The Unix operation and destination pages share job flags with each other and with the general page. No sheet
    // shows two of them: only a backup gets the Unix operation page, and a backup has no destination topic. In a copy,
    // the flag of the Unix conflict rule means "delete the sources", so a copy gets the other destination page.
    const bool unixDestination = onUnix && m_kind.type != DType::Copy;
    Offer(m_general, kGeneralTopic, !(onUnix && backup));
    Offer(m_media, kMediaTopic);
    Offer(m_destination, kDestinationTopic, !unixDestination);
    slots.destinationUnix = Offer(m_destinationUnix, kDestinationTopic, unixDestination);
    Offer(m_operation, kOperationTopic, onWindows);
    Offer(m_operationNetWare, kOperationTopic, onNetWare && backup);
    slots.operationUnix = Offer(m_operationUnix, kOperationTopic, onUnix && backup);
    slots.retry = Offer(m_retry, kRetryTopic);
    slots.prePost = Offer(m_commands, kCommandsTopic, onWindows);
    slots.prePostNetWare = Offer(m_commandsNetWare, kCommandsTopic, onNetWare);
    slots.prePostUnix = Offer(m_commandsUnix, kCommandsTopic, onUnix);
    slots.log = Offer(m_log, kLogTopic, !onUnix);
    slots.logUnix = Offer(m_logUnix, kLogTopic, onUnix);
    Offer(m_virus, kVirusTopic, onWindows);
    slots.virusNetWare = Offer(m_virusNetWare, kVirusTopic, onNetWare);
    slots.alert = Offer(m_alerts, kAlertTopic, !netWareAlerts);
    slots.alertNetWare = Offer(m_alertsNetWare, kAlertTopic, netWareAlerts);
    slots.windows2000 = Offer(m_advanced, kAdvancedTopic, !onNetWare);
    slots.volumeShadow = Offer(m_shadowCopy, kShadowCopyTopic, onWindows);
    return slots;
}

bool OptionPageSet::IsChosen(const CPropertyPage& page) const {
    return std::ranges::count(m_chosen, &page) != 0;
}

// The flag that the window's warning before a submit looks at.
JobFlag OptionPageSet::DeleteSourcesFlag() const {
    return m_kind.type == DType::Backup ? JobFlag::DeleteAfterBackup : JobFlag::DeleteAfterCopy;
}

void OptionPageSet::Load(const tagKSQJDATATRANSFER& job) {
    const std::vector<int*> values = OwnValues();
    for (size_t i = 0; i < values.size(); ++i) *values[i] = ReadWord(*job.options, i) ^ m_defaults[i];
    const int first = m_media.m_firstTimeout;
    const int span = m_media.m_spanTimeout;
    m_media.OverrideDefault(first != 0, first, span != 0, span);
    m_general.m_disasterRecovery = m_operationNetWare.m_disasterRecovery;
    // A short backup reopens in the full backup window, which keeps the same wish in another flag. The job goes out
    // again with the flag that it came with.
    m_general.m_deleteSources =
        IsChosen(m_general) && job.flags.Has(JobFlag::DeleteAfterBackup, JobFlag::DeleteAfterCopy);
    m_loadedDeleteFlag.reset();
    for (const JobFlag flag : {JobFlag::DeleteAfterBackup, JobFlag::DeleteAfterCopy}) {
        if (m_general.m_deleteSources && job.flags.Has(flag)) m_loadedDeleteFlag = flag;
    }
    m_general.m_mirror = m_general.m_offersMirror && job.flags.Has(JobFlag::MirrorDestination);
    // The job window leaves these two alone while retrying is off.
    if (job.retryCount != 0) m_retry.m_retryCount = job.retryCount;
    if (job.retryInterval != 0) m_retry.m_retryInterval = job.retryInterval;
    m_alerts.m_alertPerStream = job.options->flags.Has(OptionFlag::MultistreamAlert);
    LoadAdvanced(*job.options);
}

bool OptionPageSet::HadAdvancedPage(const tagDTOPTIONEX& options) {
    return options.multiplexBufferSize != 0;
}

// The job window stores this page but brings back none of its numbers, and after Cancel nothing at all.
void OptionPageSet::LoadAdvanced(const tagDTOPTIONEX& options) {
    if (!HadAdvancedPage(options)) return;
    m_advanced.m_traverse = options.flags.Has(OptionFlag::TraverseMountPoints);
    m_advanced.m_mountPointsAsVolume = options.flags.Has(OptionFlag::MountPointsWithVolume);
    m_advanced.m_keepHardLinks = options.flags.Has(OptionFlag::Windows2000OptionC);
    m_advanced.m_hiddenSwitch = options.flags.Has(OptionFlag::Windows2000OptionD);
    m_advanced.m_recoveryInfo = options.flags.Has(OptionFlag::Windows2000OptionE);
    m_advanced.m_chunkSize = static_cast<int>(options.multiplexChunkSize / kBytesPerChunkStep);
    m_advanced.m_streamCount = options.multiplexStreams;
    m_advanced.m_mediaChoice = static_cast<int>(options.windows2000Choice);
    m_advanced.m_driveLimitOn = options.windows2000Count != 0;
    m_advanced.m_driveLimit = std::max(1, static_cast<int>(options.windows2000Count));
}

void OptionPageSet::Store(tagKSQJDATATRANSFER& job) {
    const std::vector<int*> values = OwnValues();
    for (size_t i = 0; i < values.size(); ++i)
        WriteWord(*job.options, i, static_cast<WORD>(*values[i] ^ m_defaults[i]));
    if (!IsChosen(m_general)) return;
    job.flags.Clear(JobFlag::DeleteAfterBackup, JobFlag::DeleteAfterCopy);
    job.flags.Set(m_loadedDeleteFlag.value_or(DeleteSourcesFlag()), m_general.m_deleteSources);
    if (m_general.m_offersMirror) job.flags.Set(JobFlag::MirrorDestination, m_general.m_mirror);
}
