/*
 * Asks for a password again, with the prompt and title of an encryption key if the mode says so;
 * the text passes through DDX_HeldPassword, which caps it at 23 characters.
 */
#include "DT/common/ConfirmPasswordDialog.h"

#include "DT/common/CommonIds.h"
#include "DT/common/HeldPassword.h"

CDTConfPassDlg::CDTConfPassDlg(CWnd* parent, int mode) : CDTDialog(IDD_CONFIRM_PASSWORD, parent), m_mode(mode) {}

void CDTConfPassDlg::DoDataExchange(CDataExchange* dx) {
    constexpr int kMaxPassword = 23;
    DDX_HeldPassword(dx, IDC_CONFIRM_PASSWORD, m_password, kMaxPassword);
}

BOOL CDTConfPassDlg::OnInitDialog() {
    CenterWindow();
    CDTDialog::OnInitDialog();
    if (m_mode == kEncryptionKeyMode) {
        SetDlgItemText(IDC_CONFIRM_PROMPT, LoadText(IDS_CONFIRM_ENCRYPTION_PROMPT));
        SetWindowText(LoadText(IDS_CONFIRM_ENCRYPTION_TITLE));
    }
    // Comes after the mode's prompt, so it wins when both apply.
    if (m_alternativePrompt) SetDlgItemText(IDC_CONFIRM_PROMPT, LoadText(IDS_CONFIRM_ALTERNATIVE_PROMPT));
    return TRUE;
}
