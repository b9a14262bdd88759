/*
 * Checks that a sorted list keeps each row's data and selection with it when rows move, how the
 * searches match, and that changing a cell or an image repaints that row and nothing out of sight.
 * The rows live in an inner list box, whose update region the second test reads.
 */
#include "DT/platform/ColList.h"

#include "tests/support/Driver.h"

namespace {

TEST(ColList, SortingKeepsDataAndSelectionWithTheirRows) {
    ui::HostWindow parent;
    CColList list;
    ASSERT_TRUE(
        list.Create(2, WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 5, CLS_STANDARD | CLS_SORT | CLS_MULTISELECT));
    // Sorting ignores case, so the rows end as Apple, fig, pear, and the number is the row where
    // each text lands. The list has two columns, so "surplus" is dropped.
    for (const auto& [text, row] : {std::pair{"pear\t1", 0}, {"Apple\t2\tsurplus", 0}, {"fig", 1}}) {
        EXPECT_EQ(list.AddString(text), row);
    }
    list.SetItemData(0, 42);
    list.SetSel(0, true);
    list.SetSel(1, true);

    // A changed text moves its row at Resort: Apple, now quince, goes from row 0 to row 2 and
    // takes 42 and its selection along.
    list.SetData(0, 0, "quince");
    list.Resort();
    CString text;
    EXPECT_TRUE(list.GetRowText(2, text));
    EXPECT_EQ(text, "quince\t2");
    EXPECT_EQ(list.GetItemData(2), 42);
    EXPECT_EQ(list.GetSelectedRows(), (std::vector{0, 2}));

    EXPECT_EQ(list.FindString(-1, "pear\t1"), 1);
    // The search begins after the given row and does not wrap round, so pear in row 1 is not found
    // again.
    EXPECT_EQ(list.FindString(1, "pear"), -1);
    EXPECT_EQ(list.FindStringExact(-1, "FIG"), 0);
    EXPECT_EQ(list.FindStringExact(-1, "fi"), -1);
    EXPECT_FALSE(list.GetData(3, 0, text));
}

TEST(ColList, RepaintsAChangedRowThatIsInSight) {
    ui::HostWindow parent;
    parent.ShowWindow(SW_SHOW);
    CColList list;
    ASSERT_TRUE(list.Create(2, WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 5, CLS_STANDARD));
    for (int row = 0; row < 100; ++row) list.InsertRow(-1);
    const HWND rows = list.GetListBox();
    RECT first{};
    ::SendMessageA(rows, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    ::UpdateWindow(rows);

    // Row 99 lies far below the 100 pixels in view, so nothing may be marked for painting.
    list.SetData(99, 1, "out of sight");
    EXPECT_FALSE(::GetUpdateRect(rows, nullptr, FALSE));
    // The plus turns each lambda into a plain function pointer, which gives the two one common
    // type to loop over.
    for (const auto change :
         {+[](CColList& l) { l.SetData(0, 1, "changed"); }, +[](CColList& l) { l.SetRowImage(0, 1); }}) {
        change(list);
        RECT update{};
        EXPECT_TRUE(::GetUpdateRect(rows, &update, FALSE));
        EXPECT_EQ(update.top, first.top);
        EXPECT_EQ(update.bottom, first.bottom);
        ::UpdateWindow(rows);
    }
}

}  // namespace
