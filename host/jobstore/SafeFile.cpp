/*
 * Reads and replaces whole files and turns failures of the system into StoreError.
 * ReplaceWholeFile never writes to the target: it fills a temporary file in the same folder,
 * flushes it and renames it over the old one. Since other consoles may have a file open for a
 * moment, opening for exclusive use and renaming are repeated for a limited time through
 * RetryWhileInUse. The helpers at the end build folder and file names and the error sentences.
 */
#include "host/jobstore/SafeFile.h"

#include <cstdio>

#include "host/site/Faults.h"
#include "host/site/Site.h"
#include "host/site/SiteText.h"

namespace host {
namespace {

using std::filesystem::path;

// 268,435,456 bytes, which fits in 32 bits. That is why ReadWholeFile may take LowPart alone as
// the size once it has checked this limit.
constexpr LONGLONG kMaxFileSize = 256 << 20;
constexpr DWORD kRetryPause = 5;
constexpr DWORD kReaderPatience = 1000;  // how long a reader of the old file may hold up its replacement
constexpr DWORD kWriterPatience = 20000;

// Renaming onto a file that is open elsewhere can report access denied instead of a sharing
// violation, so both count. A real lack of rights is therefore also retried until the patience
// runs out.
bool IsInUse(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
}

// Repeats `attempt` while it fails because another process has the file. Gives 0 or the last error.
template <class Attempt>
DWORD RetryWhileInUse(DWORD patience, const Attempt& attempt) {
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it is
    // 32 milliseconds.
    const DWORD start = ::GetTickCount();
    while (!attempt()) {
        // Read straight after the attempt, before another system call can change it. `attempt`
        // must therefore leave its own error as the last one.
        const DWORD error = ::GetLastError();
        if (!IsInUse(error) || ::GetTickCount() - start > patience) return error;
        ::Sleep(kRetryPause);
    }
    return 0;
}

DWORD WriteAndFlush(const path& file, std::string_view bytes) {
    // CREATE_ALWAYS empties a temporary file left over from an earlier run.
    const UniqueFile handle = TryOpen(file, GENERIC_WRITE, 0, CREATE_ALWAYS);
    if (!handle) return ::GetLastError();
    if (faults::Hit("WriteFile")) return ERROR_DISK_FULL;
    DWORD written = 0;
    if (!::WriteFile(handle.get(), bytes.data(), bytes.size(), &written, nullptr)) return ::GetLastError();
    if (written != bytes.size()) return ERROR_DISK_FULL;
    // Flushed before the rename, so that the final name does not come to stand for data that has
    // not reached the disk.
    return ::FlushFileBuffers(handle.get()) ? 0 : ::GetLastError();
}

}  // namespace

UniqueFile TryOpen(const path& file, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
    const HANDLE handle = ::CreateFileW(file.c_str(), access, share, nullptr, disposition, flags, nullptr);
    // CreateFileW fails with INVALID_HANDLE_VALUE, not null. It is mapped to null so that
    // UniqueFile tests false and does not try to close it.
    return UniqueFile(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

UniqueFile OpenExclusively(const path& file) {
    UniqueFile handle;
    const DWORD error = RetryWhileInUse(kWriterPatience, [&] {
        handle = TryOpen(file, GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS);
        return handle != nullptr;
    });
    if (error) throw FileError(error, file, "cannot be opened");
    return handle;
}

std::string ReadWholeFile(const path& file) {
    // Without FILE_SHARE_WRITE the open fails while someone has the file open for writing, so no
    // half-written content is read.
    const UniqueFile handle = TryOpen(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, OPEN_EXISTING);
    if (!handle) throw FileError(::GetLastError(), file, "cannot be opened");
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle.get(), &size)) throw FileError(::GetLastError(), file, "cannot be read");
    if (size.QuadPart > kMaxFileSize) throw FileError(ERROR_FILE_TOO_LARGE, file, "cannot be read");

    std::string bytes(size.LowPart, '\0');
    DWORD read = 0;
    if (!::ReadFile(handle.get(), bytes.data(), bytes.size(), &read, nullptr)) {
        throw FileError(::GetLastError(), file, "cannot be read");
    }
    // Cuts the text to what was really read, should that be less than the size asked for.
    bytes.resize(read);
    return bytes;
}

void ReplaceWholeFile(const path& file, std::string_view bytes) {
    // Named for the thread, not for the file, whose own path may be as long as a path can be.
    const path temporary = file.parent_path() / ("~" + std::to_string(::GetCurrentThreadId()) + ".tmp");
    DWORD error = WriteAndFlush(temporary, bytes);
    if (!error) {
        // A reader may still have the old file open; the rename is tried again until it lets go or
        // kReaderPatience has passed.
        error = RetryWhileInUse(kReaderPatience, [&] {
            return ::MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        });
    }
    if (!error) return;
    ::DeleteFileW(temporary.c_str());
    throw FileError(error, file, "cannot be written");
}

path StoreFolder(const path& relative) {
    const path folder = DataFolder() / relative;
    std::error_code ignored;  // opening a file in it reports the failure
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

// "Srv 1" becomes "@SRV%201". A percent sign is itself escaped, as %25, so texts that differ in
// more than the case of a to z get different names. Dots and backslashes become %2E and %5C, which
// rules out a step to another folder.
std::string FileNameFor(std::string_view text) {
    std::string name = "@";  // so that it is never a device name
    for (const char letter : text) {
        const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
        if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9') || upper == '-') {
            name += upper;
        } else {
            char escape[sizeof "%FF"];
            // Without the cast a negative char would be widened with its sign: the byte E9 must
            // give %E9, not the start of %FFFFFFE9.
            std::snprintf(escape, sizeof escape, "%%%02X", static_cast<BYTE>(letter));
            name += escape;
        }
    }
    return name;
}

path PathOf(const char* text) {
    return Widen(text ? text : "", CP_ACP);
}

std::string TextOf(const path& file) {
    return Narrow(file.native(), CP_ACP);
}

StoreError FileError(DWORD code, const path& file, const char* what) {
    return {code, "The file " + TextOf(file) + " " + what + ". " + SystemErrorText(code)};
}

}  // namespace host
