/*
 * Edits how one SQL Server database is backed up: the method, the checks around it, the files to
 * take and the undo file for a standby log backup. OnInitDialog decodes the option word into
 * m_options and sets the controls from it; after that the click handlers mostly enable and clear
 * controls, and CheckedMethod reads the method back from the radio buttons. OnOK makes all its
 * checks before it stores anything, then writes the undo text, the selection text and the option
 * word. The node list belongs to the caller and is changed in place, so flags are saved before
 * risky steps and written back on refusal or Cancel. The version picks between two sets of log
 * controls, and m_variant switches the remaining differences.
 */
#include "DT/agents/sql/SqlOptionsDialog.h"

#include <algorithm>

#include "DT/agents/sql/FileSelectionDialog.h"
#include "DT/agents/sql/SqlIds.h"
#include "DT/agents/sql/SqlSelection.h"
#include "DT/agents/sql/UndoFile.h"
#include "DT/platform/ProductInfo.h"
#include "DT/platform/Tools.h"
#include "framework/App.h"

namespace {

// Holds the tips for both templates; OnInitDialog drops the rows whose control the current one
// lacks.
constexpr TOOL_TIP_IDS kTips[] = {
    {IDC_SQL_ENTIRE, IDS_SQL_TIP_ENTIRE, kNoHelpTopic},
    {IDC_SQL_DIFFERENTIAL, IDS_SQL_TIP_DIFFERENTIAL, kNoHelpTopic},
    {IDC_SQL_LOG, IDS_SQL_TIP_LOG, kNoHelpTopic},
    {IDC_SQL_FILES, IDS_SQL_TIP_FILES, kNoHelpTopic},
    {IDC_SQL_CHECK_BEFORE, IDS_SQL_TIP_CHECK_BEFORE, kNoHelpTopic},
    {IDC_SQL_CHECK_AFTER, IDS_SQL_TIP_CHECK_AFTER, kNoHelpTopic},
    {IDC_SQL_CONTINUE_ON_FAILURE, IDS_SQL_TIP_CONTINUE_ON_FAILURE, kNoHelpTopic},
    {IDC_SQL_SKIP_INDEXES, IDS_SQL_TIP_SKIP_INDEXES, kNoHelpTopic},
    {IDC_SQL_PHYSICAL_ONLY, IDS_SQL_TIP_PHYSICAL_ONLY, kNoHelpTopic},
    {IDC_SQL_FILES_DIFFERENTIAL, IDS_SQL_TIP_FILES_DIFFERENTIAL, kNoHelpTopic},
    {IDC_SQL_LOG_NO_TRUNCATE, IDS_SQL_TIP_NO_TRUNCATE, kNoHelpTopic},
    {IDC_SQL_LOG_NO_RECOVERY, IDS_SQL_TIP_NO_RECOVERY, kNoHelpTopic},
    {IDC_SQL_LOG_STANDBY, IDS_SQL_TIP_STANDBY, kNoHelpTopic},
};

// Controls and their topics in SQL Server's own help file, as WinHelp takes them.
constexpr DWORD kControlTopics[][2] = {
    {IDC_SQL_ENTIRE, 0x8EF603F6},
    {IDC_SQL_DIFFERENTIAL, 0x8EF603F7},
    {IDC_SQL_LOG, 0x8EF603F8},
    {IDC_SQL_OLD_NO_TRUNCATE, 0x8EF603EC},
    {IDC_SQL_LOG_NO_TRUNCATE, 0x8EF60401},
    {IDC_SQL_FILES, 0x8EF603F9},
    {IDC_SQL_PHYSICAL_ONLY, 0x8EF603F9},
    {IDC_SQL_FILES_DIFFERENTIAL, 0x8EF603FA},
    {IDC_SQL_LOG_NO_RECOVERY, 0x8EF603FB},
    {IDC_SQL_LOG_STANDBY, 0x8EF603FC},
    {0, 0},
};

// The radio button picks the kind of backup. For log methods logRadio names the button in the
// second group that tells them apart; 0 means that there is no second choice.
struct MethodRow {
    SqlMethod method;
    int radio;
    int logRadio = 0;  // on version 8
};

constexpr MethodRow kMethods[] = {
    {SqlMethod::Entire, IDC_SQL_ENTIRE},
    {SqlMethod::Differential, IDC_SQL_DIFFERENTIAL},
    {SqlMethod::Files, IDC_SQL_FILES},
    {SqlMethod::FilesDifferential, IDC_SQL_FILES_DIFFERENTIAL},
    {SqlMethod::LogNoTruncate, IDC_SQL_LOG, IDC_SQL_LOG_NO_TRUNCATE},
    {SqlMethod::LogNoRecovery, IDC_SQL_LOG, IDC_SQL_LOG_NO_RECOVERY},
    {SqlMethod::LogStandby, IDC_SQL_LOG, IDC_SQL_LOG_STANDBY},
    {SqlMethod::Log, IDC_SQL_LOG, IDC_SQL_LOG_PLAIN},
};

// Nothing catches a method without a row, so every value of SqlMethod needs one in kMethods.
// Numbers outside the enumeration are replaced in OnInitDialog before they get here.
const MethodRow& RowOf(SqlMethod method) {
    return *std::ranges::find(kMethods, method, &MethodRow::method);
}

CString HelpFilePath() {
    char home[2 * MAX_PATH] = {};
    return CString(VHToolGetHomeDir(home)) + R"(\sqlhlp.hlp)";
}

}  // namespace

BEGIN_MESSAGE_MAP(CDTSqlOptionsDlg, CAgentDialog)
    ON_BN_CLICKED(IDC_SQL_ENTIRE, &CDTSqlOptionsDlg::OnDtDbaoptEntire)
    ON_BN_CLICKED(IDC_SQL_DIFFERENTIAL, &CDTSqlOptionsDlg::OnDtDbaoptDif)
    ON_BN_CLICKED(IDC_SQL_LOG, &CDTSqlOptionsDlg::OnDtDbaoptTran)
    ON_BN_CLICKED(IDC_SQL_FILES, &CDTSqlOptionsDlg::OnDtDbaoptFiles)
    ON_BN_CLICKED(IDC_SQL_FILES_DIFFERENTIAL, &CDTSqlOptionsDlg::OnDtDbaoptFilesDif)
    ON_BN_CLICKED(IDC_SQL_SELECT_FILES, &CDTSqlOptionsDlg::OnDtDbaoptButton)
    ON_BN_CLICKED(IDC_SQL_LOG_PLAIN, &CDTSqlOptionsDlg::OnRemoveInactive)
    ON_BN_CLICKED(IDC_SQL_LOG_NO_TRUNCATE, &CDTSqlOptionsDlg::OnTruncate)
    ON_BN_CLICKED(IDC_SQL_LOG_NO_RECOVERY, &CDTSqlOptionsDlg::OnNoRecovery)
    ON_BN_CLICKED(IDC_SQL_LOG_STANDBY, &CDTSqlOptionsDlg::OnStandBy)
    ON_BN_CLICKED(IDC_SQL_UNDO_BROWSE, &CDTSqlOptionsDlg::OnChangeUndo)
    ON_BN_CLICKED(IDC_SQL_CHECK_BEFORE, &CDTSqlOptionsDlg::OnBefore)
    ON_BN_CLICKED(IDC_SQL_CHECK_AFTER, &CDTSqlOptionsDlg::OnAfter)
    ON_BN_CLICKED(IDC_SQL_HELP, &CDTSqlOptionsDlg::OnHelp)
    ON_WM_HELPINFO()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CDTSqlOptionsDlg::CDTSqlOptionsDlg(UINT templateId, CWnd* parent, tagSQLFILELIST* files, int version,
                                   const Variant& variant)
    : CAgentDialog(templateId, parent),
      m_variant(variant),
      m_files(files),
      m_version(version),
      m_optionText(FieldText(files->optionText)) {}

void CDTSqlOptionsDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, IDC_SQL_CHECK_BEFORE, m_options.checkBefore);
    DDX_Check(pDX, IDC_SQL_CHECK_AFTER, m_options.checkAfter);
    DDX_Check(pDX, IDC_SQL_SKIP_INDEXES, m_options.skipIndexes);
    DDX_Check(pDX, IDC_SQL_CONTINUE_ON_FAILURE, m_options.continueOnFailure);
    // These two controls are exchanged for version 8 only. For older servers the members keep what
    // they were given.
    if (IsVersion8()) {
        DDX_Check(pDX, IDC_SQL_PHYSICAL_ONLY, m_options.physicalOnly);
        DDX_Text(pDX, IDC_SQL_UNDO_FILE, m_undoFile);
    }
}

BOOL CDTSqlOptionsDlg::OnInitDialog() {
    // The text and flags are kept for OnCancel and must be read before anything changes them.
    m_initialSelectionText = m_selectionText;
    m_initialFlags = ReadSelectedFlags(m_files);
    m_helpFile = HelpFilePath();
    m_options = SqlOptionWord::Decode(m_optionWord);
    // The database's own option text can set this flag even if the option word lacks it. It has to
    // be known before IsOffered is asked, which rules out methods by it.
    if (TruncatesLogOnCheckpoint(m_optionText)) m_options.truncatesOnCheckpoint = TRUE;
    // Also catches numbers that are no method at all, since they exceed the highest one offered.
    if (!IsOffered(m_options.method)) m_options.method = SqlMethod::Entire;
    if (m_options.method == SqlMethod::LogStandby) FindUndoFile(m_optionText, m_undoFile);
    // The base class fills the controls from the members, so the members must be final by now.
    CAgentDialog::OnInitDialog();

    // The enabling here mirrors OnBefore and OnAfter, which run only on clicks.
    EnableDlgItems({IDC_SQL_SKIP_INDEXES, IDC_SQL_PHYSICAL_ONLY}, m_options.checkBefore || m_options.checkAfter);
    EnableDlgItems({IDC_SQL_CONTINUE_ON_FAILURE}, m_options.checkBefore);
    CheckRadioButton(IDC_SQL_ENTIRE, IDC_SQL_FILES_DIFFERENTIAL, RowOf(m_options.method).radio);
    EnableDlgItems({IDC_SQL_SELECT_FILES}, IsFilesMethod(m_options.method));
    IsVersion8() ? ShowVersion8Method() : ShowOldMethod();
    DisableMethodsNotOffered();
    // A selection may also come as flags alone; OK then builds its text.
    if (std::ranges::count(m_initialFlags, TRUE) == 0) UpdateOkButton();

    std::vector<TOOL_TIP_IDS> tips(std::begin(kTips), std::end(kTips));
    tips.push_back(m_variant.ownTip);
    // No tip may refer to a control that this template does not have.
    std::erase_if(tips, [this](const TOOL_TIP_IDS& tip) { return GetDlgItem(tip.controlId) == nullptr; });
    return CreateTips(TipKind::Table, tips);
}

bool CDTSqlOptionsDlg::IsOffered(SqlMethod method) const {
    // Uses the numeric order of SqlMethod. Older servers end at LogNoTruncate, 4, so
    // LogNoRecovery, LogStandby and FilesDifferential, 5 to 7, are refused there.
    if (method > (IsVersion8() ? SqlMethod::FilesDifferential : SqlMethod::LogNoTruncate)) return false;
    // Differential depends on the database name alone and returns before the checkpoint rule below
    // is reached.
    if (method == SqlMethod::Differential) return m_databaseName.CompareNoCase("master") != 0;
    if (IsFilesMethod(method) && m_variant.modelHasNoFiles && m_databaseName.CompareNoCase("model") == 0) return false;
    // A log truncated on checkpoint rules out the log and file methods.
    return method == SqlMethod::Entire || !m_options.truncatesOnCheckpoint;
}

void CDTSqlOptionsDlg::DisableMethodsNotOffered() {
    // Log stands for all log methods here, as they share one radio button.
    for (const SqlMethod method :
         {SqlMethod::Differential, SqlMethod::Log, SqlMethod::Files, SqlMethod::FilesDifferential}) {
        EnableDlgItems({RowOf(method).radio}, IsOffered(method));
    }
}

// On older servers LogNoTruncate is shown as the log radio button plus this separate tick.
void CDTSqlOptionsDlg::ShowOldMethod() {
    EnableDlgItems({IDC_SQL_OLD_NO_TRUNCATE}, IsLogMethod(m_options.method));
    SetChecked({IDC_SQL_OLD_NO_TRUNCATE}, m_options.method == SqlMethod::LogNoTruncate);
}

void CDTSqlOptionsDlg::ShowVersion8Method() {
    if (!IsLogMethod(m_options.method)) {
        DisableLog();
        return;
    }
    EnableLog();
    CheckRadioButton(IDC_SQL_LOG_PLAIN, IDC_SQL_LOG_STANDBY, RowOf(m_options.method).logRadio);
    if (m_options.method == SqlMethod::LogStandby) OnStandBy();
    if (m_options.method == SqlMethod::LogNoRecovery) {
        OnNoRecovery();
        // OnNoRecovery has emptied m_undoFile but not the edit field, so the field is brought in
        // line here.
        SetDlgItemText(IDC_SQL_UNDO_FILE, m_undoFile);
    }
}

// Standby is not enabled again: it is offered only to a database that came with a log method.
void CDTSqlOptionsDlg::EnableLog() {
    EnableDlgItems({IDC_SQL_LOG_PLAIN, IDC_SQL_LOG_NO_TRUNCATE, IDC_SQL_LOG_NO_RECOVERY}, true);
}

void CDTSqlOptionsDlg::DisableLog() {
    // Falling back to the plain log keeps one button of the second group checked. Otherwise a
    // later click on the log method would match no row in CheckedMethod, which would then report
    // Entire.
    CheckRadioButton(IDC_SQL_LOG_PLAIN, IDC_SQL_LOG_STANDBY, IDC_SQL_LOG_PLAIN);
    EnableDlgItems({IDC_SQL_LOG_PLAIN, IDC_SQL_LOG_NO_TRUNCATE, IDC_SQL_LOG_NO_RECOVERY, IDC_SQL_LOG_STANDBY}, false);
    EnableUndo(false);
}

void CDTSqlOptionsDlg::DisableOldLogOption() {
    SetChecked({IDC_SQL_OLD_NO_TRUNCATE}, false);
    EnableDlgItems({IDC_SQL_OLD_NO_TRUNCATE}, false);
}

// Empties the member only. The edit field shows its old text until someone writes the member to
// it.
void CDTSqlOptionsDlg::DisableStandBy() {
    m_undoFile.Empty();
    EnableUndo(false);
}

void CDTSqlOptionsDlg::EnableUndo(bool enable) {
    EnableDlgItems({IDC_SQL_UNDO_LABEL, IDC_SQL_UNDO_FILE}, enable);
    if (m_variant.switchesBrowseButton) EnableDlgItems({IDC_SQL_UNDO_BROWSE}, enable);
}

void CDTSqlOptionsDlg::EnableFileButton() {
    EnableDlgItems({IDC_SQL_SELECT_FILES}, true);
}

void CDTSqlOptionsDlg::DisableFileButton() {
    // Of the members only the undo file is shown again: the checks may have changed since they were last read.
    SetDlgItemText(IDC_SQL_UNDO_FILE, m_undoFile);
    EnableDlgItems({IDC_SQL_SELECT_FILES}, false);
}

void CDTSqlOptionsDlg::EnableAfterCheck() {
    EnableDlgItems({IDC_SQL_CHECK_AFTER}, true);
}

void CDTSqlOptionsDlg::UpdateOkButton() {
    // Only a file method with no selection text blocks OK. The method comes from the radio
    // buttons, not from m_options.
    EnableDlgItems({IDOK}, !IsFilesMethod(CheckedMethod()) || !m_selectionText.IsEmpty());
}

void CDTSqlOptionsDlg::OnDtDbaoptDif() {
    IsVersion8() ? DisableLog() : DisableOldLogOption();
    DisableFileButton();
    // Choosing no recovery under the log method may have disabled this check, so leaving the log
    // method gives it back.
    EnableAfterCheck();
    UpdateOkButton();
}

void CDTSqlOptionsDlg::OnDtDbaoptTran() {
    EnableDlgItems({IDC_SQL_OLD_NO_TRUNCATE}, true);
    EnableLog();
    DisableFileButton();
    UpdateOkButton();
}

void CDTSqlOptionsDlg::OnDtDbaoptFiles() {
    IsVersion8() ? DisableLog() : DisableOldLogOption();
    EnableFileButton();
    EnableAfterCheck();
    // OK is disabled here until files have been picked, unless a selection text is already
    // present.
    UpdateOkButton();
}

void CDTSqlOptionsDlg::OnDtDbaoptButton() {
    const std::vector<BOOL> earlierFlags = ReadSelectedFlags(m_files);
    CDTSqlFileSelDlg selection(this, m_files);
    if (selection.DoModal() != IDOK) {
        // The ticks went straight into the nodes, so cancelling the selection has to write the
        // earlier flags back.
        WriteSelectedFlags(m_files, earlierFlags);
        return;
    }
    m_selectionText = selection.m_selectionText;
    m_options.method = SqlMethod::Entire;
    // OnOK starts from a copy of m_options, so the cleared flag reaches the option word, while the
    // method is taken from the radio buttons instead.
    m_options.truncatesOnCheckpoint = FALSE;
}

void CDTSqlOptionsDlg::OnRemoveInactive() {
    EnableAfterCheck();
}

void CDTSqlOptionsDlg::OnTruncate() {
    EnableAfterCheck();
    DisableStandBy();
}

void CDTSqlOptionsDlg::OnNoRecovery() {
    // The other log choices call EnableAfterCheck to lift this again, but the tick itself does not
    // come back.
    if (m_variant.guardsAfterCheck) {
        SetChecked({IDC_SQL_CHECK_AFTER}, false);
        EnableDlgItems({IDC_SQL_CHECK_AFTER}, false);
    }
    DisableStandBy();
}

void CDTSqlOptionsDlg::OnChangeUndo() {
    // An empty result leaves both the member and the field as they were.
    if (const std::optional<CString> path = BrowseForUndoFile(*this)) {
        m_undoFile = *path;
        SetDlgItemText(IDC_SQL_UNDO_FILE, m_undoFile);
    }
}

void CDTSqlOptionsDlg::OnBefore() {
    const bool before = IsChecked(IDC_SQL_CHECK_BEFORE);
    if (!before) SetChecked({IDC_SQL_CONTINUE_ON_FAILURE}, false);
    EnableDlgItems({IDC_SQL_CONTINUE_ON_FAILURE}, before);
    // Skipping indexes and checking only physically depend on either check being on, so the common
    // rule runs here too.
    OnAfter();
}

void CDTSqlOptionsDlg::OnAfter() {
    const bool checking = IsChecked(IDC_SQL_CHECK_BEFORE) || IsChecked(IDC_SQL_CHECK_AFTER);
    EnableDlgItems({IDC_SQL_SKIP_INDEXES, IDC_SQL_PHYSICAL_ONLY}, checking);
    if (checking) return;
    // The boxes are cleared because a disabled box would still hand its tick to OnOK.
    SetChecked({IDC_SQL_SKIP_INDEXES, IDC_SQL_CONTINUE_ON_FAILURE, IDC_SQL_PHYSICAL_ONLY}, false);
    m_options.physicalOnly = FALSE;  // the older servers' template has no control for it
}

// On version 8 a log row matches only if both its buttons are checked: with log and standby
// checked, the rows for no truncate and no recovery are passed over and LogStandby is returned.
// Older servers are answered first, as they have a tick in place of the second group.
SqlMethod CDTSqlOptionsDlg::CheckedMethod() const {
    if (IsChecked(IDC_SQL_LOG) && !IsVersion8()) {
        return IsChecked(IDC_SQL_OLD_NO_TRUNCATE) ? SqlMethod::LogNoTruncate : SqlMethod::Log;
    }
    for (const auto& [method, radio, logRadio] : kMethods) {
        if (IsChecked(radio) && (logRadio == 0 || IsChecked(logRadio))) return method;
    }
    return SqlMethod::Entire;
}

void CDTSqlOptionsDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // The choices are worked out in copies, so a refusal below leaves the option word and the
    // node's option text untouched.
    SqlOptionWord chosen = m_options;
    chosen.method = CheckedMethod();
    CString optionText = m_optionText;
    // Unless the variant keeps them, the database's own options go along with file methods only. A
    // standby text then starts empty and consists of the undo file alone.
    if (!m_variant.keepsDatabaseOptions && !IsFilesMethod(chosen.method)) {
        chosen.truncatesOnCheckpoint = FALSE;
        optionText.Empty();
    }

    const bool standby = chosen.method == SqlMethod::LogStandby;
    if (standby && !MakeStandbyText(optionText)) return;
    // The last step that can refuse, and it puts the flags back itself. What follows stores the
    // result.
    if (!SelectFiles(chosen.method)) return;

    if (standby) CopyText(m_files->optionText, optionText);
    // Needs the flags that SelectFiles has just set. A file method that already has a text keeps
    // it, and other methods that list nothing end with an empty one.
    if (ListsSelection(chosen.method)) {
        m_selectionText = BuildSelectionText(m_files);
    } else if (!IsFilesMethod(chosen.method)) {
        m_selectionText.Empty();
    }
    m_optionWord = chosen.Encode();
    EndDialog(IDOK);
}

bool CDTSqlOptionsDlg::MakeStandbyText(CString& optionText) {
    // A '|' in the name would be taken for the separator when the option text is split again.
    if (m_undoFile.FindOneOf("|<>") >= 0) return Refuse(IDS_SQL_UNDO_HAS_DELIMITER, IDC_SQL_UNDO_FILE);
    // One byte is for the terminator; the rest must hold the options, the separator and the name.
    // A field of 100 with 30 characters of options leaves 100 - 1 - 31 = 68. Options that fill the
    // field alone give a negative room, shown as 0 in the message.
    const int room = static_cast<int>(sizeof m_files->optionText) - 1 - WithUndoFile(optionText, "").GetLength();
    if (m_undoFile.GetLength() > room) {
        AfxMessageBox(FormatText(IDS_SQL_UNDO_TOO_LONG, std::max(room, 0)));
        FocusControl(IDC_SQL_UNDO_FILE);
        return false;
    }
    optionText = WithUndoFile(optionText, m_undoFile);
    return true;
}

// Whether OK builds the selection text from the list's flags.
bool CDTSqlOptionsDlg::ListsSelection(SqlMethod method) const {
    if (!IsFilesMethod(method)) return m_variant.alwaysListsSelection;
    // A text from the file selection dialog is kept. Without one the selection came as flags, and
    // the text is still to be made.
    return m_selectionText.IsEmpty();
}

// Sets the list's flags for the method. False, leaving them as they were, when the job could not name those files.
bool CDTSqlOptionsDlg::SelectFiles(SqlMethod method) {
    const std::vector<BOOL> earlierFlags = ReadSelectedFlags(m_files);
    // File methods keep the operator's flags; the others have them replaced by the log or the data
    // files. This precedes the check, which reads the flags.
    if (!IsFilesMethod(method)) SelectLogOrData(m_files, IsLogMethod(method));
    if (!ListsSelection(method) || CheckSelectionIsListable(m_files)) return true;
    WriteSelectedFlags(m_files, earlierFlags);
    return false;
}

void CDTSqlOptionsDlg::OnCancel() {
    m_selectionText = m_initialSelectionText;
    // Undoes file selections confirmed while this dialog was open, as those have already changed
    // the caller's list.
    WriteSelectedFlags(m_files, m_initialFlags);
    CAgentDialog::OnCancel();
}

void CDTSqlOptionsDlg::OnHelp() {
    VarnProdShowHelp(m_hWnd, m_helpFile, HELP_CONTEXT, m_variant.helpContext);
}

BOOL CDTSqlOptionsDlg::OnHelpInfo(HELPINFO* info) {
    // Only for a window is hItemHandle a window handle; for a menu item it is a menu, and the cast
    // below would be wrong.
    if (info->iContextType == HELPINFO_WINDOW) {
        VarnProdShowHelp(static_cast<HWND>(info->hItemHandle), m_helpFile, HELP_WM_HELP,
                         reinterpret_cast<DWORD_PTR>(kControlTopics));
    }
    return TRUE;
}

void CDTSqlOptionsDlg::OnContextMenu(CWnd* window, CPoint) {
    // A right click on the dialog's own surface brings up nothing.
    if (IsChild(window)) {
        VarnProdShowHelp(window->m_hWnd, m_helpFile, HELP_CONTEXTMENU, reinterpret_cast<DWORD_PTR>(kControlTopics));
    }
}
