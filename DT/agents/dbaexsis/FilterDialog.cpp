#include "DT/agents/dbaexsis/FilterDialog.h"

#include <algorithm>

#include "DT/agents/dbaexsis/ExchangeIds.h"

namespace DBAEXSIS {
namespace {

constexpr UINT kHelpTopic = 131176;
constexpr TOOL_TIP_IDS kTips[] = {{IDC_EXFILTER_SET_DEFAULT, IDS_EXBACKUP_TIP_FULL, 199}};
// The letter that leads to each page's pattern edit.
constexpr WPARAM kPatternKeys[] = {'M', 'F', 'T'};

}  // namespace

BEGIN_MESSAGE_MAP(CBackupFilterDlg, CTabbedDlg)
    ON_BN_CLICKED(IDC_EXFILTER_SET_DEFAULT, &CBackupFilterDlg::OnSetDefaultFilter)
    ON_BN_CLICKED(IDC_EXCHANGE_HELP, &CBackupFilterDlg::OnDtHelp)
    ON_MESSAGE(WM_DT_CONTENT_CHANGED, &CBackupFilterDlg::OnContentChanged)
END_MESSAGE_MAP()

CBackupFilterDlg::CBackupFilterDlg(CBackupFilter* filter, CWnd* parent)
    : CTabbedDlg(IDD_EXCHANGE_FILTER, parent), m_filter(filter) {}

BOOL CBackupFilterDlg::InitializeToolTip() {
    return CreateTips(TipKind::Table, kTips);
}

BOOL CBackupFilterDlg::OnInitDialog() {
    CTabbedDlg::OnInitDialog();
    InitializeTabCtrl();
    return FALSE;  // the first page has taken the focus
}

void CBackupFilterDlg::InitializeTabCtrl() {
    m_pages = {std::make_unique<CDTMailboxFilterDlg>(m_filter, this),
               std::make_unique<CDTFolderFilterDlg>(m_filter, this),
               std::make_unique<CDTAttchFilterDlg>(m_filter, this)};
    CreateTabs(IDC_EXFILTER_TABS, {{IDS_EXCHANGE_TAB_MAILBOX, *m_pages[kMailbox]},
                                   {IDS_EXCHANGE_TAB_FOLDER, *m_pages[kFolder]},
                                   {IDS_EXCHANGE_TAB_ATTACHMENT, *m_pages[kAttachment]}});
}

BOOL CBackupFilterDlg::PreTranslateMessage(MSG* message) {
    return (message->message == WM_SYSKEYDOWN && OnHotKey(message->wParam)) || CTabbedDlg::PreTranslateMessage(message);
}

bool CBackupFilterDlg::OnHotKey(WPARAM letter) {
    const int tab = m_tabs.GetCurSel();
    if (tab < 0) return false;
    switch (letter) {
        case 'A': m_pages[tab]->SendMessage(WM_DT_FILTER_ADD); return true;
        case 'R': m_pages[tab]->SendMessage(WM_DT_FILTER_REMOVE); return true;
        case 'D': OnSetDefaultFilter(); return true;
        case 'H': OnDtHelp(); return true;
        default:
            if (letter == kPatternKeys[tab]) m_pages[tab]->FocusPattern();
            return letter == kPatternKeys[tab];
    }
}

bool CBackupFilterDlg::SavePages(CBackupFilter& filter) {
    return std::ranges::all_of(m_pages, [&](const auto& page) { return page->Save(&filter); });
}

void CBackupFilterDlg::OnOk() {
    CBackupFilter edited;
    if (!SavePages(edited)) return;
    *m_filter = edited;
    EndDialog(IDOK);
}

void CBackupFilterDlg::OnSetDefaultFilter() {
    CBackupFilter edited;
    if (!SavePages(edited)) return;
    edited.Save();
    // A disabled button that kept the focus would leave the keyboard dead.
    if (GetFocus() == GetDlgItem(IDC_EXFILTER_SET_DEFAULT)) FocusControl(IDC_EXCHANGE_OK);
    EnableDlgItems({IDC_EXFILTER_SET_DEFAULT}, false);
}

LRESULT CBackupFilterDlg::OnContentChanged(WPARAM, LPARAM) {
    EnableDlgItems({IDC_EXFILTER_SET_DEFAULT}, true);
    return 0;
}

void CBackupFilterDlg::OnDtHelp() {
    ShowHelp(kHelpTopic);
}

}  // namespace DBAEXSIS
