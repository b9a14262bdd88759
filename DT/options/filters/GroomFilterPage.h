#pragma once

#include "DT/options/filters/FilterPage.h"

// Edits the grooming filters of a NetWare rotation. Whoever adds the page gives it PSP_HASHELP.
class DT_API CDTGroomFilterDlg : public CDTPage {
public:
    CDTGroomFilterDlg(CWnd* jobWindow, CDTFilterList& filterList, int serverType);
};
