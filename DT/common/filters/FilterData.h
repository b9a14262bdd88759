#pragma once

#include "DT/common/Api.h"
#include "framework/Object.h"
#include "framework/String.h"
#include "framework/Win32.h"

// Condition and variable ids travel in packed jobs as they are.
enum FilterCondition : int { kFilterExclude = 0, kFilterInclude = 1 };

enum FilterVariable : int {
    kFilterFilePattern = 0,
    kFilterDirectoryPattern,
    kFilterAttributes,
    kFilterModifiedBefore,
    kFilterModifiedAfter,
    kFilterModifiedBetween,
    kFilterModifiedWithin,
    kFilterCreatedBefore,
    kFilterCreatedAfter,
    kFilterCreatedBetween,
    kFilterCreatedWithin,
    kFilterAccessedBefore,
    kFilterAccessedAfter,
    kFilterAccessedBetween,
    kFilterAccessedWithin,
    kFilterSizeEqual,
    kFilterSizeGreater,
    kFilterSizeLess,
    kFilterSizeBetween,
    kFilterNdsPattern,
    kFilterVariableCount,
    // Two date comparisons without a name, which only packed jobs bring.
    kFilterDateValue1 = 30,
    kFilterDateValue2 = 31,
};

enum FilterPeriodUnit : int { kPeriodDays, kPeriodMonths, kPeriodYears };

// The form of a variable's value.
enum class FilterKind { Unknown, Pattern, Attribute, Date, DatePair, Period, Size, SizePair };

// Unknown for every variable that has no name.
DT_API FilterKind FilterKindOf(int variable);

// The values of one filter rule.
struct FilterRule {
    int m_nCondition = 0;
    int m_nVariable = 0;
    CString m_strText;     // patterns joined by ";", attribute letters, or the display text of a date or size
    DWORD m_dwValue1 = 0;  // first date, or high word of the first size
    DWORD m_dwValue2 = 0;  // second date, or high word of the second size
    int m_nCount = 0;      // length of a period
    int m_nUnit = 0;       // unit of a period, or the units of the two sizes in the low and the high word
    DWORD m_dwSizeLow1 = 0;
    DWORD m_dwSizeLow2 = 0;

    bool operator==(const FilterRule&) const = default;
};

// A rule as a CDTFilterList holds it.
class DT_API CDTFilterData : public CObject, public FilterRule {
public:
    CDTFilterData(int condition, int variable, const char* text, DWORD value1, DWORD value2, int count, int unit,
                  DWORD sizeLow1, DWORD sizeLow2);
    explicit CDTFilterData(const FilterRule& rule);
};
