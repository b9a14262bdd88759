#include "framework/frames/FrameWnd.h"

#include <algorithm>

#include "framework/App.h"
#include "framework/frames/ControlBars.h"
#include "framework/frames/View.h"

namespace {

// The first line of a string that need not exist.
CString FirstLineOf(UINT id) {
    CString text;
    text.LoadString(id);
    const int end = text.Find('\n');
    return end < 0 ? text : text.Left(end);
}

HMENU LoadMenuBar(const char* name) {
    return name != nullptr ? ::LoadMenu(AfxFindResourceHandle(name, RT_MENU), name) : nullptr;
}

}  // namespace

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_ACTIVATE()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdate)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::~CFrameWnd() {
    for (CControlBar* bar : m_bars) bar->m_frame = nullptr;
}

BOOL CFrameWnd::Create(const char* className, const char* title, DWORD style, const RECT& rect, CWnd* parent,
                       const char* menuName, DWORD exStyle, CCreateContext* context) {
    // A top-level window takes its menu in the place of an id.
    const auto menu = reinterpret_cast<UINT_PTR>(LoadMenuBar(menuName));
    return CreateEx(exStyle, className, title, style, rect, parent, menu, context);
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    const char* name = MAKEINTRESOURCE(resourceId);
    if (!Create(nullptr, FirstLineOf(resourceId), style, rectDefault, parent, name, 0, context)) return FALSE;
    if (HICON icon = CWinApp::LoadIcon(resourceId)) SetIcon(icon, TRUE);
    LoadAccelTable(name);
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(const char* name) {
    m_accelerators = ::LoadAccelerators(AfxFindResourceHandle(name, RT_ACCELERATOR), name);
    return m_accelerators != nullptr;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.lpszClass == nullptr) {
        cs.lpszClass =
            AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    }
    cs.style |= WS_CLIPCHILDREN;
    return TRUE;
}

int CFrameWnd::OnCreate(CREATESTRUCT* cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    return OnCreateClient(cs, static_cast<CCreateContext*>(cs->lpCreateParams)) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT* /*cs*/, CCreateContext* context) {
    if (context == nullptr || context->m_pNewViewClass == nullptr) return TRUE;
    m_activeView = CView::CreatePane(context->m_pNewViewClass, this, CRect(), AFX_IDW_PANE_FIRST, context);
    return m_activeView != nullptr;
}

void CFrameWnd::OnClose() {
    DestroyWindow();
}

void CFrameWnd::PostNcDestroy() {
    delete this;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
    if (view == m_activeView) return;
    CView* previous = std::exchange(m_activeView, view);
    if (previous != nullptr) previous->OnActivateView(FALSE, view, previous);
    if (view != nullptr && notify) view->OnActivateView(TRUE, view, previous);
}

void CFrameWnd::ActivateFrame(int showCommand) {
    if (showCommand == -1) showCommand = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(showCommand);
    BringWindowToTop();
}

void CFrameWnd::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    if (state == WA_INACTIVE) GetActiveFrame()->RememberFocus();
    CWnd::OnActivate(state, other, minimized);
}

void CFrameWnd::RememberFocus() {
    if (::IsChild(m_hWnd, ::GetFocus())) m_lastFocus = ::GetFocus();
}

void CFrameWnd::OnSetFocus(CWnd* previous) {
    CWnd::OnSetFocus(previous);
    if (::GetFocus() != m_hWnd) return;
    for (HWND next : {std::exchange(m_lastFocus, nullptr), HandleOf(m_activeView)}) {
        if (::IsChild(m_hWnd, next) && ::IsWindowVisible(next) && ::IsWindowEnabled(next)) {
            ::SetFocus(next);
            return;
        }
    }
}

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    if (type != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::RecalcLayout(BOOL /*notify*/) {
    CRect room = GetClientRect();
    for (CControlBar* bar : m_bars) {
        if ((bar->GetStyle() & WS_VISIBLE) == 0) continue;
        const int height = bar->GetBarHeight();
        bar->MoveWindow(room.left, bar->m_atBottom ? room.bottom - height : room.top, room.Width(), height);
        if (bar->m_atBottom) {
            room.bottom -= height;
        } else {
            room.top += height;
        }
    }
    if (CWnd* client = GetDlgItem(AFX_IDW_PANE_FIRST)) {
        client->MoveWindow(room.left, room.top, room.Width(), std::max<int>(room.Height(), 0));
    }
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
    const auto bar = std::ranges::find(m_bars, static_cast<int>(id), &CControlBar::GetDlgCtrlID);
    return bar != m_bars.end() ? *bar : nullptr;
}

void CFrameWnd::UpdateControlBars() {
    for (CControlBar* bar : m_bars) {
        if (bar->m_hWnd != nullptr) bar->OnUpdateCmdUI(this);
    }
}

LRESULT CFrameWnd::OnIdleUpdate(WPARAM, LPARAM) {
    UpdateControlBars();
    return 0;
}

void CFrameWnd::SetMessageText(const char* text) {
    if (auto* bar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR))) {
        bar->SetPaneText(0, text);
    } else if (CFrameWnd* outer = GetParentFrame()) {
        outer->SetMessageText(text);
    }
}

void CFrameWnd::SetMessageText(UINT id) {
    SetMessageText(FirstLineOf(id));
}

void CFrameWnd::OnInitMenuPopup(CMenu* menu, UINT index, BOOL isSystemMenu) {
    CWnd::OnInitMenuPopup(menu, index, isSystemMenu);
    if (!isSystemMenu) menu->UpdateItems(this, m_bAutoMenuEnable);
}

void CFrameWnd::OnMenuSelect(UINT id, UINT flags, HMENU menu) {
    constexpr UINT kMenuClosed = 0xFFFF;
    if (flags == kMenuClosed && menu == nullptr) {
        SetMessageText(AFX_IDS_IDLEMESSAGE);
    } else {
        SetMessageText((flags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU)) != 0 ? CString() : FirstLineOf(id));
    }
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    if (m_activeView != nullptr && m_activeView->OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    // A child frame leaves the application to the frame around it.
    const bool isChild = (GetStyle() & WS_CHILD) != 0;
    return !isChild && AfxGetApp() != nullptr && AfxGetApp()->OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* message) {
    return m_accelerators != nullptr && ::TranslateAccelerator(m_hWnd, m_accelerators, message);
}
