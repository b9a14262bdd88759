#pragma once

// The credential dialogs of objects that need a further name beside user and password.

#include "DT/agents/AgentDialog.h"
#include "framework/Secret.h"

// The account for a NetWare NDS tree. The password field always starts empty.
class DT_API CDTNDSSecurityDlg : public CAgentDialog {
public:
    CDTNDSSecurityDlg(CWnd* parent, LPCSTR objectName, LPCSTR context, LPCSTR user, LPCSTR password);
    ~CDTNDSSecurityDlg() override {
        WipeSecret(m_password);
        WipeSecret(m_heldPassword);
    }

    CString m_context;
    CString m_user;
    CString m_password;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnHelp();

    CString m_objectName;
    CString m_contextValue;
    CString m_userValue;
    CString m_heldPassword;

    DECLARE_MESSAGE_MAP()
};

// The account for an object that is reached through a server with a name of its own.
class DT_API CDTLocalTreeSecDlg : public CAgentDialog {
public:
    CDTLocalTreeSecDlg(CWnd* parent, LPCSTR objectName, LPCSTR secondName, LPCSTR user, LPCSTR password);
    ~CDTLocalTreeSecDlg() override { WipeSecret(m_password); }

    CString m_secondName;
    CString m_user;
    CString m_password;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    CString m_objectName;
};
