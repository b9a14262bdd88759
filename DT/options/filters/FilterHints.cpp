/*
 * Builds the explanatory sentence for a filter variable from string resources, with the words for
 * file, directory and verb inserted. Patterns and attributes have their own cases, and the other
 * variables reach their string by arithmetic on the id.
 */
#include "DT/options/filters/FilterHints.h"

#include "DT/common/filters/FilterData.h"
#include "DT/common/filters/FilterIds.h"
#include "DT/options/filters/FilterPageIds.h"
#include "framework/Resources.h"

CString FilterHint(int variable, ServerType server, bool grooming) {
    const CString file = LoadText(IDS_FILTER_WORD_FILE);
    const CString directory = LoadText(IDS_FILTER_DIRECTORY);
    const bool onUnix = server == ServerType::Unix;

    switch (variable) {
        case kFilterFilePattern:
            if (onUnix) return LoadText(IDS_FILTER_HINT_UNIX_FILE_PATTERN);
            return FormatText(IDS_FILTER_HINT_FILE_PATTERN, grooming ? file + "/" + directory : file);
        case kFilterDirectoryPattern:
            if (onUnix) return LoadText(IDS_FILTER_HINT_UNIX_DIRECTORY_PATTERN);
            return grooming ? CString() : FormatText(IDS_FILTER_HINT_DIRECTORY_PATTERN, directory);
        case kFilterNdsPattern: return LoadText(IDS_FILTER_HINT_NDS_PATTERN);
        case kFilterAttributes: return FormatInserts(IDS_FILTER_HINT_ATTRIBUTES, {file, file});
        default: break;
    }
    // Tested before the date hints because ids from here up count from their own first string.
    if (variable >= kFilterSizeEqual)
        return FormatText(IDS_FILTER_HINT_SIZE_EQUAL + (variable - kFilterSizeEqual), file);

    // Date variables and their strings must stay in the same order: the third date variable takes
    // the third string. Created and accessed hints also need a verb, chosen by range of id.
    const UINT formatId = IDS_FILTER_HINT_MODIFIED_BEFORE + (variable - kFilterModifiedBefore);
    if (variable < kFilterCreatedBefore) return FormatText(formatId, file);
    const CString verb =
        LoadText(variable < kFilterAccessedBefore ? IDS_FILTER_WORD_CREATED : IDS_FILTER_WORD_ACCESSED);
    return FormatInserts(formatId, {file, verb});
}
