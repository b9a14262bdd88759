/*
 * Lets the user choose the method of an Exchange backup, for mailboxes or for a whole database,
 * and name an Exchange server. In the two method dialogs the radio index is the method itself, so
 * the order of the buttons must match the callers' numbers. After the base OnInitDialog has filled
 * the controls, the click handlers are called once by hand to enable what fits the initial choice.
 * The mailbox dialog can also hide its profile section and close the gap.
 */
#include "DT/agents/databases/ExchangeDialogs.h"

#include "DT/agents/databases/DatabaseIds.h"
#include "DT/agents/dbaexsis/ExchangeIds.h"
#include "DT/platform/Console.h"
#include "framework/Dpi.h"

namespace {

constexpr UINT kBrickHelpTopic = 805;
constexpr UINT kDatabaseHelpTopic = 806;
constexpr int kMaxProfile = 259;
constexpr int kMaxServerName = 16;
constexpr int kMarginBelowButtons = 10;

constexpr TOOL_TIP_IDS kBrickTips[] = {
    {IDC_EXBACKUP_FULL, IDS_EXBACKUP_TIP_FULL, 199},
    {IDC_EXBACKUP_INCREMENTAL, IDS_EXBACKUP_TIP_INCREMENTAL, 200},
    {IDC_EXBACKUP_TIME_BASED, IDS_EXBACKUP_TIP_TIME_BASED, 191},
};

constexpr TOOL_TIP_IDS kDatabaseTips[] = {
    {IDC_DBSTORE_FULL, IDS_DBSTORE_TIP_FULL, 186},
    {IDC_DBSTORE_COPY, IDS_DBSTORE_TIP_COPY, 187},
    {IDC_DBSTORE_INCREMENTAL, IDS_DBSTORE_TIP_INCREMENTAL, 188},
    {IDC_DBSTORE_DIFFERENTIAL, IDS_DBSTORE_TIP_DIFFERENTIAL, 189},
    {IDC_DBSTORE_VERIFY, IDS_DBSTORE_TIP_VERIFY, 190},
};

}  // namespace

// Full and incremental switch the date off outright, while the time-based handler asks its radio
// button, so it can also serve at start-up.
BEGIN_MESSAGE_MAP(CExchBrLevelOptions, CAgentDialog)
    ON_BN_CLICKED(IDC_EXBACKUP_FULL, &CExchBrLevelOptions::OnDtDbaopt3Full)
    ON_BN_CLICKED(IDC_EXBACKUP_INCREMENTAL, &CExchBrLevelOptions::OnDtDbaopt3Inc)
    ON_BN_CLICKED(IDC_EXBACKUP_TIME_BASED, &CExchBrLevelOptions::OnDtDbaopt3TimeBased)
    ON_BN_CLICKED(IDC_DATABASE_HELP, &CExchBrLevelOptions::OnDtHelp)
END_MESSAGE_MAP()

CExchBrLevelOptions::CExchBrLevelOptions(CWnd* parent, int method, CTime date)
    : CAgentDialog(IDD_BRICK_OPTIONS, parent), m_method(method), m_date(date) {}

void CExchBrLevelOptions::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, IDC_EXBACKUP_FULL, m_method);
    DDX_Text(pDX, IDC_BRICK_PROFILE, m_profile);
    DDV_MaxChars(pDX, m_profile, kMaxProfile);
    // With a method other than time-based the date control is disabled, and ExchangeDate then lets
    // OK through whatever day it shows.
    ExchangeDate(pDX, IDC_EXBACKUP_DATE, m_dateControl, m_date);
}

BOOL CExchBrLevelOptions::OnInitDialog() {
    CAgentDialog::OnInitDialog();
    // Needs the base call first: it attaches m_dateControl to its window and checks the radio
    // button that is read here.
    OnDtDbaopt3TimeBased();
    if (!m_showProfile) HideProfile();
    return CreateTips(TipKind::Table, kBrickTips);
}

// Moves the buttons up to where the profile frame began, then pulls the dialog's bottom edge up
// after them.
void CExchBrLevelOptions::HideProfile() {
    ShowDlgItems({IDC_BRICK_PROFILE_FRAME, IDC_BRICK_PROFILE_LABEL, IDC_BRICK_PROFILE, IDC_BRICK_PROFILE_NOTE}, false);
    // The frame is hidden but still exists, so its rectangle can be read.
    const int top = ControlRect(IDC_BRICK_PROFILE_FRAME).top;
    for (const int button : {IDOK, IDCANCEL, IDC_DATABASE_HELP}) {
        GetDlgItem(button)->SetWindowPos(nullptr, ControlRect(button).left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    // Both bottoms are in screen coordinates, and their difference is negative when the dialog has
    // to shrink. With the help button ending at 400, an unscaled margin of 10 and the dialog
    // ending at 480, GrowBy gets 410 - 480 = -70.
    const int bottom = GetDlgItem(IDC_DATABASE_HELP)->GetWindowRect().bottom + ScaleForDpi(kMarginBelowButtons, m_hWnd);
    GrowBy(bottom - GetWindowRect().bottom);
}

void CExchBrLevelOptions::OnDtDbaopt3TimeBased() {
    m_dateControl.EnableWindow(IsChecked(IDC_EXBACKUP_TIME_BASED));
}

void CExchBrLevelOptions::OnDtHelp() {
    ShowHelp(kBrickHelpTopic);
}

BEGIN_MESSAGE_MAP(CDTLocDBAOpt2Dlg, CAgentDialog)
    ON_BN_CLICKED(IDC_DBSTORE_USE_GLOBAL, &CDTLocDBAOpt2Dlg::OnUseGlobal)
    ON_BN_CLICKED(IDC_DATABASE_HELP, &CDTLocDBAOpt2Dlg::OnHelp)
END_MESSAGE_MAP()

CDTLocDBAOpt2Dlg::CDTLocDBAOpt2Dlg(CWnd* parent, int method, BOOL verify)
    : CAgentDialog(IDD_DBWORD_METHOD, parent),
      m_useGlobal(method == kUseGlobalMethod),
      m_method(m_useGlobal ? 0 : method),
      m_verify(verify) {}

// The job's method is kept apart from the radio index: kUseGlobalMethod comes in as m_useGlobal
// TRUE and m_method 0, as it is no valid index. The caller must therefore test m_useGlobal before
// it uses m_method. The constructor derives m_method from m_useGlobal, so m_useGlobal has to stay
// declared first.
void CDTLocDBAOpt2Dlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, IDC_DBSTORE_USE_GLOBAL, m_useGlobal);
    DDX_Radio(pDX, IDC_DBSTORE_FULL, m_method);
    DDX_Check(pDX, IDC_DBSTORE_VERIFY, m_verify);
}

BOOL CDTLocDBAOpt2Dlg::OnInitDialog() {
    CAgentDialog::OnInitDialog();
    OnUseGlobal();
    // Without a resource module no tips are created and the dialog still reports TRUE.
    return KSData.GetResourceModule() == nullptr || CreateTips(TipKind::Single, kDatabaseTips);
}

// The verify box is not in the list, so it stays usable with the job's method too.
void CDTLocDBAOpt2Dlg::OnUseGlobal() {
    EnableDlgItems({IDC_DBSTORE_FULL, IDC_DBSTORE_COPY, IDC_DBSTORE_INCREMENTAL, IDC_DBSTORE_DIFFERENTIAL},
                   !IsChecked(IDC_DBSTORE_USE_GLOBAL));
}

void CDTLocDBAOpt2Dlg::OnHelp() {
    ShowHelp(kDatabaseHelpTopic);
}

CAskExchangeServer::CAskExchangeServer(CWnd* parent) : CAgentDialog(IDD_ASK_EXCHANGE_SERVER, parent) {}

void CAskExchangeServer::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_ASKEXCHANGE_SERVER, m_serverName);
    KSDDV_MaxChars(pDX, m_serverName, kMaxServerName);
}
