#pragma once

#include "DT/agents/AgentDialog.h"
#include "framework/Secret.h"

// The options of one volume: verification, compression, encryption and a session password that has to be confirmed.
class DT_API CDTLocalVolOpt : public CAgentDialog {
public:
    enum Mode { kNoVerification = 0, kScan = 2, kCompare = 3 };

    CDTLocalVolOpt(CWnd* parent, int mode, LPCSTR sessionPassword);
    ~CDTLocalVolOpt() override {
        WipeSecret(m_sessionPassword);
        WipeSecret(m_previousPassword);
    }

    // Has a changed password typed again; when that fails, the previous one is back.
    BOOL ConfirmPassword();

    int m_mode;
    CString m_sessionPassword;
    BOOL m_compress = FALSE;
    BOOL m_encrypt = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnHelp();

    CString m_previousPassword;

    DECLARE_MESSAGE_MAP()
};
