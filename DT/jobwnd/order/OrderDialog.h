#pragma once

#include "DT/common/DialogBase.h"
#include "DT/jobwnd/order/OrderTree.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/SpinButtonCtrl.h"

// Lets the operator order and group the sources of a packaged job. The job changes only on OK.
class CDTTreeOrderDlg : public CDTDialog {
public:
    CDTTreeOrderDlg(tagKSQJDATATRANSFER* header, PackagedSources* items, CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnMove(UINT buttonId);
    void OnNewGroup();
    void OnRemoveGroup();
    void OnGroupChosen();
    void OnHelp();
    void OnSelChanged(NMHDR* header, LRESULT* result);
    LRESULT OnOrderChanged(WPARAM, LPARAM);
    void OnVScroll(UINT code, UINT position, CWnd* bar);
    DECLARE_MESSAGE_MAP()

    bool CreateTree();
    void SetUpGroups();
    void SetUpOrderSpin();
    void MoveSelectionToGroup(int group);
    void UpdateControls();
    void UpdateMoveButtons();
    void UpdateOrderSpin();

    tagKSQJDATATRANSFER* m_header;
    PackagedSources* m_items;
    ServerType m_serverType;
    bool m_initialised = false;
    CDTTreeOrderCtrl m_tree;
    CComboBox m_groupList;
    CSpinButtonCtrl m_orderSpin;
};
