/*
 * Brings the explorers of backup, restore, copy, compare, tape copy and scan jobs into chosen
 * states and passes the console's frame to gallery::Check under a name for each state. A test
 * makes its own Console, opens a job, shows a tab and then sets a mode or selection, in that
 * order, since the check takes the frame as it stands. Where the report list matters,
 * CheckWithRows waits for it first. Sizes and positions that must hold exactly are also measured,
 * scaled to the display's density.
 */
#include <algorithm>
#include <cstdlib>

#include "DT/devviews/views/GroupTree.h"
#include "DT/explorer/Explitter.h"
#include "DT/explorer/panels/GroupPanel.h"
#include "DT/jobwnd/JobWindowIds.h"
#include "framework/Dpi.h"
#include "tests/DT/explorer/ExplorerFixture.h"
#include "tests/support/Gallery.h"
#include "tests/support/Sandbox.h"

namespace {

// The suite Gallery has no fixture, so its tests hold the console themselves.
class Console : public ExplorerFixture {
public:
    // The framework calls TearDown only on the tests it runs itself, and this object is a plain
    // local. The destructor does it instead, also when a failed ASSERT leaves the test early.
    ~Console() override { TearDown(); }

    using ExplorerFixture::Destination, ExplorerFixture::NewJob, ExplorerFixture::OpenJobFile,
        ExplorerFixture::PickMode, ExplorerFixture::SelectItem, ExplorerFixture::Source;

    void Check(const std::string& variant) { gallery::Check(Frame(), variant); }

    // The report list fills a moment after the selection.
    void CheckWithRows(const CDTExplorer& explorer, const std::string& variant) {
        const CTreeWnd& tree = dynamic_cast<CTreeWnd&>(*explorer.GetTreeViewWnd()->GetWnd());
        const ui::Window list(*explorer.GetListPane());
        // The name of the selected item's first child in the list is the sign that the rows have
        // come. The child is looked up anew on each try, as it may arrive late too. An item that
        // never gets a child never meets the condition, so select one that has children.
        ui::WaitUntil([&] {
            const CTreeItem* child = tree.GetCurrentItem()->GetFirstChild();
            return child && std::ranges::count(list.Column(), child->GetShownName().Str()) > 0;
        });
        Check(variant);
    }

private:
    // testing::Test leaves this pure virtual, so without a body no Console could be made.
    void TestBody() override {}
};

// A path panel lays its row out itself: the type's combo box keeps the middle line of the path's edit, as near as whole
// pixels allow.
void ExpectTypeOnThePathsLine(const CDTExplorer& explorer) {
    const auto rect = [&](int id) { return CWnd::FromHandle(ui::Window(explorer).Item(id).Handle())->GetWindowRect(); };
    const CRect path = rect(IDC_PATH_PANEL_PATH);
    const CRect type = rect(IDC_PATH_PANEL_TYPE);
    // The sums are twice the middle lines, which avoids rounding a half pixel. With the path from
    // 10 to 30 the sum is 40; a type box from 9 to 32 gives 41 and passes, while one pixel lower
    // it gives 43 and fails.
    EXPECT_LE(std::abs((type.top + type.bottom) - (path.top + path.bottom)), 1) << "twice the distance of the lines";
}

TEST(Gallery, ExplorerBackup) {
    Console console;
    CDTWnd& job = console.NewJob();
    CDTExplorer& source = console.Source(job);
    source.GetDiskWnd()->ToggleTick(&ui::ItemAt(*source.GetDiskWnd(), "Windows Agents|MAPLE|D:"));
    console.SelectItem(source, "Windows Agents|MAPLE|D:|Manifests");
    console.CheckWithRows(source, "Source");

    CDTExplorer& destination = console.Destination(job);
    destination.GetGroupTreeWnd()->SelectByName("LIBRARY", "*");
    console.Check("Destination");
    // The device list starts at its own height above the device's page, at the display's density.
    EXPECT_EQ(destination.GetListPane()->GetWindowRect().Height(), ScaleForDpi(150, destination.m_hWnd));
    destination.SetMultiMode(DTMM_TROT);
    console.Check("Rotation");
    CDTWnd& unix = console.NewJob(ID_NEW_BACKUP, kUnixServer);
    console.Destination(unix);
    console.Check("Trv");
    // The answer has to be set up before ChangeServer, which asks its question while it runs. The
    // destination is already on show, so the check sees an explorer whose server type changed
    // under it.
    ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
    ASSERT_TRUE(unix.ChangeServer(kWindowsServer, ServerType::Windows));
    console.Check("TrvMovedToWindows");
    CDTWnd& windows = console.NewJob();
    console.Destination(windows);
    ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
    ASSERT_TRUE(windows.ChangeServer(kNetWareServer, ServerType::NetWare));
    console.Check("MovedToNetWare");
}

// A job window that is not maximised is narrower than the row of the destination's panel.
TEST(Gallery, ExplorerBackupNotMaximised) {
    Console console;
    CDTWnd& job = console.NewJob();
    CDTExpTBarGroup& panel = *console.Destination(job).GetTBarGroupWnd();
    // Restoring after the tab is shown makes the panel lay out its row again at the narrower
    // width.
    job.MDIRestore();
    console.Check("");
    // The media edit gives way so that the check boxes keep their margin to the edge, at the display's density.
    int end = 0;
    for (const int id : {IDC_GROUP_PANEL_MULTISTREAM, IDC_GROUP_PANEL_MULTIPLEX}) {
        // Whichever box reaches further right decides the margin. If they end at 300 and 396 in a
        // panel 400 wide, the margin is 400 - 396 = 4.
        end = std::max(end, static_cast<int>(panel.GetDlgItem(id)->GetRectInParent().right));
    }
    EXPECT_EQ(panel.GetClientRect().right - end, ScaleForDpi(4, panel.m_hWnd));
}

TEST(Gallery, ExplorerLoadedJob) {
    Console console;
    const std::string script = (sandbox::Folder() / "Manifests.ksx").string();
    CDTWnd& draft = console.NewJob();
    CDiskTreeWnd& sources = *console.Source(draft).GetDiskWnd();
    sources.ToggleTick(&ui::ItemAt(sources, "Windows Agents|MAPLE|D:"));
    console.Destination(draft).GetGroupTreeWnd()->SelectByName("LIBRARY", "*");
    draft.GetDestWnd()->SetTapeName("TUESDAY");
    // Both calls must succeed before the job object is written to the file; if the first fails,
    // the second is not made.
    ASSERT_TRUE(draft.XPackageJob() && draft.DtPackageJob());
    ASSERT_EQ(draft.Job().SaveToFile(script.c_str(), 0), 0);
    // SendMessage returns only after the window has handled the close, so the draft is dealt with
    // before its file is opened. Neither draft nor sources may be used from here on.
    draft.SendMessage(WM_CLOSE);

    CDTWnd& job = console.OpenJobFile(script.c_str());
    CDiskTreeWnd& loaded = *console.Source(job).GetDiskWnd();
    EXPECT_EQ(ui::ItemAt(loaded, "Windows Agents|MAPLE|D:").GetTick(), TickState::Ticked);
    // The drive that was never ticked is checked too, or a load that ticks everything would pass.
    EXPECT_EQ(ui::ItemAt(loaded, "Windows Agents|MAPLE|C:").GetTick(), TickState::Unticked);
    console.SelectItem(console.Source(job), "Windows Agents|MAPLE");
    console.CheckWithRows(console.Source(job), "Source");

    CDTExplorer& destination = console.Destination(job);
    console.Check("Destination");
    EXPECT_EQ(destination.GetDeviceGroup() + "/" + destination.GetTapeName(), "LIBRARY/TUESDAY");
}

TEST(Gallery, ExplorerRestore) {
    Console console;
    CDTWnd& job = console.NewJob(ID_NEW_RESTORE);
    CDTExplorer& source = console.Source(job);
    // The mode box and the bar between the panes have their places and sizes at the display's density, the box's
    // width once only.
    const CRect box = source.GetDlgItem(IDC_EXPLORER_MODE)->GetRectInParent();
    EXPECT_EQ(box.Width(), ScaleForDpi(230, source.m_hWnd));
    EXPECT_EQ(box.TopLeft(), ScaleForDpi(CPoint(1, 3), source.m_hWnd));
    const CKSDTExplitter& panes = *source.GetSplitter();
    // Both rectangles are relative to the same parent, so the gap between the left pane's right
    // edge and the right pane's left edge is the bar's width.
    EXPECT_EQ(panes.GetPane(0, 1)->GetRectInParent().left - panes.GetPane(0, 0)->GetRectInParent().right,
              ScaleForDpi(6, source.m_hWnd));
    // The list takes its element type from the first entry, so that one must keep std::pair when
    // entries are moved; the others convert to it.
    for (const auto& [mode, name] : {std::pair{DTMM_RESTORE_BY_TREE, "ByTree"},
                                     {DTMM_RESTORE_BY_TAPE, "ByTape"},
                                     {DTMM_RESTORE_MODE4, "ByImage"}}) {
        console.PickMode(source, mode);
        // The tree is asked for after each switch, so the selection goes to the tree of the mode
        // just picked.
        source.GetDBttWnd()->SelectItem(source.GetDBttWnd()->GetFirstItem());
        console.CheckWithRows(source, name);
    }
    // This mode stays out of the loop because it shows the query pane in place of the splitter
    // with the tree and list.
    console.PickMode(source, DTMM_RESTORE_BY_QUERY);
    console.Check("ByQuery");

    CDTExplorer& destination = console.Destination(job);
    console.Check("OriginalLocation");
    // Choosing a session on the source side unticks and disables the original location in the
    // destination, so a path is selected there next.
    console.PickMode(console.Source(job), DTMM_RESTORE_BY_SESSION);
    console.Check("BySession");
    // Source brought the other tab forward, so the destination has to be shown again before its
    // tree is used.
    console.SelectItem(console.Destination(job), "Network|Windows|HARBOUR|HAZEL|Public");
    console.CheckWithRows(destination, "Path");
    ExpectTypeOnThePathsLine(destination);

    CDTExplorer& onUnix = console.Source(console.NewJob(ID_NEW_RESTORE, kUnixServer));
    console.PickMode(onUnix, DTMM_RESTORE_BY_TAPE);
    console.Check("ByTapeOnUnix");
    console.PickMode(onUnix, DTMM_RESTORE_BY_SESSION);
    console.Check("BySessionOnUnix");
}

TEST(Gallery, ExplorerUtilities) {
    Console console;
    CDTExplorer& destination = console.Destination(console.NewJob(ID_NEW_COPY));
    console.SelectItem(destination, "Network|NetWare|BIRCH|SYS");
    console.CheckWithRows(destination, "CopyDestination");
    ExpectTypeOnThePathsLine(destination);

    for (const auto& [command, name] : {std::pair{ID_NEW_COMPARE, "Session"}, {ID_NEW_TAPE_COPY, "PlainMedia"}}) {
        console.Source(console.NewJob(command));
        console.Check(name);
    }
    for (const char* server : {kWindowsServer, kNetWareServer, kUnixServer}) {
        console.Source(console.NewJob(ID_NEW_SCAN, server));
        // The server's name is part of the variant, which keeps the three checks apart.
        console.Check(std::string("ScanOn") + server);
    }
}

}  // namespace
