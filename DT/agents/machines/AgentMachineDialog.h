#pragma once

#include "DT/agents/AgentDialog.h"
#include "DT/agents/machines/OctetFields.h"
#include "DT/common/CompNameEdit.h"
#include "DT/platform/ItemType.h"

class CDiskTreeWnd;
class CTreeItem;

// What the dialogs that add or change an agent machine share: the host name, the IPv4 address or name resolution,
// and the three ways to finish (add to the tree, change in the tree, hand the address back).
class DT_API CAgentMachineDlg : public CAgentDialog {
public:
    CString m_hostName;
    CString m_address;  // Dotted IPv4 text or IPX text.

protected:
    CAgentMachineDlg(UINT templateId, CWnd* tree, UINT agentType, LPCSTR hostName, BOOL modify, LPCSTR address,
                     BOOL modifyInTree);

    BOOL OnInitDialog() override;
    void OnOK() override { OnDtLocalAddobj(); }
    virtual void OnDtLocalAddobj() = 0;
    void OnDtUeUseDhcp();
    void OnDtHelp();

    bool IsAdding() const { return !m_modify && !m_modifyInTree; }
    void ResolveDHCP(BOOL enable) { m_octetFields.Enable(enable != FALSE); }
    void ExchangeHostName(CDataExchange* pDX);

    // Checks the name and the address, then adds, changes or hands back the agent, as the dialog's mode says.
    void Commit(LPCSTR flagsText);
    // Whether no other agent has m_address, asked only when it differs from the address of the agent being changed.
    virtual bool IsAddressFree(ItemType itemType) const;
    virtual void BeforeModifyInTree() {}

    CDiskTreeWnd* m_tree;
    ItemType m_agentType;
    CString m_initialName;
    BOOL m_modify;
    BOOL m_modifyInTree;
    bool m_resolutionOffered = false;
    BOOL m_resolveByName = FALSE;
    AgentAddress::Octets m_octets{};
    COctetFields m_octetFields;

private:
    void ShowModifyTexts();
    bool CheckHostName();
    bool CheckAgainstTree(const CTreeItem& agent);

    CCompNameEdit m_hostNameEdit;

    DECLARE_MESSAGE_MAP()
};

// Tells the operator that a host name is needed.
void ShowMissingHostNameMessage();
