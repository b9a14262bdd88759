#include "framework/Failure.h"

#include <exception>

#include "framework/App.h"
#include "framework/ScopeExit.h"

namespace {

FailureLog g_log = nullptr;

}  // namespace

void SetFailureLog(FailureLog log) {
    g_log = log;
}

void ReportFailure(const char* text) noexcept {
    OutputDebugStringA(text);
    try {
        if (g_log != nullptr) g_log(text);

        // A handler that fails on every paint or timer would otherwise pile one box on another.
        static bool showing = false;
        if (showing) return;
        const ScopedValue guard{showing, true};
        AfxMessageBox(text, MB_ICONSTOP);
    } catch (...) {
        OutputDebugStringA("The failure could not be reported.");
    }
}

void ReportCurrentException() noexcept {
    try {
        throw;
    } catch (const CUserException&) {
        return;
    } catch (const std::bad_alloc&) {
        ReportFailure("There is not enough memory to complete the operation.");
    } catch (const std::exception& error) {
        ReportFailure(CString{"The operation could not be completed: "} + error.what());
    } catch (...) {
        ReportFailure("The operation could not be completed because of an unknown error.");
    }
}
