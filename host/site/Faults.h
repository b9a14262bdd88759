#pragma once

// Lets a test fail any call of the stand-in libraries and count the calls. Any thread may use it.

#include <climits>
#include <string>
#include <string_view>

#include "DT/platform/Api.h"

namespace host::faults {

// The first line of every call that can fail: `if (host::faults::Hit(__func__)) return kError;`
HOST_API bool Hit(std::string_view call);

constexpr int kAlways = INT_MAX;
// Lets `skip` more calls of that name pass and fails the next `times`.
HOST_API void Fail(std::string_view call, int times = kAlways, int skip = 0);
// Fails the n-th call from now, whatever its name; 1 is the next.
HOST_API void FailNth(int n);
// Withdraws every failure that is still to come, and keeps the counts.
HOST_API void Heal();
// Heals, and sets the counts to 0.
HOST_API void Reset();

HOST_API int CallCount(std::string_view call);
HOST_API int TotalCallCount();
// The name of the call that failed last since the counts were set to 0, for the messages of a sweep.
HOST_API std::string LastFailedCall();

}  // namespace host::faults
