#include "framework/frames/SplitterWnd.h"

#include <algorithm>

#include "framework/Dpi.h"
#include "framework/frames/View.h"
#include "framework/gdi/DC.h"

namespace {

constexpr int kMaxColumns = 16;
constexpr int kOuterMargin = 2;  // The line around a pane, and a pixel of background.

}  // namespace

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int columns, DWORD style, UINT id) {
    if (rows < 1 || columns < 1 || columns > kMaxColumns) return FALSE;
    m_rows.assign(rows, {});
    m_columns.assign(columns, {});
    return Create(nullptr, nullptr, style | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(), parent, id);
}

BOOL CSplitterWnd::CreateView(int row, int column, CRuntimeClass* viewClass, SIZE size, CCreateContext* context) {
    m_rows.at(row).ideal = size.cy;
    m_columns.at(column).ideal = size.cx;
    return CView::CreatePane(viewClass, this, CRect(0, 0, size.cx, size.cy), IdFromRowCol(row, column), context) !=
           nullptr;
}

UINT CSplitterWnd::IdFromRowCol(int row, int column) const {
    return AFX_IDW_PANE_FIRST + row * kMaxColumns + column;
}

CWnd* CSplitterWnd::GetPane(int row, int column) const {
    return m_hWnd ? FromHandlePermanent(::GetDlgItem(m_hWnd, IdFromRowCol(row, column))) : nullptr;
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum) {
    m_rows.at(row).ideal = ideal;
    m_rows.at(row).minimum = minimum;
}

void CSplitterWnd::GetColumnInfo(int column, int& current, int& minimum) const {
    current = m_columns.at(column).current;
    minimum = m_columns.at(column).minimum;
}

void CSplitterWnd::SetColumnInfo(int column, int ideal, int minimum) {
    m_columns.at(column).ideal = ideal;
    m_columns.at(column).minimum = minimum;
}

void CSplitterWnd::SetActivePane(int row, int column) {
    CWnd* pane = GetPane(row, column);
    auto* view = dynamic_cast<CView*>(pane);
    if (CFrameWnd* frame = view ? view->GetParentFrame() : nullptr) frame->SetActiveView(view);
    if (pane) pane->SetFocus();
}

// Every bar stays in view, so that a pane which was squeezed out can be pulled back.
void CSplitterWnd::Distribute(std::vector<Track>& tracks, int length, int gap) {
    int room = std::max(length - 2 * kOuterMargin - static_cast<int>(tracks.size() - 1) * gap, 0);
    int start = kOuterMargin;
    for (Track& track : tracks) {
        const int wanted = track.ideal < track.minimum ? 0 : track.ideal;
        track.start = start;
        track.current = &track == &tracks.back() ? room : std::clamp(wanted, 0, room);
        room -= track.current;
        start += track.current + gap;
    }
}

CRect CSplitterWnd::PaneRect(int row, int column) const {
    const Track& x = m_columns[column];
    const Track& y = m_rows[row];
    return {x.start, y.start, x.start + x.current, y.start + y.current};
}

void CSplitterWnd::RecalcLayout() {
    const CRect client = GetClientRect();
    const int dpi = DpiOf(m_hWnd);
    Distribute(m_columns, client.Width(), ScaleForDpi(m_cxSplitterGap, dpi));
    Distribute(m_rows, client.Height(), ScaleForDpi(m_cySplitterGap, dpi));
    // A pane squeezed to nothing is hidden, so that neither the keyboard nor any other caller takes it for one in
    // sight; the focus that it held goes to the first pane that still shows.
    bool focusLost = false;
    CWnd* shown = nullptr;
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int column = 0; column < GetColumnCount(); ++column) {
            CWnd* pane = GetPane(row, column);
            if (!pane) continue;
            const CRect rect = PaneRect(row, column);
            pane->MoveWindow(rect);
            const bool room = !rect.IsRectEmpty();
            if (room && !shown) shown = pane;
            if (room == ((pane->GetStyle() & WS_VISIBLE) != 0)) continue;
            const HWND focus = ::GetFocus();
            if (!room && focus && (focus == pane->m_hWnd || ::IsChild(pane->m_hWnd, focus))) focusLost = true;
            pane->ShowWindow(room ? SW_SHOWNA : SW_HIDE);
        }
    }
    if (focusLost && shown) shown->SetFocus();
    Invalidate(FALSE);
}

void CSplitterWnd::OnSize(UINT type, int, int) {
    if (type != SIZE_MINIMIZED) RecalcLayout();
}

BOOL CSplitterWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CSplitterWnd::OnPaint() {
    CPaintDC screen(this);
    CBufferedDC dc(screen, screen.m_ps.rcPaint);
    OnDrawSplitter(&dc, splitBar, GetClientRect());
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int column = 0; column < GetColumnCount(); ++column) {
            CRect border = PaneRect(row, column);
            border.InflateRect(1, 1);
            OnDrawSplitter(&dc, splitBorder, border);
        }
    }
}

void CSplitterWnd::OnDrawSplitter(CDC* dc, ESplitType type, const CRect& rect) {
    if (type == splitBar) {
        ::FillRect(*dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    } else {
        ::FrameRect(*dc, &rect, ::GetSysColorBrush(COLOR_BTNSHADOW));
    }
}

std::optional<CSplitterWnd::Bar> CSplitterWnd::BarAt(CPoint point) const {
    for (const bool behindColumn : {true, false}) {
        const std::vector<Track>& tracks = behindColumn ? m_columns : m_rows;
        const int position = behindColumn ? point.x : point.y;
        for (size_t track = 0; track + 1 < tracks.size(); ++track) {
            const int end = tracks[track].start + tracks[track].current;
            if (position >= end && position < tracks[track + 1].start) return Bar{behindColumn, track, position - end};
        }
    }
    return std::nullopt;
}

BOOL CSplitterWnd::OnSetCursor(CWnd* window, UINT hit, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const std::optional<Bar> bar = window == this ? BarAt(point) : std::nullopt;
    if (!bar) return CWnd::OnSetCursor(window, hit, message);
    ::SetCursor(::LoadCursor(nullptr, bar->behindColumn ? IDC_SIZEWE : IDC_SIZENS));
    return TRUE;
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point) {
    const std::optional<Bar> bar = BarAt(point);
    if (bar) ::SetCapture(m_hWnd);
    m_dragged = bar;
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point) {
    if (!m_dragged) return;
    Track& track = (m_dragged->behindColumn ? m_columns : m_rows)[m_dragged->track];
    track.ideal = (m_dragged->behindColumn ? point.x : point.y) - m_dragged->grip - track.start;
    RecalcLayout();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint) {
    if (m_dragged) ::ReleaseCapture();
}

void CSplitterWnd::OnCaptureChanged(CWnd*) {
    m_dragged.reset();
}
