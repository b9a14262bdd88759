#pragma once

#include <cstddef>

#include "DT/platform/Api.h"
#include "framework/Win32.h"

// The alert UI library: a tree window that edits one alert configuration and hands it back as a block of bytes.

// A configuration's data are this header and then one address field for each recipient, channel after channel.
struct AlertConfigHeader {
    WORD counts[14];
};
static_assert(sizeof(AlertConfigHeader) == 28);

// The elements of `counts` that count the recipients of a channel; the others are reserved.
constexpr std::size_t kAlertChannelSlots[] = {0, 1, 3, 6, 7, 8, 10, 11, 12, 13};
constexpr std::size_t kAlertFieldSize = 49;

constexpr UINT ATM_BUTTON1 = WM_USER + 1;       // adds a recipient; wParam -1
constexpr UINT ATM_BUTTON2 = WM_USER + 2;       // edits the selected recipient
constexpr UINT ATM_BUTTON3 = WM_USER + 3;       // removes the selected recipient
constexpr UINT ATM_GETCURCONFIG = WM_USER + 8;  // -> const AlertTreeConfig*, null for an empty tree
constexpr UINT ATM_COPYCONFIG = WM_USER + 9;    // wParam key, lParam a buffer of dataSize bytes
constexpr UINT ATM_NEWCONFIG = WM_USER + 10;    // wParam 0, lParam name -> non-zero when accepted
constexpr UINT ATM_RESET = WM_USER + 11;        // lParam 1
constexpr UINT ATM_GETCOUNT = WM_USER + 13;     // -> entries in the tree: the configuration and its recipients
constexpr UINT ATM_GETKIND = WM_USER + 14;      // -> kind of the current entry

// The kind of entry to which no recipient can be added.
constexpr LRESULT kAlertKindClosed = 9;

struct AlertTreeConfig {
    DWORD key;
    const char* name;
    DWORD dataSize;
};

// The tree takes the place and the control id of the placeholder, and goes with the placeholder's parent.
HOST_API HWND CreateAlertExtendedTree(HWND placeholder, int mode);
HOST_API void SetHelpFilePathEx(const char* helpFile, const int* topics, int count);
// The data must hold all the fields that their header counts; null shows a configuration without recipients.
HOST_API void SetConfigurationExtended(HWND tree, const char* name, const void* data);
