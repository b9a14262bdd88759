#pragma once

#include <vector>

#include "DT/explorer/panels/DestinationTypes.h"
#include "DT/explorer/panels/ExplorerPanel.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/Edit.h"

// What the two panels of a disk destination share: the path, and beside it the kind of machine that it leads to.
class PathPanel : public ExplorerPanel {
public:
    DestinationType GetDestinationType() const;
    void EnableTypeCombo(bool enable);

protected:
    using ExplorerPanel::ExplorerPanel;

    void DoDataExchange(CDataExchange* dx) override;

    void SetUpControls(const std::vector<DestinationChoice>& choices);

    // Selects the type's entry and remembers it, or clears the selection and returns false.
    bool SelectType(DestinationType type);
    void SelectRememberedType();

    // Gives the path all the width that the type leaves.
    void LayOutRow(int width, int top);

    CString EnteredPath() const;

    CEdit m_pathEdit;
    CComboBox m_typeCombo;
    CString m_pathText;

private:
    int m_typeIndex = CB_ERR;
};

// The destination of a copy or a compare.
class CDTExpTBarSMDisk : public PathPanel {
public:
    explicit CDTExpTBarSMDisk(CDTExplorer& explorer);

    void TakePath(const CString& path);
    void TakeItemType(ItemType item);
    void TakeLoadedType(DestinationType type);
    const CString& GetPathForJob() const { return m_pathForJob; }

protected:
    BOOL OnInitDialog() override;

    void OnPathTyped();
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CString m_pathForJob;
};
