#pragma once

#include "DT/platform/ServerType.h"
#include "framework/String.h"

// A NetWare server keeps its names in the OEM character set; the panels show and hold them in the ANSI set.

inline CString FromServerText(CString text, ServerType server) {
    if (server == ServerType::NetWare) text.OemToAnsi();
    return text;
}

inline CString ToServerText(CString text, ServerType server) {
    if (server == ServerType::NetWare) text.AnsiToOem();
    return text;
}
