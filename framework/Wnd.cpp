// Creating windows, tying them to their objects, and the plain wrappers. Message dispatch is in WndMessages.cpp.
#include "framework/Wnd.h"

#include <algorithm>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "framework/App.h"
#include "framework/Failure.h"
#include "framework/Resources.h"

namespace {

// Never destroyed: static window objects of other modules may outlive this one's statics.
auto& g_attached = *new std::unordered_map<HWND, CWnd*>;
auto& g_borrowers = *new std::unordered_map<HWND, CWnd>;

CCreationHook* g_creationHook = nullptr;

}  // namespace

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CWnd::~CWnd() {
    if (m_ownsWindow) CWnd::DestroyWindow();
    if (m_hWnd != nullptr) UnsubclassWindow();
}

CWnd* CWnd::FromHandle(HWND window) {
    if (window == nullptr) return nullptr;
    if (CWnd* attached = FromHandlePermanent(window)) return attached;
    CWnd& borrower = g_borrowers[window];
    borrower.m_hWnd = window;
    return &borrower;
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    const auto found = g_attached.find(window);
    return found != g_attached.end() ? found->second : nullptr;
}

void CWnd::DeleteTempMap() {
    std::erase_if(g_borrowers, [](const auto& entry) { return !::IsWindow(entry.first); });
}

BOOL CWnd::Create(const char* className, const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext* context) {
    return CreateEx(0, className, text, style | WS_CHILD, rect, parent, id, context);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* text, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, void* param) {
    // Unsigned, because a frame's default rectangle holds CW_USEDEFAULT.
    const auto extent = [](UINT from, UINT to) { return static_cast<int>(to - from); };
    return CreateEx(exStyle, className, text, style, rect.left, rect.top, extent(rect.left, rect.right),
                    extent(rect.top, rect.bottom), HandleOf(parent), reinterpret_cast<HMENU>(id), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* text, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, void* param) {
    CREATESTRUCT cs{param, AfxGetInstanceHandle(),   idOrMenu, parent,    height, width, y,
                    x,     static_cast<LONG>(style), text,     className, exStyle};
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }

    std::optional<CCreationHook> hook{*this};
    HWND window = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                   cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // A window that refused its own WM_CREATE has said why, and its object may be gone by now.
    if (!hook->HasAttached()) {
        const DWORD error = GetLastError();
        hook.reset();  // or it would take the message box
        ReportFailure(FormatString("A window could not be created (system error %lu).", error));
        PostNcDestroy();
    }
    return window != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.lpszClass == nullptr) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == nullptr) return FALSE;
    // Only a subclassed window tells its object that it is gone.
    return ::DestroyWindow(m_superProcedure != nullptr ? m_hWnd : Detach());
}

BOOL CWnd::Attach(HWND window) {
    if (window == nullptr || m_hWnd != nullptr || !g_attached.emplace(window, this).second) return FALSE;
    m_hWnd = window;
    return TRUE;
}

HWND CWnd::Detach() {
    if (FromHandlePermanent(m_hWnd) == this) g_attached.erase(m_hWnd);
    m_superProcedure = nullptr;
    m_ownsWindow = false;
    return std::exchange(m_hWnd, nullptr);
}

BOOL CWnd::SubclassWindow(HWND window) {
    if (!Attach(window)) return FALSE;
    PreSubclassWindow();
    m_superProcedure =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    return SubclassWindow(::GetDlgItem(HandleOf(parent), static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow() {
    if (m_superProcedure != nullptr) {
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superProcedure));
    }
    return Detach();
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL onlyAttached) const {
    if (m_hWnd == nullptr) return;

    // Gathered first, because a receiver may create or destroy windows.
    std::vector<HWND> receivers;
    const auto gather = [&](const auto& self, HWND parent) -> void {
        for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!onlyAttached || g_attached.contains(child)) receivers.push_back(child);
            if (deep) self(self, child);
        }
    };
    gather(gather, m_hWnd);
    for (HWND receiver : receivers) ::SendMessage(receiver, message, wParam, lParam);
}

CString CWnd::GetWindowText() const {
    const int length = GetWindowTextLength();
    CString text;
    ::GetWindowText(m_hWnd, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer();
    return text;
}

BOOL CWnd::ModifyLong(int index, DWORD remove, DWORD add, UINT flags) {
    const DWORD before = ::GetWindowLong(m_hWnd, index);
    const DWORD after = (before & ~remove) | add;
    if (after == before) return FALSE;
    ::SetWindowLong(m_hWnd, index, static_cast<LONG>(after));
    if (flags != 0) SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

CRect CWnd::GetClientRect() const {
    CRect rect;
    ::GetClientRect(m_hWnd, &rect);
    return rect;
}

CRect CWnd::GetWindowRect() const {
    CRect rect;
    ::GetWindowRect(m_hWnd, &rect);
    return rect;
}

CRect CWnd::GetRectInParent() const {
    CRect rect = GetWindowRect();
    if ((GetStyle() & WS_CHILD) != 0) GetParent()->ScreenToClient(&rect);
    return rect;
}

void CWnd::CenterWindow(const CWnd* other) {
    const bool isChild = (GetStyle() & WS_CHILD) != 0;
    if (other == nullptr) other = isChild ? GetParent() : GetWindow(GW_OWNER);

    MONITORINFO monitor{.cbSize = sizeof monitor};
    ::GetMonitorInfo(::MonitorFromWindow(other != nullptr ? other->m_hWnd : m_hWnd, MONITOR_DEFAULTTOPRIMARY),
                     &monitor);
    const CRect screen = monitor.rcWork;
    const bool overOther = other != nullptr && (isChild || (other->IsWindowVisible() && !other->IsIconic()));
    const CPoint middle = (overOther ? other->GetWindowRect() : screen).CenterPoint();

    const CSize size = GetWindowRect().Size();
    CPoint corner{std::max(screen.left, std::min(middle.x - size.cx / 2, screen.right - size.cx)),
                  std::max(screen.top, std::min(middle.y - size.cy / 2, screen.bottom - size.cy))};
    if (isChild) GetParent()->ScreenToClient(&corner);
    SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CWnd* CWnd::SetParent(CWnd* parent) {
    return FromHandle(::SetParent(m_hWnd, HandleOf(parent)));
}

BOOL CWnd::IsChild(const CWnd* window) const {
    return ::IsChild(m_hWnd, HandleOf(window));
}

CString CWnd::GetDlgItemText(int id) const {
    const CWnd* control = GetDlgItem(id);
    return control != nullptr ? control->GetWindowText() : CString{};
}

int CWnd::GetCheckedRadioButton(int first, int last) const {
    for (int id = first; id <= last; ++id) {
        if (IsDlgButtonChecked(id) != BST_UNCHECKED) return id;
    }
    return 0;
}

void CWnd::EnableDlgItems(std::initializer_list<int> ids, bool enable) {
    for (const int id : ids) ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

void CWnd::ShowDlgItems(std::initializer_list<int> ids, bool show) {
    for (const int id : ids) ::ShowWindow(::GetDlgItem(m_hWnd, id), show ? SW_SHOW : SW_HIDE);
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
    return ::MessageBox(GetModalOwner(this), text, caption != nullptr ? caption : AfxGetAppName(), type);
}

CCreationHook::CCreationHook(CWnd& window)
    : m_window(&window), m_hook(::SetWindowsHookEx(WH_CBT, &Hook, nullptr, ::GetCurrentThreadId())) {
    g_creationHook = this;
}

CCreationHook::~CCreationHook() {
    Unhook();
}

void CCreationHook::Unhook() {
    if (m_hook != nullptr) ::UnhookWindowsHookEx(std::exchange(m_hook, nullptr));
    if (g_creationHook == this) g_creationHook = nullptr;
}

LRESULT CALLBACK CCreationHook::Hook(int code, WPARAM wParam, LPARAM lParam) noexcept {
    const LRESULT result = ::CallNextHookEx(nullptr, code, wParam, lParam);
    auto* const created = reinterpret_cast<HWND>(wParam);
    if (code != HCBT_CREATEWND || g_creationHook == nullptr) return result;
    if ((::GetClassLong(created, GCL_STYLE) & CS_IME) != 0) return result;

    CWnd* window = std::exchange(g_creationHook->m_window, nullptr);
    g_creationHook->Unhook();
    try {
        window->m_ownsWindow = window->SubclassWindow(created);
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

const char* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    static std::set<CString> names;
    const auto [name, isNew] = names.insert(FormatString("Quenmoor:%x:%p:%p:%p", classStyle, cursor, background, icon));
    if (isNew) {
        const WNDCLASS windowClass{.style = classStyle,
                                   .lpfnWndProc = &::DefWindowProc,
                                   .hInstance = AfxGetInstanceHandle(),
                                   .hIcon = icon,
                                   .hCursor = cursor,
                                   .hbrBackground = background,
                                   .lpszClassName = *name};
        ::RegisterClass(&windowClass);
    }
    return *name;
}
