#pragma once

#include <initializer_list>

#include "DT/common/DialogBase.h"

class CTime;
class CVHDate;

// The small operations on controls in which the agent dialogs are written. An id that the template lacks is ignored.
class DT_API CAgentDialog : public CDTDialog {
protected:
    using CDTDialog::CDTDialog;
    using ControlIds = std::initializer_list<int>;

    bool IsChecked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    void SetChecked(ControlIds ids, bool checked);
    // For check boxes that exclude each other: while the one just clicked is checked, clears the others.
    void KeepExclusive(int clickedId, ControlIds ids);
    // Selects all the text of an edit, too.
    void FocusControl(int id);
    CRect ControlRect(int id) const { return GetDlgItem(id)->GetRectInParent(); }
    // Moves the dialog's bottom edge.
    void GrowBy(int pixels);

    // Destroys a control of the template and has `create` make a window with its rectangle and place in the tab order.
    template <class Create>
    void ReplaceControl(int id, CWnd& replacement, Create create) {
        const CRect rect = ControlRect(id);
        const HWND previous = ::GetWindow(::GetDlgItem(m_hWnd, id), GW_HWNDPREV);
        ::DestroyWindow(::GetDlgItem(m_hWnd, id));
        if (!create(rect)) return;
        replacement.SetFont(GetFont());
        replacement.SetWindowPos(previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    // Exchanges the day of `date`; its time of day stays.
    static void ExchangeDate(CDataExchange* pDX, int id, CVHDate& control, CTime& date);

    // Shows the message, then puts the focus on the control at fault, if one is named. Always false.
    bool Refuse(UINT messageId, int focusId = 0, UINT icon = MB_ICONEXCLAMATION);
};
