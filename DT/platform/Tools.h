#pragma once

// The general tools library: configuration, formatting and text conversion. A function that fills a buffer cuts the
// text to fit, always terminates it and returns the buffer.

#include <ctime>
#include <span>

#include "DT/platform/Api.h"
#include "framework/Win32.h"

// The product's registry key, without a hive and without a backslash at either end.
HOST_API const char* VHToolGetProductRegRoot();
HOST_API char* VHToolGetHomeDir(std::span<char> buffer);

// The configuration of this machine (`machine` is null). `subkey` may be null.
HOST_API DWORD VHToolGetConfigDword(const char* machine, const char* section, const char* subkey, const char* name,
                                    DWORD defaultValue);
HOST_API BOOL VHToolSetConfigDword(const char* machine, const char* section, const char* subkey, const char* name,
                                   DWORD value);
HOST_API char* VHToolGetConfigString(const char* machine, const char* section, const char* subkey, const char* name,
                                     const char* defaultValue, std::span<char> buffer);
HOST_API BOOL VHToolSetConfigString(const char* machine, const char* section, const char* subkey, const char* name,
                                    const char* value);
HOST_API DWORD VHToolReadDword(const char* machine, const char* section, const char* subkey, const char* name,
                               DWORD defaultValue);
HOST_API BOOL VHToolWriteDword(const char* machine, const char* section, const char* subkey, const char* name,
                               DWORD value);

constexpr int kNoSeconds = -1;
HOST_API char* VHToolFormatNumber(std::span<char> buffer, DWORD value);
HOST_API char* VHToolFormatNumber64(std::span<char> buffer, DWORD high, DWORD low);
HOST_API char* VHToolFormatDate(std::span<char> buffer, int year, int month, int day);
HOST_API char* VHToolFormatTime(std::span<char> buffer, int hour, int minute, int second);
HOST_API std::time_t VHToolFileTimeToTime(const FILETIME* fileTime);

HOST_API wchar_t* VHToolAnsiToWide(const char* text, std::span<wchar_t> buffer);
HOST_API char* VHToolWideToAnsi(const wchar_t* text, std::span<char> buffer);

// Finds the server of a domain; may be slow, and any thread may call it. Returns 0 and a text that the library keeps.
HOST_API int VHToolLookupDomainServer(const wchar_t* machine, const wchar_t* domain, const wchar_t** server);
