#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <fstream>

#include "framework/String.h"
#include "framework/Win32.h"

#include <shlwapi.h>
#include "tests/support/Process.h"

namespace sandbox {
namespace {

namespace fs = std::filesystem;

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

void SetVariable(const std::string& name, const std::string& value) {
    _putenv((name + '=' + value).c_str());
}

fs::path Root() {
    return Variable("QUENMOOR_SANDBOX");
}

void Empty() {
    std::error_code ignored;
    fs::remove_all(Root(), ignored);
    for (HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
        ::SHDeleteKey(hive, Variable("QUENMOOR_REGISTRY").c_str());
}

}  // namespace

fs::path Folder() {
    return Root() / "files";
}

fs::path WriteFile(const fs::path& relativePath, std::string_view content) {
    fs::path path = (Folder() / relativePath).make_preferred();
    fs::create_directories(path.parent_path());
    std::ofstream{path, std::ios::binary} << content;
    return path;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file{path, std::ios::binary};
    return {std::istreambuf_iterator<char>{file}, {}};
}

fs::path SourceFolder() {
    return Variable("QUENMOOR_SOURCE");
}

std::string Role() {
    return Variable("QUENMOOR_ROLE");
}

Process::Process(const std::string& role) {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    char program[MAX_PATH];
    ::GetModuleFileName(nullptr, program, MAX_PATH);
    CString command = FormatString("\"%s\" --gtest_filter=%s.%s", program, test.test_suite_name(), test.name());

    STARTUPINFO startup{.cb = sizeof startup};
    SetVariable("QUENMOOR_ROLE", role);
    EXPECT_TRUE(
        ::CreateProcess(nullptr, command.GetBuffer(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &m_info));
    SetVariable("QUENMOOR_ROLE", "");
}

Process::~Process() {
    Kill();
    ::CloseHandle(m_info.hThread);
    ::CloseHandle(m_info.hProcess);
}

bool Process::IsRunning() const {
    constexpr DWORD kPauseMs = 10;
    return ::WaitForSingleObject(m_info.hProcess, kPauseMs) == WAIT_TIMEOUT;
}

bool Process::Succeeds() const {
    DWORD exitCode = EXIT_FAILURE;
    ::WaitForSingleObject(m_info.hProcess, INFINITE);
    return ::GetExitCodeProcess(m_info.hProcess, &exitCode) && exitCode == EXIT_SUCCESS;
}

void Process::Kill() const {
    ::TerminateProcess(m_info.hProcess, EXIT_FAILURE);
    ::WaitForSingleObject(m_info.hProcess, INFINITE);
}

bool RunAgainAs(const std::string& role) {
    return Process{role}.Succeeds();
}

void Open() {
    if (!Role().empty()) return;
    const std::string name = "QuenmoorTest" + std::to_string(::GetCurrentProcessId());
    SetVariable("QUENMOOR_SANDBOX", (fs::temp_directory_path() / name).string());
    SetVariable("QUENMOOR_DATA", (Root() / "data").string());
    SetVariable("QUENMOOR_REGISTRY", "Software\\" + name);
    SetVariable("QUENMOOR_SITE", (SourceFolder() / "demo" / "site.json").string());
    Empty();  // of what a crashed test with the same process id has left
    fs::create_directories(Folder());
}

void Close() {
    if (Role().empty()) Empty();
}

}  // namespace sandbox
