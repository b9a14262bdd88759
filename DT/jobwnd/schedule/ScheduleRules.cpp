#include "DT/jobwnd/schedule/ScheduleRules.h"

#include "DT/jobwnd/schedule/ScheduleIds.h"
#include "framework/Resources.h"
#include "framework/Time.h"

namespace {

constexpr RepeatMethod kMethodOfRule[] = {RepeatMethod::Once,       RepeatMethod::EveryInterval,
                                          RepeatMethod::DaysOfWeek, RepeatMethod::WeeksOfMonth,
                                          RepeatMethod::DayOfMonth, RepeatMethod::Custom};

CString DateText(const CTime& date, DateOrder order) {
    constexpr int kCentury = 100;
    const int year = date.GetYear() % kCentury;
    std::array fields{date.GetMonth(), date.GetDay(), year};
    if (order == DateOrder::DayMonthYear) fields = {date.GetDay(), date.GetMonth(), year};
    if (order == DateOrder::YearMonthDay) fields = {year, date.GetMonth(), date.GetDay()};
    CString text;
    text.Format("%02i/%02i/%02i", fields[0], fields[1], fields[2]);
    return text;
}

CString TimeText(const CTime& time) {
    constexpr int kNoon = 12;
    const int hour = time.GetHour() % kNoon;
    CString text;
    text.Format("%02i:%02i %s", hour == 0 ? kNoon : hour, time.GetMinute(), time.GetHour() < kNoon ? "AM" : "PM");
    return text;
}

CString KindText(DayCode kind) {
    for (const auto& [code, textId] : kDayCodeNames) {
        if (code == kind) return LoadText(textId);
    }
    return {};
}

}  // namespace

RepeatRule RuleOfMethod(RepeatMethod method) {
    for (int rule = 0; rule < std::ssize(kMethodOfRule); ++rule) {
        if (kMethodOfRule[rule] == method) return static_cast<RepeatRule>(rule);
    }
    return RepeatRule::Custom;
}

RepeatMethod MethodOfRule(RepeatRule rule) {
    return kMethodOfRule[static_cast<int>(rule)];
}

std::vector<RepeatRule> RulesOffered(ServerType type) {
    using enum RepeatRule;
    if (type == ServerType::Windows) return {Once, Interval, DaysOfWeek, WeeksOfMonth, DayOfMonth, Custom};
    return {Once, Custom};
}

WORD LongestInterval(IntervalUnit unit) {
    constexpr WORD kMostWeeks = 2150;
    constexpr WORD kMostMonths = 490;
    constexpr WORD kMostOfOtherUnits = 9999;
    if (unit == IntervalUnit::Weeks) return kMostWeeks;
    return unit == IntervalUnit::Months ? kMostMonths : kMostOfOtherUnits;
}

DayCode DayCodeOfMethod(int backupMethod) {
    switch (backupMethod) {
        case kFullKeepArchive: return DayCode::FullKeepArchive;
        case kDifferential: return DayCode::Differential;
        case kIncremental: return DayCode::Incremental;
        default: return DayCode::Full;
    }
}

CString ExceptionRow(const ScheduleException& exception, DateOrder order) {
    const CTime date(static_cast<std::time_t>(exception.date));
    const auto kind = static_cast<DayCode>(exception.kind);
    CString time;
    if (exception.time != 0) {
        time = TimeText(date);
    } else if (kind != DayCode::Off) {
        time = LoadText(IDS_SCHEDULE_USUAL_TIME);
    }
    return DateText(date, order) + "\t" + KindText(kind) + "\t" + time;
}
