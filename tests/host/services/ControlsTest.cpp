/*
 * Sends the numeric edit, the filtered edit and the tree the messages that a user's keys, mouse
 * and clipboard would cause, and checks the text or the branches that result. Each test puts one
 * control into a visible parent window that the fixture creates.
 */
#include <gtest/gtest.h>

#include "DT/platform/EditControls.h"
#include "DT/platform/NumericEdit.h"
#include "DT/platform/TreeCtrlEx.h"

namespace {

constexpr RECT kPlace{0, 0, 200, 200};

class HostControls : public testing::Test {
protected:
    // If the window cannot be created, this failure keeps the test's body from running.
    void SetUp() override { ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, kPlace, nullptr, 0)); }

    CWnd m_parent;
};

TEST_F(HostControls, NumericEditStaysInItsRange) {
    CWnd edit;
    ASSERT_TRUE(edit.Create(kNumericEditClass, "", WS_CHILD | WS_VISIBLE, kPlace, &m_parent, 1));
    // The low word is the minimum and the high word the maximum. An empty control takes the
    // minimum at once.
    edit.SendMessage(NEM_SETRANGE, 0, MAKELPARAM(1, 31));
    EXPECT_STREQ(edit.GetWindowText(), "1");

    edit.SendMessage(NEM_SETVALUE, 30);
    edit.SendMessage(WM_KEYDOWN, VK_UP);
    // The second key finds 31 already reached and must neither pass it nor wrap round to 1.
    edit.SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_STREQ(edit.GetWindowText(), "31");

    // Text set from outside is held to the range too: 500 reads as 31, and the narrower range then
    // brings it down to 12.
    edit.SetWindowText("500");
    EXPECT_EQ(edit.SendMessage(NEM_GETVALUE), 31);
    edit.SendMessage(NEM_SETRANGE, 0, MAKELPARAM(1, 12));
    EXPECT_STREQ(edit.GetWindowText(), "12");
}

TEST_F(HostControls, FilteredEditTreatsTypedAndPastedTextAlike) {
    C_Edit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, kPlace, &m_parent, 1));
    // The text is set before any filter, and the cut puts it on the clipboard, from which both
    // pastes below read.
    edit.SetWindowText("a%h\\s");
    edit.SetSel(0, -1);
    edit.SendMessage(WM_CUT);

    // With TRUE the listed characters are the forbidden ones: the paste gives "ahs", the typed '%'
    // is dropped and 'x' is added.
    edit.SetOnlyValidChar("%\\", TRUE);
    edit.SendMessage(WM_PASTE);
    for (const char typed : {'%', 'x'}) edit.SendMessage(WM_CHAR, typed);
    EXPECT_STREQ(edit.GetWindowText(), "ahsx");

    edit.SetWindowText("");
    // With FALSE only the listed characters are let in. They are compared in upper case: the paste
    // gives "HS", 'x' is refused and 'r' becomes "R".
    edit.SetOnlyValidChar("HSR", FALSE);
    edit.SetUpperCase(TRUE);
    edit.SendMessage(WM_PASTE);
    for (const char typed : {'x', 'r'}) edit.SendMessage(WM_CHAR, typed);
    EXPECT_STREQ(edit.GetWindowText(), "HSR");
}

TEST_F(HostControls, TreeMovesADraggedBranchButNotIntoItself) {
    CTreeCtrlEx tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, kPlace, &m_parent, 1));
    const HTREEITEM branch = tree.InsertItem("branch");
    const HTREEITEM leaf = tree.InsertItem("leaf", branch);
    const HTREEITEM target = tree.InsertItem("target");
    // An item in a closed branch has no rectangle, so the leaf must be in view before its place is
    // asked for.
    tree.Expand(branch, TVE_EXPAND);
    const auto drag = [&](HTREEITEM from, HTREEITEM to) {
        const auto at = [&](HTREEITEM item) {
            CRect rect;
            tree.GetItemRect(item, &rect, TRUE);
            return MAKELPARAM(rect.left + 2, rect.top + 2);
        };
        // The end point is worked out before the button goes down, from the layout as it was
        // before the drag.
        const LPARAM end = at(to);
        tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(from));
        tree.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, end);
        tree.SendMessage(WM_LBUTTONUP, 0, end);
    };

    // A drop on its own child would cut the branch off from the tree, so nothing may move.
    drag(branch, leaf);
    ASSERT_EQ(tree.GetChildCount(leaf), 0);
    drag(branch, target);
    EXPECT_EQ(tree.GetRootItem(), target);
    // The way down from target leads through the moved branch to its leaf, so the children came
    // along.
    EXPECT_STREQ(tree.GetItemText(tree.GetChildItem(tree.GetChildItem(target))), "leaf");
}

}  // namespace
