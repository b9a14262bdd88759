#include "DT/explorer/info/MessageLabel.h"

#include "DT/common/ListDecoration.h"
#include "DT/explorer/info/ReportIds.h"
#include "framework/Resources.h"

BEGIN_MESSAGE_MAP(CCustomStaticLabel, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_PAINT()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CCustomStaticLabel::CCustomStaticLabel() : m_message(LoadText(IDS_REPORT_NOTHING_TO_LIST)) {}

CCustomStaticLabel::~CCustomStaticLabel() = default;

void CCustomStaticLabel::SetMessageID(UINT id) {
    if (id != 0) m_message = LoadText(id);
}

HBRUSH CCustomStaticLabel::CtlColor(CDC* dc, UINT) {
    dc->SetTextColor(m_textColor);
    dc->SetBkColor(m_textBackground);
    return m_brush;
}

void CCustomStaticLabel::OnPaint() {
    Default();
    CRect area;
    GetWindowRect(&area);
    ScreenToClient(&area);
    CClientDC dc(this);
    DrawListMessage(dc, area, m_message, m_textColor, m_textBackground);
}

void CCustomStaticLabel::OnSysColorChange() {
    m_brush.CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
}
