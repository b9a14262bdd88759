#pragma once

#include "DT/platform/ServerType.h"
#include "framework/String.h"

CString OemToAnsiText(const CString& text);
CString AnsiToOemText(const CString& text);

// A NetWare server keeps its names in the OEM character set; the panels show and hold them in the ANSI set.

inline CString FromServerText(const CString& text, ServerType server) {
    return server == ServerType::NetWare ? OemToAnsiText(text) : text;
}

inline CString ToServerText(const CString& text, ServerType server) {
    return server == ServerType::NetWare ? AnsiToOemText(text) : text;
}
