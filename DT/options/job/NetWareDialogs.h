#pragma once

#include "DT/common/DialogBase.h"
#include "framework/Secret.h"

// The options of one NetWare volume. A changed password has to be confirmed.
class DT_API CDTOptDlgVolumeNW : public CDTDialog {
public:
    explicit CDTOptDlgVolumeNW(CWnd* parent = nullptr);
    ~CDTOptDlgVolumeNW() override { WipeSecret(m_password); }

    int m_decompressAllowed = 1;
    int m_decompress = 0;
    int m_skipMigrated = 0;
    int m_skipEstimate = 0;
    int m_crc = 0;
    int m_crcChoice = 0;
    int m_verify = 0;
    int m_verifyChoice = 0;
    int m_verifyCount = 10;
    CString m_password;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    BOOL OnKillActive();
    bool ConfirmPassword();
    void OnClickCRC();
    void OnClickVerify();
    void OnHelp();

    DECLARE_MESSAGE_MAP()
};

// The commands that run around the backup of one NetWare server.
class DT_API CDTOptDlgServerNW : public CDTDialog {
public:
    explicit CDTOptDlgServerNW(CWnd* parent = nullptr);

    UINT m_delay = 0;
    CString m_postCommand;
    CString m_preCommand;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

private:
    void OnDtHelp();

    DECLARE_MESSAGE_MAP()
};

// Whether a NetWare job backs up the directory services, and the login that it needs for them.
class DT_API CDTOptNDS : public CDTDialog {
public:
    explicit CDTOptNDS(CWnd* parent = nullptr, int warn = 0);
    ~CDTOptNDS() override { WipeSecret(m_password); }

    int m_backUpNds = 0;
    CString m_loginName;
    CString m_password;
    CString m_treeName;
    CString m_serverName;
    int m_warn;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

private:
    void OnBackupNds();
    void OnHelp();

    DECLARE_MESSAGE_MAP()
};
