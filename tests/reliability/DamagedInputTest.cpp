// Each reader of outside data gets damaged copies of a good sample. The checked build traps what goes astray.
#include <gtest/gtest.h>

#include <fstream>

#include "DT/agents/dbaexsis/BackupFilter.h"
#include "DT/agents/sql/SqlSelection.h"
#include "DT/common/filters/FilterList.h"
#include "DT/common/filters/FilterPack.h"
#include "DT/options/alerts/AlertBuffer.h"
#include "DT/options/alerts/AlertScramble.h"
#include "DT/options/alerts/AlertStore.h"
#include "DT/platform/DMFilterStruct.h"
#include "DT/platform/GlobalBlock.h"
#include "DT/platform/JobObject.h"
#include "DT/platform/PackedFilter.h"
#include "DT/platform/SqlFileList.h"
#include "framework/html/HtmlLayout.h"
#include "host/site/Site.h"
#include "tests/DT/devviews/providers/ProviderFixture.h"
#include "tests/host/jobstore/SampleJob.h"
#include "tests/reliability/Sweep.h"
#include "tests/support/Driver.h"
#include "tests/support/Sandbox.h"

namespace {

// Makes one to four random changes to its own copy of the bytes: cuts a piece, repeats a piece,
// plants a large number or overwrites one byte. The result may be longer or shorter than the
// sample, or empty. An emptied string ends the loop early, because the remainders by bytes.size()
// need a size above zero.
std::string Damaged(std::string bytes, std::mt19937& random) {
    constexpr size_t kLongestPiece = 16;
    for (int changes = 1 + static_cast<int>(random() % 4); changes > 0 && !bytes.empty(); --changes) {
        const size_t at = random() % bytes.size();
        const size_t length = 1 + random() % kLongestPiece;
        switch (random() % 5) {
            case 0: bytes.erase(at, length); break;
            // substr makes a copy of the piece before insert moves anything, so the string can
            // safely be its own source.
            case 1: bytes.insert(at, bytes.substr(random() % bytes.size(), length)); break;
            // Read as a little-endian DWORD these four bytes are 0x7FFFFFFF, the largest signed
            // 32-bit number, which tries counts and sizes. Within the last three bytes replace
            // finds fewer than four to take out, so the string grows by up to three.
            case 2: bytes.replace(at, sizeof(DWORD), "\xFF\xFF\xFF\x7F"); break;
            // Takes the draws 3 and 4, so a single changed byte comes up twice as often as each
            // other kind of damage.
            default: bytes[at] = static_cast<char>(random());
        }
    }
    return bytes;
}

// Damaged in place: the length stays, as in a record of fixed size.
std::string DamagedInPlace(const std::string& bytes, std::mt19937& random) {
    std::string damaged = Damaged(bytes, random);
    // Cuts what was inserted, or fills up what was erased with one random byte, repeated: a sample
    // of 100 bytes that lost 16 ends in 16 equal bytes.
    damaged.resize(bytes.size(), static_cast<char>(random()));
    return damaged;
}

// `read` may use the random numbers for damage of its own.
void Feed(const std::string& sample, const std::function<void(const std::string&, std::mt19937&)>& read,
          int shortRun = 1'000) {
    std::mt19937 random = sweep::SeededRandom();
    const int rounds = sweep::Rounds(shortRun, 100'000);
    // Each round damages the good sample afresh, so changes do not add up from round to round. The
    // loop stops at the first failure, which keeps one broken reader from repeating its message
    // thousands of times.
    for (int round = 0; round < rounds && !testing::Test::HasFailure(); ++round) read(Damaged(sample, random), random);
    // A stray write may harm the heap without failing an expectation in its own round, so the heap
    // is checked once more after the loop.
    EXPECT_TRUE(sweep::IsHeapSound());
    sweep::Report("%d damaged samples", rounds);
}

// For readers that need no random numbers. The lambda inside takes two parameters, which selects
// the overload above and not this one again.
void Feed(const std::string& sample, const std::function<void(const std::string&)>& read, int shortRun = 1'000) {
    Feed(sample, [&](const std::string& bytes, std::mt19937&) { read(bytes); }, shortRun);
}

template <class Record>
std::string BytesOf(const Record& record) {
    // The length is passed along with the pointer, so zero bytes inside the record do not end the
    // string. Pointers in a record are copied as plain bytes, and a test has to set them again
    // before it uses the record.
    return {reinterpret_cast<const char*>(&record), sizeof record};
}

TEST(DamagedInput, AlertBuffer) {
    const std::vector<char> sample = BuildAlertBuffer(
        {{{1, "Job done", "Pager", true}, {kAlertEventByCodes, "E*;W1", "", false}}, {{"Pager", {1, 2, 3, 4, 5}}}});
    // A refused buffer becomes empty contents, so the loop has nothing to check. value_or returns
    // a new object, and the loop keeps it alive through its member configs.
    Feed({sample.begin(), sample.end()}, [](const std::string& bytes) {
        // What is accepted holds no more than the buffer did.
        for (const AlertConfig& config : ParseAlertBuffer(bytes).value_or(AlertContents{}).configs) {
            EXPECT_LE(config.data.size(), bytes.size());
        }
    });
}

TEST(DamagedInput, DisplayFilter) {
    const DMFilterStruct sample{.empty = 1, .range = 1, .slotNo1 = 3, .slotNo2 = 40, .bMediaPool = 1};
    Feed(sample.ToString().Str(), [](const std::string& text) {
        DMFilterStruct filter;
        filter.FromString(text.c_str());
        EXPECT_NE(filter.GetDescription(), "");
    });
}

TEST(DamagedInput, ExchangeRules) {
    DBAEXSIS::CBackupFilter sample;
    sample.m_mailboxPatterns = {"Sales*"};
    sample.m_attachmentPatterns = {"*.mp3"};
    sample.m_defaultFolderMask = 0b101;
    sample.m_maxAttachmentSize = 2'000;
    CDTFilterList list;
    sample.BuildFilter(&list);
    // A copy, because the rounds below put their damaged rules into the same list.
    const std::vector<FilterRule> good = list.GetRules();
    std::string lines;
    // One line for each rule. Damage to a line break therefore joins or splits rules, and their
    // number changes as well as their texts.
    for (const FilterRule& rule : good) lines += rule.m_strText.Str() + '\n';

    Feed(lines, [&](const std::string& text) {
        std::vector<FilterRule> rules;
        // Every rule starts as a copy of the first good one, so the rules differ in their texts
        // alone.
        for (const CString& line : SplitText(text.c_str(), '\n')) rules.emplace_back(good.front()).m_strText = line;
        list.SetRules(rules);
        DBAEXSIS::CBackupFilter filter;
        filter.Load(&list);
        filter.BuildFilter(&list);
    });
}

TEST(DamagedInput, Html) {
    // Measures in characters: each is one unit wide and a line is one unit high, so the layout
    // width of 60 means 60 characters and no real font is needed.
    struct Metrics : HtmlMetrics {
        int TextWidth(std::wstring_view text, const HtmlFont&) override { return static_cast<int>(text.size()); }
        // Damaged widths can turn out negative. Without the lower bound of zero, the conversion to
        // size_t would make such a width huge and the whole text would seem to fit.
        size_t FittingLength(std::wstring_view text, const HtmlFont&, int width) override {
            return std::min<size_t>(text.size(), std::max(width, 0));
        }
        int LineHeight(const HtmlFont&) override { return 1; }
        CSize ImageSize(std::wstring_view) override { return {1, 1}; }
    };
    Feed(R"(<div style="padding: 4px 8px; color: #123456"><table width="100%"><tr><td colspan="2" width="40">)"
         R"(<b>Slot&nbsp;3</b> &#65;<img src="a"></td></tr><tr><td><a href="x">Erase</a></td>)"
         R"(<td><table><tr><td>Deep<br>inside</td></tr></table></td></tr></table><!-- end --></div>)",
         [](const std::string& html) {
             HtmlNode document;
             document.SetInnerHtml(html.c_str());
             Metrics metrics;
             LayOutHtml(document, HtmlStyleSheet{}, metrics, 60);
         });
}

// A job carries its filters as records in a global block, with each record's patterns in a heap block of its own.
TEST(DamagedInput, PackedFilters) {
    // The length counts the characters and the NULs between patterns, but not the last NUL:
    // "*.tmp" and "a?c" give 5 + 1 + 3 = 9. The pointer stays null here, since the texts are
    // attached in each round.
    const auto patterns = [](PackedFilterType type, DWORD count, WORD length) {
        return tagKSFILTER_FILE{type, 1, count, nullptr, length, {}};
    };
    // bit_cast compiles only for types of equal size, so this also proves that the other kinds of
    // record fit into an array of tagKSFILTER_FILE.
    const auto other = [](auto record) { return std::bit_cast<tagKSFILTER_FILE>(record); };
    const tagKSFILTER_FILE sample[] = {
        patterns(PackedFilterType::FilePatterns, 2, 9),
        patterns(PackedFilterType::DirectoryPatterns, 1, 4),
        other(tagKSFILTER_TIMERANGE{PackedFilterType::TimeRange, 0, 1, 2, 1'000'000'000, 1'100'000'000, 0, {}}),
        other(tagKSFILTER_TIMERANGE{PackedFilterType::TimeRange, 1, 2, 4, 3, 0, 1, {}}),
        other(tagKSFILTER_ATTRIBUTE{PackedFilterType::Attributes, 0, FILE_ATTRIBUTE_HIDDEN, {}}),
        other(tagKSFILTER_SIZE{PackedFilterType::Size, 1, 3, 1, 2, 10, 0, 20, 0, {}}),
        patterns(PackedFilterType::OtherPatterns, 1, 4),
    };
    // The texts of the pattern records, one a line, with a tab where a pattern ends.
    const std::string texts = "*.tmp\ta?c\nTemp\nCN=*";
    std::string records;
    for (const tagKSFILTER_FILE& record : sample) records += BytesOf(record);

    CDTXFilterPack packer;
    Feed(records + texts, [&](const std::string& bytes, std::mt19937& random) {
        // Splits at the place where the good records ended. After an erased piece, the start of
        // the texts slides into the last record; a string one byte short of seven records yields
        // six.
        const size_t count = std::min(bytes.size(), records.size()) / kPackedFilterSize;
        if (count == 0) return;
        auto* const array = AllocateRecords<tagKSFILTER_FILE>(count);
        std::memcpy(array, bytes.data(), count * kPackedFilterSize);
        // As a job file gives them: a text for each record that owns patterns, ending in a NUL, or none.
        const std::string textPart = bytes.size() > records.size() ? bytes.substr(records.size()) : "";
        const std::vector<CString> damagedTexts = SplitText(textPart.c_str(), '\n');
        for (size_t i = 0; i < count; ++i) {
            tagKSFILTER_FILE& record = array[i];
            const auto type = record.type;
            const bool owns = type == PackedFilterType::OldFilePatterns || type == PackedFilterType::FilePatterns ||
                              type == PackedFilterType::DirectoryPatterns || type == PackedFilterType::OtherPatterns;
            if (!owns) continue;
            // The damaged bytes of the pointer must not survive, because unpacking and freeing
            // would follow them. The record's count and length stay damaged, so they may
            // contradict the text that it gets.
            record.patterns = nullptr;
            if (damagedTexts.empty() || random() % 8 == 0) continue;
            const CString& text = damagedTexts[random() % damagedTexts.size()];
            // The test does not free this text itself: it goes with the array to XFreeFilter at
            // the end of the round. The extra byte holds the last NUL, which the loop below leaves
            // alone.
            record.patterns = static_cast<char*>(std::malloc(text.GetLength() + 1));
            std::memcpy(record.patterns, text.GetString(), text.GetLength() + 1);
            for (char& at : std::span(record.patterns, text.GetLength())) at = at == '\t' ? '\0' : at;
        }
        // Now and then the job claims more records than its block holds.
        const DWORD claimed = random() % 16 == 0 ? static_cast<DWORD>(count + 1 + random() % 4) : count;
        CDTFilterList list;
        const int unpacked = packer.UnPackFilter(array, claimed, list);
        // Damage inside the records must not make unpacking fail; a refusal is allowed only when
        // more records are claimed than the block was made for. On success the list has one entry
        // for each claimed record.
        EXPECT_TRUE(unpacked == 0 || claimed > count);
        EXPECT_TRUE(unpacked != 0 || list.GetSize() == static_cast<int>(claimed));
        void* repacked = nullptr;
        DWORD repackedCount = 0;
        packer.PackageFilter(repacked, repackedCount, &list);
        packer.XFreeFilter(repacked, repackedCount);
        // Freeing gets the true count and not the claimed one, which may reach past the records
        // that were filled in.
        DWORD owned = static_cast<DWORD>(count);
        void* block = array;
        packer.XFreeFilter(block, owned);
    });
}

// The configurations come back from the registry as they were stored, and only sound ones go to the alert tree.
TEST(DamagedInput, StoredAlertConfigs) {
    // Room for three fields, to match the counts set below: 1 + 2 = 3.
    std::string sample(sizeof(AlertConfigHeader) + 3 * kAlertFieldSize, '\0');
    AlertConfigHeader header{};
    header.counts[0] = 1;
    header.counts[3] = 2;
    std::memcpy(sample.data(), &header, sizeof header);
    for (int field = 0; field < 3; ++field) {
        std::memcpy(&sample[sizeof header + field * kAlertFieldSize], "pager@night", 11);
    }
    const AlertScrambleTable table = LoadAlertScrambleTable();
    int sound = 0;
    Feed(
        sample,
        [&](const std::string& bytes) {
            const AlertConfig stored{"Night", {bytes.begin(), bytes.end()}};
            ReplaceStoredAlertConfigs({&stored, 1});
            for (AlertConfig& config : ReadStoredAlertConfigs()) {
                EXPECT_EQ(config.data, stored.data);
                const std::vector<BYTE> before = config.data;
                // A refused configuration is no failure, but it skips the checks below. The
                // scrambling is its own inverse, so the second pass has to bring back the stored
                // bytes exactly.
                if (!ScrambleAlertConfig(config.data, table)) continue;
                ++sound;
                HasAlertRecipients(config.data);
                EXPECT_TRUE(ScrambleAlertConfig(config.data, table));
                EXPECT_EQ(config.data, before);
            }
        },
        200);
    // Had every sample been refused, the checks of the two passes would not have run at all, and
    // the test would prove nothing.
    EXPECT_GT(sound, 0);
}

// The tree library hands over a list of fixed records, whose texts need not end.
TEST(DamagedInput, SqlSelectionTexts) {
    const auto node = [](const char* group, const char* file, SqlFileKind kind) {
        tagSQLFILELIST record{TRUE, {}, {}, {}, {}, {}, kind, nullptr};
        CopyText(record.groupName, group);
        CopyText(record.fileName, file);
        CopyText(record.path, file[0] ? R"(D:\Data\)" : "");
        CopyText(record.typeText, "D");
        return record;
    };
    tagSQLFILELIST sample[] = {node("PRIMARY", "", SqlFileKind::FileGroup), node("PRIMARY", "sales", SqlFileKind::File),
                               node("", "sales_log", SqlFileKind::Log), node("ARCHIVE", "old", SqlFileKind::File)};
    CopyText(sample[0].optionText, "trunc. log on chkpt.|\\\\ALDER\\undo.dat");
    std::string records;
    for (const tagSQLFILELIST& record : sample) records += BytesOf(record);

    Feed(records, [&](const std::string& bytes, std::mt19937& random) {
        std::string damaged = bytes;
        // Back to the length of the four records, so the division below leaves no remainder and
        // the list keeps its four nodes.
        damaged.resize(records.size(), static_cast<char>(random()));
        const sweep::GuardedCopy copy{damaged};
        const std::span list(reinterpret_cast<tagSQLFILELIST*>(copy.data()), copy.size() / sizeof(tagSQLFILELIST));
        // The next pointers in the bytes are null or damaged. They are linked anew, with null in
        // the last node, so that the walks below stay inside the copy and come to an end.
        for (size_t i = 0; i < list.size(); ++i) list[i].next = i + 1 < list.size() ? &list[i + 1] : nullptr;
        FindUnlistableNode(list.data());
        const std::vector<BOOL> flags = ReadSelectedFlags(list.data());
        const CString text = BuildSelectionText(list.data());
        EXPECT_EQ(text.Left(1), "/");
        WriteSelectedFlags(list.data(), flags);
        SelectLogOrData(list.data(), random() % 2 == 0);
    });
}

// Scripts and templates are one format. Most damage only meets the checksum, so most rounds make it fit again.
void FeedJobFile(const std::function<void(const std::filesystem::path&)>& write) {
    const std::filesystem::path file = sandbox::Folder() / "Damaged.ksx";
    write(file);
    const std::string good = sandbox::ReadFile(file);
    // The checksum covers what follows these 24 bytes. Of the bytes before, this function uses two
    // values: the size of the opening part at offset 12 and the checksum at offset 20.
    constexpr size_t kBody = 24;
    DWORD openSize = 0;
    std::memcpy(&openSize, &good[12], sizeof openSize);
    int accepted = 0;
    const auto load = [&](const std::string& open, std::mt19937& random) {
        std::string body = open;
        // The opening part keeps the size that the header states, so what follows it stays in its
        // place. Missing bytes become zeros, and surplus ones are cut.
        body.resize(openSize);
        std::string bytes = good.substr(0, kBody) + body + good.substr(kBody + openSize);
        if (random() % 4 != 0) {
            DWORD crc = MAXDWORD;
            // The common CRC-32, bit by bit: it starts with all bits set and is inverted at the
            // end. The bytes are taken as BYTE because a negative char would spread its sign over
            // the upper bits of the sum.
            for (const BYTE byte : bytes.substr(kBody)) {
                crc ^= byte;
                for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320 : 0);
            }
            crc = ~crc;
            // Offset 20 lies before the part that is summed, so storing the sum does not change
            // it.
            std::memcpy(&bytes[20], &crc, sizeof crc);
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        LoadedJob job;
        const int result = KSCoreLoadJobFile(file.string().c_str(), job);
        if (result != 0) {
            EXPECT_EQ(result, ERROR_INVALID_DATA);
            EXPECT_GE(KSCoreErrorText(result).Find(file.string().c_str()), 0);
            return;
        }
        ++accepted;
        // As a job window does with the job that it opens.
        CDTFilterList filters;
        EXPECT_EQ(CDTXFilterPack().UnPackFilter(job->filters, job->filterCount, filters), 0);
    };
    Feed(good.substr(kBody, openSize), load, 200);
    // Shows that some damaged files came past the checksum and the loader, so that the unpacking
    // of their filters was tried as well.
    EXPECT_GT(accepted, 0);
}

TEST(DamagedInput, JobScripts) {
    FeedJobFile([](const std::filesystem::path& file) {
        CDataTransfer job;
        const LoadedJob sample = MakeSampleJob(7);
        job.CopyLoadedHeader(*sample);
        ASSERT_EQ(job.SaveToFile(file.string().c_str(), 1), 0);
    });
}

TEST(DamagedInput, JobTemplates) {
    FeedJobFile([](const std::filesystem::path& file) {
        const LoadedJob sample = MakeSampleJob(7);
        ASSERT_EQ(KSCoreSaveJobTemplate("Weekly", file.string().c_str(), 0, sample.get(), 292), 0);
    });
}

// Random bytes would only try the JSON parser, so one value at a time gets a wrong kind or size.
TEST(DamagedInput, SiteFile) {
    const nlohmann::json good = host::Site::Current().Document();
    // Flattening gives one entry for each innermost value, keyed by its path: {"a": {"b": 1}}
    // becomes "/a/b". A random entry is thus a random place in the document.
    const nlohmann::json places = good.flatten();
    const nlohmann::json wrongValues = {nullptr, -1, 70'000, "", "text", true, nlohmann::json::array(), {{"a", 1}}};
    std::mt19937 random = sweep::SeededRandom();
    const int rounds = sweep::Rounds(100, 10'000);
    int refused = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::string place = std::next(places.begin(), random() % places.size()).key();
        // Starts from the good document again, so exactly one place is replaced in each round.
        nlohmann::json site = good;
        site[nlohmann::json::json_pointer{place}] = wrongValues[random() % wrongValues.size()];
        try {
            // A value may happen to suit its place, such as a text where a text belongs, so
            // acceptance is fine too. An exception of another type is not caught and fails the
            // test.
            host::Site::Replace(std::move(site));
        } catch (const host::SiteError&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
    sweep::Report("%d damaged sites, %d refused", rounds, refused);
}

// The providers build and refresh from answers of the tape server that are all damaged.
class DamagedInputFromTapeServer : public ProviderFixture {};

TEST_F(DamagedInputFromTapeServer, Records) {
    std::mt19937 random = sweep::SeededRandom();
    const int wanted = sweep::Rounds(300, 100'000);
    int damaged = 0;
    Server().SetReplyHook([&](std::string_view, std::span<BYTE> reply) {
        if (reply.empty()) return;
        const std::string bytes = DamagedInPlace({reply.begin(), reply.end()}, random);
        // The reply is a span of fixed length that the hook can change but not resize, which is
        // why the damage has to keep the length.
        std::ranges::copy(bytes, reply.begin());
        ++damaged;
    });
    // Counts damaged answers and not passes. One pass asks the server many things, so the total
    // may end above the number wanted.
    for (int build = 0; damaged < wanted && !HasFailure(); ++build) {
        const Provider provider = OpenEither(build % 2 == 0);
        Refresh(provider);
        Everything(provider);
        // Gives the second refresh a real change to find, on top of the damage.
        Server().SwapTapes({kChanger, 0}, {kChanger, 1});
        Refresh(provider);
        Everything(provider);
    }
    // The hook refers to local variables of this test, so it must be gone before they are.
    Server().SetReplyHook({});
    EXPECT_TRUE(sweep::IsHeapSound());
    sweep::Report("%d damaged answers", damaged);
}

}  // namespace
