#pragma once

#include "DT/agents/machines/AgentMachineDialog.h"

// Adds a Unix agent to the source tree, or changes one. It is reached over TCP/IP only.
class DT_API CDTOptUnixAgent : public CAgentMachineDlg {
public:
    CDTOptUnixAgent(CWnd* tree, UINT agentType, LPCSTR hostName, BOOL modify, LPCSTR address, BOOL modifyInTree);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnDtLocalAddobj() override;
};
