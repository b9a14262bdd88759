#include "DT/agents/dbaexsis/BrowseFilterDialog.h"

#include "DT/agents/dbaexsis/ExchangeIds.h"
#include "DT/platform/Tools.h"

namespace DBAEXSIS {
namespace {

constexpr UINT kHelpTopic = 131175;
constexpr char kPartSeparator = '\a';

constexpr char kSection[] = "KSMgr";
constexpr char kSubkey[] = "DBAEXSIS";
constexpr char kLimitValue[] = "MaxItemsDisplayed";
constexpr DWORD kDefaultLimit = 1000;

void ExchangeCount(CDataExchange* pDX, int id, DWORD& count) {
    DDX_Text(pDX, id, count);
    DDV_MinMaxInt(pDX, count, 0, CBrowseFilterDlg::kNoLimit);
}

}  // namespace

BEGIN_MESSAGE_MAP(CBrowseFilterDlg, CAgentDialog)
    ON_BN_CLICKED(IDC_EXBROWSE_USE_PATTERN, &CBrowseFilterDlg::OnSetPatternFilter)
    ON_BN_CLICKED(IDC_EXBROWSE_USE_RANGE, &CBrowseFilterDlg::OnSetRangeFilter)
    ON_BN_CLICKED(IDC_EXBROWSE_USE_LIMIT, &CBrowseFilterDlg::OnContinue)
    ON_BN_CLICKED(IDC_EXCHANGE_HELP, &CBrowseFilterDlg::OnDtHelp)
END_MESSAGE_MAP()

CBrowseFilterDlg::CBrowseFilterDlg(CWnd* parent, DWORD itemCount)
    : CAgentDialog(IDD_EXCHANGE_BROWSE_FILTER, parent),
      m_limit(GetDisplayCount()),
      m_to(itemCount),
      m_itemCount(itemCount) {}

DWORD CBrowseFilterDlg::GetDisplayCount() {
    return VHToolReadDword(nullptr, kSection, kSubkey, kLimitValue, kDefaultLimit);
}

void CBrowseFilterDlg::SetDisplayCount(DWORD limit) {
    VHToolWriteDword(nullptr, kSection, kSubkey, kLimitValue, limit);
}

CString CBrowseFilterDlg::GetFilter() const {
    CString filter;
    if (m_usePattern && !m_pattern.IsEmpty()) filter = "F=" + m_pattern;
    if (!m_useRange) return filter;
    if (!filter.IsEmpty()) filter += kPartSeparator;
    return filter + FormatString("C=%lu-%lu", m_from, m_to);
}

void CBrowseFilterDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, IDC_EXBROWSE_USE_PATTERN, m_usePattern);
    DDX_Check(pDX, IDC_EXBROWSE_USE_RANGE, m_useRange);
    DDX_Check(pDX, IDC_EXBROWSE_USE_LIMIT, m_useLimit);
    DDX_Text(pDX, IDC_EXBROWSE_PATTERN, m_pattern);
    ExchangeCount(pDX, IDC_EXBROWSE_LIMIT, m_limit);
    ExchangeCount(pDX, IDC_EXBROWSE_FROM, m_from);
    ExchangeCount(pDX, IDC_EXBROWSE_TO, m_to);
    if (m_useRange && m_to < m_from) DDV_MinMaxInt(pDX, m_to, m_from + 1, kNoLimit);
}

BOOL CBrowseFilterDlg::OnInitDialog() {
    CAgentDialog::OnInitDialog();
    SetDlgItemText(IDC_EXBROWSE_COUNT_TEXT, FormatString(GetDlgItemText(IDC_EXBROWSE_COUNT_TEXT), m_itemCount));
    OnSetPatternFilter();
    OnSetRangeFilter();
    OnContinue();
    return TRUE;
}

void CBrowseFilterDlg::OnSetPatternFilter() {
    EnableDlgItems({IDC_EXBROWSE_PATTERN}, IsChecked(IDC_EXBROWSE_USE_PATTERN));
}

void CBrowseFilterDlg::OnSetRangeFilter() {
    EnableDlgItems({IDC_EXBROWSE_FROM, IDC_EXBROWSE_TO}, IsChecked(IDC_EXBROWSE_USE_RANGE));
}

void CBrowseFilterDlg::OnContinue() {
    EnableDlgItems({IDC_EXBROWSE_LIMIT}, IsChecked(IDC_EXBROWSE_USE_LIMIT));
}

void CBrowseFilterDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_usePattern && m_pattern.Find(kPartSeparator) >= 0) {
        Refuse(IDS_EXBROWSE_PATTERN_HAS_DELIMITER, IDC_EXBROWSE_PATTERN);
        return;
    }
    SetDisplayCount(m_useLimit ? m_limit : kNoLimit);
    EndDialog(IDOK);
}

void CBrowseFilterDlg::OnDtHelp() {
    ShowHelp(kHelpTopic);
}

}  // namespace DBAEXSIS
