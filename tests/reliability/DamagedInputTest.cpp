// Each reader of outside data gets damaged copies of a good sample. The checked build traps what goes astray.
#include <gtest/gtest.h>

#include "DT/agents/dbaexsis/BackupFilter.h"
#include "DT/common/filters/FilterList.h"
#include "DT/options/alerts/AlertBuffer.h"
#include "DT/platform/DMFilterStruct.h"
#include "framework/html/HtmlLayout.h"
#include "host/site/Site.h"
#include "tests/reliability/Sweep.h"
#include "tests/support/Driver.h"
#include "tests/support/Sandbox.h"

namespace {

std::string Damaged(std::string bytes, std::mt19937& random) {
    constexpr size_t kLongestPiece = 16;
    for (int changes = 1 + static_cast<int>(random() % 4); changes > 0 && !bytes.empty(); --changes) {
        const size_t at = random() % bytes.size();
        const size_t length = 1 + random() % kLongestPiece;
        switch (random() % 5) {
            case 0: bytes.erase(at, length); break;
            case 1: bytes.insert(at, bytes.substr(random() % bytes.size(), length)); break;
            case 2: bytes.replace(at, sizeof(DWORD), "\xFF\xFF\xFF\x7F"); break;
            default: bytes[at] = static_cast<char>(random());
        }
    }
    return bytes;
}

void Feed(const std::string& sample, const std::function<void(const std::string&)>& read) {
    std::mt19937 random = sweep::SeededRandom();
    const int rounds = sweep::Rounds(1'000, 100'000);
    for (int round = 0; round < rounds && !testing::Test::HasFailure(); ++round) read(Damaged(sample, random));
    EXPECT_TRUE(sweep::IsHeapSound());
    sweep::Report("%d damaged samples", rounds);
}

TEST(DamagedInput, AlertBuffer) {
    const std::vector<char> sample = BuildAlertBuffer(
        {{{1, "Job done", "Pager", true}, {kAlertEventByCodes, "E*;W1", "", false}}, {{"Pager", {1, 2, 3, 4, 5}}}});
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
    const std::vector<FilterRule> good = list.GetRules();
    std::string lines;
    for (const FilterRule& rule : good) lines += rule.m_strText.Str() + '\n';

    Feed(lines, [&](const std::string& text) {
        std::vector<FilterRule> rules;
        for (const CString& line : SplitText(text.c_str(), '\n')) rules.emplace_back(good.front()).m_strText = line;
        list.SetRules(rules);
        DBAEXSIS::CBackupFilter filter;
        filter.Load(&list);
        filter.BuildFilter(&list);
    });
}

TEST(DamagedInput, Html) {
    struct Metrics : HtmlMetrics {
        int TextWidth(std::wstring_view text, const HtmlFont&) override { return static_cast<int>(text.size()); }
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

// Random bytes would only try the JSON parser, so one value at a time gets a wrong kind or size.
TEST(DamagedInput, SiteFile) {
    const nlohmann::json good = host::Site::Current().Document();
    const nlohmann::json places = good.flatten();
    const nlohmann::json wrongValues = {nullptr, -1, 70'000, "", "text", true, nlohmann::json::array(), {{"a", 1}}};
    std::mt19937 random = sweep::SeededRandom();
    const int rounds = sweep::Rounds(100, 10'000);
    int refused = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::string place = std::next(places.begin(), random() % places.size()).key();
        nlohmann::json site = good;
        site[nlohmann::json::json_pointer{place}] = wrongValues[random() % wrongValues.size()];
        try {
            host::Site::Replace(std::move(site));
        } catch (const host::SiteError&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
    sweep::Report("%d damaged sites, %d refused", rounds, refused);
}

}  // namespace
