/*
 * Turns what was entered in the filter work fields into a checked, tidied rule and puts it into a
 * rule list, without touching a window. An entry has to pass WorkFieldValidate before it reaches
 * MakeFilterRule, which unwraps optionals that may be empty in a faulty entry. PlaceFilterRule
 * then stores the rule, splitting its patterns for NetWare and refusing duplicates. The two number
 * readers go the other way and take the typed sizes back out of a rule's text.
 */
#include "DT/options/filters/FilterEntry.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "DT/common/SharedIds.h"
#include "DT/common/filters/FilterSize.h"
#include "DT/common/filters/FilterText.h"
#include "DT/options/filters/FilterPageIds.h"

namespace {

using Fault = std::optional<FilterFault>;

// From this amount on, a size in kilobytes or more is refused: 1023.5 passes, 1024 does not. Plain
// bytes are exempt, so 5000 bytes is fine.
constexpr double kNextUnit = 1024;

// The defaulted comparison follows the order of declaration, so high must stay ahead of low: {1,
// 0} is greater than {0, 4294967295}.
struct ByteCount {
    DWORD high = 0;
    DWORD low = 0;

    auto operator<=>(const ByteCount&) const = default;
};

std::optional<ByteCount> BytesOf(const SizeEntry& size) {
    ByteCount count;
    if (!SizeToBytes(size.value, size.unit, &count.low, &count.high)) return std::nullopt;
    return count;
}

// Sizes and creation dates are recognized as ranges of ids, so an id inserted between the ends of
// a range takes on that group's rule. A server type without a case is offered everything.
bool IsOffered(int variable, ServerType server) {
    const bool isSize = variable >= kFilterSizeEqual && variable <= kFilterSizeBetween;
    const bool isCreation = variable >= kFilterCreatedBefore && variable <= kFilterCreatedWithin;
    switch (server) {
        case ServerType::Windows: return variable != kFilterNdsPattern;
        case ServerType::NetWare: return !isSize;
        case ServerType::Unix:
            return variable != kFilterNdsPattern && variable != kFilterAttributes && !isCreation && !isSize;
    }
    return true;
}

// The first date must be strictly earlier; two equal dates are refused too. Both optionals are
// tested before they are dereferenced.
Fault CheckDatePair(const FilterEntry& entry) {
    if (!entry.firstDate) return FilterFault{IDS_INVALID_DATE, IDC_FILTER_FIRST_DATE};
    if (!entry.secondDate) return FilterFault{IDS_INVALID_DATE, IDC_FILTER_SECOND_DATE};
    if (static_cast<LONG>(*entry.firstDate) >= static_cast<LONG>(*entry.secondDate)) {
        return FilterFault{IDS_FILTER_DATE_ORDER, IDC_FILTER_FIRST_DATE};
    }
    return std::nullopt;
}

// Bytes must be whole and written without an exponent, while larger units may have a fraction,
// such as 1.5. The byte conversion is tried last; once it succeeds here, SetSizes can unwrap the
// same conversion.
Fault CheckSize(const SizeEntry& size, int controlId, UINT tooManyGigabytes) {
    if (size.value < 0) return FilterFault{IDS_FILTER_SIZE_NEGATIVE, controlId};
    if (size.unit == kSizeBytes) {
        if (size.text.Find('e') >= 0) return FilterFault{IDS_FILTER_SIZE_EXPONENT, controlId};
        if (size.value != std::floor(size.value)) return FilterFault{IDS_FILTER_SIZE_FRACTION, controlId};
    } else if (size.value >= kNextUnit) {
        return FilterFault{size.unit == kSizeGigabytes ? tooManyGigabytes : IDS_FILTER_SIZE_NEEDS_LARGER_UNIT,
                           controlId};
    }
    if (!BytesOf(size)) return FilterFault{IDS_FILTER_SIZE_TOO_MANY_BYTES, controlId};
    return std::nullopt;
}

Fault CheckSizePair(const SizeEntry& first, const SizeEntry& second) {
    // Negative numbers are reported ahead of other faults: with 1.5 bytes first and -1 second, the
    // message is about the second field. If the first is negative as well, CheckSize reports that
    // one.
    if (first.value >= 0 && second.value < 0) return FilterFault{IDS_FILTER_SIZE_NEGATIVE, IDC_FILTER_SECOND_SIZE};
    if (const Fault fault = CheckSize(first, IDC_FILTER_FIRST_SIZE, IDS_FILTER_SIZE_NEEDS_LARGER_UNIT)) return fault;
    if (const Fault fault = CheckSize(second, IDC_FILTER_SECOND_SIZE, IDS_FILTER_SIZE_NEEDS_LARGER_UNIT)) return fault;

    // Across units only the byte counts are comparable: 900 kilobytes to 1 megabyte is in order
    // although 900 > 1. Both conversions have succeeded by now, and equal sizes are accepted.
    const bool reversed = first.unit == second.unit ? first.value > second.value : BytesOf(first) > BytesOf(second);
    if (reversed) return FilterFault{IDS_FILTER_SIZE_ORDER, IDC_FILTER_FIRST_SIZE};
    return std::nullopt;
}

CString TidyPatterns(CString text) {
    // One pass is not enough, because a replacement can form a new match: ";" with two spaces
    // after it first becomes "; " and then ";". Likewise "***" shrinks to "**" and then to "*".
    while (text.Replace("; ", ";") > 0) {
    }
    while (text.Replace("**", "*") > 0) {
    }
    return text;
}

CString TidySizeText(const SizeEntry& size) {
    CString number = size.text;
    // Trimming zeros can take the whole integer part, so one is put back: "007.50" becomes "7.50",
    // "0.5" goes through ".5" to "0.5", and "000" ends as "0".
    number.TrimLeft(" 0");
    number.TrimRight();
    if (number.IsEmpty() || number[0] == '.') number = "0" + number;
    return FilterSizeText(number, size.unit);
}

void SetSizes(FilterRule& rule, const SizeEntry& first, const SizeEntry* second) {
    // Throws if the size does not fit, so the entry must have passed CheckSize.
    const ByteCount firstBytes = BytesOf(first).value();
    rule.m_dwValue1 = firstBytes.high;
    rule.m_dwSizeLow1 = firstBytes.low;
    rule.m_nUnit = first.unit;
    rule.m_strText = TidySizeText(first);
    if (!second) return;

    const ByteCount secondBytes = BytesOf(*second).value();
    rule.m_dwValue2 = secondBytes.high;
    rule.m_dwSizeLow2 = secondBytes.low;
    // Replaces the single unit set above by both: the first in the low word, the second in the
    // high word. Units 2 and 3 give 0x00030002, which ListToWorkFieldUpdate takes apart again.
    rule.m_nUnit = MAKELONG(first.unit, second->unit);
    rule.m_strText += kSizeSeparator + TidySizeText(*second);
}

// Empty pieces are dropped so that two texts with a stray separator do not match on nothing.
std::vector<CString> NonEmptyPieces(const CString& text) {
    std::vector<CString> pieces = SplitText(text, kPatternSeparator);
    std::erase_if(pieces, [](const CString& piece) { return piece.IsEmpty(); });
    return pieces;
}

// The order of the letters does not matter: "HS" matches "SH", but not "HSA".
bool HasSameLetters(std::string_view letters, std::string_view other) {
    return letters.size() == other.size() && letters.find_first_not_of(other) == std::string_view::npos;
}

bool Duplicates(const FilterRule& rule, const FilterRule& other) {
    if (rule.m_nCondition != other.m_nCondition || rule.m_nVariable != other.m_nVariable) return false;
    if (rule.m_nVariable == kFilterAttributes) {
        return HasSameLetters(rule.m_strText.GetString(), other.m_strText.GetString());
    }
    // One shared piece is enough: "*.txt;*.doc" duplicates "*.doc;*.bak" when condition and
    // variable agree.
    const std::vector<CString> pieces = NonEmptyPieces(rule.m_strText);
    return std::ranges::find_first_of(pieces, NonEmptyPieces(other.m_strText)) != pieces.end();
}

// Leaves one pattern in each rule. Returns the row that stands for the edited one, if any is left.
std::optional<size_t> SplitRule(std::vector<FilterRule>& rules, size_t row) {
    // A copy, because the row may be overwritten or erased below while its condition and variable
    // are still needed for the appended rules.
    FilterRule rule = rules[row];
    rule.m_strText.Trim();
    const std::vector<CString> pieces = SplitText(rule.m_strText, kPatternSeparator);
    if (pieces.size() == 1) return row;

    // With "a;b;c" in row 1 of three rules, row 1 keeps "a", rows 3 and 4 become "b" and "c", and
    // 1 is returned. With ";b" the row is erased, "b" lands in row 2, and 2 is returned.
    const bool keepsRow = !pieces.front().IsEmpty();
    if (keepsRow) {
        rules[row].m_strText = pieces.front();
    } else {
        rules.erase(rules.begin() + row);
    }
    const size_t firstAppended = rules.size();
    for (const CString& piece : std::span(pieces).subspan(1)) {
        rule.m_strText = piece;
        if (!piece.IsEmpty()) rules.push_back(rule);
    }
    if (keepsRow) return row;
    return firstAppended < rules.size() ? std::optional(firstAppended) : std::nullopt;
}

}  // namespace

std::vector<int> OfferedVariables(ServerType server, bool grooming) {
    if (grooming) return {kFilterFilePattern};
    std::vector<int> variables;
    for (int variable = 0; variable < kFilterVariableCount; ++variable) {
        if (IsOffered(variable, server)) variables.push_back(variable);
    }
    return variables;
}

std::optional<FilterFault> WorkFieldValidate(const FilterEntry& entry) {
    if (!entry.condition) return FilterFault{IDS_FILTER_NO_CONDITION, IDC_FILTER_CONDITION};
    if (!entry.variable) return FilterFault{IDS_FILTER_NO_VARIABLE, IDC_FILTER_VARIABLE};

    switch (FilterKindOf(*entry.variable)) {
        case FilterKind::Pattern:
            if (entry.text.IsEmpty()) return FilterFault{IDS_FILTER_NO_PATTERN, IDC_FILTER_PATTERN};
            break;
        case FilterKind::Attribute:
            if (entry.text.IsEmpty()) return FilterFault{IDS_FILTER_NO_ATTRIBUTE, IDC_FILTER_ATTRIBUTES};
            break;
        case FilterKind::Date:
            if (!entry.firstDate) return FilterFault{IDS_INVALID_DATE, IDC_FILTER_FIRST_DATE};
            break;
        case FilterKind::DatePair: return CheckDatePair(entry);
        case FilterKind::Size: return CheckSize(entry.firstSize, IDC_FILTER_FIRST_SIZE, IDS_FILTER_SIZE_TOO_MANY_GB);
        case FilterKind::SizePair: return CheckSizePair(entry.firstSize, entry.secondSize);
        case FilterKind::Period:
        case FilterKind::Unknown: break;
    }
    return std::nullopt;
}

// Needs an entry that passed WorkFieldValidate; value() throws on a missing condition, variable or
// date. The fields of other kinds are ignored.
FilterRule MakeFilterRule(const FilterEntry& entry) {
    FilterRule rule;
    rule.m_nCondition = entry.condition.value();
    rule.m_nVariable = entry.variable.value();
    switch (FilterKindOf(rule.m_nVariable)) {
        case FilterKind::Pattern: rule.m_strText = TidyPatterns(entry.text); break;
        case FilterKind::Attribute: rule.m_strText = entry.text; break;
        case FilterKind::Date:
            rule.m_dwValue1 = entry.firstDate.value();
            rule.m_strText = FilterDateText(rule.m_dwValue1);
            break;
        case FilterKind::DatePair:
            rule.m_dwValue1 = entry.firstDate.value();
            rule.m_dwValue2 = entry.secondDate.value();
            rule.m_strText = FilterDateText(rule.m_dwValue1) + kPatternSeparator + FilterDateText(rule.m_dwValue2);
            break;
        case FilterKind::Period:
            rule.m_nCount = entry.periodCount;
            rule.m_nUnit = entry.periodUnit;
            rule.m_strText = GetStringTimeWithin(entry.periodCount, entry.periodUnit);
            break;
        case FilterKind::Size: SetSizes(rule, entry.firstSize, nullptr); break;
        case FilterKind::SizePair: SetSizes(rule, entry.firstSize, &entry.secondSize); break;
        case FilterKind::Unknown: break;
    }
    return rule;
}

bool PlaceFilterRule(std::vector<FilterRule>& rules, std::optional<size_t> row, const FilterRule& rule,
                     ServerType server) {
    // All changes go to a copy, so a refusal leaves the caller's rules as they were.
    std::vector<FilterRule> changed = rules;
    if (row) {
        changed.at(*row) = rule;
    } else {
        row = changed.size();
        changed.push_back(rule);
    }
    if (server == ServerType::NetWare && FilterKindOf(rule.m_nVariable) == FilterKind::Pattern) {
        row = SplitRule(changed, *row);
    }
    // `row` is tested for holding a value, not for being nonzero, so row 0 is compared like the
    // others. It is empty when the split left no pattern.
    for (size_t other = 0; row && other < changed.size(); ++other) {
        if (other != *row && Duplicates(changed[*row], changed[other])) return false;
    }
    rules = std::move(changed);
    return true;
}

// "12.5 x" gives "12.5". Without a space Find returns -1, which is raised to 0 and gives an empty
// string.
CString FirstSizeNumber(const CString& ruleText) {
    return ruleText.Left(std::max(ruleText.Find(' '), 0));
}

CString SecondSizeNumber(const CString& ruleText) {
    const int separator = ruleText.Find(kPatternSeparator);
    if (separator < 0) return {};
    // The separator is still at the front here; trimming it and the spaces leaves the second
    // number first, ready for FirstSizeNumber.
    CString second = ruleText.Mid(separator);
    second.TrimLeft("; ");
    return FirstSizeNumber(second);
}
