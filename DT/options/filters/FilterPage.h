#pragma once

#include "DT/options/filters/FilterPageBase.h"

// Edits the file filters of a job: every variable that the server knows, with tidied patterns and no duplicates.
class DT_API CDTFilterDlg : public FilterPageBase {
public:
    CDTFilterDlg(CWnd* jobWindow, CDTFilterList& filterList, ServerType server);

protected:
    std::vector<int> Conditions() const override;
    std::vector<int> Variables() const override;
    CString HintOf(int variable) const override;
    bool WorkFieldToListUpdate(std::vector<FilterRule>& rules, std::optional<size_t> row,
                               const FilterEntry& entry) const override;
    BOOL OnInitDialog() override;

private:
    BOOL OnHelpInfo(HELPINFO* info);

    DECLARE_MESSAGE_MAP()
};
