#pragma once

#include "DT/agents/AgentDialog.h"
#include "framework/Secret.h"

// Asks for the user and password with which the backup server logs on to one source object.
// The password field always starts empty: the password passed in is never shown.
class DT_API CDTLocalSecDlg : public CAgentDialog {
public:
    CDTLocalSecDlg(CWnd* parent, LPCSTR objectName, LPCSTR user, LPCSTR password);
    ~CDTLocalSecDlg() override {
        WipeSecret(m_password);
        WipeSecret(m_heldPassword);
    }

    CString m_user;
    CString m_password;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnUserName();
    void OnHelp();

    CString m_objectName;
    CString m_userValue;
    CString m_heldPassword;

    DECLARE_MESSAGE_MAP()
};
