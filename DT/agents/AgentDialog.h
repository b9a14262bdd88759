#pragma once

#include <initializer_list>

#include "DT/common/Api.h"
#include "DT/common/DialogBase.h"

// The small operations on controls that all agent dialogs are written in. An id that the template lacks is ignored.
class DT_API CAgentDialog : public CDTDialog {
protected:
    using CDTDialog::CDTDialog;
    using ControlIds = std::initializer_list<int>;

    bool IsChecked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    void SetChecked(ControlIds ids, bool checked);
    void EnableControls(ControlIds ids, bool enable);
    void ShowControls(ControlIds ids, bool show);
    // Of two check boxes that exclude each other, clears the other when the one just clicked is checked.
    void Exclude(int clickedId, int otherId);

    CString ControlText(int id) const;
    void LimitText(int id, int length);
    void MaskText(ControlIds ids);
    // Selects all the text of an edit, too.
    void FocusControl(int id);
    // In the dialog's client coordinates.
    CRect ControlRect(int id) const;
    // Destroys a control of the template and has `create` make a window in its rectangle, with its place in the tab
    // order.
    template <class Create>
    void ReplaceControl(int id, CWnd& replacement, Create create) {
        const CRect rect = ControlRect(id);
        const HWND previous = ::GetWindow(::GetDlgItem(m_hWnd, id), GW_HWNDPREV);
        ::DestroyWindow(::GetDlgItem(m_hWnd, id));
        if (!create(rect)) return;
        replacement.SendMessage(WM_SETFONT, SendMessage(WM_GETFONT));
        ::SetWindowPos(replacement.m_hWnd, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    // Shows the message, then puts the focus on the control at fault, if one is named. Always false.
    bool Refuse(UINT messageId, int focusId = 0, UINT icon = MB_ICONEXCLAMATION);
};
