/*
 * Specializes the common filter page for a job's file filters. It supplies the conditions,
 * variables and hints that the base asks for while it sets up its fields, and stores a validated
 * entry through PlaceFilterRule. The grooming flag of the filter list narrows the choices.
 */
#include "DT/options/filters/FilterPage.h"

#include "DT/options/filters/FilterHints.h"
#include "DT/options/filters/FilterPageIds.h"
#include "framework/Resources.h"

namespace {

constexpr TOOL_TIP_IDS kTips[] = {
    {IDC_FILTER_CONDITION, IDS_TIP_FILTER_CONDITION, 333},
    {IDC_FILTER_VARIABLE, IDS_TIP_FILTER_VARIABLE, 334},
    {IDC_FILTER_PATTERN, IDS_TIP_FILTER_PATTERN, 335},
    {IDC_FILTER_SECOND_UNIT, IDS_TIP_FILTER_SECOND_UNIT, 16},
    {IDC_FILTER_ADD, IDS_TIP_FILTER_ADD, 16},
    {IDC_FILTER_MODIFY, IDS_TIP_FILTER_MODIFY, 16},
    {IDC_FILTER_DELETE, IDS_TIP_FILTER_DELETE, 16},
};

}  // namespace

BEGIN_MESSAGE_MAP(CDTFilterDlg, FilterPageBase)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CDTFilterDlg::CDTFilterDlg(CWnd* jobWindow, CDTFilterList& filterList, ServerType server)
    : FilterPageBase({.captionId = 0, .listId = IDC_FILTER_RULES, .variableColumnWidth = 230}, jobWindow, filterList,
                     server) {
    // Tells the property sheet that this page supports help, which enables the sheet's Help
    // button.
    m_psp.dwFlags |= PSP_HASHELP;
}

std::vector<int> CDTFilterDlg::Conditions() const {
    if (FilterList().IsGrooming()) return {kFilterInclude};
    return {kFilterInclude, kFilterExclude};
}

std::vector<int> CDTFilterDlg::Variables() const {
    return OfferedVariables(Server(), FilterList().IsGrooming());
}

// An empty hint stays empty, so the closing line never stands alone.
CString CDTFilterDlg::HintOf(int variable) const {
    const CString hint = FilterHint(variable, Server(), FilterList().IsGrooming());
    return hint.IsEmpty() ? hint : hint + "\n" + LoadText(IDS_FILTER_HINT_LAST_LINE);
}

// The entry must be validated already; CommitWorkFields sees to that and reports false as a
// duplicate.
bool CDTFilterDlg::WorkFieldToListUpdate(std::vector<FilterRule>& rules, std::optional<size_t> row,
                                         const FilterEntry& entry) const {
    return PlaceFilterRule(rules, row, MakeFilterRule(entry), Server());
}

BOOL CDTFilterDlg::OnInitDialog() {
    FilterPageBase::OnInitDialog();
    return CreateTips(TipKind::Table, kTips);
}

// F1 opens the same help as the button.
BOOL CDTFilterDlg::OnHelpInfo(HELPINFO* /*info*/) {
    OnHelp();
    return TRUE;
}
