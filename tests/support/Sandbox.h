#pragma once

// Every test runs in a process of its own, on the demo site, with a registry root and a data folder that nobody shares.

#include <filesystem>
#include <string>

namespace sandbox {

// An empty folder for the test's own files. It is removed when the test ends.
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

// For the test program.
void Open();
void Close();

}  // namespace sandbox
