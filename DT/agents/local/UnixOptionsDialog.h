#pragma once

#include "DT/agents/AgentDialog.h"
#include "DT/agents/local/LocalOptionIds.h"
#include "DT/platform/ServerType.h"

// The local options word of a Unix agent or of one of its file systems.
class DT_API CDTUnixLocalOptions : public CAgentDialog {
public:
    // The word brings the verification in as this bit shifted left by the choice. It comes back without those bits.
    static constexpr DWORD kFirstChoiceBit = 1 << 24;

    explicit CDTUnixLocalOptions(CWnd* parent = nullptr);

    UINT m_kind = 0;  // the item's type; 0 counts as an agent
    DWORD m_optionWord = 0;
    int m_choice = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    void OnResetLastAccessTime() { StoreCheck(IDC_UNIXLOCAL_RESET_ACCESS_TIME); }
    void OnTraverseNfs() { StoreCheck(IDC_UNIXLOCAL_NFS); }
    void OnTraverseSmbLink() { StoreCheck(IDC_UNIXLOCAL_SMB_LINKS); }
    void OnEstimationOff() { StoreCheck(IDC_UNIXLOCAL_NO_ESTIMATE); }
    void OnAcrossFS() { StoreCheck(IDC_UNIXLOCAL_ACROSS); }
    void OnDtHelp();
    void StoreCheck(int id);

    ServerType m_hostType;
    DWORD m_initialWord = 0;

    DECLARE_MESSAGE_MAP()
};
