#pragma once

#include "DT/common/DialogBase.h"
#include "DT/common/filters/FilterList.h"

// Edits the file filters of a job. The list changes only on OK.
class DT_API CDTFilterDlg : public CDTPage {
public:
    CDTFilterDlg(CWnd* jobWindow, CDTFilterList& filterList, int serverType);
};
