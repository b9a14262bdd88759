/*
 * Fills a view with one property list and lets that list act for it: the list gets the view's
 * whole area, its focus, and the commands the view itself leaves unhandled. When the list reports
 * a selected object, the view sends the report on under its own window handle. Size, focus and
 * command handling test the list's handle first, because they can run before OnCreate has made the
 * list.
 */
#include "DT/devviews/views/PropertyListView.h"

namespace {

constexpr UINT kListId = 101;

}  // namespace

IMPLEMENT_DYNCREATE(CKSListView, CView)

BEGIN_MESSAGE_MAP(CKSListView, CView)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_COMMAND_EX(ID_NEXT_PANE, &CKSListView::OnSwitchPane)
    ON_COMMAND_EX(ID_PREV_PANE, &CKSListView::OnSwitchPane)
    ON_NOTIFY_EX(DTN_OBJECT_SELECTED, 0, &CKSListView::OnObjectSelected)
END_MESSAGE_MAP()

int CKSListView::OnCreate(CREATESTRUCT* create) {
    if (CView::OnCreate(create) == -1) return -1;
    CRect client;
    GetClientRect(&client);
    // The list takes over the view's own style bits; only the list type is replaced, by the report
    // type.
    const DWORD style =
        (GetStyle() & ~LVS_TYPEMASK) | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE | LVS_SHAREIMAGELISTS;
    if (!m_list.Create(style | WS_VISIBLE, client, this, kListId)) return -1;
    m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    return 0;
}

BOOL CKSListView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    if (CView::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    return m_list.GetSafeHwnd() && m_list.OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CKSListView::OnObjectSelected(UINT, NMHDR* header, LRESULT*) {
    if (header->hwndFrom != m_list.GetSafeHwnd()) return FALSE;
    ReportObject(*this, *reinterpret_cast<NMOBJECTSELECTED*>(header));
    return TRUE;
}

// The base class is skipped in one case only: activation while the list already has the focus.
// Deactivation is passed on every time.
void CKSListView::OnActivateView(BOOL activate, CView* view, CView* previous) {
    if (!activate || ::GetFocus() != m_list.GetSafeHwnd()) CView::OnActivateView(activate, view, previous);
}

// Focus that comes from the list stays with the view. Handing it straight back would keep the list
// from ever giving it up to its parent.
void CKSListView::OnSetFocus(CWnd* previous) {
    if (!m_list.GetSafeHwnd()) {
        Default();
    } else if (previous != &m_list) {
        m_list.SetFocus();
    }
}

void CKSListView::OnSize(UINT, int width, int height) {
    Default();
    if (m_list.GetSafeHwnd()) ::SetWindowPos(m_list.GetSafeHwnd(), HWND_TOP, 0, 0, width, height, SWP_SHOWWINDOW);
}

BOOL CKSListView::OnEraseBkgnd(CDC*) {
    return FALSE;
}

// Having a handler keeps the commands enabled; the frame carries them out.
BOOL CKSListView::OnSwitchPane(UINT) {
    return FALSE;
}
