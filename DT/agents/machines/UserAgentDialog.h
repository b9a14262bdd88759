#pragma once

#include "DT/agents/AgentDialog.h"
#include "DT/agents/machines/OctetFields.h"
#include "DT/platform/ServerType.h"
#include "DT/platform/TreeItem.h"

class CDiskTreeWnd;
enum class PreferredShareType : int;

// Sets how the backup server reaches the agent on one source machine: not at all, over SPX or over IP.
// The item's location record changes only when the dialog ends with IDOK.
class DT_API CDTUserAgentDlg : public CAgentDialog {
public:
    enum Protocol { kNoAgent, kSpx, kIp };

    // With `lookup`, missing addresses come from the console, and the chosen one is stored there.
    CDTUserAgentDlg(CWnd* tree, LPCSTR nodeName, int protocol, LPCSTR spxAddress, LPCSTR ipAddress, CTreeItem* item,
                    int hostType, BOOL lookup);

    BOOL UpdateData(BOOL save);

    int m_protocol;
    CString m_ipAddress;
    CString m_spxAddress;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnClickIP() { HandleProtocolSelection(FALSE); }
    void OnClickSPX() { HandleProtocolSelection(TRUE); }
    void OnCheckUseAgent();
    void OnDtUeUseDhcp();
    void OnVIProtocol();
    void OnHelp();

    void LoadAddresses();
    void HandleProtocolSelection(BOOL spx);
    bool ClassifyServer();
    void SwitchAgentOff();
    void EnableSpxFields(bool enable);
    PreferredShareType PerfSharMachineType() const;

    bool AcceptAddress(bool spx);
    bool ReadIpAddress(CString& address);
    bool ReadSpxAddress(CString& address);
    enum class Probe { Accepted, NoConnection, WrongPlace };
    Probe ProbeAgent(const CString& address);
    void StoreLocation();

    BOOL m_lookup;
    CDiskTreeWnd* m_tree;
    CTreeItem* m_item;
    bool m_addressEditable = true;
    MachineKind m_machineKind;
    BYTE m_remoteServerType;
    ServerType m_hostType;
    COctetFields m_octetFields;
    AgentAddress::Octets m_octets{};
    CString m_displayName;
    BOOL m_resolveByName;
    CString m_spxNetwork;
    CString m_spxNode;
    CString m_nodeName;
    BOOL m_viProtocol = FALSE;

    DECLARE_MESSAGE_MAP()
};
