// Whether the server's engines run, before a job that needs them at once.

#include "DT/jobwnd/JobWindow.h"
#include "DT/jobwnd/JobWindowIds.h"
#include "DT/platform/Console.h"
#include "DT/platform/Engines.h"
#include "framework/App.h"

namespace {

constexpr UINT kQuestion = MB_OKCANCEL | MB_ICONQUESTION;

// The engines of one server. Masks have a bit for each engine.
class ServerEngines {
public:
    explicit ServerEngines(const CString& server)
        : m_server(server), m_link(KSData.GetNetLink().GetHandle(server, &m_type, TRUE)) {}

    // An engine whose state cannot be read gets the benefit of the doubt.
    DWORD Stopped(DWORD engines) const {
        DWORD stopped = 0;
        for (const Engine engine : {Engine::Job, Engine::Database, Engine::Tape}) {
            EngineState state{};
            if ((engines & EngineBit(engine)) && AdmGetEngineStatus(m_server, m_type, m_link, engine, &state) == 0 &&
                state != EngineState::Running) {
                stopped |= EngineBit(engine);
            }
        }
        return stopped;
    }

    // The console cannot start the engines of a NetWare server.
    bool AskToStart() const {
        if (m_type != ServerType::NetWare) return AfxMessageBox(IDS_JOB_ASK_START_ENGINES, kQuestion) == IDOK;
        AfxMessageBox(IDS_JOB_ENGINE_STOPPED_NETWARE, MB_ICONSTOP);
        return false;
    }

    // Returns those that did not start.
    DWORD Start(CWnd* parent, DWORD engines) const {
        return ksChangeKestruneServerStatus(parent, engines, EngineState::Running, m_server, m_type, m_link, 0, 0);
    }

private:
    CString m_server;
    ServerType m_type = ServerType::Windows;
    HANDLE m_link;
};

}  // namespace

BOOL CDTWnd::DTCheckNeededServerForRunNow() {
    if (m_serverType == ServerType::NetWare) return FALSE;
    if (ksIsRunTapeEngAsApp()) return TRUE;

    const ServerEngines engines{m_server};
    const DWORD stopped = engines.Stopped(EngineBit(Engine::Tape));
    if (stopped == 0) return TRUE;
    if (engines.AskToStart()) engines.Start(this, stopped);
    return FALSE;  // a tape engine that has just started has not found its devices yet
}

BOOL CDTWnd::DTCheckNeededServerForRunNowJob() {
    if (ksIsRunTapeEngAsApp()) return TRUE;

    DWORD needed = 0;
    DWORD optional = 0;
    GetNeededServersForRunNow(needed, optional);
    const ServerEngines engines{m_server};
    DWORD stopped = engines.Stopped(needed | optional);
    if (stopped & needed) {
        if (!engines.AskToStart()) return FALSE;
        stopped &= engines.Start(this, stopped);
        if (stopped & needed) return FALSE;
    }
    return !(stopped & optional) || AfxMessageBox(IDS_JOB_ASK_RUN_WITHOUT_ENGINE, kQuestion) == IDOK;
}
