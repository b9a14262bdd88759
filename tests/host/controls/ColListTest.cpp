#include "DT/platform/ColList.h"

#include "tests/support/Driver.h"

namespace {

TEST(ColList, SortingKeepsDataAndSelectionWithTheirRows) {
    ui::HostWindow parent;
    CColList list;
    ASSERT_TRUE(
        list.Create(2, WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 5, CLS_STANDARD | CLS_SORT | CLS_MULTISELECT));
    for (const auto& [text, row] : {std::pair{"pear\t1", 0}, {"Apple\t2\tsurplus", 0}, {"fig", 1}}) {
        EXPECT_EQ(list.AddString(text), row);
    }
    list.SetItemData(0, 42);
    list.SetSel(0, true);
    list.SetSel(1, true);

    list.SetData(0, 0, "quince");
    list.Resort();
    CString text;
    EXPECT_TRUE(list.GetRowText(2, text));
    EXPECT_EQ(text, "quince\t2");
    EXPECT_EQ(list.GetItemData(2), 42);
    EXPECT_EQ(list.GetSelectedRows(), (std::vector{0, 2}));

    EXPECT_EQ(list.FindString(-1, "pear\t1"), 1);
    EXPECT_EQ(list.FindString(1, "pear"), -1);
    EXPECT_EQ(list.FindStringExact(-1, "FIG"), 0);
    EXPECT_EQ(list.FindStringExact(-1, "fi"), -1);
    EXPECT_FALSE(list.GetData(3, 0, text));
}

}  // namespace
