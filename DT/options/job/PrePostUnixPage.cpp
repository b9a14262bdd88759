#include "DT/options/job/PrePostUnixPage.h"

#include <cstdlib>

#include "DT/options/AgentVersion.h"
#include "DT/options/PageControls.h"
#include "DT/options/job/PrePostIds.h"
#include "DT/options/job/PrePostRules.h"
#include "DT/platform/Console.h"
#include "DT/platform/NumericEdit.h"
#include "framework/App.h"
#include "framework/Resources.h"

namespace {

constexpr PrePostControls kControls = {
    .preCommand = IDC_PREPOSTUX_PRE_COMMAND,
    .postCommand = IDC_PREPOSTUX_POST_COMMAND,
    .delay = IDC_PREPOSTUX_DELAY,
    .onExitCode = IDC_PREPOSTUX_ON_EXIT_CODE,
    .skipDelay = IDC_PREPOSTUX_SKIP_DELAY,
    .skipJob = IDC_PREPOSTUX_SKIP_JOB,
    .skipPost = IDC_PREPOSTUX_SKIP_POST,
};

// In the order of the operators; older agents know the first only.
constexpr UINT kOperatorNames[] = {IDS_PREPOSTUX_EQUAL_TO, IDS_PREPOSTUX_GREATER_THAN, IDS_PREPOSTUX_LESS_THAN,
                                   IDS_PREPOSTUX_NOT_EQUAL_TO};

long LeadingNumber(const CString& text) {
    constexpr int kDecimal = 10;
    return std::strtol(text, nullptr, kDecimal);
}

// The job also stores the number with which the text begins, in 16 bits.
void DDX_ExitCodeText(CDataExchange* dx, CString& text) {
    CString entered = text;
    DDX_Text(dx, IDC_PREPOSTUX_EXIT_TEXT, entered);
    if (const long number = LeadingNumber(entered); dx->m_bSaveAndValidate && (number < 0 || number > MAXWORD)) {
        AfxMessageBox(IDS_PREPOSTUX_EXIT_CODE_RANGE, MB_ICONEXCLAMATION);
        dx->Fail();
    }
    text = entered;
}

}  // namespace

IMPLEMENT_DYNCREATE(CDTOptDlgPrePostUx, CDTPage)

BEGIN_MESSAGE_MAP(CDTOptDlgPrePostUx, CDTPage)
    ON_EN_CHANGE(IDC_PREPOSTUX_PRE_COMMAND, &CDTOptDlgPrePostUx::OnChangePreCommand)
    ON_CBN_SELCHANGE(IDC_PREPOSTUX_OPERATOR, &CDTOptDlgPrePostUx::OnExitCodeCombo)
    ON_BN_CLICKED(IDC_PREPOSTUX_ON_EXIT_CODE, &CDTOptDlgPrePostUx::OnCheckExitCode)
    ON_BN_CLICKED(IDC_PREPOSTUX_SKIP_DELAY, &CDTOptDlgPrePostUx::OnCheckPreSkipDelay)
    ON_BN_CLICKED(IDC_PREPOSTUX_SKIP_JOB, &CDTOptDlgPrePostUx::OnCheckPreSkipJob)
END_MESSAGE_MAP()

CDTOptDlgPrePostUx::CDTOptDlgPrePostUx() : CDTPage(IDD_PREPOST_UNIX) {}

void CDTOptDlgPrePostUx::DoDataExchange(CDataExchange* dx) {
    DDX_Word(dx, IDC_PREPOSTUX_DELAY, m_delay);
    DDX_Check(dx, IDC_PREPOSTUX_ON_EXIT_CODE, m_onExitCode);
    DDX_Check(dx, IDC_PREPOSTUX_SKIP_DELAY, m_skipDelay);
    DDX_Check(dx, IDC_PREPOSTUX_SKIP_JOB, m_skipJob);
    DDX_Check(dx, IDC_PREPOSTUX_SKIP_POST, m_skipPostCommand);
    DDX_Text(dx, IDC_PREPOSTUX_PRE_COMMAND, m_preCommand);
    DDX_Text(dx, IDC_PREPOSTUX_POST_COMMAND, m_postCommand);
    DDX_RunAsAccount(dx, m_runAsUser, m_runAsPassword);
    ExchangeExitCodeRule(dx);
}

void CDTOptDlgPrePostUx::ExchangeExitCodeRule(CDataExchange* dx) {
    int chosen = m_operator;
    DDX_CBIndex(dx, IDC_PREPOSTUX_OPERATOR, chosen);

    // Only the field that is shown can be at fault.
    if (dx->m_bSaveAndValidate && TakesNumber(chosen)) {
        DDX_Word(dx, IDC_PREPOSTUX_EXIT_NUMBER, m_exitCodeNumber);
        DDX_Text(dx, IDC_PREPOSTUX_EXIT_TEXT, m_exitCodeText);
    } else {
        DDX_ExitCodeText(dx, m_exitCodeText);
        DDX_NumericEdit(dx, IDC_PREPOSTUX_EXIT_NUMBER, m_exitCodeNumber);
    }

    if (chosen != CB_ERR) {
        m_operator = chosen;
    } else if (TakesNumber(m_operator)) {
        // An operator that this agent does not offer stays as it is, with its value shown in the text field.
        m_exitCodeNumber = LeadingNumber(m_exitCodeText);
    }
}

BOOL CDTOptDlgPrePostUx::OnInitDialog() {
    CDTPage::OnInitDialog();
    FillOperators();
    if (m_preCommand.IsEmpty()) EnableDlgItems({IDC_PREPOSTUX_ON_EXIT_CODE}, false);
    OnCheckExitCode();

    SendDlgItemMessage(IDC_PREPOSTUX_OPERATOR, CB_SETCURSEL, m_operator);
    if (TakesNumber(m_operator)) {
        SendDlgItemMessage(IDC_PREPOSTUX_EXIT_NUMBER, NEM_SETVALUE, LeadingNumber(m_exitCodeText));
    }
    OnExitCodeCombo();
    return TRUE;
}

void CDTOptDlgPrePostUx::FillOperators() {
    DWORD system = 0;
    DWORD version = 0;
    DWORD extra = 0;
    KSData.KSDataGetSystemInfoX(ksGetMDIChildHost(this), &system, &version, &extra);

    for (const UINT id : std::span(kOperatorNames, IsRelease9OrLater(version) ? std::size(kOperatorNames) : 1)) {
        const CString name = LoadText(id);
        SendDlgItemMessage(IDC_PREPOSTUX_OPERATOR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
    }
}

BOOL CDTOptDlgPrePostUx::OnKillActive() {
    return CheckRunAsUser(*this, kControls) && UpdateData(TRUE);
}

void CDTOptDlgPrePostUx::OnChangePreCommand() {
    EnableDlgItems(
        {IDC_PREPOSTUX_ON_EXIT_CODE, IDC_PREPOSTUX_SKIP_DELAY, IDC_PREPOSTUX_SKIP_JOB, IDC_PREPOSTUX_SKIP_POST,
         IDC_PREPOSTUX_EXIT_TEXT, IDC_PREPOSTUX_OPERATOR, IDC_PREPOSTUX_EXIT_NUMBER},
        HasText(*this, IDC_PREPOSTUX_PRE_COMMAND));
}

void CDTOptDlgPrePostUx::OnExitCodeCombo() {
    const bool number = TakesNumber(SendDlgItemMessage(IDC_PREPOSTUX_OPERATOR, CB_GETCURSEL));
    ShowDlgItems({IDC_PREPOSTUX_EXIT_TEXT}, !number);
    ShowDlgItems({IDC_PREPOSTUX_EXIT_NUMBER}, number);
}

void CDTOptDlgPrePostUx::OnCheckExitCode() {
    const bool on = EnableExitCodeActions(*this, kControls);
    EnableDlgItems({IDC_PREPOSTUX_EXIT_TEXT, IDC_PREPOSTUX_OPERATOR, IDC_PREPOSTUX_EXIT_NUMBER}, on);
    if (on) return;
    ClearExitCodeActions(*this, kControls);
    UpdateDelay(*this, kControls);
}

void CDTOptDlgPrePostUx::OnCheckPreSkipDelay() {
    KeepSkipsExclusive(*this, IDC_PREPOSTUX_SKIP_DELAY, IDC_PREPOSTUX_SKIP_JOB);
    UpdateDelay(*this, kControls);
}

void CDTOptDlgPrePostUx::OnCheckPreSkipJob() {
    KeepSkipsExclusive(*this, IDC_PREPOSTUX_SKIP_JOB, IDC_PREPOSTUX_SKIP_DELAY);
    UpdateDelay(*this, kControls);
}
