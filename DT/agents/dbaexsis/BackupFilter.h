#pragma once

#include <vector>

#include "DT/common/Api.h"
#include "framework/String.h"
#include "framework/Win32.h"

class CDTFilterList;

namespace DBAEXSIS {

enum FilterCategory : int { kMailbox, kFolder, kAttachment, kDefaultFolder, kSize };

// What a document-level backup leaves out. A job carries it as filter rules of the form "<letter> <value>"; the default
// filter is kept in the application's profile.
class DT_API CBackupFilter {
public:
    using Patterns = std::vector<CString>;
    static constexpr int kNoFilter = -1;

    void Clear() { *this = {}; }
    // Null for a category that has no patterns.
    Patterns* GetPatternsPtr(int category);
    const Patterns* GetPatternsPtr(int category) const;
    static char GetFilterPrefix(int category);
    // Whether both text forms can carry the pattern as a single one.
    static bool IsValidPattern(const CString& pattern);

    // The default filter. Save always returns FALSE, LoadDefFilter TRUE.
    BOOL Save() const;
    BOOL LoadDefFilter();
    // The category's patterns with tabs between them, and back.
    CString ConvertToString(int category) const;
    void AddPatterns(int category, const CString& text);
    // Splits "<number> <rest>". A text without a blank is all rest and leaves the number alone.
    static void GetValues(const CString& text, int& number, CString& rest);

    // Appends the rules to the list.
    BOOL BuildFilter(CDTFilterList* list) const;
    // Without a list, loads the default filter.
    BOOL Load(const CDTFilterList* list);

    bool operator==(const CBackupFilter&) const = default;

    Patterns m_mailboxPatterns;
    Patterns m_folderPatterns;
    int m_defaultFolderMask = kNoFilter;  // bit n excludes the n-th default folder
    Patterns m_attachmentPatterns;
    int m_maxAttachmentSize = kNoFilter;

private:
    void BuildPatternsFilter(CDTFilterList& list, int category) const;
    void BuildDefFoldersFilter(CDTFilterList& list) const;
    void BuildAttchSizeFilter(CDTFilterList& list) const;
    void ExtractFilter(const CString& ruleText);
    void ExtractDefFolder(const CString& value);
};

}  // namespace DBAEXSIS
