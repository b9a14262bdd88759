#include <algorithm>
#include <tuple>

#include "DT/devviews/views/GroupTree.h"
#include "DT/explorer/panels/PanelIds.h"
#include "DT/jobwnd/security/SecurityIds.h"
#include "DT/jobwnd/submit/SubmitIds.h"
#include "DT/platform/DiskTreeWnd.h"
#include "tests/support/ConsoleFixture.h"
#include "tests/support/Driver.h"
#include "tests/support/TreePaths.h"

namespace {

constexpr UINT kConfirmPurge = 3873;

void TickDisk(ManagerJobWindow& window) {
    CDiskTreeWnd& tree = *window.SourceDiskTree();
    tree.ToggleTick(&ui::LocalItem(tree, "C:\\windows"));
}

void PickMedium(ManagerJobWindow& window) {
    tagKSDMEDIA medium{};
    medium.tape.groupName = const_cast<char*>("LIBRARY");
    medium.tape.tapeName = const_cast<char*>("TUESDAY");
    medium.tape.session = 2;
    tagKSNODE node{};
    node.subRecordCount = 1;
    node.subRecords = &medium;
    window.GetSrcWnd()->SetupLSTapeTree(&node);
}

CString DestinationPath(const ManagerJobWindow& window) {
    int original = FALSE;
    CDTExplorer& explorer = *window.GetDestWnd();
    return window.GetDType() == DType::Restore ? explorer.GetDiskPath2(original) : explorer.GetDiskPath();
}

void PickPath(ManagerJobWindow& window) {
    window.OnViewSrcDest(DTSIDE_DESTINATION);
    CDiskTreeWnd& tree = *window.DestinationDiskTree();
    tree.SelectItem(&ui::LocalItem(tree, "C:\\users"));
    ui::WaitUntil([&] { return DestinationPath(window).Find("users") >= 0; });
}

// The first source, and after a blank the destination.
std::string Ends(const tagKSQJDATATRANSFER& job) {
    const auto describe = [](const tagKSNODE& node) -> CString {
        if (node.kind != NodeKind::Tape) return node.Disks()[0].name;
        const tagKSDTAPE& tape = *node.FirstTape();
        return FormatString("%s/%s/%d", tape.groupName, tape.tapeName, tape.session);
    };
    return (describe(job.Nodes()[0]) + " " + (job.destination ? describe(*job.destination) : "none")).Str();
}

struct Case {
    const char* name;
    UINT command;
    void (*pickSource)(ManagerJobWindow&);
    void (*pickDestination)(ManagerJobWindow&);
    int jobType;
    const char* ends;
};

class SubmittedJob : public ConsoleFixture {
protected:
    void Submit(const ManagerJobWindow& window) {
        if (window.GetMgrWndType() == MgrWndType::Purge) ui::ExpectMessage(kConfirmPurge);
        if (window.SourceDiskTree()) ui::ExpectDialog(IDD_SECURITY_INFO, [](ui::Window dialog) { dialog.Click(IDOK); });
        ui::ExpectDialog(IDD_SUBMIT_JOB, [](ui::Window dialog) {
            dialog.Click(IDC_SUBMIT_RUN_NOW);
            dialog.Click(IDOK);
        });
        Command(ID_JOB_RUN);
        ui::Pump();
    }
};

class JobOfKind : public SubmittedJob, public testing::WithParamInterface<Case> {};

TEST_P(JobOfKind, IsQueuedAndSurvivesBeingReopenedAndReplaced) {
    const Case& test = GetParam();
    ManagerJobWindow& window = NewJob(test.command);
    test.pickSource(window);
    if (test.pickDestination) test.pickDestination(window);
    Submit(window);
    EXPECT_EQ(static_cast<int>(LastQueuedJob()->jobType), test.jobType);
    EXPECT_EQ(Ends(*LastQueuedJob()), test.ends);

    Submit(OpenQueuedJob(Queue().at(0).number));
    EXPECT_EQ(Queue().size(), 1U);
    EXPECT_EQ(static_cast<int>(LastQueuedJob()->jobType), test.jobType);
    EXPECT_EQ(Ends(*LastQueuedJob()), test.ends);
}

constexpr Case kCases[] = {
    {"Copy", ID_NEW_COPY, TickDisk, PickPath, 0, "C: C$"},
    {"Count", ID_NEW_COUNT, TickDisk, nullptr, 12, "C: none"},
    {"Purge", ID_NEW_PURGE, TickDisk, nullptr, 13, "C: none"},
    {"ShareBackup", ID_NEW_SHARE_BACKUP, TickDisk, nullptr, 1, "C: */*/0"},
    {"RestoreBySession", ID_NEW_RESTORE, PickMedium, PickPath, 7, "LIBRARY/TUESDAY/2 C$"},
    {"Compare", ID_NEW_COMPARE, PickMedium, PickPath, 11, "LIBRARY/TUESDAY/2 C$"},
    {"Merge", ID_NEW_MERGE, PickMedium, nullptr, 8, "LIBRARY/TUESDAY/2 none"},
    {"RecoverDatabase", ID_NEW_RECOVER_DATABASE, PickMedium, nullptr, 17, "LIBRARY/TUESDAY/2 none"},
    {"TapeCopy", ID_NEW_TAPE_COPY, PickMedium, nullptr, 28, "LIBRARY/TUESDAY/0 none"},
};

INSTANTIATE_TEST_SUITE_P(Console, JobOfKind, testing::ValuesIn(kCases),
                         [](const auto& test) { return test.param.name; });

// A NetWare scan or merge may count from a media sequence of a pool: it starts at the sequence typed, whichever medium
// the group tree shows, and goes out the same when it is reopened and replaced.
TEST_F(SubmittedJob, ANetWareScanOrMergeStartsAtTheMediaSequenceTyped) {
    for (const UINT command : {ID_NEW_SCAN, ID_NEW_MERGE}) {
        SCOPED_TRACE(command);
        ManagerJobWindow& window = NewJob(command, kNetWareServer);
        window.GetSrcWnd()->GetGroupTreeWnd()->SelectByName("AUTOLOAD", "BIRCH FULL");
        const ui::Window panel(*window.GetSrcWnd());
        panel.Check(IDC_SCAN_PANEL_ALL_SESSIONS, false);
        panel.Type(IDC_SCAN_PANEL_FIRST, "3");
        panel.Select(IDC_SCAN_PANEL_START_KIND, 1);
        panel.Type(IDC_SCAN_PANEL_SEQUENCE_POOL, "NWDAILY");
        const auto expectStart = [](const char* road) {
            SCOPED_TRACE(road);
            const LoadedJob job = LastQueuedJob(kNetWareServer);
            ASSERT_TRUE(job && !job->Nodes().empty() && !job->Nodes()[0].Media().empty());
            const tagKSDMEDIA& medium = job->Nodes()[0].Media()[0];
            EXPECT_EQ(std::tuple(medium.tape.session, medium.tape.sequence,
                                 std::string(medium.poolName ? medium.poolName : "")),
                      std::tuple(0, 3, "NWDAILY"));
        };
        Submit(window);
        expectStart("the first submit");
        DWORD number = 0;
        for (const QueuedJobInfo& queued : Queue(kNetWareServer)) number = std::max(number, queued.number);
        Submit(OpenQueuedJob(number, true, kNetWareServer));
        expectStart("the replace");
    }
}

// A backup of a kind without a destination tab, and for the quick one without the advanced page, reopens in the full
// backup window. What that window shows and the short one did not must not change the job: no pool appears, and the
// numbers of the advanced page stay as the job had them.
class ShortBackup : public JobOfKind {};

TEST_P(ShortBackup, KeepsWhatItsWindowNeverShowedWhenReopened) {
    const Case& test = GetParam();
    ManagerJobWindow& window = NewJob(test.command);
    test.pickSource(window);
    Submit(window);
    const LoadedJob first = LastQueuedJob();
    ASSERT_TRUE(first->destination && first->options);

    Submit(OpenQueuedJob(Queue().at(0).number));
    const LoadedJob again = LastQueuedJob();
    ASSERT_EQ(Queue().size(), 1U);
    ASSERT_TRUE(again->destination && again->options);
    const auto pool = [](const tagKSQJDATATRANSFER& job) -> std::optional<std::string> {
        const char* const name = job.destination->Media().front().poolName;
        return name ? std::optional<std::string>(name) : std::nullopt;
    };
    EXPECT_EQ(pool(*again), pool(*first));
    const auto numbers = [](const tagDTOPTIONEX& options) {
        return std::tuple(options.windows2000Count, options.windows2000Choice, options.multiplexStreams,
                          options.multiplexChunkSize, options.multiplexBufferSize);
    };
    EXPECT_EQ(numbers(*again->options), numbers(*first->options));
}

constexpr Case kShortCases[] = {
    {"Quick", ID_NEW_QUICK_BACKUP, TickDisk, nullptr, 1, ""},
    {"Database", ID_NEW_DATABASE_BACKUP, TickDisk, nullptr, 1, ""},
    {"Image", ID_NEW_IMAGE_BACKUP, TickDisk, nullptr, 1, ""},
    {"System", ID_NEW_SYSTEM_BACKUP, TickDisk, nullptr, 1, ""},
    {"Share", ID_NEW_SHARE_BACKUP, TickDisk, nullptr, 1, ""},
};

INSTANTIATE_TEST_SUITE_P(Console, ShortBackup, testing::ValuesIn(kShortCases),
                         [](const auto& test) { return test.param.name; });

}  // namespace
