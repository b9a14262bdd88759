#include "host/site/Faults.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>

namespace host::faults {
namespace {

// A process makes its first call of a stand-in whenever its work first needs it, on a timer maybe, so the table of
// calls takes all of its room at once: a name counted late takes nothing more from the heap, and the leak sweeps see
// no growth in it.
constexpr size_t kRoom = 256;
constexpr size_t kLongestName = 63;

struct CallState {
    std::array<char, kLongestName + 1> name{};
    int count = 0;
    int skip = 0;
    int failures = 0;
};

struct State {
    std::mutex lock;
    std::array<CallState, kRoom> calls;
    size_t inUse = 0;
    int total = 0;
    int failingCall = 0;  // by its place in `total`
    std::string lastFailed;

    std::span<CallState> Used() { return std::span{calls}.first(inUse); }

    CallState& Of(std::string_view call) {
        const auto named = [&](const CallState& entry) { return std::string_view{entry.name.data()} == call; };
        const std::span<CallState> known = Used();
        if (const auto found = std::ranges::find_if(known, named); found != known.end()) return *found;
        if (call.size() > kLongestName || inUse == kRoom) {
            throw std::length_error("The table of failing calls has no room for " + std::string(call));
        }
        CallState& entry = calls[inUse++];
        entry = {};
        std::ranges::copy(call, entry.name.begin());
        return entry;
    }
};

State& TheState() {
    static State& state = *new State;  // threads may still call while the process ends
    return state;
}

// Whether this call of a name that is to fail is its turn.
bool Consume(CallState& entry) {
    if (entry.failures == 0) return false;
    if (entry.skip > 0) {
        --entry.skip;
        return false;
    }
    if (entry.failures != kAlways) --entry.failures;
    return true;
}

}  // namespace

bool Hit(std::string_view call) {
    State& state = TheState();
    const std::scoped_lock lock(state.lock);
    CallState& entry = state.Of(call);
    ++entry.count;
    const bool fails = ++state.total == state.failingCall || Consume(entry);
    if (fails) state.lastFailed = call;
    return fails;
}

void Fail(std::string_view call, int times, int skip) {
    State& state = TheState();
    const std::scoped_lock lock(state.lock);
    CallState& entry = state.Of(call);
    entry.failures = times;
    entry.skip = skip;
}

void FailNth(int n) {
    State& state = TheState();
    const std::scoped_lock lock(state.lock);
    state.failingCall = state.total + n;
    state.lastFailed.clear();
}

void Heal() {
    State& state = TheState();
    const std::scoped_lock lock(state.lock);
    state.failingCall = 0;
    for (CallState& entry : state.Used()) entry.failures = 0;
}

void Reset() {
    State& state = TheState();
    const std::scoped_lock lock(state.lock);
    state.inUse = 0;
    state.total = 0;
    state.failingCall = 0;
    state.lastFailed.clear();
}

int CallCount(std::string_view call) {
    State& state = TheState();
    const std::scoped_lock lock(state.lock);
    return state.Of(call).count;
}

std::string LastFailedCall() {
    State& state = TheState();
    const std::scoped_lock lock(state.lock);
    return state.lastFailed;
}

int TotalCallCount() {
    State& state = TheState();
    const std::scoped_lock lock(state.lock);
    return state.total;
}

}  // namespace host::faults
