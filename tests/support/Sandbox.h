#pragma once

// Every test starts on the demo site, with an empty registry root and data folder that no other process shares, as
// ctest runs it in a process of its own and as it runs after other tests in one.

#include <filesystem>
#include <string>

namespace sandbox {

// An empty folder for the test's own files. It is emptied before each test and removed when the program ends.
std::filesystem::path Folder();

// Writes a file below Folder(), making the folders on the way, and returns its path.
std::filesystem::path WriteFile(const std::filesystem::path& relativePath, std::string_view content = {});
std::string ReadFile(const std::filesystem::path& path);

// The repository, for the files of demo/.
std::filesystem::path SourceFolder();

// Runs the current test again in a new process that shares this one's sandbox, and returns whether it passed there.
// In that process Role() is `role`; here it is empty.
bool RunAgainAs(const std::string& role);
std::string Role();

// For the test program: Open and Close once, and StartEachTestAfresh before any listener that counts from a test's
// start. Close is false when what the tests left in the sandbox cannot be removed.
void Open();
void StartEachTestAfresh();
bool Close();

}  // namespace sandbox
