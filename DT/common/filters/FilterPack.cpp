/*
 * Converts a CDTFilterList to and from an array of equally sized packed records. XPackageFilter
 * picks a record layout by the kind of each rule's variable and overlays it on a slot;
 * UnPackFilter goes by the record's type and rebuilds the rule with its display text. Pattern
 * records own a separate heap string, so an array has to be released through XFreeFilter, which
 * frees those strings before the global block. For NetWare the pattern strings are in the OEM code
 * page while packed, and in the ANSI code page inside the list.
 */
#include "DT/common/filters/FilterPack.h"

#include <malloc.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "DT/common/filters/FilterSize.h"
#include "DT/common/filters/FilterText.h"
#include "DT/platform/Console.h"

namespace {

// Must differ from every named variable; 0 would already mean kFilterFilePattern.
constexpr int kUnknownVariable = -1;

enum DateKind : WORD { kCreated = 0, kModified = 1, kAccessed = 2 };
// The first four follow the order of the variables within each date group, since both directions
// calculate with that offset.
enum DateComparison : WORD { kBefore, kAfter, kBetween, kWithin, kValue1, kValue2 };
constexpr int kComparisonsPerDateKind = 4;

// The variable of each comparison that a size record can hold.
constexpr int kSizeVariables[] = {kFilterSizeEqual, kFilterSizeLess, kFilterSizeGreater, kFilterSizeBetween};

// Tells whether `patterns` is a heap string made by GetFilterDirFile. Records of other types use
// the same bytes for their own layout, so check this before converting or freeing the pointer.
bool OwnsPatterns(PackedFilterType type) {
    return type == PackedFilterType::FilePatterns || type == PackedFilterType::DirectoryPatterns ||
           type == PackedFilterType::OtherPatterns;
}

// NetWare servers keep their texts in the OEM code page.
bool UsesOemTexts(const CWnd* jobWindow) {
    return ksGetMDIChildHostType(jobWindow) == ServerType::NetWare;
}

// The two unnamed date variables fall through to kCreated; unpacking ignores the date kind for
// them.
WORD MapToKSTimeFilterType(int variable) {
    if (variable >= kFilterModifiedBefore && variable <= kFilterModifiedWithin) return kModified;
    if (variable >= kFilterAccessedBefore && variable <= kFilterAccessedWithin) return kAccessed;
    return kCreated;
}

// Each date kind has four variables in the same order, so the remainder gives the comparison. For
// kFilterAccessedBetween that is (13 - 3) % 4 = 2, which is kBetween.
WORD MapToKSFilterRange(int variable) {
    if (variable == kFilterDateValue1) return kValue1;
    if (variable == kFilterDateValue2) return kValue2;
    return static_cast<WORD>((variable - kFilterModifiedBefore) % kComparisonsPerDateKind);
}

tagKSFILTER_ATTRIBUTE GetFilterAttr(const FilterRule& rule) {
    tagKSFILTER_ATTRIBUTE record{};
    record.type = PackedFilterType::Attributes;
    record.condition = static_cast<WORD>(rule.m_nCondition);
    CString letters = rule.m_strText;
    letters.MakeUpper();
    for (const auto [letter, mask] : kFilterAttributeLetters) {
        if (letters.Find(letter) >= 0) record.mask |= mask;
    }
    return record;
}

tagKSFILTER_TIMERANGE GetFilterTimeRange(const FilterRule& rule) {
    tagKSFILTER_TIMERANGE record{};
    record.type = PackedFilterType::TimeRange;
    record.condition = static_cast<WORD>(rule.m_nCondition);
    record.dateKind = MapToKSTimeFilterType(rule.m_nVariable);
    record.comparison = MapToKSFilterRange(rule.m_nVariable);
    // `first` holds the length of a period for kWithin and a date otherwise; XUnPackTimeRange
    // makes the same distinction.
    record.first = record.comparison == kWithin ? rule.m_nCount : rule.m_dwValue1;
    if (record.comparison == kBetween) record.second = rule.m_dwValue2;
    if (record.comparison == kWithin) record.unit = LOWORD(rule.m_nUnit);
    return record;
}

tagKSFILTER_SIZE GetFilterFileSize(const FilterRule& rule) {
    tagKSFILTER_SIZE record{};
    record.type = PackedFilterType::Size;
    record.condition = static_cast<WORD>(rule.m_nCondition);
    // The position in kSizeVariables is the packed value, and it differs from the enum order:
    // kFilterSizeGreater is 2 here, kFilterSizeLess is 1. A variable outside the table would give
    // 4, so call this for size variables only.
    record.comparison = static_cast<WORD>(std::ranges::find(kSizeVariables, rule.m_nVariable) - kSizeVariables);
    record.firstUnit = LOBYTE(LOWORD(rule.m_nUnit));
    record.secondUnit = LOBYTE(HIWORD(rule.m_nUnit));
    record.firstLow = rule.m_dwSizeLow1;
    record.firstHigh = rule.m_dwValue1;
    record.secondLow = rule.m_dwSizeLow2;
    record.secondHigh = rule.m_dwValue2;
    return record;
}

// Overlays a record of another layout on the slot. The equal sizes checked here are also what lets
// UnpackValues read it back with bit_cast.
template <class Record>
void Store(const Record& record, tagKSFILTER_FILE& slot) {
    static_assert(sizeof(record) == sizeof(slot));
    std::memcpy(static_cast<void*>(&slot), &record, sizeof(slot));
}

void GetEachFilterFile(const CDTFilterData& rule, tagKSFILTER_FILE& slot) {
    switch (FilterKindOf(rule.m_nVariable)) {
        case FilterKind::Pattern: return CDTXFilterPack::GetFilterDirFile(&rule, &slot);
        case FilterKind::Attribute: return Store(GetFilterAttr(rule), slot);
        case FilterKind::Date:
        case FilterKind::DatePair:
        case FilterKind::Period: return Store(GetFilterTimeRange(rule), slot);
        case FilterKind::Size:
        case FilterKind::SizePair: return Store(GetFilterFileSize(rule), slot);
        // Any other unknown variable leaves the slot untouched, but it still counts as a record.
        case FilterKind::Unknown:
            if (rule.m_nVariable == kFilterDateValue1 || rule.m_nVariable == kFilterDateValue2) {
                Store(GetFilterTimeRange(rule), slot);
            }
    }
}

// Believes neither the count nor the length further than the text's own heap block reaches.
std::string JoinedPatterns(const tagKSFILTER_FILE& record) {
    if (record.patternCount == 0) return {};
    // Without a text only the number of patterns is known, so that many empty ones are joined: a
    // count of 3 gives two separators.
    if (!record.patterns) return std::string(std::min<DWORD>(record.patternCount - 1, MAXWORD), kPatternSeparator);

    // _msize accepts only a block from the C runtime heap, such as the one _strdup returns in
    // GetFilterDirFile.
    const size_t size = _msize(record.patterns);
    std::string text;
    size_t start = 0;
    // With "a", NUL, "bc", NUL, a count of 2 and a length of 4, `start` goes 0, 2, 5 and the
    // result is "a;bc". Comparing with <= keeps an empty last pattern, whose start equals the
    // length.
    for (DWORD i = 0; i < record.patternCount && start <= record.length && start < size; ++i) {
        const size_t length = strnlen(record.patterns + start, size - start);
        if (i > 0) text += kPatternSeparator;
        text.append(record.patterns + start, length);
        start += length + 1;
    }
    return text;
}

FilterRule XUnPackFileDirPattern(const tagKSFILTER_FILE& record, int variable, bool oem) {
    std::string text = JoinedPatterns(record);
    // Converting in place works because the ANSI form of this call writes as many bytes as it
    // reads.
    if (oem) OemToCharBuffA(text.data(), text.data(), text.size());
    FilterRule rule;
    rule.m_nVariable = variable;
    rule.m_strText = text.c_str();
    return rule;
}

// The letters come out in table order, whatever order the user typed; bits without a letter are
// dropped.
FilterRule XUnPackFileAttr(const tagKSFILTER_ATTRIBUTE& record) {
    FilterRule rule;
    rule.m_nVariable = kFilterAttributes;
    for (const auto [letter, mask] : kFilterAttributeLetters) {
        if (record.mask & mask) rule.m_strText += letter;
    }
    return rule;
}

// A date kind other than kModified or kCreated is read as accessed.
int FirstVariableOf(WORD dateKind) {
    if (dateKind == kModified) return kFilterModifiedBefore;
    return dateKind == kCreated ? kFilterCreatedBefore : kFilterAccessedBefore;
}

FilterRule XUnPackTimeRange(const tagKSFILTER_TIMERANGE& record) {
    FilterRule rule;
    if (record.comparison > kValue2) return rule;

    if (record.comparison >= kValue1) {
        rule.m_nVariable = record.comparison == kValue1 ? kFilterDateValue1 : kFilterDateValue2;
        rule.m_dwValue1 = record.first;
        if (record.first != 0) rule.m_strText = std::to_string(record.first).c_str();
        return rule;
    }
    // Reverses MapToKSFilterRange: a created record with kBetween gives 7 + 2 = 9,
    // kFilterCreatedBetween.
    rule.m_nVariable = FirstVariableOf(record.dateKind) + record.comparison;
    if (record.comparison == kWithin) {
        rule.m_nCount = static_cast<int>(record.first);
        rule.m_nUnit = record.unit;
        rule.m_strText = GetStringTimeWithin(rule.m_nCount, rule.m_nUnit);
        return rule;
    }
    rule.m_dwValue1 = record.first;
    rule.m_strText = FilterDateText(record.first);
    if (record.comparison == kBetween) {
        rule.m_dwValue2 = record.second;
        rule.m_strText += kPatternSeparator + FilterDateText(record.second);
    }
    return rule;
}

// A unit that is none is replaced by the one that suits the size.
CString UnpackedSizeText(DWORD low, DWORD high, int& unit) {
    constexpr int kSignificantDigits = 30;
    constexpr int kDecimals = 2;

    double value = 0;
    BytesToSize(low, high, &unit, &value);
    char digits[_CVTBUFSIZE];
    CString number = _gcvt(value, kSignificantDigits, digits);
    // _gcvt leaves a bare decimal point after a whole number, as in "5.".
    number.TrimRight('.');
    return FilterSizeText(TrimDecimals(number, kDecimals), unit);
}

// The second size is read for kFilterSizeBetween alone; otherwise its fields and unit stay 0.
FilterRule XUnPackFileSize(const tagKSFILTER_SIZE& record) {
    FilterRule rule;
    const bool known = record.comparison < std::size(kSizeVariables);
    rule.m_nVariable = known ? kSizeVariables[record.comparison] : kUnknownVariable;
    if (!known) return rule;

    int firstUnit = record.firstUnit;
    int secondUnit = 0;
    rule.m_dwSizeLow1 = record.firstLow;
    rule.m_dwValue1 = record.firstHigh;
    rule.m_strText = UnpackedSizeText(record.firstLow, record.firstHigh, firstUnit);
    if (rule.m_nVariable == kFilterSizeBetween) {
        secondUnit = record.secondUnit;
        rule.m_dwSizeLow2 = record.secondLow;
        rule.m_dwValue2 = record.secondHigh;
        rule.m_strText += kSizeSeparator + UnpackedSizeText(record.secondLow, record.secondHigh, secondUnit);
    }
    // Has to come after both calls of UnpackedSizeText, which may have replaced the units.
    rule.m_nUnit = MAKELONG(firstUnit, secondUnit);
    return rule;
}

FilterRule UnpackValues(const tagKSFILTER_FILE& record, bool oem) {
    switch (record.type) {
        case PackedFilterType::OldFilePatterns:
        case PackedFilterType::FilePatterns: return XUnPackFileDirPattern(record, kFilterFilePattern, oem);
        case PackedFilterType::DirectoryPatterns: return XUnPackFileDirPattern(record, kFilterDirectoryPattern, oem);
        case PackedFilterType::OtherPatterns: return XUnPackFileDirPattern(record, kFilterNdsPattern, oem);
        case PackedFilterType::Attributes: return XUnPackFileAttr(std::bit_cast<tagKSFILTER_ATTRIBUTE>(record));
        case PackedFilterType::TimeRange: return XUnPackTimeRange(std::bit_cast<tagKSFILTER_TIMERANGE>(record));
        case PackedFilterType::Size: return XUnPackFileSize(std::bit_cast<tagKSFILTER_SIZE>(record));
        default: return {};
    }
}

std::unique_ptr<CDTFilterData> XNewOneFilter(const tagKSFILTER_FILE& record, bool oem) {
    auto rule = std::make_unique<CDTFilterData>(UnpackValues(record, oem));
    // UnpackValues leaves the condition at its default, so it is set here for all record types.
    rule->m_nCondition = record.condition;
    return rule;
}

// Gives the number of whole records that fit in the global block, 0 for null. GlobalSize may
// report more than was requested, so this is an upper limit for a count and not the count itself.
size_t RecordsHeldBy(void* array) {
    return array ? GlobalSize(GlobalHandle(array)) / kPackedFilterSize : 0;
}

}  // namespace

// Frees the previous array first, so `array` and `count` must describe a packed array or be null
// and 0. The result is 0 even if allocation fails; the caller sees that as a null array with a
// count of 0.
int CDTXFilterPack::PackageFilter(void*& array, DWORD& count, CDTFilterList* list) {
    XFreeFilter(array, count);
    array = XPackageFilter(list, &count);
    return 0;
}

tagKSFILTER_FILE* CDTXFilterPack::XPackageFilter(CDTFilterList* list, DWORD* count) {
    *count = 0;
    if (!list || list->GetSize() == 0) return nullptr;
    auto* const records = AllocateRecords<tagKSFILTER_FILE>(list->GetSize());
    if (!records) return nullptr;

    const bool oem = UsesOemTexts(nullptr);
    for (int i = 0; i < list->GetSize(); ++i) {
        tagKSFILTER_FILE& record = records[i];
        // An empty list position keeps its slot, so record i belongs to rule i.
        if (const CDTFilterData* rule = list->GetAt(i)) GetEachFilterFile(*rule, record);
        // By length, because the patterns are separate strings by now.
        if (oem && OwnsPatterns(record.type) && record.patterns) {
            CharToOemBuffA(record.patterns, record.patterns, record.length);
        }
    }
    *count = list->GetSize();
    return records;
}

void CDTXFilterPack::XFreeFilter(void*& array, DWORD& count) {
    if (!array || count == 0) return;
    // Limits the walk to records inside the block, in case `count` claims more.
    const size_t held = std::min<size_t>(count, RecordsHeldBy(array));
    for (tagKSFILTER_FILE& record : std::span(static_cast<tagKSFILTER_FILE*>(array), held)) {
        if (OwnsPatterns(record.type)) std::free(std::exchange(record.patterns, nullptr));
    }
    GFree(array);
}

int CDTXFilterPack::UnPackFilter(void* array, DWORD count, CDTFilterList& list, const CWnd* jobWindow) {
    // Checked before RemoveAll, so a refused array leaves the list as it was. A null array with a
    // count of 0 passes and empties the list.
    if (count > RecordsHeldBy(array)) return -1;

    const bool oem = UsesOemTexts(jobWindow);
    list.RemoveAll();
    for (const tagKSFILTER_FILE& record : std::span(static_cast<const tagKSFILTER_FILE*>(array), count)) {
        list.Add(XNewOneFilter(record, oem));
    }
    return 0;
}

// Stores the patterns as consecutive NUL-terminated strings: "*.c;*.h" becomes two strings with a
// count of 2 and a length of 7. The length covers the inner NULs but not the last one, and readers
// need it because strlen would stop after the first pattern.
void CDTXFilterPack::GetFilterDirFile(const CDTFilterData* rule, tagKSFILTER_DIR* record) {
    switch (rule->m_nVariable) {
        case kFilterFilePattern: record->type = PackedFilterType::FilePatterns; break;
        case kFilterNdsPattern: record->type = PackedFilterType::OtherPatterns; break;
        default: record->type = PackedFilterType::DirectoryPatterns; break;
    }
    record->condition = static_cast<WORD>(rule->m_nCondition);
    record->patterns = _strdup(rule->m_strText);
    // If _strdup returned null, nothing is replaced and the count is 1, which JoinedPatterns turns
    // into an empty text.
    record->patternCount = ReplaceCharInString(record->patterns, kPatternSeparator, '\0') + 1;
    record->length = static_cast<WORD>(rule->m_strText.GetLength());
}

DWORD CDTXFilterPack::ReplaceCharInString(char* text, char from, char to) {
    DWORD replaced = 0;
    for (char* at = text; at && *at != '\0';) {
        // Stepping with CharNextA keeps the second byte of a double-byte character from being
        // taken for `from`.
        char* const next = CharNextA(at);  // before `to` can end the string
        if (*at == from) {
            *at = to;
            ++replaced;
        }
        at = next;
    }
    return replaced;
}

HGLOBAL CDTXFilterPack::GFree(void* block) {
    return FreeGlobalBlock(block);
}
