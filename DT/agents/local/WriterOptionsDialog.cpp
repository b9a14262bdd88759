/*
 * Runs a dialog in which the check boxes for using writer options and for transportable decide
 * which other controls can be used. A click on either box reads the controls into the members,
 * lets EnabledOptionWindows grey controls and adjust the chosen method, then writes the members
 * back. The method is held as a combo box position and becomes an engine number only in
 * GetBackupMethod and SetBackupMethod.
 */
#include "DT/agents/local/WriterOptionsDialog.h"

#include "DT/agents/local/LocalOptionIds.h"
#include "framework/Resources.h"

namespace {

constexpr UINT kHelpTopic = 798;

// These are combo box positions, so they must keep the order of kMethodNames, and the combo box
// must not sort its entries.
enum MethodIndex { kFull, kCopy, kIncremental, kDifferential };
constexpr UINT kMethodNames[] = {IDS_WRITER_METHOD_FULL, IDS_WRITER_METHOD_COPY, IDS_WRITER_METHOD_INCREMENTAL,
                                 IDS_WRITER_METHOD_DIFFERENTIAL};
// The engine's two methods between copy and incremental are not offered.
constexpr int kSkippedMethods = 2;

constexpr TOOL_TIP_IDS kTips[] = {
    {IDC_WRITER_INTRODUCTION, IDS_WRITER_TIP_OPTIONS, kHelpTopic},
    {IDC_WRITER_METHOD, IDS_WRITER_TIP_METHOD, kHelpTopic},
    {IDC_WRITER_EXCLUDE_INCLUDED, IDS_WRITER_TIP_EXCLUDE_INCLUDED, kHelpTopic},
    {IDC_WRITER_EXCLUDE_EXCLUDED, IDS_WRITER_TIP_EXCLUDE_EXCLUDED, kHelpTopic},
    {IDC_WRITER_TERMINATE, IDS_WRITER_TIP_TERMINATE, kHelpTopic},
};

}  // namespace

BEGIN_MESSAGE_MAP(CDTLocalWriterOpt, CAgentDialog)
    ON_BN_CLICKED(IDC_WRITER_USE_OPTIONS, &CDTLocalWriterOpt::OnUseTransportable)
    ON_BN_CLICKED(IDC_WRITER_TRANSPORTABLE, &CDTLocalWriterOpt::OnUseTransportable)
    ON_BN_CLICKED(IDC_WRITER_HELP, &CDTLocalWriterOpt::OnHelp)
END_MESSAGE_MAP()

CDTLocalWriterOpt::CDTLocalWriterOpt(CWnd* parent) : CAgentDialog(IDD_WRITER_OPTIONS, parent) {}

// Positions 2 and 3 become methods 4 and 5. CB_ERR is -1, falls below kIncremental and so passes
// through as none.
int CDTLocalWriterOpt::GetBackupMethod() const {
    return m_methodIndex < kIncremental ? m_methodIndex : m_methodIndex + kSkippedMethods;
}

// The inverse for the methods offered: 5 becomes position 3, and -1 stays -1.
void CDTLocalWriterOpt::SetBackupMethod(int method) {
    m_methodIndex = method < kIncremental ? method : method - kSkippedMethods;
}

void CDTLocalWriterOpt::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_WRITER_METHOD, m_methods);
    DDX_Check(pDX, IDC_WRITER_EXCLUDE_INCLUDED, m_excludeIncluded);
    DDX_Check(pDX, IDC_WRITER_EXCLUDE_EXCLUDED, m_excludeExcluded);
    DDX_Check(pDX, IDC_WRITER_TERMINATE, m_terminateOnError);
    DDX_CBIndex(pDX, IDC_WRITER_METHOD, m_methodIndex);
    DDX_Check(pDX, IDC_WRITER_USE_OPTIONS, m_useWriterOptions);
    DDX_Check(pDX, IDC_WRITER_TRANSPORTABLE, m_transportable);
    DDX_Check(pDX, IDC_WRITER_LEAVE_SNAPSHOT, m_leaveSnapshot);
}

BOOL CDTLocalWriterOpt::OnInitDialog() {
    // The base call goes first because m_methods must be attached through DoDataExchange before it
    // is filled. The exchange at the end is needed because the list was empty until then and
    // EnabledOptionWindows may change m_methodIndex.
    CAgentDialog::OnInitDialog();
    PopulateBackupMethodCombo();
    EnabledOptionWindows();
    UpdateData(FALSE);
    return CreateTips(TipKind::Table, kTips);
}

void CDTLocalWriterOpt::PopulateBackupMethodCombo() {
    for (const UINT name : kMethodNames) m_methods.AddString(LoadText(name));
}

void CDTLocalWriterOpt::EnabledOptionWindows() {
    EnableDlgItems({IDC_WRITER_TRANSPORTABLE}, m_useWriterOptions);
    EnableDlgItems({IDC_WRITER_LEAVE_SNAPSHOT}, m_useWriterOptions && m_transportable);
    EnableDlgItems({IDC_WRITER_METHOD_LABEL, IDC_WRITER_METHOD, IDC_WRITER_FILES_FRAME, IDC_WRITER_EXCLUDE_INCLUDED,
                    IDC_WRITER_EXCLUDE_EXCLUDED, IDC_WRITER_ERRORS_FRAME, IDC_WRITER_TERMINATE},
                   m_useWriterOptions && !m_transportable);

    // Transportable forces copy, whatever was chosen before. Unticking it leaves copy selected,
    // while turning the writer options off clears the choice, so turning them on again starts from
    // full.
    if (m_transportable) {
        m_methodIndex = kCopy;
    } else if (!m_useWriterOptions) {
        m_methodIndex = CB_ERR;
    } else if (m_methodIndex == CB_ERR) {
        m_methodIndex = kFull;
    }
}

void CDTLocalWriterOpt::OnUseTransportable() {
    UpdateData(TRUE);
    EnabledOptionWindows();
    UpdateData(FALSE);
}

void CDTLocalWriterOpt::OnHelp() {
    ShowHelp(kHelpTopic);
}
