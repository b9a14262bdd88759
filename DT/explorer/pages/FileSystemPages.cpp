#include "DT/explorer/pages/FileSystemPages.h"

#include <algorithm>

#include "DT/common/ItemTextIds.h"
#include "DT/explorer/info/ItemTexts.h"
#include "DT/platform/Tools.h"
#include "framework/Resources.h"
#include "framework/Time.h"

namespace {

struct DriveKind {
    UINT type;
    UINT folderTextId;
    UINT valueId;
};

constexpr DriveKind kDriveKinds[] = {
    {DRIVE_REMOVABLE, IDS_KIND_REMOVABLE_DRIVE, IDS_PAGE_REMOVABLE},
    {DRIVE_FIXED, IDS_KIND_FIXED_DRIVE, IDS_PAGE_FIXED},
    {DRIVE_REMOTE, IDS_KIND_REMOTE_DRIVE, IDS_PAGE_REMOTE},
    {DRIVE_CDROM, IDS_KIND_CD_DRIVE, IDS_PAGE_CD},
    {DRIVE_RAMDISK, IDS_KIND_RAM_DRIVE, IDS_PAGE_RAM},
};

constexpr std::pair<DWORD, const char*> kProcessors[] = {
    {PROCESSOR_INTEL_386, "386"},   {PROCESSOR_INTEL_486, "486"},     {PROCESSOR_INTEL_PENTIUM, "Pentium"},
    {PROCESSOR_MIPS_R4000, "MIPS"}, {PROCESSOR_ALPHA_21064, "ALPHA"},
};

CString WithBackslash(const CString& path) {
    return path.IsEmpty() || path.ReverseFind('\\') == path.GetLength() - 1 ? path : path + '\\';
}

ULONGLONG SizeOf(const auto& entry) {
    return (ULONGLONG{entry.nFileSizeHigh} << 32) | entry.nFileSizeLow;
}

std::optional<WIN32_FIND_DATA> FindFileData(const CString& path) {
    WIN32_FIND_DATA entry;
    HANDLE search = ::FindFirstFile(path, &entry);
    if (search == INVALID_HANDLE_VALUE) return {};
    ::FindClose(search);
    return entry;
}

CString FileTimeText(const FILETIME& time) {
    return time.dwLowDateTime == 0 && time.dwHighDateTime == 0 ? CString{} : TimeText(VHToolFileTimeToTime(&time));
}

CString DateTimeText(const CTime& time) {
    if (time.GetTime() == 0 || !time.IsValid()) return {};
    char date[64];
    char timeOfDay[64];
    return CString{VHToolFormatDate(date, time.GetYear(), time.GetMonth(), time.GetDay())} + "  " +
           VHToolFormatTime(timeOfDay, time.GetHour(), time.GetMinute(), kNoSeconds);
}

struct SystemSummary {
    SYSTEM_INFO system{};
    MEMORYSTATUSEX memory{.dwLength = sizeof(MEMORYSTATUSEX)};
};

SystemSummary LocalSystemInfo() {
    SystemSummary summary;
    ::GetSystemInfo(&summary.system);
    ::GlobalMemoryStatusEx(&summary.memory);
    return summary;
}

// The texts of a file's page; all empty for a file that cannot be read.
struct FileTexts {
    CString size, attributes, created, accessed, modified;
};

CString FileRows(const CString& path, int separator, const FileTexts& file, bool onUnix) {
    const UINT createdLabel = onUnix ? IDS_LABEL_STATUS_CHANGED : IDS_LABEL_CREATED;
    return MakeGroup({{IDS_PAGE_LOCATION, separator < 0 ? path : path.Left(separator)},
                      {IDS_PAGE_FILE_NAME, separator < 0 ? "" : path.Mid(separator + 1)},
                      {IDS_LABEL_SIZE, file.size},
                      {IDS_LABEL_ATTRIBUTES, file.attributes},
                      {createdLabel, file.created},
                      {IDS_PAGE_ACCESSED, file.accessed},
                      {IDS_LABEL_MODIFIED, file.modified}});
}

}  // namespace

DiskSpace DiskSpaceMB(const CString& path) {
    constexpr int kBytesToMB = 20;
    ULARGE_INTEGER total{};
    ULARGE_INTEGER free{};
    if (!::GetDiskFreeSpaceEx(WithBackslash(path), nullptr, &total, &free)) return {};
    return {static_cast<DWORD>(total.QuadPart >> kBytesToMB), static_cast<DWORD>(free.QuadPart >> kBytesToMB)};
}

std::vector<PageRow> DiskSpaceRows(DiskSpace space) {
    const auto megabytes = [](DWORD size) { return FormatString("%s %s", NumberText(size), LoadText(IDS_UNIT_MB)); };
    const DWORD used = space.totalMB - std::min(space.freeMB, space.totalMB);
    return {{IDS_PAGE_TOTAL_SPACE, megabytes(space.totalMB)},
            {IDS_PAGE_FREE_SPACE, megabytes(space.freeMB)},
            {IDS_PAGE_USED_SPACE, megabytes(used)},
            {IDS_PAGE_USED_SHARE,
             space.totalMB == 0 ? "" : FormatString("%s %%", NumberText(100ULL * used / space.totalMB))}};
}

FolderCounts CountFolderEntries(const CString& folder) {
    FolderCounts counts;
    if (folder.IsEmpty()) return counts;
    WIN32_FIND_DATAW entry;
    HANDLE search = ::FindFirstFileExW((WithBackslash(folder) + '*').ToWide().c_str(), FindExInfoBasic, &entry,
                                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return counts;
    do {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            ++counts.files;
            counts.size += SizeOf(entry);
        } else if (entry.cFileName[0] != L'.') {
            ++counts.subfolders;
        }
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    return counts;
}

CString ProcessorName(DWORD processorType) {
    const auto* known = std::ranges::find(kProcessors, processorType, &std::pair<DWORD, const char*>::first);
    return known != std::end(kProcessors) ? known->second : "";
}

ItemPage RenderMachinePage() {
    const auto [system, memory] = LocalSystemInfo();
    return {MakeGroup({{IDS_PAGE_PROCESSOR, ProcessorName(system.dwProcessorType)},
                       {IDS_PAGE_PROCESSOR_COUNT, NumberText(system.dwNumberOfProcessors)},
                       {IDS_PAGE_MEMORY, NumberText(memory.ullTotalPhys)},
                       {IDS_PAGE_FREE_MEMORY, NumberText(memory.ullAvailPhys)}}),
            LoadText(IDS_KIND_MY_COMPUTER)};
}

ItemPage RenderDrivePage(const CString& shownPath, const CString& path) {
    std::vector<PageRow> rows;
    CString heading = EscapeHtml(shownPath);
    const auto* kind = std::ranges::find(kDriveKinds, ::GetDriveType(WithBackslash(shownPath)), &DriveKind::type);
    if (kind != std::end(kDriveKinds)) {
        heading = EscapeHtml(LoadText(kind->folderTextId)) + "&nbsp;(" + heading + "&nbsp;)";
        rows.push_back({IDS_PAGE_DRIVE_TYPE, LoadText(kind->valueId)});
    }

    char fileSystem[MAX_PATH + 1] = "";
    DWORD serial = 0;
    const bool known = ::GetVolumeInformation(WithBackslash(path), nullptr, 0, &serial, nullptr, nullptr, fileSystem,
                                              sizeof fileSystem);
    rows.push_back({IDS_PAGE_FILE_SYSTEM, known ? fileSystem : ""});
    rows.push_back({IDS_PAGE_VOLUME_SERIAL, known ? FormatString("%x", serial) : ""});
    std::ranges::move(DiskSpaceRows(DiskSpaceMB(path)), std::back_inserter(rows));
    return {.rows = MakeGroup(rows), .folderNameHtml = heading};
}

ItemPage RenderFolderPage(const CString& shownPath, const CString& path) {
    const FolderCounts counts = CountFolderEntries(path);
    return {MakeGroup({{IDS_PAGE_FOLDER_NAME, shownPath.Mid(shownPath.ReverseFind('\\') + 1)},
                       {IDS_PAGE_FOLDER_COUNT, NumberText(counts.subfolders)},
                       {IDS_PAGE_FILE_COUNT, NumberText(counts.files)},
                       {IDS_PAGE_FOLDER_SIZE, FormatSizeText(counts.size)}}),
            shownPath};
}

ItemPage RenderFilePage(const CString& shownPath, bool onUnix) {
    FileTexts texts;
    if (const auto file = FindFileData(shownPath)) {
        texts = {NumberText(SizeOf(*file)), FormatAttributeText(file->dwFileAttributes),
                 FileTimeText(file->ftCreationTime), FileTimeText(file->ftLastAccessTime),
                 FileTimeText(file->ftLastWriteTime)};
    }
    return {FileRows(shownPath, shownPath.ReverseFind('\\'), texts, onUnix), shownPath};
}

ItemPage RenderFileDetailPage(const tree_item_data& record, bool onUnix) {
    const FileInfo& file = record.fileInfo;
    const auto time = [](DWORD seconds) { return DateTimeText(static_cast<std::time_t>(seconds)); };
    const FileTexts texts{NumberText(file.Size()), FormatAttributeText(file.attributes), time(file.created),
                          time(file.accessed), time(file.modified)};
    const CString path = FieldText(record.parentPath);
    const int backslash = path.ReverseFind('\\');
    return {FileRows(path, backslash >= 0 ? backslash : path.ReverseFind('/'), texts, onUnix), FieldText(record.name)};
}
