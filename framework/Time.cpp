#include "framework/Time.h"

#include <chrono>
#include <cstdint>
#include <limits>

CTime::CTime(int year, int month, int day, int hour, int minute, int second) : m_seconds(-1) {
    namespace chrono = std::chrono;
    if (!(chrono::year{year} / month / day).ok()) return;

    std::tm local{.tm_sec = second,
                  .tm_min = minute,
                  .tm_hour = hour,
                  .tm_mday = day,
                  .tm_mon = month - 1,
                  .tm_year = year - kFirstYear,
                  .tm_isdst = -1};
    const __time64_t seconds = _mktime64(&local);
    if (seconds >= 0 && seconds <= std::numeric_limits<std::int32_t>::max()) {
        m_seconds = static_cast<std::time_t>(seconds);
    }
}

std::tm CTime::GetLocalTm() const {
    const __time64_t seconds = m_seconds;
    const std::tm* local = IsValid() ? _localtime64(&seconds) : nullptr;
    return local != nullptr ? *local : std::tm{.tm_mday = 1, .tm_year = 1970 - kFirstYear, .tm_wday = 4};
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
