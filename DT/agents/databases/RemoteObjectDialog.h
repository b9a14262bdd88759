#pragma once

#include <memory>
#include <vector>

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

// A product that the dialog offers.
struct tagDBAOBJPRODUCT {
    UINT product = 0;  // the id of its name
    DWORD flags = 0;   // what its controls start from
    UINT pageTemplate = 0;
    std::unique_ptr<CDTTimeFinderDlg> page;  // created on first use
};

// Chooses the product, if any, that helps to back up a remote database object. The dialog grows to show a product's
// page.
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

    void InitStruct();
    tagDBAOBJPRODUCT* FindProduct(UINT product);
    static int MapProductStrIDToRadioBtn(UINT product);
    static UINT MapRadioBtnToProductStrID(int radioIndex);
    BOOL StorageToGUI(UINT product, BOOL applyFlags);
    void ChangePage(CDialog* page);
    void ExpandDlg();
    void ShinkDlg();

    int m_hideSecondProduct;
    DWORD m_flags = 0;
    int m_productIndex = 0;
    int m_offline = 0;
    std::vector<tagDBAOBJPRODUCT> m_products;
    CDialog* m_currentPage = nullptr;
    bool m_expanded = false;

    DECLARE_MESSAGE_MAP()
};
