/*
 * Carries out the small control operations that the agent dialogs share, from checking boxes and
 * moving the focus to resizing and exchanging dates. Apart from the message boxes they act on live
 * windows, so the dialog must already exist.
 */
#include "DT/agents/AgentDialog.h"

#include "DT/common/SharedIds.h"
#include "DT/platform/DateTimeControls.h"

void CAgentDialog::SetChecked(ControlIds ids, bool checked) {
    for (const int id : ids) CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED);
}

// Unchecking the clicked box changes nothing, so the whole group may end up clear.
void CAgentDialog::KeepExclusive(int clickedId, ControlIds ids) {
    for (const int id : ids) {
        if (id != clickedId && IsChecked(clickedId)) SetChecked({id}, false);
    }
}

void CAgentDialog::FocusControl(int id) {
    if (CWnd* control = GetDlgItem(id)) GotoDlgCtrl(control);
}

void CAgentDialog::GrowBy(int pixels) {
    const CRect rect = GetWindowRect();
    SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height() + pixels, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A disabled control passes even when GetDate refuses its day, so a date that is not in use cannot
// hold up OK.
void CAgentDialog::ExchangeDate(CDataExchange* pDX, int id, CVHDate& control, CTime& date) {
    DDX_Control(pDX, id, control);
    if (pDX->m_bSaveAndValidate) {
        // A day that the job's seconds since 1970 cannot hold is refused rather than dropped.
        if (control.GetDate(&date) || !control.IsWindowEnabled()) return;
        // PrepareCtrl comes first because Fail returns the focus to the control named there. Fail
        // throws, so nothing after it runs.
        pDX->PrepareCtrl(id);
        AfxMessageBox(IDS_INVALID_DATE);
        pDX->Fail();
    } else {
        control.SetDate(&date);
    }
}

bool CAgentDialog::Refuse(UINT messageId, int focusId, UINT icon) {
    AfxMessageBox(messageId, MB_OK | icon);
    if (focusId != 0) FocusControl(focusId);
    return false;
}
