// Each call of a provider's build, and then of its refresh, fails once in turn. Afterwards the provider shows what a
// new one would.

#include "tests/DT/devviews/providers/ProviderFixture.h"
#include "tests/reliability/Sweep.h"

namespace {

namespace faults = host::faults;

class FailingCallsOfProviders : public ProviderFixture, public testing::WithParamInterface<ServerType> {
protected:
    FailingCallsOfProviders() { UseServer(GetParam()); }

    // What a new provider shows, once it has refreshed: the drives of a RAID get their state only from a refresh.
    std::string Fresh(bool groups) {
        const Provider fresh = OpenEither(groups);
        Refresh(fresh);
        return Everything(fresh);
    }

    // A change that the next refresh has to find: two tapes of the changer trade places.
    void MoveTapes() {
        Server().SwapTapes({kChanger, 0}, {kChanger, 1});
        Server().WaitForCallbacks();
    }
};

TEST_P(FailingCallsOfProviders, Build) {
    int failed = 0;
    for (const bool groups : {true, false}) {
        const std::string expected = Fresh(groups);
        faults::Reset();
        const int calls = (OpenEither(groups), faults::TotalCallCount());
        for (int failing = 1; failing <= calls && !HasFailure(); ++failing, ++failed) {
            SCOPED_TRACE(testing::Message() << "groups " << groups << ", call " << failing);
            faults::FailNth(failing);
            const Provider provider = OpenEither(groups);
            SCOPED_TRACE("failed: " + faults::LastFailedCall());
            ExpectRecovery(provider, expected);
        }
    }
    sweep::Report("%d calls of builds failed in turn", failed);
}

TEST_P(FailingCallsOfProviders, Refresh) {
    int failed = 0;
    for (const bool groups : {true, false}) {
        const Provider provider = OpenEither(groups);
        Refresh(provider);
        MoveTapes();
        faults::Reset();
        Refresh(provider);
        const int calls = faults::TotalCallCount();
        for (int failing = 1; failing <= calls && !HasFailure(); ++failing, ++failed) {
            SCOPED_TRACE(testing::Message() << "groups " << groups << ", call " << failing);
            MoveTapes();
            faults::FailNth(failing);
            Refresh(provider);
            SCOPED_TRACE("failed: " + faults::LastFailedCall());
            ExpectRecovery(provider, Fresh(groups));
        }
    }
    sweep::Report("%d calls of refreshes failed in turn", failed);
}

std::string NameOf(const testing::TestParamInfo<ServerType>& test) {
    constexpr const char* kNames[] = {"Windows", "NetWare", "Unix"};
    return kNames[test.index];
}

INSTANTIATE_TEST_SUITE_P(On, FailingCallsOfProviders,
                         testing::Values(ServerType::Windows, ServerType::NetWare, ServerType::Unix), NameOf);

}  // namespace
