/*
 * Drives the info pane of an explorer through commands, keys, focus changes and messages, then
 * checks what its list, its property page and the group tree hold. The tests open a job with
 * NewJob; those that need a list of devices go through Library, which switches to the destination
 * view and selects a group first. The inner panes are told apart by their heights or window
 * handles, so the checks look at real windows rather than at flags.
 */
#include "DT/explorer/info/InfoView.h"

#include "DT/common/SharedIds.h"
#include "DT/devviews/views/DeviceListView.h"
#include "DT/devviews/views/GroupTree.h"
#include "DT/devviews/views/ViewIds.h"
#include "DT/explorer/panels/PanelIds.h"
#include "DT/jobwnd/JobCommands.h"
#include "DT/platform/TreeSelection.h"
#include "tests/support/ConsoleFixture.h"
#include "tests/support/Gallery.h"

namespace {

class InfoPane : public ConsoleFixture {
protected:
    // The destination explorer of a backup, with the library's group selected.
    CDTExplorer& Library() {
        ManagerJobWindow& job = NewJob();
        Command(ID_JOB_VIEW_DESTINATION);
        CDTExplorer& explorer = *job.GetDestWnd();
        explorer.GetGroupTreeWnd()->SelectByName("LIBRARY", "*");
        return explorer;
    }
};

// Measures the whole window rectangle. Callers compare it with 10 rather than 0, so that a pane
// squeezed to a thin strip counts as hidden.
int HeightOf(const CWnd* pane) {
    CRect place;
    pane->GetWindowRect(&place);
    return place.Height();
}

// Enter on a group in the list beside the group tree opens that group in the tree.
TEST_F(InfoPane, AGroupOpenedInTheListIsSelectedInTheTree) {
    CDTExplorer& explorer = Library();
    CDMGroupTreeWnd& tree = *explorer.GetGroupTreeWnd();
    // Replaces the LIBRARY selection made by Library. The list is then expected to hold groups, as
    // VAULT is looked up among its rows.
    tree.SelectByName("NOWHERE", "*");
    CPropertyListCtrl& list = explorer.GetListCtrl()->GetListCtrl();
    const std::vector<std::string> names = ui::Window(list).Column();
    // Matches only the start of the row's text, which may go on after the name. The position in
    // the column serves as the row number below.
    const auto vault = std::ranges::find_if(names, [](const std::string& name) { return name.find("VAULT") == 0; });
    ASSERT_NE(vault, names.end());
    list.SelectRow(static_cast<int>(vault - names.begin()));
    list.SendMessage(WM_CHAR, VK_RETURN);
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "VAULT");
}

TEST_F(InfoPane, CyclesThroughItsThreeArrangements) {
    CDTInfoView& pane = *NewJob().GetSrcWnd()->GetInfoViewWnd();
    const auto shown = [&] {
        return std::pair(HeightOf(pane.GetListPane()) > 10, HeightOf(pane.GetPropertyPane()) > 10);
    };

    pane.DisplayViews();
    EXPECT_TRUE(pane.ChangeListView(TRUE));
    EXPECT_EQ(shown(), std::pair(true, false));
    pane.DisplayViews();
    EXPECT_TRUE(pane.ChangeHTMLView(TRUE));
    EXPECT_EQ(shown(), std::pair(false, true));
    pane.DisplayViews();
    EXPECT_TRUE(pane.DisplayBothViews(TRUE));
    // With both panes up this reports false although the page is visible: true stands for the page
    // alone.
    EXPECT_FALSE(pane.ChangeHTMLView(TRUE));
    EXPECT_EQ(shown(), std::pair(true, true));
}

TEST_F(InfoPane, KeepsOneObjectViewForTheSelectedType) {
    CDTInfoView& pane = *NewJob().GetSrcWnd()->GetInfoViewWnd();
    const auto viewAfter = [&](ItemType type) {
        tree_item_data record{};
        record.itemType = type;
        pane.ShowItemProperties(static_cast<UINT>(type), &record);
        // The view is found by its control ID, which is the number of the item type.
        return ::GetDlgItem(pane.m_hWnd, static_cast<int>(type));
    };
    const HWND first = viewAfter(ItemType::Machine);
    EXPECT_TRUE(first);
    EXPECT_EQ(viewAfter(ItemType::Machine), first);
    EXPECT_FALSE(viewAfter(ItemType::MacFolder));
    // A type without a view of its own destroys the previous view; hiding it would leave the
    // handle valid.
    EXPECT_FALSE(::IsWindow(first));
}

// Beside a tree of files the pane passes the focus on to its list, or from the list to the page below it.
TEST_F(InfoPane, PassesTheFocusOnToItsInnerPanes) {
    CDTInfoView& pane = *NewJob().GetSrcWnd()->GetInfoViewWnd();
    pane.SetFocus();
    EXPECT_EQ(::GetFocus(), pane.GetListPane()->m_hWnd);
    pane.SetFocus();
    EXPECT_EQ(::GetFocus(), pane.GetPropertyPane()->m_hWnd);
}

TEST_F(InfoPane, WorksWithoutItsInnerPanes) {
    // Cleared before either window is created, since the panes are expected to be missing from the
    // start.
    KSData.m_innerPanes = 0;
    CDTExplorer& explorer = Library();
    EXPECT_FALSE(explorer.GetListPane());
    EXPECT_FALSE(explorer.ChangeHTMLView(FALSE));
    CDTInfoView& files = *NewJob().GetSrcWnd()->GetInfoViewWnd();
    files.SetFocus();
    EXPECT_EQ(::GetFocus(), files.m_hWnd);
}

TEST_F(InfoPane, OnlyTheOperatorsChoiceOfAMediumOverwritesWhatTheyTyped) {
    CDTExplorer& explorer = Library();
    CPropertyListCtrl& list = explorer.GetListCtrl()->GetListCtrl();
    list.SelectRow(0);
    EXPECT_EQ(explorer.GetDeviceGroup() + "/" + explorer.GetTapeName(), "LIBRARY/TUESDAY");

    ui::Window(explorer).Type(IDC_MEDIA_PANEL_MEDIA, "TYPED");
    explorer.GetGroupTreeWnd()->Refresh(0);
    EXPECT_EQ(list.GetFirstSelectedItem(), 0);
    EXPECT_EQ(explorer.GetTapeName(), "TYPED");

    // Back from the tree, the list marks its row again for the arrows, and nothing is chosen by that.
    explorer.GetGroupTreeWnd()->SetFocus();
    // The list drops its mark some time after losing the focus, so the return to it is tested only
    // once nothing is selected.
    ui::WaitUntil([&] { return list.GetSelectedCount() == 0; });
    list.SetFocus();
    EXPECT_EQ(list.GetFirstSelectedItem(), 0);
    EXPECT_EQ(explorer.GetTapeName(), "TYPED");

    list.SelectRow(1);
    EXPECT_EQ(explorer.GetTapeName(), "WEDNESDAY");
}

TEST_F(InfoPane, ItsMenuHasTheListsEntriesFirstAndRunsThem) {
    CDTExplorer& explorer = Library();
    CDMListView& list = *explorer.GetListCtrl();
    list.GetParentFrame()->SetActiveView(&list);
    // The handler is set before the message that opens the menu. It receives the open menu, and
    // the ID it returns is the entry chosen.
    ui::ExpectMenu([&](CMenu& menu) {
        const int last = menu.GetMenuItemCount() - 1;
        EXPECT_EQ(menu.GetMenuItemID(last - 1), ID_OBJECT_REFRESH);
        EXPECT_EQ(menu.GetMenuItemID(last), ID_POPUP_ANIMATION);
        return ID_LIST_VIEW_DETAILS;
    });
    explorer.GetInfoViewWnd()->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(400, 300));
    ui::WaitUntil([&] { return list.GetListCtrl().GetViewType() == LVS_REPORT; });
}

}  // namespace
