// Each family of options from its page, through the real queue, and back to its page.

#include <map>
#include <variant>

#include "DT/common/HeldPassword.h"
#include "DT/options/alerts/AlertIds.h"
#include "DT/options/filters/FilterPageIds.h"
#include "DT/options/job/LogIds.h"
#include "DT/options/job/OperationIds.h"
#include "DT/options/job/PrePostIds.h"
#include "DT/options/job/RetryPageIds.h"
#include "DT/options/job/VirusIds.h"
#include "DT/options/job/VolumeShadowIds.h"
#include "DT/options/job/Win2000Ids.h"
#include "tests/support/JobFixture.h"

namespace {

// The fields that options travel in, with numbers in hexadecimal.
using Fields = std::map<std::string, std::string>;

Fields OptionFields(const tagKSQJDATATRANSFER& job) {
    const auto number = [](DWORD value) { return FormatString("%lX", value).Str(); };
    const auto text = [](const char* value) { return CString(value).Str(); };
    const tagDTOPTIONEX& options = *job.options;
    const tagDTOPTIONAUX& aux = *options.aux;
    return {
        {"flags", number(job.flags.bits)},
        {"optionFlags", number(options.flags.bits)},
        {"retryFlags", number(job.retryFlags.bits)},
        {"retryMode", number(job.retryMode)},
        {"retryCount", number(job.retryCount)},
        {"pre", text(job.preCommand)},
        {"post", text(job.postCommand)},
        {"delay", number(job.commandDelay)},
        {"exitCode", number(job.exitCode)},
        {"prePostFlags", number(options.prePostFlags.bits)},
        {"runAs", text(options.runAsUser) + "/" + text(options.runAsPassword)},
        {"unixRunAs", text(job.unixUser) + "/" + text(job.unixPassword)},
        {"exitRule", number(options.exitCodeOperator) + "/" + text(options.exitCodeText)},
        {"logFile", text(job.logFile)},
        {"mail", text(job.mailUser) + "/" + text(job.mailHost)},
        {"printer", text(job.printer)},
        {"virus",
         number(aux.virusScan.action) + "/" + number(aux.virusScan.flags.bits) + "/" + number(aux.virusScan.mode.bits)},
        {"alertSize", number(job.alerts ? *reinterpret_cast<const DWORD*>(job.alerts) : 0)},
        {"filters", number(job.filterCount)},
    };
}

// A box or button to check, a text to type or a choice to select.
struct Entry {
    int id;
    std::variant<bool, const char*, int> value;
};

struct Family {
    const char* name;
    const char* server;
    UINT page;
    std::vector<Entry> entries;
    Fields changes;  // against a job whose options were left alone
    int button = 0;  // clicked after the entries
    UINT command = ID_JOB_OPTIONS;
};

// clang-format off
const Family kFamilies[] = {
    {"Retry", kWindowsServer, IDD_RETRY_PAGE,
     {{IDC_RETRY_AFTER_JOB, true}, {IDC_RETRY_COUNT, "16"}, {IDC_RETRY_LOCK_IF_SHARED, true}},
     {{"retryFlags", "2"}, {"retryMode", "4"}, {"retryCount", "10"}}},
    {"Commands", kWindowsServer, IDD_PREPOST_PAGE,
     {{IDC_PREPOST_PRE_COMMAND, "stop.bat"}, {IDC_PREPOST_ON_EXIT_CODE, true}, {IDC_PREPOST_EXIT_CODE, "5"},
      {IDC_PREPOST_SKIP_JOB, true}, {IDC_PREPOST_IF_INCOMPLETE, true}, {IDC_PREPOST_USER, "ops"},
      {IDC_PREPOST_PASSWORD, "tulip"}},
     {{"pre", "stop.bat"}, {"exitCode", "5"}, {"prePostFlags", "2200"}, {"runAs", "ops/tulip"}}},
    {"NetWareCommands", kNetWareServer, IDD_PREPOST_NETWARE,
     {{IDC_PREPOST_POST_COMMAND, "load db"}, {IDC_PREPOST_DELAY, "9"}},
     {{"post", "load db"}, {"delay", "9"}}},
    {"UnixCommands", kUnixServer, IDD_PREPOST_UNIX,
     {{IDC_PREPOSTUX_PRE_COMMAND, "/bin/stop"}, {IDC_PREPOSTUX_ON_EXIT_CODE, true}, {IDC_PREPOSTUX_OPERATOR, 1},
      {IDC_PREPOSTUX_EXIT_NUMBER, "7"}, {IDC_PREPOSTUX_SKIP_POST, true}, {IDC_PREPOST_USER, "root"}},
     {{"pre", "/bin/stop"}, {"flags", "8010"}, {"exitCode", "7"}, {"exitRule", "2/7"}, {"prePostFlags", "4000"},
      {"unixRunAs", "root/"}}},
    {"Log", kWindowsServer, IDD_LOG_PAGE, {{IDC_LOG_NOTHING, true}}, {{"flags", "40"}}},
    {"UnixLog", kUnixServer, IDD_LOG_UNIX,
     {{IDC_LOG_FILE, "/var/log/job"}, {IDC_LOG_SUMMARY, true}, {IDC_LOG_MAIL, true}, {IDC_LOG_MAIL_ADDRESS, "ops@cedar"}},
     {{"logFile", "/var/log/job"}, {"flags", "0"}, {"mail", "ops/cedar"}}},
    {"UnixOperation", kUnixServer, IDD_OPERATION_UNIX, {{IDC_OPERUX_FIRST_SWITCH, true}}, {{"flags", "11"}}},
    {"NetWareVirusScan", kNetWareServer, IDD_VIRUS_NETWARE,
     {{IDC_VIRUS_SCAN, true}, {IDC_VIRUSNW_DELETE, true}, {IDC_VIRUSNW_DEEP_SCAN, true}, {IDC_VIRUSNW_PROGRAMS, true}},
     {{"virus", "3/1/2"}}},
    {"Alerts", kWindowsServer, IDD_ALERT_PAGE,
     {{IDC_ALERT_EVENT, 3}, {IDC_ALERT_ATTACH_LOG, true}, {IDC_ALERT_PER_STREAM, false}},
     {{"alertSize", "64"}, {"optionFlags", "E0010"}}, IDC_ALERT_ADD},
    {"NetWareAlerts", kNetWareServer, IDD_ALERT_NETWARE, {{IDC_ALERT_ATTACH_LOG, true}}, {{"flags", "8"}}},
    {"ShadowCopy", kWindowsServer, IDD_SHADOW_PAGE,
     {{IDC_SHADOW_USE, true}, {IDC_SHADOW_EXCLUDE_INCLUDED, false}}, {{"optionFlags", "20B0010"}}},
    {"Advanced", kWindowsServer, IDD_WIN2000_PAGE,
     {{IDC_WIN2000_MOUNT_POINTS, true}, {IDC_WIN2000_RECOVERY_INFO, true}}, {{"optionFlags", "A0E0030"}}},
    {"Filters", kWindowsServer, IDD_FILTER_PAGE,
     {{IDC_FILTER_CONDITION, 1}, {IDC_FILTER_VARIABLE, 16}, {IDC_FILTER_FIRST_SIZE, "1.5"}, {IDC_FILTER_FIRST_UNIT, 3}},
     {{"filters", "1"}}, IDC_FILTER_ADD, ID_JOB_FILTER},
};
// clang-format on

void Enter(ui::Window sheet, const Entry& entry) {
    if (const bool* checked = std::get_if<bool>(&entry.value)) sheet.Check(entry.id, *checked);
    if (const char* const* text = std::get_if<const char*>(&entry.value)) sheet.Type(entry.id, *text);
    if (const int* index = std::get_if<int>(&entry.value)) sheet.Select(entry.id, *index);
}

void ExpectShown(ui::Window sheet, const Entry& entry) {
    SCOPED_TRACE(entry.id);
    if (const bool* checked = std::get_if<bool>(&entry.value)) {
        EXPECT_EQ(sheet.IsChecked(entry.id), *checked);
    } else if (const char* const* text = std::get_if<const char*>(&entry.value)) {
        EXPECT_EQ(sheet.Text(entry.id), entry.id == IDC_PREPOST_PASSWORD ? kPasswordPlaceholder : *text);
    } else {
        EXPECT_EQ(sheet.Selection(entry.id), std::get<int>(entry.value));
    }
}

class JobOptions : public JobFixture, public testing::WithParamInterface<Family> {};

void PrintTo(const Family& family, std::ostream* out) {
    *out << family.name;
}

TEST_P(JobOptions, ReachTheQueueAloneAndComeBackToTheirPage) {
    const Family& family = GetParam();
    CDTWnd& job = ReadyBackup("*", family.server);
    Submit(job);
    Fields expected = OptionFields(*LastQueuedJob(family.server));
    for (const auto& [field, value] : family.changes) {
        EXPECT_NE(std::exchange(expected.at(field), value), value) << field;
    }

    ui::ExpectDialog(family.page, [&](ui::Window sheet) {
        for (const Entry& entry : family.entries) Enter(sheet, entry);
        if (family.button != 0) sheet.Click(family.button);
        sheet.Click(IDOK);
    });
    Send(job, family.command);
    Submit(job);
    EXPECT_EQ(OptionFields(*LastQueuedJob(family.server)), expected);

    ui::ExpectDialog(family.page, [&](ui::Window sheet) {
        for (const Entry& entry : family.entries) ExpectShown(sheet, entry);
    });
    Send(OpenQueuedJob(Queue(family.server).back().number, true, family.server), family.command);
}

INSTANTIATE_TEST_SUITE_P(Each, JobOptions, testing::ValuesIn(kFamilies),
                         [](const auto& test) { return test.param.name; });

using ReopenedJob = JobFixture;

TEST_F(ReopenedJob, ReadsItsPatternsInTheCodePageOfItsOwnServer) {
    constexpr char kPattern[] = "\xE4*";
    for (const auto& [server, inFront] :
         {std::pair{kNetWareServer, kWindowsServer}, {kWindowsServer, kNetWareServer}}) {
        CDTWnd& job = ReadyBackup("*", server);
        ui::ExpectDialog(IDD_FILTER_PAGE, [&](ui::Window sheet) {
            sheet.SetText(IDC_FILTER_PATTERN, kPattern);
            sheet.Click(IDC_FILTER_ADD);
            sheet.Click(IDOK);
        });
        Send(job, ID_JOB_FILTER);
        Submit(job);

        NewJob(ID_NEW_COUNT, inFront);
        ui::ExpectDialog(IDD_FILTER_PAGE,
                         [&](ui::Window sheet) { EXPECT_EQ(sheet.Text(IDC_FILTER_PATTERN), kPattern); });
        Send(OpenQueuedJob(Queue(server).back().number, true, server), ID_JOB_FILTER);
    }
}

TEST_F(ReopenedJob, KeepsAnAcceptedExitCodeRuleWhenTheOptionsAreCancelledLater) {
    Submit(ReadyBackup("*", kUnixServer));
    CDTWnd& job = OpenQueuedJob(Queue(kUnixServer).back().number, true, kUnixServer);
    ui::ExpectDialog(IDD_PREPOST_UNIX, [](ui::Window sheet) {
        sheet.Type(IDC_PREPOSTUX_PRE_COMMAND, "/bin/stop");
        sheet.Check(IDC_PREPOSTUX_ON_EXIT_CODE);
        sheet.Select(IDC_PREPOSTUX_OPERATOR, 2);
        sheet.Type(IDC_PREPOSTUX_EXIT_NUMBER, "7");
        sheet.Type(IDC_PREPOST_USER, "root");
        sheet.Click(IDOK);
    });
    Send(job, ID_JOB_OPTIONS);
    ui::ExpectDialog(IDD_PREPOST_UNIX, [](ui::Window sheet) { sheet.Click(IDCANCEL); });
    Send(job, ID_JOB_OPTIONS);

    Submit(job);
    EXPECT_EQ(OptionFields(*LastQueuedJob(kUnixServer)).at("exitRule"), "3/7");
}

}  // namespace
