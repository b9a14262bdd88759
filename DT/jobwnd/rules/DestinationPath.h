#pragma once

#include "framework/String.h"

// Which paths may be the destination of a copy or a restore.
namespace DestinationPath {

bool IsUnc(const CString& path);

// A drive path or a network path. Agents and optical media have looser rules of their own.
bool IsValid(CString path, bool isAgent, bool isOptical);

// \\server\name\HKEY_LOCAL_MACHINE\key, or the same below HKEY_USERS.
bool IsRegistryKey(const CString& path);

// \\machine
bool IsMachine(CString path);

// The root of a real fixed drive of `server`: its administrative share or, on the local host, its letter.
bool IsVolumeRoot(CString path, const CString& server, const CString& localHost);

}  // namespace DestinationPath
