// Whatever went wrong, a provider ends up showing what a new one would.

#include <cstddef>
#include <random>

#include "tests/DT/devviews/providers/ProviderFixture.h"

namespace {

using namespace host::tape;
namespace faults = host::faults;

// Runs the same tests for each type of server. The fixture has already installed a Windows server
// by the time this constructor replaces it with the type under test.
class ProviderRecovery : public ProviderFixture, public testing::WithParamInterface<ServerType> {
protected:
    ProviderRecovery() { UseServer(GetParam()); }

    // Makes one random change to the server or plants one fault, drawing only from the given
    // generator. Of twelve numbers, one switches the engine, one moves a slot to another group,
    // three plant a fault, two run a media operation and the remaining five swap tapes.
    void Disturb(std::mt19937& random) {
        const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
        const auto anyPlace = [&] {
            // These are positions in the fixture's hardware: the two plain drives, a RAID member,
            // and one slot each of the mirror, the optical changer and the single-slot changer.
            // Half of the draws pick one of them and the other half a slot of the main changer.
            constexpr Place kOthers[] = {{kLoadedDrive}, {kEmptyDrive}, {5}, {7, 0}, {8, 1}, {9, 0}};
            return below(2) ? kOthers[below(std::size(kOthers))] : Place{kChanger, below(kChangerSlots)};
        };
        constexpr Operation kOperations[] = {Operation::Format, Operation::Erase,  Operation::Load,
                                             Operation::Eject,  Operation::Import, Operation::Mount};
        switch (below(12)) {
            case 0: Server().SetEngine(below(3) ? TapeEngine::Running : TapeEngine::Stopped); break;
            case 1:
                Server().Reconfigure([&](Hardware& hardware) {
                    hardware.devices[kChanger].slots[below(kChangerSlots)].groups = {below(2) ? "LIB" : "VAULT"};
                });
                break;
            case 2:
            case 3:
            case 4: faults::FailNth(1 + below(30)); break;
            case 5:
            case 6: Server().Run(kOperations[below(std::size(kOperations))], anyPlace(), "FRESH"); break;
            default: {
                // The first place is drawn in a statement of its own, because C++ does not fix the
                // order in which function arguments are evaluated.
                const Place first = anyPlace();
                Server().SwapTapes(first, anyPlace());
            }
        }
        // Callbacks arrive before the step ends, so they cannot slip into a later one.
        Server().WaitForCallbacks();
    }
};

TEST_P(ProviderRecovery, AfterSeededMovesFailuresAndRefreshes) {
    for (unsigned seed = 1; seed <= 15 && !HasFailure(); ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Each seed starts from untouched hardware, so a failing seed can be run without those
        // before it.
        UseServer(GetParam());
        std::mt19937 random(seed);
        // Seeds 3, 6, 9, 12 and 15 test the devices provider, the other ten the groups provider.
        const bool groups = seed % 3 != 0;
        const Provider provider = OpenEither(groups);
        for (int step = 0; step < 40; ++step) {
            Disturb(random);
            if (random() % 2) Refresh(provider);
        }
        faults::Heal();
        Server().SetEngine(TapeEngine::Running);
        Refresh(provider);
        Refresh(provider);
        // A rebuild late in the run would hide a change that was lost in place.
        Server().SwapTapes({kChanger, 0}, {kChanger, 1});
        // The tapes have already moved when this refresh fails to read the slots. The change must
        // not be marked as seen, or the refreshes after healing would miss it.
        faults::Fail("TSIGetSlotRangeInfo2");
        Refresh(provider);
        faults::Heal();
        Refresh(provider);
        Refresh(provider);
        const std::string refreshed = Everything(provider);
        const Provider fresh = OpenEither(groups);
        // The drives of a RAID get their state only from a refresh.
        if (!groups) Refresh(fresh);
        EXPECT_EQ(refreshed, Everything(fresh));
    }
}

TEST_P(ProviderRecovery, AfterAnswersWithEndlessNamesAndCountsBeyondTheBuffer) {
    for (const bool groups : {true, false}) {
        const Provider healthy = OpenEither(groups);
        Refresh(healthy);
        // The server itself stays the same in this test and only its answers are damaged, so this
        // one text remains the right outcome for every case below.
        const std::string expected = Everything(healthy);
        for (const std::string_view damaged :
             {"TSIGetAdapterInfo2", "TSIGetDeviceInfo2", "TSIGetTapeInfo2", "TSIGetSlotRangeInfo2", "TSIExecuteCommand",
              "ExtUniTSIGetGroupInfo", "TSIRAIDGetDeviceInfo", "TSIRAIDGetDeviceInfo2", "TSIRAIDGetTapeInfo",
              "TSIRAIDChangerGetNoTapeSets", "TSIRAIDChangerGetTapeSetInfo"}) {
            SCOPED_TRACE(damaged);
            // The first answer about slots has a wild count; the later ones have wild records.
            Server().SetReplyHook(
                [damaged, counts = std::make_shared<int>()](std::string_view call, std::span<BYTE> reply) {
                    // Only answers the size of a WORD are counted. The first becomes 0x4141, a
                    // count of 16705; later ones pass unharmed, so that the provider goes on to
                    // read the records. Answers of other sizes are filled with letters throughout,
                    // which leaves their texts without a terminating zero.
                    if (call == damaged && (reply.size() != sizeof(WORD) || ++*counts == 1))
                        std::ranges::fill(reply, 'A');
                });
            const Provider provider = OpenEither(groups);
            Refresh(provider);
            // Even with damaged answers the provider must show something rather than an empty
            // tree.
            EXPECT_FALSE(Everything(provider).empty());
            ExpectRecovery(provider, expected);
        }
        // A count beyond its list in an answer whose texts are whole.
        for (const auto& [damaged, countAt] :
             {std::pair{"TSIGetDeviceInfo2", offsetof(_TSI_DEVICE_INFO_EX, driveCount)},
              {"ExtUniTSIGetGroupInfo", offsetof(_TSI_GROUP_INFO, memberCount)},
              {"TSIRAIDGetDeviceInfo", offsetof(_TSI_RAID_DEVICE_INFO, memberCount)},
              {"TSIRAIDGetDeviceInfo2", offsetof(_TSI_RAID_DEVICE_INFO_EX, device.memberCount)},
              {"TSIRAIDChangerGetTapeSetInfo", offsetof(_TSI_TAPESET_INFO, slotCount)}}) {
            SCOPED_TRACE(damaged);
            Server().SetReplyHook([damaged, countAt](std::string_view call, std::span<BYTE> reply) {
                // Overwrites just the two bytes of the count, making it 65535, and leaves the rest
                // of the answer as the server gave it.
                if (call == damaged) std::ranges::fill(reply.subspan(countAt, sizeof(WORD)), 0xFF);
            });
            const Provider provider = OpenEither(groups);
            Refresh(provider);
            ExpectRecovery(provider, expected);
        }
    }
}

std::string NameOf(const testing::TestParamInfo<ServerType>& test) {
    constexpr const char* kNames[] = {"Windows", "NetWare", "Unix"};
    // The index is the position in the list of values below, so both lists must keep the same
    // order and length.
    return kNames[test.index];
}

INSTANTIATE_TEST_SUITE_P(On, ProviderRecovery,
                         testing::Values(ServerType::Windows, ServerType::NetWare, ServerType::Unix), NameOf);

}  // namespace
