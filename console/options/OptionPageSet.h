#pragma once

#include <optional>
#include <vector>

#include "DT/jobwnd/JobOptionPages.h"
#include "DT/options/alerts/AlertNetWarePage.h"
#include "DT/options/alerts/AlertPage.h"
#include "DT/options/job/DestinationPages.h"
#include "DT/options/job/LogPages.h"
#include "DT/options/job/OperationPages.h"
#include "DT/options/job/PrePostPages.h"
#include "DT/options/job/PrePostUnixPage.h"
#include "DT/options/job/RetryPage.h"
#include "DT/options/job/TapePage.h"
#include "DT/options/job/VirusPages.h"
#include "DT/options/job/VolumeShadowPage.h"
#include "DT/options/job/Win2000Page.h"
#include "console/jobs/JobKind.h"
#include "console/options/GeneralPage.h"

// Every option page that a job window may show, and the values of them that the job window does not carry itself.
class OptionPageSet {
public:
    OptionPageSet(const JobKind& kind, CWnd* jobWindow);

    // Picks the pages for a server, and returns those that the job window's option transfer reads.
    JobOptionPages Choose(ServerType server, bool netWareAlerts);
    const std::vector<CPropertyPage*>& Pages() const { return m_chosen; }

    void SetMultiplexing(BOOL on) { m_advanced.m_multiplexingEnabled = on; }

    void Load(const tagKSQJDATATRANSFER& job);
    // Whether the job was ever stored from a window with the advanced page: that page never gives a buffer of 0.
    static bool HadAdvancedPage(const tagDTOPTIONEX& options);
    void Store(tagKSQJDATATRANSFER& job);

private:
    template <class Page>
    Page* Offer(Page& page, OptionTopic topic, bool fitsServer = true);
    bool IsChosen(const CPropertyPage& page) const;
    std::vector<int*> OwnValues();
    JobFlag DeleteSourcesFlag() const;
    void LoadAdvanced(const tagDTOPTIONEX& options);

    const JobKind& m_kind;
    std::vector<CPropertyPage*> m_chosen;
    std::vector<int> m_defaults;                // of OwnValues
    std::optional<JobFlag> m_loadedDeleteFlag;  // the flag in which a loaded job keeps its wish to delete the sources

    GeneralPage m_general;
    CDTOptTapeDlg m_media;
    CDTDestOpt m_destination;
    CDTDestOptDlgUx m_destinationUnix;
    CDTOptDlgOper m_operation;
    CDTOptDlgOperNW m_operationNetWare;
    CDTOptDlgOperUx m_operationUnix;
    CDTOptDlgRetry m_retry;
    CDTOptDlgPrepostEx m_commands;
    CDTOptDlgPrepost m_commandsNetWare;
    CDTOptDlgPrePostUx m_commandsUnix;
    CDTOptDlgLog m_log;
    CDTOptDlgLogUnix m_logUnix;
    CDTOptDlgVirus m_virus;
    CDTOptDlgVirusNW m_virusNetWare;
    CKSAlertDlg m_alerts;
    CKSAlertNWDlg m_alertsNetWare;
    CDTWin2000OptionsDLG m_advanced;
    CDTVolumeShadowDlg m_shadowCopy;
};
