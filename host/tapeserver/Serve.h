#pragma once

// The frame that every call of the tape server interface shares.

#include "host/site/Faults.h"
#include "host/tapeserver/Simulator.h"

namespace host::tape {

constexpr int kOk = 0;
constexpr int kNoConnection = 1;
constexpr int kNoSuchObject = 2;
constexpr int kBadRequest = 3;

// The server behind a handle; null when it does not run, or when the call is to fail.
inline Simulator* Connect(const char* call, TSIHANDLE handle) {
    return faults::Hit(call) ? nullptr : Simulator::FromHandle(handle);
}

// Shows the record as the caller filled it, clears it and lets `fill` write the reply; `fill` returns whether the
// object asked for exists.
template <class Reply, class Fill>
int Serve(const char* call, TSIHANDLE handle, Reply* reply, Fill fill, size_t replySize = sizeof(Reply)) {
    const Simulator* server = Connect(call, handle);
    if (!server) return kNoConnection;
    server->Request(call, reply, replySize);
    *reply = {};
    if (!server->Read(fill)) return kNoSuchObject;
    server->Reply(call, reply, replySize);
    return kOk;
}

}  // namespace host::tape
