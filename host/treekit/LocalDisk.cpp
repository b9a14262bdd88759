/*
 * Builds tree items for the local machine's drives and folders from the ANSI Win32 calls.
 * ReadDrives makes an item for each drive letter in use; ReadFolder lists one folder without going
 * deeper, turns its entries into items through MakeEntry and sorts them with ComesBefore. Nothing
 * is kept between calls, and the caller owns the items it gets.
 */
#include "host/treekit/LocalDisk.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "host/treekit/ItemPaths.h"
#include "host/treekit/ItemTraits.h"

namespace host {
namespace {

struct SearchCloser {
    void operator()(HANDLE search) const { ::FindClose(search); }
};

// A FILETIME counts ticks of 100 nanoseconds from 1601. Times up to the start of 1970 and those
// past MAXLONG seconds give 0; an unset FILETIME of zero does too, since 0 - 11'644'473'600 is
// negative.
DWORD SecondsSince1970(const FILETIME& time) {
    constexpr LONGLONG kTicksPerSecond = 10'000'000;
    constexpr LONGLONG kSecondsFrom1601 = 11'644'473'600;
    const auto ticks = static_cast<LONGLONG>((ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime);
    const LONGLONG seconds = ticks / kTicksPerSecond - kSecondsFrom1601;
    return seconds > 0 && seconds <= MAXLONG ? static_cast<DWORD>(seconds) : 0;
}

std::unique_ptr<CTreeItem> MakeEntry(const WIN32_FIND_DATAA& entry) {
    const bool folder = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    auto item = MakeItem(folder ? ItemType::Folder : ItemType::File, entry.cFileName);
    item->m_fileInfo = FileInfo{SecondsSince1970(entry.ftLastAccessTime),
                                SecondsSince1970(entry.ftLastWriteTime),
                                SecondsSince1970(entry.ftCreationTime),
                                entry.nFileSizeLow,
                                entry.nFileSizeHigh,
                                entry.dwFileAttributes};
    // A letter outside the code page arrives as a question mark; then only the short name leads to the file.
    if (std::strchr(entry.cFileName, '?')) {
        // The short name goes into m_name, and the long one, question marks and all, moves to
        // m_displayName.
        if (*entry.cAlternateFileName) {
            item->m_displayName = std::exchange(item->m_name, CString(entry.cAlternateFileName));
        } else {
            item->m_flags.Set(ItemFlag::NotTickable);
        }
    }
    return item;
}

bool ComesBefore(const std::unique_ptr<CTreeItem>& left, const std::unique_ptr<CTreeItem>& right) {
    if (left->m_type != right->m_type) return left->m_type == ItemType::Folder;
    // An entry known by its short name is sorted by that one, not by the name shown.
    return left->m_name.CompareNoCase(right->m_name) < 0;
}

}  // namespace

std::vector<std::unique_ptr<CTreeItem>> ReadDrives() {
    std::vector<std::unique_ptr<CTreeItem>> drives;
    const DWORD present = ::GetLogicalDrives();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // Bit 0 stands for A:, so a mask of 0x0C gives C: and D:.
        if (!(present & (1u << (letter - 'A')))) continue;
        const char root[] = {letter, ':', '\\', '\0'};
        CTreeItem& drive = *drives.emplace_back(MakeItem(ItemType::Drive, root));
        drive.m_displayName = drive.m_name.Left(2);
        if (::GetDriveTypeA(root) == DRIVE_CDROM) drive.m_image = TreeImage::Optical;
    }
    return drives;
}

std::vector<std::unique_ptr<CTreeItem>> ReadFolder(const CString& path) {
    std::vector<std::unique_ptr<CTreeItem>> items;
    const CString pattern = JoinPath(path, "*");
    // FindFirstFileA takes fewer than MAX_PATH characters, so a folder with a longer path reads as
    // empty.
    if (pattern.GetLength() >= MAX_PATH) return items;

    WIN32_FIND_DATAA entry;
    const HANDLE handle = ::FindFirstFileA(pattern, &entry);
    if (handle == INVALID_HANDLE_VALUE) return items;
    // Taken over after the check, because INVALID_HANDLE_VALUE is not null and would be passed to
    // FindClose.
    const std::unique_ptr<void, SearchCloser> search(handle);
    // FindFirstFileA has already filled the first entry. The error read after the loop must be
    // that of the last FindNextFileA, so no other Win32 call may come between them.
    do {
        const std::string_view name = entry.cFileName;
        if (name != "." && name != "..") items.push_back(MakeEntry(entry));
    } while (::FindNextFileA(handle, &entry));
    // Half a listing would pass for the whole folder, and unticking one file would then drop the other half.
    if (::GetLastError() != ERROR_NO_MORE_FILES) items.clear();

    if (!std::ranges::is_sorted(items, ComesBefore)) std::ranges::stable_sort(items, ComesBefore);
    return items;
}

}  // namespace host
