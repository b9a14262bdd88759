#include "framework/frames/FormView.h"

#include "framework/Dialog.h"
#include "framework/Resources.h"
#include "framework/controls/Button.h"

IMPLEMENT_DYNAMIC(CFormView, CView)

CFormView::CFormView(UINT templateId) : m_templateId(templateId) {}

BOOL CFormView::Create(const char* /*className*/, const char* /*text*/, DWORD style, const RECT& rect, CWnd* parent,
                       UINT id, CCreateContext* /*context*/) {
    // A window that refuses its creation takes the view with it; without a template there is no window to do so.
    const bool hasTemplate = !LoadResourceData(MAKEINTRESOURCE(m_templateId), RT_DIALOG).empty();
    if (!CreateFromTemplate(*this, m_templateId, HandleOf(parent))) {
        if (!hasTemplate) PostNcDestroy();
        return FALSE;
    }
    SetDlgCtrlID(static_cast<int>(id));
    LeaveRoomForLabelInk(m_hWnd);
    ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    MoveWindow(&rect, FALSE);
    if ((style & WS_VISIBLE) != 0) ShowWindow(SW_SHOWNA);
    return TRUE;
}

void CFormView::OnInitialUpdate() {
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

void CFormView::OnDraw(CDC* /*dc*/) {}
