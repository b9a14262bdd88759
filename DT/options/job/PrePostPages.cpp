#include "DT/options/job/PrePostPages.h"

#include <cderr.h>
#include <commdlg.h>

#include "DT/options/PageControls.h"
#include "DT/options/job/PrePostIds.h"
#include "DT/options/job/PrePostRules.h"

namespace {

constexpr PrePostControls kControls = {
    .preCommand = IDC_PREPOST_PRE_COMMAND,
    .postCommand = IDC_PREPOST_POST_COMMAND,
    .delay = IDC_PREPOST_DELAY,
    .onExitCode = IDC_PREPOST_ON_EXIT_CODE,
    .skipDelay = IDC_PREPOST_SKIP_DELAY,
    .skipJob = IDC_PREPOST_SKIP_JOB,
    .skipPost = IDC_PREPOST_SKIP_POST,
};

constexpr UINT kDialogHelpTopic = 4747;

// The page and the dialog differ in two help topics only.
constexpr std::array<TOOL_TIP_IDS, 9> Tips(UINT exitCodeTopic, UINT skipDelayTopic) {
    return {{
        {IDC_PREPOST_PRE_COMMAND, IDS_TIP_PREPOST_PRE_COMMAND, 567},
        {IDC_PREPOST_ON_EXIT_CODE, IDS_TIP_PREPOST_ON_EXIT_CODE, exitCodeTopic},
        {IDC_PREPOST_SKIP_DELAY, IDS_TIP_PREPOST_SKIP_DELAY, skipDelayTopic},
        {IDC_PREPOST_SKIP_JOB, IDS_TIP_PREPOST_SKIP_JOB, 576},
        {IDC_PREPOST_SKIP_POST, IDS_TIP_PREPOST_SKIP_POST, 578},
        {IDC_PREPOST_POST_COMMAND, IDS_TIP_PREPOST_POST_COMMAND, 584},
        {IDC_PREPOST_IF_FAILED, IDS_TIP_PREPOST_IF_FAILED, 585},
        {IDC_PREPOST_IF_INCOMPLETE, IDS_TIP_PREPOST_IF_INCOMPLETE, 586},
        {IDC_PREPOST_IF_COMPLETE, IDS_TIP_PREPOST_IF_COMPLETE, 587},
    }};
}
constexpr auto kPageTips = Tips(908, 908);
constexpr auto kDialogTips = Tips(568, 571);

void DDX_PrePostOptions(CDataExchange* dx, PrePostOptions& options) {
    DDX_Word(dx, IDC_PREPOST_DELAY, options.m_delay);
    DDX_Text(dx, IDC_PREPOST_POST_COMMAND, options.m_postCommand);
    DDX_Text(dx, IDC_PREPOST_PRE_COMMAND, options.m_preCommand);
    DDX_RunAsAccount(dx, options.m_runAsUser, options.m_runAsPassword);
    DDX_Check(dx, IDC_PREPOST_SKIP_DELAY, options.m_skipDelay);
    DDX_Check(dx, IDC_PREPOST_SKIP_JOB, options.m_skipJob);
    DDX_Check(dx, IDC_PREPOST_SKIP_POST, options.m_skipPostCommand);
    DDX_Word(dx, IDC_PREPOST_EXIT_CODE, options.m_exitCode);
    DDX_Check(dx, IDC_PREPOST_ON_EXIT_CODE, options.m_onExitCode);
    DDX_Check(dx, IDC_PREPOST_IF_COMPLETE, options.m_skipPostIfComplete);
    DDX_Check(dx, IDC_PREPOST_IF_FAILED, options.m_skipPostIfFailed);
    DDX_Check(dx, IDC_PREPOST_IF_INCOMPLETE, options.m_skipPostIfIncomplete);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDTOptDlgPrepostEx, CDTPage)
    ON_BN_CLICKED(IDC_PREPOST_ON_EXIT_CODE, &CDTOptDlgPrepostEx::OnCheckExitCode)
    ON_BN_CLICKED(IDC_PREPOST_SKIP_DELAY, &CDTOptDlgPrepostEx::OnCheckPreSkipDelay)
    ON_BN_CLICKED(IDC_PREPOST_SKIP_JOB, &CDTOptDlgPrepostEx::OnCheckPreSkipJob)
    ON_BN_CLICKED(IDC_PREPOST_PRE_BROWSE, &CDTOptDlgPrepostEx::OnPreBrowse)
    ON_BN_CLICKED(IDC_PREPOST_POST_BROWSE, &CDTOptDlgPrepostEx::OnPostBrowse)
END_MESSAGE_MAP()

CDTOptDlgPrepostEx::CDTOptDlgPrepostEx() : CDTPage(IDD_PREPOST_PAGE) {
    m_psp.dwFlags |= PSP_HASHELP;
}

void CDTOptDlgPrepostEx::DoDataExchange(CDataExchange* dx) {
    if (dx->m_bSaveAndValidate && !HasText(*this, IDC_PREPOST_EXIT_CODE)) SetDlgItemText(IDC_PREPOST_EXIT_CODE, "0");
    DDX_PrePostOptions(dx, *this);
}

BOOL CDTOptDlgPrepostEx::OnInitDialog() {
    CDTPage::OnInitDialog();
    LimitCommandLines(*this, {IDC_PREPOST_PRE_COMMAND, IDC_PREPOST_POST_COMMAND});
    ShowDlgItems({IDC_PREPOST_USER, IDC_PREPOST_PASSWORD, IDC_PREPOST_RUN_AS_GROUP, IDC_PREPOST_USER_LABEL,
                  IDC_PREPOST_PASSWORD_LABEL},
                 true);
    OnCheckExitCode();
    OnCheckPreSkipJob();
    OnCheckPreSkipDelay();
    return CreateTips(TipKind::Single, kPageTips);
}

BOOL CDTOptDlgPrepostEx::OnKillActive() {
    return CheckRunAsUser(*this, kControls) && UpdateData(TRUE);
}

void CDTOptDlgPrepostEx::OnCheckExitCode() {
    const bool on = EnableExitCodeActions(*this, kControls);
    if (!on) ClearExitCodeActions(*this, kControls);
    EnableDlgItems({IDC_PREPOST_EXIT_CODE}, on);
    EnableDlgItems({IDC_PREPOST_DELAY}, true);
}

void CDTOptDlgPrepostEx::OnCheckPreSkipDelay() {
    KeepSkipsExclusive(*this, IDC_PREPOST_SKIP_DELAY, IDC_PREPOST_SKIP_JOB);
    UpdateDelay(*this, kControls);
}

void CDTOptDlgPrepostEx::OnCheckPreSkipJob() {
    KeepSkipsExclusive(*this, IDC_PREPOST_SKIP_JOB, IDC_PREPOST_SKIP_DELAY);
    UpdateDelay(*this, kControls);
}

void CDTOptDlgPrepostEx::OnPreBrowse() {
    BrowseForProgram(IDC_PREPOST_PRE_COMMAND);
}

void CDTOptDlgPrepostEx::OnPostBrowse() {
    BrowseForProgram(IDC_PREPOST_POST_COMMAND);
}

void CDTOptDlgPrepostEx::BrowseForProgram(int editId) {
    char path[MAX_PATH] = "";
    ::GetDlgItemTextA(m_hWnd, editId, path, std::size(path));

    OPENFILENAMEA request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = m_hWnd;
    request.lpstrFilter = "Programs \0*.exe;*.com;*.bat\0All Files\0*.*\0";
    request.nFilterIndex = 1;
    request.lpstrFile = path;
    request.nMaxFile = std::size(path);
    request.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;

    BOOL chosen = GetOpenFileNameA(&request);
    // A command line is not always a file name, and then the dialog does not even open.
    if (!chosen && CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
        path[0] = '\0';
        chosen = GetOpenFileNameA(&request);
    }
    if (chosen) SetDlgItemText(editId, path);
}

BEGIN_MESSAGE_MAP(CDTOptPrepostExDlg, CDTDialog)
    ON_BN_CLICKED(IDC_PREPOST_ON_EXIT_CODE, &CDTOptPrepostExDlg::OnCheckExitCode)
    ON_BN_CLICKED(IDC_PREPOST_SKIP_DELAY, &CDTOptPrepostExDlg::OnCheckPreSkipJobDelay)
    ON_BN_CLICKED(IDC_PREPOST_SKIP_JOB, &CDTOptPrepostExDlg::OnCheckPreSkipJob)
    ON_BN_CLICKED(IDC_PREPOST_HELP, &CDTOptPrepostExDlg::OnDtHelp)
END_MESSAGE_MAP()

CDTOptPrepostExDlg::CDTOptPrepostExDlg() : CDTDialog(IDD_PREPOST_DIALOG) {}

void CDTOptPrepostExDlg::DoDataExchange(CDataExchange* dx) {
    DDX_PrePostOptions(dx, *this);
}

BOOL CDTOptPrepostExDlg::OnInitDialog() {
    CDTDialog::OnInitDialog();
    LimitCommandLines(*this, {IDC_PREPOST_PRE_COMMAND, IDC_PREPOST_POST_COMMAND});
    OnCheckExitCode();
    CenterWindow();
    return CreateTips(TipKind::Single, kDialogTips);
}

void CDTOptPrepostExDlg::OnOK() {
    if (UpdateData(TRUE) && CheckRunAsUser(*this, kControls)) EndDialog(IDOK);
}

void CDTOptPrepostExDlg::OnCheckExitCode() {
    EnableDlgItems({IDC_PREPOST_EXIT_CODE}, EnableExitCodeActions(*this, kControls));
}

void CDTOptPrepostExDlg::OnCheckPreSkipJob() {
    KeepSkipsExclusive(*this, IDC_PREPOST_SKIP_JOB, IDC_PREPOST_SKIP_DELAY);
}

void CDTOptPrepostExDlg::OnCheckPreSkipJobDelay() {
    KeepSkipsExclusive(*this, IDC_PREPOST_SKIP_DELAY, IDC_PREPOST_SKIP_JOB);
}

void CDTOptPrepostExDlg::OnDtHelp() {
    ShowHelp(kDialogHelpTopic);
}

CDTOptDlgPrepost::CDTOptDlgPrepost() : CDTPage(IDD_PREPOST_NETWARE) {
    m_psp.dwFlags |= PSP_HASHELP;
}

void CDTOptDlgPrepost::DoDataExchange(CDataExchange* dx) {
    DDX_Word(dx, IDC_PREPOST_DELAY, m_delay);
    DDX_Text(dx, IDC_PREPOST_POST_COMMAND, m_postCommand);
    DDX_Text(dx, IDC_PREPOST_PRE_COMMAND, m_preCommand);
}

BOOL CDTOptDlgPrepost::OnInitDialog() {
    CDTPage::OnInitDialog();
    LimitCommandLines(*this, {IDC_PREPOST_PRE_COMMAND, IDC_PREPOST_POST_COMMAND});
    return TRUE;
}
