#pragma once

#include "DT/common/filters/FilterList.h"
#include "DT/platform/JobRecord.h"

class CWnd;

// Converts between a CDTFilterList and the array of 32-byte records, in one locked global-memory block, that a
// job carries. It has no state, so any instance will do.
class DT_API CDTXFilterPack : public CObject {
public:
    // Replaces the array by the list's. Always 0; a failed allocation leaves a null array and a count of 0.
    int PackageFilter(void*& array, DWORD& count, CDTFilterList* list);
    tagKSFILTER_FILE* XPackageFilter(CDTFilterList* list, DWORD* count);

    // Frees the array and its pattern texts; the caller clears or replaces both arguments.
    void XFreeFilter(void*& array, DWORD& count);

    // Fills the list with one rule for each record. 0, or -1 when the array does not hold `count` records.
    // The window's server decides the code page. Without one it is the active window, which a new one is not yet.
    int UnPackFilter(void* array, DWORD count, CDTFilterList& list, const CWnd* jobWindow = nullptr);

    // Fills a zeroed record from a pattern rule. The record's text is released with free().
    static void GetFilterDirFile(const CDTFilterData* rule, tagKSFILTER_DIR* record);

    // Returns the number of replacements. The trail byte of a double-byte character never matches.
    static DWORD ReplaceCharInString(char* text, char from, char to);

    // Unlocks and frees a global-memory block given by its address.
    static HGLOBAL GFree(void* block);
};
