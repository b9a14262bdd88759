/*
 * Remembers the latest store failure of a thread, so that a caller who got just an error code can
 * fetch the full sentence afterwards. RememberError fills the record when StoreCall catches an
 * exception, and KSCoreErrorText reads it on the same thread.
 */
#include "host/jobstore/StoreError.h"

#include "DT/platform/JobStore.h"
#include "host/site/Faults.h"

namespace host {
namespace {

// Plain data: a thread-local object with a destructor is unsafe in a MinGW library.
struct LastError {
    DWORD code;
    char text[1024];
};
thread_local LastError lastError;

}  // namespace

std::string SystemErrorText(DWORD code) {
    char buffer[256] = "";
    ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer,
                     sizeof buffer, nullptr);
    std::string text = buffer;
    // For a text of nothing but blanks the search gives npos, and npos + 1 is 0, so everything is
    // erased and the fallback below applies.
    text.erase(text.find_last_not_of("\r\n ") + 1);
    return text.empty() ? "Error " + std::to_string(code) + "." : text;
}

int RememberError(const StoreError& error) {
    lastError.code = error.Code();
    CopyText(lastError.text, error.what());
    return static_cast<int>(error.Code());
}

void ThrowIfFaulted(const char* call) {
    if (faults::Hit(call)) throw StoreError(ERROR_GEN_FAILURE, SystemErrorText(ERROR_GEN_FAILURE));
}

}  // namespace host

CString KSCoreErrorText(int error) {
    const auto code = static_cast<DWORD>(error);
    // The kept sentence is used only while its code matches; another code gets the system's
    // general text. Code 0 is excluded because a thread without a failure also has 0 there, with
    // an empty text.
    if (code != 0 && code == host::lastError.code) return host::lastError.text;
    return host::SystemErrorText(code).c_str();
}
