#include "DT/options/filters/AttributeEdit.h"

#include <utility>

#include "DT/options/PageControls.h"
#include "DT/options/filters/FilterPageIds.h"
#include "framework/Dpi.h"

namespace {

constexpr int kAttributeCount = std::size(kFilterAttributeLetters);
constexpr int kButtonGap = 5;

constexpr int CheckBoxOf(int attribute) {
    return IDC_ATTRIBUTE_HIDDEN + attribute;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDTAttrPopupDlg, CDialog)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
END_MESSAGE_MAP()

CDTAttrPopupDlg::CDTAttrPopupDlg(CWnd* parent) : CDialog(IDD_ATTRIBUTE_POPUP, parent) {}

CDTAttribEdit* CDTAttrPopupDlg::SetOwnerEdit(CDTAttribEdit* owner) {
    return std::exchange(m_owner, owner);
}

void CDTAttrPopupDlg::NotifyOwner(UINT message) {
    if (m_owner) m_owner->SendMessage(message, reinterpret_cast<WPARAM>(m_hWnd));
}

void CDTAttrPopupDlg::DoDataExchange(CDataExchange* dx) {
    for (int i = 0; i < kAttributeCount; ++i) DDX_Check(dx, CheckBoxOf(i), m_flags[i]);
}

BOOL CDTAttrPopupDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int i = 0; i < kAttributeCount; ++i) {
        CString caption;
        GetDlgItemText(CheckBoxOf(i), caption);
        caption.MakeUpper();
        const int mark = caption.Find('&');
        m_hotKeys[i] = mark >= 0 ? caption.GetString()[mark + 1] : '\0';
    }
    return TRUE;
}

// The dialog manager would keep Escape, Enter, Tab and the arrow keys from closing the popup.
BOOL CDTAttrPopupDlg::PreTranslateMessage(MSG* message) {
    if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) return FALSE;
    ::DispatchMessageA(message);
    return TRUE;
}

void CDTAttrPopupDlg::Close() {
    if (!IsWindowVisible()) return;
    ShowWindow(SW_HIDE);
    ::ReleaseCapture();
    UpdateData(TRUE);
    NotifyOwner(WM_DT_ATTR_POPUP_CLOSED);
}

void CDTAttrPopupDlg::Toggle(int id) {
    if (GetDlgItem(id)->IsWindowEnabled()) CheckDlgButton(id, !IsChecked(*this, id));
}

void CDTAttrPopupDlg::OnSetFocus(CWnd* /*previous*/) {
    SetCapture();
}

void CDTAttrPopupDlg::OnKillFocus(CWnd* next) {
    Default();
    // Activating a dialog passes the focus through its first control.
    if (next && ::IsChild(m_hWnd, next->m_hWnd)) return;
    Close();
    if (m_owner) m_owner->SetFocus();
}

void CDTAttrPopupDlg::OnLButtonDown(UINT /*flags*/, CPoint point) {
    CRect rect;
    GetClientRect(&rect);
    if (!rect.PtInRect(point)) Close();

    ClientToScreen(&point);
    for (int i = 0; i < kAttributeCount; ++i) {
        GetDlgItem(CheckBoxOf(i))->GetWindowRect(&rect);
        if (rect.PtInRect(point)) Toggle(CheckBoxOf(i));
    }
    Default();
}

void CDTAttrPopupDlg::OnKeyDown(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {
    Close();
    Default();
}

void CDTAttrPopupDlg::OnSysKeyDown(UINT key, UINT /*repeat*/, UINT flags) {
    for (int i = 0; i < kAttributeCount; ++i) {
        if ((flags & KF_ALTDOWN) && key == static_cast<BYTE>(m_hotKeys[i])) Toggle(CheckBoxOf(i));
    }
    Default();
}

BEGIN_MESSAGE_MAP(CDTAttribEdit, C_Edit)
    ON_MESSAGE(WM_CEDIT_DROPDOWN, &CDTAttribEdit::OnDropDown)
    ON_MESSAGE(WM_DT_ATTR_POPUP_CLOSED, &CDTAttribEdit::OnAttribPopupClosed)
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CDTAttribEdit::AttachDropButton() {
    if (m_button) return;
    CRect edit;
    GetWindowRect(&edit);
    GetParent()->ScreenToClient(&edit);
    SetWindowPos(nullptr, 0, 0, edit.Width() - GetSystemMetrics(SM_CXVSCROLL) - ScaleForDpi(kButtonGap, m_hWnd),
                 edit.Height(), SWP_NOMOVE | SWP_NOZORDER);

    m_button = std::make_unique<CFauxCmb>();
    m_button->Create(WS_CHILD, CRect(edit.right, edit.top, edit.right, edit.bottom), GetParent(), 0);
    CRect button;
    m_button->GetClientRect(&button);
    m_button->SetWindowPos(nullptr, edit.right - button.Width(), edit.top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    m_button->SetAssociate(this);
}

void CDTAttribEdit::ShowAttribPopup() {
    if (!m_popup) {
        auto popup = std::make_unique<CDTAttrPopupDlg>();
        popup->SetOwnerEdit(this);
        if (!popup->Create(IDD_ATTRIBUTE_POPUP, GetParent())) return;
        m_popup = std::move(popup);
    }

    CString letters;
    GetWindowText(letters);
    for (int i = 0; i < kAttributeCount; ++i) {
        const char letter = kFilterAttributeLetters[i].letter;
        const bool valid = IsOnlyValidCheckOKFix(letter);
        // The offline attribute is dropped where it is not valid; the NetWare ones of a loaded rule are kept.
        m_popup->m_flags[i] = letters.Find(letter) >= 0 && (valid || CheckBoxOf(i) != IDC_ATTRIBUTE_OFFLINE);
        if (!valid) m_popup->EnableDlgItems({CheckBoxOf(i)}, false);
    }
    m_popup->UpdateData(FALSE);

    CRect edit;
    GetClientRect(&edit);
    ClientToScreen(&edit);
    m_popup->SetWindowPos(nullptr, edit.left, edit.bottom - 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    m_popup->SetFocus();
}

LRESULT CDTAttribEdit::OnDropDown(WPARAM button, LPARAM) {
    if (m_button && reinterpret_cast<HWND>(button) == m_button->m_hWnd) ShowAttribPopup();
    return 0;
}

LRESULT CDTAttribEdit::OnAttribPopupClosed(WPARAM, LPARAM) {
    if (!m_popup) return 0;
    CString letters;
    for (int i = 0; i < kAttributeCount; ++i) {
        if (m_popup->m_flags[i]) letters += kFilterAttributeLetters[i].letter;
    }
    SetWindowText(letters);
    m_popup->ShowWindow(SW_HIDE);
    return 0;
}

void CDTAttribEdit::OnShowWindow(BOOL show, UINT /*status*/) {
    Default();
    if (m_button) m_button->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CDTAttribEdit::OnDestroy() {
    if (m_popup) m_popup->SetOwnerEdit(nullptr);
    for (CWnd* const part : std::initializer_list<CWnd*>{m_popup.get(), m_button.get()}) {
        if (part && part->GetSafeHwnd()) part->DestroyWindow();
    }
    m_popup.reset();
    m_button.reset();
    C_Edit::OnDestroy();
}
