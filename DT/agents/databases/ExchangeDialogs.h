#pragma once

#include "DT/agents/AgentDialog.h"
#include "DT/agents/GlobalMethod.h"
#include "DT/platform/DateTimeControls.h"

// The backup method of a brick-level (mailbox) backup.
class DT_API CExchBrLevelOptions : public CAgentDialog {
public:
    enum Method { kFull, kIncremental, kTimeBased };

    CExchBrLevelOptions(CWnd* parent, int method, CTime date);

    int m_method;
    CTime m_date;
    CString m_profile;
    BOOL m_showProfile = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnDtDbaopt3Full() { m_dateControl.EnableWindow(FALSE); }
    void OnDtDbaopt3Inc() { OnDtDbaopt3Full(); }
    void OnDtDbaopt3TimeBased();
    void OnDtHelp();
    void HideProfile();

    CVHDate m_dateControl;

    DECLARE_MESSAGE_MAP()
};

// The backup method of a whole Exchange database.
class DT_API CDTLocDBAOpt2Dlg : public CAgentDialog {
public:
    // `method` may be kUseGlobalMethod.
    CDTLocDBAOpt2Dlg(CWnd* parent, int method, BOOL verify);

    BOOL m_useGlobal;
    int m_method;
    BOOL m_verify;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnUseGlobal();
    void OnHelp();

    DECLARE_MESSAGE_MAP()
};

// Asks for the name of the Exchange server.
class DT_API CAskExchangeServer : public CAgentDialog {
public:
    explicit CAskExchangeServer(CWnd* parent = nullptr);

    CString m_serverName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
