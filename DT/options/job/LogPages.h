#pragma once

#include "DT/common/DialogBase.h"

// The job log page of Windows and NetWare jobs.
class DT_API CDTOptDlgLog : public CDTPage {
public:
    enum Level : int { kLogAll, kLogSummary, kLogNothing };

    CDTOptDlgLog();

    int m_logLevel = kLogSummary;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
};

// The job log page of Unix jobs: a log file, and a report by mail or to a printer.
class DT_API CDTOptDlgLogUnix : public CDTPage {
    DECLARE_DYNCREATE(CDTOptDlgLogUnix)

public:
    CDTOptDlgLogUnix();

    // Enables the other control exactly when the check box is checked.
    void CheckEnableNextWindow(int checkId, int otherId);

    int m_mailReport = 0;
    int m_reportErrors = 1;    // Unix log flag 0x8
    int m_reportWarnings = 1;  // Unix log flag 0x10
    int m_logLevel = CDTOptDlgLog::kLogAll;
    CString m_logFile;
    int m_printReport = 0;
    CString m_mailAddress;
    CString m_printer;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

private:
    void OnEditFileName();
    void OnCheckInternetEmail();
    void OnCheckPrinterName();

    DECLARE_MESSAGE_MAP()
};
