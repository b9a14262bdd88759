/*
 * Collects the choices for Quillbase backups, restores and single objects. The backup and restore
 * dialogs exchange their controls with public members, while the object dialog works on a packed
 * option word that it decodes and encodes around each exchange. Values are prepared before the
 * base initialisation, which shows them, and handlers that read controls run after it.
 */
#include "DT/agents/databases/QuillbaseDialogs.h"

#include <algorithm>

#include "DT/agents/databases/DatabaseIds.h"
#include "DT/agents/databases/OptionWords.h"

namespace {

constexpr UINT kHelpTopic = 1221;

}  // namespace

COpenquillbaseBackup::COpenquillbaseBackup(CWnd* parent, LPCSTR, LPCSTR, LPCSTR)
    : CAgentDialog(IDD_QUILLBASE_BACKUP, parent) {}

void COpenquillbaseBackup::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, IDC_DBMETHOD_FIRST, m_choice);
    DDX_Check(pDX, IDC_QUILLBASE_PURGE_JOURNALS, m_purgeJournals);
}

BOOL COpenquillbaseBackup::OnInitDialog() {
    CenterWindow();
    // The base call below shows m_choice, so -1 has to become the first button before it.
    m_choice = std::max(m_choice, 0);
    return CAgentDialog::OnInitDialog();
}

BEGIN_MESSAGE_MAP(COpenquillbaseRestore, CAgentDialog)
    ON_BN_CLICKED(IDC_QUILLRESTORE_UNTIL, &COpenquillbaseRestore::OnPointInTime)
END_MESSAGE_MAP()

COpenquillbaseRestore::COpenquillbaseRestore(CWnd* parent) : CAgentDialog(IDD_QUILLBASE_RESTORE, parent) {}

void COpenquillbaseRestore::DoDataExchange(CDataExchange* pDX) {
    ExchangeDate(pDX, IDC_QUILLRESTORE_DATE, m_dateControl, m_date);
    // Attaches the time control before the message below is sent through it; without a window the
    // message would have no receiver.
    DDX_Control(pDX, IDC_QUILLRESTORE_TIME, m_timeControl);
    // The time has no exchange routine of its own, so one message per direction carries a pointer
    // to m_timeOfDay: the control fills it when saving and reads it otherwise.
    m_timeControl.SendMessage(pDX->m_bSaveAndValidate ? VHTM_GETTIME : VHTM_SETTIME, 0,
                              reinterpret_cast<LPARAM>(&m_timeOfDay));
    DDX_Check(pDX, IDC_QUILLRESTORE_CHECKPOINT, m_checkpoint);
    DDX_Check(pDX, IDC_QUILLRESTORE_JOURNALS, m_journals);
    DDX_Check(pDX, IDC_QUILLRESTORE_UNTIL, m_pointInTime);
}

BOOL COpenquillbaseRestore::OnInitDialog() {
    m_date = CTime::GetCurrentTime();
    // The time is taken from m_date rather than from a second clock reading, so that both describe
    // the same instant even around midnight.
    m_timeOfDay = {m_date.GetHour(), m_date.GetMinute(), m_date.GetSecond()};
    CAgentDialog::OnInitDialog();
    // Needs the check box to be filled already. It only enables or disables the controls: m_date
    // and m_timeOfDay hold values even when m_pointInTime is FALSE, so a caller has to test that
    // flag first.
    OnPointInTime();
    return TRUE;
}

void COpenquillbaseRestore::OnPointInTime() {
    EnableDlgItems({IDC_QUILLRESTORE_DATE, IDC_QUILLRESTORE_TIME}, IsChecked(IDC_QUILLRESTORE_UNTIL));
}

BEGIN_MESSAGE_MAP(CDTLocDBAOptDlgQuillbase, CAgentDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_QUILLWORD_JOURNALS_ON, IDC_QUILLWORD_JOURNALS_OFF,
                     &CDTLocDBAOptDlgQuillbase::OnJournaling)
    ON_BN_CLICKED(IDC_QUILLWORD_HELP, &CDTLocDBAOptDlgQuillbase::OnHelp)
END_MESSAGE_MAP()

CDTLocDBAOptDlgQuillbase::CDTLocDBAOptDlgQuillbase(CWnd* parent, LPCSTR objectName, int word)
    : CAgentDialog(IDD_DBWORD_QUILLBASE, parent), m_optionWord(word), m_objectName(objectName) {}

void CDTLocDBAOptDlgQuillbase::DoDataExchange(CDataExchange* pDX) {
    // Disabled boxes take part in the exchange too, so the bits of options that the object does
    // not offer come back unchanged.
    auto options = QuillbaseOptionWord::Decode(m_optionWord);
    DDX_Check(pDX, IDC_QUILLWORD_PURGE_JOURNALS, options.purgeJournals);
    DDX_Check(pDX, IDC_QUILLWORD_EXCLUSIVE, options.exclusive);
    DDX_Check(pDX, IDC_QUILLWORD_JOURNALS_ON, options.journalsOn);
    DDX_Check(pDX, IDC_QUILLWORD_JOURNALS_OFF, options.journalsOff);
    DDX_Check(pDX, IDC_QUILLWORD_DELETE_OLD, options.deleteOld);
    if (pDX->m_bSaveAndValidate) m_optionWord = options.Encode();
}

BOOL CDTLocDBAOptDlgQuillbase::OnInitDialog() {
    // The search is case-sensitive, and JOURNAL is tested first: a name with both markers counts
    // as a journal. A journal can only purge, a name with .~CONFIG gets none of the five options,
    // and any other name gets the four database options.
    const bool journal = m_objectName.Find("JOURNAL") >= 0;
    const bool database = !journal && m_objectName.Find(".~CONFIG") < 0;
    EnableDlgItems({IDC_QUILLWORD_PURGE_JOURNALS}, journal);
    EnableDlgItems(
        {IDC_QUILLWORD_EXCLUSIVE, IDC_QUILLWORD_JOURNALS_ON, IDC_QUILLWORD_JOURNALS_OFF, IDC_QUILLWORD_DELETE_OLD},
        database);
    return CAgentDialog::OnInitDialog();
}

// The two journaling options are check boxes rather than radio buttons, so that neither need be
// chosen; this handler covers the pair after each click.
void CDTLocDBAOptDlgQuillbase::OnJournaling(UINT clickedId) {
    KeepExclusive(clickedId, {IDC_QUILLWORD_JOURNALS_ON, IDC_QUILLWORD_JOURNALS_OFF});
}

void CDTLocDBAOptDlgQuillbase::OnHelp() {
    ShowHelp(kHelpTopic);
}
