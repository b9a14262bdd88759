#pragma once

// The network library: connections to servers, and what the network knows of a machine.

#include "DT/platform/Api.h"
#include "DT/platform/ServerType.h"
#include "framework/Win32.h"

class HOST_API CNetLink {
public:
    // FALSE when the server does not answer.
    BOOL Connect(const char* server);
    // The connection to a server, null when there is none; `type` receives the server's type.
    HANDLE GetHandle(const char* server, ServerType* type, BOOL connect);
};

HOST_API BOOL ksGetMemberOSbyName(const char* server, DWORD* osCode);
HOST_API void NetLinkShowNodeProperties(HWND parent, const char* node);
