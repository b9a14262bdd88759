#pragma once

// Two plain prompts. Their caller compares the password with its confirmation. One that it presets shows as the
// placeholder.

#include "DT/agents/AgentDialog.h"
#include "framework/Secret.h"

class DT_API CUserInfoDlg : public CAgentDialog {
public:
    explicit CUserInfoDlg(CWnd* parent = nullptr);
    ~CUserInfoDlg() override {
        WipeSecret(m_password);
        WipeSecret(m_confirmation);
    }

    CString m_user;
    CString m_password;
    CString m_confirmation;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class DT_API CSessionPassword : public CAgentDialog {
public:
    explicit CSessionPassword(CWnd* parent = nullptr);
    ~CSessionPassword() override {
        WipeSecret(m_password);
        WipeSecret(m_confirmation);
    }

    CString m_password;
    CString m_confirmation;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
