#pragma once

// The backup and restore options of the databases to which the agent logs on: Oracle and Sybase.

#include "DT/agents/AgentDialog.h"
#include "DT/platform/ServerType.h"
#include "framework/Secret.h"

// A dialog with a user and a password. It opens over its parent, with the user selected.
class DT_API CDatabaseLogonDlg : public CAgentDialog {
public:
    CString m_user;
    CString m_password;

protected:
    struct Layout {
        UINT templateId;
        int userId;
        int passwordId;
        int maxPassword;
    };

    CDatabaseLogonDlg(const Layout& layout, CWnd* parent, LPCSTR user, LPCSTR password);
    ~CDatabaseLogonDlg() override { WipeSecret(m_password); }

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    Layout m_layout;
};

class DT_API COracleBackup : public CDatabaseLogonDlg {
public:
    COracleBackup(CWnd* parent, LPCSTR instance, LPCSTR user, LPCSTR password, LPCSTR sessionPassword);
    ~COracleBackup() override { WipeSecret(m_sessionPassword); }

    CString m_instance;
    int m_choice = -1;  // 0 online, 1 offline
    BOOL m_purgeLogs = FALSE;
    // The values of CDTLocalVolOpt.
    int m_localMode = -1;
    BOOL m_localCompress = FALSE;
    BOOL m_localEncrypt = FALSE;
    CString m_sessionPassword;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnLocalOptions();

    ServerType m_serverType;

    DECLARE_MESSAGE_MAP()
};

// The password always starts empty.
class DT_API COracleRestore : public CDatabaseLogonDlg {
public:
    COracleRestore(CWnd* parent, LPCSTR instance, LPCSTR user, LPCSTR password, bool tablespace);

    BOOL m_controlFiles = FALSE;
    BOOL m_recover = FALSE;
    BOOL m_overwriteLogs = FALSE;
    BOOL m_open = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    bool m_tablespace;
};

// The password always starts empty.
class DT_API CSybaseBackup : public CDatabaseLogonDlg {
public:
    CSybaseBackup(CWnd* parent, LPCSTR server, LPCSTR user, LPCSTR password);

    CString m_server;
    int m_choice = -1;
    BOOL m_check = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};

class DT_API CSybaseRestore : public CDatabaseLogonDlg {
public:
    explicit CSybaseRestore(CWnd* parent = nullptr);

    CString m_server;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
