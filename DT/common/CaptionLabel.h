#pragma once

#include "DT/common/Api.h"
#include "framework/controls/Static.h"
#include "framework/gdi/GdiObjects.h"

// A static text in colours of its own, used as the caption strip of a pane.
class DT_API CCaptionLabel : public CStatic {
public:
    CCaptionLabel();

    void SetTextColor(COLORREF color) { m_textColor = color; }
    void SetBkColor(COLORREF color);
    void SetFontWeight(int weight);

protected:
    HBRUSH CtlColor(CDC* dc, UINT kind);
    void OnSysColorChange() {}
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_textColor = ::GetSysColor(COLOR_WINDOWTEXT);
    CBrush m_background;  // without a handle: the system's window colour
    LOGFONT m_fontDescription{};
    CFont m_font;
};
