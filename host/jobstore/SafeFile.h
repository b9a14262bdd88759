#pragma once

// Files that are either whole or not there. Everything here throws StoreError.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "host/jobstore/StoreError.h"

namespace host {

struct HandleCloser {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using UniqueFile = std::unique_ptr<void, HandleCloser>;

// Null on failure, with the reason in GetLastError.
UniqueFile TryOpen(const std::filesystem::path& path, DWORD access, DWORD share, DWORD disposition,
                   DWORD flags = FILE_ATTRIBUTE_NORMAL);

// Waits until no other console has the file open, and keeps them out until the result is dropped.
UniqueFile OpenExclusively(const std::filesystem::path& path);

std::string ReadWholeFile(const std::filesystem::path& path);
// Writes beside the file, flushes, and renames: on any failure the earlier file stays whole.
void ReplaceWholeFile(const std::filesystem::path& path, std::string_view bytes);

// A folder under the data folder; it exists.
std::filesystem::path StoreFolder(const std::filesystem::path& relative);
// A file name that stands for any text and cannot leave its folder. Case is ignored.
std::string FileNameFor(std::string_view text);

// Between paths and the ANSI texts that the interfaces carry.
std::filesystem::path PathOf(const char* text);
std::string TextOf(const std::filesystem::path& path);

// "The file <path> <what>. <the system's reason>"
StoreError FileError(DWORD code, const std::filesystem::path& path, const char* what);

}  // namespace host
