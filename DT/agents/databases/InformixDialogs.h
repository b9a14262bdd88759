#pragma once

#include "DT/agents/AgentDialog.h"
#include "DT/platform/DateTimeControls.h"
#include "framework/controls/SpinButtonCtrl.h"

// The level of an Informix backup and what it does with the logs.
class DT_API CInformixBackup : public CAgentDialog {
public:
    explicit CInformixBackup(CWnd* parent = nullptr);

    int m_level = -1;
    BOOL m_backUpLogs = FALSE;
    BOOL m_salvageLogs = FALSE;
    BOOL m_logsEnabled = FALSE;
    BOOL m_levelsEnabled = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnLogOption(UINT clickedId);

    DECLARE_MESSAGE_MAP()
};

// The same choices for the agent that takes them as an option word.
class DT_API CDTLocDBAOptDlgInfx : public CAgentDialog {
public:
    CDTLocDBAOptDlgInfx(CWnd* parent, int word);

    DWORD m_optionWord;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnLogOption(UINT clickedId);

    DECLARE_MESSAGE_MAP()
};

// What an Informix restore brings back, and where it stops.
class DT_API CInformixRestore : public CAgentDialog {
public:
    explicit CInformixRestore(CWnd* parent = nullptr);

    int m_kind = -1;  // 0 both, 1 physical, 2 logical
    BOOL m_upToLog = FALSE;
    int m_logNumber = 0;
    BOOL m_pointInTime = FALSE;
    CTime m_time;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnNone() { OfferStops(true, true); }
    void OnPhysical() { OfferStops(false, true); }
    void OnLogical() { OfferStops(false, false); }
    void OnLastlog();
    void OnPit();
    void OfferStops(bool log, bool time);
    void EnableStopFields();

    CVHDate m_dateControl;
    CVHTime m_timeControl;
    CSpinButtonCtrl m_logSpin;

    DECLARE_MESSAGE_MAP()
};
