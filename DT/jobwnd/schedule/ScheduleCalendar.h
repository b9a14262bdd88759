#pragma once

#include <span>

#include "DT/platform/CalendarPages.h"
#include "DT/platform/TabWnd.h"

// The calendar and exception tabs of a backup's custom schedule.
class ScheduleCalendar {
public:
    // `loaded` is the job that the window was opened on, or null.
    bool Create(CWnd* parent, const tagKSQJDATATRANSFER* loaded);

    CKSTabWnd& Tabs() { return m_tabs; }

    void ShowRule(int backupMethod, bool repeats, WORD excludedDays);
    void SetExceptions(std::span<const ScheduleException> exceptions);
    // An exception names a method, so none outlasts a change of the job's own.
    void DropExceptions();
    // Takes over the user's edits first.
    const std::vector<ScheduleException>& Exceptions();

private:
    void FillExceptionList();
    void EnableRowButtons(BOOL enable);

    CKSTabWnd m_tabs;
    CBKCustomCalen m_calendar;
    CBKCustomExp m_exceptionPage;
};
