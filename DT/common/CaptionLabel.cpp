#include "DT/common/CaptionLabel.h"

BEGIN_MESSAGE_MAP(CCaptionLabel, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CCaptionLabel::CCaptionLabel() {
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof m_fontDescription, &m_fontDescription);
    m_font.CreateFontIndirect(&m_fontDescription);
}

void CCaptionLabel::SetBkColor(COLORREF color) {
    m_background.DeleteObject();
    m_background.CreateSolidBrush(color);
}

void CCaptionLabel::SetFontWeight(int weight) {
    m_fontDescription.lfWeight = weight;
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&m_fontDescription);
    SetFont(&m_font, TRUE);
}

HBRUSH CCaptionLabel::CtlColor(CDC* dc, UINT kind) {
    if (kind == CTLCOLOR_STATIC) {
        dc->SetTextColor(m_textColor);
        dc->SetBkMode(TRANSPARENT);
    }
    return m_background.GetSafeHandle() != nullptr ? m_background : ::GetSysColorBrush(COLOR_WINDOW);
}
