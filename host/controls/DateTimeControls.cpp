#include "DT/platform/DateTimeControls.h"

#include <optional>

namespace {

std::optional<SYSTEMTIME> Read(const CWnd& picker) {
    SYSTEMTIME value{};
    if (DateTime_GetSystemtime(picker.GetSafeHwnd(), &value) != GDT_VALID) return std::nullopt;
    return value;
}

void Write(const CWnd& picker, const CTime& time) {
    SYSTEMTIME value{};
    time.GetAsSystemTime(value);
    DateTime_SetSystemtime(picker.GetSafeHwnd(), GDT_VALID, &value);
}

// Fails for a moment that the seconds since 1970 cannot hold.
BOOL Assign(CTime& target, const CTime& value) {
    if (!value.IsValid()) return FALSE;
    target = value;
    return TRUE;
}

}  // namespace

void CVHDate::SetDate(const CTime* date) {
    Write(*this, *date);
}

BOOL CVHDate::GetDate(CTime* date) const {
    const auto shown = Read(*this);
    return shown && Assign(*date, CTime(shown->wYear, shown->wMonth, shown->wDay, date->GetHour(), date->GetMinute(),
                                        date->GetSecond()));
}

BEGIN_MESSAGE_MAP(CVHTime, CWnd)
    ON_MESSAGE(VHTM_SETTIME, &CVHTime::OnSetTime)
    ON_MESSAGE(VHTM_GETTIME, &CVHTime::OnGetTime)
END_MESSAGE_MAP()

void CVHTime::SetTime(const CTime& time) {
    Write(*this, time);
}

BOOL CVHTime::GetTime(CTime* time) const {
    const auto shown = Read(*this);
    return shown && Assign(*time, CTime(time->GetYear(), time->GetMonth(), time->GetDay(), shown->wHour, shown->wMinute,
                                        shown->wSecond));
}

LRESULT CVHTime::OnSetTime(WPARAM, LPARAM timeOfDay) {
    const auto& time = *reinterpret_cast<const VHTimeOfDay*>(timeOfDay);
    SYSTEMTIME value;
    ::GetLocalTime(&value);
    value.wHour = static_cast<WORD>(time.hour);
    value.wMinute = static_cast<WORD>(time.minute);
    value.wSecond = static_cast<WORD>(time.second);
    return DateTime_SetSystemtime(GetSafeHwnd(), GDT_VALID, &value);
}

LRESULT CVHTime::OnGetTime(WPARAM, LPARAM timeOfDay) {
    const auto shown = Read(*this);
    if (!shown) return FALSE;
    *reinterpret_cast<VHTimeOfDay*>(timeOfDay) = {shown->wHour, shown->wMinute, shown->wSecond};
    return TRUE;
}
