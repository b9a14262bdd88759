#pragma once

// Small queries that the sibling libraries answer about the installation, a server and the user.

#include "DT/platform/Api.h"
#include "framework/Win32.h"

// The service-control library.
enum class LanguageId { English, French, German, Spanish, Italian, Japanese, SimplifiedChinese, Korean };
HOST_API LanguageId KSVctlGetLanguageId();
// The two workgroup kinds back up no remote agents.
enum class InstallKind { Standard = 1, Workgroup = 17, SingleServer = 32 };
HOST_API InstallKind KSVctlGetInstallKind();

// The node-discovery library. A version reads 1100 for 11.0; 0 when it is not known.
HOST_API int NodeDiscGetServerVersion(const char* server);
// 1 when the image option is available on a NetWare server.
HOST_API short NodeDiscIsOptionAvailable(const char* server);

// The user-profile library.
enum class ProfileRight {
    CustomSchedule = 30,
    Rotation = 31,
    RestoreByTree = 34,
    RestoreByTape = 35,
    RestoreByQuery = 36,
    RestoreBySession = 37,
    FindFile = 38,
};
HOST_API BOOL GetProfileRight(const char* server, ProfileRight right);

// The add-on's user interface library.
HOST_API BOOL QKOFIsUIInstalled();
HOST_API BOOL QKOFIsMachineQKOFA(const char* machine);
