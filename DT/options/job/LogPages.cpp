#include "DT/options/job/LogPages.h"

#include "DT/options/PageControls.h"
#include "DT/options/job/LogIds.h"

namespace {

constexpr TOOL_TIP_IDS kTips[] = {
    {IDC_LOG_ALL, IDS_TIP_LOG_ALL, 598},
    {IDC_LOG_SUMMARY, IDS_TIP_LOG_SUMMARY, 599},
    {IDC_LOG_NOTHING, IDS_TIP_LOG_NOTHING, 600},
};

}  // namespace

CDTOptDlgLog::CDTOptDlgLog() : CDTPage(IDD_LOG_PAGE) {
    m_psp.dwFlags |= PSP_HASHELP;
}

void CDTOptDlgLog::DoDataExchange(CDataExchange* dx) {
    DDX_Radio(dx, IDC_LOG_ALL, m_logLevel);
}

BOOL CDTOptDlgLog::OnInitDialog() {
    CDTPage::OnInitDialog();
    return CreateTips(TipKind::Single, kTips);
}

IMPLEMENT_DYNCREATE(CDTOptDlgLogUnix, CDTPage)

BEGIN_MESSAGE_MAP(CDTOptDlgLogUnix, CDTPage)
    ON_EN_CHANGE(IDC_LOG_FILE, &CDTOptDlgLogUnix::OnEditFileName)
    ON_BN_CLICKED(IDC_LOG_MAIL, &CDTOptDlgLogUnix::OnCheckInternetEmail)
    ON_BN_CLICKED(IDC_LOG_PRINT, &CDTOptDlgLogUnix::OnCheckPrinterName)
END_MESSAGE_MAP()

CDTOptDlgLogUnix::CDTOptDlgLogUnix() : CDTPage(IDD_LOG_UNIX) {}

void CDTOptDlgLogUnix::DoDataExchange(CDataExchange* dx) {
    DDX_Check(dx, IDC_LOG_MAIL, m_mailReport);
    DDX_Check(dx, IDC_LOG_REPORT_ERRORS, m_reportErrors);
    DDX_Check(dx, IDC_LOG_REPORT_WARNINGS, m_reportWarnings);
    DDX_Radio(dx, IDC_LOG_ALL, m_logLevel);
    DDX_Text(dx, IDC_LOG_FILE, m_logFile);
    DDX_Check(dx, IDC_LOG_PRINT, m_printReport);
    DDX_Text(dx, IDC_LOG_MAIL_ADDRESS, m_mailAddress);
    DDX_Text(dx, IDC_LOG_PRINTER, m_printer);
}

BOOL CDTOptDlgLogUnix::OnInitDialog() {
    CDTPage::OnInitDialog();
    OnCheckInternetEmail();
    OnCheckPrinterName();
    OnEditFileName();
    return TRUE;
}

void CDTOptDlgLogUnix::CheckEnableNextWindow(int checkId, int otherId) {
    if (GetDlgItem(checkId)) EnableDlgItems({otherId}, IsChecked(*this, checkId));
}

void CDTOptDlgLogUnix::OnEditFileName() {
    EnableDlgItems({IDC_LOG_ALL, IDC_LOG_SUMMARY}, HasText(*this, IDC_LOG_FILE));
}

void CDTOptDlgLogUnix::OnCheckInternetEmail() {
    CheckEnableNextWindow(IDC_LOG_MAIL, IDC_LOG_MAIL_ADDRESS);
}

void CDTOptDlgLogUnix::OnCheckPrinterName() {
    CheckEnableNextWindow(IDC_LOG_PRINT, IDC_LOG_PRINTER);
}
