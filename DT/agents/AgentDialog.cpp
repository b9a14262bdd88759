#include "DT/agents/AgentDialog.h"

#include "framework/App.h"

void CAgentDialog::SetChecked(ControlIds ids, bool checked) {
    for (const int id : ids) CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void CAgentDialog::EnableControls(ControlIds ids, bool enable) {
    for (const int id : ids) {
        if (const HWND control = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(control, enable);
    }
}

void CAgentDialog::ShowControls(ControlIds ids, bool show) {
    for (const int id : ids) {
        if (const HWND control = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(control, show ? SW_SHOWNA : SW_HIDE);
    }
}

void CAgentDialog::Exclude(int clickedId, int otherId) {
    if (IsChecked(clickedId)) SetChecked({otherId}, false);
}

CString CAgentDialog::ControlText(int id) const {
    const CWnd* control = GetDlgItem(id);
    return control != nullptr ? control->GetWindowText() : CString();
}

void CAgentDialog::LimitText(int id, int length) {
    ::SendDlgItemMessageA(m_hWnd, id, EM_LIMITTEXT, length, 0);
}

void CAgentDialog::MaskText(ControlIds ids) {
    for (const int id : ids) ::SendDlgItemMessageA(m_hWnd, id, EM_SETPASSWORDCHAR, '*', 0);
}

void CAgentDialog::FocusControl(int id) {
    if (const HWND control = ::GetDlgItem(m_hWnd, id)) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

CRect CAgentDialog::ControlRect(int id) const {
    RECT rect{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, id), &rect);
    ::MapWindowPoints(HWND_DESKTOP, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool CAgentDialog::Refuse(UINT messageId, int focusId, UINT icon) {
    AfxMessageBox(messageId, MB_OK | icon);
    if (focusId != 0) FocusControl(focusId);
    return false;
}
