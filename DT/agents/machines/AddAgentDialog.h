#pragma once

#include "DT/agents/machines/AgentMachineDialog.h"
#include "DT/agents/machines/MachineIds.h"

// Adds an agent machine to the source tree, or changes one: reached over TCP/IP, IPX or the VI protocol.
// With `modify` alone only the address can change, and the caller reads it from m_address after IDOK.
class DT_API CAddNewAgentEx : public CAgentMachineDlg {
public:
    enum theIdd : UINT { IDD = IDD_ADD_AGENT, IDD_ALTERNATE = IDD_ADD_AGENT_ALTERNATE };
    static constexpr UINT kNoOptions = 0xFFFFFFFF;

    CAddNewAgentEx(CWnd* tree, UINT hostType, UINT agentType, LPCSTR hostName, BOOL modify, LPCSTR address,
                   BOOL modifyInTree, UINT optionFlags, theIdd templateId);

    static BOOL IsIPXAddress(LPCSTR address);
    static BOOL CheckSPX(LPCSTR address);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnDtLocalAddobj() override;
    bool IsAddressFree(ItemType itemType) const override;
    void BeforeModifyInTree() override;

private:
    enum Protocol { kTcpIp, kIpx };

    void OnIPX();
    void OnTcp();
    void OnVIProtocol();

    void SetIPFields();
    void ShowAddTexts();
    void DisableIPX(BOOL enable);
    void DisableIP(BOOL enable);
    void AddIPXAgent();
    BOOL _ksIsNewVarnholtAgentRemote() const;

    int m_protocol = kTcpIp;
    CString m_ipxNetwork;
    CString m_ipxNode;
    bool m_ipxOffered = false;
    BOOL m_viProtocol = FALSE;
    bool m_viOffered = false;

    DECLARE_MESSAGE_MAP()
};

// The caller runs and deletes the dialog. Null when it cannot be allocated.
DT_API CAddNewAgentEx* CreateNewAgentEx(CWnd* tree, UINT hostType, UINT agentType, LPCSTR hostName, BOOL modify,
                                        LPCSTR address, BOOL modifyInTree, UINT optionFlags);
