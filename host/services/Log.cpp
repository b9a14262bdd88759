#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <mutex>

#include "DT/platform/Console.h"
#include "host/Host.h"
#include "host/site/Site.h"

namespace {

std::atomic<bool> g_debug;

std::filesystem::path LogFile() {
    return host::DataFolder() / "Console.log";
}

}  // namespace

std::string host::LogFilePath() {
    return LogFile().string();
}

void host::SetDebugLog(bool on) {
    g_debug = on;
}

BOOL ksIsJQDebug() {
    return g_debug;
}

void _ksLogMessage(const char* text) {
    static std::mutex lock;
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d ", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    const std::scoped_lock guard(lock);
    std::ofstream(LogFile(), std::ios::app) << stamp << text << (std::string_view(text).ends_with('\n') ? "" : "\n");
}

void _ksLogMessageF(const char* format, ...) {
    char line[2048];  // a longer line is cut
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    _ksLogMessage(line);
}
