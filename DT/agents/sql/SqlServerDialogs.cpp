#include "DT/agents/sql/SqlServerDialogs.h"

#include "DT/agents/sql/SqlIds.h"
#include "DT/platform/NumericEdit.h"
#include "framework/Resources.h"

namespace {

constexpr int kMinCount = 1;
constexpr int kMaxCount = 32;

bool IsSystemDatabase(const CString& name) {
    return name == "master" || name == "model" || name == "msdb";
}

}  // namespace

const CDTSqlOptionsDlg::Variant CDTSql70Options::kVariant = {
    .helpContext = 1,
    .ownTip = {IDC_SQL_OLD_NO_TRUNCATE, IDS_SQL_TIP_OLD_NO_TRUNCATE, kNoHelpTopic},
    .modelHasNoFiles = false,
    .guardsAfterCheck = false,
    .switchesBrowseButton = true,
    .keepsDatabaseOptions = true,
    .alwaysListsSelection = true,
};

const CDTSqlOptionsDlg::Variant CDTSql2001Options::kVariant = {
    .helpContext = 0x8EA9B8BA,
    .ownTip = {IDC_SQL_LOG_PLAIN, IDS_SQL_TIP_LOG_PLAIN, kNoHelpTopic},
    .modelHasNoFiles = true,
    .guardsAfterCheck = true,
    .switchesBrowseButton = false,
    .keepsDatabaseOptions = false,
    .alwaysListsSelection = false,
};

CDTSql70Options::CDTSql70Options(UINT templateId, CWnd* parent, tagSQLFILELIST* files, int version)
    : CDTSqlOptionsDlg(templateId, parent, files, version, kVariant) {}

BEGIN_MESSAGE_MAP(CDTSql2001Options, CDTSqlOptionsDlg)
    ON_BN_CLICKED(IDC_SQL_USE_AGENT, &CDTSql2001Options::OnDtDatabaseAgent)
    ON_BN_CLICKED(IDC_SQL_USE_SNAPSHOT, &CDTSql2001Options::OnDtHardwareSnapshot)
    ON_BN_CLICKED(IDC_SQL_SNAPSHOT_SYNCHRONISE, &CDTSql2001Options::OnDtHSOptionSynch)
    ON_BN_CLICKED(IDC_SQL_SNAPSHOT_SPLIT, &CDTSql2001Options::OnDtHSOptionSplit)
    ON_BN_CLICKED(IDC_SQL_SNAPSHOT_COPY, &CDTSql2001Options::OnDtHSOptionCopy)
END_MESSAGE_MAP()

CDTSql2001Options::CDTSql2001Options(UINT templateId, CWnd* parent, tagSQLFILELIST* files, int version)
    : CDTSqlOptionsDlg(templateId, parent, files, version, kVariant) {}

void CDTSql2001Options::DoDataExchange(CDataExchange* pDX) {
    CDTSqlOptionsDlg::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) m_count = static_cast<int>(SendDlgItemMessage(IDC_SQL_COUNT, NEM_GETVALUE));
}

BOOL CDTSql2001Options::OnInitDialog() {
    const BOOL result = CDTSqlOptionsDlg::OnInitDialog();
    ShowCount();
    if (IsVersion8()) {
        const UINT route = m_snapshotMode == kHardwareSnapshot ? IDC_SQL_USE_SNAPSHOT : IDC_SQL_USE_AGENT;
        CheckRadioButton(IDC_SQL_USE_AGENT, IDC_SQL_USE_SNAPSHOT, route);
        EnableDlgItems({IDC_SQL_USE_SNAPSHOT}, m_snapshotMode != kSnapshotNotOffered);
        ShowOptions(route);
    }
    return result;
}

void CDTSql2001Options::ShowCount() {
    const bool local = m_databaseHost.IsEmpty() || m_databaseHost == m_serverName;
    const bool offered = local && !IsSystemDatabase(m_databaseName);
    ShowDlgItems({IDC_SQL_COUNT_LABEL, IDC_SQL_COUNT}, offered);
    SendDlgItemMessage(IDC_SQL_COUNT, NEM_SETRANGE, 0, MAKELPARAM(kMinCount, kMaxCount));
    SendDlgItemMessage(IDC_SQL_COUNT, NEM_SETVALUE, offered ? m_count : kMinCount);
}

BOOL CDTSql2001Options::ShowOptions(UINT radioId) {
    const bool snapshot = radioId == IDC_SQL_USE_SNAPSHOT;
    SetDlgItemText(IDC_SQL_UPPER_FRAME, LoadText(snapshot ? IDS_SQL_FRAME_SNAPSHOT : IDS_SQL_FRAME_METHOD));
    SetDlgItemText(IDC_SQL_LOWER_FRAME, LoadText(snapshot ? IDS_SQL_FRAME_SNAPSHOT_NOTE : IDS_SQL_FRAME_CHECK));
    ShowDlgItems({IDC_SQL_SNAPSHOT_TEXT, IDC_SQL_SNAPSHOT_NOTE, IDC_SQL_SNAPSHOT_SYNCHRONISE, IDC_SQL_SNAPSHOT_SPLIT,
                  IDC_SQL_SNAPSHOT_COPY},
                 snapshot);
    ShowDlgItems({IDC_SQL_ENTIRE, IDC_SQL_DIFFERENTIAL, IDC_SQL_LOG, IDC_SQL_FILES, IDC_SQL_FILES_DIFFERENTIAL,
                  IDC_SQL_SELECT_FILES, IDC_SQL_LOG_PLAIN, IDC_SQL_LOG_NO_TRUNCATE, IDC_SQL_LOG_NO_RECOVERY,
                  IDC_SQL_LOG_STANDBY, IDC_SQL_UNDO_LABEL, IDC_SQL_UNDO_FILE, IDC_SQL_UNDO_BROWSE, IDC_SQL_CHECK_BEFORE,
                  IDC_SQL_CHECK_AFTER, IDC_SQL_CONTINUE_ON_FAILURE, IDC_SQL_SKIP_INDEXES, IDC_SQL_PHYSICAL_ONLY},
                 !snapshot);
    if (snapshot) {
        SetChecked({IDC_SQL_SNAPSHOT_SPLIT}, m_snapshotOption == kSplit);
        SetChecked({IDC_SQL_SNAPSHOT_COPY}, m_snapshotOption == kCopy);
        SetChecked({IDC_SQL_SNAPSHOT_SYNCHRONISE}, m_snapshotOption != kSplit && m_snapshotOption != kCopy);
        EnableDlgItems({IDOK}, true);
    }
    return TRUE;
}

void CDTSql2001Options::OnDtDatabaseAgent() {
    ShowOptions(IDC_SQL_USE_AGENT);
    m_snapshotMode = kThroughAgent;
    UpdateOkButton();
}

void CDTSql2001Options::OnDtHardwareSnapshot() {
    ShowOptions(IDC_SQL_USE_SNAPSHOT);
    m_snapshotMode = kHardwareSnapshot;
}

void CDTSql2001Options::OnOK() {
    if (m_snapshotMode != kHardwareSnapshot) {
        CDTSqlOptionsDlg::OnOK();
    } else if (UpdateData(TRUE)) {
        m_optionWord = static_cast<DWORD>(m_options.method);
        EndDialog(IDOK);
    }
}
