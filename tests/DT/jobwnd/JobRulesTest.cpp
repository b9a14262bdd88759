/*
 * Tests plain functions that read or change job data, without opening a window. Where a header is
 * needed, the test builds it with its nodes and sub-records on the stack and links them by
 * pointer, so a later change to a node is seen even through a const header. The NDMP tests first
 * derive server lists and a mixed flag from such a header, then feed hand-made lists of that kind
 * to the refusal check.
 */
#include "DT/jobwnd/rules/JobRules.h"

#include <gtest/gtest.h>

#include "DT/jobwnd/rules/NdmpRules.h"

namespace {

TEST(JobRules, MapsEachManagerToItsQueueJobType) {
    const std::pair<int, int> kCases[] = {{2, 1},   {3, 7},   {4, 0},   {9, 17},  {10, 8}, {11, 14},
                                          {12, 11}, {13, 12}, {14, 13}, {20, 28}, {1, 0},  {21, 0}};
    for (const auto& [manager, jobType] : kCases) {
        EXPECT_EQ(static_cast<int>(JobTypeOf(static_cast<MgrWndType>(manager))), jobType) << manager;
    }
}

TEST(JobRules, OnlyARepeatingBackupForgetsItsMedium) {
    const struct {
        QueueJobType type;
        RepeatMethod method;
        WORD marker;
        WORD expected;
    } kCases[] = {
        {QueueJobType::Backup, RepeatMethod::DaysOfWeek, 1, 0},
        {QueueJobType::Backup, RepeatMethod::DaysOfWeek, 0, 77},
        {QueueJobType::Backup, RepeatMethod::Once, 1, 77},
        {QueueJobType::Restore, RepeatMethod::DaysOfWeek, 1, 77},
    };
    // The id 77 goes to 0 only in the first row, where a backup, a repeating method and a set
    // marker meet; each other row changes one of the three.
    for (const auto& [type, method, marker, expected] : kCases) {
        tagKSDTAPE tape{.randomId = 77, .lastSession = marker};
        tagKSNODE node{.subRecordCount = 1, .subRecords = &tape};
        tagKSQJDATATRANSFER header{.jobType = type, .destination = &node, .repeatMethod = method};
        ClearDestTapeForRepeat(header);
        EXPECT_EQ(tape.randomId, expected);
    }
}

TEST(JobRules, FindsGroupNumbersWhereANodeKeepsThem) {
    tagKSDDISK disk{};
    tagKSNODE node{.group = 2};
    const tagKSQJDATATRANSFER header{.nodeCount = 1, .nodes = &node};
    EXPECT_TRUE(HasSourceGroupNumbers(header));

    node.subRecordCount = 1;
    node.subRecords = &disk;
    EXPECT_FALSE(HasSourceGroupNumbers(header)) << "a node with sub-records is grouped through them";
    disk.group = 1;
    EXPECT_TRUE(HasSourceGroupNumbers(header));
    node.kind = NodeKind::Tape;
    EXPECT_FALSE(HasSourceGroupNumbers(header));
}

TEST(JobRules, FindsOrderNumbersOnANodeOrItsSubRecords) {
    tagKSDDISK disks[2]{};
    tagKSNODE node{.subRecordCount = 2, .subRecords = disks};
    const tagKSQJDATATRANSFER header{.nodeCount = 1, .nodes = &node};
    EXPECT_FALSE(HasSourceOrderNumbers(header));
    disks[1].order = 1;
    EXPECT_TRUE(HasSourceOrderNumbers(header));
    disks[1].order = 0;
    // Unlike a group number, an order number on the node counts even though the node has
    // sub-records.
    node.order = 3;
    EXPECT_TRUE(HasSourceOrderNumbers(header));
}

TEST(JobRules, MasksTheOptionsOfTwoObjectTypes) {
    for (const auto& [type, expected] : {std::pair{22, 0x0FFFFFE9UL}, {31, 0x0FFFFFE0UL}, {20, 0xFFFFFFFFUL}}) {
        // Starting with every bit set shows exactly what the mask removes: type 22 loses the top
        // four bits and 0x16, type 31 the top four and 0x1F, type 20 nothing.
        tagKSDDISK disk{.objectType = static_cast<ObjectType>(type), .options = 0xFFFFFFFF};
        MaskObjectOptions({.subRecordCount = 1, .subRecords = &disk});
        EXPECT_EQ(disk.options, expected);
    }
}

TEST(JobRules, ShortensAScriptPathToItsName) {
    // The ending is matched without regard to case and dropped only if a name is left before it,
    // so .ksx alone stays whole.
    for (const auto& [path, name] : {std::pair{R"(C:\Jobs\Nightly.kSx)", "Nightly"},
                                     {R"(C:\Jobs\.ksx)", ".ksx"},
                                     {R"(C:\Jobs\Nightly.kst)", "Nightly.kst"},
                                     {"a.ksx", "a"}}) {
        EXPECT_STREQ(ShortScriptName(path), name);
    }
}

TEST(JobRules, ScramblingTwiceRestoresAnyText) {
    // Each character is combined by XOR with the key, which repeats: 0x61 and 0x62 with 1 and 2
    // both give 0x60, the backquote, and the fifth character meets 1 again.
    EXPECT_STREQ(Scramble("abcde", "\x01\x02"), "``bfd");
    const CString text = "keys and a text that is longer than the key";  // starts like the key
    const CString scrambled = Scramble(text, "key");
    // XOR of equal characters gives zero, which would cut the string short. The text's first three
    // characters match the key, so equal lengths show that no zero was written there.
    EXPECT_EQ(strlen(scrambled), strlen(text));
    EXPECT_STREQ(Scramble(scrambled, "key"), text);
}

TEST(NdmpRules, NamesTheServersWithoutRemarksOrBackslashes) {
    char nas[] = "FILER ( 10.0.0.9 )";
    char session[] = R"(\\FILER2 (vol0))";
    tagKSDMEDIA media[] = {{.tape = {.sessionKind = 0x22}, .sourceName = session}, {}};
    tagKSNODE nodes[] = {{.type = NodeType::Ndmp, .name = nas, .subRecordCount = 2, .subRecords = media}, {}};
    tagKSQJDATATRANSFER header{.nodeCount = 1, .nodes = nodes};

    EXPECT_EQ(NdmpSourcesOfBackup(header).servers, std::vector<CString>{"FILER"});
    EXPECT_FALSE(NdmpSourcesOfBackup(header).mixed);
    EXPECT_EQ(NdmpSourcesOfCatalogRestore(header).servers, std::vector<CString>{"FILER2"});
    EXPECT_EQ(NdmpSourcesOfQueryRestore(header).servers, std::vector<CString>{"FILER2"});
    // The empty second record counts as a source of another kind, just as the empty second node
    // does once nodeCount takes it in.
    EXPECT_TRUE(NdmpSourcesOfQueryRestore(header).mixed);
    header.nodeCount = 2;
    EXPECT_TRUE(NdmpSourcesOfBackup(header).mixed);
}

TEST(NdmpRules, KeepsNasAndOtherSourcesApartWithoutSharedDrives) {
    const NdmpSources nas{{"FILER"}, false};
    const NdmpSources both{{"FILER"}, true};
    const NdmpSources others{{}, true};
    const struct {
        const NdmpSources& sources;
        const char* group;
        const char* device;
        UINT backup, restore;
    } kCases[] = {
        {both, "*", "FILER", 59489, 59490}, {others, "NAS", "FILER", 59433, 59438},
        {nas, "TAPES", "", 59434, 59439},   {nas, "T*", "", 0, 0},
        {nas, "NAS", "FILER", 0, 0},
    };
    // Mixed sources are refused even with group *, NAS sources alone pass on FILER, and with no
    // device T* passes where TAPES does not. The flag picks the backup or the restore message for
    // the same refusal.
    for (const auto& [sources, group, device, backup, restore] : kCases) {
        EXPECT_EQ(NdmpRefusalWithoutSharing(sources, true, group, device), backup) << group;
        EXPECT_EQ(NdmpRefusalWithoutSharing(sources, false, group, device), restore) << group;
    }
}

}  // namespace
