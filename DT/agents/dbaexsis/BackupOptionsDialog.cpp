#include "DT/agents/dbaexsis/BackupOptionsDialog.h"

#include "DT/agents/dbaexsis/ExchangeIds.h"
#include "DT/agents/sql/SqlIds.h"
#include "DT/common/SharedIds.h"

namespace DBAEXSIS {
namespace {

constexpr UINT kHelpTopic = 131177;

enum Direction { kOlder, kNewer };  // as in the combo box

// By method.
constexpr int kMethodRadios[] = {IDC_EXBACKUP_FULL, IDC_EXBACKUP_INCREMENTAL, IDC_EXBACKUP_TIME_BASED,
                                 IDC_EXBACKUP_DIFFERENTIAL};

constexpr TOOL_TIP_IDS kTips[] = {
    {IDC_EXBACKUP_FULL, IDS_EXBACKUP_TIP_FULL, kHelpTopic},
    {IDC_EXBACKUP_INCREMENTAL, IDS_EXBACKUP_TIP_INCREMENTAL, kHelpTopic},
    {IDC_EXBACKUP_TIME_BASED, IDS_EXBACKUP_TIP_TIME_BASED, kHelpTopic},
    {IDC_EXBACKUP_DIFFERENTIAL, IDS_SQL_TIP_DIFFERENTIAL, kHelpTopic},
};

}  // namespace

BEGIN_MESSAGE_MAP(CBackupOptionsDlg, CAgentDialog)
    ON_BN_CLICKED(IDC_EXBACKUP_FULL, &CBackupOptionsDlg::OnDtDbaopt3Full)
    ON_BN_CLICKED(IDC_EXBACKUP_INCREMENTAL, &CBackupOptionsDlg::OnDtDbaopt3Inc)
    ON_BN_CLICKED(IDC_EXBACKUP_TIME_BASED, &CBackupOptionsDlg::OnDtDbaopt3TimeBased)
    ON_BN_CLICKED(IDC_EXBACKUP_DIFFERENTIAL, &CBackupOptionsDlg::OnDtDbaopt5Diff)
    ON_BN_CLICKED(IDC_EXBACKUP_BY_DATE, &CBackupOptionsDlg::OnDtDbaopt5TimeBasedType)
    ON_BN_CLICKED(IDC_EXBACKUP_BY_COUNT, &CBackupOptionsDlg::OnDtDbaopt5TimeBasedType)
    ON_BN_CLICKED(IDC_EXBACKUP_USE_GLOBAL, &CBackupOptionsDlg::OnUseGlobal)
    ON_BN_CLICKED(IDC_EXCHANGE_HELP, &CBackupOptionsDlg::OnDtHelp)
END_MESSAGE_MAP()

CBackupOptionsDlg::CBackupOptionsDlg(CWnd* parent, int method, CTime date)
    : CBackupOptionsDlg(parent, method, date, kOlderThanDate, 0, FALSE) {}

CBackupOptionsDlg::CBackupOptionsDlg(CWnd* parent, int method, CTime date, int resultCode, UINT dayCount, BOOL purge)
    : CAgentDialog(IDD_EXCHANGE_BACKUP, parent),
      m_useGlobal(method == kUseGlobalMethod),
      m_method(method >= kFull && method <= kDifferential ? method : kFull),
      m_date(date),
      m_dayCount(dayCount),
      m_comboIndex(resultCode == kOlderThanDate || resultCode == kOlderThanDays ? kOlder : kNewer),
      m_resultCode(resultCode),
      m_purge(purge),
      m_byDate(resultCode == kNewerThanDate || resultCode == kOlderThanDate) {}

void CBackupOptionsDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_EXBACKUP_DATE, m_dateControl);
    DDX_Control(pDX, IDC_EXBACKUP_DIRECTION, m_directions);
    DDX_Check(pDX, IDC_EXBACKUP_USE_GLOBAL, m_useGlobal);
    DDX_Text(pDX, IDC_EXBACKUP_DAYS, m_dayCount);
    DDX_Check(pDX, IDC_EXBACKUP_PURGE, m_purge);
    DDX_CBIndex(pDX, IDC_EXBACKUP_DIRECTION, m_comboIndex);
}

BOOL CBackupOptionsDlg::OnInitDialog() {
    CAgentDialog::OnInitDialog();
    for (const UINT text : {IDS_EXBACKUP_OLDER, IDS_EXBACKUP_NEWER}) m_directions.AddString(LoadText(text));
    m_directions.SetCurSel(m_comboIndex);
    m_dateControl.SetDate(&m_date);
    SetChecked({kMethodRadios[m_method], m_byDate ? IDC_EXBACKUP_BY_DATE : IDC_EXBACKUP_BY_COUNT}, true);
    OnUseGlobal();
    CreateTips(TipKind::Table, kTips);
    FocusControl(m_useGlobal ? IDC_EXBACKUP_USE_GLOBAL : kMethodRadios[m_method]);
    return FALSE;
}

void CBackupOptionsDlg::OnUseGlobal() {
    const bool ownMethod = !IsChecked(IDC_EXBACKUP_USE_GLOBAL);
    for (const int radio : kMethodRadios) EnableDlgItems({radio}, ownMethod);
    EnableDlgItems({IDC_EXBACKUP_METHOD_FRAME, IDC_EXBACKUP_TIME_FRAME, IDC_EXBACKUP_METHOD_NOTE}, ownMethod);
    SetDtDbaopt3TimeBasedButton(ownMethod && IsChecked(IDC_EXBACKUP_TIME_BASED));
}

void CBackupOptionsDlg::ChooseMethod(Method method) {
    m_method = method;
    SetDtDbaopt3TimeBasedButton(IsChecked(IDC_EXBACKUP_TIME_BASED));
}

void CBackupOptionsDlg::SetDtDbaopt3TimeBasedButton(bool enable) {
    EnableDlgItems({IDC_EXBACKUP_DIRECTION_LABEL, IDC_EXBACKUP_DIRECTION, IDC_EXBACKUP_BY_DATE, IDC_EXBACKUP_DATE,
                    IDC_EXBACKUP_BY_COUNT, IDC_EXBACKUP_DAYS, IDC_EXBACKUP_DAYS_LABEL, IDC_EXBACKUP_PURGE},
                   enable);
    if (enable) {
        OnDtDbaopt5TimeBasedType();
    } else {
        SetChecked({IDC_EXBACKUP_PURGE}, false);
    }
}

void CBackupOptionsDlg::OnDtDbaopt5TimeBasedType() {
    m_byDate = IsChecked(IDC_EXBACKUP_BY_DATE);
    EnableDlgItems({IDC_EXBACKUP_DATE}, m_byDate);
    EnableDlgItems({IDC_EXBACKUP_DAYS, IDC_EXBACKUP_DAYS_LABEL}, !m_byDate);
}

void CBackupOptionsDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // Only a date that the chosen method uses must be one that the job can hold.
    if (!m_dateControl.GetDate(&m_date) && m_dateControl.IsWindowEnabled()) {
        Refuse(IDS_INVALID_DATE, IDC_EXBACKUP_DATE, MB_OK);
        return;
    }
    if (m_byDate) {
        m_resultCode = m_comboIndex == kOlder ? kOlderThanDate : kNewerThanDate;
    } else {
        m_resultCode = m_comboIndex == kOlder ? kOlderThanDays : kNewerThanDays;
    }
    EndDialog(IDOK);
}

void CBackupOptionsDlg::OnDtHelp() {
    ShowHelp(kHelpTopic);
}

}  // namespace DBAEXSIS
