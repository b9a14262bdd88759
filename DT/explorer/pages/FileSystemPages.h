#pragma once

// The pages of drives, folders and files, and of the machine on which the console runs.

#include "DT/explorer/pages/PageRows.h"
#include "DT/platform/TreeSelection.h"

struct DiskSpace {
    DWORD totalMB = 0;
    DWORD freeMB = 0;
};

// Zeros when the drive does not answer.
DiskSpace DiskSpaceMB(const CString& path);
std::vector<PageRow> DiskSpaceRows(DiskSpace space);

// What lies directly in a folder.
struct FolderCounts {
    DWORD files = 0;
    DWORD subfolders = 0;  // those whose name starts with a dot aside
    ULONGLONG size = 0;
};
FolderCounts CountFolderEntries(const CString& folder);

CString ProcessorName(DWORD processorType);

ItemPage RenderMachinePage();
ItemPage RenderDrivePage(const CString& shownPath, const CString& path);
ItemPage RenderFolderPage(const CString& shownPath, const CString& path);
// On Unix, what other systems call the time of creation is that of the last change of status.
ItemPage RenderFilePage(const CString& shownPath, bool onUnix);
ItemPage RenderFileDetailPage(const tree_item_data& record, bool onUnix);
