#pragma once

#include "DT/agents/AgentDialog.h"
#include "DT/platform/TabWnd.h"

namespace DBAEXSIS {

// A page of a CTabbedDlg: a modeless child dialog. Enter and Escape do nothing in it; all other keys are left to the
// dialog around it, so that Tab and the mnemonics run through both.
class DT_API CTabPage : public CAgentDialog {
public:
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    using CAgentDialog::CAgentDialog;

    void OnOK() override {}
    void OnCancel() override {}
    virtual LRESULT OnTabActivate(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};

// A dialog with a tab window of pages. Its OK button has an id of its own; it and IDOK both lead to OnOk.
class DT_API CTabbedDlg : public CAgentDialog {
public:
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    struct Tab {
        UINT titleId;
        CTabPage& page;
    };

    using CAgentDialog::CAgentDialog;

    void OnOK() override { OnOk(); }
    virtual void OnOk() = 0;
    virtual bool MayLeaveTab() { return true; }

    // Puts the tab window in the place of the template's control `id`.
    void CreateTabs(int id, std::initializer_list<Tab> tabs);

    CKSTabWnd m_tabs;

    DECLARE_MESSAGE_MAP()
};

}  // namespace DBAEXSIS
