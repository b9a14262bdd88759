#include "framework/Dialog.h"

#include "framework/App.h"
#include "framework/Failure.h"
#include "framework/Resources.h"
#include "framework/ScopeExit.h"
#include "framework/controls/Button.h"
#include "framework/controls/ComboBox.h"
#include "framework/frames/FrameWnd.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

INT_PTR CALLBACK IdleDialogProcedure(HWND /*window*/, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return message == WM_INITDIALOG;
}

bool CreateFromTemplate(CWnd& window, UINT templateId, HWND parent) {
    const auto dialogTemplate = LoadResourceData(MAKEINTRESOURCE(templateId), RT_DIALOG);
    if (dialogTemplate.empty()) {
        ReportFailure(FormatString("Dialog template %u is missing from the resource library.", templateId));
        return false;
    }

    // Controls find their icons and bitmaps in the module that the dialog is created with.
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(templateId), RT_DIALOG);
    const auto* layout = reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data());
    if (const CCreationHook hook{window}; ::CreateDialogIndirect(module, layout, parent, &IdleDialogProcedure))
        return true;
    ReportFailure(FormatString("The dialog with template %u could not be created.", templateId));
    return false;
}

INT_PTR CDialog::DoModal() {
    const ScopedValue modal{m_isModal, true};
    ResetModalState();
    CModalScope scope{m_pParentWnd};
    if (!CreateFromTemplate(*this, m_templateId, scope.GetOwner())) return -1;

    if (ContinueModal()) ShowWindow(SW_SHOWNORMAL);
    const int result = RunModalLoop();
    scope.Close(*this);
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_templateId = templateId;
    return CreateFromTemplate(*this, templateId, HandleOf(parent != nullptr ? parent : AfxGetMainWnd()));
}

void CDialog::EndDialog(int result) {
    EndModalLoop(result);
    if (!m_isModal) ShowWindow(SW_HIDE);
}

LRESULT CDialog::HandleInitDialog(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    Default();
    FitComboBoxesToDensity(m_hWnd);
    const CPoint placeBefore = GetWindowRect().TopLeft();
    ScopeExit abandon{[this] { EndDialog(-1); }};
    const BOOL wantsDefaultFocus = OnInitDialog();
    abandon.Dismiss();
    LeaveRoomForLabelInk(m_hWnd);
    if (m_isModal && GetWindowRect().TopLeft() == placeBefore) CenterWindow();
    return wantsDefaultFocus;
}

BOOL CDialog::OnInitDialog() {
    if (UpdateData(FALSE)) return TRUE;
    EndDialog(-1);
    return FALSE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* message) {
    const bool isKey = message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST;
    return isKey && (TranslateForFrames(message) || ::IsDialogMessage(m_hWnd, message));
}

// Dialog navigation takes every key, shortcuts too. So a dialog inside a frame offers each key to the frames around
// it first, the nearest first. A dialog of its own, such as a modal one, has no frames around it.
bool CDialog::TranslateForFrames(MSG* message) const {
    for (HWND window = m_hWnd; (::GetWindowLong(window, GWL_STYLE) & WS_CHILD) != 0;) {
        window = ::GetParent(window);
        if (window == nullptr) return false;
        if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(window));
            frame && frame->PreTranslateMessage(message))
            return true;
    }
    return false;
}

BOOL CDialog::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;

    constexpr UINT kFirstSharedCommand = 0x8000;
    constexpr UINT kFirstSystemCommand = 0xF000;
    if (code != CN_COMMAND && code != CN_UPDATE_COMMAND_UI) return FALSE;
    if (id < kFirstSharedCommand || id >= kFirstSystemCommand) return FALSE;
    CWnd* parent = GetParent();
    if (parent != nullptr && parent->OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    return AfxGetApp() != nullptr && AfxGetApp()->OnCmdMsg(id, code, extra, handlerInfo);
}
