// The way of a message from the window procedure to a handler.
#include "framework/App.h"
#include "framework/DataExchange.h"
#include "framework/Failure.h"
#include "framework/ScopeExit.h"
#include "framework/Wnd.h"

namespace {

const MSG* g_currentMessage = nullptr;

// Asks an update handler whether a command is enabled, without touching any window.
class CEnabledProbe : public CCmdUI {
public:
    void Enable(BOOL enable) override { m_enabled = enable; }
    void SetCheck(int /*check*/) override {}
    void SetRadio(BOOL /*on*/) override {}
    void SetText(const char* /*text*/) override {}

    BOOL m_enabled = TRUE;
};

// The probe starts out enabled and OnCmdMsg's result is ignored, so a command without an update
// handler counts as enabled.
bool IsCommandEnabled(CCmdTarget& target, UINT id) {
    CEnabledProbe probe;
    probe.m_nID = id;
    target.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    return probe.m_enabled;
}

}  // namespace

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

bool IsHandlingMessage() {
    return g_currentMessage != nullptr;
}

const MSG* CWnd::GetCurrentMessage() {
    return g_currentMessage;
}

// An exception must not unwind into the system code that calls this, so it ends in the catch
// block.
LRESULT CALLBACK CWnd::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    CWnd* object = FromHandlePermanent(window);
    if (object == nullptr) return ::DefWindowProc(window, message, wParam, lParam);

    const MSG current{window, message, wParam, lParam};
    const ScopedValue scope{g_currentMessage, &current};
    try {
        const LRESULT result = object->WindowProc(message, wParam, lParam);
        // The last message a window gets. PostNcDestroy comes last because an override may delete
        // the object; only the local `result` is used after it.
        if (message == WM_NCDESTROY) {
            if (CWinApp* app = AfxGetApp()) app->OnWindowDestroyed(*object);
            object->Detach();
            object->PostNcDestroy();
        }
        return result;
    } catch (...) {
        if (message == WM_PAINT) ::ValidateRect(window, nullptr);  // or it would come again at once
        ReportCurrentException();
        // -1 from WM_CREATE makes the creation of the window fail.
        return message == WM_CREATE ? -1 : 0;
    }
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The check below may run after the object is gone, so it needs its own copy of the handle.
    HWND window = m_hWnd;
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result)) return result;
    // A handler that passed a command on may have destroyed this object.
    const bool mayBeGone = message == WM_COMMAND || message == WM_NOTIFY;
    return mayBeGone && FromHandlePermanent(window) != this ? 0 : DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_superProcedure == nullptr) return ::DefWindowProc(m_hWnd, message, wParam, lParam);
    return ::CallWindowProc(m_superProcedure, m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    // Handlers are also called directly, outside their message; then there is nothing to pass on.
    if (g_currentMessage == nullptr || g_currentMessage->hwnd != m_hWnd) return 0;
    // The message goes on as it arrived: values that a handler changed in its own parameters have
    // no effect, and a colour message has its original number, not WM_CTLCOLOR.
    return DefWindowProc(g_currentMessage->message, g_currentMessage->wParam, g_currentMessage->lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND) {
        *result = OnCommand(wParam, lParam);
        return *result != 0;
    }
    if (message == WM_NOTIFY) return lParam != 0 && OnNotify(wParam, lParam, result);

    MessageCall call{wParam, lParam};
    // The seven colour messages are consecutive and share one map entry; the offset tells them
    // apart. WM_CTLCOLOREDIT (0x0133) less WM_CTLCOLORMSGBOX (0x0132) gives id 1.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        call.id = message - WM_CTLCOLORMSGBOX;
        message = WM_CTLCOLOR;
    }
    const AFX_MSGMAP_ENTRY* entry = FindHandler(message);
    if (entry == nullptr || !entry->invoke(*this, call)) return FALSE;
    *result = call.result;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (lParam == 0) {  // from a menu or an accelerator
        // A disabled command counts as handled, though its handler doesn't run; id 0 stays
        // unhandled.
        return id != 0 && (!IsCommandEnabled(*this, id) || OnCmdMsg(id, CN_COMMAND, nullptr, nullptr));
    }
    // Notifications that arrive while UpdateData runs are dropped before the control or this
    // window's map sees them.
    if (m_exchanging) return TRUE;

    const int code = HIWORD(wParam);
    CWnd* control = FromHandlePermanent(reinterpret_cast<HWND>(lParam));
    const int reflected = MAKELONG(code, WM_REFLECT_BASE + WM_COMMAND);
    // The control gets the first look, under id 0. The qualified call bypasses any override of
    // OnCmdMsg in the control's class.
    if (control != nullptr && control->CCmdTarget::OnCmdMsg(0, reflected, nullptr, nullptr)) return TRUE;
    return id != 0 && OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM /*wParam*/, LPARAM lParam, LRESULT* result) {
    // The packets of key notifications are packed, so their header may be misaligned.
    NMHDR header;
    std::memcpy(&header, reinterpret_cast<const void*>(lParam), sizeof header);
    AFX_NOTIFY notify{result, reinterpret_cast<NMHDR*>(lParam)};

    CWnd* control = FromHandlePermanent(header.hwndFrom);
    // MAKELONG keeps the low 16 bits of the code: NM_CLICK, which is -2, becomes 0xFFFE.
    const int reflected = MAKELONG(header.code, WM_REFLECT_BASE + WM_NOTIFY);
    if (control != nullptr && control->CCmdTarget::OnCmdMsg(0, reflected, &notify, nullptr)) return TRUE;
    // Unlike in OnCommand, the control has already had its look; only this window's routing is
    // skipped during an exchange.
    if (m_exchanging) return FALSE;

    // A tool tip puts the tool into idFrom; its own id is 0.
    const UINT id = header.hwndFrom != nullptr ? ::GetDlgCtrlID(header.hwndFrom) : header.idFrom;
    return OnCmdMsg(id, MAKELONG(header.code, WM_NOTIFY), &notify, nullptr);
}

HBRUSH CWnd::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    // A control may pick its own brush through a reflected entry; a null brush, like a missing
    // entry, falls back to Default().
    const AFX_MSGMAP_ENTRY* entry = control != nullptr ? control->FindHandler(WM_REFLECT_BASE + WM_CTLCOLOR) : nullptr;
    MessageCall call{.wParam = reinterpret_cast<WPARAM>(dc->GetSafeHdc()), .id = kind};
    if (entry != nullptr) entry->invoke(*control, call);
    return reinterpret_cast<HBRUSH>(call.result != 0 ? call.result : Default());
}

void CWnd::OnDrawItem(int /*id*/, DRAWITEMSTRUCT* item) {
    // For a menu, hwndItem holds a menu handle, which must not be looked up as a window.
    CWnd* control = item->CtlType != ODT_MENU ? FromHandlePermanent(item->hwndItem) : nullptr;
    if (control != nullptr) {
        control->DrawItem(item);
    } else {
        Default();
    }
}

void CWnd::OnMeasureItem(int id, MEASUREITEMSTRUCT* item) {
    // MEASUREITEMSTRUCT carries no window handle, so the control is found by its id.
    CWnd* control = item->CtlType != ODT_MENU ? FromHandlePermanent(::GetDlgItem(m_hWnd, id)) : nullptr;
    if (control != nullptr) {
        control->MeasureItem(item);
    } else {
        Default();
    }
}

BOOL CWnd::PreTranslateMessage(MSG* /*message*/) {
    return FALSE;
}

BOOL CWnd::UpdateData(BOOL save) {
    if (m_hWnd == nullptr) return FALSE;
    // Filling an edit sends EN_CHANGE, for example; the flag keeps this window's handlers from
    // running on half-exchanged data.
    const ScopedValue exchanging{m_exchanging, true};
    CDataExchange exchange{this, save};
    try {
        DoDataExchange(&exchange);
        return TRUE;
    } catch (...) {
        ReportCurrentException();
        return FALSE;
    }
}

int CWnd::RunModalLoop() {
    const ScopedValue inLoop{m_inModalLoop, true};
    while (m_hWnd != nullptr && ContinueModal()) {
        // False stands for WM_QUIT, which is off the queue by now and has to be posted again.
        if (!AfxPumpMessage()) {
            ::PostQuitMessage(0);  // for the loop further out
            return IDCANCEL;
        }
    }
    return m_nModalResult;
}

// Only asks the loop to end: the empty message wakes a loop that waits for input, so that it tests
// its condition again.
void CWnd::EndModalLoop(int result) {
    m_nModalResult = result;
    m_modalEnded = true;
    PostMessage(WM_NULL);
}
