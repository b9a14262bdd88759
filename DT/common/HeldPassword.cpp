/*
 * Moves a password between a string and a masked edit. Loading sets the mask and the limit before
 * any text goes in; saving looks for the untouched placeholder, then checks the length, and only
 * then overwrites the password.
 */
#include "DT/common/HeldPassword.h"

#include "DT/common/CommonIds.h"
#include "framework/App.h"
#include "framework/Secret.h"

void DDX_HeldPassword(CDataExchange* dx, int id, CString& password, int maxLength) {
    CWnd* edit = CWnd::FromHandle(dx->PrepareEditCtrl(id));
    if (!dx->m_bSaveAndValidate) {
        edit->SendMessage(EM_SETPASSWORDCHAR, '*');
        edit->SendMessage(EM_LIMITTEXT, maxLength);
        edit->SetWindowText(PlaceholderFor(password));
        return;
    }

    CString typed = edit->GetWindowText();
    const WipeOnExit wipe{typed};
    // With nothing held the edit showed nothing, so these characters were typed, and are the password.
    if (!password.IsEmpty() && typed == kPasswordPlaceholder) return;
    if (typed.GetLength() > maxLength) {
        CString message;
        AfxFormatString1(message, ::IsWindowUnicode(*edit) ? IDS_UNICODE_TEXT_TOO_LONG : AFX_IDP_PARSE_STRING_SIZE,
                         FormatString("%d", maxLength));
        AfxMessageBox(message, MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
        dx->Fail();
    }
    // An emptied edit gets here too and clears the held password.
    AssignSecret(password, typed);
}
