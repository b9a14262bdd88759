/*
 * Ties a child window to its parent frame and gives derived views virtual calls to fill in.
 * WindowProc sees the messages first: focus, clicks and destruction update the frame's active
 * view, and WM_INITIALUPDATE leads through OnInitialUpdate to OnUpdate, which invalidates the
 * window so that WM_PAINT reaches OnDraw. The control views put in a system window class and leave
 * painting to it. A view is deleted by its own PostNcDestroy, so a pointer to it is good only
 * while its window exists.
 */
#include "framework/frames/View.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CView* CView::CreatePane(CRuntimeClass* viewClass, CWnd* parent, const RECT& rect, UINT id, CCreateContext* context) {
    if (!viewClass->IsDerivedFrom(RUNTIME_CLASS(CView))) return nullptr;
    auto* view = static_cast<CView*>(viewClass->CreateObject());
    // A view whose window cannot be created deletes itself.
    if (view == nullptr || !view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, id, context)) {
        return nullptr;
    }
    view->SendMessage(WM_INITIALUPDATE);
    return view;
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    // A control view has filled in its class by now, so this default serves the views that name
    // none.
    if (cs.lpszClass == nullptr) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                           ::GetSysColorBrush(COLOR_WINDOW));
    }
    cs.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return TRUE;
}

void CView::PostNcDestroy() {
    // Nothing may touch the members after this, which is why the object has to come from the heap.
    delete this;
}

// The frame's active view is kept right here, whatever handlers a derived view has for these messages.
LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const bool concernsFrame = message == WM_MOUSEACTIVATE || message == WM_SETFOCUS || message == WM_DESTROY;
    if (CFrameWnd* frame = concernsFrame ? GetParentFrame() : nullptr) {
        if (message == WM_SETFOCUS) frame->SetActiveView(this, FALSE);
        // Done while the object still exists, or the frame would be left with a pointer to a
        // deleted view.
        if (message == WM_DESTROY && frame->GetActiveView() == this) frame->SetActiveView(nullptr);
        if (message == WM_MOUSEACTIVATE) {
            // Straight to the frame: of views that lie inside each other, only the innermost was clicked.
            const LRESULT answer = frame->SendMessage(message, wParam, lParam);
            if (answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT) ActivateByClick(*frame);
            return answer;
        }
    }
    if (message == WM_INITIALUPDATE) OnInitialUpdate();
    return CWnd::WindowProc(message, wParam, lParam);
}

void CView::ActivateByClick(CFrameWnd& frame) {
    if (frame.GetActiveView() != this) {
        // The frame switches views here; the other branch handles a view that is already active
        // but has lost the focus to a window outside it. Focus in a child of the view stays where
        // it is.
        frame.SetActiveView(this);
    } else if (::GetFocus() != m_hWnd && !::IsChild(m_hWnd, ::GetFocus())) {
        OnActivateView(TRUE, this, this);
    }
}

void CView::OnActivateView(BOOL activate, CView* /*activated*/, CView* /*deactivated*/) {
    if (activate && IsWindowVisible()) SetFocus();
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* /*sender*/, LPARAM /*hint*/, CObject* /*hintObject*/) {
    Invalidate();
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnDraw(&dc);
}

IMPLEMENT_DYNAMIC(CCtrlView, CView)

BEGIN_MESSAGE_MAP(CCtrlView, CView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CCtrlView::CCtrlView(const char* className, DWORD style) : m_className(className), m_defaultStyle(style) {}

BOOL CCtrlView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.lpszClass = m_className;
    cs.style |= m_defaultStyle;
    return CView::PreCreateWindow(cs);
}

// The control paints itself.
void CCtrlView::OnPaint() {
    // No CPaintDC here: BeginPaint would validate the update region, and the control would then
    // find nothing to paint.
    Default();
}

void CCtrlView::OnDraw(CDC* /*dc*/) {}

IMPLEMENT_DYNCREATE(CListView, CCtrlView)

CListView::CListView() : CCtrlView(WC_LISTVIEWA, 0) {}

CListCtrl& CListView::GetListCtrl() const {
    // Refreshed on each call, because the window is created after the object and the list wrapper
    // has no window of its own.
    m_list.m_hWnd = m_hWnd;
    return m_list;
}
