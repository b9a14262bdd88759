#pragma once

#include "DT/platform/Api.h"
#include "framework/String.h"
#include "framework/Wnd.h"

// A progress bar with a line of text in it.
class HOST_API CMeter : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetBKColor(COLORREF color);
    void SetPercent(int percent, const char* text);

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_background = ::GetSysColor(COLOR_BTNFACE);
    int m_percent = 0;
};

// Shows the progress of a long fill over its window, once it has lasted long enough to be noticed. It dispatches no
// messages, so the fill is never re-entered.
class HOST_API CWait {
public:
    CWait(CWnd* parent, BOOL cancellable);

    void SetRange(int lower, int upper);
    bool HasRange() const { return m_upper > m_lower; }
    // Both return FALSE once the user has cancelled with Esc. The display changes only with a text.
    BOOL OffsetPos(int position, const char* text, int tenthsBeforeShowing);
    BOOL StepIt(int tenthsBeforeShowing, const char* text, int reserved);

private:
    BOOL Show(int percent, const char* text, int tenthsBeforeShowing);

    CWnd* m_parent;
    bool m_cancellable;
    DWORD m_start = ::GetTickCount();
    int m_lower = 0;
    int m_upper = 0;
    int m_steps = 0;
    CMeter m_meter;
};
