#pragma once

#include <optional>
#include <span>
#include <vector>

#include "DT/common/DialogBase.h"
#include "DT/options/alerts/AlertBuffer.h"
#include "framework/controls/ComboBox.h"

// Whether a configuration may have this name: it fits its field and does not read as "no configuration".
bool IsUsableConfigName(const CString& name);

// Creates, edits, renames and deletes alert configurations. It works on copies, which the caller takes after OK.
class CAlertConfigDlg : public CDTDialog {
public:
    CAlertConfigDlg(std::span<const AlertConfig> configs, const CString& shownName, CWnd* parent);

    // Without the configuration that the dialog offers when there is none, unless that was given a name.
    std::vector<AlertConfig> GetConfigs() const;
    CString GetCurrentName() const;
    // What the configuration that was handed in under this name is called now.
    CString NewNameOf(const CString& name) const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;
    void OnCancel() override;

private:
    struct Entry {
        AlertConfig config;
        CString formerName;  // empty for a new one
    };

    void CreateTree();
    LRESULT TellTree(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void ResetTree() const;
    void FillNames(int selected);
    std::optional<CString> AskForName();

    void ShowAlertConfig(bool reset);
    void SaveAlertConfig();
    void EnableAlertConfigButtons();

    void OnNewConfig();
    void OnDeleteConfig();
    void OnRenameConfig();
    void OnTreeButton(UINT id);
    void OnHelp();

    std::vector<Entry> m_entries;  // in the order of m_names
    int m_current = 0;             // the entry that the tree shows; -1 without entries
    CComboBox m_names;
    HWND m_tree = nullptr;  // the alert UI library's
    bool m_treeEvents = false;

    DECLARE_MESSAGE_MAP()
};

// Asks for a configuration name that the combo box does not hold yet.
class CAlertConfigNameDlg : public CDTDialog {
public:
    CAlertConfigNameDlg(const CComboBox& names, CWnd* parent);

    CString m_name;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void SelectName();

    const CComboBox& m_names;
};
