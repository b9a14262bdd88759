#pragma once

#include "DT/common/Api.h"
#include "DT/platform/MgrWnd.h"
#include "framework/PropertySheet.h"

// The sheet that holds a job's option pages: it has no Apply button, and its Help button opens the job kind's topic.
class DT_API COptPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(COptPropertySheet)

public:
    // The parent is the manager window of the job.
    explicit COptPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit COptPropertySheet(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);

    BOOL OnInitDialog() override;
    void ShowHelpInfo();

protected:
    void OnHelpNotify(NMHDR* header, LRESULT* result);
    BOOL OnHelpInfo(HELPINFO* info);
    DECLARE_MESSAGE_MAP()

private:
    MgrWndType m_kind;
};
