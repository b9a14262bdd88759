/*
 * Converts a backup filter between three forms: pattern lists with two numbers in memory, entries
 * in the application profile, and text rules in a filter list. Save and LoadDefFilter handle the
 * profile, while BuildFilter and Load handle the rules. A rule is one category letter, a blank and
 * a value, so reading finds the target from the letter alone. Both loading paths clear the old
 * content first.
 */
#include "DT/agents/dbaexsis/BackupFilter.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "DT/agents/dbaexsis/DefaultFolders.h"
#include "DT/common/filters/FilterList.h"
#include "framework/App.h"

namespace DBAEXSIS {
namespace {

// The position of a letter is its category number, and both writing and reading rely on it.
// Reordering the letters would change the meaning of stored rules.
constexpr std::string_view kPrefixes = "MFADS";  // by category
constexpr int kValueOffset = 2;                  // in a rule's text, after the letter and a blank
constexpr char kPatternSeparator = '\t';

constexpr char kProfileSection[] = R"(DBAEXSIS\BackupFilter)";
constexpr char kMailboxEntry[] = "Mailbox";

// The profile entries that have a number in front of their patterns.
struct NumberedEntry {
    const char* name;
    FilterCategory category;
    int CBackupFilter::* number;
};

// Saving and loading walk this same table, so the number and the patterns of an entry stay in
// step.
constexpr NumberedEntry kNumberedEntries[] = {
    {"Folder", kFolder, &CBackupFilter::m_defaultFolderMask},
    {"Attachment", kAttachment, &CBackupFilter::m_maxAttachmentSize},
};

void AddRule(CDTFilterList& list, int category, const CString& value) {
    CString text;
    text.Format("%c %s", CBackupFilter::GetFilterPrefix(category), value);
    list.Add(std::make_unique<CDTFilterData>(kFilterInclude, kFilterDirectoryPattern, text, 0, 0, 0, 0, 0, 0));
}

}  // namespace

const CBackupFilter::Patterns* CBackupFilter::GetPatternsPtr(int category) const {
    switch (category) {
        case kMailbox: return &m_mailboxPatterns;
        case kFolder: return &m_folderPatterns;
        case kAttachment: return &m_attachmentPatterns;
        default: return nullptr;
    }
}

CBackupFilter::Patterns* CBackupFilter::GetPatternsPtr(int category) {
    // The cast is valid because this object is not const; it saves a second copy of the switch.
    return const_cast<Patterns*>(std::as_const(*this).GetPatternsPtr(category));
}

char CBackupFilter::GetFilterPrefix(int category) {
    // A category outside the range gets the mailbox letter, so the index stays within the string.
    return kPrefixes[category >= kMailbox && category <= kSize ? category : kMailbox];
}

bool CBackupFilter::IsValidPattern(const CString& pattern) {
    // The profile separates patterns by tabs, and a packed filter rule by semicolons.
    return pattern.FindOneOf("\t;") < 0;
}

BOOL CBackupFilter::Save() const {
    CWinApp* const application = AfxGetApp();
    if (application == nullptr) return FALSE;
    application->WriteProfileString(kProfileSection, kMailboxEntry, ConvertToString(kMailbox));
    // Each entry reads like "5 A*\tB*". The blank after the number is written even when there are
    // no patterns, because GetValues splits there.
    for (const auto& [name, category, number] : kNumberedEntries) {
        application->WriteProfileString(kProfileSection, name,
                                        FormatString("%d %s", this->*number, ConvertToString(category)));
    }
    return FALSE;
}

BOOL CBackupFilter::LoadDefFilter() {
    // Clearing comes first, so without an application object the result is an empty filter rather
    // than the previous one.
    Clear();
    CWinApp* const application = AfxGetApp();
    if (application == nullptr) return TRUE;
    AddPatterns(kMailbox, application->GetProfileString(kProfileSection, kMailboxEntry, ""));
    for (const auto& [name, category, number] : kNumberedEntries) {
        CString patterns;
        GetValues(application->GetProfileString(kProfileSection, name, ""), this->*number, patterns);
        AddPatterns(category, patterns);
    }
    return TRUE;
}

// Joins the patterns with tabs and puts none at the end. A category that has no list gives an
// empty text.
CString CBackupFilter::ConvertToString(int category) const {
    CString text;
    const Patterns* patterns = GetPatternsPtr(category);
    for (size_t i = 0; patterns != nullptr && i < patterns->size(); ++i) {
        if (i > 0) text += kPatternSeparator;
        text += (*patterns)[i];
    }
    return text;
}

void CBackupFilter::AddPatterns(int category, const CString& text) {
    Patterns* patterns = GetPatternsPtr(category);
    for (const CString& pattern : SplitText(text, kPatternSeparator)) {
        // Empty pieces are skipped, so an absent entry or two tabs in a row add no pattern.
        if (patterns != nullptr && !pattern.IsEmpty()) patterns->push_back(pattern);
    }
}

// Splits at the first blank only, so patterns may contain blanks: "5 My Files" gives 5 and "My
// Files". Without a blank, number is left alone and the whole text becomes rest, since Find
// returns -1 and Mid starts at 0.
void CBackupFilter::GetValues(const CString& text, int& number, CString& rest) {
    const int blank = text.Find(' ');
    if (blank >= 0) number = std::atoi(text.Left(blank));
    rest = text.Mid(blank + 1);
}

BOOL CBackupFilter::BuildFilter(CDTFilterList* list) const {
    if (list == nullptr) return TRUE;
    BuildPatternsFilter(*list, kMailbox);
    BuildPatternsFilter(*list, kFolder);
    BuildDefFoldersFilter(*list);
    BuildPatternsFilter(*list, kAttachment);
    BuildAttchSizeFilter(*list);
    return TRUE;
}

// The category must be one of the three that have a list, because the pointer is used without a
// test.
void CBackupFilter::BuildPatternsFilter(CDTFilterList& list, int category) const {
    for (const CString& pattern : *GetPatternsPtr(category)) {
        if (!pattern.IsEmpty()) AddRule(list, category, pattern);
    }
}

void CBackupFilter::BuildDefFoldersFilter(CDTFilterList& list) const {
    if (m_defaultFolderMask == kNoFilter) return;
    // Only folders in the named list produce a rule. Rules count from 1 and bits from 0, so a mask
    // of 0x5 gives "D 1" and "D 3" when both folders are named.
    for (const DefaultFolder& folder : NamedDefaultFolders()) {
        if ((m_defaultFolderMask & (1 << folder.bit)) != 0)
            AddRule(list, kDefaultFolder, std::to_string(folder.bit + 1));
    }
}

void CBackupFilter::BuildAttchSizeFilter(CDTFilterList& list) const {
    if (m_maxAttachmentSize != kNoFilter) AddRule(list, kSize, std::to_string(m_maxAttachmentSize));
}

BOOL CBackupFilter::Load(const CDTFilterList* list) {
    if (list == nullptr) return LoadDefFilter();
    Clear();
    for (const FilterRule& rule : list->GetRules()) {
        // Rules on other variables belong to other filters and are passed over.
        if (rule.m_nVariable == kFilterDirectoryPattern) ExtractFilter(rule.m_strText);
    }
    return TRUE;
}

void CBackupFilter::ExtractFilter(const CString& ruleText) {
    // A rule needs at least one character after the letter and the blank.
    if (ruleText.GetLength() <= kValueOffset) return;
    // An unknown letter becomes -1, which matches no branch below, so the rule is ignored.
    const auto category = static_cast<int>(kPrefixes.find(ruleText.GetAt(0)));
    const CString value = ruleText.Mid(kValueOffset);
    if (Patterns* patterns = GetPatternsPtr(category)) {
        patterns->push_back(value);
    } else if (category == kDefaultFolder) {
        ExtractDefFolder(value);
    } else if (category == kSize) {
        m_maxAttachmentSize = std::atoi(value);
    }
}

void CBackupFilter::ExtractDefFolder(const CString& value) {
    const long number = std::strtol(value, nullptr, 10);
    // Text that is not a number parses as 0 and is rejected here. The range also keeps the shift
    // below within the supported bits.
    if (number < 1 || number > kMaxDefaultFolders || NamedDefaultFolders().empty()) return;
    // kNoFilter marks the absence of a mask and is not a set of folders, so the first folder
    // starts from an empty mask. Value 3 then sets bit 2, which is 0x4, and later rules add their
    // bits.
    if (m_defaultFolderMask == kNoFilter) m_defaultFolderMask = 0;
    m_defaultFolderMask |= 1 << (number - 1);
}

}  // namespace DBAEXSIS
