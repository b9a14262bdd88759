#pragma once

#include "framework/CmdTarget.h"
#include "framework/Geometry.h"
#include "framework/Menu.h"
#include "framework/String.h"
#include "framework/WindowMessages.h"
#include "framework/gdi/DC.h"

class CDataExchange;
class CFrameWnd;
struct CCreateContext;

// The colour messages of all control kinds reach message maps as this one, with the kind (CTLCOLOR_) beside it.
inline constexpr UINT WM_CTLCOLOR = 0x0019;

// Sent to the main window when the message queue has run empty.
inline constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;

// A window. All windows belong to one thread. An object that created its window destroys it with itself; one that
// subclassed a window lets go of it.
class FW_API CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd() = default;
    ~CWnd() override;

    // The attached object, or else a plain CWnd that lasts at least as long as the window. Null for null.
    static CWnd* FromHandle(HWND window);
    static CWnd* FromHandlePermanent(HWND window);
    static void DeleteTempMap();

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // --- Creation

    // Creates a child window. A null class is a plain one with the arrow cursor that reports double clicks.
    virtual BOOL Create(const char* className, const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        CCreateContext* context = nullptr);
    BOOL CreateEx(DWORD exStyle, const char* className, const char* text, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, void* param = nullptr);
    BOOL CreateEx(DWORD exStyle, const char* className, const char* text, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU idOrMenu, void* param = nullptr);
    virtual BOOL DestroyWindow();

    // Attach only names the window; SubclassWindow also takes its messages.
    BOOL Attach(HWND window);
    HWND Detach();
    BOOL SubclassWindow(HWND window);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // --- Messages

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessage(m_hWnd, message, wParam, lParam);
    }
    // Does nothing without a window, where the system would post to the thread.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return m_hWnd != nullptr && ::PostMessage(m_hWnd, message, wParam, lParam);
    }
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE,
                                  BOOL onlyAttached = FALSE) const;
    UINT_PTR SetTimer(UINT_PTR id, UINT milliseconds, TIMERPROC procedure = nullptr) {
        return ::SetTimer(m_hWnd, id, milliseconds, procedure);
    }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

    // Sees the queued messages of this window and its descendants first; TRUE keeps one from being dispatched.
    virtual BOOL PreTranslateMessage(MSG* message);

    // --- Text, font and style

    CString GetWindowText() const;
    void GetWindowText(CString& text) const { text = GetWindowText(); }
    int GetWindowText(char* buffer, int size) const { return ::GetWindowText(m_hWnd, buffer, size); }
    int GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
    void SetWindowText(const char* text) { ::SetWindowText(m_hWnd, text); }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    void SetFont(HFONT font, BOOL redraw = TRUE) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
    void SetFont(const CFont* font, BOOL redraw = TRUE) { SetFont(static_cast<HFONT>(font->GetSafeHandle()), redraw); }
    void SetIcon(HICON icon, BOOL big) { SendMessage(WM_SETICON, big, reinterpret_cast<LPARAM>(icon)); }
    DWORD GetStyle() const { return ::GetWindowLong(m_hWnd, GWL_STYLE); }
    // `flags` are those of SetWindowPos, which is called when there are any.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0) { return ModifyLong(GWL_STYLE, remove, add, flags); }
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0) { return ModifyLong(GWL_EXSTYLE, remove, add, flags); }

    // --- State

    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
    static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }

    // --- Place and size

    CRect GetClientRect() const;
    CRect GetWindowRect() const;
    void GetClientRect(RECT* rect) const { *rect = GetClientRect(); }
    void GetWindowRect(RECT* rect) const { *rect = GetWindowRect(); }
    // The window's rectangle in its parent's client coordinates.
    CRect GetRectInParent() const;
    void ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }
    void ScreenToClient(POINT* point) const { ::ScreenToClient(m_hWnd, point); }
    void ClientToScreen(RECT* rect) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rect), 2); }
    void ScreenToClient(RECT* rect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2); }
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) {
        ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    void MoveWindow(const RECT* rect, BOOL repaint = TRUE) {
        MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
    }
    BOOL SetWindowPos(HWND after, int x, int y, int width, int height, UINT flags) {
        return ::SetWindowPos(m_hWnd, after, x, y, width, height, flags);
    }
    void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
    // Over `other`, by default the parent or owner, and within the screen.
    void CenterWindow(const CWnd* other = nullptr);

    // --- Painting and scrolling

    void Invalidate(BOOL erase = TRUE) { InvalidateRect(nullptr, erase); }
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE) {
        if (m_hWnd != nullptr) ::InvalidateRect(m_hWnd, rect, erase);  // null would mean the whole screen
    }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    BOOL RedrawWindow(const RECT* rect = nullptr, HRGN region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) {
        return m_hWnd != nullptr && ::RedrawWindow(m_hWnd, rect, region, flags);
    }
    void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, redraw); }
    int GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
    int SetScrollPos(int bar, int position, BOOL redraw = TRUE) {
        return ::SetScrollPos(m_hWnd, bar, position, redraw);
    }
    void SetScrollRange(int bar, int low, int high, BOOL redraw = TRUE) {
        ::SetScrollRange(m_hWnd, bar, low, high, redraw);
    }
    BOOL GetScrollInfo(int bar, SCROLLINFO* info) const { return ::GetScrollInfo(m_hWnd, bar, info); }
    int SetScrollInfo(int bar, const SCROLLINFO* info, BOOL redraw = TRUE) {
        return ::SetScrollInfo(m_hWnd, bar, info, redraw);
    }

    // --- Relatives

    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* SetParent(CWnd* parent);
    CWnd* GetWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }
    BOOL IsChild(const CWnd* window) const;
    // The nearest parent or owner that is a T.
    template <typename T>
    T* FindAncestor() const {
        for (HWND window = ::GetParent(m_hWnd); window != nullptr; window = ::GetParent(window)) {
            if (auto* found = dynamic_cast<T*>(FromHandlePermanent(window))) return found;
        }
        return nullptr;
    }
    template <typename Frame = CFrameWnd>
    Frame* GetParentFrame() const {
        return FindAncestor<Frame>();
    }
    CMenu* GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
    void DrawMenuBar() { ::DrawMenuBar(m_hWnd); }

    // --- Child controls

    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    void SetDlgCtrlID(int id) { ::SetWindowLong(m_hWnd, GWL_ID, id); }
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
    CString GetDlgItemText(int id) const;
    void GetDlgItemText(int id, CString& text) const { text = GetDlgItemText(id); }
    void SetDlgItemText(int id, const char* text) { ::SetDlgItemText(m_hWnd, id, text); }
    UINT GetDlgItemInt(int id, BOOL* parsed = nullptr, BOOL isSigned = TRUE) const {
        return ::GetDlgItemInt(m_hWnd, id, parsed, isSigned);
    }
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE) { ::SetDlgItemInt(m_hWnd, id, value, isSigned); }
    UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
    void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
    void CheckRadioButton(int first, int last, int id) { ::CheckRadioButton(m_hWnd, first, last, id); }
    int GetCheckedRadioButton(int first, int last) const;
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendDlgItemMessage(m_hWnd, id, message, wParam, lParam);
    }
    // Controls that the window does not have are passed over.
    void EnableDlgItems(std::initializer_list<int> ids, bool enable);
    void ShowDlgItems(std::initializer_list<int> ids, bool show);

    // Runs DoDataExchange, from the controls to the members (`save`) or the other way. Control notifications are held
    // back meanwhile. FALSE when a value was refused.
    BOOL UpdateData(BOOL save = TRUE);

    int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);

    // --- Modal state

    int RunModalLoop();
    void EndModalLoop(int result);
    bool IsInModalLoop() const { return m_inModalLoop; }
    bool IsModalRunning() { return m_inModalLoop && ContinueModal(); }

    HWND m_hWnd = nullptr;

protected:
    friend class CCreationHook;

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow() {}
    // The last call that an object gets for its window; one that owns itself deletes itself here.
    virtual void PostNcDestroy() {}
    virtual void DoDataExchange(CDataExchange* /*exchange*/) {}
    virtual BOOL ContinueModal() { return !m_modalEnded; }

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);

    // An owner-drawn control draws and measures itself in these.
    virtual void DrawItem(DRAWITEMSTRUCT* /*item*/) {}
    virtual void MeasureItem(MEASUREITEMSTRUCT* /*item*/) {}

    // The message being handled, and its default processing.
    static const MSG* GetCurrentMessage();
    LRESULT Default();

    // What the ON_WM_ entries call when the class has no handler, or what its handler calls for the default.
    int OnCreate(CREATESTRUCT*) { return Default(); }
    void OnClose() { Default(); }
    void OnDestroy() { Default(); }
    void OnSize(UINT, int, int) { Default(); }
    void OnMove(int, int) { Default(); }
    void OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
    void OnShowWindow(BOOL, UINT) { Default(); }
    void OnEnable(BOOL) { Default(); }
    void OnActivate(UINT, CWnd*, BOOL) { Default(); }
    void OnSetFocus(CWnd*) { Default(); }
    void OnKillFocus(CWnd*) { Default(); }
    void OnTimer(UINT_PTR) { Default(); }
    void OnSysColorChange() { Default(); }
    void OnSysCommand(UINT, LPARAM) { Default(); }
    UINT OnGetDlgCode() { return Default(); }
    BOOL OnHelpInfo(HELPINFO*) { return Default(); }
    void OnContextMenu(CWnd*, CPoint) { Default(); }
    void OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
    void OnMenuSelect(UINT, UINT, HMENU) { Default(); }
    void OnPaint() { Default(); }
    BOOL OnEraseBkgnd(CDC*) { return Default(); }
    void OnChar(UINT, UINT, UINT) { Default(); }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }
    void OnKeyUp(UINT, UINT, UINT) { Default(); }
    void OnSysKeyDown(UINT, UINT, UINT) { Default(); }
    void OnMouseMove(UINT, CPoint) { Default(); }
    void OnLButtonDown(UINT, CPoint) { Default(); }
    void OnLButtonUp(UINT, CPoint) { Default(); }
    void OnLButtonDblClk(UINT, CPoint) { Default(); }
    void OnRButtonDown(UINT, CPoint) { Default(); }
    void OnRButtonUp(UINT, CPoint) { Default(); }
    BOOL OnMouseWheel(UINT, short, CPoint) { return Default(); }
    int OnMouseActivate(CWnd*, UINT, UINT) { return Default(); }
    BOOL OnSetCursor(CWnd*, UINT, UINT) { return Default(); }
    void OnCaptureChanged(CWnd*) { Default(); }
    void OnHScroll(UINT, UINT, CWnd*) { Default(); }
    void OnVScroll(UINT, UINT, CWnd*) { Default(); }
    // These three offer the message to the control first.
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    void OnDrawItem(int id, DRAWITEMSTRUCT* item);
    void OnMeasureItem(int id, MEASUREITEMSTRUCT* item);
    DECLARE_MESSAGE_MAP()

    // Makes the next RunModalLoop run, whatever ended the last one.
    void ResetModalState() { m_modalEnded = false; }
    int m_nModalResult = IDCANCEL;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    BOOL ModifyLong(int index, DWORD remove, DWORD add, UINT flags);

    WNDPROC m_superProcedure = nullptr;
    bool m_ownsWindow = false;
    bool m_exchanging = false;
    bool m_inModalLoop = false;
    bool m_modalEnded = false;
};

inline HWND HandleOf(const CWnd* window) {
    return window != nullptr ? window->m_hWnd : nullptr;
}

// Gives the next window that this thread creates to an object, before its first message. For windows that the system
// creates on our behalf: dialogs, property sheets, MDI children.
class FW_API CCreationHook {
public:
    explicit CCreationHook(CWnd& window);
    CCreationHook(const CCreationHook&) = delete;
    CCreationHook& operator=(const CCreationHook&) = delete;
    ~CCreationHook();

    // Whether a window was created. From then on its destruction, even a failed WM_CREATE, calls PostNcDestroy.
    bool HasAttached() const { return m_window == nullptr; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) noexcept;
    void Unhook();

    CWnd* m_window;
    HHOOK m_hook;
};

// Registers, once, a window class with these attributes, and returns its name.
FW_API const char* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                       HICON icon = nullptr);

// Whether a window procedure of the class library is running further up the stack.
FW_API bool IsHandlingMessage();
