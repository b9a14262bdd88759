/*
 * Checks that a faulty site file is refused with a telling message, and that the fault switches
 * fail just the calls asked for. The site tests write each bad text to one file and look for words
 * in the error that loading gives. The fault tests share counters that belong to the process, so
 * they begin with Reset.
 */
#include "host/site/Site.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/site/Faults.h"
#include "tests/support/Holdings.h"

namespace {

std::string ErrorOfLoading(const std::filesystem::path& file) {
    try {
        host::Site::Load(file);
    } catch (const host::SiteError& error) {
        return error.what();
    }
    return "loaded";
}

TEST(Site, RefusesADamagedFileByNameAndFaultAndKeepsTheSiteInForce) {
    // Compared by address later: a refused load must leave the very same object in force, not an
    // equal copy.
    const host::Site* const before = &host::Site::Current();
    const auto file = host::DataFolder() / "broken.json";
    EXPECT_NE(ErrorOfLoading(file).find("broken.json cannot be opened"), std::string::npos);

    const std::pair<const char*, const char*> cases[] = {
        {R"({"servers": [{"name": "A", "ty)", "line 1"},
        {R"([])", "does not describe a site"},
        {R"({"version": 2, "servers": [{"name": "A", "type": "unix"}]})", "later version"},
        {R"({"servers": []})", "names no server"},
        {R"({"servers": [{"name": "A", "type": "vms"}]})", "\"vms\" is no server type"},
        {R"({"servers": [{"type": "unix"}]})", "'name'"},
        {R"({"servers": [{"name": "A", "type": "unix"}], "console": {"user": 7}})", "must be string"},
    };
    for (const auto& [text, fault] : cases) {
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before it is loaded.
        std::ofstream(file) << text;
        const std::string error = ErrorOfLoading(file);
        EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
        EXPECT_NE(error.find(fault), std::string::npos) << error;
        EXPECT_EQ(&host::Site::Current(), before) << text;
    }
}

TEST(Faults, FailsCallsByNameOrByTheirPlace) {
    using namespace host::faults;
    Reset();
    const auto outcomes = [](std::initializer_list<const char*> calls) {
        std::string failed;
        for (const char* const call : calls) failed += Hit(call) ? 'x' : '.';
        return failed;
    };
    // Lets one call of "a" through, then fails two: its four calls give ".xx.", with the call of
    // "b" passing in between.
    Fail("a", 2, 1);
    EXPECT_EQ(outcomes({"a", "b", "a", "a", "a"}), "..xx.");
    // The place is counted from here, not from Reset: five calls have gone before, yet the second
    // of the next three fails.
    FailNth(2);
    EXPECT_EQ(outcomes({"a", "b", "b"}), ".x.");
    Fail("b");
    Heal();
    EXPECT_EQ(outcomes({"b"}), ".");
    // Neither FailNth nor Heal clears the counts: "a" was called 4 + 1 times, and all calls come
    // to 5 + 3 + 1.
    EXPECT_EQ(CallCount("a"), 5);
    EXPECT_EQ(TotalCallCount(), 9);
}

// A timer may make a process's first call of a stand-in at any moment, in the middle of a leak sweep too: the first
// refresh of the device views is such a call. Counting a new name of call, before or after the counts are set to 0,
// takes nothing more from the heap.
TEST(Faults, ANameFirstCalledLateTakesNothing) {
    using namespace host::faults;
    Reset();
    const std::string names[] = {"Late", "ALateCallWhoseNameIsLongerThanAShortText"};
    std::string name;
    // Reserved before the first count, so that the test's own text takes no memory in between and
    // blurs the result.
    name.reserve(64);
    const leaks::Holdings before = leaks::Count();
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        if (round == kRounds / 2) Reset();
        for (const std::string& stem : names) {
            name = stem;
            // Rounds 0 to 19 append 'A' to 'T', which makes each name new and its count 1.
            name += static_cast<char>('A' + round);
            EXPECT_FALSE(Hit(name));
            EXPECT_EQ(CallCount(name), 1);
        }
    }
    const leaks::Holdings growth = leaks::GrowthSince(before);
    EXPECT_FALSE(growth.AnyAboveZero()) << growth.Text();
    Reset();
}

}  // namespace
