#pragma once

#include "framework/Api.h"
#include "framework/Geometry.h"
#include "framework/String.h"
#include "framework/Win32.h"
#include "framework/gdi/GdiObjects.h"

class CWnd;

// A device context. `CDC dc(handle)` borrows one, as handed to an owner-draw or colour message; only a context made
// by CreateCompatibleDC is deleted with the object.
class FW_API CDC {
public:
    CDC() = default;
    explicit CDC(HDC borrowed) : m_hDC(borrowed) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() { DeleteDC(); }

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }

    // Compatible with the screen when `dc` is null.
    BOOL CreateCompatibleDC(const CDC* dc);
    void DeleteDC();

    // These return the handle that was selected before. Prefer ScopedSelection, which puts it back.
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    HGDIOBJ SelectObject(const CGdiObject* object) { return SelectObject(object ? object->GetSafeHandle() : nullptr); }
    HGDIOBJ SelectStockObject(int index) { return SelectObject(::GetStockObject(index)); }

    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int state) { return ::RestoreDC(m_hDC, state); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
    int IntersectClipRect(const RECT& rect) {
        return ::IntersectClipRect(m_hDC, rect.left, rect.top, rect.right, rect.bottom);
    }
    void SetViewportOrg(int x, int y) { ::SetViewportOrgEx(m_hDC, x, y, nullptr); }

    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }

    BOOL GetTextMetrics(TEXTMETRIC* metrics) const { return ::GetTextMetrics(m_hDC, metrics); }
    CSize GetTextExtent(LPCSTR text, int length) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    BOOL TextOut(int x, int y, LPCSTR text, int length) { return ::TextOut(m_hDC, x, y, text, length); }
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    int DrawText(LPCSTR text, int length, RECT* rect, UINT format) {
        return ::DrawText(m_hDC, text, length, rect, format);
    }
    int DrawText(const CString& text, RECT* rect, UINT format) {
        return DrawText(text, text.GetLength(), rect, format);
    }

    void MoveTo(int x, int y) { ::MoveToEx(m_hDC, x, y, nullptr); }
    void MoveTo(POINT point) { MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

    void FillRect(const RECT* rect, const CBrush* brush) { ::FillRect(m_hDC, rect, *brush); }
    void FrameRect(const RECT* rect, const CBrush* brush) { ::FrameRect(m_hDC, rect, *brush); }
    // Leaves the background colour as it was.
    void FillSolidRect(const RECT* rect, COLORREF color);
    void FillSolidRect(int x, int y, int width, int height, COLORREF color);
    BOOL DrawFrameControl(RECT* rect, UINT type, UINT state) { return ::DrawFrameControl(m_hDC, rect, type, state); }
    void DrawFocusRect(const RECT* rect) { ::DrawFocusRect(m_hDC, rect); }

    BOOL BitBlt(int x, int y, int width, int height, const CDC* source, int sourceX, int sourceY, DWORD operation) {
        return ::BitBlt(m_hDC, x, y, width, height, source->m_hDC, sourceX, sourceY, operation);
    }

    HDC m_hDC = nullptr;

private:
    bool m_owned = false;
};

// The client area of a window, or the screen for a null window.
class FW_API CClientDC : public CDC {
public:
    explicit CClientDC(const CWnd* window);
    ~CClientDC() override;

private:
    HWND m_window;
};

// A whole window, frame included.
class FW_API CWindowDC : public CDC {
public:
    explicit CWindowDC(const CWnd* window);
    ~CWindowDC() override;

private:
    HWND m_window;
};

// Brackets the handling of WM_PAINT.
class FW_API CPaintDC : public CDC {
public:
    explicit CPaintDC(const CWnd* window);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

private:
    HWND m_window;
};

// How far `text` reaches, from the left of a box `width` pixels wide, when it is drawn there with the font selected in
// `dc` and DrawText's `format`. Some faces, hinted at small sizes, draw glyphs wider than DrawText measures them, so
// that a box of the measured width cuts the end of the text off.
FW_API int DrawnTextWidth(const CDC& dc, const CString& text, int width, UINT format);

// Keeps a pen, brush, font or bitmap selected until the end of the scope. A null object selects nothing.
class ScopedSelection {
public:
    ScopedSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(object ? ::SelectObject(dc, object) : nullptr) {}
    ScopedSelection(HDC dc, const CGdiObject* object)
        : ScopedSelection(dc, object ? object->GetSafeHandle() : nullptr) {}
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;
    ~ScopedSelection() {
        if (m_previous) ::SelectObject(m_dc, m_previous);
    }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// Draws off screen, in the target's coordinates, and copies the area to the target at the end of the scope, so that
// nothing flickers. Draws straight on the target when there is no memory for the buffer.
class FW_API CBufferedDC : public CDC {
public:
    CBufferedDC(CDC& target, const RECT& area);
    ~CBufferedDC() override;

private:
    CDC& m_target;
    CRect m_area;
    CBitmap m_buffer;
    HGDIOBJ m_previousBitmap = nullptr;
};
