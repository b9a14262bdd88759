/*
 * Exercises the panels above an explorer's list, where the operator names the group, medium, pool
 * and sessions of a job. Input comes by four roads: typing and clicking in the controls,
 * notifications from the group tree, SetData2, and job records loaded through SetupLoadScript. The
 * results are read back through the explorer's getters, which return names as a job would hold
 * them, and through the job's stream options. Several tests move an open job to another kind of
 * server, where the panels must end up as they would in a new window there.
 */
#include <functional>

#include "DT/common/ObjectKey.h"
#include "DT/devviews/views/GroupTree.h"
#include "DT/explorer/panels/GroupPanel.h"
#include "DT/explorer/panels/ScanMergePanel.h"
#include "DT/jobwnd/JobWindowIds.h"
#include "DT/jobwnd/schedule/ScheduleIds.h"
#include "DT/jobwnd/schedule/ScheduleWindow.h"
#include "framework/ScopeExit.h"
#include "host/site/Faults.h"
#include "tests/DT/explorer/ExplorerFixture.h"

namespace {

using MediaPanels = ExplorerFixture;
using Pair = std::pair<DWORD, DWORD>;

// A job with one tape node, as its source and as its destination.
struct TapeJob {
    TapeJob(std::string groupName, std::string tapeName) : group(std::move(groupName)), tape(std::move(tapeName)) {}

    // The record refers to the strings by pointer, so the pointers are set anew on every call. A
    // test that changes the pool must call this again before it loads, as clearing or assigning
    // may move the text. The header also points into this object, which therefore has to stay in
    // place and outlive the load.
    tagKSQJDATATRANSFER* Header() {
        media.tape.groupName = group.data();
        media.tape.tapeName = tape.data();
        media.poolName = pool.data();
        return &header;
    }

    std::string group, tape, pool;
    // The ID, sequence and session that tests expect back unless they set their own.
    tagKSDMEDIA media{.tape = {.randomId = 0x2C41, .sequence = 2, .session = 7}};
    tagKSNODE node{.subRecordCount = 1, .subRecords = &media};
    // One node serves both sides, so the same job can be loaded as a source or as a destination.
    tagKSQJDATATRANSFER header{.nodeCount = 1, .nodes = &node, .destination = &node};
};

Pair IdAndSequence(CDTExplorer& explorer) {
    // Starts as zeros, which is also what a medium without a known identity is expected to give.
    Pair identity;
    explorer.GetTapeIDSeq(identity.first, identity.second);
    return identity;
}

// Hands the explorer a notification as if the group tree had sent it. The tree itself is not
// touched, so its selection stays where it was and only the panel's reaction is tested. The
// sender's handle must be the tree's, as that is what marks the origin.
void ReportGroupTree(CDTExplorer& explorer, ObjectAction action, DWORD flags = 0) {
    NMOBJECTSELECTED packet{.action = action, .flags = flags};
    packet.hdr.hwndFrom = explorer.GetGroupTreeWnd()->m_hWnd;
    explorer.GetTreeViewWnd()->RouteNotify(packet.hdr);
}

TEST_F(MediaPanels, TakeTheGroupTreesSelectionButARefreshSparesWhatWasTyped) {
    CDTExplorer& destination = Destination(NewJob());
    const ui::Window panel(destination);
    destination.GetGroupTreeWnd()->SelectByName("VAULT", "*");
    EXPECT_EQ(destination.GetDeviceGroup(), "VAULT");

    // The group comes back as MYGROUP1: capitals, the blank and the dot dropped, then cut to eight
    // characters. The medium loses just its percent sign and backslash and keeps its blank and its
    // small letters.
    panel.Type(IDC_MEDIA_PANEL_GROUP, "my group.1234");
    panel.Type(IDC_MEDIA_PANEL_MEDIA, R"(100% new\tape)");
    // None of these three is a choice by the operator: a refresh, an event from the provider, and
    // a selection reported merely because the tree got the focus.
    ReportGroupTree(destination, ObjectAction::Refreshed);
    ReportGroupTree(destination, ObjectAction::ProviderEvent);
    ReportGroupTree(destination, ObjectAction::Selected, kReportedOnFocus);
    EXPECT_EQ(destination.GetDeviceGroup(), "MYGROUP1");
    EXPECT_EQ(destination.GetTapeName(), "100 newtape");

    // The same action without the focus flag is a real choice. It replaces both names and clears
    // the marks that they were edited.
    ReportGroupTree(destination, ObjectAction::Selected);
    EXPECT_EQ(destination.GetDeviceGroup(), "VAULT");
    EXPECT_EQ(destination.GetTapeName(), "*");
    EXPECT_FALSE(destination.IsGroupEdited() || destination.IsMediaEdited() || destination.IsMediaPoolEdited());
}

TEST_F(MediaPanels, MultistreamingAndMultiplexingExcludeEachOtherAndReachTheJob) {
    CDTWnd& job = NewJob();
    CDTExplorer& destination = Destination(job);
    const ui::Window panel(destination);
    // First the parallel streams, then multiplexing. The double negation turns any non-zero BOOL
    // into 1, so that pairs compare by truth.
    const auto options = [&] { return Pair(!!job.IsDTParallelStreamOptions(), !!job.IsDTMultiplexingOptionSet()); };

    panel.Type(IDC_MEDIA_PANEL_MEDIA, "MONDAY");
    panel.Check(IDC_GROUP_PANEL_MULTISTREAM);
    EXPECT_EQ(options(), Pair(1, 0));
    // Several streams cannot share one named medium here, so the typed name gives way to "*" and
    // the field is locked.
    EXPECT_EQ(destination.GetTapeName(), "*");
    EXPECT_FALSE(panel.IsEnabled(IDC_MEDIA_PANEL_MEDIA));

    panel.Check(IDC_GROUP_PANEL_MULTIPLEX);
    // Multiplexing keeps the parallel streams switched on. Multistreaming is therefore parallel
    // streams without multiplexing, which is why its box clears although the first option still
    // reads 1.
    EXPECT_EQ(options(), Pair(1, 1));
    EXPECT_FALSE(panel.IsChecked(IDC_GROUP_PANEL_MULTISTREAM));
    EXPECT_TRUE(panel.IsEnabled(IDC_MEDIA_PANEL_MEDIA));

    panel.Check(IDC_GROUP_PANEL_MULTISTREAM);
    EXPECT_EQ(options(), Pair(1, 0));
    // Switching the streams off from outside clears both options, and the box is locked as well.
    destination.UpDateParallelStream(0, FALSE);
    EXPECT_EQ(options(), Pair(0, 0));
    EXPECT_FALSE(panel.IsEnabled(IDC_GROUP_PANEL_MULTISTREAM));
}

TEST_F(MediaPanels, ANewPanelShowsTheJobsStreamOptionsAndLeavesThemAsTheyAre) {
    CDTWnd& job = NewJob();
    for (const bool multiplexing : {false, true}) {
        job.SetDTMultiplexingOption(multiplexing);
        // The streams are on in both rounds, so it is multiplexing alone that decides which of the
        // two boxes is checked.
        job.SetDTParallelStreamOptions(TRUE);
        // A second explorer on the same job, created after the options are set, so its panel has
        // to read them rather than receive a change.
        CDTExplorer explorer;
        ASSERT_TRUE(explorer.Create(&job, CRect(), DTTREE_GROUP, DTSTYLE_CHOOSE_ONE, DTEXP_MEDIA_DEST, 2, 0, 0));
        const ui::Window panel(*explorer.GetTBarGroupWnd());
        EXPECT_EQ(panel.IsChecked(IDC_GROUP_PANEL_MULTISTREAM), !multiplexing);
        EXPECT_EQ(panel.IsChecked(IDC_GROUP_PANEL_MULTIPLEX), multiplexing);
        EXPECT_EQ(panel.IsEnabled(IDC_MEDIA_PANEL_MEDIA), multiplexing);
        // Setting up the boxes must not write their initial state back to the job, which would
        // wipe what another panel has chosen.
        EXPECT_TRUE(job.IsDTParallelStreamOptions());
        EXPECT_EQ(job.IsDTMultiplexingOptionSet() != FALSE, multiplexing);
    }
}

TEST_F(MediaPanels, StreamOptionsDependOnTheServer) {
    // The site is changed before the job opens, so that no window has read the old list of
    // products.
    ChangeSite([](auto& site) { site["servers"][2]["products"] = nlohmann::json::array(); });
    CDTWnd& job = NewJob(ID_NEW_BACKUP, kUnixServer);
    CDTExplorer& destination = Destination(job);
    const ui::Window panel(destination);
    panel.Check(IDC_GROUP_PANEL_MULTIPLEX);
    panel.Check(IDC_GROUP_PANEL_MULTISTREAM);
    // On this server the two boxes do not exclude each other: checking the second leaves the first
    // option on. Any group is then checked too, so the group reads "*".
    EXPECT_TRUE(job.IsDTMultiplexingOptionSet() && job.IsDTParallelStreamOptions());
    EXPECT_TRUE(panel.IsChecked(IDC_GROUP_PANEL_ANY_GROUP));
    EXPECT_EQ(destination.GetDeviceGroup(), "*");

    // The answer is arranged before the call that asks, since the message appears while
    // ChangeServer runs.
    ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
    ASSERT_TRUE(job.ChangeServer(kNetWareServer, ServerType::NetWare));
    EXPECT_FALSE(job.IsDTMultiplexingOptionSet());
    EXPECT_FALSE(panel.IsEnabled(IDC_GROUP_PANEL_MULTIPLEX) || panel.IsEnabled(IDC_GROUP_PANEL_ANY_GROUP));
}

// A window moved to another server asks that server's tape server for its groups once, as a new window there does.
TEST_F(MediaPanels, AMoveReadsTheGroupsOfTheNewServerOnce) {
    const auto groupReadsBy = [](const std::function<void()>& action) {
        const int before = host::faults::CallCount("ExtUniTSIGetNumberOfGroups");
        action();
        // Reads that were only posted must also be counted, so waiting messages are handled before
        // the second look at the counter.
        ui::Pump();
        return host::faults::CallCount("ExtUniTSIGetNumberOfGroups") - before;
    };
    CDTWnd& moved = NewJob(ID_NEW_BACKUP);
    // Opens the destination before counting starts, so its own first read does not add to those of
    // the move.
    Destination(moved);
    ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
    const int byMove = groupReadsBy([&] { ASSERT_TRUE(moved.ChangeServer(kNetWareServer, ServerType::NetWare)); });
    const int byNewWindow = groupReadsBy([this] { Destination(NewJob(ID_NEW_BACKUP, kNetWareServer)); });
    // Compared with a new window instead of a fixed number, so the test holds however many calls
    // one reading takes.
    EXPECT_EQ(byMove, byNewWindow);
}

TEST_F(MediaPanels, ThePoolIsTheSelectionsOrElseTheDefault) {
    CDTWnd& job = NewJob();
    CDTExplorer& destination = Destination(job);
    const ui::Window panel(*destination.GetTBarGroupWnd());
    EXPECT_EQ(panel.Choices(IDC_PANEL_POOL), (std::vector<std::string>{"DAILY", "WEEKLY", "ARCHIVE"}));
    // The pool NEW is not among the choices but is still shown with its medium. The field can be
    // changed only while the medium is "*", as a named medium brings its own pool.
    for (const auto& [medium, pool] : {std::pair{"*", "WEEKLY"}, {"TUESDAY", "NEW"}, {"*", ""}}) {
        destination.SetData2("library", medium, 0, 0, pool);
        EXPECT_EQ(destination.GetMediaPoolName(), pool);
        EXPECT_EQ(panel.IsEnabled(IDC_PANEL_POOL), CString(medium) == "*");
    }

    // Added while the panel is open, so the new pool is known only after the list is read again.
    // Opening the drop-down does that, and must leave the typed text alone.
    ChangeSite([](auto& site) { site["catalog"]["ALDER"]["pools"].push_back("DEFAULT"); });
    panel.SetText(IDC_PANEL_POOL, "TYPED");
    ::SendMessage(panel.Handle(), WM_COMMAND, MAKEWPARAM(IDC_PANEL_POOL, CBN_DROPDOWN),
                  reinterpret_cast<LPARAM>(panel.Item(IDC_PANEL_POOL).Handle()));
    EXPECT_EQ(destination.GetMediaPoolName(), "TYPED");
    destination.SetData2("library", "*", 0, 0, "UNKNOWN");
    // With "*" as medium, an unknown pool falls back to DEFAULT. In the loop above an empty pool
    // stayed empty, as the site had no such pool yet.
    EXPECT_EQ(destination.GetMediaPoolName(), "DEFAULT");

    // A typed medium is a new one, which may go to any pool; a rotation names the pools of its media itself.
    for (const bool rotation : {false, true}) {
        // The rotation is set in the schedule view, so the job has to return to the destination
        // before the panel is used again.
        if (rotation) {
            Command(ID_JOB_VIEW_SCHEDULE);
            ui::Window(*job.GetSchWnd()).Click(IDC_SCHEDULE_USE_ROTATION);
            Command(ID_JOB_VIEW_DESTINATION);
        }
        // A known medium locks the pool first, so that it is the typed name below which opens it
        // again.
        destination.SetData2("library", "TUESDAY", 0, 0, "");
        ui::Window(destination).Type(IDC_MEDIA_PANEL_MEDIA, "NEW TAPE");
        EXPECT_EQ(panel.IsEnabled(IDC_PANEL_POOL), !rotation) << (rotation ? "in a rotation" : "");
    }
}

TEST_F(MediaPanels, ALoadedDestinationKeepsItsMediumUntilAnotherNameIsTyped) {
    CDTExplorer& destination = Destination(NewJob());
    TapeJob job("LIBRARY", "TUESDAY");
    EXPECT_EQ(destination.SetupLoadScript(job.Header(), DTSIDE_DESTINATION), 0);
    ui::Pump();
    EXPECT_EQ(destination.GetDeviceGroup(), "LIBRARY");
    EXPECT_EQ(destination.GetTapeName(), "TUESDAY");
    // The identity comes from the record and belongs to that one medium. Once another name is
    // typed it no longer fits, so both numbers go back to zero.
    EXPECT_EQ(IdAndSequence(destination), Pair(0x2C41, 2));
    ui::Window(destination).Type(IDC_MEDIA_PANEL_MEDIA, "OTHER");
    EXPECT_EQ(IdAndSequence(destination), Pair(0, 0));
}

TEST_F(MediaPanels, ALoadedRestoreShowsItsSession) {
    CDTExplorer& source = Source(NewJob(ID_NEW_RESTORE));
    TapeJob job("LIBRARY", "WEEK 51");
    source.SetupLoadScript(job.Header(), DTSIDE_SOURCE);
    ui::Pump();
    // Sent after the load on purpose: the refresh of the tree must not replace what the job has
    // named.
    ReportGroupTree(source, ObjectAction::Refreshed);
    EXPECT_EQ(source.GetMultiMode(), DTMM_RESTORE_BY_SESSION);
    EXPECT_EQ(source.GetTapeName(), "WEEK 51");
    EXPECT_EQ(Pair(source.GetSessionNumber(), source.GetStreamNumber()), Pair(7, 0));
    EXPECT_EQ(IdAndSequence(source), Pair(0x2C41, 2));

    // Wildcards are dropped from a typed group and the rest is put in capitals.
    ui::Window(source).Type(IDC_SESSION_PANEL_GROUP, "*a*");
    EXPECT_EQ(source.GetDeviceGroup(), "A");
}

TEST_F(MediaPanels, NetWareNamesAreShownInAnsiAndReturnedInOem) {
    for (const UINT command : {ID_NEW_SCAN, ID_NEW_COMPARE, ID_NEW_TAPE_COPY}) {
        CDTExplorer& source = Source(NewJob(command, kNetWareServer));
        // Byte 0x8E is A with umlaut in the OEM code page and 0xC4 the same letter in ANSI.
        // SetData2 takes the OEM form, while SetTapeName below takes the ANSI form; either way the
        // getter returns OEM.
        source.SetData2("G", "M\x8ERZ", 0, 0, "");
        EXPECT_EQ(source.GetTapeName(), "M\x8ERZ");
        // A new group must leave the medium as it is, without converting it a second time.
        source.SetGroupName("other");
        EXPECT_EQ(source.GetDeviceGroup(), "OTHER");
        EXPECT_EQ(source.GetTapeName(), "M\x8ERZ");
        source.SetTapeName("\xC4");
        EXPECT_EQ(source.GetTapeName(), "\x8E");
    }
}

TEST_F(MediaPanels, ScanAndMergeReadAllSessionsOrARange) {
    CDTExplorer& source = Source(NewJob(ID_NEW_SCAN, kUnixServer));
    const ui::Window panel(source);
    // The medium picked in the group tree is the one read, whatever pool the pick names, and none is shown.
    source.SetData2("LIBRARY", "WEEK 51", 0, 0, "WEEKLY");
    EXPECT_FALSE(panel.IsVisible(IDC_PANEL_POOL_LABEL));
    EXPECT_FALSE(panel.IsVisible(IDC_PANEL_POOL));
    EXPECT_EQ(source.GetMediaPoolNameForScanMerge(), "");
    // Reading all sessions is told by an option bit, with the session number left at 0. Choosing
    // one medium replaces that bit by another.
    EXPECT_EQ(Pair(source.GetSessionNumber(), source.GetTapeOption()), Pair(0, 0x10000000));
    panel.Click(IDC_SCAN_PANEL_ONE_MEDIUM);
    EXPECT_EQ(source.GetTapeOption(), 0x20000000u);

    panel.Check(IDC_SCAN_PANEL_ALL_SESSIONS, false);
    // The label just before the first session's field names it, and its letter leads there.
    EXPECT_EQ(ui::Window(::GetWindow(panel.Item(IDC_SCAN_PANEL_FIRST).Handle(), GW_HWNDPREV)).Text(), "Sta&rt at:");
    panel.Type(IDC_SCAN_PANEL_FIRST, "3");
    // Until a range is asked for, the last session reads 0, which leaves the end open.
    EXPECT_EQ(Pair(source.GetSessionNumber(), source.GetSessionNumberTo()), Pair(3, 0));
    panel.Check(IDC_SCAN_PANEL_RANGE);
    EXPECT_EQ(source.GetSessionNumberTo(), 1u) << "the field of the last session starts at 1";
    panel.Type(IDC_SCAN_PANEL_LAST, "1200");
    EXPECT_EQ(Pair(source.GetSessionNumber(), source.GetSessionNumberTo()), Pair(3, 1200));

    TapeJob job("G", "T");
    // The record's default session, 7, would make it start there, so it is cleared and the option
    // bits alone decide.
    job.media.tape.session = 0;
    job.media.flags.bits = 0x20000000;
    source.SetupLoadScript(job.Header(), DTSIDE_SOURCE);
    EXPECT_EQ(Pair(source.GetSessionNumber(), source.GetTapeOption()), Pair(0, 0x20000000));
}

TEST_F(MediaPanels, ANetWareScanMayStartAtASequenceOfAPool) {
    CDTExplorer& source = Source(NewJob(ID_NEW_MERGE, kNetWareServer));
    const ui::Window panel(source);
    panel.Check(IDC_SCAN_PANEL_ALL_SESSIONS, false);
    panel.Type(IDC_SCAN_PANEL_FIRST, "4");
    // The second entry changes what the number in the first field means: the 4 typed as a session
    // now counts as a media sequence, so the session reads 0.
    panel.Select(IDC_SCAN_PANEL_START_KIND, 1);
    panel.Type(IDC_SCAN_PANEL_SEQUENCE_POOL, "NWDAILY");
    EXPECT_EQ(source.GetSessionNumber(), 0u);
    EXPECT_EQ(IdAndSequence(source), Pair(0, 4));
    EXPECT_EQ(source.GetMediaPoolNameForScanMerge(), "NWDAILY");

    // Back to all sessions, the pool and the sequence typed before are no longer the job's.
    panel.Check(IDC_SCAN_PANEL_ALL_SESSIONS);
    EXPECT_EQ(source.GetSessionNumber(), 0u);
    EXPECT_EQ(source.GetMediaPoolNameForScanMerge(), "");
    EXPECT_EQ(IdAndSequence(source), Pair(0, 0));
}

TEST_F(MediaPanels, AReopenedNetWareMergeStillStartsAtTheSequenceOfItsPool) {
    TapeJob job("G", "T");
    job.media.tape.session = 0;
    // No session, no option bits and a sequence: this combination is what makes a reopened job
    // start at a sequence rather than at a session.
    job.media.tape.sequence = 4;
    job.pool = "NWDAILY";
    CDTExplorer& source = Source(NewJob(ID_NEW_MERGE, kNetWareServer));
    source.SetupLoadScript(job.Header(), DTSIDE_SOURCE);
    const ui::Window panel(source);
    EXPECT_FALSE(panel.IsChecked(IDC_SCAN_PANEL_ALL_SESSIONS));
    EXPECT_EQ(panel.Text(IDC_SCAN_PANEL_START_KIND), "Media sequences");
    EXPECT_EQ(panel.Text(IDC_SCAN_PANEL_FIRST), "4");
    EXPECT_EQ(panel.Text(IDC_SCAN_PANEL_SEQUENCE_POOL), "NWDAILY");
    EXPECT_EQ(Pair(source.GetSessionNumber(), source.GetTapeOption()), Pair(0, 0));
    EXPECT_EQ(IdAndSequence(source), Pair(0x2C41, 4));
    EXPECT_EQ(source.GetMediaPoolNameForScanMerge(), "NWDAILY");

    // Nor need it name one.
    job.pool.clear();
    source.SetupLoadScript(job.Header(), DTSIDE_SOURCE);
    EXPECT_FALSE(panel.IsChecked(IDC_SCAN_PANEL_ALL_SESSIONS));
    EXPECT_EQ(panel.Text(IDC_SCAN_PANEL_START_KIND), "Media sequences");
    EXPECT_EQ(Pair(source.GetSessionNumber(), source.GetTapeOption()), Pair(0, 0));
    EXPECT_EQ(IdAndSequence(source), Pair(0x2C41, 4));

    // A record over all sessions says how far it reads, and names no pool; a first session is one to start at. Its
    // sequence is then the medium's own.
    job.media.flags.bits = 0x10000000;
    source.SetupLoadScript(job.Header(), DTSIDE_SOURCE);
    EXPECT_TRUE(panel.IsChecked(IDC_SCAN_PANEL_ALL_SESSIONS));
    EXPECT_EQ(panel.Text(IDC_SCAN_PANEL_START_KIND), "Sessions");
    EXPECT_EQ(Pair(source.GetSessionNumber(), source.GetTapeOption()), Pair(0, 0x10000000));
    EXPECT_EQ(IdAndSequence(source), Pair(0x2C41, 4));
    // The bit for all sessions is still set in the record, but a first session outranks it: the
    // option comes back as 0. The pool is ignored too, since it belongs only to a start at a
    // sequence.
    job.media.tape.session = 3;
    job.pool = "NWDAILY";
    source.SetupLoadScript(job.Header(), DTSIDE_SOURCE);
    EXPECT_EQ(panel.Text(IDC_SCAN_PANEL_START_KIND), "Sessions");
    EXPECT_EQ(Pair(source.GetSessionNumber(), source.GetTapeOption()), Pair(3, 0));
    EXPECT_EQ(source.GetMediaPoolNameForScanMerge(), "");
}

TEST_F(MediaPanels, OnlyAScreenOfUpTo800By600IsSmall) {
    // Both limits are inclusive and both must hold: 801 by 600 fails by its width alone, 800 by
    // 601 by its height alone.
    for (const auto& [screen, small] : {std::pair{SIZE{800, 600}, true},
                                        {SIZE{640, 460}, true},
                                        {SIZE{801, 600}, false},
                                        {SIZE{800, 601}, false},
                                        {SIZE{1024, 740}, false}}) {
        EXPECT_EQ(IsSmallScreen(screen), small) << screen.cx << " x " << screen.cy;
    }
}

// Its row has more controls on a NetWare server, so that there its media name narrows on a screen of 800 by 600, in a
// new window as in one moved there; not on a larger screen, nor on another server.
TEST_F(MediaPanels, ANetWareScanNarrowsItsMediaNameOnASmallScreen) {
    const auto mediaWidth = [](CDTExplorer& source) {
        return ui::Window(source).Item(IDC_SCAN_PANEL_MEDIA).As<CWnd>().GetWindowRect().Width();
    };
    const int wide = mediaWidth(Source(NewJob(ID_NEW_MERGE, kNetWareServer)));
    // Worked out from the width on the present screen, before the work area is changed. The 40 is
    // scaled to the resolution of the window, so the test also holds on an enlarged display.
    const int narrow = wide - ScaleForDpi(40, Frame().m_hWnd);
    CRect screen;
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETWORKAREA, 0, &screen, 0));
    // Puts the work area back however the test ends, including by a failed assertion. It is set up
    // only after the old area has been read.
    const ScopeExit restore{[&] { ::SystemParametersInfo(SPI_SETWORKAREA, 0, &screen, 0); }};
    for (const auto& [size, expected] : {std::pair{CSize{800, 600}, narrow}, {CSize{801, 600}, wide}}) {
        CRect area{CPoint{0, 0}, size};
        // The work area stands in for the size of the screen. It must be changed before a job
        // opens, because the panel is laid out by it.
        ASSERT_TRUE(::SystemParametersInfo(SPI_SETWORKAREA, 0, &area, 0));
        EXPECT_EQ(mediaWidth(Source(NewJob(ID_NEW_MERGE, kNetWareServer))), expected) << size.cx;
        // The move starts from a panel that is wide on the same small screen, so a narrow one
        // afterwards can only come from the change of server.
        CDTWnd& moved = NewJob(ID_NEW_MERGE, kWindowsServer);
        EXPECT_EQ(mediaWidth(Source(moved)), wide) << size.cx;
        ui::ExpectMessage("change the server", IDYES);
        ASSERT_TRUE(moved.ChangeServer(kNetWareServer, ServerType::NetWare));
        EXPECT_EQ(mediaWidth(Source(moved)), expected) << size.cx << ", moved to the server";
    }
    // Its two rows are also further apart on a screen less than 800 high, such as one of 1024 by 768: on one whose room
    // below the caption of a maximised window is less than 769 pixels high.
    const int caption = ::GetSystemMetrics(SM_CYCAPTION);
    // The caption's height is taken off first. With a caption of 23, a height of 791 leaves 768,
    // below 769, and gives the higher panel; 792 leaves 769 and gives the lower one.
    for (const auto& [size, height] : {std::pair{CSize{1024, 768}, 58},
                                       {CSize{1024, 768 + caption}, 58},
                                       {CSize{1024, 769 + caption}, 52},
                                       {CSize{1280, 1024}, 52}}) {
        CRect area{CPoint{0, 0}, size};
        ASSERT_TRUE(::SystemParametersInfo(SPI_SETWORKAREA, 0, &area, 0));
        const ui::Window panel = ui::Window(Source(NewJob(ID_NEW_MERGE, kNetWareServer))).Item(IDC_SCAN_PANEL_MEDIA);
        // The field's parent is the panel that holds both rows, so its height shows how far apart
        // they are.
        EXPECT_EQ(CWnd::FromHandle(::GetParent(panel.Handle()))->GetWindowRect().Height(),
                  ScaleForDpi(height, Frame().m_hWnd))
            << size.cy;
    }
}

TEST_F(MediaPanels, ARestoreByTapeOnUnixMayBeLimitedToASequence) {
    CDTWnd& job = NewJob(ID_NEW_RESTORE, kUnixServer);
    CDTExplorer& source = Source(job);
    const ui::Window panel(source);
    const auto limit = [&] {
        // Both start at values the call must overwrite, so a result of 0 and 0 cannot come from
        // variables left untouched.
        int use = -1;
        DWORD sequence = 99;
        source.GetRestoreTapeIDSeq(use, sequence);
        return Pair(use, sequence);
    };
    PickMode(source, DTMM_RESTORE_BY_TAPE);
    panel.Check(IDC_TAPE_PANEL_USE_SEQUENCE);
    panel.Type(IDC_TAPE_PANEL_SEQUENCE, "5");
    EXPECT_EQ(limit(), Pair(1, 5));

    ui::ExpectMessage("change the server", IDYES);
    ASSERT_TRUE(job.ChangeServer(kWindowsServer, ServerType::Windows));
    EXPECT_EQ(source.GetMultiMode(), DTMM_RESTORE_BY_TREE) << "as a new window on that server starts";
    // The move has put the mode back to the tree, so the restore by tape is picked again. The 5
    // typed before must not come along, as that server offers no such limit.
    PickMode(source, DTMM_RESTORE_BY_TAPE);
    EXPECT_EQ(limit(), Pair(0, 0));
    EXPECT_FALSE(panel.IsVisible(IDC_TAPE_PANEL_USE_SEQUENCE));
}

TEST_F(MediaPanels, TheTrvViewRemembersTheNamesOfTheOtherView) {
    CDTExplorer& destination = Destination(NewJob(ID_NEW_BACKUP, kUnixServer));
    const ui::Window panel(destination);
    const auto names = [&] { return destination.GetDeviceGroup() + "/" + destination.GetTapeName(); };
    // Only a medium is typed: this view is on from the start and brings its fixed group with it.
    panel.Type(IDC_MEDIA_PANEL_MEDIA, "mirror");
    EXPECT_EQ(names(), "TRVgroup/mirror");

    // Each view keeps its own pair of names. What is typed with the box cleared must not reach the
    // other view, and switching back and forth brings each pair back. A group typed here is put in
    // capitals, while a medium keeps its small letters.
    panel.Check(IDC_TRV_PANEL_VIEW, false);
    panel.Type(IDC_MEDIA_PANEL_GROUP, "dock");
    panel.Type(IDC_MEDIA_PANEL_MEDIA, "daily");
    panel.Check(IDC_TRV_PANEL_VIEW);
    EXPECT_EQ(names(), "TRVgroup/mirror");
    panel.Check(IDC_TRV_PANEL_VIEW, false);
    EXPECT_EQ(names(), "DOCK/daily");

    // The view is switched on before the load, so that the loaded group, which is not this view's
    // own, has to switch it off.
    panel.Check(IDC_TRV_PANEL_VIEW);
    TapeJob job("QUAY", "weekly");
    destination.SetupLoadScript(job.Header(), DTSIDE_DESTINATION);
    EXPECT_EQ(names(), "QUAY/weekly");
    EXPECT_TRUE(destination.IsTRVUnselected());
}

}  // namespace
