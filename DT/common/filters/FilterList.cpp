/*
 * Keeps a job's rules in order and translates between condition or variable ids and their display
 * names. The constructor loads the names once, and its grooming flag decides which of them exist;
 * lookups in both directions then read the same two arrays. Rules are owned through pointers that
 * may be null, while GetRules and SetRules exchange them as plain values.
 */
#include "DT/common/filters/FilterList.h"

#include "DT/common/ItemTextIds.h"
#include "DT/common/filters/FilterIds.h"
#include "framework/Resources.h"

namespace {

constexpr int kNoId = -1;

// Relies on the string ids running in the same order as the variables: kFilterSizeLess is two
// after kFilterSizeEqual, so it gets IDS_FILTER_VAR_SIZE_EQUAL + 2.
UINT NameFormatOf(int variable) {
    return variable >= kFilterSizeEqual ? IDS_FILTER_VAR_SIZE_EQUAL + (variable - kFilterSizeEqual)
                                        : IDS_FILTER_VAR_ATTRIBUTES + (variable - kFilterAttributes);
}

CString NameAt(std::span<const CString> names, int id) {
    return id >= 0 && id < std::ssize(names) ? names[id] : CString();
}

}  // namespace

CDTFilterList::CDTFilterList(int grooming) : m_grooming(grooming == 1) {
    const CString file = LoadText(IDS_KIND_FILE);
    const CString directory = LoadText(IDS_FILTER_DIRECTORY);

    m_conditionNames[kFilterInclude] = LoadText(IDS_FILTER_INCLUDE);
    // A grooming list names just the include condition and one pattern for files and directories
    // together; its other names stay empty.
    if (m_grooming) {
        m_variableNames[kFilterFilePattern] = FormatText(IDS_FILTER_VAR_PATTERN, file + "/" + directory);
        return;
    }
    m_conditionNames[kFilterExclude] = LoadText(IDS_FILTER_EXCLUDE);
    m_variableNames[kFilterFilePattern] = FormatText(IDS_FILTER_VAR_PATTERN, file);
    m_variableNames[kFilterDirectoryPattern] = FormatText(IDS_FILTER_VAR_PATTERN, directory);
    m_variableNames[kFilterNdsPattern] = LoadText(IDS_FILTER_VAR_NDS_PATTERN);
    for (int variable = kFilterAttributes; variable <= kFilterSizeBetween; ++variable) {
        m_variableNames[variable] = FormatText(NameFormatOf(variable), file);
    }
}

CDTFilterList::CDTFilterList(const CDTFilterList& other) : CObject(), m_variableNames(other.m_variableNames) {}

CString CDTFilterList::GetCondString(int id) const {
    return NameAt(m_conditionNames, id);
}

CString CDTFilterList::GetVarString(int id) const {
    return NameAt(m_variableNames, id);
}

int CDTFilterList::GetCondID(const char* name) const {
    for (const int id : {kFilterExclude, kFilterInclude}) {
        if (m_conditionNames[id] == name) return id;
    }
    return kNoId;
}

int CDTFilterList::GetVarID(const char* name) const {
    // The order decides between the empty names of a grooming list.
    for (const int id : {kFilterFilePattern, kFilterNdsPattern}) {
        if (m_variableNames[id] == name) return id;
    }
    for (int id = kFilterDirectoryPattern; id <= kFilterSizeBetween; ++id) {
        if (m_variableNames[id] == name) return id;
    }
    return kNoId;
}

int CDTFilterList::Add(std::unique_ptr<CDTFilterData> rule) {
    m_rules.push_back(std::move(rule));
    return GetSize() - 1;
}

// Leaving out null positions shifts later rules, so an index here need not match GetAt.
std::vector<FilterRule> CDTFilterList::GetRules() const {
    std::vector<FilterRule> rules;
    for (const auto& rule : m_rules) {
        if (rule) rules.push_back(*rule);
    }
    return rules;
}

// The span must not view rules owned by this list, because RemoveAll destroys those before the
// copying starts.
void CDTFilterList::SetRules(std::span<const FilterRule> rules) {
    RemoveAll();
    for (const FilterRule& rule : rules) Add(std::make_unique<CDTFilterData>(rule));
}
