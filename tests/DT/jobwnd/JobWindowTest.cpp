/*
 * Drives whole job windows through commands, keys and messages, and checks their state, menus,
 * server and queue lock. JobFixture supplies the frame, the servers and ready-made jobs; some
 * tests create a bare CDTWnd by its runtime class instead. The answer to a message box or sheet is
 * set up with ui::ExpectMessage or ui::ExpectSheet before the action that opens it. Faults and
 * site changes are likewise put in place before the step they are meant to reach.
 */
#include "DT/explorer/tree/EncodingMenu.h"
#include "DT/explorer/tree/TreePaneIds.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/platform/BackupPageIds.h"
#include "DT/platform/DeviceIds.h"
#include "DT/platform/Messages.h"
#include "DT/platform/Preferences.h"
#include "DT/platform/RotationPages.h"
#include "DT/platform/TreeDialogs.h"
#include "host/backup/BackupPageControls.h"
#include "host/site/Faults.h"
#include "host/treekit/TreeIds.h"
#include "tests/support/JobFixture.h"

namespace {

class JobWindow : public JobFixture {
protected:
    // The state that the window gives a menu item.
    static UINT MenuState(CDTWnd& job, UINT command) {
        // The item goes into a menu of its own, and UpdateItems has the window set its state. Only
        // the grayed and checked bits are returned, so 0 means an enabled item without a mark.
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, command, "item");
        menu.UpdateItems(&job, FALSE);
        return menu.GetMenuState(command, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED);
    }

    // 0x80 marks a key as down. The whole key table is replaced on each call, so modifiers of an
    // earlier press do not linger. The message goes straight to PreTranslateMessage, which must
    // report it as handled.
    static void PressWith(CDTWnd& job, std::initializer_list<int> modifiers, UINT key) {
        BYTE keys[256]{};
        for (const int modifier : modifiers) keys[modifier] = 0x80;
        SetKeyboardState(keys);
        MSG message{job.m_hWnd, WM_KEYDOWN, key};
        EXPECT_TRUE(job.PreTranslateMessage(&message));
    }

    static int FilterPageCount(CDTWnd& job) {
        int count = 0;
        // The pages are counted in a callback while the sheet is open, since its tab control is
        // gone once the sheet closes. If the callback does not run, the count stays 0.
        ui::ExpectSheet(
            [&](ui::Window sheet) { count = TabCtrl_GetItemCount(PropSheet_GetTabControl(sheet.Handle())); });
        Send(job, ID_JOB_FILTER);
        return count;
    }

    DWORD QueueHeldJob(const char* group = "LIBRARY", const char* server = kWindowsServer) {
        Submit(ReadyBackup(group, server));
        // The new job is taken to be the last in the queue, so nothing else may be submitted
        // between these two lines.
        const DWORD number = Queue(server).back().number;
        KSCoreHoldJob(server, number, true);
        return number;
    }
};

TEST_F(JobWindow, ABareWindowIsCreatedByClassStartedSizedAndClosed) {
    auto* const window = dynamic_cast<CDTWnd*>(RUNTIME_CLASS(CDTWnd)->CreateObject());
    ASSERT_TRUE(
        window->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), &Frame()));
    window->Startup();
    window->MoveWindow(0, 0, 500, 400);
    EXPECT_EQ(window->GetServerName(), kWindowsServer);
    EXPECT_EQ(window->Job().m_user, "backupadmin");
    EXPECT_EQ(window->Header().repeatMethod, RepeatMethod::Once);
    EXPECT_NE(window->Header().options->aux, nullptr);

    // The handle is copied first, so the check after WM_CLOSE does not have to touch a window
    // object that may be gone.
    const HWND handle = window->m_hWnd;
    window->SendMessage(WM_CLOSE);
    EXPECT_FALSE(IsWindow(handle));
}

// A deriving window that never tells the job object where its sources are is refused with what its kind lacks.
TEST_F(JobWindow, ABareWindowIsRefusedWithWhatItsKindLacks) {
    for (const auto& [type, manager, jobType, missing] :
         {std::tuple{DType::Backup, MgrWndType::Backup, QueueJobType::Backup, IDS_PACKAGE_NO_SOURCE},
          {DType::Copy, MgrWndType::Copy, QueueJobType::Copy, IDS_PACKAGE_NO_SOURCE},
          {DType::Count, MgrWndType::Count, QueueJobType::Count, IDS_PACKAGE_NO_SOURCE},
          {DType::Restore, MgrWndType::Restore, QueueJobType::Restore, IDS_PACKAGE_NO_MEDIUM},
          {DType::TapeUtility, MgrWndType::Scan, QueueJobType::Scan, IDS_PACKAGE_NO_MEDIUM}}) {
        auto* const window = dynamic_cast<CDTWnd*>(RUNTIME_CLASS(CDTWnd)->CreateObject());
        window->SetType(type);
        window->SetMgrWndType(manager);
        ASSERT_TRUE(
            window->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), &Frame()));
        window->Startup();
        window->Header().jobType = jobType;
        ui::ExpectMessage(missing);
        Run(*window);
        window->SendMessage(WM_CLOSE);
    }
}

// A hosting console hands the medium's node to its job object with the count that it was given; the module's own
// medium hook adds no record to it.
TEST_F(JobWindow, ABareWindowMakesOneTapeNodeOfItsServer) {
    auto* const window = dynamic_cast<CDTWnd*>(RUNTIME_CLASS(CDTWnd)->CreateObject());
    ASSERT_TRUE(
        window->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), &Frame()));
    window->Startup();
    DWORD count = 0;
    tagKSNODE* const node = window->XPackageTapeNode(&count);
    ASSERT_NE(node, nullptr);
    window->Job().SetTapeDestination(node);  // the job frees it
    // The count is of nodes, not of tape records: one node with no sub-records. The node now
    // belongs to the window's job, so these reads have to come before WM_CLOSE.
    EXPECT_EQ(count, 1UL);
    EXPECT_EQ(node->type, NodeType::WindowsTape);
    EXPECT_EQ(node->subtype, NodeSubtype::Windows);
    EXPECT_STREQ(node->name, kWindowsServer);
    EXPECT_EQ(node->kind, NodeKind::Tape);
    EXPECT_EQ(node->subRecordCount, 0UL);
    EXPECT_EQ(node->subRecords, nullptr);
    window->SendMessage(WM_CLOSE);
}

TEST_F(JobWindow, AJobFromTheQueueOpensReleasedAndGivesItsLockBack) {
    for (const auto& [group, server] : {std::pair{"LIBRARY", kWindowsServer}, {"EAST", kUnixServer}}) {
        const DWORD number = QueueHeldJob(group, server);
        CDTWnd& locking = OpenQueuedJob(number, true, server);
        EXPECT_EQ(locking.Header().hold, 0);
        EXPECT_EQ(locking.GetServerName(), server);

        // This second window opens the same job without taking the lock, so closing it must leave
        // the first window's lock in place. Only closing the window that took the lock gives it
        // back.
        OpenQueuedJob(number, false, server).SendMessage(WM_CLOSE);
        EXPECT_TRUE(Queue(server).back().locked);
        Send(locking, ID_JOB_CLOSE);
        EXPECT_FALSE(Queue(server).back().locked);
    }
}

TEST_F(JobWindow, AJobWhoseServerDoesNotAnswerOpensOnTheConsolesServer) {
    const DWORD number = QueueHeldJob("EAST", kUnixServer);
    ksSetPreferedHost(kWindowsServer);
    // The fault is set after the job has been queued, so that it meets the opening and not the
    // submission.
    host::faults::Fail("CNetLink::Connect");
    CDTWnd& job = OpenQueuedJob(number, false, kUnixServer);
    EXPECT_EQ(job.GetServerName(), kWindowsServer);
    EXPECT_EQ(job.Header().serverType, 1);
}

TEST_F(JobWindow, TabsFollowCommandsAndKeys) {
    CDTWnd& job = NewJob();
    const HWND list = job.GetSrcWnd()->GetListPane()->m_hWnd;
    ::SetFocus(list);
    Send(job, ID_JOB_VIEW_SOURCE);
    EXPECT_EQ(::GetFocus(), list) << "the tab in sight is not chosen again, and the focus stays";
    // Page Up with Ctrl steps back and wraps from the first tab, 0, to the last, 2.
    PressWith(job, {VK_CONTROL}, VK_PRIOR);
    EXPECT_EQ(job.GetCurrentTab(), 2);
    EXPECT_EQ(MenuState(job, ID_JOB_VIEW_SCHEDULE), UINT{MF_CHECKED});
    EXPECT_EQ(MenuState(job, ID_JOB_VIEW_LIST), UINT{MF_GRAYED});
    EXPECT_EQ(MenuState(job, ID_JOB_VIEW_PROPERTIES), UINT{MF_GRAYED});
    EXPECT_EQ(MenuState(job, ID_JOB_CYCLE_VIEWS), UINT{MF_GRAYED});
    // Shift turns the direction of Page Down around: from 2 it goes to 1, where a step forward
    // from the last tab could not end.
    PressWith(job, {VK_CONTROL, VK_SHIFT}, VK_NEXT);
    EXPECT_EQ(job.GetCurrentTab(), 1);
    Send(job, ID_JOB_VIEW_LIST);
    EXPECT_EQ(MenuState(job, ID_JOB_VIEW_LIST), UINT{MF_CHECKED});
    Send(job, ID_JOB_VIEW_PROPERTIES);
    EXPECT_EQ(MenuState(job, ID_JOB_VIEW_PROPERTIES), UINT{MF_CHECKED});

    CDTWnd& count = NewJob(ID_NEW_COUNT);
    Send(count, ID_JOB_VIEW_SCHEDULE);
    // A count job has its schedule as tab 1, where the first window had it as tab 2, so a tab's
    // index depends on the kind of job.
    EXPECT_EQ(count.GetCurrentTab(), 1);
    EXPECT_EQ(MenuState(count, ID_JOB_VIEW_DESTINATION), 0U);
    EXPECT_FALSE(count.OnCmdMsg(ID_CONTEXT_SECURITY, CN_COMMAND, nullptr, nullptr)) << "no explorer on this tab";
}

TEST_F(JobWindow, AsksBeforeLeavingForAnotherKindOfServer) {
    CDTWnd& job = NewJob();
    // Moving to the server that the window already has is refused without a question, so no
    // message is expected here.
    EXPECT_FALSE(job.ChangeServer(kWindowsServer, ServerType::Windows));
    const auto toWindows = reinterpret_cast<WPARAM>(kWindowsServer);
    EXPECT_EQ(job.SendMessage(WM_MGR_SERVER_CHANGING, toWindows, static_cast<LPARAM>(ServerType::Windows)), 1)
        << "the answer by which the console knows a refusal";
    ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDNO);
    EXPECT_FALSE(job.ChangeServer(kUnixServer, ServerType::Unix));
    ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
    EXPECT_TRUE(job.ChangeServer(kUnixServer, ServerType::Unix));
    // A move that is agreed to changes the job's server, its user and the header's server type
    // together. A refused one leaves the server as it was, as the No for kNetWareServer shows
    // below.
    EXPECT_EQ(job.Job().m_server, kUnixServer);
    EXPECT_EQ(job.Job().m_user, "root");
    EXPECT_EQ(job.Header().serverType, 3);
    // Every move between two systems asks, whichever they are.
    ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDNO);
    EXPECT_FALSE(job.ChangeServer(kNetWareServer, ServerType::NetWare));
    EXPECT_EQ(job.Job().m_server, kUnixServer);
    ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
    EXPECT_TRUE(job.ChangeServer(kNetWareServer, ServerType::NetWare));
    ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
    EXPECT_TRUE(job.ChangeServer(kUnixServer, ServerType::Unix)) << "the move that was never asked about";
}

// A move to another server of the same system drops the selections too, so it is asked about whichever server the
// window leaves, this machine as well.
TEST_F(JobWindow, AsksBeforeLeavingForAnotherServerOfTheSameSystem) {
    ChangeSite([](auto& site) {
        // The twin is a copy of the first server under another name, so it runs the same system.
        // That is why the moves below bring the question about leaving a server and not the one
        // about another type.
        auto twin = site["servers"][0];
        twin["name"] = "ASPEN";
        site["servers"].push_back(twin);
    });
    CDTWnd& job = NewJob();
    ui::ExpectMessage(IDS_JOB_ASK_LEAVE_SERVER, IDNO);
    EXPECT_FALSE(job.ChangeServer("ASPEN", ServerType::Windows));
    EXPECT_EQ(job.Job().m_server, kWindowsServer);
    ui::ExpectMessage(IDS_JOB_ASK_LEAVE_SERVER, IDYES);
    EXPECT_TRUE(job.ChangeServer("ASPEN", ServerType::Windows));
    ui::ExpectMessage(IDS_JOB_ASK_LEAVE_SERVER, IDYES);
    EXPECT_TRUE(job.ChangeServer(kWindowsServer, ServerType::Windows));
}

TEST_F(JobWindow, SomeJobsCannotChangeTheirServer) {
    CDTWnd& queued = OpenQueuedJob(QueueHeldJob());
    ui::ExpectMessage(IDS_JOB_SERVER_FIXED);
    EXPECT_FALSE(queued.ChangeServer(kUnixServer, ServerType::Unix));

    CDTWnd& tapeCopy = NewJob(ID_NEW_TAPE_COPY, kUnixServer);
    // Yes to the first question does not complete the move: the tape copy is then stopped by the
    // second message.
    ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
    ui::ExpectMessage(IDS_JOB_NO_TRV_OPTION);
    EXPECT_FALSE(tapeCopy.ChangeServer(kNetWareServer, ServerType::NetWare));

    CDTWnd& image = ReadyBackup();
    // The image option on one drive below an agent is enough to bring a second question, and No to
    // it refuses the move.
    Item(*image.SourceDiskTree(), {"Windows Agents", "MAPLE", "C:"}).EnsureAgentData().image = true;
    ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
    ui::ExpectMessage(IDS_JOB_ASK_DROP_IMAGE_OPTION, IDNO);
    EXPECT_FALSE(image.ChangeServer(kNetWareServer, ServerType::NetWare));
}

TEST_F(JobWindow, ContextCommandsReachTheTreeOfTheCurrentTab) {
    CDTWnd& job = NewJob(ID_NEW_COPY);
    std::vector<CTreeWnd*> asked;
    SetTreeDialogHook([&](const TreeDialogRequest& request) {
        EXPECT_EQ(request.dialog, TreeDialog::Security);
        asked.push_back(&request.tree);
        return false;
    });
    CDiskTreeWnd* const source = job.SourceDiskTree();
    CDiskTreeWnd* const destination = job.DestinationDiskTree();
    // Both trees get a context item beforehand, so that the tab in sight alone decides which one
    // is asked.
    for (CDiskTreeWnd* const tree : {source, destination}) tree->SetContextItem(&Item(*tree, {"My Computer"}));
    for (const UINT tab : {ID_JOB_VIEW_SOURCE, ID_JOB_VIEW_DESTINATION, ID_JOB_VIEW_SCHEDULE}) {
        Send(job, tab);
        Send(job, ID_CONTEXT_SECURITY);
    }
    // The third entry comes from the schedule tab, where a copy job sends the command to its
    // source tree.
    EXPECT_EQ(asked, (std::vector<CTreeWnd*>{source, destination, source}));
    EXPECT_TRUE(job.OnCmdMsg(kFirstEncodingCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(job.OnCmdMsg(ID_DM_ERASE, CN_COMMAND, nullptr, nullptr)) << "it must not reach the console";
}

// The View menu's animation switch belongs to a group tree. A job that shows none grays it, over the console's own
// setting, and leaves the menu to itself: the device library would fill it.
TEST_F(JobWindow, WithoutAGroupTreeTheAnimationSwitchShowsTheConsolesSetting) {
    CDTWnd& copy = NewJob(ID_NEW_COPY);
    // Opening the window may already have called dmUpdateMenu, so the later count is compared with
    // this one instead of with 0.
    const int fills = host::faults::CallCount("dmUpdateMenu");
    for (const auto& [speed, state] : {std::pair{250UL, UINT{MF_GRAYED | MF_CHECKED}}, {0UL, UINT{MF_GRAYED}}}) {
        ksSetAnimSpeed(speed);
        EXPECT_EQ(MenuState(copy, ID_VIEW_ANIMATION), state) << speed;
    }
    EXPECT_EQ(host::faults::CallCount("dmUpdateMenu"), fills);
}

TEST_F(JobWindow, TwoContextCommandsShowTheAgentsFlags) {
    CTreeItem item{ItemType::WindowsAgent, "MAPLE"};
    // The item has no agent data yet, and the answer is simply unchecked.
    EXPECT_FALSE(CDTWnd::DecideMenuItemCheck(ID_CONTEXT_SPLIT_AGENT, &item));
    // Either 0x10000 or 0x4 alone is enough for the image mark, 0x400000 gives the split mark, and
    // 0x2 gives neither.
    for (const auto& [bits, split, image] : {std::tuple{0x400000, 1, 0}, {0x10000, 0, 1}, {0x4, 0, 1}, {0x2, 0, 0}}) {
        item.EnsureAgentData().flags.bits = bits;
        EXPECT_EQ(CDTWnd::DecideMenuItemCheck(ID_CONTEXT_SPLIT_AGENT, &item), split);
        EXPECT_EQ(CDTWnd::DecideMenuItemCheck(ID_CONTEXT_VOLUME_IMAGE, &item), image);
    }
}

TEST_F(JobWindow, TheFilterSheetHasThePagesThatFitTheJob) {
    EXPECT_EQ(FilterPageCount(NewJob(ID_NEW_RESTORE)), 2);
    EXPECT_EQ(FilterPageCount(NewJob(ID_NEW_RESTORE, kNetWareServer)), 1);

    CDTWnd& job = NewJob(ID_NEW_BACKUP, kNetWareServer);
    // Turning rotation on leaves the sheet at one page; choosing GFS on the active rotation page
    // brings the second.
    ScheduleTab(job).Click(IDC_SCHEDULE_USE_ROTATION);
    EXPECT_EQ(FilterPageCount(job), 1);
    ui::Window{*job.ActiveRotationPage()}.Click(IDC_BK_ROTATION_GFS);
    EXPECT_EQ(FilterPageCount(job), 2);
}

}  // namespace
