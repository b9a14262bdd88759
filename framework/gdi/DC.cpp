#include "framework/gdi/DC.h"

#include "framework/Wnd.h"

BOOL CDC::CreateCompatibleDC(const CDC* dc) {
    DeleteDC();
    m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    m_owned = m_hDC != nullptr;
    return m_owned;
}

void CDC::DeleteDC() {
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
    const COLORREF previous = SetBkColor(color);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    SetBkColor(previous);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color) {
    const RECT rect{x, y, x + width, y + height};
    FillSolidRect(&rect, color);
}

CClientDC::CClientDC(const CWnd* window) : m_window(HandleOf(window)) {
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
    if (m_buffer.CreateCompatibleBitmap(&target, m_area.Width(), m_area.Height()) && CreateCompatibleDC(&target)) {
        m_previousBitmap = SelectObject(&m_buffer);
        SetViewportOrg(-m_area.left, -m_area.top);
    } else {
        m_hDC = target.m_hDC;
    }
}

CBufferedDC::~CBufferedDC() {
    if (!m_previousBitmap) return;
    m_target.BitBlt(m_area.left, m_area.top, m_area.Width(), m_area.Height(), this, m_area.left, m_area.top, SRCCOPY);
    SelectObject(m_previousBitmap);
}
