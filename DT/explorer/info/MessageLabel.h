#pragma once

#include "DT/common/Api.h"
#include "framework/controls/Static.h"
#include "framework/gdi/DC.h"

// Covers a list that has nothing to show with a centred message.
class DT_API CCustomStaticLabel : public CStatic {
public:
    CCustomStaticLabel();
    ~CCustomStaticLabel() override;

    // None of these repaints the label. String id 0 keeps the message.
    void SetMessageID(UINT id);
    void SetTextColor(COLORREF color) { m_textColor = color; }
    void SetTextBkColor(COLORREF color) { m_textBackground = color; }
    void SetBkColor(COLORREF color) { m_background = color; }

    const CString& GetMessageText() const { return m_message; }

protected:
    HBRUSH CtlColor(CDC* dc, UINT controlType);
    void OnPaint();
    void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_background = ::GetSysColor(COLOR_WINDOW);
    COLORREF m_textBackground = m_background;
    COLORREF m_textColor = ::GetSysColor(COLOR_WINDOWTEXT);
    CBrush m_brush{m_background};
    CString m_message;
};
