/*
 * Draws a percent meter and puts one along the bottom of a parent window while a long task runs.
 * CWait turns a position or a count of steps into a percent, and its Show creates the CMeter on
 * the first call that has text and comes late enough. The meter keeps its text as window text and
 * repaints at once, so the task need not pump messages. The result tells the task whether to go
 * on: FALSE means that Escape is held down in a cancellable wait.
 */
#include "DT/platform/Progress.h"

#include <algorithm>

#include "DT/platform/Console.h"
#include "framework/App.h"
#include "framework/Dpi.h"
#include "framework/gdi/DC.h"

namespace {

constexpr int kFull = 100;
constexpr int kPercentPerStep = 5;
constexpr DWORD kMillisecondsPerTenth = 100;
constexpr int kWaitMeterHeight = 20;

// Paints the part of the meter that lies in `part`; the text stays centred in the whole.
void PaintPart(HDC dc, RECT whole, const RECT& part, const CString& text, COLORREF background, int textColor) {
    // Clip regions can only shrink by intersection, so the state is restored before the other part
    // is painted with the same DC.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, part.left, part.top, part.right, part.bottom);
    ::SelectObject(dc, KSData.GetDialogFont());
    ::SetBkColor(dc, background);
    ::SetTextColor(dc, ::GetSysColor(textColor));
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &whole, "", 0, nullptr);
    ::DrawTextA(dc, text, -1, &whole, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::RestoreDC(dc, saved);
}

}  // namespace

BEGIN_MESSAGE_MAP(CMeter, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CMeter::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW), "", style | WS_CHILD | WS_BORDER, rect, parent,
                        id);
}

void CMeter::SetBKColor(COLORREF color) {
    m_background = color;
    if (GetSafeHwnd()) Invalidate();
}

void CMeter::SetPercent(int percent, const char* text) {
    m_percent = std::clamp(percent, 0, kFull);
    SetWindowText(text);
    Invalidate();
    // Without this the paint would wait for the message loop, which a busy caller does not reach.
    UpdateWindow();
}

void CMeter::OnPaint() {
    const CPaintDC dc(this);
    CRect whole;
    GetClientRect(&whole);
    CString text;
    GetWindowText(text);
    // With a width of 200 and 35 percent the edge is 70: one part covers 0 to 69, the other 70 to
    // 199.
    const LONG edge = ::MulDiv(whole.right, m_percent, kFull);
    const RECT done{0, 0, edge, whole.bottom};
    const RECT rest{edge, 0, whole.right, whole.bottom};
    // The same text is drawn in both parts, so a letter that crosses the edge changes colour right
    // there.
    PaintPart(dc.GetSafeHdc(), whole, done, text, ::GetSysColor(COLOR_HIGHLIGHT), COLOR_HIGHLIGHTTEXT);
    PaintPart(dc.GetSafeHdc(), whole, rest, text, m_background, COLOR_BTNTEXT);
}

CWait::CWait(CWnd* parent, BOOL cancellable) : m_parent(parent), m_cancellable(cancellable != FALSE) {}

void CWait::SetRange(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
}

BOOL CWait::OffsetPos(int position, const char* text, int tenthsBeforeShowing) {
    // In a range of 10 to 60, position 35 gives 25 * 100 / 50 = 50 percent. SetPercent clamps
    // positions outside the range.
    return Show(HasRange() ? ::MulDiv(position - m_lower, kFull, m_upper - m_lower) : 0, text, tenthsBeforeShowing);
}

BOOL CWait::StepIt(int tenthsBeforeShowing, const char* text, int /*reserved*/) {
    // The end is unknown here, so the meter goes round: step 19 shows 95 percent, step 20 starts
    // again at 0.
    return Show(++m_steps * kPercentPerStep % kFull, text, tenthsBeforeShowing);
}

BOOL CWait::Show(int percent, const char* text, int tenthsBeforeShowing) {
    // A call without text shows nothing and does not look at Escape either.
    if (!text || !*text) return TRUE;
    if (::GetTickCount() - m_start < tenthsBeforeShowing * kMillisecondsPerTenth) return TRUE;
    if (!m_meter.GetSafeHwnd()) {
        CRect area;
        m_parent->GetClientRect(&area);
        area.top = area.bottom - ScaleForDpi(kWaitMeterHeight, m_parent->m_hWnd);
        // A meter that cannot be created does not stop the task; the next call tries again.
        if (!m_meter.Create(WS_VISIBLE, area, m_parent, 0)) return TRUE;
    }
    m_meter.SetPercent(percent, text);
    // The result is negative while the key is down, so a key pressed and released between two
    // calls may go unnoticed.
    return !m_cancellable || ::GetAsyncKeyState(VK_ESCAPE) >= 0;
}
