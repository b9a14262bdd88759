#pragma once

#include "framework/controls/Control.h"

// A scroll bar that is a window of its own.
class FW_API CScrollBar : public CControl {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_SCROLLBARA, "", style, rect, parent, id);
    }

    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    int SetScrollPos(int position, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, position, redraw); }
    void SetScrollRange(int lower, int upper, BOOL redraw = TRUE) {
        ::SetScrollRange(m_hWnd, SB_CTL, lower, upper, redraw);
    }
    BOOL GetScrollInfo(SCROLLINFO* info) const { return ::GetScrollInfo(m_hWnd, SB_CTL, info); }
    int SetScrollInfo(const SCROLLINFO* info, BOOL redraw = TRUE) {
        return ::SetScrollInfo(m_hWnd, SB_CTL, info, redraw);
    }
};
