#include "framework/Time.h"

#include <chrono>
#include <cstdint>
#include <limits>

namespace {

constexpr long long kTicksPerSecond = 10'000'000;
constexpr long long kSecondsFrom1601To1970 = 11'644'473'600;

}  // namespace

// The conversions are the system's own, as they are for the operator's clock: the runtime library's idea of the
// zone's daylight saving may differ from it near a change.
CTime::CTime(int year, int month, int day, int hour, int minute, int second) : m_seconds(-1) {
    namespace chrono = std::chrono;
    if (!(chrono::year{year} / month / day).ok() || year < 1601 || year > 30827) return;

    const SYSTEMTIME local{.wYear = static_cast<WORD>(year),
                           .wMonth = static_cast<WORD>(month),
                           .wDay = static_cast<WORD>(day),
                           .wHour = static_cast<WORD>(hour),
                           .wMinute = static_cast<WORD>(minute),
                           .wSecond = static_cast<WORD>(second)};
    SYSTEMTIME universal{};
    FILETIME file{};
    if (!::TzSpecificLocalTimeToSystemTime(nullptr, &local, &universal) || !::SystemTimeToFileTime(&universal, &file)) {
        return;
    }
    const long long ticks = (static_cast<long long>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
    const long long seconds = ticks / kTicksPerSecond - kSecondsFrom1601To1970;
    if (seconds >= 0 && seconds <= std::numeric_limits<std::int32_t>::max()) {
        m_seconds = static_cast<std::time_t>(seconds);
    }
}

std::tm CTime::GetLocalTm() const {
    namespace chrono = std::chrono;
    const long long ticks = (static_cast<long long>(m_seconds) + kSecondsFrom1601To1970) * kTicksPerSecond;
    const FILETIME file{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    if (!IsValid() || !::FileTimeToSystemTime(&file, &universal) ||
        !::SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
        return std::tm{.tm_mday = 1, .tm_year = 1970 - kFirstYear, .tm_wday = 4};
    }
    const chrono::year_month_day day{chrono::year{local.wYear}, chrono::month{local.wMonth}, chrono::day{local.wDay}};
    const chrono::sys_days newYear{chrono::year{local.wYear} / 1 / 1};
    return {.tm_sec = local.wSecond,
            .tm_min = local.wMinute,
            .tm_hour = local.wHour,
            .tm_mday = local.wDay,
            .tm_mon = local.wMonth - 1,
            .tm_year = local.wYear - kFirstYear,
            .tm_wday = local.wDayOfWeek,
            .tm_yday = static_cast<int>((chrono::sys_days{day} - newYear).count()),
            .tm_isdst = -1};
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& local) const {
    const std::tm parts = GetLocalTm();
    local = {.wYear = static_cast<WORD>(parts.tm_year + kFirstYear),
             .wMonth = static_cast<WORD>(parts.tm_mon + 1),
             .wDayOfWeek = static_cast<WORD>(parts.tm_wday),
             .wDay = static_cast<WORD>(parts.tm_mday),
             .wHour = static_cast<WORD>(parts.tm_hour),
             .wMinute = static_cast<WORD>(parts.tm_min),
             .wSecond = static_cast<WORD>(parts.tm_sec)};
    return IsValid();
}

CString CTime::Format(const char* format) const {
    if (!IsValid()) return {};
    const std::tm local = GetLocalTm();
    char text[256];
    return {text, static_cast<int>(std::strftime(text, sizeof text, format, &local))};
}
