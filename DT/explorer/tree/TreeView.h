#pragma once

#include <memory>

#include "DT/common/Api.h"
#include "DT/explorer/ExplorerTypes.h"
#include "framework/String.h"
#include "framework/frames/FormView.h"

class CCommandState;
class CDBTreeWnd;
class CDMGroupTreeWnd;
class CDTExplorer;
class CDTTRVTreeWnd;
class CDiskTreeWnd;
class CMenu;
class CTapeTreeWnd;
class CTreeItem;

// The left pane of an explorer. It holds the disk, catalog or group tree, reports that tree's selection to the
// explorer and shows its context menus.
class DT_API CDTTreeView : public CFormView {
    DECLARE_DYNCREATE(CDTTreeView)

public:
    ~CDTTreeView() override;

    void Startup();
    void OnSelChange();
    void UpdateRightPane();
    void UpdateRightPane2(BOOL update);
    void ChangeView(BOOL trvView);

    CWnd* GetWnd() const;
    CDiskTreeWnd* GetDiskWnd() const { return m_diskTree.get(); }
    CTapeTreeWnd* GetTapeWnd() const { return nullptr; }
    CDBTreeWnd* GetDBttWnd() const { return m_catalogTree.get(); }
    CDMGroupTreeWnd* GetGroupTreeWnd() const { return m_groupTree.get(); }
    CDTExplorer* GetDTExplrWnd() const { return m_explorer; }
    int GetTreeType() const { return m_treeType; }

    BOOL IsDBAgentOnly() const;
    CString GetMyComputerNameForDBOnly() const;
    void UpdateRestoreToolbarFromList(CTreeItem* item);
    void EnableDisableVersionHistoryButton(CTreeItem* item);

    // Whether a context command applies to an item; null stands for the item whose menu was opened last.
    BOOL DecideEnableContextMenu(int managerKind, int tab, UINT command, CTreeItem* item);
    void DeleteDisableItems(CMenu* menu, CTreeItem* item);

    // The encoding sub-menu of the context menus.
    void ExtendEncodingMenu(CMenu* menu);
    BOOL IsEncodingContextMenuNeeded() const;
    UINT GetSelectedCodePage(UINT menuId) const;
    UINT SearchMenuIDWithCodePage(UINT codePage) const;
    void RefeshRecentCodepageList(UINT menuId);

protected:
    CDTTreeView();

private:
    int m_treeType = DTTREE_NONE;
    CDTExplorer* m_explorer = nullptr;
    std::unique_ptr<CDiskTreeWnd> m_diskTree;
    std::unique_ptr<CDBTreeWnd> m_catalogTree;
    std::unique_ptr<CDMGroupTreeWnd> m_groupTree;
};
