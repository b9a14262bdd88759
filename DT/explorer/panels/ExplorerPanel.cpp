#include "DT/explorer/panels/ExplorerPanel.h"

#include <cstring>

#include "DT/explorer/Explorer.h"
#include "DT/explorer/panels/PanelIds.h"

namespace {

bool IsArrow(WPARAM key) {
    return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT;
}

// A label, or the arrows of a spin box, would take the focus without showing it or doing anything with the keys.
bool ShowsFocus(HWND control) {
    if (!::IsWindowVisible(control) || !::IsWindowEnabled(control)) return false;
    char name[32] = "";
    ::GetClassName(control, name, sizeof name);
    if (std::strcmp(name, UPDOWN_CLASSA) == 0) return false;
    return (::SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) == 0;
}

}  // namespace

ExplorerPanel::ExplorerPanel(UINT templateId, CDTExplorer& explorer)
    : CDialog(templateId, &explorer), m_explorer(explorer) {}

bool ExplorerPanel::CreatePanel() {
    return Create(m_templateId, &m_explorer) != FALSE;
}

// The arrows move within the group of the control, as in any dialog, but only to a control that shows the focus: a
// panel has no groups of its own but its radio buttons, so the dialog's navigation would stop on its labels too. Where
// there is none, the focus stays. A control that wants the arrows, such as an edit or a combo box, keeps them.
BOOL ExplorerPanel::PreTranslateMessage(MSG* message) {
    if (message->message != WM_KEYDOWN || !IsArrow(message->wParam)) return CDialog::PreTranslateMessage(message);
    if (TranslateForFrames(message)) return TRUE;
    HWND control = message->hwnd;
    while (control && ::GetParent(control) != m_hWnd) control = ::GetParent(control);
    const LRESULT wants =
        ::SendMessage(message->hwnd, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message));
    if (!control || (wants & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) != 0) return CDialog::PreTranslateMessage(message);

    const bool backwards = message->wParam == VK_UP || message->wParam == VK_LEFT;
    HWND next = control;
    // Once round the group at most.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        next = ::GetNextDlgGroupItem(m_hWnd, next, backwards);
        if (!next || next == control) break;
        if (!ShowsFocus(next)) continue;
        if ((::SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0) {
            ::SetFocus(next);
            const LONG kind = ::GetWindowLong(next, GWL_STYLE) & BS_TYPEMASK;
            if (kind == BS_AUTORADIOBUTTON && ::SendMessage(next, BM_GETCHECK, 0, 0) != BST_CHECKED)
                ::SendMessage(next, BM_CLICK, 0, 0);
        } else {
            GotoDlgCtrl(CWnd::FromHandle(next));
        }
        break;
    }
    return TRUE;
}

ServerType ExplorerPanel::HostType() const {
    return m_explorer.GetHostType();
}

bool ExplorerPanel::IsChecked(int id) const {
    return IsDlgButtonChecked(id) == BST_CHECKED;
}

void ExplorerPanel::SetChecked(int id, bool checked) {
    CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED);
}

CRect ExplorerPanel::ControlRect(int id) const {
    return GetDlgItem(id)->GetRectInParent();
}

void ExplorerPanel::MoveControl(int id, POINT origin) {
    ::SetWindowPos(::GetDlgItem(m_hWnd, id), nullptr, origin.x, origin.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

CDTExpTBarMode4::CDTExpTBarMode4(CDTExplorer& explorer) : ExplorerPanel(IDD_PANEL_IMAGE, explorer) {}

CDTExpTBarTrot::CDTExpTBarTrot(CDTExplorer& explorer) : ExplorerPanel(IDD_PANEL_ROTATION, explorer) {}
