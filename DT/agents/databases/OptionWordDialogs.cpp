/*
 * Lets the user edit the option word or method index of a database agent through check boxes and
 * radio buttons. The word dialogs keep only the packed word: each exchange decodes it into a local
 * structure, passes that through the controls and, when saving, encodes it again. Click handlers
 * only enable, disable or check controls, so the word changes only in a saving exchange.
 */
#include "DT/agents/databases/OptionWordDialogs.h"

#include "DT/agents/databases/DatabaseIds.h"
#include "DT/agents/databases/OptionWords.h"

namespace {

constexpr UINT kLogHelpTopic = 801;
constexpr UINT kNotesHelpTopic = 805;

}  // namespace

BEGIN_MESSAGE_MAP(CDTLocDBAOptDlg, CAgentDialog)
    ON_BN_CLICKED(IDC_DBLOG_DATABASE, &CDTLocDBAOptDlg::OnClickDB)
    ON_BN_CLICKED(IDC_DBLOG_LOG, &CDTLocDBAOptDlg::OnClickTran)
    ON_BN_CLICKED(IDC_DBLOG_TRUNCATE, &CDTLocDBAOptDlg::OnClickTrunYes)
    ON_BN_CLICKED(IDC_DBLOG_KEEP, &CDTLocDBAOptDlg::OnClickTrunNo)
    ON_BN_CLICKED(IDC_DATABASE_HELP, &CDTLocDBAOptDlg::OnHelp)
END_MESSAGE_MAP()

CDTLocDBAOptDlg::CDTLocDBAOptDlg(CWnd* parent, int word, BOOL logAllowed, BOOL noTruncateLocked)
    : CAgentDialog(IDD_DBWORD_LOG, parent),
      m_optionWord(word),
      m_logAllowed(logAllowed),
      m_noTruncateLocked(noTruncateLocked) {}

void CDTLocDBAOptDlg::DoDataExchange(CDataExchange* pDX) {
    // Without permission for the log, the incoming word is ignored and the dialog starts from the
    // database alone. OK then gives 0x1 as long as the database box stays checked.
    auto options = m_logAllowed ? LogOptionWord::Decode(m_optionWord) : LogOptionWord{.database = TRUE};
    DDX_Check(pDX, IDC_DBLOG_DATABASE, options.database);
    DDX_Check(pDX, IDC_DBLOG_LOG, options.log);
    DDX_Radio(pDX, IDC_DBLOG_TRUNCATE, options.truncation);
    // Only a saving exchange may write the word. While the controls are being filled, the word
    // remains as the caller gave it, even if it holds bits that decoding ignores.
    if (pDX->m_bSaveAndValidate) m_optionWord = options.Encode();
}

BOOL CDTLocDBAOptDlg::OnInitDialog() {
    CAgentDialog::OnInitDialog();
    EnableDlgItems({IDC_DBLOG_LOG}, m_logAllowed);
    // Runs after the base call because it reads the check boxes, which must already show the word.
    OnClickTran();
    return TRUE;
}

// OK is available only while at least one of the two boxes is checked, so the user cannot confirm
// an empty selection.
void CDTLocDBAOptDlg::OnClickDB() {
    EnableDlgItems({IDOK}, IsChecked(IDC_DBLOG_DATABASE) || IsChecked(IDC_DBLOG_LOG));
}

// Brings all dependent controls into line with the log box: OK through OnClickDB, then both
// truncation choices. Keeping the log also requires that m_noTruncateLocked is off.
void CDTLocDBAOptDlg::OnClickTran() {
    OnClickDB();
    const bool log = IsChecked(IDC_DBLOG_LOG);
    EnableDlgItems({IDC_DBLOG_TRUNCATE, IDC_DBLOG_TRUNCATE_TEXT}, log);
    EnableDlgItems({IDC_DBLOG_KEEP, IDC_DBLOG_KEEP_TEXT}, log && !m_noTruncateLocked);
}

void CDTLocDBAOptDlg::OnClickTrunYes() {
    CheckRadioButton(IDC_DBLOG_TRUNCATE, IDC_DBLOG_KEEP, IDC_DBLOG_TRUNCATE);
}

void CDTLocDBAOptDlg::OnClickTrunNo() {
    CheckRadioButton(IDC_DBLOG_TRUNCATE, IDC_DBLOG_KEEP, IDC_DBLOG_KEEP);
}

void CDTLocDBAOptDlg::OnHelp() {
    ShowHelp(kLogHelpTopic);
}

BEGIN_MESSAGE_MAP(CDTLocDBAOptNotesDlg, CAgentDialog)
    ON_BN_CLICKED(IDC_DATABASE_HELP, &CDTLocDBAOptNotesDlg::OnHelp)
END_MESSAGE_MAP()

CDTLocDBAOptNotesDlg::CDTLocDBAOptNotesDlg(CWnd* parent, int value)
    : CAgentDialog(IDD_DBWORD_NOTES, parent), m_value(value) {}

// There is no word to decode here: the radio index itself is the result.
void CDTLocDBAOptNotesDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, IDC_NOTES_FULL, m_value);
}

void CDTLocDBAOptNotesDlg::OnHelp() {
    ShowHelp(kNotesHelpTopic);
}

BEGIN_MESSAGE_MAP(CTandemOptions, CAgentDialog)
    ON_BN_CLICKED(IDC_TANDEM_EXCLUSIVE, &CTandemOptions::OnAccess)
    ON_BN_CLICKED(IDC_TANDEM_SHARED, &CTandemOptions::OnAccess)
END_MESSAGE_MAP()

CTandemOptions::CTandemOptions(CWnd* parent, int word) : CAgentDialog(IDD_DBWORD_TANDEM, parent), m_optionWord(word) {}

void CTandemOptions::DoDataExchange(CDataExchange* pDX) {
    auto options = TandemOptionWord::Decode(m_optionWord);
    DDX_Check(pDX, IDC_TANDEM_AUDITED, options.audited);
    DDX_Check(pDX, IDC_TANDEM_PARTITIONS, options.partitions);
    DDX_Radio(pDX, IDC_TANDEM_EXCLUSIVE, options.access);
    DDX_Check(pDX, IDC_TANDEM_OPEN_FILES, options.openFiles);
    if (pDX->m_bSaveAndValidate) m_optionWord = options.Encode();
}

BOOL CTandemOptions::OnInitDialog() {
    CAgentDialog::OnInitDialog();
    OnAccess();
    return TRUE;
}

// Disabling the box does not clear it. Encoding drops the open-files bit unless access is shared,
// so a box left checked under exclusive access still gives 0x400 without 0x400000.
void CTandemOptions::OnAccess() {
    EnableDlgItems({IDC_TANDEM_OPEN_FILES}, IsChecked(IDC_TANDEM_SHARED));
}
