#include "DT/options/filters/FilterSheet.h"

#include "DT/common/DialogBase.h"
#include "DT/options/filters/FilterPageIds.h"
#include "framework/Resources.h"

namespace {

constexpr UINT kFirstPageTopic = 44;
constexpr UINT kOtherPagesTopic = 546;

}  // namespace

IMPLEMENT_DYNAMIC(CFilterPropertySheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CFilterPropertySheet, CPropertySheet)
    ON_NOTIFY_REFLECT(PSN_HELP, &CFilterPropertySheet::OnHelpNotify)
    ON_COMMAND(IDC_FILTER_HELP, &CFilterPropertySheet::OnHelp)
END_MESSAGE_MAP()

CFilterPropertySheet::CFilterPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CFilterPropertySheet(LoadText(captionId), parent, selectPage) {}

CFilterPropertySheet::CFilterPropertySheet(const char* caption, CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent, selectPage) {
    EnableStackedTabs(FALSE);
    m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
}

BOOL CFilterPropertySheet::OnInitDialog() {
    SetDlgItemText(ID_APPLY_NOW, "");  // or its mnemonic would still take the key from the pages
    return CPropertySheet::OnInitDialog();
}

void CFilterPropertySheet::OnHelpNotify(NMHDR* /*header*/, LRESULT* /*result*/) {
    OnHelp();
}

void CFilterPropertySheet::OnHelp() {
    ShowHelpTopic(*this, GetActiveIndex() == 0 ? kFirstPageTopic : kOtherPagesTopic);
}
