#pragma once

#include "DT/common/Api.h"
#include "framework/frames/SplitterWnd.h"

// The explorer's static splitter: tree pane beside info pane, and inside the info pane list above properties.
class DT_API CKSDTExplitter : public CSplitterWnd {
    DECLARE_DYNCREATE(CKSDTExplitter)

public:
    CKSDTExplitter();

    // Puts a new view of the class into a pane. Returns 0 when the pane is of that class already, else 1.
    int ReplaceView(int row, int column, CRuntimeClass* viewClass, SIZE size);
    int TreeViewSelChange(UINT itemType);

    // Whether the tree column still waits for its first width: it was given none because the explitter was too
    // narrow then. Dragging the bar gives it the operator's width, and it waits no more.
    bool TreeWaitsForWidth() const { return m_treeWaits; }
    void SetTreeWaitsForWidth(bool waits) { m_treeWaits = waits; }

    void RecalcLayout() override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

private:
    static ATOM sm_aKSDTExplitterClass;

    bool m_treeWaits = false;
};
