#pragma once

#include <array>
#include <memory>

#include "DT/agents/dbaexsis/FilterPages.h"

namespace DBAEXSIS {

// Edits a backup filter on three pages. The filter changes only when the dialog ends with IDOK.
class DT_API CBackupFilterDlg : public CTabbedDlg {
public:
    CBackupFilterDlg(CBackupFilter* filter, CWnd* parent);

    BOOL PreTranslateMessage(MSG* message) override;
    BOOL InitializeToolTip();

protected:
    BOOL OnInitDialog() override;
    void OnOk() override;

private:
    void OnSetDefaultFilter();
    void OnDtHelp();
    LRESULT OnContentChanged(WPARAM, LPARAM);
    // A letter pressed with Alt; false when it is none of the dialog's.
    bool OnHotKey(WPARAM letter);

    void InitializeTabCtrl();
    bool SavePages(CBackupFilter& filter);

    CBackupFilter* m_filter;
    std::array<std::unique_ptr<CDTMailboxFilterDlg>, 3> m_pages;  // by category

    DECLARE_MESSAGE_MAP()
};

}  // namespace DBAEXSIS
