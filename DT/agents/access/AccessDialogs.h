#pragma once

// The dialogs that set how one node or agent is reached or read. The caller fills the public members, runs the dialog
// and reads them back after IDOK.

#include "DT/agents/AgentDialog.h"
#include "framework/Secret.h"

// How a volume is read.
class DT_API CDiskAccessDlg : public CAgentDialog {
public:
    enum Method { kFiles = 0, kSnapshot = 15, kImage = 17, kRaw = 18, kServerless = 23 };
    enum SnapshotOption { kSnapshotFiles = 1024, kSnapshotImage = 2048, kSnapshotRaw = 3072 };
    enum Available : DWORD {
        kFilesAvailable = 0x1,
        kRawAvailable = 0x10,
        kImageAvailable = 0x100,
        kSnapshotAvailable = 0x1000,
        kServerlessAvailable = 0x10000,
    };

    explicit CDiskAccessDlg(CWnd* parent = nullptr);

    int m_method = kFiles;
    // Comes back as a SnapshotOption with kSnapshot only; with any other method it is the index of its radio button.
    int m_snapshotOption = -1;
    DWORD m_availableMethods = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void EnableSnapOn(UINT clickedId = 0);
    int InitialMethodIndex() const;

    int m_methodIndex = -1;
    int m_snapshotIndex = -1;

    DECLARE_MESSAGE_MAP()
};

// How Internet hosts are reached.
class DT_API CAccessTypeDlg : public CAgentDialog {
public:
    explicit CAccessTypeDlg(CWnd* parent = nullptr);

    int m_access = -1;  // 1 is a CERN proxy
    CString m_proxy;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnCernR() { EnableProxy(); }
    void OnLocalR() { EnableProxy(); }
    void EnableProxy();

    DECLARE_MESSAGE_MAP()
};

// The protocol over which an agent sends its data.
class DT_API CAgentRemoteProtocol : public CAgentDialog {
public:
    enum Protocol { kNamedPipes, kVi, kTcpIp };

    explicit CAgentRemoteProtocol(CWnd* tree);

    int m_protocol = kNamedPipes;
    BOOL m_locked = FALSE;  // to TCP/IP

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};

// An agent's compression and encryption. The key has to be confirmed.
class DT_API CDTAgentOption : public CAgentDialog {
public:
    explicit CDTAgentOption(CWnd* parent = nullptr);
    ~CDTAgentOption() override { WipeSecret(m_key); }

    BOOL m_compression = FALSE;
    BOOL m_encryption = FALSE;
    CString m_key;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnDtAgentEncryption();
    bool ConfirmKey();

    DECLARE_MESSAGE_MAP()
};
