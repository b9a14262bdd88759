/*
 * Converts filter rules into the packed records of a job and back again, and checks the name,
 * size, date and library filter conversions around that. A rule goes through a CDTFilterList into
 * PackageFilter, the resulting 32-byte records are compared word for word, and UnPackFilter has to
 * return the same rule. Other cases overwrite a record after it is packed, to see what unpacking
 * makes of values that packing did not write. Two tests change state outside their own objects,
 * the preferred host and the default library filter, and the date test changes a setting of the
 * user's locale.
 */
#include "DT/common/filters/FilterPack.h"

#include <array>

#include "DT/common/filters/FilterSize.h"
#include "DT/common/filters/FilterText.h"
#include "DT/platform/Console.h"
#include "DT/platform/DMFilterStruct.h"
#include "framework/ScopeExit.h"
#include "tests/support/Driver.h"

namespace {

using Words = std::array<DWORD, 8>;

// A packed array that frees itself.
struct Packed {
    // The list lives only as long as this constructor, while the array is read long after, so the
    // records must not depend on the list.
    explicit Packed(const std::vector<FilterRule>& rules) {
        CDTFilterList list;
        list.SetRules(rules);
        CDTXFilterPack().PackageFilter(array, count, &list);
    }
    // A new packer frees what another one allocated, so the array and its count are all that
    // freeing needs.
    ~Packed() { CDTXFilterPack().XFreeFilter(array, count); }

    // The reference leads into the live array, so a test can alter a record in place even through
    // a const Packed, and the next Unpack sees the change.
    tagKSFILTER_FILE& Record(size_t index = 0) const { return static_cast<tagKSFILTER_FILE*>(array)[index]; }
    // The cast compiles only while a record is exactly as large as eight DWORDs, 32 bytes, so a
    // changed layout stops the build here.
    Words AsWords() const { return std::bit_cast<Words>(Record()); }
    void SetWords(const Words& words) const { Record() = std::bit_cast<tagKSFILTER_FILE>(words); }

    std::vector<FilterRule> Unpack() const {
        CDTFilterList list;
        EXPECT_EQ(CDTXFilterPack().UnPackFilter(array, count, list), 0);
        return list.GetRules();
    }

    void* array = nullptr;
    DWORD count = 0;
};

TEST(FilterList, NamesLeadBackToTheirIds) {
    const CDTFilterList list;
    // What the operator reads in the page's list of what a rule filters by.
    const char* const names[] = {
        "File name pattern",      "Directory name pattern", "File attributes",      "File modified before",
        "File modified after",    "File modified between",  "File modified within", "File created before",
        "File created after",     "File created between",   "File created within",  "File accessed before",
        "File accessed after",    "File accessed between",  "File accessed within", "File size equal to",
        "File size greater than", "File size less than",    "File size between",    "NDS object name pattern"};
    for (int id = 0; id < 20; ++id) {
        EXPECT_EQ(list.GetVarString(id).Str(), names[id]);
        EXPECT_EQ(list.GetVarID(list.GetVarString(id)), id);
    }
    // Conditions are matched by exact case, and a name that is not found gives -1.
    EXPECT_EQ(list.GetCondID("Include"), 1);
    EXPECT_EQ(list.GetCondID("include"), -1);
    // Ids run from 0 to 19, and one on either side of that range gives an empty text.
    for (const int id : {-1, 20, 30}) EXPECT_EQ(list.GetVarString(id), "");

    // A list made with 1 has names of its own: id 0 reads differently, and the empty text is
    // itself found, as condition 0 and as variable 19.
    const CDTFilterList grooming(1);
    EXPECT_EQ(grooming.GetVarString(0), "File/Directory name pattern");
    EXPECT_EQ(grooming.GetCondID(""), 0);
    EXPECT_EQ(grooming.GetVarID(""), 19);
}

TEST(FilterSize, SplitsOnTheStoredRadixWithoutWrapping) {
    // The high word counts units of 4294967295, not of 2 to the power of 32. So 4 GB, 4294967296
    // bytes, is stored as high 1 and low 1, and 8589934591 bytes as high 2 and low 1. A fraction
    // is rounded, with 1.5 going down to 1 and 1.6 up to 2.
    const struct {
        double value;
        int unit;
        DWORD high, low;
    } cases[] = {
        {1.0, 3, 0, 1073741824}, {4.0, 3, 1, 1},          {1.5, 0, 0, 1},
        {1.6, 0, 0, 2},          {8589934591.0, 0, 2, 1}, {8589934592.0, 0, 2, 2},
    };
    for (const auto& [value, unit, high, low] : cases) {
        DWORD gotLow = 0;
        DWORD gotHigh = 0;
        ASSERT_TRUE(SizeToBytes(value, unit, &gotLow, &gotHigh));
        EXPECT_EQ(std::pair(gotHigh, gotLow), std::pair(high, low)) << value;
    }
    // Units other than 0 to 3, negative sizes and sizes beyond what the two words can hold are
    // refused.
    for (const auto& [value, unit] : {std::pair{1.0, 4}, {1.0, -1}, {-1.0, 0}, {1e20, 0}}) {
        // One variable serves as both outputs, and its 7 must survive, because a refused size may
        // write neither of them.
        DWORD low = 7;
        EXPECT_FALSE(SizeToBytes(value, unit, &low, &low)) << value;
        EXPECT_EQ(low, 7u);
    }
    // The way back picks a larger unit once the size reaches it: 1023 stays in bytes, 1024 becomes
    // 1 KB, and high 1 with low 1 becomes 4 GB.
    for (const auto& [high, low, unit, value] : {std::tuple{0, 1023, 0, 1023.0}, {0, 1024, 1, 1.0}, {1, 1, 3, 4.0}}) {
        int chosen = 9;
        double size = 0;
        BytesToSize(low, high, &chosen, &size);
        EXPECT_EQ(std::pair(chosen, size), std::pair(unit, value));
    }
}

TEST(FilterPack, EachRuleHasItsRecordAndComesBackFromIt) {
    const struct {
        FilterRule rule;
        // The low half of word 0 is the record type, the high half the rule's condition. For
        // dates, the low half of word 1 is 0 for created, 1 for modified and 2 for accessed, and
        // the high half is 0 for before, 1 for after, 2 for between and 3 for within. For sizes,
        // the low half is the comparison and the bytes above it are the units: 0x3010003 is
        // between, from KB (1) to GB (3). Words not given here must be zero.
        Words record;
    } cases[] = {
        {{1, 2, "HSAROMC"}, {0x10005, 0x4401027}},
        {{0, 6, "3 Months", 0, 0, 3, 1}, {4, 0x30001, 3, 0, 1}},
        {{0, 14, "2 Years", 0, 0, 2, 2}, {4, 0x30002, 2, 0, 2}},
        {{1, 30, "77", 77}, {0x10004, 0x40000, 77}},
        {{1, 31, ""}, {0x10004, 0x50000}},
        {{1, 15, "0.9765625 KB", 0, 0, 0, 1, 1000}, {0x10007, 0x10000, 1000}},
        {{1, 16, "4 GB", 1, 0, 0, 3, 1}, {0x10007, 0x30002, 1, 1}},
        {{1, 17, "2 MB", 0, 0, 0, 2, 2097152}, {0x10007, 0x20001, 2097152}},
        {{0, 18, "1 KB ; 4 GB", 0, 1, 0, 0x30001, 1024, 1}, {7, 0x3010003, 1024, 0, 1, 1}},
    };
    for (const auto& [rule, record] : cases) {
        const Packed packed({rule});
        EXPECT_EQ(packed.AsWords(), record) << rule.m_nVariable;
        EXPECT_EQ(packed.Unpack().at(0).m_strText, rule.m_strText);
        EXPECT_TRUE(packed.Unpack().at(0) == rule) << rule.m_nVariable;
    }
    // Both times are always supplied, but only "between" may store the second; for "before" and
    // "after" it has to be zero in the record and after unpacking.
    for (const auto& [variable, kindAndComparison, second] :
         {std::tuple{3, 0x1u, 0u}, {8, 0x10000u, 0u}, {13, 0x20002u, 1700000000u}}) {
        const Packed packed({{1, variable, "", 1600000000, 1700000000}});
        EXPECT_EQ(packed.AsWords(), (Words{0x10004, kindAndComparison, 1600000000, second}));
        const FilterRule rule = packed.Unpack().at(0);
        EXPECT_EQ(std::tuple(rule.m_nVariable, rule.m_dwValue1, rule.m_dwValue2),
                  (std::tuple<int, DWORD, DWORD>(variable, 1600000000, second)));
        // The rule went in without a text, so unpacking writes the date itself. Only the year is
        // looked for, since the order of the parts depends on the user's locale; 1600000000 falls
        // in September 2020.
        EXPECT_NE(rule.m_strText.Find("2020"), -1);
    }
    // Attribute letters may be lower case and in any order: archive 0x20, system 0x4 and hidden
    // 0x2 add up to 0x26.
    EXPECT_EQ(Packed({{0, 2, "ash"}}).AsWords()[1], 0x26u);
    // A variable without a packed form still takes up a record, which stays all zero, so the
    // records keep step with the rules.
    EXPECT_EQ(Packed({{1, 25, "?"}}).AsWords(), Words{});
    EXPECT_EQ(Packed({}).array, nullptr);
}

TEST(FilterText, ADateFollowsAChangeOfTheDesksFormatAndIsCutToWhatItsFieldHolds) {
    char saved[80] = "";
    ASSERT_NE(::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, saved, sizeof saved), 0);
    // The format is the desk's own, which later programs read.
    const ScopeExit restore{[&saved] { ::SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, saved); }};
    // Shown once before the change, as the filter page shows a date long before an operator changes the format.
    EXPECT_NE(FilterDateText(1600000000).Find("2020"), -1);
    // Windows copies what stands between single quotes as it is and fills in only d, M and yyyy.
    ASSERT_TRUE(::SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE,
                                 "'On the day numbered 'd' of month 'M' of the year 'yyyy' of the calendar'"));
    // The expected text is 63 characters long; the last three letters of "calendar" are cut off.
    EXPECT_EQ(FilterDateText(1600000000), "On the day numbered 13 of month 9 of the year 2020 of the calen");
}

TEST(FilterPack, PatternsBecomeConsecutiveStrings) {
    const std::vector<FilterRule> rules = {{1, 0, "a;;b"}, {0, 1, ""}, {1, 19, "x;"}};
    const Packed packed(rules);
    // The length is passed explicitly, because the text would otherwise end at the first zero.
    // Each semicolon becomes a zero, so the empty pattern in "a;;b" is kept as an empty string.
    EXPECT_EQ(std::string(packed.Record().patterns, 5), std::string("a\0\0b\0", 5));
    // The count is one more than the number of semicolons, so even an empty text is one pattern.
    // The length equals that of the rule's text and leaves out the last zero: 4 for "a;;b", 2 for
    // "x;".
    for (const auto& [index, type, count, length] : {std::tuple{0, 2, 3u, 4}, {1, 3, 1u, 0}, {2, 6, 2u, 2}}) {
        EXPECT_EQ(static_cast<int>(packed.Record(index).type), type);
        EXPECT_EQ(packed.Record(index).patternCount, count);
        EXPECT_EQ(packed.Record(index).length, length);
    }
    EXPECT_TRUE(packed.Unpack() == rules);
}

TEST(FilterPack, EveryPatternOfANetWareJobIsInTheOemCodePage) {
    ksSetPreferedHost("BIRCH");
    const Packed packed({{1, 0, "\xE4*;\xFC*"}});
    // The letters E4 and FC of the Windows code page are 84 and 81 in the OEM one. Two patterns
    // are needed here, because a conversion that stopped at the first zero would leave the second
    // one unconverted.
    EXPECT_EQ(std::string(packed.Record().patterns, 5), std::string("\x84*\0\x81*", 5));
    EXPECT_EQ(packed.Unpack().at(0).m_strText, "\xE4*;\xFC*");
}

TEST(FilterPack, UnpackingBelievesNoCountLengthOrType) {
    const Packed patterns({{1, 0, "a;b"}});
    patterns.Record().patternCount = MAXDWORD;
    patterns.Record().length = MAXWORD;
    EXPECT_EQ(patterns.Unpack().at(0).m_strText, "a;b");

    CDTFilterList list;
    // A record count larger than the array, or a null array, is refused as a whole, and the list
    // stays empty.
    EXPECT_EQ(CDTXFilterPack().UnPackFilter(patterns.array, 1000, list), -1);
    EXPECT_EQ(CDTXFilterPack().UnPackFilter(nullptr, 1, list), -1);
    EXPECT_EQ(list.GetSize(), 0);

    // An unknown type or date comparison falls back to variable 0 with an empty text, an unknown
    // size comparison to -1. A count of 3 without any text reads as three empty patterns, ";;".
    // The unknown unit 9 is replaced by one chosen from the size, so 2048 bytes read "2 KB".
    const struct {
        Words record;
        FilterRule rule;
    } cases[] = {
        {{0x10009, 5, 5}, {1, 0, ""}},
        {{2, 3}, {0, 0, ";;"}},
        {{4, 0x60001, 5}, {0, 0, ""}},
        {{7, 4, 5}, {0, -1, ""}},
        {{7, 0x90000, 2048}, {0, 15, "2 KB", 0, 0, 0, 1, 2048}},
    };
    for (const auto& [record, rule] : cases) {
        // A valid rule is packed only to obtain an allocated record, whose 32 bytes are then all
        // overwritten.
        const Packed packed({{0, 2, "H"}});
        packed.SetWords(record);
        EXPECT_TRUE(packed.Unpack().at(0) == rule) << record[0];
    }
}

TEST(LibraryFilter, TextFormIsReadByItsSwitches) {
    const struct {
        const char* text;
        DMFilterStruct filter;
    } cases[] = {
        {"", {0, 0, 0, 0, 0, 0, "*", 0, "*"}},
        {"empty= 7 \tslotNo1=5\tbBarCode=0\tsBarCode=AB", {7, 0, 0, 0, 0, 0, "*", 0, "*"}},
        {"range=1\tslotNo2=9\tbMediaPool=0\tsMediaPool=\tbBarCode=1\tsBarCode=A*", {0, 0, 1, 0, 9, 0, "", 1, "A*"}},
    };
    for (const auto& [text, filter] : cases) {
        // Each field starts with a value that differs from the defaults, so one that parsing fails
        // to reset shows up in the comparison.
        DMFilterStruct parsed{1, 1, 1, 1, 1, 1, "old", 1, "old"};
        EXPECT_TRUE(parsed.FromString(text)) << text;
        EXPECT_EQ(parsed.ToString(), filter.ToString());
    }

    // The percent sign in the pool name must come through as plain text, so it may not reach a
    // formatting call as part of the format.
    const DMFilterStruct all{1, 1, 1, 2, 8, 1, "50%s", 1, "AB*"};
    EXPECT_EQ(all.ToString(),
              "empty=1\tblankMedia=1\trange=1\tslotNo1=2\tslotNo2=8\tbMediaPool=1\tsMediaPool=50%s\tbBarCode=1\t"
              "sBarCode=AB*");
    const CString parts = "empty slots hidden,  slots 2 to 8,  blank media only,  media pool 50%s,  bar code AB*";
    EXPECT_EQ(all.GetDescription(), "Library filter: " + parts);
    // The heading depends on whether the filter's text matches the stored default, so the plain
    // heading has to be checked before this call.
    ksSetDefaultLibraryFilter(all.ToString());
    EXPECT_EQ(all.GetDescription(), "Default library filter: " + parts);
}

}  // namespace
