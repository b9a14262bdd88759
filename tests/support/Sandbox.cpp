#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <fstream>

#include "DT/platform/Console.h"
#include "framework/String.h"
#include "framework/Win32.h"
#include "host/site/Faults.h"
#include "host/site/Site.h"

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

// Removes a file, or a folder with all that it holds, and returns the first path that stays. The path is in the long
// form, which reaches the folders deeper than MAX_PATH that some tests make.
std::wstring RemoveAll(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return {};
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
        ::SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return ::DeleteFileW(path.c_str()) ? std::wstring{} : path;

    std::wstring stays;
    WIN32_FIND_DATAW found;
    if (const HANDLE search = ::FindFirstFileW((path + L"\\*").c_str(), &found); search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring_view name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            if (std::wstring inner = RemoveAll(path + L'\\' + found.cFileName); stays.empty()) stays = std::move(inner);
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    if (!::RemoveDirectoryW(path.c_str()) && stays.empty()) stays = path;
    return stays;
}

// Empties the sandbox and the tests' registry root; false, with a failure, when a file or folder stays.
bool Empty() {
    const std::wstring stays = RemoveAll(L"\\\\?\\" + fs::absolute(Root()).make_preferred().native());
    if (!stays.empty()) ADD_FAILURE() << "The sandbox cannot be emptied: " << fs::path{stays}.string() << " stays.";
    for (HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
        ::SHDeleteKey(hive, Variable("QUENMOOR_REGISTRY").c_str());
    return stays.empty();
}

fs::path DemoSite() {
    return SourceFolder() / "demo" / "site.json";
}

// The working folder in which the program started.
fs::path& StartFolder() {
    static fs::path folder;
    return folder;
}

// Whatever the tests before it left: the first working folder, which a file dialog may have moved into the sandbox, an
// empty sandbox, the demo site anew with its tape servers as they start, and no failure still to come.
void StartAfresh() {
    std::error_code ignored;
    fs::current_path(StartFolder(), ignored);
    Empty();
    fs::create_directories(Folder());
    SetVariable("QUENMOOR_SITE", DemoSite().string());
    host::Site::Load(DemoSite());
    host::faults::Reset();
    // The console's shared settings as it starts with them, its resource library still loaded.
    const HINSTANCE resources = KSData.GetResourceModule();
    KSData = CKSData{};
    KSData.SetResourceModule(resources);
    KSData.Initialize();
}

class FreshStart : public testing::EmptyTestEventListener {
    // A test run again in a process of its own shares the sandbox of the run that started it.
    void OnTestStart(const testing::TestInfo& /*test*/) override {
        if (Role().empty()) StartAfresh();
    }
};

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
    StartFolder() = fs::current_path();
    const std::string name = "QuenmoorTest" + std::to_string(::GetCurrentProcessId());
    SetVariable("QUENMOOR_SANDBOX", (fs::temp_directory_path() / name).string());
    SetVariable("QUENMOOR_DATA", (Root() / "data").string());
    SetVariable("QUENMOOR_REGISTRY", "Software\\" + name);
    SetVariable("QUENMOOR_SITE", DemoSite().string());
    Empty();  // of what a crashed test with the same process id has left
    fs::create_directories(Folder());
}

void StartEachTestAfresh() {
    // The leak sweep repeats one test and counts what each round adds to the last: there each round goes on from it.
    if (!Variable("QUENMOOR_LEAK_REPORT").empty()) return;
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
}

bool Close() {
    if (!Role().empty()) return true;
    // A test may leave the working folder inside the sandbox, which could then not be removed.
    std::error_code ignored;
    fs::current_path(StartFolder(), ignored);
    return Empty();
}

}  // namespace sandbox
