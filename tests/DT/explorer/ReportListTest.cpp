/*
 * Tests the list that shows the children of the item selected in a tree, with both panes in a
 * small host window. Announce selects an item and tells the list, which shows a label until a
 * timer fires; the fill then has the tree load the children and turns them into rows. FireTimer
 * stands in for the timer, so most tests call it right after Announce, in that order. Ticks belong
 * to the tree items, and the rows merely show them, so many tests change one side and compare the
 * other. ReportList works on a made-up folder tree, CatalogList on the catalog tree itself.
 */
#include "DT/explorer/info/ReportList.h"

#include <array>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

#include "DT/explorer/ExplorerTypes.h"
#include "DT/platform/AgentBrowse.h"
#include "DT/platform/Console.h"
#include "DT/platform/DBTreeWnd.h"
#include "DT/platform/Tools.h"
#include "framework/Dpi.h"
#include "tests/support/CutLabels.h"
#include "tests/support/Driver.h"
#include "tests/support/Gallery.h"

namespace {

using Texts = std::vector<std::string>;
using Ticks = std::vector<int>;
// These are numbers of state images, as TickImages reads them from the rows. Zero means that the
// row has no tick box at all.
constexpr int kNone = 0;
constexpr int kOff = 2;
constexpr int kOn = 3;
constexpr int kLocked = 5;  // an item that cannot be ticked, unticked

// Four folders at the top level. A name with a dot is a file.
class FolderTree : public CTreeWnd {
public:
    explicit FolderTree(CWnd& parent) {
        CreateTree(true, WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, ScaleForDpi(CRect(0, 0, 100, 300), nullptr),
                   &parent, 1);
        for (const char* name : {"docs", "empty", "more", "last"}) AddItem(nullptr, Make(name));
    }
    CTreeItem* Top(const char* name) { return FindChild(nullptr, name); }
    // The tree asks this before it changes a tick, so a test can refuse ticks by clearing
    // m_acceptsTicks.
    bool OnMessageTreeSelect(VISELEM, CTreeItem*, TickState) override { return m_acceptsTicks; }

    bool m_acceptsTicks = true;
    // Counts the calls of ReadChildren, which tells a real load from a fill with children that the
    // tree still had.
    int m_loads = 0;
    std::function<void()> m_duringNextLoad;  // as a dialog that a load opens lets other things happen

private:
    static std::unique_ptr<CTreeItem> Make(const std::string& name) {
        const bool file = name.find('.') != std::string::npos;
        auto item = std::make_unique<CTreeItem>(file ? ItemType::File : ItemType::Folder, name.c_str());
        item->m_image = file ? TreeImage::File : TreeImage::Folder;
        // The size follows from the length of the name, which makes sorting by size predictable:
        // b.txt has 25000, Aa.txt 30000 and long.txt 40000. The times are fixed, so that pictures
        // do not change from run to run.
        item->m_fileInfo = FileInfo{0, 1'600'000'000, 1'500'000'000, static_cast<DWORD>(name.size() * 5000), 0, 0x21};
        return item;
    }
    Items ReadChildren(CTreeItem& item) override {
        // The names are out of order on purpose, so a sorted list can only be the work of the
        // view. A folder without an entry, such as "empty", gets no children.
        std::map<CString, Texts> contents = {{"docs", {"long.txt", "b.txt", "sub", "Aa.txt"}},
                                             {"more", {"y.log", "x.log"}}};
        ++m_loads;
        // The hook is emptied before it runs, since it may itself cause a load, which must not
        // start it again.
        if (m_duringNextLoad) std::exchange(m_duringNextLoad, {})();
        Items children;
        for (const std::string& name : contents[item.m_name]) children.push_back(Make(name));
        return children;
    }
};

class ReportHost : public ui::HostWindow {
public:
    // The panes and the host grow with the density, as the text does.
    ReportHost() : HostWindow(ScaleForDpi(CSize{880, 300}, nullptr)) {}
    CTreeItem* m_menuItem = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The list passes the item under the mouse to its parent as a pointer in wParam. It is
        // kept here for the test to compare.
        if (message == WM_DT_TREE_RCLICK) m_menuItem = reinterpret_cast<CTreeItem*>(wParam);
        // Answered here and not passed on, so that no menu opens during a test.
        return message == WM_CONTEXTMENU ? 0 : HostWindow::WindowProc(message, wParam, lParam);
    }
};

class ListFixture : public testing::Test {
protected:
    // Plays the part of the tree when its selection changes. SendMessage returns after the message
    // has been handled, so the record may live on the stack.
    void Announce(CTreeWnd& tree, CTreeItem* item, int explorerType) {
        tree.SelectItem(item);
        tree_item_data record{};
        record.explorerType = explorerType;
        // The pointer is turned into a CWnd* before it becomes a number, because reinterpret_cast
        // does not adjust an address to a base class.
        m_view.SendMessage(WM_DT_UPDATE_LIST, reinterpret_cast<WPARAM>(static_cast<CWnd*>(&tree)),
                           reinterpret_cast<LPARAM>(&record));
    }
    // Delivers the timer message directly, so a test does not have to wait for the real delay.
    void FireTimer() { m_view.SendMessage(WM_TIMER, CListCtrlView::IDT_LIST_FILL); }
    Texts Column(int column = 0) { return ui::Window(m_view).Column(column); }
    bool LabelShows() { return ui::Window(m_view).IsVisible(0xFFFF); }

    Ticks TickImages() {
        Ticks images;
        for (int row = 0; row < m_list.GetItemCount(); ++row) {
            // A list view keeps the number of the state image in bits 12 to 15 of the state:
            // 0x3000 becomes 3, which is kOn.
            images.push_back(static_cast<int>(m_list.GetItemState(row, LVIS_STATEIMAGEMASK) >> 12));
        }
        return images;
    }
    // Measures from the left edge of the row's icon. The tick box lies left of it, so ClickTickBox
    // uses -8, while positive values hit the icon, the name or the other columns.
    CPoint PointOf(int row, int rightOfIcon) {
        CRect icon;
        m_list.GetItemRect(row, &icon, LVIR_ICON);
        return {icon.left + rightOfIcon, icon.CenterPoint().y};
    }
    void ClickTickBox(int row) { ui::Window(m_view).ClickAt(PointOf(row, -8)); }
    // Sends the notification to the host, where the control's own messages would arrive. The id 2
    // is the one that the pane is created with below.
    void Notify(UINT code, int row, int column = 0) {
        NMITEMACTIVATE packet{};
        packet.hdr = {m_view.m_hWnd, 2, code};
        packet.iItem = row;
        packet.iSubItem = column;
        m_host.SendMessage(WM_NOTIFY, 2, reinterpret_cast<LPARAM>(&packet));
    }

    // The order of these members matters: the view is created inside the host and the list is
    // taken from the view, so the host has to come first.
    ReportHost m_host;
    CListCtrlView& m_view = dynamic_cast<CListCtrlView&>(*CView::CreatePane(
        RUNTIME_CLASS(CListCtrlView), &m_host, ScaleForDpi(CRect(100, 0, 880, 300), nullptr), 2, nullptr));
    CListCtrl& m_list = m_view.GetListCtrl();
};

class ReportList : public ListFixture {
protected:
    void Show(const char* folder, int explorerType = DTEXP_NONE) {
        Announce(m_tree, m_tree.Top(folder), explorerType);
        FireTimer();
    }

    FolderTree m_tree{m_host};
};

// Each move to another item puts the fill off by the whole delay again, even when the first was nearly due.
TEST_F(ReportList, ABurstOfSelectionsFillsOnceForTheLast) {
    Announce(m_tree, m_tree.Top("more"), DTEXP_NONE);
    ::Sleep(400);  // no message is handled meanwhile
    Announce(m_tree, m_tree.Top("docs"), DTEXP_NONE);
    const DWORD moved = ::GetTickCount();
    EXPECT_TRUE(LabelShows());

    ui::WaitUntil([&] { return !LabelShows(); });
    EXPECT_GE(::GetTickCount() - moved, 400U);
    EXPECT_EQ(Column(), (Texts{"sub", "Aa.txt", "b.txt", "long.txt"}));
    // A single load shows that "more", the item passed over, was never read.
    EXPECT_EQ(m_tree.m_loads, 1);
}

TEST_F(ReportList, APendingItemThatWasDeletedIsNotListed) {
    CTreeItem* doomed = m_tree.Top("docs");
    Announce(m_tree, doomed, DTEXP_NONE);
    // The selection goes first, so that the list's pending fill is all that could still lead to
    // the item.
    m_tree.ClearSelection();
    m_tree.DeleteItem(doomed);
    FireTimer();
    // The fill has to notice that its item is gone: nothing is loaded and the label stays.
    EXPECT_EQ(m_tree.m_loads, 0);
    EXPECT_TRUE(LabelShows());
}

TEST_F(ReportList, ShowsTheLabelWheneverThereIsNothingToList) {
    const std::function<void()> ways[] = {
        [&] { Show("empty"); },
        [&] { m_view.SendMessage(WM_MGR_SERVER_CHANGE); },
        [&] {
            // This type has no rows to show even though the folder has children. The change is
            // lasting, so this way comes last.
            m_tree.Top("more")->m_type = ItemType::SystemStatePart;
            Show("more");
        },
    };
    // Every round fills the list first, so the label has to come back and cannot just be left from
    // the start.
    for (const auto& emptyTheList : ways) {
        Show("docs");
        EXPECT_FALSE(LabelShows());
        emptyTheList();
        EXPECT_TRUE(LabelShows());
        EXPECT_EQ(m_list.GetItemCount(), 0);
    }
    // The label covers the whole list below the header.
    CRect label = m_view.GetDlgItem(0xFFFF)->GetWindowRect();
    m_view.ScreenToClient(&label);
    CRect client;
    m_view.GetClientRect(&client);
    ASSERT_GT(client.Width(), 0);
    const int top = ScaleForDpi(20, m_view.m_hWnd);
    // The label is as high as the whole client area but starts below the header. With 300 pixels
    // at 96 dpi it runs from 20 to 320, past the lower edge.
    EXPECT_EQ(label, CRect(0, top, client.Width(), top + client.Height()));

    // With this setting at 1 the list stays empty even for a folder that has children.
    VHToolSetConfigDword(nullptr, "KSMgr", "Common", "ShowRightPanel", 1);
    Show("docs");
    EXPECT_EQ(m_list.GetItemCount(), 0);
}

TEST_F(ReportList, KeepsItsSortForARefillAndItsSelectionThroughASort) {
    Show("docs");
    // Row 1 is Aa.txt. Sorted by size it comes behind the smaller b.txt, so the selection has to
    // move with it to row 2.
    m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    Notify(LVN_COLUMNCLICK, -1, kSizeColumn);
    EXPECT_EQ(Column(), (Texts{"sub", "b.txt", "Aa.txt", "long.txt"}));
    EXPECT_EQ(m_list.GetFirstSelectedItem(), 2);

    // The second click on the same column turns the order round, but the folder stays on top.
    Notify(LVN_COLUMNCLICK, -1, kSizeColumn);
    Show("docs");
    EXPECT_EQ(Column(), (Texts{"sub", "long.txt", "Aa.txt", "b.txt"}));
    Show("more");
    // Both files have names of five characters and so the same size. A tie is settled by name from
    // a to z, even while sizes run downwards.
    EXPECT_EQ(Column(), (Texts{"x.log", "y.log"}));
}

TEST_F(ReportList, AFolderAskedForAgainWhileItLoadsIsLoadedOnce) {
    // Asks for the same folder from inside its own load. A second load would show as a count of 2
    // or as doubled children.
    m_tree.m_duringNextLoad = [&] { Show("more"); };
    Show("more");
    EXPECT_EQ(m_tree.m_loads, 1);
    EXPECT_EQ(m_tree.Top("more")->GetChildCount(), 2);
}

TEST_F(ReportList, LeavingAFolderFreesOnlyWhatALoadBringsBack) {
    Show("docs");
    // Row 2 is b.txt. Its tick and the agent data put on "sub" in the next line cannot be read
    // again by a load, so these two children must outlive the move to another folder.
    ClickTickBox(2);
    m_tree.FindChild(m_tree.Top("docs"), "sub")->EnsureAgentData().image = true;
    Show("more");
    EXPECT_EQ(m_tree.Top("docs")->GetChildCount(), 2);

    Show("docs");
    // The two freed children are back, unticked, beside the one that kept its tick.
    EXPECT_EQ(TickImages(), (Ticks{kOff, kOff, kOn, kOff}));
    EXPECT_EQ(m_tree.Top("docs")->GetTick(), TickState::Partly);
}

TEST_F(ReportList, OnlyTheTickBoxTicksAndTheRowsShowWhatTheTreeHolds) {
    Show("docs");
    CTreeItem* file = m_tree.FindChild(m_tree.Top("docs"), "Aa.txt");
    // One click lands on the name and one far to the right. Both make the row's item the context
    // item, but neither ticks it.
    for (const int x : {30, 300}) ui::Window(m_view).ClickAt(PointOf(1, x));
    EXPECT_EQ(m_tree.GetContextItem(), file);
    EXPECT_FALSE(m_tree.AnySelections());

    ClickTickBox(1);
    EXPECT_EQ(file->GetTick(), TickState::Ticked);
    m_tree.m_acceptsTicks = false;
    // The tree refuses this tick, so the row must go on showing what the tree holds and not what
    // was clicked.
    ClickTickBox(2);
    EXPECT_EQ(TickImages(), (Ticks{kOff, kOn, kOff, kOff}));

    // Another folder's tick is not theirs.
    m_tree.SetSelectionState(m_tree.Top("more"), TickState::Ticked);
    m_view.SendMessage(WM_DT_REFRESH_CHECKS, reinterpret_cast<WPARAM>(m_tree.Top("more")), TRUE);
    EXPECT_EQ(TickImages(), (Ticks{kOff, kOn, kOff, kOff}));

    m_tree.SetSelectionState(m_tree.Top("docs"), TickState::Ticked);
    // A tick set in the tree alone reaches the rows when F5 has them filled again.
    m_view.SendMessage(WM_KEYDOWN, VK_F5);
    EXPECT_EQ(TickImages(), (Ticks{kOn, kOn, kOn, kOn}));
    // With no item in the message the list is emptied.
    m_view.SendMessage(WM_DT_REFRESH_CHECKS, 0, 0);
    EXPECT_EQ(m_list.GetItemCount(), 0);
}

TEST_F(ReportList, FollowsTheTreeWhenATickLoadsChildrenThatWereNotListed) {
    CTreeItem* docs = m_tree.Top("docs");
    m_tree.LoadChildren(docs);
    // Removes long.txt, the first child in the order of loading. Clearing m_childrenPruned then
    // makes the tree take the remaining three for the whole folder, so Show lists them without a
    // load.
    m_tree.DeleteItem(docs->GetFirstChild());
    docs->m_childrenPruned = false;
    Show("docs");
    docs->m_flags.Set(ItemFlag::Filtered);
    m_tree.ToggleTick(docs);

    // Row 1 is Aa.txt, which loses its tick. The click also makes the tree load the folder, so
    // long.txt has to appear as a new row with the folder's tick.
    ClickTickBox(1);
    EXPECT_EQ(Column(), (Texts{"sub", "Aa.txt", "b.txt", "long.txt"}));
    EXPECT_EQ(TickImages(), (Ticks{kOn, kOff, kOn, kOn}));
}

TEST_F(ReportList, ADocumentFolderLosesItsTickOnlyToAReloadThatTheTreeAskedFor) {
    CTreeItem* folder = m_tree.Top("docs");
    folder->m_type = ItemType::DocLevelFolder;
    Show("docs");
    m_tree.ToggleTick(folder);
    // Showing the folder again on its own must not cost the tick.
    Show("docs");
    EXPECT_EQ(folder->GetTick(), TickState::Ticked);

    // Stands for the tree's request to read the folder once more. The fill carries it out, drops
    // the ticks and sets the flag again, so it happens once for each request.
    m_tree.m_reloadedOnce = false;
    Show("docs");
    EXPECT_EQ(TickImages(), (Ticks{kOff, kOff, kOff, kOff}));
    EXPECT_TRUE(m_tree.m_reloadedOnce);
}

TEST_F(ReportList, AnItemThatTheTreeLocksKeepsItsLockedBox) {
    CTreeItem* more = m_tree.Top("more");
    m_tree.LoadChildren(more);
    // The tree library's own bit for an item that cannot be ticked.
    m_tree.FindChild(more, "x.log")->m_flags.bits |= 0x10;
    Show("more");
    // The click on the locked row has no effect, while the same click on its neighbour ticks it.
    ClickTickBox(0);
    ClickTickBox(1);
    EXPECT_EQ(Column(), (Texts{"x.log", "y.log"}));
    EXPECT_EQ(TickImages(), (Ticks{kLocked, kOn}));
    EXPECT_EQ(m_tree.FindChild(more, "x.log")->GetTick(), TickState::Unticked);
}

// Leaving a folder frees its unticked children but those that hold a choice of the operator: one that the operator
// added, and one set to another version, each marked by the tree library's own bit.
TEST_F(ReportList, LeavingAFolderKeepsTheChildrenThatHoldAChoiceOfTheOperator) {
    CTreeItem* docs = m_tree.Top("docs");
    Show("docs");
    m_tree.FindChild(docs, "b.txt")->m_flags.bits |= 0x200;
    m_tree.FindChild(docs, "long.txt")->m_flags.bits |= 0x400;
    Show("more");
    Texts left;
    for (const CTreeItem* child = docs->GetFirstChild(); child; child = child->GetNextSibling()) {
        left.emplace_back(child->m_name.Str());
    }
    // The order is that of the tree, in which long.txt was loaded before b.txt, and not the sorted
    // order of the rows.
    EXPECT_EQ(left, (Texts{"long.txt", "b.txt"}));
}

// For a path destination the rows get no state image, so a click in the place of the box finds
// nothing to tick.
TEST_F(ReportList, ADestinationHasNoTicks) {
    Show("more", DTEXP_PATH_DEST);
    ClickTickBox(0);
    EXPECT_EQ(TickImages(), (Ticks{kNone, kNone}));
    EXPECT_FALSE(m_tree.AnySelections());
}

TEST_F(ReportList, RowsLeadBackIntoTheTree) {
    Show("docs");
    // Row -1 means a click beside the rows, which must not reach the host as a click on an item.
    Notify(NM_RCLICK, -1);
    EXPECT_EQ(m_host.m_menuItem, nullptr);
    Notify(NM_RCLICK, 3);
    EXPECT_EQ(m_host.m_menuItem, m_tree.FindChild(m_tree.Top("docs"), "long.txt"));

    Notify(NM_DBLCLK, 2);
    EXPECT_EQ(m_tree.GetCurrentItem()->m_name, "b.txt");
    // The double click has to open the folder too, or the newly selected item would be hidden in
    // the tree.
    EXPECT_TRUE(m_tree.Top("docs")->m_flags.Has(ItemFlag::Expanded));
    m_view.SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(m_tree.GetCurrentItem()->m_name, "sub");
}

class CatalogList : public ListFixture {
protected:
    // Walks down the catalog by parts of the shown names, then announces the item it ends at and
    // fills the list. ASSERT_TRUE leaves only this function when a name is not found.
    void Show(std::initializer_list<const char*> path) {
        // The tree window is created on the first call, and later calls go on with the same tree
        // and its ticks.
        if (!m_tree.m_hWnd) {
            m_tree.Create(kTreeStyleTicks, CRect(0, 0, 100, 300), &m_host, 1);
            m_tree.InitializeView(CatalogView::ByTape, "ALDER");
        }
        CTreeItem* item = nullptr;
        for (const char* name : path) {
            // Children are read on demand, so the parent has to be loaded before its first child
            // is asked for.
            if (item) m_tree.LoadChildren(item);
            item = item ? item->GetFirstChild() : m_tree.GetFirstItem();
            while (item && item->GetShownName().Find(name) < 0) item = item->GetNextSibling();
            ASSERT_TRUE(item) << name;
        }
        Announce(m_tree, item, DTEXP_RESTORE_SOURCE);
        FireTimer();
    }

    CDBTreeWnd m_tree;
};

TEST_F(CatalogList, AFolderOfMessagesHasColumnsOfItsOwn) {
    Show({"WEEK 51", "Exchange Documents", "Mira Okafor", "Inbox"});
    // The numbers by which the catalog and the agent's browsing object tell a mailbox, its folder and a message apart.
    const CTreeItem& inbox = *m_tree.GetCurrentItem();
    const auto browser = GetBrowsingObject(BrowseKind::Restore, kDocLevelAgentId);
    // Stops the test here if there is no browsing object, as the lambda below uses it without a
    // check.
    ASSERT_TRUE(browser);
    const auto kind = [&](const CTreeItem* item) { return static_cast<DWORD>(browser->GetObjectKind(item)); };
    EXPECT_EQ(std::tuple(kind(inbox.GetParent()), kind(&inbox), kind(inbox.GetFirstChild())),
              std::tuple(117UL, 118UL, 119UL));
    EXPECT_EQ(m_list.GetColumnTitle(0), "From");
    // The column is hidden by a width of zero and still exists, so the other columns keep their
    // numbers.
    EXPECT_EQ(m_list.GetColumnWidth(kFirstTimeColumn), 0);
    EXPECT_EQ(Column(), (Texts{"Harbour Office", "Tomas Lind"}));
    Notify(LVN_COLUMNCLICK, -1, kSizeColumn);
    // For messages the kind column holds the subject, which is used here to tell the order after
    // sorting by size.
    EXPECT_EQ(Column(kKindColumn), (Texts{"Crane inspection on Monday", "Pilot boat roster"}));

    // The columns are shared by all folders, so the usual title and width have to come back for an
    // ordinary item.
    Show({"WEEK 51"});
    EXPECT_EQ(m_list.GetColumnTitle(0), "Name");
    EXPECT_EQ(m_list.GetColumnWidth(kFirstTimeColumn), 150);
}

TEST_F(CatalogList, ARestoreBySequenceTakesOneSessionAndNothingElse) {
    m_view.SetUseRestoreSequence(true);
    Show({"TUESDAY"});
    ClickTickBox(0);
    // The second tick takes the place of the first: row 0 goes off as row 2 goes on, and one item
    // is selected.
    ClickTickBox(2);
    EXPECT_EQ(TickImages(), (Ticks{kOff, kOff, kOn}));
    EXPECT_EQ(m_tree.GetSelectedItems().size(), 1u);

    // Cleared first, so that the last check speaks only of the click below the session, where rows
    // have no box.
    m_tree.ClearSelections();
    Show({"TUESDAY", "D:"});
    ClickTickBox(0);
    EXPECT_EQ(TickImages(), Ticks{kNone});
    EXPECT_FALSE(m_tree.AnySelections());
}

// Uses the fixture's helpers, but runs from a plain TEST so that it is listed under Gallery. Its
// members do all the setting up, so it needs no SetUp or TearDown.
struct ReportGallery : ReportList {
    void TestBody() override {
        Show("docs");
        // The columns have their widths for 96 dpi, grown with the density.
        std::array<int, kReportColumnCount> widths{};
        for (int column = 0; column < kReportColumnCount; ++column) widths[column] = m_list.GetColumnWidth(column);
        const auto scaled = [&](int width) { return ScaleForDpi(width, m_list.m_hWnd); };
        EXPECT_EQ(widths, (std::array{scaled(150), scaled(120), scaled(80), scaled(150), scaled(150), scaled(100)}));
        // Puts one ticked box into the picture beside the empty ones.
        ClickTickBox(1);
        gallery::Check(m_host, "files");
        // An empty result means that no label is cut off, neither in the tree nor in the columns
        // of the list.
        EXPECT_EQ(cut::TreeLabels(m_tree.m_hWnd), Texts{});
        EXPECT_EQ(cut::Columns(m_list.m_hWnd), Texts{});
        Show("empty");
        gallery::Check(m_host, "empty");
    }
};

TEST(Gallery, ReportList) {
    ReportGallery().TestBody();
}

}  // namespace
