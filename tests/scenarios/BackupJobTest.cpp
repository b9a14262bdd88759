// A backup from start to end, through the console's real windows and its real queue.

#include "DT/common/SharedIds.h"
#include "DT/devviews/views/DeviceListView.h"
#include "DT/devviews/views/GroupTree.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/explorer/tree/TrvTree.h"
#include "DT/jobwnd/order/OrderIds.h"
#include "host/tapeserver/Simulator.h"
#include "tests/support/JobComparison.h"
#include "tests/support/JobFixture.h"

namespace {

constexpr SYSTEMTIME kFirstRun{2031, 5, 0, 17, 22, 30, 15, 0};
constexpr WORD kLibraryChanger = 3;  // the tape server's device number of the changer LIBRARY

class BackupJob : public JobFixture {
protected:
    // A real file and an agent's drive, incrementally to the library on weekdays and Saturdays.
    CDTWnd& Compose() {
        CDTWnd& job = NewJob();
        sandbox::WriteFile("Reports/draft.txt");
        Tick(job, LocalPath(m_file));
        Tick(job, {"Windows Agents", "MAPLE", "D:"});
        const ui::Window destination = DestinationTab(job);
        destination.Type(IDC_MEDIA_PANEL_GROUP, "library");
        destination.Type(IDC_MEDIA_PANEL_MEDIA, "TUESDAY");
        const ui::Window schedule = ScheduleTab(job);
        schedule.Select(IDC_SCHEDULE_RULE, 2);
        schedule.Check(IDC_SCHEDULE_LAST_DAY);
        schedule.Click(IDC_SCHEDULE_METHOD_INCREMENTAL);
        return job;
    }

    static void FillSubmitDialog(ui::Window dialog) {
        dialog.Type(IDC_SUBMIT_DESCRIPTION, "Nightly reports");
        ChooseRunTime(dialog, kFirstRun);
        dialog.Check(IDC_SUBMIT_HOLD);
    }

    static void SubmitScheduled(CDTWnd& job, const ui::Script& script) {
        ui::ExpectDialog(IDD_RUN_PROGRESS);
        Submit(job, [&](ui::Window dialog) {
            script(dialog);
            dialog.Click(IDOK);
        });
    }

    static std::string TickedPath(const SelectedItem& item) {
        if (item.whole) return item.name.Str();
        if (item.children.size() != 1) return "(several)";
        return (std::filesystem::path{item.name.Str()} / TickedPath(item.children.front())).string();
    }

    static void ExpectSchedule(const tagKSQJDATATRANSFER& job) {
        const auto firstRun = static_cast<DWORD>(CTime(2031, 5, 17, 22, 30, 15).GetTime());
        EXPECT_EQ(job.startTime, firstRun);
        EXPECT_EQ(job.executeTime, firstRun);
        EXPECT_EQ(static_cast<int>(job.repeatMethod), 2);
        EXPECT_EQ(job.repeatValues[4], 0x7E);
        EXPECT_EQ(job.backupMethod, 3);
    }

    void ExpectComposedJob(const tagKSQJDATATRANSFER& job) const {
        EXPECT_EQ(static_cast<int>(job.jobType), 1);
        EXPECT_EQ(job.hold, 1);
        EXPECT_STREQ(job.description, "Nightly reports");
        EXPECT_STREQ(job.server, "ALDER");
        EXPECT_EQ(job.serverType, 1);
        EXPECT_STREQ(job.user, "backupadmin");
        EXPECT_STREQ(job.domain, "HARBOUR");
        EXPECT_EQ(job.flags.bits, 0UL);
        EXPECT_EQ(job.filterCount, 0UL);
        ExpectSchedule(job);

        ASSERT_EQ(job.nodeCount, 2UL);
        EXPECT_STREQ(job.nodes[0].name, R"(\\ALDER)");
        ASSERT_EQ(job.nodes[0].subRecordCount, 1UL);
        EXPECT_STRCASEEQ(TickedPath(*job.nodes[0].Disks()[0].selection).c_str(), m_file.string().c_str());
        EXPECT_STREQ(job.nodes[1].name, "MAPLE ( 10.20.0.11 )");
        EXPECT_EQ(TickedPath(*job.nodes[1].Disks()[0].selection), "D:");

        const tagKSNODE& destination = *job.destination;
        EXPECT_EQ(static_cast<int>(destination.type), 6);
        EXPECT_EQ(static_cast<int>(destination.subtype), 8);
        EXPECT_EQ(static_cast<int>(destination.kind), 1);
        EXPECT_STREQ(destination.name, "ALDER");
        EXPECT_STREQ(destination.FirstTape()->groupName, "LIBRARY");
        EXPECT_STREQ(destination.FirstTape()->tapeName, "TUESDAY");
    }

    const std::filesystem::path m_file = sandbox::WriteFile("Reports/tonnage.txt").make_preferred();
};

TEST_F(BackupJob, IsQueuedAsComposed) {
    SubmitScheduled(Compose(), FillSubmitDialog);
    ASSERT_EQ(Queue().size(), 1U);
    ExpectComposedJob(*LastQueuedJob());
}

TEST_F(BackupJob, IsReopenedChangedAndReplaced) {
    SubmitScheduled(Compose(), FillSubmitDialog);
    const DWORD number = Queue().back().number;

    CDTWnd& job = OpenQueuedJob(number);
    const HWND window = job.m_hWnd;
    Tick(job, {"Windows Agents", "ROWAN", "C:"});
    ChooseGroup(job, "VAULT");
    SubmitScheduled(job, [](ui::Window dialog) {
        EXPECT_EQ(dialog.Text(IDC_SUBMIT_DESCRIPTION), "Nightly reports");
        ui::ExpectDialog(IDD_SOURCE_ORDER, [](ui::Window order) {
            order.Click(IDC_ORDER_BOTTOM);
            order.Click(IDOK);
        });
        dialog.Click(IDC_SUBMIT_DETAILS);
    });
    EXPECT_TRUE(ui::WaitUntil([&] { return !IsWindow(window); }));

    const std::vector<QueuedJobInfo> queue = Queue();
    ASSERT_EQ(queue.size(), 1U);
    EXPECT_EQ(std::tuple(queue[0].number, queue[0].locked, queue[0].hold), std::tuple(number, false, false));
    const LoadedJob replaced = LastQueuedJob();
    ExpectSchedule(*replaced);
    EXPECT_STREQ(replaced->destination->FirstTape()->groupName, "VAULT");
    std::string sources;
    for (const tagKSNODE& node : replaced->Nodes()) sources += std::to_string(node.order) + "=" + node.name + ";";
    EXPECT_EQ(sources, R"(1=MAPLE ( 10.20.0.11 );2=ROWAN ( 10.20.0.12 );3=\\ALDER;)");
}

// A job to any group cannot keep its sources in groups and goes out as one stream, but the window still multistreams:
// the job that it queues next, to a named group, streams again, and comes back from the queue as it went.
TEST_F(BackupJob, MultistreamsToANamedGroupAfterAJobToAnyGroup) {
    for (const auto& [server, group] : {std::pair{kWindowsServer, "LIBRARY"}, {kNetWareServer, "AUTOLOAD"}}) {
        SCOPED_TRACE(server);
        CDTWnd& job = ReadyBackup("*", server);
        const ui::Window destination = DestinationTab(job);
        destination.Check(IDC_GROUP_PANEL_MULTISTREAM);
        destination.SetText(IDC_PANEL_POOL, "DAILY");
        ui::ExpectMessage(IDS_JOB_GROUPS_NEED_DEVICE_GROUP);
        Submit(job);
        EXPECT_FALSE(LastQueuedJob(server)->flags.Has(JobFlag::Multistreaming));

        destination.Type(IDC_MEDIA_PANEL_GROUP, group);
        Submit(job);
        const LoadedJob queued = LastQueuedJob(server);
        EXPECT_TRUE(queued->flags.Has(JobFlag::Multistreaming));
        Submit(OpenQueuedJob(Queue(server).back().number, true, server));
        EXPECT_EQ(LastQueuedJob(server)->flags.bits, queued->flags.bits);
        ::SendMessage(job.m_hWnd, WM_CLOSE, 0, 0);
    }
}

// A move to another system starts the job's options again, so the stream boxes come as a new window there has them,
// and the job takes its streams from the boxes ticked then by that server's rules: on Unix multiplexing needs no
// parallel streams, elsewhere it excludes multistreaming. A job saved after the move opens with the boxes that it was
// saved with.
TEST_F(BackupJob, TakesItsStreamsFromItsBoxesByTheRulesOfTheServerThatItMovesTo) {
    const struct {
        const char *from, *fromGroup, *to, *group;
        ServerType type;
        bool multistreaming;
    } kMoves[] = {{kWindowsServer, "LIBRARY", kUnixServer, "EAST", ServerType::Unix, false},
                  {kUnixServer, "EAST", kWindowsServer, "LIBRARY", ServerType::Windows, true}};
    ChangeSite([](auto& site) { site["servers"][2]["products"] = nlohmann::json::array(); });  // CEDAR without TRV
    for (const auto& move : kMoves) {
        SCOPED_TRACE(move.to);
        const std::filesystem::path script = sandbox::Folder() / (std::string{"Moved to "} + move.to + ".ksx");
        CDTWnd& job = ReadyBackup(move.fromGroup, move.from);
        const ui::Window destination = DestinationTab(job);
        if (move.multistreaming) destination.Check(IDC_GROUP_PANEL_MULTISTREAM);
        destination.Check(IDC_GROUP_PANEL_MULTIPLEX);
        ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
        ASSERT_TRUE(job.ChangeServer(move.to, move.type));
        const auto boxes = [](ui::Window panel) {
            return std::pair(panel.IsChecked(IDC_GROUP_PANEL_MULTISTREAM), panel.IsChecked(IDC_GROUP_PANEL_MULTIPLEX));
        };
        EXPECT_EQ(boxes(destination), std::pair(false, false)) << "as a new window there";
        EXPECT_FALSE(job.IsDTParallelStreamOptions()) << "the option goes with its box";
        Tick(job, {"Windows Agents", "MAPLE", "C:"});
        Item(*job.SourceDiskTree(), {"Windows Agents", "MAPLE"}).m_security->user = "operator";
        if (move.multistreaming) destination.Check(IDC_GROUP_PANEL_MULTISTREAM);
        destination.Check(IDC_GROUP_PANEL_MULTIPLEX);
        EXPECT_EQ(boxes(destination), std::pair(false, true)) << "multiplexing alone";
        job.GetDestWnd()->GetGroupTreeWnd()->SelectByName(move.group, "*");

        ExpectSecurity();
        ExpectFileDialog(script);
        Send(job, ID_JOB_SAVE_AS);
        ui::VerifyExpectations();
        CDTWnd& opened = OpenJobFile(script.string().c_str());
        EXPECT_EQ(boxes(DestinationTab(opened)), std::pair(false, true));
        EXPECT_STREQ(ReadJobFile(script)->destination->FirstTape()->groupName, move.group);
        for (CDTWnd* window : {&job, &opened}) ::SendMessage(window->m_hWnd, WM_CLOSE, 0, 0);
    }
}

// An empty group field sends the job to any group, and every rule of any group holds for it: it goes out as one
// stream, may multiplex wherever some group can, and comes back from the queue as it went.
TEST_F(BackupJob, TakesAnEmptyGroupForAnyGroup) {
    for (const int box : {IDC_GROUP_PANEL_MULTISTREAM, IDC_GROUP_PANEL_MULTIPLEX}) {
        SCOPED_TRACE(box);
        CDTWnd& job = ReadyBackup();
        const ui::Window destination = DestinationTab(job);
        destination.Check(box);
        destination.SetText(IDC_PANEL_POOL, "DAILY");
        destination.Type(IDC_MEDIA_PANEL_GROUP, "");
        const size_t before = Queue().size();
        if (box == IDC_GROUP_PANEL_MULTISTREAM) ui::ExpectMessage(IDS_JOB_GROUPS_NEED_DEVICE_GROUP);
        Submit(job);
        ASSERT_EQ(Queue().size(), before + 1);
        const LoadedJob queued = LastQueuedJob();
        EXPECT_STREQ(queued->destination->FirstTape()->groupName, "*");
        EXPECT_FALSE(queued->flags.Has(JobFlag::Multistreaming));
        if (box == IDC_GROUP_PANEL_MULTISTREAM) ui::ExpectMessage(IDS_JOB_GROUPS_NEED_DEVICE_GROUP);
        Submit(OpenQueuedJob(Queue().back().number));
        EXPECT_EQ(LastQueuedJob()->flags.bits, queued->flags.bits);
        ::SendMessage(job.m_hWnd, WM_CLOSE, 0, 0);
    }
}

// A job that multistreams writes to several media, so none can be named; after a move, which starts the options again,
// the box comes unticked with the media free, and ticking it there fixes the media name again.
TEST_F(BackupJob, NamesNoMediumWhileItMultistreamsAfterAMove) {
    ChangeSite([](auto& site) { site["servers"][2]["products"] = nlohmann::json::array(); });  // CEDAR without TRV
    for (const auto& [from, group] : {std::pair{kNetWareServer, "AUTOLOAD"}, {kUnixServer, "EAST"}}) {
        SCOPED_TRACE(from);
        CDTWnd& job = ReadyBackup(group, from);
        const ui::Window destination = DestinationTab(job);
        destination.Check(IDC_GROUP_PANEL_MULTISTREAM);
        ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
        ASSERT_TRUE(job.ChangeServer(kWindowsServer, ServerType::Windows));
        EXPECT_FALSE(destination.IsChecked(IDC_GROUP_PANEL_MULTISTREAM));
        EXPECT_FALSE(job.IsDTParallelStreamOptions()) << "the option goes with its box";
        EXPECT_TRUE(destination.IsEnabled(IDC_MEDIA_PANEL_MEDIA));
        destination.Check(IDC_GROUP_PANEL_MULTISTREAM);
        EXPECT_FALSE(destination.IsEnabled(IDC_MEDIA_PANEL_MEDIA));
        EXPECT_EQ(destination.Text(IDC_MEDIA_PANEL_MEDIA), "*");
        ui::VerifyExpectations();
        ::SendMessage(job.m_hWnd, WM_CLOSE, 0, 0);
    }
}

// Whether a group can multiplex is asked of the group that the job goes to, whichever group the tree shows: MIRROR's
// changer holds its tapes as sets, which cannot take streams in turn, and LIBRARY's can. A Unix server cannot multiplex
// to optical drives, which CEDAR is given here in a group of their own and in MIXED beside a tape drive. A medium
// picked in the list answers for its own drive: SPOOL's tape drive can.
TEST_F(BackupJob, MultiplexesOnlyToAGroupThatCan) {
    ChangeSite([](auto& site) {
        site["servers"][2]["products"] = nlohmann::json::array();  // CEDAR without TRV
        auto& cedar = site["tapeServers"]["CEDAR"];
        cedar["devices"].push_back({{"vendor", "HALDEN"}, {"product", "OD-9"}, {"kind", "opticalDrive"}});
        cedar["devices"].push_back(
            {{"vendor", "HALDEN"},
             {"product", "TD-800"},
             {"tape", {{"name", "SPOOL"}, {"serial", "C00100"}, {"randomId", 9100}, {"megabytes", 800}}}});
        cedar["groups"].push_back({{"name", "DISCS"}, {"drives", {3}}});
        cedar["groups"].push_back({{"name", "MIXED"}, {"drives", {4, 3}}});
    });
    const struct {
        const char *server, *shown, *medium, *typed;
        bool refused;
    } kCases[] = {
        {kWindowsServer, "LIBRARY", nullptr, "MIRROR", true}, {kWindowsServer, "MIRROR", nullptr, "LIBRARY", false},
        {kUnixServer, "EAST", nullptr, "DISCS", true},        {kUnixServer, "DISCS", nullptr, "EAST", false},
        {kUnixServer, "MIXED", nullptr, "MIXED", true},       {kUnixServer, "MIXED", "SPOOL", "MIXED", false}};
    for (const auto& [server, shown, medium, typed, refused] : kCases) {
        SCOPED_TRACE(std::string(typed) + " " + (medium ? medium : ""));
        CDTWnd& job = NewJob(ID_NEW_BACKUP, server);
        Tick(job, {"Windows Agents", "MAPLE", "D:"});
        Item(*job.SourceDiskTree(), {"Windows Agents", "MAPLE"}).m_security->user = "operator";
        job.GetDestWnd()->GetGroupTreeWnd()->SelectByName(shown, "*");
        if (medium) job.GetDestWnd()->GetListCtrl()->SelectByName(medium);
        const ui::Window destination = DestinationTab(job);
        destination.Check(IDC_GROUP_PANEL_MULTIPLEX);
        destination.Type(IDC_MEDIA_PANEL_GROUP, typed);
        const size_t queued = Queue(server).size();
        if (refused) {
            ui::ExpectMessage(IDS_CONSOLE_NO_MULTIPLEXING);
            Run(job);
            EXPECT_EQ(Queue(server).size(), queued);
        } else {
            SubmitScheduled(job, [](ui::Window dialog) { ChooseRunTime(dialog, kFirstRun); });
            ASSERT_EQ(Queue(server).size(), queued + 1);
            EXPECT_STREQ(LastQueuedJob(server)->destination->FirstTape()->groupName, typed);
        }
        ::SendMessage(job.m_hWnd, WM_CLOSE, 0, 0);
    }
}

// Replacing the job posts the window's close. A command that opens a dialog before it arrives would let the close
// destroy the window under it, and a submit would queue the job a second time.
TEST_F(BackupJob, ReplacedTakesNoCommandWhileItsWindowCloses) {
    size_t queued = 0;
    for (const UINT command : {ID_JOB_RUN, ID_JOB_SAVE_AS, ID_SAVE_TEMPLATE, ID_JOB_FILTER, ID_JOB_OPTIONS}) {
        SCOPED_TRACE(command);
        Submit(ReadyBackup());
        ++queued;
        CDTWnd& job = OpenQueuedJob(Queue().back().number);
        const HWND window = job.m_hWnd;
        Submit(job);
        Send(job, command);
        EXPECT_TRUE(ui::WaitUntil([&] { return !IsWindow(window); }));

        const std::vector<QueuedJobInfo> queue = Queue();
        ASSERT_EQ(queue.size(), queued);
        EXPECT_FALSE(queue.back().locked);
    }
}

TEST_F(BackupJob, ReopenedKeepsItsTapeInALibrary) {
    CDTWnd& composed = Compose();
    DestinationTab(composed).Type(IDC_MEDIA_PANEL_MEDIA, "WEEK 51");
    SubmitScheduled(composed, FillSubmitDialog);

    CDTWnd& job = OpenQueuedJob(Queue().back().number);
    DestinationTab(job);
    CDTExplorer& destination = *job.GetDestWnd();
    CPropertyListCtrl& list = destination.GetListCtrl()->GetListCtrl();
    EXPECT_EQ(destination.GetTapeName().Str(), "WEEK 51");
    EXPECT_EQ(list.GetSelectedCount(), 1U);

    // A list without a marked row marks its first when it gets the focus.
    list.SetFocus();
    SubmitScheduled(job, [](ui::Window) {});
    EXPECT_STREQ(LastQueuedJob()->destination->FirstTape()->tapeName, "WEEK 51");
}

// A list without a marked row marks one when it gets the focus, unless no row stands for the job's medium.
TEST_F(BackupJob, ReopenedKeepsATapeThatHasLeftItsLibrary) {
    SubmitScheduled(Compose(), FillSubmitDialog);
    host::tape::Simulator::Find(kWindowsServer)->Run(host::tape::Operation::Import, {kLibraryChanger, 0});

    CDTWnd& job = OpenQueuedJob(Queue().back().number);
    DestinationTab(job);
    CDTExplorer& destination = *job.GetDestWnd();
    destination.GetListCtrl()->GetListCtrl().SetFocus();
    EXPECT_EQ(destination.GetListCtrl()->GetListCtrl().GetSelectedCount(), 0U);
    SubmitScheduled(job, [](ui::Window) {});
    EXPECT_STREQ(LastQueuedJob()->destination->FirstTape()->tapeName, "TUESDAY");
}

TEST_F(BackupJob, ReopenedKeepsItsTapeWhenItLeavesTheLibrary) {
    SubmitScheduled(Compose(), FillSubmitDialog);
    CDTWnd& job = OpenQueuedJob(Queue().back().number);
    DestinationTab(job);
    CDTExplorer& destination = *job.GetDestWnd();
    ASSERT_EQ(destination.GetTapeName().Str(), "TUESDAY");

    host::tape::Simulator& server = *host::tape::Simulator::Find(kWindowsServer);
    CPropertyListCtrl& list = destination.GetListCtrl()->GetListCtrl();
    const auto showsTheTape = [&] {
        for (int row = 0; row < list.GetItemCount(); ++row) {
            if (list.GetRowName(row).Find("TUESDAY") >= 0) return true;
        }
        return false;
    };
    EXPECT_TRUE(showsTheTape());
    server.Run(host::tape::Operation::Import, {kLibraryChanger, 0});
    server.WaitForCallbacks();
    EXPECT_TRUE(ui::WaitUntil([&] { return !showsTheTape(); }));
    SubmitScheduled(job, [](ui::Window) {});
    EXPECT_STREQ(LastQueuedJob()->destination->FirstTape()->tapeName, "TUESDAY");
}

TEST_F(BackupJob, ReopenedKeepsAnyTapeOfItsGroup) {
    Submit(ReadyBackup("VAULT"));
    CDTWnd& job = OpenQueuedJob(Queue().back().number);
    DestinationTab(job);
    job.GetDestWnd()->GetListCtrl()->GetListCtrl().SetFocus();
    Submit(job);
    EXPECT_STREQ(LastQueuedJob()->destination->FirstTape()->tapeName, "*");
}

TEST_F(BackupJob, FindsOneTapeOfASetByItsNumbers) {
    CDTWnd& job = ReadyBackup();
    job.GetDestWnd()->GetGroupTreeWnd()->SelectByName("LIBRARY", "*");
    CDMListView& view = *job.GetDestWnd()->GetListCtrl();
    view.SelectByName("WEEK 51", 20928, 2);

    CString group;
    CString medium;
    DWORD sequence = 0;
    ASSERT_TRUE(view.GetCurrentInfo(group, medium, nullptr, &sequence));
    EXPECT_EQ(medium.Str(), "WEEK 51");
    EXPECT_EQ(sequence, 2UL);

    // So does its explorer, which then has no need of the group tree.
    sequence = 0;
    EXPECT_EQ(job.GetDestWnd()->GetCurrentInfo(group, medium, nullptr, &sequence, nullptr), 1);
    EXPECT_EQ(medium.Str(), "WEEK 51");
    EXPECT_EQ(sequence, 2UL);
}

TEST_F(BackupJob, IsSavedReopenedAndSubmittedUnchanged) {
    const std::filesystem::path script = sandbox::Folder() / "Nightly.ksx";
    CDTWnd& composed = Compose();
    Submit(composed, [&](ui::Window dialog) {
        FillSubmitDialog(dialog);
        ExpectFileDialog(script, "Nightly reports");
        dialog.Click(IDC_SUBMIT_SAVE);
        dialog.Click(IDCANCEL);
    });
    Send(composed, ID_JOB_CLOSE);
    EXPECT_TRUE(Queue().empty());

    SubmitScheduled(OpenJobFile(script.string().c_str()), [](ui::Window) {});
    ExpectComposedJob(*LastQueuedJob());
}

TEST_F(BackupJob, NamesItsDestinationAsEachKindOfServerWantsIt) {
    for (const auto& [server, group, type, subtype] :
         {std::tuple{kNetWareServer, "SINGLE", 0, 4}, {kUnixServer, "EAST", 0x18, 6}}) {
        Submit(ReadyBackup(group, server));
        const LoadedJob queued = LastQueuedJob(server);
        EXPECT_EQ(static_cast<int>(queued->destination->type), type);
        EXPECT_EQ(static_cast<int>(queued->destination->subtype), subtype);
        EXPECT_STREQ(queued->server, server);
        EXPECT_EQ(queued->startTime, 0UL);
        EXPECT_EQ(static_cast<int>(queued->repeatMethod), 0xFFFF);
    }
}

// Only a server with the TRV option has the TRV group, so the destination's panel is that of the window's server.
TEST_F(BackupJob, TakesTheDestinationPanelOfEachServerThatItMovesTo) {
    ManagerJobWindow& job = NewJob(ID_NEW_BACKUP, kUnixServer);
    Tick(job, {"Windows Agents", "MAPLE", "C:"});
    const ui::Window destination = DestinationTab(job);
    const auto moveTo = [&](const char* server, int listed) {
        ui::ExpectDialog(IDD_SERVER, [=](ui::Window dialog) {
            dialog.Select(IDC_SERVER_LIST, listed);
            dialog.Click(IDOK);
        });
        ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
        Command(ID_CHOOSE_SERVER);
        ui::VerifyExpectations();
        ASSERT_EQ(job.Job().m_server, server);
        // The window starts again on the new server, with nothing ticked.
        EXPECT_EQ(Item(*job.SourceDiskTree(), {"Windows Agents", "MAPLE", "C:"}).GetTick(), TickState::Unticked);
    };
    // The tree of the TRV group covers the group tree while the TRV view is chosen.
    const auto showsTrvTree = [&] {
        const auto trees = ui::Window(*job.GetDestWnd()->GetTreeViewWnd()).Descendants();
        return std::ranges::any_of(trees, [](const ui::Window& tree) {
            return tree.IsVisible() && dynamic_cast<CDTTRVTreeWnd*>(CWnd::FromHandlePermanent(tree.Handle()));
        });
    };
    EXPECT_TRUE(destination.IsVisible(IDC_TRV_PANEL_VIEW));
    EXPECT_TRUE(job.GetDestWnd()->IsTRVSelected());
    EXPECT_TRUE(showsTrvTree());

    moveTo(kWindowsServer, 0);
    EXPECT_FALSE(destination.IsVisible(IDC_TRV_PANEL_VIEW));
    EXPECT_FALSE(job.GetDestWnd()->IsTRVSelected());
    EXPECT_FALSE(showsTrvTree());
    job.GetDestWnd()->GetGroupTreeWnd()->SelectByName("LIBRARY", LoadText(IDS_DM_ANY_NAME));
    ui::Pump();
    EXPECT_EQ(job.GetDestWnd()->GetDeviceGroup(), "LIBRARY");
    Tick(job, {"Windows Agents", "MAPLE", "C:"});
    Item(*job.SourceDiskTree(), {"Windows Agents", "MAPLE"}).m_security->user = "operator";
    Submit(job);
    EXPECT_STREQ(LastQueuedJob()->destination->FirstTape()->groupName, "LIBRARY");

    job.MDIActivate();  // the queue came to the front with the job
    moveTo(kUnixServer, 2);
    EXPECT_TRUE(destination.IsVisible(IDC_TRV_PANEL_VIEW));
    EXPECT_EQ(job.GetDestWnd()->GetDeviceGroup(), "TRVgroup");
    EXPECT_TRUE(showsTrvTree());

    // A view left on the old server does not come back with the server: the window shows the TRV view as a new one.
    destination.Check(IDC_TRV_PANEL_VIEW, false);
    moveTo(kWindowsServer, 0);
    moveTo(kUnixServer, 2);
    EXPECT_TRUE(job.GetDestWnd()->IsTRVSelected());
    EXPECT_TRUE(showsTrvTree());
}

// Sources that are ticked after one was given a place follow it, wherever the tree shows them. On a Unix server every
// source without a number of its own gets the same last number, so there only its place in the job says when it runs;
// a job opened from the queue and replaced unchanged must keep it.
class ReplacedBackup : public JobFixture, public testing::WithParamInterface<const char*> {
protected:
    static void SubmitLater(CDTWnd& job) {
        ui::ExpectDialog(IDD_RUN_PROGRESS);
        Submit(job, [](ui::Window dialog) {
            ChooseRunTime(dialog, kFirstRun);
            dialog.Click(IDOK);
        });
    }

    static std::string Sources(const tagKSQJDATATRANSFER& job) {
        std::string text;
        for (const tagKSNODE& node : job.Nodes()) {
            text += std::string{text.empty() ? "" : " "} + node.name;
            for (const tagKSDDISK& disk : node.Disks()) text += std::string{" "} + disk.name;
        }
        return text;
    }

    const std::filesystem::path m_file = sandbox::WriteFile("Reports/berths.txt").make_preferred();
};

TEST_P(ReplacedBackup, KeepsTheOrderOfItsSources) {
    const std::map<std::string, const char*> groups{
        {kWindowsServer, "LIBRARY"}, {kNetWareServer, "SINGLE"}, {kUnixServer, "EAST"}};
    CDTWnd& job = NewJob(ID_NEW_BACKUP, GetParam());
    Tick(job, {"Windows Agents", "MAPLE", "D:"});
    Item(*job.SourceDiskTree(), {"Windows Agents", "MAPLE"}).m_security->user = "operator";
    ChooseGroup(job, groups.at(GetParam()));
    // The order dialog places the one source; that submit is then given up.
    Submit(job, [](ui::Window dialog) {
        ui::ExpectDialog(IDD_SOURCE_ORDER, Confirm);
        dialog.Click(IDC_SUBMIT_DETAILS);
        dialog.Click(IDCANCEL);
    });
    ASSERT_TRUE(Queue(GetParam()).empty());
    Tick(job, {"Windows Agents", "MAPLE", "C:"});
    Tick(job, LocalPath(m_file));
    Item(*job.SourceDiskTree(), {"My Computer"}).m_security->user = "operator";  // a NetWare server wants one
    SubmitLater(job);
    ASSERT_EQ(Queue(GetParam()).size(), 1U);
    const DWORD number = Queue(GetParam()).back().number;
    const std::filesystem::path queued = sandbox::Folder() / "queued.job";
    std::filesystem::copy_file(jobs::QueuedJobFile(GetParam(), number), queued);
    EXPECT_EQ(Sources(*LastQueuedJob(GetParam())),
              R"(MAPLE ( 10.20.0.11 ) D: C: \\ALDER )" + m_file.root_name().string());

    CDTWnd& reopened = OpenQueuedJob(number, true, GetParam());
    const HWND window = reopened.m_hWnd;
    SubmitLater(reopened);
    EXPECT_TRUE(ui::WaitUntil([&] { return !IsWindow(window); }));
    for (const std::string& fault : jobs::JobFileDifferences(queued, jobs::QueuedJobFile(GetParam(), number),
                                                             jobs::kQueueReplace, jobs::kFieldsThatMustChange)) {
        ADD_FAILURE() << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, ReplacedBackup, testing::Values(kWindowsServer, kNetWareServer, kUnixServer),
                         [](const auto& test) { return test.param; });

}  // namespace
