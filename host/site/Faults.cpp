#include "host/site/Faults.h"

#include <map>
#include <mutex>
#include <string>

namespace host::faults {
namespace {

struct CallState {
    int count = 0;
    int skip = 0;
    int failures = 0;
};

struct State {
    std::mutex lock;
    std::map<std::string, CallState, std::less<>> calls;
    int total = 0;
    int failingCall = 0;  // by its place in `total`
    std::string lastFailed;

    CallState& Of(std::string_view call) {
        const auto found = calls.find(call);
        return found != calls.end() ? found->second : calls[std::string(call)];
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
    for (auto& [name, entry] : state.calls) entry.failures = 0;
}

void Reset() {
    State& state = TheState();
    const std::scoped_lock lock(state.lock);
    state.calls.clear();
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
