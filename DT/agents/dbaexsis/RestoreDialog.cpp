#include "DT/agents/dbaexsis/RestoreDialog.h"

#include "DT/agents/dbaexsis/ExchangeIds.h"
#include "DT/common/HeldPassword.h"

namespace DBAEXSIS {
namespace {

constexpr UINT kHelpTopic = 131178;
constexpr int kMaxPassword = 256;  // the longest that Windows takes
constexpr int kMailboxTab = 0;

// By RestoreMode.
constexpr int kModeRadios[] = {IDC_EXRESTORE_OVERWRITE, IDC_EXRESTORE_OVERWRITE_CHANGED, IDC_EXRESTORE_COPY,
                               IDC_EXRESTORE_COPY_CHANGED};

}  // namespace

BEGIN_MESSAGE_MAP(CDTMailboxRestoreOptDlg, CTabPage)
    ON_BN_CLICKED(IDC_EXRESTORE_CREATE_MAILBOXES, &CDTMailboxRestoreOptDlg::OnCreateMailboxes)
    ON_BN_CLICKED(IDC_EXRESTORE_CREATE_USERS, &CDTMailboxRestoreOptDlg::OnCreateUsers)
    ON_MESSAGE(WM_DT_COMPARE_PASSWORD, &CDTMailboxRestoreOptDlg::OnComparePassword)
    ON_MESSAGE(WM_DT_SAVE_OPTIONS, &CDTMailboxRestoreOptDlg::OnSaveOptions)
END_MESSAGE_MAP()

CDTMailboxRestoreOptDlg::CDTMailboxRestoreOptDlg(CRestoreOptionsDlg* dialog)
    : CTabPage(IDD_EXCHANGE_MAILBOX_RESTORE, dialog),
      m_options(*dialog->GetOptions()),
      m_heldPassword(m_options.password) {
    Create(GetTemplateId(), dialog);
}

void CDTMailboxRestoreOptDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, IDC_EXRESTORE_CREATE_MAILBOXES, m_options.createMailboxes);
    DDX_Check(pDX, IDC_EXRESTORE_CREATE_USERS, m_options.createUsers);
    DDX_Check(pDX, IDC_EXRESTORE_KEEP_RIGHTS, m_options.keepRights);
    // The placeholder always stands for the password that came in, whatever an earlier exchange has read.
    AssignSecret(m_options.password, m_heldPassword);
    AssignSecret(m_confirmation, m_heldPassword);
    DDX_HeldPassword(pDX, IDC_EXRESTORE_PASSWORD, m_options.password, kMaxPassword);
    DDX_HeldPassword(pDX, IDC_EXRESTORE_CONFIRMATION, m_confirmation, kMaxPassword);
}

BOOL CDTMailboxRestoreOptDlg::OnInitDialog() {
    CTabPage::OnInitDialog();
    OnCreateMailboxes();
    return FALSE;
}

void CDTMailboxRestoreOptDlg::OnCreateMailboxes() {
    EnableDlgItems({IDC_EXRESTORE_CREATE_FRAME, IDC_EXRESTORE_CREATE_USERS, IDC_EXRESTORE_KEEP_RIGHTS},
                   IsChecked(IDC_EXRESTORE_CREATE_MAILBOXES));
    OnCreateUsers();
}

void CDTMailboxRestoreOptDlg::OnCreateUsers() {
    EnableDlgItems({IDC_EXRESTORE_PASSWORD_LABEL, IDC_EXRESTORE_PASSWORD, IDC_EXRESTORE_CONFIRMATION_LABEL,
                    IDC_EXRESTORE_CONFIRMATION},
                   IsChecked(IDC_EXRESTORE_CREATE_MAILBOXES) && IsChecked(IDC_EXRESTORE_CREATE_USERS));
}

LRESULT CDTMailboxRestoreOptDlg::OnComparePassword(WPARAM, LPARAM) {
    if (!UpdateData(TRUE)) return FALSE;
    if (!m_options.createMailboxes || !m_options.createUsers) return TRUE;
    if (m_options.password != m_confirmation) return Refuse(IDS_EXRESTORE_PASSWORDS_DIFFER, 0, MB_ICONSTOP);
    return RestoreOptionsStruct::IsValidPassword(m_options.password) || Refuse(IDS_EXRESTORE_PASSWORD_HAS_DELIMITER);
}

LRESULT CDTMailboxRestoreOptDlg::OnSaveOptions(WPARAM, LPARAM options) {
    if (!UpdateData(TRUE)) return FALSE;
    auto& saved = *reinterpret_cast<RestoreOptionsStruct*>(options);
    saved.createMailboxes = m_options.createMailboxes;
    saved.keepRights = m_options.keepRights;
    if (m_options.createMailboxes) {
        saved.createUsers = m_options.createUsers;
        AssignSecret(saved.password, m_options.password);
    }
    return TRUE;
}

BEGIN_MESSAGE_MAP(CDTMessageRestoreOptDlg, CTabPage)
    ON_MESSAGE(WM_DT_SAVE_OPTIONS, &CDTMessageRestoreOptDlg::OnSaveOptions)
END_MESSAGE_MAP()

CDTMessageRestoreOptDlg::CDTMessageRestoreOptDlg(CRestoreOptionsDlg* dialog)
    : CTabPage(IDD_EXCHANGE_MESSAGE_RESTORE, dialog) {
    if (Create(GetTemplateId(), dialog)) SetChecked({GetRestoreModeIDC(dialog->GetOptions()->restoreMode)}, true);
}

int CDTMessageRestoreOptDlg::GetRestoreModeIDC(int mode) {
    return kModeRadios[mode >= kOverwrite && mode <= kCopyChanged ? mode : kOverwrite];
}

int CDTMessageRestoreOptDlg::GetRestoreMode() const {
    for (const RestoreMode mode : {kOverwrite, kOverwriteChanged, kCopyChanged, kCopy}) {
        if (IsChecked(kModeRadios[mode])) return mode;
    }
    return kNoMode;
}

LRESULT CDTMessageRestoreOptDlg::OnSaveOptions(WPARAM, LPARAM options) {
    reinterpret_cast<RestoreOptionsStruct*>(options)->restoreMode = GetRestoreMode();
    return TRUE;
}

BEGIN_MESSAGE_MAP(CRestoreOptionsDlg, CTabbedDlg)
    ON_NOTIFY(TCN_SELCHANGING, IDC_EXRESTORE_TABS, &CRestoreOptionsDlg::OnSelchangingTab)
    ON_BN_CLICKED(IDC_EXCHANGE_HELP, &CRestoreOptionsDlg::OnDtHelp)
END_MESSAGE_MAP()

CRestoreOptionsDlg::CRestoreOptionsDlg(RestoreOptionsStruct* options, CWnd* parent)
    : CTabbedDlg(IDD_EXCHANGE_RESTORE, parent), m_options(options) {}

BOOL CRestoreOptionsDlg::OnInitDialog() {
    CTabbedDlg::OnInitDialog();
    InitializeToolTip();
    m_mailboxPage = std::make_unique<CDTMailboxRestoreOptDlg>(this);
    m_messagePage = std::make_unique<CDTMessageRestoreOptDlg>(this);
    CreateTabs(IDC_EXRESTORE_TABS,
               {{IDS_EXCHANGE_TAB_MAILBOX, *m_mailboxPage}, {IDS_EXCHANGE_TAB_MESSAGE, *m_messagePage}});
    return FALSE;  // the first page has taken the focus
}

bool CRestoreOptionsDlg::MayLeaveTab() {
    return m_tabs.GetCurSel() != kMailboxTab || m_mailboxPage->SendMessage(WM_DT_COMPARE_PASSWORD);
}

void CRestoreOptionsDlg::OnSelchangingTab(NMHDR*, LRESULT* result) {
    *result = !MayLeaveTab();
}

void CRestoreOptionsDlg::OnOk() {
    RestoreOptionsStruct edited;
    const auto save = [&](CWnd& page) {
        return page.SendMessage(WM_DT_SAVE_OPTIONS, 0, reinterpret_cast<LPARAM>(&edited));
    };
    if (!m_mailboxPage->SendMessage(WM_DT_COMPARE_PASSWORD) || !save(*m_mailboxPage) || !save(*m_messagePage)) return;
    WipeSecret(m_options->password);  // a plain assignment of a longer one would free it as it stands
    *m_options = edited;
    EndDialog(IDOK);
}

void CRestoreOptionsDlg::OnDtHelp() {
    ShowHelp(kHelpTopic);
}

}  // namespace DBAEXSIS
