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

    CallState& Of(std::string_view call) {
        const auto found = calls.find(call);
        return found != calls.end() ? found->second : calls[std::string(call)];
    }
};

State& TheState() {
    static State& state = *new State;  // threads may still call while the process ends
    return state;
}

}  // namespace

bool Hit(std::string_view call) {
    State& state = TheState();
    const std::scoped_lock lock(state.lock);
    CallState& entry = state.Of(call);
    ++entry.count;
    if (++state.total == state.failingCall) return true;
    if (entry.failures == 0) return false;
    if (entry.skip > 0) {
        --entry.skip;
        return false;
    }
    if (entry.failures != kAlways) --entry.failures;
    return true;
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
}

int CallCount(std::string_view call) {
    State& state = TheState();
    const std::scoped_lock lock(state.lock);
    return state.Of(call).count;
}

int TotalCallCount() {
    State& state = TheState();
    const std::scoped_lock lock(state.lock);
    return state.total;
}

}  // namespace host::faults
