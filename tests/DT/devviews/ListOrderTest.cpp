/*
 * Checks how list rows and names are ordered, worded and coloured. The cell comparisons run
 * through CompareCells, which fills column 1 of two rows, prepares both for sorting and reduces
 * the result to its sign, so expectations depend on the order and not on the size of the result.
 */
#include <gtest/gtest.h>

#include "DT/devviews/views/PropertyListItem.h"
#include "DT/platform/DMObject.h"

namespace {

int Sign(int value) {
    return (value > 0) - (value < 0);
}

int CompareCells(std::optional<DMVariant> first, std::optional<DMVariant> second, int direction) {
    CPropertyListItem rows[] = {{{}, 2}, {{}, 2}};
    // An empty optional leaves the cell unset, which is how a missing value enters the comparison.
    if (first) rows[0].SetValue(1, {0, *first});
    if (second) rows[1].SetValue(1, {0, *second});
    for (auto& row : rows) row.PrepareSort(1);
    return Sign(rows[0].Compare(rows[1], 1, direction));
}

TEST(NaturalText, OrdersByTheFirstNumberOnlyAfterTheSamePrefix) {
    const struct {
        const char* first;
        const char* second;
        int inTree;
        int inList;
    } cases[] = {
        {"Slot 9", "Slot 10", -1, -1}, {"slot 9", "Slot 10", 1, 1},           {"Disk 2", "Tape 1", -1, -1},
        {"abc", "ABC", 0, 0},          {"1,024 MB", "512 MB", -1, 1},         {"Tape 01 b", "Tape 1 a", -1, -1},
        {"Tape", "Tape 1", -1, -1},    {"A99999999999", "A9999999999", 1, 1},
    };
    using enum NaturalText::Numbers;
    // "1,024 MB" against "512 MB" separates the two orders: Plain stops at the comma and compares
    // 1 with 512, the list compares 1024 with 512. In "slot 9" against "Slot 10" the prefixes
    // differ in case, so the numbers do not count. The long runs of nines exceed 32 bits.
    for (const auto& [first, second, inTree, inList] : cases) {
        EXPECT_EQ(Sign(NaturalText(first, Plain).Compare({second, Plain})), inTree) << first;
        EXPECT_EQ(CompareCells(DMVariant::FromText(first), DMVariant::FromText(second), 1), inList) << first;
    }
}

TEST(PropertyListItem, OrdersLikeTypesAndKeepsMissingValuesOnTop) {
    EXPECT_EQ(CompareCells(DMVariant::FromLong(-3), DMVariant::FromLong(2), 1), -1);
    EXPECT_EQ(CompareCells(DMVariant::FromTime(100), DMVariant::FromTime(200), -1), 1);
    EXPECT_EQ(CompareCells(DMVariant::FromDword(1), DMVariant::FromDword(2), 1), 0);
    EXPECT_EQ(CompareCells(DMVariant::FromLong(1), DMVariant::FromText("2"), 1), 0);
    // The sign stays -1 in both directions, so a missing value does not move to the bottom when
    // the order is reversed.
    for (const int direction : {1, -1}) EXPECT_EQ(CompareCells({}, DMVariant::FromLong(1), direction), -1);
}

TEST(PropertyListItem, WordsValuesAndLeavesUnsetDatesEmpty) {
    // The value exceeds the signed 32-bit range; formatted as signed it would read -294967296.
    EXPECT_STREQ((CPropertyValue{0, DMVariant::FromDword(4000000000)}.Text()), "4000000000");
    EXPECT_STREQ((CPropertyValue{0, DMVariant::FromTime(1)}.Text()), "");
    EXPECT_GE((CPropertyValue{0, DMVariant::FromTime(1'600'000'000)}.Text().Find("2020")), 0);
}

TEST(PropertyListItem, GreysUnavailableObjectsAndAnimatesWorkingOnes) {
    const auto rowIn = [](WORD activity) {
        DMProviderItem child;
        // The low word holds 4 and the high word the activity, which alone differs between the
        // rows.
        child.state = MAKELONG(4, activity);
        return CPropertyListItem(child, 1);
    };
    EXPECT_EQ(rowIn(kObjectIdle).FrameCount(), 0);
    EXPECT_EQ(rowIn(kObjectWorking).FrameCount(), 4);
    EXPECT_EQ(rowIn(kObjectWorking).TextColor(), kDefaultTextColor);
    EXPECT_EQ(rowIn(kObjectUnavailable).FrameCount(), 0);
    EXPECT_EQ(rowIn(kObjectUnavailable).TextColor(), GetSysColor(COLOR_GRAYTEXT));
}

}  // namespace
