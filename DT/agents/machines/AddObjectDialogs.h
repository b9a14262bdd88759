#pragma once

// The dialogs that add named objects to the source tree. Each stays open after Add, for the next object.

#include "DT/agents/AgentDialog.h"
#include "framework/controls/ComboBox.h"

class CDiskTreeWnd;

// Adds a domain, machine, share or volume under an item of type `objectType`.
class DT_API CDTAddObjDlg : public CAgentDialog {
public:
    CDTAddObjDlg(CWnd* tree, UINT objectType, LPCSTR parentName);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { OnAdd(); }

private:
    void OnAdd();
    void OnHelp();

    CDiskTreeWnd* m_tree;
    UINT m_objectType;
    CString m_parentName;

    DECLARE_MESSAGE_MAP()
};

// Adds an FTP host.
class DT_API CAddFTPObject : public CAgentDialog {
public:
    explicit CAddFTPObject(CWnd* tree = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override { OnAdd(); }

private:
    void OnAdd();

    CDiskTreeWnd* m_tree;
    CString m_hostName;

    DECLARE_MESSAGE_MAP()
};

// Adds a preferred share or machine by its UNC path.
class DT_API CDTAddPSDlg : public CAgentDialog {
public:
    explicit CDTAddPSDlg(CWnd* tree);

    static BOOL ValidateUNCShare(LPCSTR path);
    static BOOL ValidateMachineOnly(LPCSTR path);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override { OnAdd(); }

private:
    void OnAdd();
    void OnHelp();

    CDiskTreeWnd* m_tree;
    CComboBox m_types;

    DECLARE_MESSAGE_MAP()
};
