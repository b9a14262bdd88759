// The entry point of every test program.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include "framework/App.h"
#include "host/Host.h"
#include "tests/support/Driver.h"
#include "tests/support/Holdings.h"
#include "tests/support/Sandbox.h"

namespace {

// The address is given as in the module's file, which is what addr2line takes.
void PrintFrame(DWORD address) {
    HMODULE module = nullptr;
    char path[MAX_PATH] = "";
    if (!::GetModuleHandleEx(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<char*>(address), &module)) return;
    ::GetModuleFileName(module, path, MAX_PATH);
    constexpr DWORD kProgramBase = 0x400000;
    constexpr DWORD kLibraryBase = 0x10000000;
    const DWORD base = module == ::GetModuleHandle(nullptr) ? kProgramBase : kLibraryBase;
    std::printf("  at %s 0x%lx\n", std::strrchr(path, '\\') + 1, address - reinterpret_cast<DWORD>(module) + base);
}

[[noreturn]] void PrintStackAndEnd(const DWORD* frame) {
    constexpr int kMostFrames = 24;
    for (int depth = 0; depth < kMostFrames && !::IsBadReadPtr(frame, 2 * sizeof *frame); ++depth) {
        PrintFrame(frame[1] - 1);
        frame = reinterpret_cast<const DWORD*>(frame[0]);
    }
    std::fflush(stdout);
    ::TerminateProcess(::GetCurrentProcess(), EXIT_FAILURE);
    std::_Exit(EXIT_FAILURE);
}

// Ahead of all other handlers, because the system swallows some faults in window procedures.
LONG CALLBACK OnFault(EXCEPTION_POINTERS* fault) {
    const DWORD code = fault->ExceptionRecord->ExceptionCode;
    const bool isFatal = code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_ILLEGAL_INSTRUCTION ||
                         code == EXCEPTION_INT_DIVIDE_BY_ZERO || code == EXCEPTION_STACK_OVERFLOW;
    // The system probes pointers on purpose, as IsBadReadPtr does.
    HMODULE module = nullptr;
    ::GetModuleHandleEx(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                        static_cast<char*>(fault->ExceptionRecord->ExceptionAddress), &module);
    const bool isProbe = module == ::GetModuleHandle("kernel32") || module == ::GetModuleHandle("kernelbase");
    if (!isFatal || isProbe) return EXCEPTION_CONTINUE_SEARCH;

    std::printf("Crashed with %s\n", code == EXCEPTION_ILLEGAL_INSTRUCTION ? "undefined behaviour" : "a bad access");
    PrintFrame(fault->ContextRecord->Eip);
    PrintStackAndEnd(reinterpret_cast<const DWORD*>(fault->ContextRecord->Ebp));
}

void OnAbort(int /*signal*/) {
    PrintStackAndEnd(static_cast<const DWORD*>(__builtin_frame_address(0)));
}

// A run at another density must be at it, or its checks and pictures would be of the usual one.
bool HasTheDensityAskedFor() {
    const char* asked = std::getenv("QUENMOOR_DPI");
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    if (asked == nullptr || std::atoi(asked) == dpi) return true;
    std::printf("The display has %d dpi, not the %s asked for\n", dpi, asked);
    return false;
}

class OpenExpectationsFail : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& /*test*/) override { ui::VerifyExpectations(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    if (!HasTheDensityAskedFor()) return EXIT_FAILURE;

    ::AddVectoredExceptionHandler(TRUE, &OnFault);
    std::signal(SIGABRT, &OnAbort);
    testing::UnitTest::GetInstance()->listeners().Append(new OpenExpectationsFail);
    sandbox::StartEachTestAfresh();
    leaks::WatchRepeatedTests();

    sandbox::Open();
    CWinApp app{"Quenmoor"};
    app.SetRegistryKey(std::getenv("QUENMOOR_REGISTRY") + std::strlen("Software\\"));
    InitializeHost();
    ui::StartWatching();
    const int result = RUN_ALL_TESTS();
    // What the tests leave behind that cannot be removed fails the run, though every test passed.
    return sandbox::Close() ? result : EXIT_FAILURE;
}
