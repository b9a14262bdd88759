/*
 * Checks text, resource, time and data-protection helpers at their edges, such as positions
 * outside a string, a full buffer, impossible dates and altered bytes. The tests share no objects,
 * and a message box is announced before the call that raises it.
 */
#include "framework/String.h"

#include "framework/FrameworkIds.h"
#include "framework/Protect.h"
#include "framework/Resources.h"
#include "framework/Time.h"
#include "tests/support/Driver.h"

namespace {

TEST(String, ClampsPositionsAndReplacesWithoutRescanning) {
    CString text = "a.b.c";
    // Left(-1) and Mid(9) must be empty and Right(9) the whole text, or the sum would differ.
    EXPECT_EQ(text.Left(-1) + text.Mid(9) + text.Right(9), "a.b.c");
    EXPECT_EQ(text.ReverseFind('.'), 3);
    EXPECT_EQ(text.Replace(".", ".."), 2);
    EXPECT_EQ(text, "a..b..c");
    EXPECT_EQ(SplitText("a;;b;", ';'), (std::vector<CString>{"a", "", "b", ""}));
    // The text is both argument and destination, so its old value must be read before it is
    // overwritten.
    text.Format("%s/%s/%d", text, std::string{"x"}, 7);
    EXPECT_EQ(text, "a..b..c/x/7");
}

TEST(String, FixedFieldsAreBoundedBothWays) {
    char field[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(FieldText(field), "xxxx");
    EXPECT_FALSE(CopyText(field, "abcd"));
    EXPECT_STREQ(field, "abc");
    EXPECT_TRUE(CopyText(field, "a"));
    // Clearing the tail matters: a plain copy of "a" would leave the earlier c in the third byte.
    EXPECT_EQ(std::string(field, 4), std::string("a\0\0\0", 4));
}

TEST(Resources, InsertsAreNotFormatsAndAMissingStringIsReported) {
    CString message;
    AfxFormatString2(message, AFX_IDP_PARSE_INT_RANGE, "%2", "%s");
    EXPECT_EQ(message, "Enter a whole number from %2 to %s.");

    ui::ExpectMessage("String 65000 is missing");
    EXPECT_EQ(LoadText(65000), "");
}

TEST(Time, RefusesDaysThatDoNotExistOrDoNotFit) {
    EXPECT_EQ(CTime(2024, 2, 29, 13, 5, 0).Format("%Y-%m-%d %H:%M"), "2024-02-29 13:05");
    EXPECT_FALSE(CTime(2023, 2, 29, 0, 0, 0).IsValid());
    EXPECT_FALSE(CTime(2038, 1, 21, 0, 0, 0).IsValid());
    EXPECT_FALSE(CTime(1969, 6, 1, 0, 0, 0).IsValid());
}

TEST(Protect, HidesASecretAndRefusesDamage) {
    const std::vector<BYTE> secret{'s', 'e', 'c', 'r', 'e', 't'};
    std::vector<BYTE> stored = ProtectData(secret).value();
    EXPECT_TRUE(std::ranges::search(stored, secret).empty());
    EXPECT_EQ(UnprotectData(stored), secret);
    stored.back() ^= 1;
    EXPECT_FALSE(UnprotectData(stored));
}

}  // namespace
