/*
 * Sets the options of Informix backups and restores. The two backup dialogs offer the same level
 * and log choices, one as separate members and the other packed into an option word. The restore
 * dialog can stop at a log or at a point in time, and the kind of restore decides which of these
 * stops is offered. Its click handlers all end in EnableStopFields, which keeps the input fields
 * in step with the check boxes.
 */
#include "DT/agents/databases/InformixDialogs.h"

#include "DT/agents/databases/DatabaseIds.h"
#include "DT/agents/databases/OptionWords.h"

namespace {

constexpr int kMaxLogNumber = 9999;

}  // namespace

BEGIN_MESSAGE_MAP(CInformixBackup, CAgentDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_INFORMIX_BACK_UP_LOGS, IDC_INFORMIX_SALVAGE_LOGS, &CInformixBackup::OnLogOption)
END_MESSAGE_MAP()

CInformixBackup::CInformixBackup(CWnd* parent) : CAgentDialog(IDD_INFORMIX_BACKUP, parent) {}

void CInformixBackup::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, IDC_INFORMIX_LEVEL0, m_level);
    DDX_Check(pDX, IDC_INFORMIX_BACK_UP_LOGS, m_backUpLogs);
    DDX_Check(pDX, IDC_INFORMIX_SALVAGE_LOGS, m_salvageLogs);
}

BOOL CInformixBackup::OnInitDialog() {
    // The caller decides which groups can be used; both are disabled unless it sets the flags.
    EnableDlgItems({IDC_INFORMIX_BACK_UP_LOGS, IDC_INFORMIX_SALVAGE_LOGS}, m_logsEnabled);
    EnableDlgItems({IDC_INFORMIX_LEVEL0, IDC_INFORMIX_LEVEL1, IDC_INFORMIX_LEVEL2}, m_levelsEnabled);
    return CAgentDialog::OnInitDialog();
}

void CInformixBackup::OnLogOption(UINT clickedId) {
    KeepExclusive(clickedId, {IDC_INFORMIX_BACK_UP_LOGS, IDC_INFORMIX_SALVAGE_LOGS});
}

BEGIN_MESSAGE_MAP(CDTLocDBAOptDlgInfx, CAgentDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_IFXWORD_CURRENT_LOG, IDC_IFXWORD_SALVAGE_LOGS, &CDTLocDBAOptDlgInfx::OnLogOption)
END_MESSAGE_MAP()

CDTLocDBAOptDlgInfx::CDTLocDBAOptDlgInfx(CWnd* parent, int word)
    : CAgentDialog(IDD_DBWORD_INFORMIX, parent), m_optionWord(word) {}

// The word is unpacked afresh for each exchange, in either direction. Only a save packs the
// controls' values back into it, so showing the dialog leaves it unchanged.
void CDTLocDBAOptDlgInfx::DoDataExchange(CDataExchange* pDX) {
    auto options = InformixOptionWord::Decode(m_optionWord);
    DDX_Radio(pDX, IDC_IFXWORD_LEVEL0, options.level);
    DDX_Check(pDX, IDC_IFXWORD_CURRENT_LOG, options.currentLog);
    DDX_Check(pDX, IDC_IFXWORD_SALVAGE_LOGS, options.salvageLogs);
    if (pDX->m_bSaveAndValidate) m_optionWord = options.Encode();
}

void CDTLocDBAOptDlgInfx::OnLogOption(UINT clickedId) {
    KeepExclusive(clickedId, {IDC_IFXWORD_CURRENT_LOG, IDC_IFXWORD_SALVAGE_LOGS});
}

BEGIN_MESSAGE_MAP(CInformixRestore, CAgentDialog)
    ON_BN_CLICKED(IDC_IFXRESTORE_BOTH, &CInformixRestore::OnNone)
    ON_BN_CLICKED(IDC_IFXRESTORE_PHYSICAL, &CInformixRestore::OnPhysical)
    ON_BN_CLICKED(IDC_IFXRESTORE_LOGICAL, &CInformixRestore::OnLogical)
    ON_BN_CLICKED(IDC_IFXRESTORE_LAST_LOG, &CInformixRestore::OnLastlog)
    ON_BN_CLICKED(IDC_IFXRESTORE_POINT_IN_TIME, &CInformixRestore::OnPit)
END_MESSAGE_MAP()

CInformixRestore::CInformixRestore(CWnd* parent) : CAgentDialog(IDD_INFORMIX_RESTORE, parent) {}

void CInformixRestore::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_IFXRESTORE_LOG_SPIN, m_logSpin);
    DDX_Radio(pDX, IDC_IFXRESTORE_BOTH, m_kind);
    DDX_Check(pDX, IDC_IFXRESTORE_LAST_LOG, m_upToLog);
    DDX_Text(pDX, IDC_IFXRESTORE_LOG_NUMBER, m_logNumber);
    DDX_Check(pDX, IDC_IFXRESTORE_POINT_IN_TIME, m_pointInTime);
    // Date and time controls share m_time: the day is exchanged first, then the time control works
    // on the same value. A refused day throws, so the time is not read in that case.
    ExchangeDate(pDX, IDC_IFXRESTORE_DATE, m_dateControl, m_time);
    DDX_Control(pDX, IDC_IFXRESTORE_TIME, m_timeControl);
    if (pDX->m_bSaveAndValidate) {
        m_timeControl.GetTime(&m_time);
    } else {
        m_timeControl.SetTime(m_time);
    }
}

BOOL CInformixRestore::OnInitDialog() {
    CAgentDialog::OnInitDialog();
    // The spin control is attached by the exchange in the base call, so it can be set up only from
    // here on.
    m_logSpin.SetBuddy(GetDlgItem(IDC_IFXRESTORE_LOG_NUMBER));
    m_logSpin.SetRange(0, kMaxLogNumber);
    // Written again after the buddy and range are set, so that the field shows m_logNumber
    // whatever those steps did to its text.
    SetDlgItemInt(IDC_IFXRESTORE_LOG_NUMBER, m_logNumber);
    const bool logical = IsChecked(IDC_IFXRESTORE_LOGICAL);
    // Gives the same result as a click on the kind: both stops for kind 0, only the time for
    // physical, none for logical. If no kind is checked, both are offered.
    OfferStops(!logical && !IsChecked(IDC_IFXRESTORE_PHYSICAL), !logical);
    return TRUE;
}

// A stop that is withdrawn is also unchecked, so it cannot come back set from a disabled box.
void CInformixRestore::OfferStops(bool log, bool time) {
    for (const auto& [check, offered] :
         {std::pair{IDC_IFXRESTORE_LAST_LOG, log}, {IDC_IFXRESTORE_POINT_IN_TIME, time}}) {
        EnableDlgItems({check}, offered);
        if (!offered) SetChecked({check}, false);
    }
    // Settles the case where both stops are checked, in favour of the log. After a switch to
    // physical the log box is already clear, so a checked point in time survives.
    OnLastlog();
}

void CInformixRestore::OnLastlog() {
    KeepExclusive(IDC_IFXRESTORE_LAST_LOG, {IDC_IFXRESTORE_POINT_IN_TIME});
    EnableStopFields();
}

void CInformixRestore::OnPit() {
    KeepExclusive(IDC_IFXRESTORE_POINT_IN_TIME, {IDC_IFXRESTORE_LAST_LOG});
    EnableStopFields();
}

// Disabling the date matters beyond its looks: ExchangeDate does not refuse the day of a disabled
// control.
void CInformixRestore::EnableStopFields() {
    EnableDlgItems({IDC_IFXRESTORE_LOG_NUMBER, IDC_IFXRESTORE_LOG_SPIN}, IsChecked(IDC_IFXRESTORE_LAST_LOG));
    EnableDlgItems({IDC_IFXRESTORE_DATE, IDC_IFXRESTORE_TIME}, IsChecked(IDC_IFXRESTORE_POINT_IN_TIME));
}
