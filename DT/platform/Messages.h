#pragma once

#include "framework/Win32.h"

// The console's messages to its manager windows and their descendants.

constexpr UINT WM_MGR_REFRESH_ALL = WM_USER + 0x22C;          // wParam: 1 refreshes in place, else rebuilds
constexpr UINT WM_MGR_GROUPS_RELOAD = WM_USER + 0x22D;        // wParam: server name, lParam: kind of change
constexpr UINT WM_MGR_SERVER_DATA_CHANGED = WM_USER + 0x22E;  // wParam: server name, lParam: kind of change
constexpr UINT WM_MGR_SERVER_CHANGE = WM_USER + 0x233;        // wParam: server name, lParam: ServerType
constexpr UINT WM_MGR_SERVER_CHANGING = WM_USER + 0x234;      // as above; a manager window refuses with non-zero
constexpr UINT WM_MGR_SERVER_REFRESH = WM_USER + 0x23B;       // wParam: as for a refresh, lParam: server name
constexpr UINT WM_MGR_SET_PREFERENCES = WM_USER + 0x258;      // wParam: refresh, lParam: DMFilterStruct*
constexpr UINT WM_MGR_SESSION_CHANGE = WM_USER + 0x28A;       // wParam: 1 off session, 0 back on session

// The tab window's messages.

constexpr UINT WM_TAB_SELCHANGE = WM_USER + 0x2D1;  // to its parent; lParam: the tab now shown
constexpr UINT WM_TAB_ACTIVATE = WM_USER + 0x2D2;   // to the page that it shows
