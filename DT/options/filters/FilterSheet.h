#pragma once

#include "DT/options/OptionSheet.h"

// The sheet of a job's filter pages: an option sheet with one row of tabs and its own help topics.
class DT_API CFilterPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(CFilterPropertySheet)

public:
    explicit CFilterPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CFilterPropertySheet(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);
};
