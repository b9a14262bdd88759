#include "framework/App.h"

#include <shlwapi.h>

#include "framework/Failure.h"
#include "framework/Registry.h"
#include "framework/ScopeExit.h"

namespace {

CWinApp* g_app = nullptr;
bool g_idleWorkDue = true;

// The child window of an MDI frame that holds this window, or null.
HWND MdiChildOf(HWND window) {
    for (HWND at = window; at != nullptr; at = ::GetParent(at)) {
        const HWND parent = ::GetParent(at);
        char name[16] = "";
        if (parent != nullptr && ::GetClassName(parent, name, sizeof name) > 0 && ::lstrcmpiA(name, "MDIClient") == 0)
            return at;
        if ((::GetWindowLong(at, GWL_STYLE) & WS_CHILD) == 0) break;
    }
    return nullptr;
}

// A key waits in the queue for the window that had the focus when it was pressed. When another window of the frame
// has come to the front meanwhile, as one does that opens, the key goes to the window that has the focus now: in the
// window behind it would tick or move unseen, and could take the focus away from the window in front.
bool PassOnKeyForWindowBehind(const MSG& message) {
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
    const HWND child = MdiChildOf(message.hwnd);
    const HWND focus = ::GetFocus();
    if (child == nullptr || focus == nullptr || focus == child || ::IsChild(child, focus)) return false;
    if (::IsWindowVisible(focus) && ::IsWindowEnabled(focus))
        ::PostMessage(focus, message.message, message.wParam, message.lParam);
    return true;
}

bool IsAlt(WPARAM key) {
    return key == VK_MENU || key == VK_LMENU || key == VK_RMENU;
}

// The key last pressed with Alt since Alt went down, or 0.
UINT g_keyWithAlt = 0;

// The default window procedure opens the menu bar when Alt is let go with no other key pressed since it went down,
// and it learns of the keys between only from those that reach it. A control that takes a chord with Alt and keeps it
// from the default procedure, as the edit of a combo box does with Alt+Down, makes the release look like a lone tap:
// the menu bar would take the keys meant for the control. So before Alt's release the default procedure is shown the
// release of the key pressed with it, as it sees when that key is let go first; a release carries no command.
void EndChordWithAlt(const MSG& message) {
    const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    const bool up = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
    if (!down && !up) return;
    if (IsAlt(message.wParam)) {
        if (down) g_keyWithAlt = 0;
        if (up && g_keyWithAlt != 0) {
            constexpr LPARAM kReleasedWithAlt = static_cast<LPARAM>(0xE0000001);
            ::DefWindowProc(message.hwnd, WM_SYSKEYUP, std::exchange(g_keyWithAlt, 0), kReleasedWithAlt);
        }
    } else if (message.message == WM_SYSKEYDOWN && (HIWORD(message.lParam) & KF_ALTDOWN) != 0) {
        g_keyWithAlt = static_cast<UINT>(message.wParam);
    }
}

bool PreTranslate(MSG& message) {
    EndChordWithAlt(message);
    if (PassOnKeyForWindowBehind(message)) return true;
    for (HWND window = message.hwnd; window != nullptr; window = ::GetParent(window)) {
        CWnd* object = CWnd::FromHandlePermanent(window);
        if (object != nullptr && object->PreTranslateMessage(&message)) return true;
        if ((::GetWindowLong(window, GWL_STYLE) & WS_CHILD) == 0) break;
    }
    return false;
}

// Paints and caret blinks change no command's state.
bool CallsForIdleWork(const MSG& message) {
    constexpr UINT kSystemTimer = 0x0118;
    return message.message != WM_PAINT && message.message != kSystemTimer && message.message != WM_MOUSEMOVE;
}

}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* name) : m_pszAppName(name), m_previous(std::exchange(g_app, this)) {
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
}

CWinApp::~CWinApp() {
    g_app = m_previous;
}

int CWinApp::Main() {
    try {
        if (!InitInstance()) {
            ExitInstance();
            return EXIT_FAILURE;
        }
        const ScopedValue running{m_running, true};
        while (m_pMainWnd != nullptr && AfxPumpMessage()) {
        }
        return ExitInstance();
    } catch (...) {
        ReportCurrentException();
        return EXIT_FAILURE;
    }
}

void CWinApp::OnIdle() {
    if (m_pMainWnd != nullptr) m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
}

void CWinApp::OnWindowDestroyed(const CWnd& window) {
    if (&window != m_pMainWnd) return;
    m_pMainWnd = nullptr;
    if (m_running) ::PostQuitMessage(0);
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd != nullptr) m_pMainWnd->SendMessage(WM_CLOSE);
}

CString CWinApp::GetProfileKey(const char* section) const {
    return "Software\\" + (m_company.IsEmpty() ? m_company : m_company + '\\') + m_pszAppName + '\\' + section;
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* fallback) const {
    return RegKey::Open(HKEY_CURRENT_USER, GetProfileKey(section)).ReadText(entry).value_or(fallback);
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) const {
    if (entry == nullptr) return ::SHDeleteKey(HKEY_CURRENT_USER, GetProfileKey(section)) == ERROR_SUCCESS;
    const RegKey key = RegKey::Create(HKEY_CURRENT_USER, GetProfileKey(section));
    return value != nullptr ? key.WriteText(entry, value) : key.DeleteValue(entry);
}

HICON CWinApp::LoadIcon(UINT id) {
    return ::LoadIcon(AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_GROUP_ICON), MAKEINTRESOURCE(id));
}

HCURSOR CWinApp::LoadCursor(UINT id) {
    return ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_GROUP_CURSOR), MAKEINTRESOURCE(id));
}

CWinApp* AfxGetApp() {
    return g_app;
}

CWnd* AfxGetMainWnd() {
    return g_app != nullptr ? g_app->m_pMainWnd : nullptr;
}

const char* AfxGetAppName() {
    return g_app != nullptr ? g_app->m_pszAppName : "";
}

void AfxDoIdleWork() {
    g_idleWorkDue = false;
    if (g_app != nullptr) g_app->OnIdle();
    // A handler further up the stack may still hold one of them.
    if (!IsHandlingMessage()) {
        CWnd::DeleteTempMap();
        CMenu::DeleteTempMap();
    }
}

void AfxDispatchMessage(MSG& message) {
    try {
        if (!PreTranslate(message)) {
            ::TranslateMessage(&message);
            ::DispatchMessage(&message);
        }
    } catch (...) {
        ReportCurrentException();
    }
    if (CallsForIdleWork(message)) g_idleWorkDue = true;
}

BOOL AfxPumpMessage() {
    MSG message;
    if (g_idleWorkDue && !::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) AfxDoIdleWork();
    if (::GetMessage(&message, nullptr, 0, 0) <= 0) return FALSE;
    AfxDispatchMessage(message);
    return TRUE;
}

void AfxPumpWaitingMessages() {
    MSG message;
    while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) return ::PostQuitMessage(static_cast<int>(message.wParam));
        AfxDispatchMessage(message);
    }
}

int AfxMessageBox(const char* text, UINT type, UINT /*helpId*/) {
    if ((type & MB_ICONMASK) == 0) {
        const UINT buttons = type & MB_TYPEMASK;
        type |= buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? MB_ICONQUESTION : MB_ICONEXCLAMATION;
    }
    HWND focus = ::GetFocus();
    const int answer = ::MessageBox(GetModalOwner(nullptr), text, AfxGetAppName(), type);
    if (::IsChild(::GetActiveWindow(), focus) && ::IsWindowEnabled(focus)) ::SetFocus(focus);
    return answer;
}

int AfxMessageBox(UINT textId, UINT type, UINT helpId) {
    return AfxMessageBox(LoadText(textId), type, helpId);
}

HWND GetModalOwner(const CWnd* parent) {
    HWND window = HandleOf(parent);
    if (window == nullptr) window = ::GetActiveWindow();
    if (window == nullptr) window = HandleOf(AfxGetMainWnd());
    window = ::GetAncestor(window, GA_ROOT);
    // A disabled window has a modal one in front of it already.
    return window == nullptr || ::IsWindowEnabled(window) ? window : ::GetLastActivePopup(window);
}

CModalScope::CModalScope(const CWnd* parent)
    : m_owner(GetModalOwner(parent)), m_focus(::GetFocus()), m_disabled(::IsWindowEnabled(m_owner)) {
    if (m_disabled) ::EnableWindow(m_owner, FALSE);
}

void CModalScope::EnableOwner() {
    if (std::exchange(m_disabled, false)) ::EnableWindow(m_owner, TRUE);
}

void CModalScope::Close(CWnd& modal) {
    EnableOwner();
    if (m_owner != nullptr && ::GetActiveWindow() == modal.m_hWnd) ::SetActiveWindow(m_owner);
    modal.DestroyWindow();
    if (::IsChild(m_owner, m_focus) && ::IsWindowEnabled(m_focus)) ::SetFocus(m_focus);
}
