#include "DT/options/filters/GroomFilterPage.h"

#include "DT/options/filters/FilterHints.h"
#include "DT/options/filters/FilterPageIds.h"
#include "framework/Dpi.h"

namespace {

constexpr UINT kTipTopic = 16;
constexpr int kMaxTipWidth = 100;

constexpr TOOL_TIP_IDS kTips[] = {
    {IDC_FILTER_CONDITION, IDS_TIP_FILTER_CONDITION, kTipTopic},
    {IDC_FILTER_VARIABLE, IDS_TIP_FILTER_VARIABLE, kTipTopic},
    {IDC_FILTER_PATTERN, IDS_TIP_FILTER_PATTERN, kTipTopic},
    {IDC_FILTER_SECOND_UNIT, IDS_TIP_FILTER_SECOND_UNIT, kTipTopic},
    {IDC_FILTER_ADD, IDS_TIP_FILTER_ADD, kTipTopic},
    {IDC_FILTER_MODIFY, IDS_TIP_FILTER_MODIFY, kTipTopic},
    {IDC_FILTER_DELETE, IDS_TIP_FILTER_DELETE, kTipTopic},
};

}  // namespace

CDTGroomFilterDlg::CDTGroomFilterDlg(CWnd* jobWindow, CDTFilterList& filterList, ServerType server)
    : FilterPageBase(
          {.captionId = IDS_FILTER_GROOM_CAPTION, .listId = IDC_FILTER_GROOM_RULES, .variableColumnWidth = 142},
          jobWindow, filterList, server) {}

std::vector<int> CDTGroomFilterDlg::Conditions() const {
    return {kFilterExclude, kFilterInclude};
}

std::vector<int> CDTGroomFilterDlg::Variables() const {
    return {kFilterFilePattern, kFilterDirectoryPattern};
}

CString CDTGroomFilterDlg::HintOf(int variable) const {
    return FilterHint(variable, Server(), false);
}

int CDTGroomFilterDlg::WorkFieldsOf(int variable) const {
    return variable == kFilterDirectoryPattern ? kFilterDirectoryPattern : kFilterFilePattern;
}

bool CDTGroomFilterDlg::WorkFieldToListUpdate(std::vector<FilterRule>& rules, std::optional<size_t> row,
                                              const FilterEntry& entry) const {
    FilterRule& rule = row ? rules.at(*row) : rules.emplace_back();
    rule.m_nCondition = entry.condition.value();
    rule.m_nVariable = entry.variable.value();
    rule.m_strText = entry.text;
    return true;
}

BOOL CDTGroomFilterDlg::OnInitDialog() {
    FilterPageBase::OnInitDialog();
    if (!CreateTips(TipKind::Single, kTips)) return FALSE;
    if (CToolTipCtrl* const tips = GetTipControl()) tips->SetMaxTipWidth(ScaleForDpi(kMaxTipWidth, m_hWnd));
    return TRUE;
}
