// From the start of a program to its painted window.
#include <chrono>

#include "bench/Measure.h"
#include "bench/OwnWindows.h"
#include "framework/ScopeExit.h"

namespace bench {
namespace {

// Each program paints its tree in under a second; one that has not after this will not.
constexpr std::chrono::seconds kStartLimit{60};

struct Search {
    DWORD process;
    HWND filledTree = nullptr;
};

BOOL CALLBACK FindFilledTree(HWND window, LPARAM argument) {
    auto& search = *reinterpret_cast<Search*>(argument);
    char className[64] = "";
    ::GetClassName(window, className, sizeof className);
    if (std::string_view{className} == WC_TREEVIEW && ::IsWindowVisible(window) && TreeView_GetCount(window) > 0) {
        search.filledTree = window;
    }
    return search.filledTree == nullptr;
}

BOOL CALLBACK SearchTopLevel(HWND window, LPARAM argument) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == reinterpret_cast<Search*>(argument)->process) ::EnumChildWindows(window, FindFilledTree, argument);
    return TRUE;
}

double TimeStartOf(const char* programName, const std::string& argument = {}) {
    char ownPath[MAX_PATH];
    ::GetModuleFileName(nullptr, ownPath, MAX_PATH);
    const std::string program = std::filesystem::path{ownPath}.replace_filename(programName).string();
    std::string commandLine = '"' + program + '"' + (argument.empty() ? "" : " " + argument);

    PROCESS_INFORMATION child{};
    const ScopeExit end{[&] {
        ::TerminateProcess(child.hProcess, 0);
        ::WaitForSingleObject(child.hProcess, INFINITE);
        ::CloseHandle(child.hThread);
        ::CloseHandle(child.hProcess);
    }};
    return Time([&] {
        STARTUPINFO startup{.cb = sizeof startup};
        Require(::CreateProcess(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                &startup, &child),
                "the program to start");
        // Require ends this process at once, so a program that will not show its tree is ended first.
        const auto insist = [&](bool condition, const char* expectation) {
            if (condition) return;
            ::TerminateProcess(child.hProcess, EXIT_FAILURE);
            Require(false, (std::string{programName} + ' ' + expectation).c_str());
        };
        const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
        Search search{child.dwProcessId};
        while (search.filledTree == nullptr) {
            insist(::WaitForSingleObject(child.hProcess, 5) == WAIT_TIMEOUT, "to keep running");
            insist(std::chrono::steady_clock::now() < deadline, "to show a filled tree within a minute");
            ::EnumWindows(SearchTopLevel, reinterpret_cast<LPARAM>(&search));
        }
        ::RedrawWindow(::GetAncestor(search.filledTree, GA_ROOT), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    });
}

}  // namespace

// Beside the window with a tree and a list, the second floor makes the console's own windows with bare code.
Result Start(int /*size*/) {
    const std::filesystem::path windows = WorkFolder() / "start-windows.json";
    WriteStartWindows(windows);
    return Compare([] { return TimeStartOf("QuenmoorMgr.exe"); }, [] { return TimeStartOf("bare_window.exe"); },
                   [&] { return TimeStartOf("bare_job_window.exe", windows.string()); });
}

}  // namespace bench
