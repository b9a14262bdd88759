#include <gtest/gtest.h>

#include "DT/jobwnd/JobWindow.h"
#include "DT/options/alerts/AlertBuffer.h"
#include "DT/options/alerts/AlertNetWarePage.h"
#include "DT/options/alerts/AlertPage.h"
#include "DT/options/job/DestinationPages.h"
#include "DT/options/job/LogPages.h"
#include "DT/options/job/OperationPages.h"
#include "DT/options/job/PrePostPages.h"
#include "DT/options/job/PrePostUnixPage.h"
#include "DT/options/job/RetryPage.h"
#include "DT/options/job/VirusPages.h"
#include "DT/options/job/VolumeShadowPage.h"
#include "DT/options/job/Win2000Page.h"
#include "DT/platform/Console.h"

namespace {

template <class Record>
Record* Zeroed() {
    return static_cast<Record*>(std::calloc(1, sizeof(Record)));
}

// The test is the deriving window. The transfers need no window handle.
class OptionTransfer : public testing::Test, public CDTWnd {
protected:
    OptionTransfer() {
        job.options = Zeroed<tagDTOPTIONEX>();
        job.options->aux = Zeroed<tagDTOPTIONAUX>();
    }

    tagKSQJDATATRANSFER& Load() {
        auto* const loaded = new tagKSQJDATATRANSFER{};
        loaded->options = Zeroed<tagDTOPTIONEX>();
        loaded->options->aux = Zeroed<tagDTOPTIONAUX>();
        SetLoadScriptData(reinterpret_cast<char*>(loaded), LoadMode::Script, "", "", 0, "");
        return *loaded;
    }

    tagKSQJDATATRANSFER& job = Header();
};

TEST_F(OptionTransfer, RetryModesTravelAsTheirCodes) {
    CDTOptDlgRetry page;
    m_pages.retry = &page;
    job.retryFlags.bits = 0x101;
    page.m_retryAfterJob = TRUE;
    page.m_retryCount = 7;
    for (const auto& [choice, code] : {std::pair{0, 0UL}, {1, 4UL}, {2, 2UL}, {3, 1UL}}) {
        page.m_retryMode = choice;
        GetDTRetryOptions();
        EXPECT_EQ(job.retryMode, code);
        page.m_retryMode = -1;
        RestoreDTRetryOptions();
        EXPECT_EQ(page.m_retryMode, choice);
    }
    EXPECT_EQ(job.retryFlags.bits, 0x102UL);
    EXPECT_EQ(job.retryCount, 7);

    Load().retryMode = 3;
    page.m_retryMode = 0;
    SetDTRetryOptions();
    EXPECT_EQ(page.m_retryMode, 3);
    EXPECT_EQ(page.m_retryCount, 7) << "a job that does not retry leaves the count alone";
}

TEST_F(OptionTransfer, ExitCodeActionsAreStoredOnlyWithTheirRule) {
    CDTOptDlgPrepostEx page;
    m_pages.prePost = &page;
    job.options->prePostFlags.bits = 0x7701;
    page.m_preCommand = "stop.cmd";
    page.m_runAsPassword = "secret";
    page.m_skipJob = page.m_skipPostIfComplete = TRUE;
    GetDTPrePostOptions();
    EXPECT_EQ(job.options->prePostFlags.bits, 0x0401UL);
    page.m_onExitCode = TRUE;
    GetDTPrePostOptions();
    EXPECT_EQ(job.options->prePostFlags.bits, 0x2401UL);
    EXPECT_STREQ(job.options->runAsPassword, "secret");

    page.m_preCommand.Empty();
    page.m_skipDelay = TRUE;
    RestoreDTPrePostOptions();
    EXPECT_EQ(page.m_preCommand, "stop.cmd");
    EXPECT_FALSE(page.m_skipDelay);

    Load().exitCode = 5;
    page.m_onExitCode = FALSE;
    SetDTPrePostOptions();
    EXPECT_TRUE(page.m_onExitCode);
    EXPECT_TRUE(page.m_skipJob) << "loading never clears a check";
}

TEST_F(OptionTransfer, UnixCommandsKeepTheirOperatorAndUseForwardSlashes) {
    CDTOptDlgPrePostUx page;
    m_pages.prePostUnix = &page;
    RestoreDTPrePostOptionsUx();
    EXPECT_EQ(page.m_operator, 0);

    page.m_operator = 1;
    page.m_exitCodeNumber = 7;
    page.m_onExitCode = page.m_skipPostCommand = TRUE;
    GetDTPrePostOptionsUx();
    EXPECT_STREQ(job.options->exitCodeText, "7");
    EXPECT_EQ(job.exitCode, 7);
    EXPECT_EQ(job.options->exitCodeOperator, 2UL);
    EXPECT_EQ(job.options->prePostFlags.bits, 0x4000UL);
    EXPECT_EQ(job.flags.bits, 0x8000UL);

    tagKSQJDATATRANSFER& loaded = Load();
    loaded.preCommand = _strdup(R"(\opt\stop)");
    loaded.exitCode = 3;
    SetDTPrePostOptionsUx();
    EXPECT_EQ(page.m_preCommand, "/opt/stop");
    EXPECT_STREQ(loaded.preCommand, "/opt/stop");
    EXPECT_EQ(page.m_operator, 0);
    EXPECT_EQ(page.m_exitCodeText, "3");
}

TEST_F(OptionTransfer, AUnixCommandStandsForTheExitCodeRuleOnlyInARecordThatStatesNone) {
    CDTOptDlgPrePostUx page;
    m_pages.prePostUnix = &page;
    page.m_preCommand = "/opt/stop";
    page.m_runAsUser = "root";
    GetDTPrePostOptionsUx();
    ASSERT_FALSE(job.flags.Has(JobFlag::UnixExitCodeRules));

    const struct {
        const char *pre, *post;
        DWORD storedOperator;
        BOOL on;
    } kCases[] = {{"/opt/stop", nullptr, 0, TRUE},
                  {nullptr, "/opt/start", 0, TRUE},
                  {nullptr, nullptr, 0, FALSE},
                  {"/opt/stop", nullptr, 1, FALSE},
                  {"/opt/stop", nullptr, 3, FALSE}};
    for (const auto& [pre, post, storedOperator, on] : kCases) {
        tagKSQJDATATRANSFER& loaded = Load();
        if (pre) loaded.preCommand = _strdup(pre);
        if (post) loaded.postCommand = _strdup(post);
        loaded.options->exitCodeOperator = storedOperator;
        page.m_onExitCode = FALSE;
        SetDTPrePostOptionsUx();
        EXPECT_EQ(page.m_onExitCode, on) << (pre ? pre : "") << " " << (post ? post : "") << " " << storedOperator;
    }
}

TEST_F(OptionTransfer, LogLevelsAreTwoBitsOfWhichNothingWins) {
    CDTOptDlgLog page;
    m_pages.log = &page;
    for (const auto& [level, bits] : {std::pair{0, 0x10UL}, {2, 0x40UL}, {1, 0UL}}) {
        page.m_logLevel = level;
        GetDTLogOptions();
        EXPECT_EQ(job.flags.bits, bits);
    }
    Load().flags.bits = 0x50;
    SetDTLogOptions();
    EXPECT_EQ(page.m_logLevel, 2);
}

TEST_F(OptionTransfer, UnixReportsAreStoredOnlyWhenChecked) {
    CDTOptDlgLogUnix page;
    m_pages.logUnix = &page;
    const struct {
        int checked;
        const char *typed, *user, *host, *shown;
    } kCases[] = {
        {1, "ops@a@b", "ops", "a@b", "ops@a@b"}, {1, "ops", "ops", "ops", "ops@ops"}, {0, "ops@a", "", "", ""}};
    for (const auto& [checked, typed, user, host, shown] : kCases) {
        page.m_mailReport = page.m_printReport = checked;
        page.m_mailAddress = typed;
        page.m_printer = "lp0";
        page.m_reportErrors = 0;
        GetDTLogUnixOpt();
        EXPECT_EQ(CString{job.mailUser}, user);
        EXPECT_EQ(CString{job.mailHost}, host);
        EXPECT_EQ(CString{job.printer}, checked ? "lp0" : "");
        EXPECT_EQ(job.options->aux->unixLogFlags.bits, 0x10);
        RestoreDTLogUnixOpt();
        EXPECT_EQ(page.m_mailAddress, shown);
        EXPECT_EQ(page.m_printReport, checked);
    }
}

TEST_F(OptionTransfer, VirusScanningOffClearsItsWords) {
    CDTOptDlgVirusNW page;
    m_pages.virusNetWare = &page;
    const VirusScanOptions& scan = job.options->aux->virusScan;
    page.m_actionChoice = 2;
    page.m_depthChoice = page.m_filesChoice = 1;
    GetDTVirusOptionsNW();
    EXPECT_EQ(std::tuple(scan.action, scan.flags.bits, scan.mode.bits), std::tuple(2UL, 1UL, 2UL));

    page.m_scanOn = FALSE;
    GetDTVirusOptionsNW();
    EXPECT_EQ(std::tuple(scan.action, scan.flags.bits, scan.mode.bits), std::tuple(0UL, 0UL, 0UL));
    RestoreDTVirusOptionsNW();
    EXPECT_EQ(page.m_actionChoice, 0);
}

TEST_F(OptionTransfer, TheUnixOperationPagesShareThreeJobFlags) {
    CDTDestOptDlgUx destination;
    CDTOptDlgOperUx operation;
    m_pages.destinationUnix = &destination;
    m_pages.operationUnix = &operation;
    for (const auto& [choice, bits] : {std::pair{1, 0x240000UL}, {2, 0x40001UL}, {0, 0x40000UL}}) {
        destination.m_directoryChoice = choice;
        destination.m_conflictChoice = 2;
        GetUTOperOptions2();
        EXPECT_EQ(job.flags.bits, bits);
        destination.m_directoryChoice = -1;
        RestoreUTOperOptions2();
        EXPECT_EQ(destination.m_directoryChoice, choice);
    }
    operation.m_firstSwitch = TRUE;
    GetUTOperOptions();
    EXPECT_EQ(job.flags.bits, 0x1UL);
}

TEST_F(OptionTransfer, TheJobKeepsItsAlertsWhenThePageGoes) {
    const std::vector<char> buffer = BuildAlertBuffer({{{.id = 1, .text = "Job failed"}}, {}});
    {
        CKSAlertDlg page;
        m_pages.alert = &page;
        page.SetAlertStruct(buffer.data());
        GetDTAlertOptions();
        EXPECT_NE(job.alerts, page.GetAlertStruct());
        page.SetAlertStruct(nullptr);
        RestoreDTAlertOptions();
        EXPECT_NE(page.GetAlertStruct(), nullptr);
    }
    EXPECT_EQ(std::vector<char>(job.alerts, job.alerts + buffer.size()), buffer);
    EXPECT_EQ(job.options->flags.bits, 0x2000000UL);
}

TEST_F(OptionTransfer, AnOldNetWareServerUsesItsOwnAlertPage) {
    CKSAlertNWDlg page;
    m_pages.alertNetWare = &page;
    page.SetAlertOption(1);
    GetDTAlertOptions();
    EXPECT_EQ(job.flags.bits, 0UL);

    m_serverType = ServerType::NetWare;
    ksSetPreferedHost("BIRCH");
    SetActiveServer("BIRCH", FALSE);
    GetDTAlertOptions();
    EXPECT_EQ(job.flags.bits, 0x8UL);
}

TEST_F(OptionTransfer, AdvancedSwitchesAreForWindowsAndTheValuesForAll) {
    CDTWin2000OptionsDLG page;
    m_pages.windows2000 = &page;
    tagDTOPTIONEX& options = *job.options;
    page.m_traverse = FALSE;
    page.m_mountPointsAsVolume = page.m_keepHardLinks = page.m_recoveryInfo = TRUE;
    page.m_chunkSize = 3;
    for (const auto& [server, bits] :
         {std::pair{ServerType::NetWare, 0x4000030UL}, {ServerType::Windows, 0x8000040UL}}) {
        m_serverType = server;
        options.flags.bits = 0x4000030;
        GetDTWindows2000Options();
        EXPECT_EQ(options.flags.bits, bits);
        EXPECT_EQ(options.multiplexChunkSize, 3072UL);
        EXPECT_EQ(options.multiplexBufferSize, 4194304UL);
        EXPECT_EQ(options.multiplexStreams, 4);
    }

    SetDTMultiplexingOption(TRUE);
    GetDTWindows2000Options();
    EXPECT_EQ(options.multiplexStamp, 0UL) << "no server name means this machine";
    m_job.m_server = "FARAWAY";
    GetDTWindows2000Options();
    EXPECT_NE(options.multiplexStamp, 0UL);
}

TEST_F(OptionTransfer, MultiplexingImpliesParallelStreamsExceptOnUnix) {
    for (const auto& [server, bits] : {std::pair{ServerType::Unix, 0x200000UL}, {ServerType::Windows, 0x200400UL}}) {
        m_serverType = server;
        SetDTMultiplexingOption(TRUE);
        EXPECT_EQ(job.options->flags.bits, bits);
    }
}

TEST_F(OptionTransfer, EachShadowCopySwitchHasItsBit) {
    using Page = CDTVolumeShadowDlg;
    Page page;
    m_pages.volumeShadow = &page;
    for (const auto& [set, bit] : {std::pair{&Page::SetUseVSS, 0x10000UL},
                                   {&Page::SetRevertToTraditionalOnFail, 0x20000UL},
                                   {&Page::SetExcludeIncludedWriterFiles, 0x40000UL},
                                   {&Page::SetExcludeExcludedWriterFiles, 0x80000UL},
                                   {&Page::SetTerminateOnFail, 0x100000UL}}) {
        job.options->flags.bits = 0;
        SetDTVolumeShadowOptions();
        (page.*set)(TRUE);
        GetDTVolumeShadowOptions();
        EXPECT_EQ(job.options->flags.bits, bit);
    }
}

}  // namespace
