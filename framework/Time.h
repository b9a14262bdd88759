#pragma once

#include <compare>
#include <ctime>

#include "framework/Api.h"
#include "framework/String.h"

// A moment, in seconds since 1970, read and built as local time.
class FW_API CTime {
public:
    CTime() = default;
    CTime(std::time_t seconds) : m_seconds(seconds) {}
    // A day that does not exist, or that the 32-bit count cannot hold, gives an invalid time.
    CTime(int year, int month, int day, int hour, int minute, int second);
    explicit CTime(const SYSTEMTIME& local)
        : CTime(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond) {}

    static CTime GetCurrentTime() { return std::time(nullptr); }

    bool IsValid() const { return m_seconds >= 0; }
    std::time_t GetTime() const { return m_seconds; }

    // An invalid time reads as the start of 1970.
    std::tm GetLocalTm() const;
    BOOL GetAsSystemTime(SYSTEMTIME& local) const;
    int GetYear() const { return GetLocalTm().tm_year + kFirstYear; }
    int GetMonth() const { return GetLocalTm().tm_mon + 1; }
    int GetDay() const { return GetLocalTm().tm_mday; }
    int GetHour() const { return GetLocalTm().tm_hour; }
    int GetMinute() const { return GetLocalTm().tm_min; }
    int GetSecond() const { return GetLocalTm().tm_sec; }
    int GetDayOfWeek() const { return GetLocalTm().tm_wday + 1; }  // 1 is Sunday

    // strftime; empty for an invalid time.
    CString Format(const char* format) const;

    friend auto operator<=>(const CTime&, const CTime&) = default;

private:
    static constexpr int kFirstYear = 1900;

    std::time_t m_seconds = 0;
};
