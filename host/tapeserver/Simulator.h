#pragma once

#include <atomic>
#include <functional>
#include <span>

#include "DT/platform/ServerType.h"
#include "host/tapeserver/Operations.h"
#include "host/tapeserver/SlotSignals.h"

namespace host::tape {

enum class TapeEngine { Running, Starting, Stopped };

// The tape server of one server of the site. Any thread may use it. Its calls are failed and counted through
// host/site/Faults.h, under the names that they have in DT/platform/TapeServer.h.
class HOST_API Simulator {
public:
    // Sees, and may damage, each answer before its caller does.
    using ReplyHook = std::function<void(std::string_view call, std::span<BYTE> reply)>;
    // Sees each record as its caller handed it over, before the server clears it for the answer.
    using RequestHook = std::function<void(std::string_view call, std::span<const BYTE> request)>;

    // Null for a server that the site lacks. The pointer stays valid when the site is replaced.
    static Simulator* Find(const char* server);
    // Null unless the handle is that of a server whose engine runs.
    static Simulator* FromHandle(TSIHANDLE handle);

    Simulator(ServerType type, Hardware hardware, TapeEngine engine);

    ServerType Type() const { return m_type; }
    TapeEngine Engine() const { return m_engine; }
    void SetEngine(TapeEngine engine);

    // Every user gets the same handle; the count is for finding leaks.
    TSIHANDLE* Handle() { return &m_handle; }
    int OpenHandles() const { return m_openHandles; }
    void OpenHandle() { ++m_openHandles; }
    void CloseHandle();

    template <class Reader>
    auto Read(Reader reader) const {
        const std::scoped_lock lock(m_lock);
        return reader(m_hardware);
    }
    Refusal Run(Operation operation, Place place, const std::string& text = {});
    void SwapTapes(Place first, Place second);
    // For adding or removing hardware and for assigning groups.
    void Reconfigure(const std::function<void(Hardware&)>& change);

    SlotSignals& Signals() { return m_signals; }
    void WaitForCallbacks() { m_signals.Flush(); }

    void SetReplyHook(ReplyHook hook);
    void Reply(std::string_view call, void* reply, size_t size) const;
    void SetRequestHook(RequestHook hook);
    void Request(std::string_view call, const void* request, size_t size) const;

private:
    void Change(const std::function<void(Hardware&)>& change);

    const ServerType m_type;
    TSIHANDLE m_handle = this;
    std::atomic<TapeEngine> m_engine;
    std::atomic<int> m_openHandles = 0;
    SlotSignals m_signals;
    mutable std::mutex m_lock;
    Hardware m_hardware;
    ReplyHook m_replyHook;
    RequestHook m_requestHook;
};

// An entry for the site's "tapeServers": device 0 is a changer of that many slots, all in the group LIBRARY, with
// the drives 1 and 2. Every tenth slot is empty; slot n holds the tape "TAPE<n>".
HOST_API nlohmann::json LargeChanger(int slotCount);

}  // namespace host::tape
