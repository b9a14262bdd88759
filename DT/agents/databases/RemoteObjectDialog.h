#pragma once

#include <memory>

#include "DT/agents/AgentDialog.h"

// How the time-finder product prepares its mirror: the page that CDTRemoteDBAOBJDlg shows for it.
class DT_API CDTTimeFinderDlg : public CAgentDialog {
public:
    explicit CDTTimeFinderDlg(CWnd* parent = nullptr);

    int m_mirrorMethod = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Keys, Enter and Escape among them, are the owner's.
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }
};

// Chooses the product, if any, that helps to back up a remote database object. The dialog grows to show a product's page.
class DT_API CDTRemoteDBAOBJDlg : public CAgentDialog {
public:
    explicit CDTRemoteDBAOBJDlg(CWnd* parent = nullptr, int hideSecondProduct = 0);

    // The choice travels in the low six bits of the caller's word (RemoteObjectFlags).
    BOOL SetChildVal(DWORD flags);
    BOOL GetChildVal(DWORD& word) const;

    CWnd* GetButton(UINT id) const { return GetDlgItem(id); }
    CWnd* GetComboBox(UINT id) const { return GetDlgItem(id); }
    CWnd* GetEndofLine() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnRadioBtnClick(UINT clickedId);
    void OnHelp();

    bool IsOffered(int product) const;
    BOOL StorageToGUI(int product);
    void ExpandDlg();
    void ShinkDlg();

    int m_hideSecondProduct;
    DWORD m_flags = 0;
    int m_product = 0;
    int m_offline = 0;
    std::unique_ptr<CDTTimeFinderDlg> m_timeFinderPage;
    bool m_expanded = false;

    DECLARE_MESSAGE_MAP()
};
