/*
 * Answers for the engines of the simulated site's servers. A bit mask for each server, kept for
 * the life of the process, records which engines are stopped; the tape engine's running state is
 * asked of the Simulator instead. Status calls read these two places and
 * ksChangeKestruneServerStatus writes them, so a change shows in the next status call.
 */
#include "DT/platform/Engines.h"

#include <map>
#include <utility>

#include "framework/App.h"
#include "framework/Resources.h"
#include "host/HostIds.h"
#include "host/site/ConsoleSettings.h"
#include "host/site/Faults.h"
#include "host/site/Site.h"
#include "host/tapeserver/Simulator.h"

using host::tape::Simulator;
using host::tape::TapeEngine;

namespace {

// The mask of a server's stopped engines. It starts as the site says; null when the server does not answer.
DWORD* StoppedEngines(const char* name) {
    // Keyed by the address of the site's entry, so the masks rely on those entries staying where
    // they are.
    static std::map<const host::SiteServer*, DWORD> stopped;
    const host::SiteServer* const server = host::Site::Current().FindServer(name);
    if (!server || !server->reachable) return nullptr;
    // Inserts on the first question about a server only. Later calls find the mask as it was last
    // changed and do not read the site's list again.
    const auto [entry, isNew] = stopped.try_emplace(server, 0);
    if (isNew) {
        for (const int engine : server->stoppedEngines) entry->second |= EngineBit(static_cast<Engine>(engine));
    }
    // Entries of a std::map do not move when others are added, so the pointer stays valid.
    return &entry->second;
}

}  // namespace

int AdmGetEngineStatus(const char* server, ServerType /*type*/, HANDLE /*link*/, Engine engine, EngineState* state) {
    const DWORD* const stopped = StoppedEngines(server);
    if (host::faults::Hit(__func__) || !stopped) return RPC_S_SERVER_UNAVAILABLE;
    const bool running = engine == Engine::Tape ? Simulator::Find(server)->Engine() == TapeEngine::Running
                                                : (*stopped & EngineBit(engine)) == 0;
    *state = running ? EngineState::Running : EngineState::Stopped;
    return 0;
}

DWORD ksChangeKestruneServerStatus(CWnd* /*parent*/, DWORD engines, EngineState state, const char* server,
                                   ServerType /*type*/, HANDLE /*link*/, DWORD /*reserved1*/, DWORD /*reserved2*/) {
    // Running clears the requested bits and Stopped sets them: with mask 6 and engines 2, Running
    // leaves 4 and Stopped leaves 6.
    DWORD* const stopped = StoppedEngines(server);
    if (host::faults::Hit(__func__) || !stopped) {
        AfxMessageBox(FormatText(IDS_HOST_ENGINE_FAILED, server), MB_ICONSTOP, IDS_HOST_ENGINE_FAILED);
        // The result is the mask of engines that were not changed: all of the requested ones here,
        // 0 on success.
        return engines;
    }
    *stopped = state == EngineState::Running ? *stopped & ~engines : *stopped | engines;
    // The mask alone would not show for the tape engine, because AdmGetEngineStatus takes its
    // state from the Simulator.
    if (engines & EngineBit(Engine::Tape)) {
        Simulator::Find(server)->SetEngine(state == EngineState::Running ? TapeEngine::Running : TapeEngine::Stopped);
    }
    return 0;
}

BOOL ksIsRunTapeEngAsApp() {
    return host::Console().tapeEngineIsApplication;
}
