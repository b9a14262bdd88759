#pragma once

#include "DT/common/DialogBase.h"

// The virus scan page of NetWare jobs. Its texts and actions depend on the scanner that the server runs.
class DT_API CDTOptDlgVirusNW : public CDTPage {
public:
    static constexpr int kCallerWithDetails = 2;
    static constexpr int kClassicScanner = 1;
    static constexpr int kCurrentScanner = 2;

    CDTOptDlgVirusNW();

    int m_actionChoice = 0;  // first virus word of the job
    int m_scanOn = 1;
    int m_depthChoice = 0;  // second virus word
    int m_filesChoice = 0;  // third virus word
    int m_callerMode = 1;
    int m_scannerKind = kClassicScanner;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;

private:
    void OnVirusEnable();
    void _AdjustVirusSupport();

    DECLARE_MESSAGE_MAP()
};

// The virus scan page of Windows jobs. A restricted page is fixed on the second action.
class DT_API CDTOptDlgVirus : public CDTPage {
public:
    explicit CDTOptDlgVirus(int restricted = 0);

    int m_actionChoice;
    int m_scanOn = 0;
    int m_scanArchives = 0;
    int m_restricted;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnVirusEnable();

    DECLARE_MESSAGE_MAP()
};
