/*
 * Makes jobs in the console's windows, submits them, and checks the records that land in the
 * queue. The first tests read the job type, source and destination, reopen the queued job and
 * submit it again, expecting the same record in place of the old one. The last suite makes one job
 * directly and another by way of a different first choice, and compares their files along several
 * roads: the same window, the queue, a script and a template. Dialog expectations are set before
 * the command that opens the dialogs, and copies of records are taken before a later submit can
 * replace them.
 */
#include <algorithm>
#include <tuple>

#include "DT/devviews/views/GroupTree.h"
#include "DT/explorer/ExplorerIds.h"
#include "DT/explorer/panels/PanelIds.h"
#include "DT/jobwnd/security/SecurityIds.h"
#include "DT/jobwnd/submit/SubmitIds.h"
#include "DT/options/filters/FilterPageIds.h"
#include "DT/options/job/DestinationIds.h"
#include "DT/options/job/OperationIds.h"
#include "DT/platform/ColList.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/RestoreDialogs.h"
#include "host/treekit/TreeIds.h"
#include "tests/support/ConsoleFixture.h"
#include "tests/support/Driver.h"
#include "tests/support/JobComparison.h"
#include "tests/support/JobFixture.h"
#include "tests/support/OtherWindows.h"
#include "tests/support/TreePaths.h"

namespace {

constexpr UINT kConfirmPurge = 3873;

// The source step for windows with a disk tree. ToggleTick flips the state, so this belongs on a
// fresh window; a second call would take the tick away.
void TickDisk(ManagerJobWindow& window) {
    CDiskTreeWnd& tree = *window.SourceDiskTree();
    tree.ToggleTick(&ui::LocalItem(tree, "C:\\windows"));
}

// The source step for windows that read media; in the results it appears as "LIBRARY/TUESDAY/2".
void PickMedium(ManagerJobWindow& window) {
    PickTuesdaySession(window, "LIBRARY");
}

// A restore window is asked through GetDiskPath2, which also reports on the original location;
// that answer is not needed here. The other kinds use GetDiskPath.
CString DestinationPath(const ManagerJobWindow& window) {
    int original = FALSE;
    CDTExplorer& explorer = *window.GetDestWnd();
    return window.GetDType() == DType::Restore ? explorer.GetDiskPath2(original) : explorer.GetDiskPath();
}

void PickPath(ManagerJobWindow& window) {
    // The destination side is brought up before its tree is used.
    window.OnViewSrcDest(DTSIDE_DESTINATION);
    CDiskTreeWnd& tree = *window.DestinationDiskTree();
    tree.SelectItem(&ui::LocalItem(tree, "C:\\users"));
    // The explorer's path may follow the selection later, so the step waits for it. A submit
    // before that could go out with the earlier path.
    ui::WaitUntil([&] { return DestinationPath(window).Find("users") >= 0; });
}

// The first source, and after a blank the destination.
std::string Ends(const tagKSQJDATATRANSFER& job) {
    // Describes a node by its kind: the name of the first disk, or group, tape and session for a
    // tape node. Tape LIBRARY/TUESDAY with session 2 and no destination gives "LIBRARY/TUESDAY/2
    // none".
    const auto describe = [](const tagKSNODE& node) -> CString {
        if (node.kind != NodeKind::Tape) return node.Disks()[0].name;
        const tagKSDTAPE& tape = *node.FirstTape();
        return FormatString("%s/%s/%d", tape.groupName, tape.tapeName, tape.session);
    };
    // The job must have at least one source node, whereas a null destination is a normal case and
    // reads "none".
    return (describe(job.Nodes()[0]) + " " + (job.destination ? describe(*job.destination) : "none")).Str();
}

// One kind of job: how to fill its window and what its record must say. pickDestination is null
// where the test makes no choice of destination.
struct Case {
    const char* name;
    UINT command;
    void (*pickSource)(ManagerJobWindow&);
    void (*pickDestination)(ManagerJobWindow&);
    int jobType;
    const char* ends;
};

// Adds the submit step, with the dialogs that come with it, to the console fixture.
class SubmittedJob : public ConsoleFixture {
protected:
    // The window only decides which dialogs to expect: a confirmation for a purge, the security
    // dialog where there is a source disk tree, and the submit dialog in each case. The command
    // itself goes through the console.
    void Submit(const ManagerJobWindow& window) {
        if (window.GetMgrWndType() == MgrWndType::Purge) ui::ExpectMessage(kConfirmPurge);
        if (window.SourceDiskTree()) ui::ExpectDialog(IDD_SECURITY_INFO, [](ui::Window dialog) { dialog.Click(IDOK); });
        ui::ExpectDialog(IDD_SUBMIT_JOB, [](ui::Window dialog) {
            dialog.Click(IDC_SUBMIT_RUN_NOW);
            dialog.Click(IDOK);
        });
        Command(ID_JOB_RUN);
        // Lets messages that the submit left in the queue be handled before the caller reads the
        // job queue.
        ui::Pump();
    }
};

class JobOfKind : public SubmittedJob, public testing::WithParamInterface<Case> {};

TEST_P(JobOfKind, IsQueuedAndSurvivesBeingReopenedAndReplaced) {
    const Case& test = GetParam();
    // The job is made through the window exactly as the table row says, with the destination step
    // left out when it is null.
    ManagerJobWindow& window = NewJob(test.command);
    test.pickSource(window);
    if (test.pickDestination) test.pickDestination(window);
    Submit(window);
    EXPECT_EQ(static_cast<int>(LastQueuedJob()->jobType), test.jobType);
    EXPECT_EQ(Ends(*LastQueuedJob()), test.ends);

    // The job just submitted is at index 0. It is opened from the queue and submitted unchanged.
    Submit(OpenQueuedJob(Queue().at(0).number));
    // One entry means that the second submit replaced the first; two would mean that it was added
    // beside it.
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

// The generator puts the row's name in place of an index in the test name, so names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Console, JobOfKind, testing::ValuesIn(kCases),
                         [](const auto& test) { return test.param.name; });

// A NetWare scan or merge may count from a media sequence of a pool, or of none named: it starts at the sequence
// typed, whichever medium the group tree shows, and goes out the same when it is reopened and replaced. Reopened and
// started from a session instead, it keeps neither the sequence nor the pool.
TEST_F(SubmittedJob, ANetWareScanOrMergeStartsAtTheMediaSequenceTyped) {
    for (const UINT command : {ID_NEW_SCAN, ID_NEW_MERGE}) {
        for (const char* const pool : {"NWDAILY", ""}) {
            SCOPED_TRACE(testing::Message() << command << " from a sequence of \"" << pool << '"');
            ManagerJobWindow& window = NewJob(command, kNetWareServer);
            // This medium is selected as a distraction: its names must not turn up in the record,
            // where the typed pool or an empty one is expected.
            window.GetSrcWnd()->GetGroupTreeWnd()->SelectByName("AUTOLOAD", "BIRCH FULL");
            const ui::Window panel(*window.GetSrcWnd());
            panel.Check(IDC_SCAN_PANEL_ALL_SESSIONS, false);
            panel.Type(IDC_SCAN_PANEL_FIRST, "3");
            // Entry 1 makes the typed 3 a media sequence and entry 0 makes it a session. The
            // expected pairs show this: session 0 and sequence 3 here, session 5 and sequence 0 at
            // the end.
            panel.Select(IDC_SCAN_PANEL_START_KIND, 1);
            panel.Type(IDC_SCAN_PANEL_SEQUENCE_POOL, pool);
            // Checks the newest record of the NetWare server. An ASSERT in the lambda ends only
            // the lambda, and `road` tells which of the three submits failed.
            const auto expectStart = [](const char* road, int session, int sequence, const char* pool) {
                SCOPED_TRACE(road);
                const LoadedJob job = LastQueuedJob(kNetWareServer);
                ASSERT_TRUE(job && !job->Nodes().empty() && !job->Nodes()[0].Media().empty());
                // `medium` refers into `job`, which is kept as a local so that the record outlives
                // the comparison. A null pool name is compared as an empty text.
                const tagKSDMEDIA& medium = job->Nodes()[0].Media()[0];
                // No reach over all sessions: the job starts at a number.
                EXPECT_EQ(std::tuple(medium.tape.session, medium.tape.sequence,
                                     std::string(medium.poolName ? medium.poolName : ""),
                                     static_cast<DWORD>(medium.flags.bits)),
                          std::tuple(session, sequence, pool, DWORD{0}));
            };
            Submit(window);
            expectStart("the first submit", 0, 3, pool);
            // Jobs of earlier rounds may still be queued, so the one just submitted is found by
            // the highest number.
            DWORD number = 0;
            for (const QueuedJobInfo& queued : Queue(kNetWareServer)) number = std::max(number, queued.number);
            Submit(OpenQueuedJob(number, true, kNetWareServer));
            expectStart("the replace", 0, 3, pool);

            // The replaced job keeps its number, so the same number opens it a second time.
            ManagerJobWindow& reopened = OpenQueuedJob(number, true, kNetWareServer);
            const ui::Window reopenedPanel(*reopened.GetSrcWnd());
            // The start kind goes back to a session while the pool field is left alone. The final
            // check then shows that a pool loaded into the panel does not go out with a job that
            // starts from a session.
            reopenedPanel.Select(IDC_SCAN_PANEL_START_KIND, 0);
            reopenedPanel.Type(IDC_SCAN_PANEL_FIRST, "5");
            Submit(reopened);
            expectStart("the replace from a session", 5, 0, "");
        }
    }
}

// A backup of a kind without a destination tab, and for the quick one without the advanced page, reopens in the full
// backup window. What that window shows and the short one did not must not change the job: no pool appears, and the
// numbers of the advanced page stay as the job had them.
class ShortBackup : public JobOfKind {};

// Submits the short window's job, then the same job from the window that the queue opens for it,
// and compares the two records.
TEST_P(ShortBackup, KeepsWhatItsWindowNeverShowedWhenReopened) {
    const Case& test = GetParam();
    ManagerJobWindow& window = NewJob(test.command);
    test.pickSource(window);
    Submit(window);
    // The first record is loaded now, because the second submit takes its place in the queue.
    const LoadedJob first = LastQueuedJob();
    ASSERT_TRUE(first->destination && first->options);

    Submit(OpenQueuedJob(Queue().at(0).number));
    const LoadedJob again = LastQueuedJob();
    ASSERT_EQ(Queue().size(), 1U);
    ASSERT_TRUE(again->destination && again->options);
    // The optional keeps a missing name apart from an empty one: null becomes nullopt, which is
    // not equal to "". So a pool that turns from absent to empty is noticed.
    const auto pool = [](const tagKSQJDATATRANSFER& job) -> std::optional<std::string> {
        const char* const name = job.destination->Media().front().poolName;
        return name ? std::optional<std::string>(name) : std::nullopt;
    };
    EXPECT_EQ(pool(*again), pool(*first));
    // The numbers are put into one tuple, so a failure shows them side by side.
    const auto numbers = [](const tagDTOPTIONEX& options) {
        return std::tuple(options.windows2000Count, options.windows2000Choice, options.multiplexStreams,
                          options.multiplexChunkSize, options.multiplexBufferSize);
    };
    EXPECT_EQ(numbers(*again->options), numbers(*first->options));
}

// The expected texts are empty because this test reads only the command and the source step of a
// row.
constexpr Case kShortCases[] = {
    {"Quick", ID_NEW_QUICK_BACKUP, TickDisk, nullptr, 1, ""},
    {"Database", ID_NEW_DATABASE_BACKUP, TickDisk, nullptr, 1, ""},
    {"Image", ID_NEW_IMAGE_BACKUP, TickDisk, nullptr, 1, ""},
    {"System", ID_NEW_SYSTEM_BACKUP, TickDisk, nullptr, 1, ""},
    {"Share", ID_NEW_SHARE_BACKUP, TickDisk, nullptr, 1, ""},
};

// The same naming as above, with a table of its own, so the tests of JobOfKind don't run on these
// rows.
INSTANTIATE_TEST_SUITE_P(Console, ShortBackup, testing::ValuesIn(kShortCases),
                         [](const auto& test) { return test.param.name; });

// A job reopened, with one of its choices changed before it goes out again, goes out as a job that was made with the
// new choice from the start: what the operator gave up leaves nothing behind, on each road back to the queue.
struct ChoiceCase {
    // A row holds three steps. `compose` builds what both jobs share, then `given` or `changed`
    // adds the choice. A step must therefore set its choice fully, whatever the other one left in
    // the window.
    const char* name;
    UINT command;
    void (*compose)(CDTWnd&);
    void (*given)(CDTWnd&);    // the choice of the first submit
    void (*changed)(CDTWnd&);  // the one that takes its place
};

// The steps are static and public, so that the table below the class can hold their addresses. The
// protected part submits, saves and compares.
class ChangedChoice : public JobFixture, public testing::WithParamInterface<ChoiceCase> {
public:
    static void TickDrive(CDTWnd& job) {
        Tick(job, {"Windows Agents", "MAPLE", "C:"});
        // Gives the agent's node a user name along with the ticked drive.
        Item(*job.SourceDiskTree(), {"Windows Agents", "MAPLE"}).m_security->user = "operator";
    }
    // A folder of the catalog, which may go back where it came from.
    static void TickCatalogFolder(CDTWnd& job) {
        // The source side is switched to the catalog tree before that tree is fetched and ticked.
        job.GetSrcWnd()->SetMultiMode(DTMM_RESTORE_BY_TREE);
        CDBTreeWnd& catalog = *job.GetSrcWnd()->GetDBttWnd();
        catalog.ToggleTick(&ui::ItemAt(catalog, "Windows Systems|MAPLE|D:|Manifests"));
    }

    // A version found by a query of the catalog, in place of what the tree has ticked.
    static void ByQuery(CDTWnd& job) {
        CDTExplorer& source = *job.GetSrcWnd();
        // The mode is given as a constant but the combo box needs a position, so the explorer
        // translates one into the other.
        ui::Window(source).Select(IDC_EXPLORER_MODE, source.MapMModeToIndex(DTMM_RESTORE_BY_QUERY));
        CRSQueryDlg& query = *source.GetRSQueryWnd();
        const ui::Window pane(query);
        pane.SetText(IDC_CATALOG_PATTERN, ".xls");
        pane.SetText(IDC_CATALOG_MACHINE, "al*");
        // The query runs after both fields are filled, and its results must be there before a row
        // can be checked. Index 1 is the second row, so the query has to find at least two
        // versions.
        query.DoQueryPopup();
        ListView_SetCheckState(pane.Item(IDC_CATALOG_RESULTS).Handle(), 1, TRUE);
    }

    // Checking this one box is the whole choice; the two steps below clear it before they pick a
    // place.
    static void OriginalLocation(CDTWnd& job) { DestinationTab(job).Check(IDC_PATH_PANEL_ORIGINAL, true); }
    static void AnotherFolder(CDTWnd& job) {
        DestinationTab(job).Check(IDC_PATH_PANEL_ORIGINAL, false);
        CDiskTreeWnd& tree = *job.DestinationDiskTree();
        tree.SelectItem(&ui::LocalItem(tree, "C:\\users"));
        int original = FALSE;
        // Waits until the explorer reports the folder, as a submit right after the selection could
        // still carry the old destination.
        ui::WaitUntil([&] { return job.GetDestWnd()->GetDiskPath2(original).Find("users") >= 0; });
    }
    // A drive of an agent, which is another kind of destination than a folder of this machine.
    static void AgentDrive(CDTWnd& job) {
        DestinationTab(job).Check(IDC_PATH_PANEL_ORIGINAL, false);
        CDiskTreeWnd& tree = *job.DestinationDiskTree();
        *Item(tree, {"Windows Agents", "MAPLE"}).m_security = {"operator", "secret", {}};
        // The drive is selected after the agent has its account, so the account is already in
        // place when the selection is handled.
        tree.SelectItem(&Item(tree, {"Windows Agents", "MAPLE", "C:"}));
        int original = FALSE;
        ui::WaitUntil([&] { return job.GetDestWnd()->GetDiskPath2(original).Find("MAPLE") >= 0; });
    }
    static void Overwriting(CDTWnd& job) { OnPage(job, ID_JOB_OPTIONS, IDD_DESTOPT_PAGE, IDC_DESTOPT_OVERWRITE, true); }
    static void Skipping(CDTWnd& job) { OnPage(job, ID_JOB_OPTIONS, IDD_DESTOPT_PAGE, IDC_DESTOPT_SKIP, true); }
    static void Library(CDTWnd& job) { ChooseGroup(job, "LIBRARY"); }
    // Both pool steps go through the same group, so the two jobs of a case differ in the pool name
    // alone.
    static void Pooled(CDTWnd& job) { Pool(job, "WEEKLY"); }
    static void Unpooled(CDTWnd& job) { Pool(job, ""); }
    static void Vault(CDTWnd& job) { ChooseGroup(job, "VAULT"); }
    static void Multistreamed(CDTWnd& job) { Streamed(job, true); }
    static void NotMultistreamed(CDTWnd& job) { Streamed(job, false); }
    // The box says to skip the estimate, so the estimated job is the one with the box cleared.
    static void Estimated(CDTWnd& job) {
        OnPage(job, ID_JOB_OPTIONS, IDD_OPERATION_PAGE, IDC_OPER_SKIP_ESTIMATE, false);
    }
    static void NotEstimated(CDTWnd& job) {
        OnPage(job, ID_JOB_OPTIONS, IDD_OPERATION_PAGE, IDC_OPER_SKIP_ESTIMATE, true);
    }
    static void Unfiltered(CDTWnd& job) { Filter(job, ""); }
    static void Filtered(CDTWnd& job) { Filter(job, "*.tmp"); }
    static void TuesdaySession(CDTWnd& job) { PickTuesdaySession(job, "LIBRARY"); }
    static void AllSessions(CDTWnd& job) { ui::Window(*job.GetSrcWnd()).Check(IDC_SCAN_PANEL_ALL_SESSIONS, true); }
    // Clears the reach over all sessions before the first session is typed, the reverse of the
    // step above.
    static void FromASession(CDTWnd& job) {
        const ui::Window panel(*job.GetSrcWnd());
        panel.Check(IDC_SCAN_PANEL_ALL_SESSIONS, false);
        panel.Type(IDC_SCAN_PANEL_FIRST, "3");
    }
    // Entry 0 of the rule list is the single run and entry 2 a repeated one.
    static void Once(CDTWnd& job) { ScheduleTab(job).Select(IDC_SCHEDULE_RULE, 0); }
    static void Repeated(CDTWnd& job) { ScheduleTab(job).Select(IDC_SCHEDULE_RULE, 2); }

protected:
    // The windows that the roads open besides the submit dialog: the accounts, the progress of a submit. A message is
    // a failure.
    void SetUp() override {
        ui::AnswerOtherWindows([](ui::Window window) {
            // Message boxes are tested first, because they can have an OK button too. In the other
            // order an unexpected message would be clicked away and the test would pass.
            if (ui::IsMessageBox(window)) {
                char text[512] = "";
                ::GetDlgItemText(window.Handle(), 0xFFFF, text, sizeof text);
                ADD_FAILURE() << "Unexpected message: " << text;
            } else if (window.Has(IDOK)) {
                window.Click(IDOK);
            }
        });
    }

    // Submits the job, and keeps a copy of the record that it queued: the one that it replaced, or else the new one,
    // which has the highest number.
    std::filesystem::path Submitted(CDTWnd& job, bool isNew, const std::string& name, DWORD replaced = 0) {
        // The values are captured by copy, so the script does not depend on the parameters'
        // lifetime.
        ui::ExpectDialog(IDD_SUBMIT_JOB, [=](ui::Window dialog) {
            // A new job needs a description and a run time, and fixed ones keep the compared
            // records alike. A job opened from the queue or a script goes out with what it brought
            // along.
            if (isNew) {
                dialog.SetText(IDC_SUBMIT_DESCRIPTION, "Changed choice");
                ChooseRunTime(dialog, {2031, 5, 0, 17, 22, 30, 15, 0});
            }
            dialog.Click(IDOK);
        });
        Run(job);
        DWORD number = replaced;
        // 0 stands for no replaced job, and the new one is then found by the highest number.
        // `isNew` is a separate question: a job from a script brings its own description and still
        // gets a new number.
        if (replaced == 0) {
            for (const QueuedJobInfo& queued : Queue()) number = std::max(number, queued.number);
        }
        // The record is copied out of the queue, so a later replace can't alter it. copy_file
        // fails on an existing target, so each name may be used once in a test.
        const std::filesystem::path copy = sandbox::Folder() / (name + ".job");
        std::filesystem::copy_file(jobs::QueuedJobFile(kWindowsServer, number), copy);
        m_number = number;
        return copy;
    }

    // Reports each difference as a failure of its own, so one run shows them together. The road
    // tells the comparison how the second job came about; `how` replaces its name in the report
    // when the road's own name would mislead.
    static void ExpectSame(const std::filesystem::path& made, const std::filesystem::path& again, jobs::Road road,
                           std::string_view how = {}) {
        for (const std::string& fault : jobs::JobFileDifferences(made, again, road, jobs::kFieldsThatMustChange)) {
            ADD_FAILURE() << (how.empty() ? jobs::RoadName(road) : how) << ": " << fault;
        }
    }

    // Serves both scripts and templates; the command decides. The expectations are verified at
    // once, so a file dialog that did not come up is blamed on this save and not on a later step.
    static void SaveAs(CDTWnd& job, const std::filesystem::path& file, UINT command = ID_JOB_SAVE_AS) {
        ExpectFileDialog(file, "Changed choice");
        Send(job, command);
        ui::VerifyExpectations();
    }

    DWORD m_number = 0;

private:
    // Typing an empty pool is how an earlier pool is given up, so the text is set in both cases.
    static void Pool(CDTWnd& job, const char* pool) {
        ChooseGroup(job, "LIBRARY");
        DestinationTab(job).SetText(IDC_PANEL_POOL, pool);
    }

    // Switching off is done before the group is chosen and switching on after it. The pool is
    // written last either way, so going back to a plain job clears the STREAMS entered before.
    static void Streamed(CDTWnd& job, bool on) {
        const ui::Window tab = DestinationTab(job);
        if (!on) tab.Check(IDC_GROUP_PANEL_MULTISTREAM, false);
        ChooseGroup(job, "LIBRARY");
        if (on) tab.Check(IDC_GROUP_PANEL_MULTISTREAM);
        tab.SetText(IDC_PANEL_POOL, on ? "STREAMS" : "");  // a multistreamed job needs one
    }

    // Sets the check box on the page of the sheet that the command opens.
    static void OnPage(CDTWnd& job, UINT command, UINT page, int id, bool checked) {
        ui::ExpectSheet([=](ui::Window sheet) {
            auto& pages = sheet.As<CPropertySheet>();
            for (int index = 0; index < pages.GetPageCount(); ++index) {
                // Pages are recognized by their template id, since their positions differ from
                // sheet to sheet.
                if (pages.GetPage(index)->GetTemplateId() != page) continue;
                // The page is activated first, because its check box has no window before that.
                pages.SetActivePage(index);
                ui::Window(*pages.GetPage(index)).Check(id, checked);
            }
            sheet.Click(IDOK);
        });
        Send(job, command);
        ui::VerifyExpectations();
    }

    // The job's file filter holds the one rule of `pattern`, or none.
    static void Filter(CDTWnd& job, const char* pattern) {
        // Brings the filter to a known state: it deletes the rules that are there, then adds the
        // one wanted. A reopened job may arrive with a rule from its first choice, and adding
        // alone would leave both.
        ui::ExpectSheet([=](ui::Window sheet) {
            const ui::Window page = *sheet.As<CPropertySheet>().GetPage(0);
            const ui::Window rules = page.Item(IDC_FILTER_RULES).As<CColList>().GetListBox();
            // The click goes to the middle of the first row; with rows 16 pixels high that is y =
            // 8. A real click is used because selecting through LB_SETCURSEL sends the page no
            // notice of the new selection.
            const int height = static_cast<int>(::SendMessage(rules.Handle(), LB_GETITEMHEIGHT, 0, 0));
            // Each round deletes the top rule and the next one moves up, so the same point serves
            // until the list is empty.
            while (::SendMessage(rules.Handle(), LB_GETCOUNT, 0, 0) > 0) {
                rules.ClickAt({10, height / 2});
                page.Click(IDC_FILTER_DELETE);
            }
            // An empty pattern stands for no rule, so the list stays empty.
            if (*pattern != '\0') {
                page.Type(IDC_FILTER_PATTERN, pattern);
                page.Click(IDC_FILTER_ADD);
            }
            sheet.Click(IDOK);
        });
        Send(job, ID_JOB_FILTER);
        ui::VerifyExpectations();
    }
};

TEST_P(ChangedChoice, GoesOutAsAJobMadeWithTheNewChoice) {
    const ChoiceCase& test = GetParam();
    // The model for the comparisons: this job takes the new choice at once and never sees the
    // first one.
    CDTWnd& direct = NewJob(test.command);
    test.compose(direct);
    test.changed(direct);
    const std::filesystem::path made = Submitted(direct, true, "made");
    const std::filesystem::path madeScript = sandbox::Folder() / "made.ksx";
    SaveAs(direct, madeScript);
    Send(direct, ID_JOB_CLOSE);

    CDTWnd& first = NewJob(test.command);
    test.compose(first);
    test.given(first);
    const std::filesystem::path given = Submitted(first, true, "given");
    // If both choices gave the same record, the comparisons below would pass without proving
    // anything. The files are compared here without allowing for differences.
    ASSERT_FALSE(jobs::JobFileDifferences(made, given, 0, {}).empty()) << "the two choices make the same job";
    // Kept now, because the next submit stores its own number in m_number.
    const DWORD number = m_number;
    const std::filesystem::path script = sandbox::Folder() / "given.ksx";
    SaveAs(first, script);
    const std::filesystem::path templateFile = sandbox::Folder() / "given.kst";
    // The script and the template are saved while the window still has the first choice, so those
    // roads also start from what is to be given up.
    SaveAs(first, templateFile, ID_SAVE_TEMPLATE);
    // The window that submitted it may submit another job, with the choice changed.
    test.changed(first);
    ExpectSame(made, Submitted(first, true, "again"), jobs::kScript, "changed and submitted again from its window");
    Send(first, ID_JOB_CLOSE);

    CDTWnd& reopened = OpenQueuedJob(number);
    test.changed(reopened);
    // The number goes along as the replaced job, so the copy is taken from that record and not
    // from the newest one, which came from the window above.
    ExpectSame(made, Submitted(reopened, false, "replaced", number), jobs::kQueueReplace);
    Send(reopened, ID_JOB_CLOSE);

    CDTWnd& opened = OpenJobFile(script.string().c_str());
    test.changed(opened);
    ExpectSame(made, Submitted(opened, false, "script"), jobs::kScript);
    const std::filesystem::path changedScript = sandbox::Folder() / "changed.ksx";
    SaveAs(opened, changedScript);
    // The changed job is also saved as a script again and compared with the model's script, so the
    // file road is checked apart from the queue.
    ExpectSame(madeScript, changedScript, jobs::kScript);
    Send(opened, ID_JOB_CLOSE);

    CDTWnd& fromTemplate = OpenJobFile(templateFile.string().c_str());
    // On this road the source is picked anew before the choice is changed, and the submit dialog
    // is filled in as for a new job.
    test.compose(fromTemplate);
    test.changed(fromTemplate);
    ExpectSame(made, Submitted(fromTemplate, true, "template"), jobs::kFromTemplate);
}

// Many choices appear twice with `given` and `changed` swapped, as with "IntoAPool" and
// "NoLongerIntoAPool". Setting a value and clearing it are separate risks: a forgotten reset shows
// up only in the second direction.
constexpr ChoiceCase kChoiceCases[] = {
    {"RestoreElsewhere", ID_NEW_RESTORE, ChangedChoice::TickCatalogFolder, ChangedChoice::OriginalLocation,
     ChangedChoice::AnotherFolder},
    {"RestoreToTheOriginalLocation", ID_NEW_RESTORE, ChangedChoice::TickCatalogFolder, ChangedChoice::AnotherFolder,
     ChangedChoice::OriginalLocation},
    {"RestoreToAnAgent", ID_NEW_RESTORE, ChangedChoice::TickCatalogFolder, ChangedChoice::AnotherFolder,
     ChangedChoice::AgentDrive},
    {"RestoreToThisMachine", ID_NEW_RESTORE, ChangedChoice::TickCatalogFolder, ChangedChoice::AgentDrive,
     ChangedChoice::AnotherFolder},
    {"RestoreSkippingWhatIsThere", ID_NEW_RESTORE, ChangedChoice::TickCatalogFolder, ChangedChoice::Overwriting,
     ChangedChoice::Skipping},
    // The query takes no file filter, whatever the tree's restore took before.
    {"RestoreByQuery", ID_NEW_RESTORE, ChangedChoice::TickCatalogFolder, ChangedChoice::Filtered,
     ChangedChoice::ByQuery},
    {"IntoAPool", ID_NEW_BACKUP, ChangedChoice::TickDrive, ChangedChoice::Unpooled, ChangedChoice::Pooled},
    {"NoLongerIntoAPool", ID_NEW_BACKUP, ChangedChoice::TickDrive, ChangedChoice::Pooled, ChangedChoice::Unpooled},
    {"AnotherGroup", ID_NEW_BACKUP, ChangedChoice::TickDrive, ChangedChoice::Library, ChangedChoice::Vault},
    {"Multistreamed", ID_NEW_BACKUP, ChangedChoice::TickDrive, ChangedChoice::NotMultistreamed,
     ChangedChoice::Multistreamed},
    {"NoLongerMultistreamed", ID_NEW_BACKUP, ChangedChoice::TickDrive, ChangedChoice::Multistreamed,
     ChangedChoice::NotMultistreamed},
    {"NoLongerEstimated", ID_NEW_BACKUP, ChangedChoice::TickDrive, ChangedChoice::Estimated,
     ChangedChoice::NotEstimated},
    {"EstimatedAgain", ID_NEW_BACKUP, ChangedChoice::TickDrive, ChangedChoice::NotEstimated, ChangedChoice::Estimated},
    {"Filtered", ID_NEW_BACKUP, ChangedChoice::TickDrive, ChangedChoice::Unfiltered, ChangedChoice::Filtered},
    {"NoLongerFiltered", ID_NEW_BACKUP, ChangedChoice::TickDrive, ChangedChoice::Filtered, ChangedChoice::Unfiltered},
    {"Repeated", ID_NEW_BACKUP, ChangedChoice::TickDrive, ChangedChoice::Once, ChangedChoice::Repeated},
    {"NoLongerRepeated", ID_NEW_BACKUP, ChangedChoice::TickDrive, ChangedChoice::Repeated, ChangedChoice::Once},
    {"MergeFromASession", ID_NEW_MERGE, ChangedChoice::TuesdaySession, ChangedChoice::AllSessions,
     ChangedChoice::FromASession},
    {"MergeOverAllSessions", ID_NEW_MERGE, ChangedChoice::TuesdaySession, ChangedChoice::FromASession,
     ChangedChoice::AllSessions},
};

// Each row runs the whole test once, under the row's name.
INSTANTIATE_TEST_SUITE_P(Console, ChangedChoice, testing::ValuesIn(kChoiceCases),
                         [](const auto& test) { return test.param.name; });

}  // namespace
