#include "DT/jobwnd/schedule/ScheduleCalendar.h"

#include "DT/jobwnd/schedule/ScheduleIds.h"
#include "DT/jobwnd/schedule/ScheduleRules.h"
#include "framework/Resources.h"
#include "framework/gdi/GdiObjects.h"

namespace {

constexpr RECT kFirstTabsRect{0, 0, 100, 140};
constexpr int kCalendarDisplay = 2;
constexpr int kDaysInWeek = 7;

void AddTab(CKSTabWnd& tabs, UINT titleId, UINT bitmapId, CWnd& page) {
    CBitmap bitmap;
    bitmap.LoadBitmap(bitmapId);
    tabs.AddTab(LoadText(titleId), &page, bitmap);
}

}  // namespace

bool ScheduleCalendar::Create(CWnd* parent, const tagKSQJDATATRANSFER* loaded) {
    if (!m_tabs.Create(WS_TABSTOP, kFirstTabsRect, parent, IDC_SCHEDULE_CALENDAR_TABS)) return false;
    if (!m_calendar.Create(parent) || !m_exceptionPage.Create(IDD_BK_EXCEPTIONS, parent)) return false;

    m_calendar.m_display = kCalendarDisplay;
    m_calendar.m_dateOrder = DateOrder::MonthDayYear;
    m_calendar.m_exceptionPage = &m_exceptionPage;
    m_exceptionPage.m_methodCode = static_cast<int>(DayCode::Full);
    m_exceptionPage.m_onChange = [this] { FillExceptionList(); };
    m_exceptionPage.GetDlgItem(IDC_BK_EXCEPTION_ADD)->EnableWindow(FALSE);
    if (loaded) m_calendar.m_defaultMethod = m_exceptionPage.m_methodCode = loaded->backupMethod;

    AddTab(m_tabs, IDS_SCHEDULE_TAB_CALENDAR, IDB_SCHEDULE_CALENDAR, m_calendar);
    AddTab(m_tabs, IDS_SCHEDULE_TAB_EXCEPTIONS, IDB_SCHEDULE_EXCEPTIONS, m_exceptionPage);
    m_tabs.SelectTab(0);
    return true;
}

void ScheduleCalendar::ShowRule(int backupMethod, bool repeats, WORD excludedDays) {
    const DayCode code = DayCodeOfMethod(backupMethod);
    m_calendar.m_methodCode = code;
    m_calendar.m_dayFlags = {};
    m_calendar.m_singleRun = !repeats;
    if (repeats) {
        m_calendar.m_dayCodes.fill(code);
        for (int day = 0; day < kDaysInWeek; ++day) {
            if (excludedDays & (1 << day)) m_calendar.m_dayCodes[day] = DayCode::Off;
        }
    }
    m_calendar.SendMessage(WM_BK_CALENDAR_RECOMPUTE);
    m_exceptionPage.m_methodCode = static_cast<int>(code);
    m_exceptionPage.GetDlgItem(IDC_BK_EXCEPTION_ADD)->EnableWindow(repeats);
}

void ScheduleCalendar::SetExceptions(std::span<const ScheduleException> exceptions) {
    m_exceptionPage.m_exceptions.assign(exceptions.begin(), exceptions.end());
    FillExceptionList();
}

void ScheduleCalendar::DropExceptions() {
    m_exceptionPage.GetList().ResetContent();
    EnableRowButtons(FALSE);
    m_exceptionPage.SendMessage(WM_BK_TAKE_EXCEPTIONS);
    m_calendar.SendMessage(WM_BK_CALENDAR_REDRAW);
}

const std::vector<ScheduleException>& ScheduleCalendar::Exceptions() {
    m_exceptionPage.SendMessage(WM_BK_TAKE_EXCEPTIONS);
    return m_exceptionPage.m_exceptions;
}

void ScheduleCalendar::FillExceptionList() {
    CColList& list = m_exceptionPage.GetList();
    list.ResetContent();
    if (m_exceptionPage.m_exceptions.empty()) return;
    m_calendar.m_24Hours = false;
    for (const ScheduleException& exception : m_exceptionPage.m_exceptions) {
        list.AddString(ExceptionRow(exception, m_calendar.m_dateOrder));
    }
    list.SetCurSel(0);
    EnableRowButtons(TRUE);
    m_exceptionPage.SendMessage(WM_BK_TAKE_EXCEPTIONS);
    m_calendar.SendMessage(WM_BK_CALENDAR_REDRAW);
}

void ScheduleCalendar::EnableRowButtons(BOOL enable) {
    m_exceptionPage.GetDlgItem(IDC_BK_EXCEPTION_DELETE)->EnableWindow(enable);
    m_exceptionPage.GetDlgItem(IDC_BK_EXCEPTION_EDIT)->EnableWindow(enable);
}
