#pragma once

// The packed form of a job's file filters: 32-byte records in one global block, stored in job scripts and read by the
// queue. All share the head {type, condition}; bytes that a type does not name are 0.

#include <cstddef>

#include "framework/Win32.h"

constexpr size_t kPackedFilterSize = 32;

enum class PackedFilterType : WORD {
    Empty = 0,
    OldFilePatterns = 1,  // read like FilePatterns
    FilePatterns = 2,
    DirectoryPatterns = 3,
    TimeRange = 4,
    Attributes = 5,
    OtherPatterns = 6,
    Size = 7,
};

// A pattern rule; also the element type by which an array of mixed records is addressed.
struct tagKSFILTER_FILE {
    PackedFilterType type;
    WORD condition;
    DWORD patternCount;
    char* patterns;  // heap copy: consecutive NUL-terminated texts
    WORD length;     // of all patterns with their separators, without the last NUL
    BYTE reserved14[18];
};
using tagKSFILTER_DIR = tagKSFILTER_FILE;
static_assert(sizeof(tagKSFILTER_FILE) == kPackedFilterSize);
static_assert(offsetof(tagKSFILTER_FILE, condition) == 2);
static_assert(offsetof(tagKSFILTER_FILE, patternCount) == 4);
static_assert(offsetof(tagKSFILTER_FILE, patterns) == 8);
static_assert(offsetof(tagKSFILTER_FILE, length) == 12);

struct tagKSFILTER_ATTRIBUTE {
    PackedFilterType type;
    WORD condition;
    DWORD mask;
    BYTE reserved8[24];
};
static_assert(sizeof(tagKSFILTER_ATTRIBUTE) == kPackedFilterSize);
static_assert(offsetof(tagKSFILTER_ATTRIBUTE, mask) == 4);

struct tagKSFILTER_TIMERANGE {
    PackedFilterType type;
    WORD condition;
    WORD dateKind;
    WORD comparison;
    DWORD first;   // a date in seconds since 1970, or the count of a "within" rule
    DWORD second;  // the later date of a two-date rule
    WORD unit;     // of a "within" rule: days, months, years
    BYTE reserved18[14];
};
static_assert(sizeof(tagKSFILTER_TIMERANGE) == kPackedFilterSize);
static_assert(offsetof(tagKSFILTER_TIMERANGE, dateKind) == 4);
static_assert(offsetof(tagKSFILTER_TIMERANGE, comparison) == 6);
static_assert(offsetof(tagKSFILTER_TIMERANGE, first) == 8);
static_assert(offsetof(tagKSFILTER_TIMERANGE, second) == 12);
static_assert(offsetof(tagKSFILTER_TIMERANGE, unit) == 16);

struct tagKSFILTER_SIZE {
    PackedFilterType type;
    WORD condition;
    WORD comparison;
    BYTE firstUnit;
    BYTE secondUnit;
    DWORD firstLow;
    DWORD firstHigh;
    DWORD secondLow;
    DWORD secondHigh;
    BYTE reserved24[8];
};
static_assert(sizeof(tagKSFILTER_SIZE) == kPackedFilterSize);
static_assert(offsetof(tagKSFILTER_SIZE, comparison) == 4);
static_assert(offsetof(tagKSFILTER_SIZE, firstUnit) == 6);
static_assert(offsetof(tagKSFILTER_SIZE, secondUnit) == 7);
static_assert(offsetof(tagKSFILTER_SIZE, firstLow) == 8);
static_assert(offsetof(tagKSFILTER_SIZE, firstHigh) == 12);
static_assert(offsetof(tagKSFILTER_SIZE, secondLow) == 16);
static_assert(offsetof(tagKSFILTER_SIZE, secondHigh) == 20);
