/*
 * Sorts filter variables by the form of their values and builds list entries from plain rules. The
 * kind tells packing code which fields of a FilterRule carry the value, so a new variable needs a
 * case here.
 */
#include "DT/common/filters/FilterData.h"

FilterKind FilterKindOf(int variable) {
    switch (variable) {
        case kFilterFilePattern:
        case kFilterDirectoryPattern:
        case kFilterNdsPattern: return FilterKind::Pattern;
        case kFilterAttributes: return FilterKind::Attribute;
        case kFilterModifiedBefore:
        case kFilterModifiedAfter:
        case kFilterCreatedBefore:
        case kFilterCreatedAfter:
        case kFilterAccessedBefore:
        case kFilterAccessedAfter: return FilterKind::Date;
        case kFilterModifiedBetween:
        case kFilterCreatedBetween:
        case kFilterAccessedBetween: return FilterKind::DatePair;
        case kFilterModifiedWithin:
        case kFilterCreatedWithin:
        case kFilterAccessedWithin: return FilterKind::Period;
        case kFilterSizeEqual:
        case kFilterSizeGreater:
        case kFilterSizeLess: return FilterKind::Size;
        case kFilterSizeBetween: return FilterKind::SizePair;
        // kFilterDateValue1 and kFilterDateValue2 end up here too, so a caller that handles them
        // has to test for them by id.
        default: return FilterKind::Unknown;
    }
}

// The braces fill FilterRule by position, so the arguments must keep its field order.
CDTFilterData::CDTFilterData(int condition, int variable, const char* text, DWORD value1, DWORD value2, int count,
                             int unit, DWORD sizeLow1, DWORD sizeLow2)
    : FilterRule{condition, variable, text, value1, value2, count, unit, sizeLow1, sizeLow2} {}

CDTFilterData::CDTFilterData(const FilterRule& rule) : FilterRule(rule) {}
