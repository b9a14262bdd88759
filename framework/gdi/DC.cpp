/*
 * Implements the device contexts, which differ in how they get and give back their handle. CDC
 * deletes a handle only when m_owned is set; the window contexts leave it unset and release the
 * handle in their own destructors, before the base destructor runs. CBufferedDC has two states,
 * told apart by m_previousBitmap: a memory context copied to the target at the end, or the
 * target's own handle. DrawnTextWidth draws text on a white bitmap and looks for its last inked
 * column.
 */
#include "framework/gdi/DC.h"

#include <algorithm>

#include "framework/Wnd.h"

BOOL CDC::CreateCompatibleDC(const CDC* dc) {
    DeleteDC();
    m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    m_owned = m_hDC != nullptr;
    return m_owned;
}

void CDC::DeleteDC() {
    // A borrowed handle is merely forgotten.
    if (m_owned) ::DeleteDC(m_hDC);
    m_hDC = nullptr;
    m_owned = false;
}

CSize CDC::GetTextExtent(LPCSTR text, int length) const {
    SIZE size{};
    ::GetTextExtentPoint32(m_hDC, text, length, &size);
    return {size.cx, size.cy};
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
    // ETO_OPAQUE fills the rectangle with the background colour even without text, so no brush has
    // to be made.
    const COLORREF previous = SetBkColor(color);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    SetBkColor(previous);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color) {
    const RECT rect{x, y, x + width, y + height};
    FillSolidRect(&rect, color);
}

CClientDC::CClientDC(const CWnd* window) : m_window(HandleOf(window)) {
    // The window handle is kept because ReleaseDC needs it again.
    m_hDC = ::GetDC(m_window);
}

CClientDC::~CClientDC() {
    ::ReleaseDC(m_window, m_hDC);
}

CWindowDC::CWindowDC(const CWnd* window) : m_window(HandleOf(window)) {
    m_hDC = ::GetWindowDC(m_window);
}

CWindowDC::~CWindowDC() {
    ::ReleaseDC(m_window, m_hDC);
}

CPaintDC::CPaintDC(const CWnd* window) : m_window(HandleOf(window)) {
    m_hDC = ::BeginPaint(m_window, &m_ps);
}

CPaintDC::~CPaintDC() {
    ::EndPaint(m_window, &m_ps);
}

CBufferedDC::CBufferedDC(CDC& target, const RECT& area) : m_target(target), m_area(area) {
    // The bitmap is made from the target, because one made from a fresh memory context would be
    // monochrome.
    if (m_buffer.CreateCompatibleBitmap(&target, m_area.Width(), m_area.Height()) && CreateCompatibleDC(&target)) {
        m_previousBitmap = SelectObject(&m_buffer);
        // Shifts the origin so that callers keep the target's coordinates: with an area that
        // starts at (100, 40), drawing at (100, 40) lands on the buffer's pixel (0, 0).
        SetViewportOrg(-m_area.left, -m_area.top);
    } else {
        // Borrowed, with m_owned still false, so the target's context is not deleted here.
        m_hDC = target.m_hDC;
    }
}

CBufferedDC::~CBufferedDC() {
    // Without a buffer the drawing is on the target already.
    if (!m_previousBitmap) return;
    m_target.BitBlt(m_area.left, m_area.top, m_area.Width(), m_area.Height(), this, m_area.left, m_area.top, SRCCOPY);
    // GDI cannot delete a bitmap that is still selected, and m_buffer is destroyed before the base
    // class deletes the context.
    SelectObject(m_previousBitmap);
}

int DrawnTextWidth(const CDC& dc, const CString& text, int width, UINT format) {
    CRect box{0, 0, width, 0};
    ::DrawText(dc, text, text.GetLength(), &box, format | DT_CALCRECT);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    // Room to the right for the ink of a last glyph that reaches past its measured box.
    const int canvasWidth = std::max<int>(box.Width(), width) + metrics.tmMaxCharWidth;
    const int canvasHeight = std::max<int>(box.Height(), 1);

    // The negative height puts the top row first, and 32-bit pixels need no padding at the end of
    // a row, so pixel (x, y) is at y * canvasWidth + x.
    BITMAPINFO info{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                  .biWidth = canvasWidth,
                                  .biHeight = -canvasHeight,
                                  .biPlanes = 1,
                                  .biBitCount = 32,
                                  .biCompression = BI_RGB}};
    void* bits = nullptr;
    CBitmap canvas;
    canvas.Attach(::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    CDC memory;
    // Falls back to DrawText's own measurement.
    if (bits == nullptr || !memory.CreateCompatibleDC(&dc)) return box.Width();
    const ScopedSelection picture{memory, canvas};
    const ScopedSelection font{memory, ::GetCurrentObject(dc, OBJ_FONT)};
    const CRect all{0, 0, canvasWidth, canvasHeight};
    memory.FillSolidRect(&all, RGB(255, 255, 255));
    memory.SetTextColor(RGB(0, 0, 0));
    memory.SetBkMode(TRANSPARENT);
    // The box keeps the caller's width, so that alignment and wrapping come out as in the real
    // drawing, while DT_NOCLIP lets ink run past it.
    CRect drawn{0, 0, width, canvasHeight};
    ::DrawText(memory, text, text.GetLength(), &drawn, (format & ~DT_CALCRECT) | DT_NOCLIP);
    ::GdiFlush();

    // GDI batches its calls; the flush above completes them before the memory is read directly.
    const auto* pixels = static_cast<const DWORD*>(bits);
    constexpr DWORD kWhite = 0xFFFFFF;
    // Scans columns from the right. Ink found in column 41 gives a width of 42; the mask leaves
    // out the unused high byte.
    for (int x = canvasWidth - 1; x >= 0; --x) {
        for (int y = 0; y < canvasHeight; ++y) {
            if ((pixels[static_cast<size_t>(y) * canvasWidth + x] & kWhite) != kWhite) return x + 1;
        }
    }
    return 0;
}
