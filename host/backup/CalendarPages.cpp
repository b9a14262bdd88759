/*
 * Draws a calendar of the coming backups and edits the dated exceptions to their weekly pattern.
 * CBKCustomCalen works out a code for each of the 35 days it shows, from the run settings, the
 * exceptions and the weekday codes, and reads the exceptions straight from the page that edits
 * them. CBKCustomExp keeps them sorted by date with one for each day, and reports a change through
 * m_onChange. The calendar repaints when one of its two messages arrives.
 */
#include "DT/platform/CalendarPages.h"

#include <algorithm>

#include "DT/platform/Console.h"
#include "framework/App.h"
#include "framework/Dpi.h"
#include "framework/Resources.h"
#include "framework/gdi/DC.h"
#include "host/backup/BackupPageControls.h"

namespace {

constexpr int kDaysInWeek = 7;
constexpr int kWeeksShown = 5;
constexpr int kNoon = 12;
constexpr int kCellPadding = 3;

constexpr struct {
    UINT titleId;
    int width;
} kColumns[] = {{IDS_BK_COLUMN_DATE, 80}, {IDS_BK_COLUMN_KIND, 160}, {IDS_BK_COLUMN_TIME, 100}};

CTime DateOf(const ScheduleException& exception) {
    return CTime(static_cast<std::time_t>(exception.date));
}

bool SameDay(const CTime& a, const CTime& b) {
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

// From noon, so that a change to or from summer time skips no day.
CTime DaysAfter(const CTime& day, int days) {
    constexpr int kSecondsPerDay = 24 * 60 * 60;
    return CTime(CTime(day.GetYear(), day.GetMonth(), day.GetDay(), kNoon, 0, 0).GetTime() + days * kSecondsPerDay);
}

void ClearTime(const CVHTime& control) {
    const SYSTEMTIME unused{};
    // GDT_NONE leaves the control without a time, which Store takes as an exception that has none
    // of its own.
    DateTime_SetSystemtime(control.GetSafeHwnd(), GDT_NONE, &unused);
}

void PaintDay(HDC dc, RECT cell, const CTime& day, DayCode code) {
    ::FillRect(dc, &cell, ::GetSysColorBrush(code == DayCode::Off ? COLOR_BTNFACE : COLOR_WINDOW));
    ::FrameRect(dc, &cell, ::GetSysColorBrush(COLOR_BTNSHADOW));
    const int padding = ScaleForDpi(kCellPadding, nullptr);
    ::InflateRect(&cell, -padding, -padding);
    CString text = day.Format("%a %d %b");
    const auto* const name = std::ranges::find(kDayCodeNames, code, &DayCodeName::code);
    // A code that is not in the table shows the date alone. DrawText breaks at the "\n" because
    // DT_SINGLELINE is not set.
    if (code != DayCode::Off && name != std::end(kDayCodeNames)) text += "\n" + LoadText(name->textId);
    ::DrawTextA(dc, text, -1, &cell, DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

BEGIN_MESSAGE_MAP(CBKCustomCalen, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_BK_CALENDAR_RECOMPUTE, &CBKCustomCalen::OnRedraw)
    ON_MESSAGE(WM_BK_CALENDAR_REDRAW, &CBKCustomCalen::OnRedraw)
END_MESSAGE_MAP()

BOOL CBKCustomCalen::Create(CWnd* parent) {
    // The grid is stretched over the client area, so any change of size must repaint all of it,
    // not just the uncovered strip.
    const char* const windowClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
    return CWnd::Create(windowClass, "", WS_CHILD, CRect(), parent, 0);
}

// The first rule that fits decides: a single run marks today alone, past days are off, an
// exception beats the weekly pattern, and the weekday's code is what remains.
DayCode CBKCustomCalen::CodeOfDay(const CTime& day) const {
    const CTime today = CTime::GetCurrentTime();
    if (SameDay(day, today) && m_singleRun) return m_methodCode;
    // The calendar hands in days at noon, so by 15:00 today's cell is already earlier than now.
    // Without the SameDay test it would be shown as off every afternoon.
    if (m_singleRun || (day.GetTime() < today.GetTime() && !SameDay(day, today))) return DayCode::Off;
    if (m_exceptionPage) {
        for (const ScheduleException& exception : m_exceptionPage->m_exceptions) {
            if (SameDay(DateOf(exception), day)) return static_cast<DayCode>(exception.kind);
        }
    }
    // GetDayOfWeek counts from 1 for Sunday, so m_dayCodes begins with Sunday at 0.
    return m_dayCodes[day.GetDayOfWeek() - 1];
}

void CBKCustomCalen::OnPaint() {
    const CPaintDC paint(this);
    const HDC dc = paint.GetSafeHdc();
    const HGDIOBJ oldFont = ::SelectObject(dc, KSData.GetDialogFont());
    ::SetBkMode(dc, TRANSPARENT);
    CRect client;
    GetClientRect(&client);
    // Multiplying before dividing spreads the spare pixels over the columns. With a width of 100
    // the edges run from 0 over 14 to 99, and the extra pixel in each cell's right and bottom edge
    // makes neighbours share one frame line.
    const auto x = [&](int column) { return (client.right - 1) * column / kDaysInWeek; };
    const auto y = [&](int row) { return (client.bottom - 1) * row / kWeeksShown; };
    const CTime today = CTime::GetCurrentTime();
    for (int cell = 0; cell < kWeeksShown * kDaysInWeek; ++cell) {
        const auto [row, column] = std::div(cell, kDaysInWeek);
        // The grid starts on the Sunday of this week. On a Wednesday GetDayOfWeek is 4, so cell 0
        // lies three days back and cell 3 is today.
        const CTime day = DaysAfter(today, cell - (today.GetDayOfWeek() - 1));
        PaintDay(dc, {x(column), y(row), x(column + 1) + 1, y(row + 1) + 1}, day, CodeOfDay(day));
    }
    ::SelectObject(dc, oldFont);
}

LRESULT CBKCustomCalen::OnRedraw(WPARAM, LPARAM) {
    Invalidate();
    return 0;
}

BEGIN_MESSAGE_MAP(CBKCustomExp, CDialog)
    ON_MESSAGE(WM_BK_TAKE_EXCEPTIONS, &CBKCustomExp::OnTakeExceptions)
    ON_LBN_SELCHANGE(IDC_BK_EXCEPTION_LIST, &CBKCustomExp::OnSelChange)
    ON_BN_CLICKED(IDC_BK_EXCEPTION_ADD, &CBKCustomExp::OnAdd)
    ON_BN_CLICKED(IDC_BK_EXCEPTION_EDIT, &CBKCustomExp::OnEdit)
    ON_BN_CLICKED(IDC_BK_EXCEPTION_DELETE, &CBKCustomExp::OnDelete)
END_MESSAGE_MAP()

void CBKCustomExp::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_BK_EXCEPTION_DATE, m_date);
    DDX_Control(exchange, IDC_BK_EXCEPTION_KIND, m_kinds);
    DDX_Control(exchange, IDC_BK_EXCEPTION_TIME, m_time);
}

BOOL CBKCustomExp::OnInitDialog() {
    // The base class runs DoDataExchange, which attaches the controls that are used below.
    CDialog::OnInitDialog();
    m_list.Create(std::ssize(kColumns), WS_VISIBLE | WS_TABSTOP, CRect(), this, IDC_BK_EXCEPTION_LIST, CLS_STANDARD);
    m_list.ReplacePlaceholder(IDC_BK_EXCEPTION_PLACE);
    for (int column = 0; column < std::ssize(kColumns); ++column) {
        m_list.SetColHeaderText(column, LoadText(kColumns[column].titleId));
        m_list.SetColWidth(column, ScaleForDpi(kColumns[column].width, m_hWnd));
    }
    // Added in the order of the table, because Store and OnSelChange use the position in the box
    // as an index into kDayCodeNames.
    for (const DayCodeName& name : kDayCodeNames) m_kinds.AddString(LoadText(name.textId));
    m_kinds.SetCurSel(0);
    ClearTime(m_time);
    return TRUE;
}

LRESULT CBKCustomExp::OnTakeExceptions(WPARAM, LPARAM) {
    // Cuts off records beyond the rows of the list, and never adds any.
    m_exceptions.resize(std::min<size_t>(m_exceptions.size(), m_list.GetCount()));
    return 0;
}

void CBKCustomExp::OnSelChange() {
    const int row = m_list.GetCurSel();
    const bool selected = row >= 0 && row < std::ssize(m_exceptions);
    GetDlgItem(IDC_BK_EXCEPTION_EDIT)->EnableWindow(selected);
    GetDlgItem(IDC_BK_EXCEPTION_DELETE)->EnableWindow(selected);
    // Without a valid row the fields keep what the user has entered, ready for a new exception.
    if (!selected) return;
    const ScheduleException& exception = m_exceptions[row];
    const CTime date = DateOf(exception);
    m_date.SetDate(&date);
    m_time.SetTime(date);
    // A stored time of 0 means that the exception has no time of its own.
    if (exception.time == 0) ClearTime(m_time);
    const auto* const name = std::ranges::find(kDayCodeNames, static_cast<DayCode>(exception.kind), &DayCodeName::code);
    // A kind that is not in the table is shown as the first entry.
    m_kinds.SetCurSel(name != std::end(kDayCodeNames) ? name - kDayCodeNames : 0);
}

void CBKCustomExp::OnAdd() {
    Store(-1);
}

void CBKCustomExp::OnEdit() {
    Store(m_list.GetCurSel());
}

void CBKCustomExp::OnDelete() {
    const int row = m_list.GetCurSel();
    if (row < 0) return;
    m_exceptions.erase(m_exceptions.begin() + row);
    // Selects the row that moved up, or the new last one. An emptied list gives -1, no selection.
    Changed(std::min<int>(row, std::ssize(m_exceptions) - 1));
}

// A day has one exception, and the records are in the order of their dates.
void CBKCustomExp::Store(int replacedRow) {
    CTime date = DaysAfter(CTime::GetCurrentTime(), 0);
    if (!m_date.GetDate(&date)) {
        AfxMessageBox(IDS_BK_BAD_EXCEPTION_DATE, MB_ICONSTOP);
        return;
    }
    const bool timed = m_time.GetTime(&date);
    const auto seconds = static_cast<DWORD>(date.GetTime());
    const auto kind = static_cast<BYTE>(kDayCodeNames[m_kinds.GetCurSel()].code);
    // The replaced row goes first, while its index still holds, since erase_if may shift the
    // records. With the 3rd, 10th and 20th stored, changing the 3rd to the 10th removes both and
    // inserts the new record before the 20th.
    if (replacedRow >= 0) m_exceptions.erase(m_exceptions.begin() + replacedRow);
    std::erase_if(m_exceptions, [&](const ScheduleException& other) { return SameDay(DateOf(other), date); });
    const auto place = std::ranges::find_if(m_exceptions, [&](const auto& other) { return other.date > seconds; });
    const auto stored = m_exceptions.insert(place, {seconds, 0, kind, 0, timed ? seconds : 0});
    Changed(stored - m_exceptions.begin());
}

void CBKCustomExp::Changed(int selectedRow) {
    // The callback comes before the selection, so that rows it adds or removes are in place by
    // then. OnSelChange is called directly to bring the buttons and fields into line.
    if (m_onChange) m_onChange();
    m_list.SetCurSel(selectedRow);
    OnSelChange();
}
