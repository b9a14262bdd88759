#pragma once

#include "DT/common/Api.h"
#include "DT/common/DialogBase.h"

// The page on which the backup method is chosen, with a description of the chosen one.
class DT_API CDTMethodsDlg : public CDTPage {
public:
    // Above 0 the descriptions speak of a backup, otherwise of a copy; 0 also retitles the group.
    explicit CDTMethodsDlg(int kind = 1);

    int m_method = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnMethodChecked(UINT clickedId = 0);
    void OnContextMenu(CWnd* window, CPoint point);
    BOOL OnHelpInfo(HELPINFO* info);

    int m_kind;

    DECLARE_MESSAGE_MAP()
};
