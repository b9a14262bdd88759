#pragma once

#include "DT/common/Api.h"
#include "framework/PropertySheet.h"

// The sheet of a job's filter pages: one row of tabs, no Apply button, and help for the page in front.
class DT_API CFilterPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(CFilterPropertySheet)

public:
    explicit CFilterPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CFilterPropertySheet(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);

    BOOL OnInitDialog() override;

private:
    void OnHelpNotify(NMHDR* header, LRESULT* result);
    void OnHelp();

    DECLARE_MESSAGE_MAP()
};
