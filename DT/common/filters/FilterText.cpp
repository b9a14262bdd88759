#include "DT/common/filters/FilterText.h"

#include <ctime>

#include "DT/common/ItemTextIds.h"
#include "DT/common/filters/FilterData.h"
#include "DT/common/filters/FilterIds.h"
#include "DT/common/filters/FilterSize.h"
#include "DT/platform/Tools.h"
#include "framework/Resources.h"

CString FilterDateText(DWORD time) {
    constexpr DWORD kEarliestShown = 60;
    constexpr int kFirstYear = 1900;
    constexpr size_t kMaxDateText = 64;

    const __time64_t seconds = time != 0 ? time : kEarliestShown;
    std::tm local{};
    if (_localtime64_s(&local, &seconds) != 0) return {};
    char text[kMaxDateText];
    return VHToolFormatDate(text, local.tm_year + kFirstYear, local.tm_mon + 1, local.tm_mday);
}

CString GetStringTimeWithin(int count, int unit) {
    return FormatString("%d %s", count, PeriodUnitName(unit));
}

// The filter page finds the number again by the blank that follows it.
CString FilterSizeText(const CString& number, int unit) {
    return number + " " + SizeUnitName(unit);
}

CString PeriodUnitName(int unit) {
    switch (unit) {
        case kPeriodDays: return LoadText(IDS_FILTER_DAYS);
        case kPeriodMonths: return LoadText(IDS_FILTER_MONTHS);
        default: return LoadText(IDS_FILTER_YEARS);
    }
}

CString SizeUnitName(int unit) {
    switch (unit) {
        case kSizeBytes: return LoadText(IDS_UNIT_BYTES);
        case kSizeKilobytes: return LoadText(IDS_UNIT_KB);
        case kSizeGigabytes: return LoadText(IDS_UNIT_GB);
        default: return LoadText(IDS_UNIT_MB);
    }
}
