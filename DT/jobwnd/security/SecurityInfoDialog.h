#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "DT/common/DialogBase.h"
#include "DT/jobwnd/security/SecurityRows.h"
#include "DT/platform/ColList.h"

// Shows under which account, and at which address, the backup server will reach each ticked source, and lets the
// operator change both. Nothing is written before OK. Without any such source it ends with IDOK unseen.
class CDTSecurityInfoDlg : public CDTDialog {
public:
    enum class Mode { CredentialsOnly, Full };

    CDTSecurityInfoDlg(CWnd* parent, CDiskTreeWnd* tree, CWnd* destinationTree, Mode mode);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    struct ChosenAddress {
        AddressKind kind;
        CString address;
    };

    int OnCreate(CREATESTRUCT* cs);
    void OnSecurity();
    void OnAgent();
    void UpdateButtons();
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO* info);
    DECLARE_MESSAGE_MAP()

    void SetUpColumns();
    void FillRows();
    void ShowRow(int index);
    CString AddressText(const SecurityRow& row) const;
    std::optional<ChosenAddress> AskForAgentMachineAddress(const SecurityRow& row);
    std::optional<ChosenAddress> AskForUserAgentAddress(const SecurityRow& row);

    CDiskTreeWnd* m_tree;
    bool m_withAddresses;
    ServerType m_serverType;
    CColList m_list;
    CUserDB m_store;
    std::vector<SecurityRow> m_rows;  // parallel to the list, which never holds a password
    std::map<CTreeItem*, std::unique_ptr<CXLocData>> m_locationsBefore;
    CString m_ipPrefix;
    CString m_spxPrefix;
    CString m_noAddress;
};
