/*
 * Creates the simulated tape servers on first request and guards the state of each. Find looks one
 * up by site and server, and FromHandle turns a handle back into a simulator while its engine
 * runs. Run, SwapTapes and Reconfigure all go through Change, which holds the lock and raises the
 * slot signals if the hardware's clock moved. Hooks are copied under that same lock but called
 * outside it.
 */
#include "host/tapeserver/Simulator.h"

#include <algorithm>
#include <map>

#include "DT/platform/Engines.h"
#include "host/site/Site.h"

namespace host::tape {
namespace {

// Map nodes do not move when others are added, and none are removed, so pointers handed out stay
// valid.
struct Registry {
    std::mutex lock;
    std::map<std::pair<unsigned, std::string>, Simulator> simulators;  // By site generation and server.
};

Registry& TheRegistry() {
    static Registry& registry = *new Registry;  // Callback threads may still run while the process ends.
    return registry;
}

Hardware HardwareOf(const Site& site, const SiteServer& server) {
    for (const auto& [name, entry] : site.Section("tapeServers").items()) {
        // Compares the resolved servers rather than the names, so any name that FindServer
        // resolves to this server will do. Without an entry the hardware is empty.
        if (site.FindServer(name) == &server) return ReadHardware(entry);
    }
    return {};
}

TapeEngine InitialEngine(const SiteServer& server) {
    const bool stopped = std::ranges::count(server.stoppedEngines, static_cast<int>(Engine::Tape)) != 0;
    return stopped || !server.reachable ? TapeEngine::Stopped : TapeEngine::Running;
}

}  // namespace

Simulator* Simulator::Find(const char* server) {
    const Site& site = Site::Current();
    const SiteServer* entry = server ? site.FindServer(server) : nullptr;
    if (!entry) return nullptr;

    Registry& registry = TheRegistry();
    const std::scoped_lock lock(registry.lock);
    // With the generation in the key, a replaced site gets fresh simulators while the old ones
    // live on.
    const std::pair key{site.Generation(), entry->name};
    if (!registry.simulators.contains(key)) {
        // Built in place, since its mutexes and atomics can be neither copied nor moved.
        registry.simulators.try_emplace(key, entry->type, HardwareOf(site, *entry), InitialEngine(*entry));
    }
    return &registry.simulators.at(key);
}

Simulator* Simulator::FromHandle(TSIHANDLE handle) {
    Registry& registry = TheRegistry();
    const std::scoped_lock lock(registry.lock);
    for (auto& [key, simulator] : registry.simulators) {
        // The handle is only compared with known addresses and never followed, so a stale one
        // gives null.
        if (&simulator == handle && simulator.Engine() == TapeEngine::Running) return &simulator;
    }
    return nullptr;
}

Simulator::Simulator(ServerType type, Hardware hardware, TapeEngine engine)
    : m_type(type), m_engine(engine), m_hardware(std::move(hardware)) {}

void Simulator::SetEngine(TapeEngine engine) {
    // An engine that stops forgets its registrations, and says so.
    if (m_engine.exchange(engine) == TapeEngine::Running && engine != TapeEngine::Running) m_signals.EndAll();
}

void Simulator::CloseHandle() {
    // Some callers give back a handle that they only asked for.
    if (m_openHandles > 0) --m_openHandles;
}

Refusal Simulator::Run(Operation operation, Place place, const std::string& text) {
    Refusal refusal;
    Change([&](Hardware& hardware) { refusal = Perform(hardware, operation, place, text); });
    return refusal;
}

void Simulator::SwapTapes(Place first, Place second) {
    Change([&](Hardware& hardware) { tape::SwapTapes(hardware, first, second); });
}

// The new configuration number alone signals nothing; receivers are called only if `change` also
// moves the clock.
void Simulator::Reconfigure(const std::function<void(Hardware&)>& change) {
    Change([&](Hardware& hardware) {
        change(hardware);
        ++hardware.configuration;
    });
}

void Simulator::Change(const std::function<void(Hardware&)>& change) {
    const std::scoped_lock lock(m_lock);
    const DWORD clock = m_hardware.clock;
    change(m_hardware);
    // Raise only starts a thread, so no callback runs on this one while m_lock is held.
    if (m_hardware.clock != clock) m_signals.Raise();
}

void Simulator::SetReplyHook(ReplyHook hook) {
    const std::scoped_lock lock(m_lock);
    m_replyHook = std::move(hook);
}

void Simulator::Reply(std::string_view call, void* reply, size_t size) const {
    // Works on a copy, so the hook may use the simulator or replace itself without a deadlock.
    const ReplyHook hook = Read([this](const Hardware&) { return m_replyHook; });
    if (hook) hook(call, {static_cast<BYTE*>(reply), size});
}

void Simulator::SetRequestHook(RequestHook hook) {
    const std::scoped_lock lock(m_lock);
    m_requestHook = std::move(hook);
}

void Simulator::Request(std::string_view call, const void* request, size_t size) const {
    const RequestHook hook = Read([this](const Hardware&) { return m_requestHook; });
    if (hook) hook(call, {static_cast<const BYTE*>(request), size});
}

nlohmann::json LargeChanger(int slotCount) {
    constexpr int kEmptyEvery = 10;
    constexpr int kPoolCount = 4;
    nlohmann::json tapes = nlohmann::json::array();
    for (int slot = 0; slot < slotCount; ++slot) {
        // Leaves slots 9, 19 and so on empty: 20 slots give 18 tapes.
        if (slot % kEmptyEvery == kEmptyEvery - 1) continue;
        const std::string number = std::to_string(slot);
        tapes.push_back({{"slot", slot},
                         {"name", "TAPE" + number},
                         {"serial", "SN" + number},
                         {"pool", "POOL" + std::to_string(slot % kPoolCount)},
                         {"randomId", slot + 1}});
    }
    const nlohmann::json drive = {{"product", "Drive"}};
    const nlohmann::json changer = {{"kind", "changer"},        {"name", "LIBRARY"},  {"product", "Library"},
                                    {"drives", {1, 2}},         {"slots", slotCount}, {"group", "LIBRARY"},
                                    {"tapes", std::move(tapes)}};
    return {{"devices", {changer, drive, drive}}, {"groups", {{{"name", "LIBRARY"}, {"changer", 0}}}}};
}

}  // namespace host::tape
