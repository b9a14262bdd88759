#pragma once

#include "DT/agents/AgentDialog.h"
#include "DT/agents/machines/AgentSearch.h"
#include "framework/controls/ListCtrl.h"
#include "framework/controls/ProgressCtrl.h"

class CDiskTreeWnd;

constexpr UINT WM_DT_SHOW_AGENT_LIST = WM_USER + 0x4D;

// The modeless progress window of a discovery. Cancel only raises a flag; its owner destroys it.
class CWaitDlg : public CDialog {
public:
    explicit CWaitDlg(CWnd* parent);
    ~CWaitDlg() override { DestroyWindow(); }

    void Restart(int steps);
    void Step() { m_progress.StepIt(); }
    void Finish() { m_progress.SetPos(m_steps); }

    BOOL m_cancelled = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override { m_cancelled = TRUE; }

private:
    CProgressCtrl m_progress;
    int m_steps = 0;
};

// Lists the discovered agents that belong in a container of the source tree, and adds the chosen ones to it.
class DT_API CAddNewAgentAuto : public CAgentDialog, private AgentSearch::Observer {
public:
    CAddNewAgentAuto(CWnd* tree, UINT containerType);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override { OnAdd(); }
    void OnCancel() override;

private:
    LRESULT ShowTheList(WPARAM, LPARAM);
    void OnAdd();
    void OnProperties();
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO* info);
    void OnRButtonDown(UINT keys, CPoint point);
    void OnListRightClick(NMHDR* header, LRESULT* result);
    void OnAutoDiscAdd();
    void OnAutoDiscProps();

    bool PauseForDirectory();
    void FillList();
    void PumpPendingMessages();
    void AddAgentToList(LPCSTR name, LPCSTR address, BOOL tcpIp);
    void SelectFirstAgent();
    void ShowContextMenu();

    void OnSearchStarted(DWORD recordCount) override;
    void OnRecordRead() override { m_wait->Step(); }
    void OnAgentFound(const DiscoveredAgent& agent) override { AddAgentToList(agent.name, agent.address, agent.tcpIp); }
    bool KeepSearching() override;
    bool IsNewMachine(ItemType agentType, const CString& keyName) override;

    CListCtrl m_list;
    CDiskTreeWnd* m_tree;
    ItemType m_containerType;
    // Set during the search. Messages are dispatched meanwhile, and no command may run inside it.
    CWaitDlg* m_wait = nullptr;

    DECLARE_MESSAGE_MAP()
};
