#include "framework/frames/MdiFrame.h"

#include "framework/App.h"

namespace {

constexpr UINT kFirstSystemCommand = SC_SIZE;
constexpr UINT kLastCommand = 0xFFFE;

HMENU WindowMenuOf(HMENU menuBar) {
    for (int position = 0; position < ::GetMenuItemCount(menuBar); ++position) {
        HMENU menu = ::GetSubMenu(menuBar, position);
        for (UINT id = ID_WINDOW_ARRANGE; menu != nullptr && id <= ID_WINDOW_TILE_VERT; ++id) {
            if (::GetMenuState(menu, id, MF_BYCOMMAND) != static_cast<UINT>(-1)) return menu;
        }
    }
    return nullptr;
}

LRESULT SendAbout(HWND client, UINT message, const CWnd* child) {
    return ::SendMessage(client, message, reinterpret_cast<WPARAM>(HandleOf(child)), 0);
}

}  // namespace

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_COMMAND_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnWindowCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateWindowCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kFirstSystemCommand, kLastCommand, &CMDIFrameWnd::OnUpdateSystemCommand)
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::OnCreateClient(CREATESTRUCT* /*cs*/, CCreateContext* /*context*/) {
    CLIENTCREATESTRUCT client{WindowMenuOf(::GetMenu(m_hWnd)), AFX_IDM_FIRST_MDICHILD};
    m_hWndMDIClient =
        ::CreateWindowEx(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                         m_hWnd, reinterpret_cast<HMENU>(AFX_IDW_PANE_FIRST), AfxGetInstanceHandle(), &client);
    return m_hWndMDIClient != nullptr;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The system would stretch the client over the bars.
    return message == WM_SIZE ? 0 : ::DefFrameProc(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
    if (maximized != nullptr) *maximized = FALSE;
    if (m_hWndMDIClient == nullptr) return nullptr;
    const LRESULT active = ::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized));
    return dynamic_cast<CMDIChildWnd*>(FromHandlePermanent(reinterpret_cast<HWND>(active)));
}

void CMDIFrameWnd::MDIActivate(CWnd* child) {
    SendAbout(m_hWndMDIClient, WM_MDIACTIVATE, child);
}

void CMDIFrameWnd::MDIMaximize(CWnd* child) {
    SendAbout(m_hWndMDIClient, WM_MDIMAXIMIZE, child);
}

void CMDIFrameWnd::MDIRestore(CWnd* child) {
    SendAbout(m_hWndMDIClient, WM_MDIRESTORE, child);
}

void CMDIFrameWnd::MDICascade() {
    ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

void CMDIFrameWnd::MDITile(int type) {
    ::SendMessage(m_hWndMDIClient, WM_MDITILE, type, 0);
}

void CMDIFrameWnd::MDIIconArrange() {
    ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CFrameWnd* child = MDIGetActive();
    return child != nullptr ? child : this;
}

void CMDIFrameWnd::UpdateControlBars() {
    CFrameWnd::UpdateControlBars();
    if (CWnd* client = FromHandle(m_hWndMDIClient))
        client->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, FALSE);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    CMDIChildWnd* child = MDIGetActive();
    if (child != nullptr && child->OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* message) {
    return CFrameWnd::PreTranslateMessage(message) || ::TranslateMDISysAccel(m_hWndMDIClient, message);
}

void CMDIFrameWnd::OnWindowCommand(UINT id) {
    switch (id) {
        case ID_WINDOW_CASCADE: return MDICascade();
        case ID_WINDOW_TILE_HORZ: return MDITile(MDITILE_HORIZONTAL);
        case ID_WINDOW_TILE_VERT: return MDITile(MDITILE_VERTICAL);
        default: return MDIIconArrange();
    }
}

void CMDIFrameWnd::OnUpdateWindowCommand(CCmdUI* ui) {
    ui->Enable(MDIGetActive() != nullptr);
}

// The system looks after the list of children and the menu of a maximized one.
void CMDIFrameWnd::OnUpdateSystemCommand(CCmdUI* ui) {
    ui->m_bEnableChanged = TRUE;
}

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_MDIACTIVATE, &CMDIChildWnd::OnActivationMessage)
END_MESSAGE_MAP()

BOOL CMDIChildWnd::Create(const char* className, const char* title, DWORD style, const RECT& rect, CMDIFrameWnd* parent,
                          CCreateContext* context) {
    if (parent == nullptr) parent = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (parent == nullptr) {
        PostNcDestroy();
        return FALSE;
    }
    if (className == nullptr) {
        // Redrawn whole when its size changes: a child that a closing one leaves maximised must not keep the old
        // pixels that were moved along with it.
        className = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                        ::GetSysColorBrush(COLOR_BTNFACE),
                                        reinterpret_cast<HICON>(parent->SendMessage(WM_GETICON, ICON_BIG)));
    }
    return CreateEx(WS_EX_MDICHILD, className, title, style | WS_CHILD | WS_CLIPSIBLINGS, rect,
                    FromHandle(parent->m_hWndMDIClient), 0, context);
}

// The system wraps an MDI child's creation parameter in a record of its own.
int CMDIChildWnd::OnCreate(CREATESTRUCT* cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    const auto* mdi = static_cast<const MDICREATESTRUCT*>(cs->lpCreateParams);
    return OnCreateClient(cs, mdi != nullptr ? reinterpret_cast<CCreateContext*>(mdi->lParam) : nullptr) ? 0 : -1;
}

BOOL CMDIChildWnd::DestroyWindow() {
    if (m_hWnd == nullptr) return FALSE;
    MDIDestroy();
    return TRUE;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefMDIChildProc(m_hWnd, message, wParam, lParam);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    return FindAncestor<CMDIFrameWnd>();
}

void CMDIChildWnd::MDIActivate() {
    SendAbout(::GetParent(m_hWnd), WM_MDIACTIVATE, this);
}

void CMDIChildWnd::MDIMaximize() {
    SendAbout(::GetParent(m_hWnd), WM_MDIMAXIMIZE, this);
}

void CMDIChildWnd::MDIRestore() {
    SendAbout(::GetParent(m_hWnd), WM_MDIRESTORE, this);
}

void CMDIChildWnd::MDIDestroy() {
    SendAbout(::GetParent(m_hWnd), WM_MDIDESTROY, this);
}

// A child that comes to the front of a maximized one is maximized too.
void CMDIChildWnd::ActivateFrame(int showCommand) {
    BOOL maximized = FALSE;
    GetMDIFrame()->MDIGetActive(&maximized);
    CFrameWnd::ActivateFrame(showCommand == -1 && maximized ? SW_SHOWMAXIMIZED : showCommand);
    MDIActivate();
    ::SendMessage(::GetParent(m_hWnd), WM_MDIREFRESHMENU, 0, 0);
}

LRESULT CMDIChildWnd::OnActivationMessage(WPARAM deactivated, LPARAM activated) {
    CWnd* next = FromHandle(reinterpret_cast<HWND>(activated));
    if (next != this) RememberFocus();
    OnMDIActivate(next == this, next, FromHandle(reinterpret_cast<HWND>(deactivated)));
    return 0;
}

void CMDIChildWnd::OnMDIActivate(BOOL /*activate*/, CWnd* /*activated*/, CWnd* /*deactivated*/) {}
