#pragma once

#include "DT/options/filters/FilterPageBase.h"

// Edits the grooming filters of a NetWare rotation: file and directory patterns, taken exactly as typed.
// Whoever adds the page gives it PSP_HASHELP.
class DT_API CDTGroomFilterDlg : public FilterPageBase {
public:
    CDTGroomFilterDlg(CWnd* jobWindow, CDTFilterList& filterList, ServerType server);

protected:
    std::vector<int> Conditions() const override;
    std::vector<int> Variables() const override;
    CString HintOf(int variable) const override;
    int WorkFieldsOf(int variable) const override;
    bool WorkFieldToListUpdate(std::vector<FilterRule>& rules, std::optional<size_t> row,
                               const FilterEntry& entry) const override;
    BOOL OnInitDialog() override;
};
