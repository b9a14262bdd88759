/*
 * Runs the manager child window: it builds an optional tool bar on creation, remembers the server
 * it works on, and moves to another server by messages sent to itself and its descendants before
 * and after the switch. The two free functions at the end tell which host a window works on, by
 * way of the manager that contains it, then the active MDI child, then the preferred host.
 */
#include "DT/platform/MgrWnd.h"

#include "DT/platform/Console.h"
#include "DT/platform/DesktopWindow.h"
#include "DT/platform/GenView.h"
#include "framework/Resources.h"
#include "framework/frames/ControlBars.h"

IMPLEMENT_DYNAMIC(CKSGenView, CView)
IMPLEMENT_DYNAMIC(CKSMgrWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CKSMgrWnd, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

// Null means that the bar's window could not be created, which OnCreate turns into a failed
// creation. A text id of 0 leaves that button without text.
std::unique_ptr<CToolBar> CreateToolBar(CFrameWnd& frame, const CToolBarCreateContext& context) {
    auto bar = std::make_unique<CToolBar>();
    if (!bar->Create(&frame)) return nullptr;
    bar->LoadBitmap(context.bitmapId);
    bar->SetButtons(context.commandIds, context.buttonCount);
    for (int i = 0; i < context.buttonCount; ++i) {
        if (context.textIds[i] != 0) bar->SetButtonText(i, LoadText(context.textIds[i]));
    }
    return bar;
}

const CKSMgrWnd* ManagerFor(const CWnd* window) {
    if (const CKSMgrWnd* const manager = CKSMgrWnd::Containing(window)) return manager;
    const CKSDesktopWindow* const desktop = ksGetDesktopWindow();
    // The desktop pointer is set in the constructor, so the handle is checked before the window is
    // asked for its active child. The cast gives null when that child is not a manager.
    return desktop && desktop->GetSafeHwnd() ? dynamic_cast<CKSMgrWnd*>(desktop->MDIGetActive()) : nullptr;
}

}  // namespace

CKSMgrWnd::CKSMgrWnd() : m_activeServer(ksGetPreferedHost()), m_activeServerType(ksGetPreferedHostType()) {}

CKSMgrWnd::~CKSMgrWnd() = default;

CKSMgrWnd* CKSMgrWnd::Containing(const CWnd* window) {
    // The walk starts at the window itself, so a manager contains itself. FromHandlePermanent
    // makes no temporary objects, and a handle without a C++ object is just passed over.
    for (HWND at = window ? window->GetSafeHwnd() : nullptr; at; at = ::GetParent(at)) {
        if (auto* const manager = dynamic_cast<CKSMgrWnd*>(FromHandlePermanent(at))) return manager;
    }
    return nullptr;
}

DMFilterStruct* CKSMgrWnd::GetDMFilter() const {
    const CKSDesktopWindow* const desktop = ksGetDesktopWindow();
    return desktop ? desktop->GetDMFilter() : nullptr;
}

CWnd* CKSMgrWnd::GetToolBarWnd() const {
    return m_toolBar.get();
}

void CKSMgrWnd::SetActiveServer(const char* server, BOOL preferred) {
    m_activeServer = server;
    // Without the preferred flag the change stays in this window, and the stored host is
    // untouched.
    if (preferred) ksSetPreferedHost(m_activeServer);
}

// The type of the preferred server follows from its name.
void CKSMgrWnd::SetActiveServerType(ServerType type, BOOL /*preferred*/) {
    m_activeServerType = type;
}

// Moves the window to another server. A non-zero answer from this window to WM_MGR_SERVER_CHANGING
// stops the move before anything has changed; descendants are told but their answers are not
// collected. The name travels as a pointer into the caller's string, which holds because these
// messages are sent and not posted.
bool CKSMgrWnd::ChangeServer(const CString& server, ServerType type) {
    const auto name = reinterpret_cast<WPARAM>(server.GetString());
    const auto typeCode = static_cast<LPARAM>(type);
    if (SendMessage(WM_MGR_SERVER_CHANGING, name, typeCode) != 0) return false;
    SendMessageToDescendants(WM_MGR_SERVER_CHANGING, name, typeCode);
    // Set between the two rounds: handlers of the first message still read the old server from
    // this window, handlers of the second read the new one.
    SetActiveServer(server, TRUE);
    SetActiveServerType(type, TRUE);
    SendMessage(WM_MGR_SERVER_CHANGE, name, typeCode);
    SendMessageToDescendants(WM_MGR_SERVER_CHANGE, name, typeCode);
    return true;
}

// One menu serves every type of server: the update handlers disable what does not apply.
void CKSMgrWnd::SwitchMenu(ServerType /*type*/) {
    GetMDIFrame()->UpdateControlBars();
}

int CKSMgrWnd::OnCreate(CREATESTRUCT* create) {
    if (CMDIChildWnd::OnCreate(create) == -1) return -1;
    CToolBarCreateContext context;
    OnCreateToolBar(&context);
    // A context that still counts no tool bars means a window without one, which is not an error.
    if (context.toolBarCount == 0) return 0;
    m_toolBar = CreateToolBar(*this, context);
    return m_toolBar ? 0 : -1;
}

void CKSMgrWnd::OnClose() {
    // Settings are saved first because the base handler goes on to destroy the window.
    SaveSettings();
    CMDIChildWnd::OnClose();
}

CString ksGetMDIChildHost(const CWnd* window) {
    const CKSMgrWnd* const manager = ManagerFor(window);
    return manager ? manager->GetActiveServer() : ksGetPreferedHost();
}

ServerType ksGetMDIChildHostType(const CWnd* window) {
    const CKSMgrWnd* const manager = ManagerFor(window);
    return manager ? manager->GetActiveServerType() : ksGetPreferedHostType();
}
