#include "DT/devviews/views/DeviceListView.h"
#include "DT/devviews/views/GroupTree.h"
#include "DT/explorer/Explitter.h"
#include "DT/explorer/ObjectViews.h"
#include "DT/explorer/info/InfoView.h"
#include "DT/platform/DMFilterStruct.h"
#include "DT/platform/DesktopWindow.h"
#include "DT/platform/RestoreDialogs.h"
#include "host/site/Faults.h"
#include "host/treekit/TreeIds.h"
#include "tests/DT/explorer/ExplorerFixture.h"

namespace {

using ExplorerModes = ExplorerFixture;

std::vector<int> OfferedModes(const CDTExplorer& explorer) {
    std::vector<int> modes;
    while (const int mode = explorer.MapIndexToMMode(static_cast<int>(modes.size()))) modes.push_back(mode);
    return modes;
}

TEST_F(ExplorerModes, AreOfferedByRightsAndServerType) {
    const struct {
        int server;
        std::vector<int> deniedRights, modes;
    } cases[] = {
        {0, {}, {1, 2, 5, 4, 3}}, {0, {34, 36}, {2, 4, 3}},  {1, {34, 35, 36, 37}, {4}},
        {2, {35}, {1, 5, 3}},     {2, {34, 35, 36, 37}, {}},
    };
    for (const auto& test : cases) {
        ChangeSite([&](auto& site) { site["servers"][test.server]["deniedRights"] = test.deniedRights; });
        CDTWnd& job = NewJob(ID_NEW_RESTORE, host::Site::Current().Servers()[test.server].name.c_str());
        const CDTExplorer& source = Source(job);
        EXPECT_EQ(OfferedModes(source), test.modes);
        EXPECT_EQ(source.GetMultiMode(), test.modes.empty() ? DTMM_NONE : test.modes.front());
        EXPECT_EQ(source.GetTreeViewWnd() != nullptr, !test.modes.empty());
        job.SendMessage(WM_CLOSE);
    }
}

TEST_F(ExplorerModes, KeepTheirTreesAndOnlyASessionForbidsTheOriginalLocation) {
    CDTWnd& job = NewJob(ID_NEW_RESTORE);
    CDTExplorer& source = Source(job);
    const ui::Window destination(*job.GetDestWnd());
    const CDBTreeWnd* byTree = source.GetDBttWnd();

    PickMode(source, DTMM_RESTORE_BY_SESSION);
    EXPECT_TRUE(source.GetGroupTreeWnd()->IsWindowVisible());
    EXPECT_FALSE(byTree->IsWindowVisible());
    EXPECT_FALSE(destination.IsChecked(IDC_PATH_PANEL_ORIGINAL) || destination.IsEnabled(IDC_PATH_PANEL_ORIGINAL));

    PickMode(source, DTMM_RESTORE_BY_TREE);
    EXPECT_EQ(source.GetDBttWnd(), byTree);
    EXPECT_EQ(source.GetTreeType(), DTTREE_CATALOG_BY_TREE);
    EXPECT_TRUE(destination.IsChecked(IDC_PATH_PANEL_ORIGINAL) && destination.IsEnabled(IDC_PATH_PANEL_ORIGINAL));
}

// The panes of the session mode are made when it is first chosen, after the window has handed its explorers the
// library display filter, and its device list still shows what the filter says.
TEST_F(ExplorerModes, TheSessionModesDeviceListTakesTheLibraryFilter) {
    Frame().GetDMFilter()->empty = 1;
    CDTExplorer& source = Source(NewJob(ID_NEW_RESTORE));
    PickMode(source, DTMM_RESTORE_BY_SESSION);
    CDMListView* const list = source.GetListCtrl();
    ASSERT_NE(list, nullptr);
    constexpr int kCaption = 4001;
    const ui::Window view(*list);
    EXPECT_EQ(view.Has(kCaption) ? view.Text(kCaption) : "no caption",
              Frame().GetDMFilter()->GetDescription().GetString());

    source.GetGroupTreeWnd()->SelectByName("LIBRARY", "*");
    ui::Pump();
    const std::vector<std::string> rows = ui::Window(list->GetListCtrl()).Column();
    for (const char* empty : {"Slot 8:", "Slot 11:"}) {  // the library's empty slots
        EXPECT_FALSE(std::ranges::any_of(rows, [&](const std::string& row) { return row.starts_with(empty); }))
            << empty;
    }
}

TEST_F(ExplorerModes, TheImageModeNeedsItsOption) {
    ChangeSite(
        [](auto& site) { site["servers"][0]["products"] = site["servers"][1]["products"] = nlohmann::json::array(); });
    for (const auto& [server, message] : {std::pair{kWindowsServer, IDS_MODE_IMAGE_MISSING_WINDOWS},
                                          {kNetWareServer, IDS_MODE_IMAGE_MISSING_NETWARE}}) {
        CDTExplorer& source = Source(NewJob(ID_NEW_RESTORE, server));
        PickMode(source, DTMM_RESTORE_BY_TAPE);
        ui::ExpectMessage(message);
        PickMode(source, DTMM_RESTORE_MODE4);
        EXPECT_EQ(source.GetMultiMode(), DTMM_RESTORE_BY_TAPE);
        EXPECT_EQ(ui::Window(source).Selection(IDC_EXPLORER_MODE), 1);

        // From the open list the choice ends twice, with Enter and as the list closes; the refusal comes once.
        const ui::Window combo = ui::Window(source).Item(IDC_EXPLORER_MODE);
        ::SetFocus(combo.Handle());
        combo.Press(VK_F4);
        for (int index = 1; index < source.MapMModeToIndex(DTMM_RESTORE_MODE4); ++index) combo.Press(VK_DOWN);
        ui::ExpectMessage(message);
        combo.Press(VK_RETURN);
        ui::Pump();
        ui::VerifyExpectations();
        EXPECT_EQ(source.GetMultiMode(), DTMM_RESTORE_BY_TAPE);
        EXPECT_EQ(ui::Window(source).Selection(IDC_EXPLORER_MODE), 1);
    }
}

TEST_F(ExplorerModes, TheQueryPaneNeedsACatalogThatCanBeQueried) {
    ChangeSite([](auto& site) { site["catalog"]["BIRCH"]["databaseType"] = 3; });
    CDTExplorer& unsupported = Source(NewJob(ID_NEW_RESTORE, kNetWareServer));
    ui::ExpectMessage(IDS_MODE_QUERY_UNSUPPORTED);
    PickMode(unsupported, DTMM_RESTORE_BY_QUERY);
    ui::ExpectMessage(IDS_MODE_QUERY_UNSUPPORTED);
    ui::Window(unsupported).Click(IDC_QUERY_PANEL_RUN);

    // The panel of the mode left is hidden even where the new mode's pane cannot be made, and the focus leaves it.
    CDTExplorer& source = Source(NewJob(ID_NEW_RESTORE));
    PickMode(source, DTMM_RESTORE_BY_SESSION);
    ::SetFocus(ui::Window(source).Item(IDC_SESSION_PANEL_GROUP).Handle());
    ASSERT_EQ(WrongFocus(), "");
    host::faults::Fail("ksGetDBHandle");
    PickMode(source, DTMM_RESTORE_BY_QUERY);
    EXPECT_TRUE(source.GetSplitter()->IsWindowVisible());
    EXPECT_EQ(WrongFocus(), "") << "the focus stayed in the hidden panel";

    host::faults::Heal();
    PickMode(source, DTMM_RESTORE_BY_TREE);
    PickMode(source, DTMM_RESTORE_BY_QUERY);
    EXPECT_TRUE(source.GetRSQueryWnd()->IsWindowVisible());
    EXPECT_FALSE(source.GetSplitter()->IsWindowVisible());

    // The panel's button runs the pane's query while the catalog can be queried, and does nothing without a catalog.
    const ui::Window query(*source.GetRSQueryWnd());
    const auto found = [&] { return query.Item(IDC_CATALOG_RESULTS).Column().size(); };
    query.SetText(IDC_CATALOG_PATTERN, ".xls");
    query.SetText(IDC_CATALOG_MACHINE, "al*");
    ui::Window(source).Click(IDC_QUERY_PANEL_RUN);
    EXPECT_EQ(found(), 2u);
    query.SetText(IDC_CATALOG_MACHINE, "");
    host::faults::Fail("ksGetDBHandle");
    ui::Window(source).Click(IDC_QUERY_PANEL_RUN);
    host::faults::Heal();
    ChangeSite([](auto& site) { site["catalog"]["ALDER"]["databaseType"] = 3; });
    ui::ExpectMessage(IDS_MODE_QUERY_UNSUPPORTED);
    ui::Window(source).Click(IDC_QUERY_PANEL_RUN);
    EXPECT_EQ(found(), 2u);
}

TEST_F(ExplorerModes, FindAndVersionHistoryFollowTheItemAndTheUsersRight) {
    CDTExplorer& source = Source(NewJob(ID_NEW_RESTORE));
    const ui::Window panel(source);
    CTreeItem volume(ItemType::CatalogVolume, "dbaxchg3");
    const auto buttonsFor = [&](SourceKind kind) {
        volume.EnsureLocData().m_sourceKind = kind;
        source.GetTreeViewWnd()->UpdateRestoreToolbarFromList(&volume);
        return std::pair{panel.IsEnabled(IDC_TREE_PANEL_HISTORY), panel.IsEnabled(IDC_TREE_PANEL_FIND)};
    };
    EXPECT_EQ(buttonsFor(SourceKind::ExchangeDocLevel), std::pair(false, false));
    PickMode(source, DTMM_RESTORE_BY_TAPE);
    EXPECT_EQ(buttonsFor(SourceKind::Windows), std::pair(false, false)) << "only the tree's own items count";
    PickMode(source, DTMM_RESTORE_BY_TREE);
    EXPECT_EQ(buttonsFor(SourceKind::Windows), std::pair(true, true));
    ChangeSite([](auto& site) { site["servers"][0]["deniedRights"] = {38}; });
    EXPECT_EQ(buttonsFor(SourceKind::Windows), std::pair(false, false));
}

// The record of an item that the tree selects learns which explorer shows it; the report list reads that.
TEST_F(ExplorerModes, ASelectedItemsRecordTakesTheKindOfItsExplorer) {
    CDTExplorer& destination = Destination(NewJob(ID_NEW_COPY));
    tree_item_data record{};
    record.itemType = ItemType::Machine;
    record.explorerType = DTEXP_NONE;
    destination.TreeViewSelChange(static_cast<UINT>(ItemType::Machine), reinterpret_cast<char*>(&record), "", "", 0, 0,
                                  FALSE);
    EXPECT_EQ(record.explorerType, static_cast<DWORD>(DTEXP_PATH_DEST));
}

// An explorer whose first tree cannot be made is not made either.
TEST_F(ExplorerModes, AnExplorerWithoutItsTreeIsNotCreated) {
    CDTWnd& job = NewJob();
    host::faults::Fail("CDiskTreeWnd::Create", 1);
    ui::ExpectMessage("could not be created");  // the pane that holds the tree
    CDTExplorer explorer;
    EXPECT_FALSE(explorer.Create(&job, CRect(), DTTREE_DISK, DTSTYLE_TICK_MANY, DTEXP_NONE, 1, 0, 0));
    EXPECT_EQ(explorer.m_hWnd, nullptr);
}

TEST_F(ExplorerModes, PanesFillTheRoomBelowThePanel) {
    CDTWnd& backup = NewJob();
    const CDTExplorer& source = Source(backup);
    const int width = source.GetClientRect().Width();
    EXPECT_EQ(source.GetSplitter()->GetRectInParent(), source.GetClientRect());
    EXPECT_EQ(source.GetTreeViewWnd()->GetWindowRect().Width(), width / 2 - 200);
    EXPECT_EQ(source.GetInfoViewWnd()->GetWindowRect().left - source.GetTreeViewWnd()->GetWindowRect().right, 6);
    // The disk tree's border lies just outside its pane, which shows all that is within the border.
    WINDOWINFO tree{sizeof tree};
    ASSERT_TRUE(::GetWindowInfo(source.GetDiskWnd()->m_hWnd, &tree));
    CRect withinBorder = tree.rcWindow;
    withinBorder.DeflateRect(tree.cxWindowBorders, tree.cyWindowBorders);
    source.GetTreeViewWnd()->ScreenToClient(&withinBorder);
    EXPECT_EQ(withinBorder, source.GetTreeViewWnd()->GetClientRect());

    CDTExplorer& destination = Destination(backup);
    EXPECT_EQ(destination.GetTreeViewWnd()->GetWindowRect().Width(), width / 5);
    destination.MoveWindow(0, 0, 500, 300);
    EXPECT_EQ(destination.GetSplitter()->GetRectInParent(), CRect(0, 36, 500, 300));
}

TEST_F(ExplorerModes, TabMovesBetweenTreeAndList) {
    CDTExplorer& source = Source(NewJob());
    source.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), source.GetDiskWnd());
    EXPECT_EQ(source.SwitchPane(FALSE), 1);
    EXPECT_EQ(CWnd::GetFocus(), source.GetListPane());
    EXPECT_EQ(source.SwitchPane(FALSE), 1);
    EXPECT_EQ(CWnd::GetFocus(), source.GetDiskWnd());
}

// A pane squeezed to nothing by its splitter bar is out of sight: Tab leaves the focus where it is, and says so.
TEST_F(ExplorerModes, TabPassesOverAPaneSqueezedToNothing) {
    CDTExplorer& source = Source(NewJob());
    auto* const outer = dynamic_cast<CSplitterWnd*>(source.GetTreeViewWnd()->GetParent());
    auto* const inner = dynamic_cast<CSplitterWnd*>(source.GetListPane()->GetParent());
    ASSERT_TRUE(outer && inner);
    const auto squeeze = [](CSplitterWnd& splitter, bool column, int ideal) {
        if (column) {
            splitter.SetColumnInfo(0, ideal, 0);
        } else {
            splitter.SetRowInfo(0, ideal, 0);
        }
        splitter.RecalcLayout();
    };
    const struct {
        const char* squeezed;
        CSplitterWnd* splitter;
        bool column;
        CWnd* focused;
    } cases[] = {{"the tree", outer, true, source.GetListPane()}, {"the list", inner, false, source.GetDiskWnd()}};
    for (const auto& squeezedCase : cases) {
        SCOPED_TRACE(squeezedCase.squeezed);
        squeeze(*squeezedCase.splitter, squeezedCase.column, 0);
        squeezedCase.focused->SetFocus();
        EXPECT_EQ(source.SwitchPane(FALSE), 0);
        EXPECT_EQ(CWnd::GetFocus(), squeezedCase.focused);
        squeeze(*squeezedCase.splitter, squeezedCase.column, 200);
        EXPECT_EQ(source.SwitchPane(FALSE), 1) << "with room again";
        EXPECT_NE(CWnd::GetFocus(), squeezedCase.focused);
    }
}

// A tree that a narrow window left without room waits for its width until the window is wide enough, but not once the
// operator has dragged the bar: that width stays. A tree dragged down to a sliver shows no item, and neither the tab,
// F6, Shift+F6, Tab from the list nor a return to its mode gives it the keys.
TEST_F(ExplorerModes, ATreeSizedByTheOperatorInANarrowWindowKeepsItsWidth) {
    CDTWnd& job = NewJob(ID_NEW_RESTORE);
    CDTExplorer& source = Source(job);
    job.MoveWindow(0, 0, 380, 400);
    PickMode(source, DTMM_RESTORE_BY_TAPE);
    ui::Pump();
    CKSDTExplitter& splitter = *source.GetSplitter();
    const CDTTreeView& pane = *source.GetTreeViewWnd();
    ASSERT_FALSE(pane.IsWindowVisible()) << "a tree without room";
    const auto dragBarBy = [&](int distance) {
        constexpr int kHeight = 20;
        const int bar = pane.GetRectInParent().right + 1;
        splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar, kHeight));
        splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bar + distance, kHeight));
        splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(bar + distance, kHeight));
    };
    constexpr int kDragged = 40;
    dragBarBy(kDragged);
    EXPECT_EQ(pane.GetRectInParent().Width(), kDragged);

    job.MoveWindow(0, 0, 980, 600);
    ui::Pump();
    EXPECT_EQ(pane.GetRectInParent().Width(), kDragged) << "widened";

    constexpr int kSliver = 2;
    dragBarBy(kSliver - kDragged);
    ASSERT_EQ(pane.GetRectInParent().Width(), kSliver);
    Destination(job);
    Source(job);
    EXPECT_EQ(WrongFocus(), "") << "with a sliver of a tree";
    const auto press = [](UINT key, const std::vector<UINT>& held = {}) {
        ui::Window(::GetFocus()).Press(key, held);
        ui::Pump();
    };
    for (const bool backwards : {false, true}) {
        for (int time = 1; time <= 4; ++time) {
            press(VK_F6, backwards ? std::vector<UINT>{VK_SHIFT} : std::vector<UINT>{});
            EXPECT_EQ(WrongFocus(), "") << (backwards ? "Shift+F6 " : "F6 ") << time << " with a sliver of a tree";
        }
    }
    source.GetListPane()->SetFocus();
    press(VK_TAB);
    EXPECT_EQ(WrongFocus(), "") << "Tab from the list with a sliver of a tree";
    for (const ExplorerMode mode : {DTMM_RESTORE_BY_SESSION, DTMM_RESTORE_BY_TAPE}) {
        PickMode(source, mode);
        ui::Pump();
    }
    EXPECT_EQ(WrongFocus(), "") << "back in the mode with a sliver of a tree";
}

// A tree whose share of a narrow explorer would show no more than a scroll bar's width inside it gets no room, and
// waits: it gets its share once the explorer is wide enough for more, and keeps it as the explorer narrows again.
TEST_F(ExplorerModes, ATreeWaitsForAShareWiderThanAScrollBar) {
    CDTWnd& job = NewJob(ID_NEW_RESTORE);
    CDTExplorer& source = Source(job);
    const auto inside = [&] { return source.GetTreeViewWnd()->GetShownWnd()->GetClientRect().Width(); };
    const int frames = source.GetTreeViewWnd()->GetRectInParent().Width() - inside();  // the same in every mode
    job.MoveWindow(0, 0, 380, 400);
    PickMode(source, DTMM_RESTORE_BY_TAPE);
    ui::Pump();
    const CDTTreeView& pane = *source.GetTreeViewWnd();
    ASSERT_FALSE(pane.IsWindowVisible()) << "a tree without room";

    constexpr int kTallEnoughForAllTapes = 700;
    const int scrollBar = ::GetSystemMetrics(SM_CXVSCROLL);
    const int wideEnough = scrollBar + frames + 1;
    const struct {
        const char* share;
        int treeWidth;  // the share: half the explorer's width, less 200 pixels
        int shown;      // 0: the tree is hidden
    } cases[] = {
        {"nothing", 0, 0},
        {"a pixel", 1, 0},
        {"a scroll bar inside", wideEnough - 1, 0},
        {"a pixel more", wideEnough, wideEnough},
        {"a pixel again", 1, wideEnough},
    };
    for (const auto& widthCase : cases) {
        SCOPED_TRACE(widthCase.share);
        source.MoveWindow(0, 0, 2 * (widthCase.treeWidth + 200), kTallEnoughForAllTapes);
        ui::Pump();
        EXPECT_EQ(pane.IsWindowVisible(), widthCase.shown > 0);
        EXPECT_EQ(pane.GetRectInParent().Width(), widthCase.shown);
    }
    EXPECT_EQ(inside(), scrollBar + 1);
}

// F6 in an explorer out of sight, that of the tab behind, leaves the focus where it is, and says so.
TEST_F(ExplorerModes, F6InAHiddenExplorerMovesNothing) {
    CDTWnd& job = NewJob();
    CDTExplorer& destination = Destination(job);
    const CWnd* const focus = CWnd::GetFocus();
    ASSERT_TRUE(focus && destination.IsChild(focus));
    for (const bool backwards : {false, true}) {
        EXPECT_FALSE(job.GetSrcWnd()->CyclePane(backwards));
        EXPECT_EQ(CWnd::GetFocus(), focus);
    }
}

TEST_F(ExplorerModes, OnlyAGroupTreeAnimatesAndNotWhileOffSession) {
    ksSetSaveAnimation(FALSE);
    CDTWnd& job = NewJob();
    EXPECT_EQ(job.GetSrcWnd()->ToggleAnimation(), 0);
    EXPECT_EQ(job.GetDestWnd()->ToggleAnimation(), 1);
    EXPECT_TRUE(ksGetSaveAnimation());

    ksGetDesktopWindow()->SetOffSession(true);
    EXPECT_FALSE(job.GetDestWnd()->IsAnimationOn() || ksGetSaveAnimation());
    ksGetDesktopWindow()->SetOffSession(false);
    EXPECT_TRUE(job.GetDestWnd()->IsAnimationOn() && ksGetSaveAnimation());
}

TEST(Explitter, ReplacesAViewOnlyByAnotherClass) {
    ui::HostWindow host;
    CKSDTExplitter splitter;
    ASSERT_TRUE(splitter.CreateStatic(&host, 1, 1) &&
                splitter.CreateView(0, 0, RUNTIME_CLASS(CDTObjViewX), {}, nullptr));
    const HWND first = splitter.GetPane(0, 0)->m_hWnd;
    EXPECT_EQ(splitter.ReplaceView(0, 0, RUNTIME_CLASS(CDTObjViewX), {}), 0);
    EXPECT_TRUE(::IsWindow(first));
    EXPECT_EQ(splitter.ReplaceView(0, 0, RUNTIME_CLASS(CDTObjViewDBObj), {}), 1);
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_TRUE(splitter.GetPane(0, 0)->IsKindOf(RUNTIME_CLASS(CDTObjViewDBObj)));
}

// Other modules ask an object view for a result word, which it always gives as 0.
TEST(ObjectViews, AnswerTheQueryForAResultWithNothing) {
    ui::HostWindow host;
    CView* view = CView::CreatePane(RUNTIME_CLASS(CDTObjViewDBObj), &host, CRect(), 1, nullptr);
    ASSERT_NE(view, nullptr);
    constexpr UINT kQueryResult = 0x11F0;
    LRESULT word = 7;
    EXPECT_EQ(view->SendMessage(kQueryResult, 0, reinterpret_cast<LPARAM>(&word)), 0);
    EXPECT_EQ(word, 0);
    EXPECT_EQ(view->SendMessage(kQueryResult, 0, 0), 0);
}

}  // namespace
