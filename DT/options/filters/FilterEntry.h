#pragma once

// The rules of the filter pages that need no window: what may be entered, and what it does to the rule list.

#include <optional>
#include <vector>

#include "DT/common/filters/FilterData.h"
#include "DT/platform/ServerType.h"

struct SizeEntry {
    CString text;  // as typed
    double value = 0;
    int unit = 0;
};

// What the work fields hold. Only those of the variable's kind matter.
struct FilterEntry {
    std::optional<int> condition;
    std::optional<int> variable;
    CString text;  // patterns or attribute letters
    std::optional<DWORD> firstDate;
    std::optional<DWORD> secondDate;
    int periodCount = 1;
    int periodUnit = kPeriodDays;
    SizeEntry firstSize;
    SizeEntry secondSize;
};

struct FilterFault {
    UINT messageId;
    int controlId;

    bool operator==(const FilterFault&) const = default;
};

// The variables that a server of this type can filter by, in the order of their ids.
std::vector<int> OfferedVariables(ServerType server, bool grooming);

// The first thing that is wrong with the entry.
std::optional<FilterFault> WorkFieldValidate(const FilterEntry& entry);

// The rule of a valid entry, with its patterns and numbers tidied.
FilterRule MakeFilterRule(const FilterEntry& entry);

// Puts the rule in place of `row`, or after the last rule; on NetWare, each of its further patterns becomes a rule at
// the end. False, with the rules unchanged, when another rule has the value already.
bool PlaceFilterRule(std::vector<FilterRule>& rules, std::optional<size_t> row, const FilterRule& rule,
                     ServerType server);

// The first and the second number in the text of a size rule.
CString FirstSizeNumber(const CString& ruleText);
CString SecondSizeNumber(const CString& ruleText);
