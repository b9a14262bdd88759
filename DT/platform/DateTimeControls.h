#pragma once

// The date and time controls. Each is attached to a "SysDateTimePick32" control of a template, the time control to
// one with DTS_TIMEFORMAT.

#include "DT/platform/Api.h"
#include "framework/Time.h"
#include "framework/Wnd.h"

class HOST_API CVHDate : public CWnd {
public:
    void SetDate(const CTime* date);
    // Replaces the date of `*date` and keeps its time of day. FALSE when the control holds no valid date.
    BOOL GetDate(CTime* date) const;
};

struct VHTimeOfDay {
    int hour;
    int minute;
    int second;
};

constexpr UINT VHTM_SETTIME = WM_USER + 21;  // lParam: const VHTimeOfDay*
constexpr UINT VHTM_GETTIME = WM_USER + 22;  // lParam: VHTimeOfDay*; returns FALSE when there is no valid time

class HOST_API CVHTime : public CWnd {
public:
    void SetTime(const CTime& time);
    // Replaces the time of day of `*time` and keeps its date. FALSE when the control holds no valid time.
    BOOL GetTime(CTime* time) const;

protected:
    LRESULT OnSetTime(WPARAM, LPARAM timeOfDay);
    LRESULT OnGetTime(WPARAM, LPARAM timeOfDay);
    DECLARE_MESSAGE_MAP()
};
