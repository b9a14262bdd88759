/*
 * Drives jobs from their window through the checks, the packaging and the submit dialog into the
 * queue, and looks at what arrives there. A test prepares a job, announces the messages and
 * dialogs that it expects, and only then runs the job, because those windows are modal and are
 * answered while the call is still going on. Refusals are checked by an empty queue and a header
 * that holds no packaged records. Accepted jobs are read back from the queue, and several are
 * opened from there and submitted again to show that nothing changes on the way.
 */
#include <richedit.h>

#include "DT/common/SharedIds.h"
#include "DT/devviews/views/GroupTree.h"
#include "DT/jobwnd/order/OrderIds.h"
#include "DT/jobwnd/submit/RunProgressDialog.h"
#include "DT/platform/BackupPageIds.h"
#include "DT/platform/Catalog.h"
#include "DT/platform/Engines.h"
#include "DT/platform/RotationPages.h"
#include "DT/platform/Tools.h"
#include "host/backup/BackupPageControls.h"
#include "host/treekit/TreeIds.h"
#include "tests/support/Gallery.h"
#include "tests/support/JobFixture.h"

namespace {

namespace faults = host::faults;

// The third field of a SYSTEMTIME is the day of the week, so the 17 is the day: 17 May 2031,
// 22:30:15.
constexpr SYSTEMTIME kLater{2031, 5, 0, 17, 22, 30, 15, 0};

class SubmitRoad : public JobFixture {
protected:
    // Nothing is queued, and nothing stays packaged.
    static void ExpectRefused(CDTWnd& job) {
        // The queue is that of the job's own server, and it must be entirely empty. The check
        // therefore suits a test only as long as nothing has been queued on that server.
        EXPECT_TRUE(Queue(job.GetServerName()).empty());
        EXPECT_EQ(job.Header().nodes, nullptr);
        EXPECT_EQ(job.Header().destination, nullptr);
    }

    static void RunInto(CDTWnd& job, UINT message, int answer = IDOK) {
        // For refusals that come from Run itself, before there is a submit dialog to confirm.
        ui::ExpectMessage(message, answer);
        Run(job);
        ExpectRefused(job);
    }

    // OK in the submit dialog shows the message and leaves the dialog open.
    static void ConfirmInto(CDTWnd& job, UINT message, bool runNow = true) {
        Submit(job, [=](ui::Window dialog) {
            // The choice of time matters because some checks apply only to a job that runs now,
            // and others give a different message for a later one.
            if (!runNow) ChooseRunTime(dialog, kLater);
            ui::ExpectMessage(message);
            dialog.Click(IDOK);
        });
        ExpectRefused(job);
    }

    // A backup with a stream for each drive of LIBRARY, until its sources are grouped.
    CDTWnd& MultistreamedBackup() {
        CDTWnd& job = ReadyBackup();
        const ui::Window panel = DestinationTab(job);
        // A multistreamed job without a pool is refused, so the pool is filled in along with the
        // tick.
        panel.Check(IDC_GROUP_PANEL_MULTISTREAM);
        panel.SetText(IDC_PANEL_POOL, "DAILY");
        return job;
    }

    // In the order dialog: a new group 1, with the one ticked drive in it.
    static void GroupTheDrive(ui::Window order) {
        // Selecting the node and not its drive is enough, since the drive goes along into the
        // group. Entry 1 of the list is the new group, after the entry for no group. Closing the
        // dialog is left to the caller.
        order.Click(IDC_ORDER_NEW_GROUP);
        const ui::Window tree = order.Item(IDC_ORDER_TREE);
        TreeView_SelectItem(tree.Handle(), tree.TreeItem({"Not grouped", "MAPLE ( 10.20.0.11 )"}));
        order.Select(IDC_ORDER_GROUP_LIST, 1);
    }

    static auto Streams(const LoadedJob& job) {
        // The tuple holds copies of the values, so the result stays valid when the job passed in
        // is a temporary.
        const tagDTOPTIONEX& options = *job->options;
        return std::tuple(options.streamMode, options.sourceGroupCount, options.streamCount);
    }

    static void SubmitForLater(CDTWnd& job) {
        // A job queued for later brings up the progress dialog, which has to be announced before
        // Submit starts.
        ui::ExpectDialog(IDD_RUN_PROGRESS);
        Submit(job, [](ui::Window dialog) {
            ChooseRunTime(dialog, kLater);
            dialog.Click(IDOK);
        });
    }

    static ui::Window ChooseRotation(CDTWnd& job, const char* pool, int scheme = IDC_BK_ROTATION_SIMPLE) {
        const ui::Window tab = ScheduleTab(job);
        // A second call for the same job finds the rotation page already active and changes only
        // its scheme and pool. The page is returned so that a test can go on to set its days.
        if (!job.ActiveRotationPage()) tab.Click(IDC_SCHEDULE_USE_ROTATION);
        const ui::Window page = *job.ActiveRotationPage();
        page.Click(scheme);
        page.SetText(IDC_BK_ROTATION_POOL, pool);
        return page;
    }

    // The engines are a mask of bits from EngineBit. Engines stopped here stay stopped for the
    // following submits, until StartEngines or an accepted offer to start them.
    static void StopEngines(const char* server, DWORD engines) {
        ksChangeKestruneServerStatus(nullptr, engines, EngineState::Stopped, server, {}, nullptr, 0, 0);
    }

    static void StartEngines(const char* server, DWORD engines) {
        ksChangeKestruneServerStatus(nullptr, engines, EngineState::Running, server, {}, nullptr, 0, 0);
    }

    static bool PoolExists(const char* name) {
        // Asks only the Windows server's database, so it says nothing about a pool of the NetWare
        // server.
        return KSDBMediaPoolExists(ksGetDBHandle(kWindowsServer, ServerType::Windows), name);
    }
};

// After a job that runs later is queued, a meter fills in a second, names each stage as it passes, and closes with OK.
TEST_F(SubmitRoad, TheRunProgressNamesEachStageAndClosesByItself) {
    CDTWnd& job = ReadyBackup();
    using Stages = std::vector<std::string>;
    const Stages forNew{"Preparing the job", "Contacting the job queue", "Adding the job", "The job is in the queue"};
    const Stages forQueued{"Preparing the job", "Contacting the job queue", "Updating the job",
                           "The job has been updated"};
    for (const bool queuedJob : {false, true}) {
        const Stages& expected = queuedJob ? forQueued : forNew;
        Stages shown;
        ui::ExpectDialog(IDD_RUN_PROGRESS, [&](ui::Window dialog) {
            // Neither key may end the dialog early: the stages and the time checked below would
            // then fall short.
            dialog.Press(VK_ESCAPE);
            dialog.Press(VK_RETURN);
            // The text is sampled at each poll and noted only when it differs from the last one,
            // so a stage that lasts for many polls is listed once. Waiting ends when the dialog
            // has left its modal loop by itself.
            ui::WaitUntil([&] {
                const std::string text = dialog.Text(IDC_RUN_PROGRESS_METER);
                if (shown.empty() || shown.back() != text) shown.push_back(text);
                return !dialog.As<CDialog>().IsModalRunning();
            });
        });
        const DWORD start = ::GetTickCount();
        EXPECT_EQ(CDTRunProgressDlg(&job, queuedJob).DoModal(), IDOK);
        // Sixty ticks of 20 ms are nominally 1200 ms; the lower bound leaves room for the coarse
        // timer. The unsigned difference stays right even when the tick count wraps around.
        EXPECT_GE(::GetTickCount() - start, 1000U) << "sixty ticks of 20 ms";
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(SubmitRoad, EndsWithoutRightsSourcesOrConfirmation) {
    CDTWnd& backup = NewJob();
    RunInto(backup, IDS_JOB_NO_SOURCE);
    RunInto(NewJob(ID_NEW_PURGE), IDS_JOB_ASK_PURGE, IDCANCEL);

    // The backup still has no source, yet the refusal is now about rights, so the rights are
    // checked before the sources.
    faults::Fail("ksCheckRights");
    ui::ExpectMessage(kWindowsServer);  // the console's own refusal
    Run(backup);
}

// The same window goes through four stops in turn: at the security dialog, in packaging, in the
// submit dialog and at the queue. After each one the packaged records must be gone again, so that
// the next try starts afresh.
TEST_F(SubmitRoad, WorksAtTheSecondTryAfterEveryKindOfStop) {
    CDTWnd& job = ReadyBackup();
    ui::ExpectDialog(IDD_SECURITY_INFO, [](ui::Window dialog) { dialog.Click(IDCANCEL); });
    Run(job);
    ExpectRefused(job);

    faults::Fail("PackageTogether", 1);
    ExpectSecurity();
    RunInto(job, IDS_PACKAGE_NO_MEMORY);

    Submit(job, [](ui::Window dialog) { dialog.Click(IDCANCEL); });
    ExpectRefused(job);

    // Fails one call only. The submit after this one goes through with nothing else changed.
    faults::Fail("AddQueueJob", 1);
    ui::ExpectMessage(IDS_HOST_SUBMIT_FAILED);
    Submit(job);
    ExpectRefused(job);

    Submit(job);
    // A start time of 0 stands for a job that runs at once.
    EXPECT_EQ(LastQueuedJob()->startTime, 0UL);
}

// The first volume of a Windows backup goes out without the bits of its options that only packaging uses.
TEST_F(SubmitRoad, TheFirstVolumeLosesThePackagingBitsOfItsOptions) {
    CDTWnd& job = ReadyBackup();
    CTreeItem& volume = Item(*job.SourceDiskTree(), {"Windows Agents", "MAPLE", "C:"});
    ASSERT_EQ(volume.m_type, ItemType::AgentVolume);
    // The top four bits are to disappear and 0x100 is to stay, which shows that the options are
    // masked and not simply cleared.
    volume.EnsureAgentData().flags.bits = 0xF0000100;
    Submit(job);
    EXPECT_EQ(LastQueuedJob()->nodes[0].Disks()[0].options, 0x100UL);
}

TEST_F(SubmitRoad, StreamOptionsNeedAPoolAndExcludeImages) {
    CDTWnd& job = ReadyBackup();
    DestinationTab(job).Check(IDC_GROUP_PANEL_MULTISTREAM);
    RunInto(job, IDS_JOB_STREAMS_NEED_POOL);

    // The job still multistreams without a pool, but with an image among its sources and
    // multiplexing ticked, it is that conflict which is reported.
    Item(*job.SourceDiskTree(), {"Windows Agents", "MAPLE", "C:"}).EnsureAgentData().image = true;
    DestinationTab(job).Check(IDC_GROUP_PANEL_MULTIPLEX);
    RunInto(job, IDS_JOB_MULTIPLEX_WITH_IMAGE);
}

// The description is offered in the dialog and goes into the queued record, while the window's own
// job keeps its empty one.
TEST_F(SubmitRoad, AMultiplexedJobIsAnnouncedAndNamed) {
    CDTWnd& job = ReadyBackup();
    DestinationTab(job).Check(IDC_GROUP_PANEL_MULTIPLEX);
    Submit(job, [](ui::Window dialog) {
        EXPECT_EQ(dialog.Text(IDC_SUBMIT_DESCRIPTION), "Multiplexing job");
        // The fault makes the first OK end in a message with the dialog still open; the second OK
        // then queues the job.
        faults::Fail("TSIExecuteCommand", 1, 2);
        ui::ExpectMessage(IDS_JOB_GROUP_NOT_READY);
        dialog.Click(IDOK);
        dialog.Click(IDOK);
    });
    const LoadedJob queued = LastQueuedJob();
    EXPECT_STREQ(queued->description, "Multiplexing job");
    EXPECT_NE(queued->options->multiplexStamp, 0UL);
    // Multiplexing leaves its own stamp in the options and does not set the multistreaming flag of
    // the job.
    EXPECT_FALSE(queued->flags.Has(JobFlag::Multistreaming));
    EXPECT_EQ(job.Job().m_description, "");
}

TEST_F(SubmitRoad, AGroupOfDisksCannotMultiplex) {
    CDTWnd& job = ReadyBackup();
    // The refusal already comes from Run, so no submit dialog is announced here.
    job.GetDestWnd()->GetGroupTreeWnd()->SelectByName("FASTDISK", "*");
    DestinationTab(job).Check(IDC_GROUP_PANEL_MULTIPLEX);
    ui::ExpectMessage(IDS_CONSOLE_NO_MULTIPLEXING);
    Run(job);
    ExpectRefused(job);
}

// Only the tape server knows which groups can multiplex. While its engine is down, a job for later is queued without
// the question; the same job is refused once the engine runs and can say that its group cannot.
TEST_F(SubmitRoad, WhetherAGroupCanMultiplexIsAskedOnlyOfARunningEngine) {
    CDTWnd& job = ReadyBackup("MIRROR");
    DestinationTab(job).Check(IDC_GROUP_PANEL_MULTIPLEX);
    StopEngines(kWindowsServer, EngineBit(Engine::Tape));
    SubmitForLater(job);
    ASSERT_EQ(Queue().size(), 1U);
    EXPECT_TRUE(LastQueuedJob()->options->flags.Has(OptionFlag::Multiplexing));

    StartEngines(kWindowsServer, EngineBit(Engine::Tape));
    // The job from the first half is still in the queue, so ExpectRefused would not fit; the empty
    // destination alone shows that this run was given up.
    CDTWnd& reopened = OpenQueuedJob(Queue().back().number);
    ui::ExpectMessage(IDS_CONSOLE_NO_MULTIPLEXING);
    Run(reopened);
    EXPECT_EQ(reopened.Header().destination, nullptr);
}

TEST_F(SubmitRoad, TheGroupMustBeAbleToTakeTheJob) {
    CDTWnd& job = ReadyBackup("LIB*");
    // A pattern is refused for a job that runs now, because it needs a definite group at once. The
    // same pattern form is accepted further down for a later job.
    ConfirmInto(job, IDS_JOB_WILDCARD_GROUP_RUN_NOW);
    ChooseGroup(job, "SPARE");  // its drive is offline
    // The same offline drive gives two different messages, one for a job that runs now and one for
    // a later job.
    ConfirmInto(job, IDS_JOB_GROUP_NOT_READY);
    ConfirmInto(job, IDS_SUBMIT_GROUP_UNUSABLE, false);

    ChooseGroup(job, "SPAR?");
    SubmitForLater(job);
    EXPECT_EQ(Queue().size(), 1U) << "a pattern is resolved when the job runs";
    // SPARES differs from the offline SPARE by one letter but matches no group, so its device
    // state does not count against the job.
    ChooseGroup(job, "SPARES");
    SubmitForLater(job);
    EXPECT_EQ(Queue().size(), 2U) << "a name that no group bears is left to the server, and not judged by all devices";
}

// The console's backup window with the module's own medium hook, which gives the tape node no record.
class BackupWithoutMedium : public ManagerJobWindow {
public:
    BackupWithoutMedium() : ManagerJobWindow(*FindJobKind(ID_NEW_BACKUP), {}, 1) {}
    // Calls the implementation of CDTWnd by name and so goes past the one that ManagerJobWindow
    // would use.
    tagKSDTAPE* XPackageTapeDevice(DWORD* count) override { return CDTWnd::XPackageTapeDevice(count); }
};

// Queued, such a backup would name no device group and no media, and the submit dialog would show both empty.
TEST_F(SubmitRoad, ABackupWhoseDestinationNamesNoMediumIsNeverQueued) {
    auto* const job = new BackupWithoutMedium;  // it deletes itself with its window
    ASSERT_TRUE(
        job->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, &Frame()));
    // The fixture's helpers for new jobs build the console's own window, so this one is created
    // and started by hand before its sources can be ticked.
    job->Startup();
    Tick(*job, {"Windows Agents", "MAPLE", "C:"});
    ChooseGroup(*job, "LIBRARY");
    // Leaves the destination tab, so that the tab checked at the end can only be the work of the
    // refusal.
    Send(*job, ID_JOB_VIEW_SOURCE);
    ui::ExpectMessage("This backup names no device group and no media to write to, so it has not been submitted.");
    Run(*job);
    ExpectRefused(*job);
    EXPECT_EQ(job->GetCurrentTab(), DTSIDE_DESTINATION);
    // Closing destroys the window and with it the object, so the pointer must not be used after
    // this.
    job->SendMessage(WM_CLOSE);
}

TEST_F(SubmitRoad, RefusesALongDescriptionAndATimeItCannotStore) {
    Submit(ReadyBackup(), [](ui::Window dialog) {
        // The limit is 40 characters: 41 are refused with a message that names the limit, and
        // exactly 40 are stored in full.
        dialog.SetText(IDC_SUBMIT_DESCRIPTION, std::string(41, 'x'));
        ui::ExpectMessage("40");
        dialog.Click(IDOK);
        dialog.SetText(IDC_SUBMIT_DESCRIPTION, std::string(40, 'x'));

        // The year 2040 lies beyond what a signed 32-bit count of seconds since 1970 can hold.
        // Saving checks the date just as OK does, so none of the three buttons lets it through.
        ChooseRunTime(dialog, {2040, 1, 0, 1, 12, 0, 0, 0});
        for (const int button : {IDOK, IDC_SUBMIT_SAVE, IDC_SUBMIT_SAVE_TEMPLATE}) {
            ui::ExpectMessage(IDS_INVALID_DATE);
            dialog.Click(button);
        }
        // Choosing to run now clears the hold and disables it, and the date that was refused no
        // longer matters, so the OK below succeeds.
        dialog.Click(IDC_SUBMIT_HOLD);
        dialog.Click(IDC_SUBMIT_RUN_NOW);
        EXPECT_FALSE(dialog.IsChecked(IDC_SUBMIT_HOLD) || dialog.IsEnabled(IDC_SUBMIT_HOLD));
        dialog.Click(IDOK);
    });
    EXPECT_EQ(LastQueuedJob()->description, std::string(40, 'x'));
}

TEST_F(SubmitRoad, AWeeklyJobWithoutDaysIsNeverQueued) {
    CDTWnd& job = ReadyBackup();
    const ui::Window schedule = ScheduleTab(job);
    schedule.Select(IDC_SCHEDULE_RULE, 2);
    // Clears every day, whatever was ticked before, so that the weekly rule has no day left to run
    // on.
    for (int day = IDC_SCHEDULE_FIRST_DAY; day <= IDC_SCHEDULE_LAST_DAY; ++day) schedule.Check(day, false);
    ConfirmInto(job, 3548, false);
}

TEST_F(SubmitRoad, AsksBeforeAJobThatDeletesFiles) {
    // Each row gives the window's type, its flags and which warnings are due. In these rows
    // 0x10000 and 0x40000 warn about the source files of a backup, and 0x20000 warns about the
    // destination, but only for a copy. A copy with 0x60000 therefore gets both warnings in one
    // message, and a restore gets none whatever its flags are.
    const struct {
        DType type;
        DWORD flags;
        bool source, mirror;
    } kCases[] = {{DType::Backup, 0x10000, true, false},
                  {DType::Backup, 0x20000, false, false},
                  // The wish of a short backup reopened in the full window, or of the Unix operation page.
                  {DType::Backup, 0x60000, true, false},
                  {DType::Copy, 0x20000, false, true},
                  {DType::Copy, 0x60000, true, true},
                  {DType::BackupVariant4, 0x40000, true, false},
                  // Other manager modules hand the kind over as a number: 8 is the first of their backups, and 7
                  // the source-only window, which deletes nothing.
                  {static_cast<DType>(8), 0x40000, true, false},
                  {static_cast<DType>(7), 0x40000, false, false},
                  {DType::Restore, 0x70000, false, false}};
    for (const auto& [type, flags, source, mirror] : kCases) {
        // The window is never created on the screen; the check needs only the type and the flags
        // in the header.
        CDTWnd window{type};
        window.Header().flags.bits = flags;
        if (source || mirror) ui::ExpectMessage("will delete", IDCANCEL);
        EXPECT_EQ(window.IsOKforDestructiveOption(), !source && !mirror)
            << "window of type " << static_cast<int>(type) << ", flags " << flags;
        // Without a message in this round, LastMessage could still be that of an earlier row, so
        // its text is not looked at.
        if (!source && !mirror) continue;
        EXPECT_EQ(ui::LastMessage().find("Source files") != std::string::npos, source);
        EXPECT_EQ(ui::LastMessage().find("Destination files") != std::string::npos, mirror);
    }
}

// The three parts differ in what the operator is offered: to run without an engine, to have
// engines started, or nothing at all.
TEST_F(SubmitRoad, AJobThatRunsNowNeedsItsEngines) {
    CDTWnd& job = ReadyBackup();
    StopEngines(kWindowsServer, EngineBit(Engine::Database));
    ui::ExpectMessage(IDS_JOB_ASK_RUN_WITHOUT_ENGINE, IDCANCEL);
    Submit(job);
    ExpectRefused(job);

    // The database engine is still stopped from the first part. With the job engine down as well,
    // the question is no longer whether to do without, but whether to start them.
    StopEngines(kWindowsServer, EngineBit(Engine::Job));
    ui::ExpectMessage(IDS_JOB_ASK_START_ENGINES, IDCANCEL);
    Submit(job);
    ExpectRefused(job);

    ui::ExpectMessage(IDS_JOB_ASK_START_ENGINES, IDOK);  // starts the optional one too
    Submit(job);
    EXPECT_EQ(Queue().size(), 1U);

    CDTWnd& netWare = ReadyBackup("SINGLE", kNetWareServer);
    // On NetWare the console makes no offer to start the engine. The job is refused, and the check
    // looks at that server's own queue, which the job queued above does not touch.
    StopEngines(kNetWareServer, EngineBit(Engine::Job));
    ui::ExpectMessage(IDS_JOB_ENGINE_STOPPED_NETWARE);
    Submit(netWare);
    ExpectRefused(netWare);
}

TEST_F(SubmitRoad, ARotationNeedsDaysAndIsAskedAboutFullBackups) {
    CDTWnd& job = ReadyBackup();
    const ui::Window page = ChooseRotation(job, "NEWPOOL");
    // Entry 0 of each list means no backup on that day, so the rotation has nothing left to do. A
    // rotation also cannot be set to run now.
    for (int day = 0; day < 7; ++day) page.Select(IDC_BK_ROTATION_FIRST_DAY + day, 0);
    ui::ExpectMessage(IDS_JOB_ROTATION_WITHOUT_DAYS);
    Submit(job, [](ui::Window dialog) {
        EXPECT_FALSE(dialog.IsEnabled(IDC_SUBMIT_RUN_NOW));
        dialog.Click(IDOK);
    });

    // One day is enough to pass the first check but brings up the question about full backups. The
    // pool must not exist after a No, so it is created only once the questions have been answered.
    page.Select(IDC_BK_ROTATION_FIRST_DAY, 2);
    ui::ExpectMessage(IDS_JOB_ASK_NO_FULL_BACKUP, IDNO);
    Submit(job);
    ExpectRefused(job);
    EXPECT_FALSE(PoolExists("NEWPOOL"));
}

TEST_F(SubmitRoad, ARotationCreatesItsPoolOrAsksBeforeSharingIt) {
    CDTWnd& job = ReadyBackup();
    ChooseRotation(job, "DAILY");
    // DAILY is there already, hence the question; the count of calls shows that a No leads to no
    // attempt at creating it.
    ui::ExpectMessage(IDS_JOB_ASK_USE_POOL, IDNO);
    Submit(job);
    EXPECT_EQ(faults::CallCount("KSDBCreateMediaPool"), 0) << "a declined pool is left as it is";

    // The scheme makes its pool name from the one typed: GFS becomes GFS_DLY. The first attempt to
    // create it fails and must leave nothing queued, and the second succeeds and names the new
    // pool.
    ChooseRotation(job, "GFS", IDC_BK_ROTATION_GFS);
    faults::Fail("KSDBCreateMediaPool", 1);
    ui::ExpectMessage(IDS_JOB_POOL_NOT_CREATED);
    Submit(job);
    ExpectRefused(job);

    ui::ExpectMessage("GFS_DLY");
    SubmitForLater(job);
    EXPECT_TRUE(PoolExists("GFS_DLY"));
    const LoadedJob queued = LastQueuedJob();
    EXPECT_EQ(queued->jobType, QueueJobType::GfsRotation);
    EXPECT_EQ(CTime(queued->startTime).GetYear(), 2031);

    // With the pool now existing, the same job meets a question about its name. Answering Yes
    // submits nothing yet, so the queue still holds just the one job.
    ui::ExpectMessage(IDS_JOB_ASK_RENAME_GFS_POOL, IDYES);
    Submit(job);
    EXPECT_EQ(Queue().size(), 1U);

    CDTWnd& netWare = ReadyBackup("SINGLE", kNetWareServer);
    // A pool name with a blank is refused for a NetWare server.
    ChooseRotation(netWare, "TWO WORDS");
    ui::ExpectMessage(IDS_JOB_POOL_NAME_HAS_BLANK);
    Submit(netWare);
    ExpectRefused(netWare);
}

TEST_F(SubmitRoad, ARotationFromTheQueueIsReplacedWithoutAQuestion) {
    CDTWnd& job = ReadyBackup();
    ChooseRotation(job, "NEWPOOL");
    // The first submit creates the pool and says so. The resubmit below announces no message, as
    // the pool and the job already belong together.
    ui::ExpectMessage("NEWPOOL");
    SubmitForLater(job);

    // The reopened job keeps its later start, so the progress dialog appears again though no time
    // is chosen this time.
    ui::ExpectDialog(IDD_RUN_PROGRESS);
    Submit(OpenQueuedJob(Queue().back().number));
    const LoadedJob replaced = LastQueuedJob();
    EXPECT_EQ(Queue().size(), 1U);
    EXPECT_EQ(replaced->jobType, QueueJobType::PoolRotation);
    EXPECT_STREQ(replaced->rotationPool, "NEWPOOL");
    EXPECT_EQ(replaced->startTime, static_cast<DWORD>(CTime(2031, 5, 17, 22, 30, 15).GetTime()));
}

// The window keeps what it queued; a rotation given up for a schedule of its own takes all of itself away.
TEST_F(SubmitRoad, ARotationGivenUpLeavesNothingOfItInTheNextJob) {
    CDTWnd& job = ReadyBackup();
    const ui::Window page = ChooseRotation(job, "NEWPOOL");
    ui::ExpectMessage("NEWPOOL");
    SubmitForLater(job);
    // Makes sure that there was a rotation to lose; otherwise the null checks at the end would
    // prove nothing.
    ASSERT_NE(LastQueuedJob()->rotationBlock, nullptr);

    page.Click(IDC_BK_ROTATION_USE_CUSTOM);
    SubmitForLater(job);
    // The window was not opened from the queue, so its second submit adds a job and does not
    // replace the first.
    ASSERT_EQ(Queue().size(), 2U);
    const LoadedJob queued = LastQueuedJob();
    EXPECT_EQ(queued->jobType, QueueJobType::Backup);
    EXPECT_EQ(queued->rotationBlock, nullptr);
    EXPECT_EQ(queued->rotationPool, nullptr);
    EXPECT_EQ(queued->rotationName, nullptr);
}

// Two windows of one console show the same queued job, one of them with its lock: only that one may replace it.
TEST_F(SubmitRoad, AQueuedJobIsReplacedOnlyFromTheWindowThatHoldsItsLock) {
    Submit(ReadyBackup());
    const DWORD number = Queue().back().number;
    // Reads the queue afresh at each call, so it shows what is stored there now and not what
    // either window displays.
    const auto queuedGroup = [] { return std::string(LastQueuedJob()->destination->FirstTape()->groupName); };
    CDTWnd& holder = OpenQueuedJob(number, true);
    CDTWnd& reader = OpenQueuedJob(number, false);

    ChooseGroup(reader, "VAULT");
    ui::ExpectMessage(IDS_HOST_REPLACE_FAILED);
    Submit(reader);
    EXPECT_NE(ui::LastMessage().find("being changed in another window"), std::string::npos) << ui::LastMessage();
    // Even a refused replace must drop its packaged records. ExpectRefused cannot be used, because
    // the job itself is still in the queue.
    EXPECT_EQ(reader.Header().nodes, nullptr);
    EXPECT_TRUE(Queue().back().locked);
    EXPECT_EQ(queuedGroup(), "LIBRARY");

    // The window goes away after a successful replace, and holder with it, so the handle is copied
    // first and holder is not used again after the submit.
    const HWND holding = holder.m_hWnd;
    ChooseGroup(holder, "DRIVES");
    Submit(holder);
    EXPECT_TRUE(ui::WaitUntil([&] { return !IsWindow(holding); }));
    EXPECT_FALSE(Queue().back().locked);
    EXPECT_EQ(queuedGroup(), "DRIVES");

    Submit(reader);
    EXPECT_EQ(queuedGroup(), "VAULT") << "once nobody holds the lock, any window replaces the job";
    EXPECT_EQ(Queue().size(), 1U);
}

// A group typed while the group tree's report of a pick by other means than keys still waits for its timer, as when
// keys typed ahead overtake it, is the one that the job takes.
TEST_F(SubmitRoad, AGroupTypedBeforeTheTreeToldItsPickStands) {
    CDTWnd& job = ReadyBackup();
    CDMGroupTreeWnd& groups = *job.GetDestWnd()->GetGroupTreeWnd();
    // If the tree's late report won over the typed name, the queued job would carry VAULT.
    groups.SelectItem(groups.FindChildByText(groups.GetRootItem(), "VAULT"));
    ChooseGroup(job, "DRIVES");
    Submit(job);
    EXPECT_EQ(std::string(LastQueuedJob()->destination->FirstTape()->groupName), "DRIVES");
}

TEST_F(SubmitRoad, UngroupedSourcesGetAStreamForEachDrive) {
    CDTWnd& job = MultistreamedBackup();
    // Refers to the record that the window itself holds, so the counts can be read after a submit
    // that was cancelled.
    const tagDTOPTIONEX& options = *job.Header().options;
    const auto cancel = [](ui::Window dialog) { dialog.Click(IDCANCEL); };
    Submit(job, cancel);
    EXPECT_EQ(std::tuple(options.streamMode, options.streamCount), std::tuple(StreamMode::GroupDriveCount, 2));
    EXPECT_EQ(static_cast<DWORD>(options.streamMode), 3UL) << "the number that a queued job carries";

    // The first cancelled submit has left a count of 2. Now counting fails while the sources are
    // being grouped, and the submit is cancelled again; the 2 must survive.
    faults::Fail("TSIGetGroupDriveCount", 1);
    Submit(job, [](ui::Window dialog) {
        ui::ExpectDialog(IDD_SOURCE_ORDER, [](ui::Window order) {
            GroupTheDrive(order);
            order.Click(IDOK);
        });
        dialog.Click(IDC_SUBMIT_DETAILS);
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(options.streamCount, 2) << "a count that fails keeps the one that the job has for its group";

    // Packages the sources again. The groups made in the cancelled submit have to be carried over
    // into the new records, and with groups present the mode for counting drives is given up.
    Submit(job);
    const LoadedJob queued = LastQueuedJob();
    EXPECT_EQ(queued->options->sourceGroupCount, 1) << "the operator's groups outlive a new packaging";
    EXPECT_EQ(queued->options->streamMode, StreamMode::Unset) << "nor does the drive count stay beside them";
    EXPECT_EQ(queued->nodes[0].Disks()[0].group, 1);

    Submit(OpenQueuedJob(Queue().back().number));
    const LoadedJob replaced = LastQueuedJob();
    EXPECT_TRUE(replaced->flags.Has(JobFlag::Multistreaming));
    EXPECT_EQ(std::tuple(replaced->options->sourceGroupCount, replaced->nodes[0].Disks()[0].group), std::tuple(1, 1));
}

// A stream for each drive of the group, up to 64: a group without drives, or with more, goes out as one stream.
TEST_F(SubmitRoad, TakesAStreamForEachOfUpToSixtyFourDrives) {
    ChangeSite([](auto& site) {
        auto& alder = site["tapeServers"][kWindowsServer];
        for (const auto& [name, count] : {std::pair{"NONE", 0}, {"WIDE", 64}, {"WIDER", 65}}) {
            auto drives = nlohmann::json::array();
            for (int drive = 0; drive < count; ++drive) {
                // The group refers to its drives by their index in the device list. The size is
                // noted before the device is appended and so is the index that it is about to get.
                drives.push_back(alder["devices"].size());
                alder["devices"].push_back({{"vendor", "HALDEN"}, {"product", "TD-800"}});
            }
            alder["groups"].push_back({{"name", name}, {"drives", drives}});
        }
    });
    CDTWnd& job = MultistreamedBackup();
    const tagDTOPTIONEX& options = *job.Header().options;
    // The cases lie at the edges: no drive gives 1 stream, 64 drives give 64, and 65 fall back to
    // 1 instead of being cut to 64.
    for (const auto& [group, streams] : {std::pair{"NONE", 1}, {"WIDE", 64}, {"WIDER", 1}}) {
        SCOPED_TRACE(group);
        DestinationTab(job).Type(IDC_MEDIA_PANEL_GROUP, group);
        // The count is already set when the submit dialog opens, so each case can be cancelled
        // there.
        Submit(job, [](ui::Window dialog) { dialog.Click(IDCANCEL); });
        EXPECT_EQ(options.streamCount, streams);
    }
}

// Only a running tape engine can count a group's drives. Until it runs again a job keeps the count that it has for its
// group, and a group that the engine has not counted for it gets one stream.
TEST_F(SubmitRoad, AStoppedTapeEngineLeavesAJobTheStreamsCountedForItsGroup) {
    SubmitForLater(MultistreamedBackup());
    const auto queued = Streams(LastQueuedJob());
    ASSERT_EQ(queued, std::tuple(StreamMode::GroupDriveCount, 0, 2)) << "the two drives of LIBRARY";

    StopEngines(kWindowsServer, EngineBit(Engine::Tape));
    SubmitForLater(OpenQueuedJob(Queue().back().number));
    EXPECT_EQ(Streams(LastQueuedJob()), queued) << "an unchanged replace";

    // The reopened job brings the 2 counted for LIBRARY. With another group typed that number no
    // longer applies, and as no engine can count VAULT, it becomes 1.
    CDTWnd& moved = OpenQueuedJob(Queue().back().number);
    DestinationTab(moved).Type(IDC_MEDIA_PANEL_GROUP, "VAULT");  // a multistreamed job names a pool, no medium
    SubmitForLater(moved);
    EXPECT_EQ(Streams(LastQueuedJob()), std::tuple(StreamMode::GroupDriveCount, 0, 1)) << "not the count of LIBRARY";
}

// Groups made or removed in the order dialog of a submit give the record that the reopened job gives again: with
// groups not the drive-count mode, which holds no groups; without them the drive count.
TEST_F(SubmitRoad, GroupsMadeOrRemovedAtASubmitGiveTheStreamsThatAResubmitKeeps) {
    CDTWnd& job = MultistreamedBackup();
    // Opens the order dialog from the submit dialog, lets the given script change the groups, and
    // confirms both. The nested scripts hold references, which is fine because they run before
    // Submit returns.
    const auto submitWithOrder = [](CDTWnd& window, const ui::Script& inOrderDialog) {
        Submit(window, [&](ui::Window dialog) {
            ui::ExpectDialog(IDD_SOURCE_ORDER, [&](ui::Window order) {
                inOrderDialog(order);
                order.Click(IDOK);
            });
            dialog.Click(IDC_SUBMIT_DETAILS);
            dialog.Click(IDOK);
        });
    };
    const auto streams = [] { return Streams(LastQueuedJob()); };
    const auto resubmit = [this] { Submit(OpenQueuedJob(Queue().back().number)); };

    submitWithOrder(job, GroupTheDrive);
    const auto grouped = streams();
    EXPECT_EQ(LastQueuedJob()->nodes[0].Disks()[0].group, 1);
    // Only the mode and the number of groups are fixed here. The stream count is left out and is
    // merely compared with that of the resubmitted job.
    EXPECT_EQ(std::pair(std::get<0>(grouped), std::get<1>(grouped)), std::pair(StreamMode::Unset, WORD{1}));
    resubmit();
    EXPECT_EQ(LastQueuedJob()->nodes[0].Disks()[0].group, 1);
    EXPECT_EQ(streams(), grouped);

    // Removes the only group, which brings the job back to counting drives, and that state has to
    // survive a resubmit too.
    submitWithOrder(OpenQueuedJob(Queue().back().number), [](ui::Window order) {
        const ui::Window tree = order.Item(IDC_ORDER_TREE);
        TreeView_SelectItem(tree.Handle(), tree.TreeItem({"Group #1"}));
        order.Click(IDC_ORDER_REMOVE_GROUP);
    });
    EXPECT_EQ(streams(), std::tuple(StreamMode::GroupDriveCount, 0, 2)) << "the two drives of LIBRARY";
    resubmit();
    EXPECT_EQ(streams(), std::tuple(StreamMode::GroupDriveCount, 0, 2));
}

// The submit dialog can save the job after its sources were grouped and before it is queued.
TEST_F(SubmitRoad, AScriptSavedAfterGroupingHoldsTheStreamsThatTheQueueGets) {
    const std::filesystem::path script = sandbox::Folder() / "Grouped.ksx";
    Submit(MultistreamedBackup(), [&](ui::Window dialog) {
        ui::ExpectDialog(IDD_SOURCE_ORDER, [](ui::Window order) {
            GroupTheDrive(order);
            order.Click(IDOK);
        });
        // The order matters: grouping first, then saving, then OK. Saving leaves the dialog open,
        // so the file and the queue come from one and the same submit.
        dialog.Click(IDC_SUBMIT_DETAILS);
        ExpectFileDialog(script);
        dialog.Click(IDC_SUBMIT_SAVE);
        dialog.Click(IDOK);
    });
    const auto queued = Streams(LastQueuedJob());
    EXPECT_EQ(Streams(ReadJobFile(script)), queued);

    // The file must also give the same streams when it is opened and submitted as a job of its
    // own.
    Submit(OpenJobFile(script.string().c_str()));
    EXPECT_EQ(Streams(LastQueuedJob()), queued);
}

TEST_F(SubmitRoad, TheAnyGroupLosesTheOptionsThatNeedANamedOne) {
    CDTWnd& job = MultistreamedBackup();
    job.GetDestWnd()->SetGroupName(LoadText(IDS_ANY_GROUP));
    // Sets the low four bits together. Three of them need a named group and are taken away; 0x8
    // does not and stays.
    job.Header().options->flags.bits |= 0xF;
    // Two messages are due, one for the multistreaming and one for the other options, and the job
    // is queued all the same.
    ui::ExpectMessage(IDS_JOB_GROUPS_NEED_DEVICE_GROUP);
    ui::ExpectMessage(IDS_JOB_OPTIONS_NEED_DEVICE_GROUP);
    Submit(job);
    const LoadedJob queued = LastQueuedJob();
    EXPECT_FALSE(queued->flags.Has(JobFlag::Multistreaming));
    EXPECT_EQ(queued->options->flags.bits & 0xF, 0x8UL);
}

// Multiplexing, ticked on a server that has it, goes when the job moves to one that has not; the streams that it
// implied must go with it, or the reopened job would multistream.
TEST_F(SubmitRoad, AJobThatLostMultiplexingToItsServerComesBackWithoutStreams) {
    // Starts from a job without sources, as the server is changed first and the sources are ticked
    // only for the new one.
    CDTWnd& job = NewJob();
    DestinationTab(job).Check(IDC_GROUP_PANEL_MULTIPLEX);
    ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
    ASSERT_TRUE(job.ChangeServer(kNetWareServer, ServerType::NetWare));
    Tick(job, {"Windows Agents", "MAPLE", "C:"});
    Item(*job.SourceDiskTree(), {"Windows Agents", "MAPLE"}).m_security->user = "operator";
    job.GetDestWnd()->GetGroupTreeWnd()->SelectByName("SINGLE", "*");
    EXPECT_FALSE(DestinationTab(job).IsChecked(IDC_GROUP_PANEL_MULTISTREAM));
    Submit(job);
    const LoadedJob queued = LastQueuedJob(kNetWareServer);
    EXPECT_FALSE(queued->flags.Has(JobFlag::Multistreaming));
    EXPECT_FALSE(queued->options->flags.Has(OptionFlag::ParallelStreams));

    CDTWnd& reopened = OpenQueuedJob(Queue(kNetWareServer).back().number, true, kNetWareServer);
    EXPECT_FALSE(DestinationTab(reopened).IsChecked(IDC_GROUP_PANEL_MULTISTREAM));
    Submit(reopened);
    const LoadedJob replaced = LastQueuedJob(kNetWareServer);
    // Whole flag words are compared, so any bit that reopening or replacing added would show up,
    // not just the multistreaming one.
    EXPECT_EQ(replaced->flags.bits, queued->flags.bits);
    EXPECT_EQ(Streams(replaced), Streams(queued));
    EXPECT_EQ(replaced->options->flags.bits, queued->options->flags.bits);
}

// Only the streams counted from the group's drives go with multistreaming: a job that does not multistream keeps a
// stream count that its file holds beside another stream mode.
TEST_F(SubmitRoad, AJobThatDoesNotMultistreamKeepsAStreamCountNotTakenFromTheDrives) {
    const std::filesystem::path script = sandbox::Folder() / "Streams.ksx";
    ExpectSecurity();
    ExpectFileDialog(script);
    Send(ReadyBackup(), ID_JOB_SAVE_AS);
    // Makes sure that the security and file dialogs have been dealt with, and so that the file is
    // written, before it is read.
    ui::VerifyExpectations();
    const LoadedJob saved = ReadJobFile(script);
    // The window is not used to set this combination, so the saved job is loaded, given 3 streams
    // beside an unset mode, and written back to the same file.
    saved->options->streamCount = 3;
    CDataTransfer file;
    file.CopyLoadedHeader(*saved);
    ASSERT_EQ(file.SaveToFile(script.string().c_str(), 1), 0);

    Submit(OpenJobFile(script.string().c_str()));
    EXPECT_EQ(Streams(LastQueuedJob()), std::tuple(StreamMode::Unset, 0, 3));
}

// A job that runs now is never held, though its file was saved on hold and it repeats after its first run.
TEST_F(SubmitRoad, AJobThatRunsNowIsNeverHeld) {
    const std::filesystem::path script = sandbox::Folder() / "Held.ksx";
    ExpectSecurity();
    ExpectFileDialog(script);
    Send(ReadyBackup(), ID_JOB_SAVE_AS);
    ui::VerifyExpectations();
    const LoadedJob saved = ReadJobFile(script);
    // The hold is put into the file itself, as choosing to run now clears it in the dialog. The
    // submit must then overrule what the file says.
    saved->hold = 1;
    CDataTransfer file;
    file.CopyLoadedHeader(*saved);
    ASSERT_EQ(file.SaveToFile(script.string().c_str(), 1), 0);

    CDTWnd& job = OpenJobFile(script.string().c_str());
    // A repeating rule gives the job later runs for which a hold could make sense. It must still
    // not be held: a start time of 0 says that the first run is now.
    ScheduleTab(job).Select(IDC_SCHEDULE_RULE, "On days of the week");
    Submit(job, [](ui::Window dialog) {
        dialog.Click(IDC_SUBMIT_RUN_NOW);
        dialog.Click(IDOK);
    });
    const LoadedJob queued = LastQueuedJob();
    EXPECT_EQ(std::tuple(queued->startTime, queued->repeatMethod), std::tuple(0UL, RepeatMethod::DaysOfWeek));
    EXPECT_EQ(queued->hold, 0);
}

TEST_F(SubmitRoad, AMergeNeedsAMediumUnlessItTakesAnyGroup) {
    VHToolWriteDword(nullptr, "KSMgr", nullptr, "ShowFile", TRUE);
    CDTWnd& job = NewJob(ID_NEW_MERGE);
    const ui::Window source = *job.GetSrcWnd();
    // Types the group, then runs the job with the submit dialog announced, so both halves of the
    // test differ only in the group. A merge cannot be saved as a template.
    const auto submit = [&](const char* group) {
        source.Type(IDC_SCAN_PANEL_GROUP, group);
        ui::ExpectDialog(IDD_SUBMIT_JOB, [](ui::Window dialog) {
            EXPECT_FALSE(dialog.IsEnabled(IDC_SUBMIT_SAVE_TEMPLATE));
            ChooseRunTime(dialog, kLater);
            dialog.Click(IDOK);
        });
        Run(job);
    };
    CDMGroupTreeWnd& groups = *job.GetSrcWnd()->GetGroupTreeWnd();
    groups.SelectByName("LIBRARY", "*");
    // Takes the entry at index 5 below the group. With such a tape selected the merge has nothing
    // to read, so it is refused although a group is named.
    groups.SelectByName("LIBRARY", ui::Window{groups}.TreeLabels(groups.GetSelectedItem()).at(5));  // a blank tape
    ui::ExpectMessage(IDS_JOB_MERGE_NEEDS_MEDIA);
    submit("LIBRARY");
    ExpectRefused(job);

    ui::ExpectDialog(IDD_RUN_PROGRESS);
    // With any group allowed, the same job needs no medium and is queued.
    submit("*");
    EXPECT_EQ(LastQueuedJob()->jobType, QueueJobType::Merge);
}

TEST_F(SubmitRoad, TheSummaryListsTheJobWithItsNotesInItalics) {
    CDTWnd& job = ReadyBackup();
    Item(*job.SourceDiskTree(), {"Windows Agents", "MAPLE"}).EnsureAgentData().filters = {"*.tmp"};
    Tick(job, {"Network", "Windows Network", "HARBOUR", "HAZEL", "Public", "Forms"});
    Tick(job, {"Network", "Windows Network", "HARBOUR", "HAZEL", "dbasql70"});
    Submit(job, [](ui::Window dialog) {
        std::string text = dialog.Text(IDC_SUBMIT_SUMMARY);
        // A rich edit control counts a line break as one character. Without the carriage returns,
        // positions found in the text are also the positions to select in the control.
        std::erase(text, '\r');
        EXPECT_EQ(
            text.substr(0, text.find_last_not_of('\n') + 1),
            "Job\n  Backup\n  Runs now\n\n"
            "Source\n   \\\\HAZEL\\Public\n   \\\\HAZEL\\SQL Server 7.0\n   MAPLE ( 10.20.0.11 )    (filtered)\n\n"
            "Destination\n   Device group:   LIBRARY\n   Media:   *");

        const HWND summary = dialog.Item(IDC_SUBMIT_SUMMARY).Handle();
        const auto effectsOf = [&](const char* part) {
            // The control goes by cbSize to tell which version of the structure it was given, so
            // it must be set before the message is sent.
            CHARFORMATA format{.cbSize = sizeof format};
            SendMessage(summary, EM_SETSEL, text.find(part), text.find(part) + 1);
            SendMessage(summary, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
            // Keeps only the three effects of interest, as the control reports others in the same
            // field.
            return format.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE);
        };
        EXPECT_EQ(effectsOf("Source"), DWORD{CFE_BOLD | CFE_UNDERLINE});
        EXPECT_EQ(effectsOf("(filtered)"), DWORD{CFE_ITALIC});
        EXPECT_EQ(effectsOf("MAPLE"), 0UL);
    });
}

TEST_F(SubmitRoad, TheSummaryFollowsTheChoiceOfWhenTheJobRuns) {
    const auto schedule = [](ui::Window dialog) {
        const std::string text = dialog.Text(IDC_SUBMIT_SUMMARY);
        // Finds the line after "Backup" by its two leading blanks and cuts it off at the carriage
        // return: from "  Backup\r\n  Runs now\r\n" it returns "  Runs now".
        const size_t start = text.find("  ", text.find("Backup"));
        return text.substr(start, text.find('\r', start) - start);
    };
    Submit(ReadyBackup(), [&](ui::Window dialog) {
        dialog.Click(IDC_SUBMIT_RUN_AT);
        // The date offered at first depends on the day of the test run, so only the words before
        // it are compared.
        EXPECT_TRUE(schedule(dialog).starts_with("  Custom schedule, starting on ")) << schedule(dialog);
        ChooseRunTime(dialog, kLater);
        const ui::Window date = dialog.Item(IDC_SUBMIT_DATE);
        // The click selects the month field, and Up then takes May to June. The summary has to
        // follow a change made by key as well as one made through ChooseRunTime.
        date.ClickAt({6, 7});  // the month
        date.Press(VK_UP);
        EXPECT_EQ(schedule(dialog), "  Custom schedule, starting on 6/17/2031");
        dialog.Click(IDC_SUBMIT_RUN_NOW);
        EXPECT_EQ(schedule(dialog), "  Runs now");
        dialog.Click(IDCANCEL);
    });
}

// A fixture that is used as an ordinary object. Google Test does not allow TEST and TEST_F to
// share a suite name, and the suite Gallery is already made of plain TESTs.
class JobGallery : public JobFixture {
public:
    void TestBody() override {
        CDTWnd& job = ReadyBackup();
        Tick(job, {"Network", "Windows Network", "HARBOUR", "HAZEL", "Public"});
        Item(*job.SourceDiskTree(), {"Windows Agents", "MAPLE"}).EnsureAgentData().filters = {"*.tmp"};
        ui::ExpectDialog(IDD_SECURITY_INFO, [](ui::Window dialog) {
            gallery::Check(dialog, "Security");
            dialog.Click(IDOK);
        });
        // The three dialogs appear one after the other in a single run of the job. The first two
        // are confirmed by their scripts, while the progress dialog ignores Escape and closes by
        // itself.
        ui::ExpectDialog(IDD_SUBMIT_JOB, [](ui::Window dialog) {
            ChooseRunTime(dialog, kLater);
            gallery::Check(dialog, "Summary");
            dialog.Click(IDOK);
        });
        ui::ExpectDialog(IDD_RUN_PROGRESS, [](ui::Window dialog) {
            dialog.Press(VK_ESCAPE);
            EXPECT_TRUE(dialog.IsVisible());
            gallery::Check(dialog, "Progress");
        });
        Run(job);
        // Nobody else calls it, because the framework does not run this object as a test.
        TearDown();
    }
};

TEST(Gallery, SubmitRoad) {
    JobGallery{}.TestBody();
}

}  // namespace
