#pragma once

// The administration library: the state of a server's engines.

#include "DT/platform/Api.h"
#include "DT/platform/ServerType.h"
#include "framework/Win32.h"

class CWnd;

enum class Engine { Job, Database, Tape };
enum class EngineState { Stopped = 1, Running = 4 };

constexpr DWORD EngineBit(Engine engine) {
    return 1U << static_cast<unsigned>(engine);
}

// Returns 0, or an error code when the state cannot be read.
HOST_API int AdmGetEngineStatus(const char* server, ServerType type, HANDLE link, Engine engine, EngineState* state);
// Starts or stops the engines of a mask. Returns the mask of those that did not follow.
HOST_API DWORD ksChangeKestruneServerStatus(CWnd* parent, DWORD engines, EngineState state, const char* server,
                                            ServerType type, HANDLE link, DWORD reserved1, DWORD reserved2);
HOST_API BOOL ksIsRunTapeEngAsApp();
