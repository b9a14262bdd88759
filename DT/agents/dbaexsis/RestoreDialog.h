#pragma once

#include <memory>

#include "DT/agents/dbaexsis/RestoreOptions.h"
#include "DT/agents/dbaexsis/TabbedDialog.h"
#include "framework/Secret.h"

// From the restore dialog to its pages, which answer TRUE or FALSE.
constexpr UINT WM_DT_SAVE_OPTIONS = WM_USER + 0x385;      // lParam: the RestoreOptionsStruct to write
constexpr UINT WM_DT_COMPARE_PASSWORD = WM_USER + 0x386;  // whether the passwords may be used

namespace DBAEXSIS {

class CRestoreOptionsDlg;

// What is created when a mailbox is missing.
class DT_API CDTMailboxRestoreOptDlg : public CTabPage {
public:
    explicit CDTMailboxRestoreOptDlg(CRestoreOptionsDlg* dialog);
    ~CDTMailboxRestoreOptDlg() override {
        WipeSecret(m_heldPassword);
        WipeSecret(m_confirmation);
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnCreateMailboxes();
    void OnCreateUsers();
    LRESULT OnComparePassword(WPARAM, LPARAM);
    LRESULT OnSaveOptions(WPARAM, LPARAM options);

    RestoreOptionsStruct m_options;
    CString m_heldPassword;
    CString m_confirmation;

    DECLARE_MESSAGE_MAP()
};

// What happens to messages that are already there.
class DT_API CDTMessageRestoreOptDlg : public CTabPage {
public:
    explicit CDTMessageRestoreOptDlg(CRestoreOptionsDlg* dialog);

    int GetRestoreMode() const;
    static int GetRestoreModeIDC(int mode);

private:
    LRESULT OnSaveOptions(WPARAM, LPARAM options);

    DECLARE_MESSAGE_MAP()
};

// Edits the restore options on two pages. They change only when the dialog ends with IDOK.
class DT_API CRestoreOptionsDlg : public CTabbedDlg {
public:
    CRestoreOptionsDlg(RestoreOptionsStruct* options, CWnd* parent);

    RestoreOptionsStruct* GetOptions() const { return m_options; }
    // The dialog has no tips.
    BOOL InitializeToolTip() { return TRUE; }

protected:
    BOOL OnInitDialog() override;
    void OnOk() override;
    bool MayLeaveTab() override;

private:
    void OnSelchangingTab(NMHDR* header, LRESULT* result);
    void OnDtHelp();

    RestoreOptionsStruct* m_options;
    std::unique_ptr<CDTMailboxRestoreOptDlg> m_mailboxPage;
    std::unique_ptr<CDTMessageRestoreOptDlg> m_messagePage;

    DECLARE_MESSAGE_MAP()
};

}  // namespace DBAEXSIS
