/*
 * Turns numbers, dates, times, file times and text into the forms that callers show or store,
 * using the user's locale settings where these apply. The formatters build their whole text first
 * and then pass it to host::Fill, which cuts it to the caller's buffer and returns the start of
 * that buffer. VHToolLookupDomainServer stands apart: it answers from the console settings with an
 * error code and a pointer into a set that it owns.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>
#include <set>
#include <string>

#include "DT/platform/Tools.h"
#include "host/site/ConsoleSettings.h"
#include "host/site/Faults.h"
#include "host/tools/TextBuffer.h"

namespace {

constexpr int kLongestDateOrTime = 80;
constexpr int kDigitsInGroup = 3;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

// The desk's formats are asked for at every call, never kept: the system has them at hand, and an operator who changes
// them while the console runs sees the next list in the new ones.
std::string LocaleText(LCTYPE which) {
    // Starts zeroed, so a failed call gives an empty string.
    char text[kLongestDateOrTime]{};
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, which, text, sizeof text);
    return text;
}

}  // namespace

char* VHToolFormatNumber(std::span<char> buffer, DWORD value) {
    return VHToolFormatNumber64(buffer, 0, value);
}

char* VHToolFormatNumber64(std::span<char> buffer, DWORD high, DWORD low) {
    const std::string separator = LocaleText(LOCALE_STHOUSAND);
    std::string text = std::to_string(ULARGE_INTEGER{{low, high}}.QuadPart);
    // Works from the right, so an insertion does not shift the places still to come: with a comma,
    // 1234567 becomes 1234,567 at 4 and then 1,234,567 at 1. The index is signed because it ends
    // at zero or below.
    for (int at = static_cast<int>(text.size()) - kDigitsInGroup; at > 0; at -= kDigitsInGroup) {
        text.insert(at, separator);
    }
    return host::Fill(buffer, text);
}

char* VHToolFormatDate(std::span<char> buffer, int year, int month, int day) {
    SYSTEMTIME date{};
    date.wYear = static_cast<WORD>(year);
    date.wMonth = static_cast<WORD>(month);
    date.wDay = static_cast<WORD>(day);
    // Stays empty if the system refuses the date, for example month 13.
    char text[kLongestDateOrTime]{};
    ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text, sizeof text);
    return host::Fill(buffer, text);
}

char* VHToolFormatTime(std::span<char> buffer, int hour, int minute, int second) {
    const bool withSeconds = second != kNoSeconds;
    SYSTEMTIME time{};
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    // kNoSeconds is a marker and must not reach the system as a second.
    time.wSecond = static_cast<WORD>(withSeconds ? second : 0);
    char text[kLongestDateOrTime]{};
    ::GetTimeFormatA(LOCALE_USER_DEFAULT, withSeconds ? 0 : TIME_NOSECONDS, &time, nullptr, text, sizeof text);
    return host::Fill(buffer, text);
}

std::time_t VHToolFileTimeToTime(const FILETIME* fileTime) {
    const ULARGE_INTEGER ticks{{fileTime->dwLowDateTime, fileTime->dwHighDateTime}};
    // A file time before 1970, such as zero, comes out negative here and is raised to 0 below.
    const auto seconds = static_cast<std::int64_t>(ticks.QuadPart / kTicksPerSecond) - kSecondsFrom1601To1970;
    return static_cast<std::time_t>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::time_t>::max()));
}

wchar_t* VHToolAnsiToWide(const char* text, std::span<wchar_t> buffer) {
    // copy returns the number of characters copied, at most one less than the buffer holds, and
    // the terminator goes right behind them.
    if (!buffer.empty()) buffer[CString(text).ToWide().copy(buffer.data(), buffer.size() - 1)] = L'\0';
    return buffer.data();
}

char* VHToolWideToAnsi(const wchar_t* text, std::span<char> buffer) {
    return host::Fill(buffer, CString(text));
}

int VHToolLookupDomainServer(const wchar_t* /*machine*/, const wchar_t* domain, const wchar_t** server) {
    if (host::faults::Hit(__func__)) return ERROR_NO_LOGON_SERVERS;
    static std::mutex lock;
    static auto& answers = *new std::set<std::wstring>;  // an abandoned look-up may outlive the statics
    for (const auto& [name, serverName] : host::Console().domainServers) {
        if (::lstrcmpiW(CString(name).ToWide().c_str(), domain) != 0) continue;
        // Guards the shared set. The pointer stays good after the lock is released, because
        // nothing is erased from the set and its nodes do not move. Asking for the same server
        // again gives the same pointer.
        const std::scoped_lock guard(lock);
        *server = answers.insert(L"\\\\" + CString(serverName).ToWide()).first->c_str();
        return 0;
    }
    return ERROR_NO_SUCH_DOMAIN;
}
