#pragma once

#include <memory>

#include "DT/common/Api.h"
#include "DT/explorer/ExplorerTypes.h"
#include "DT/explorer/tree/EncodingMenu.h"
#include "DT/platform/MgrWnd.h"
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
struct DBObjectInfo;
struct DTVersionData;
struct NMOBJECTSELECTED;
struct PM_STRUCT;
struct tree_item_data;

// The left pane of an explorer. It holds the disk, catalog or group tree, reports that tree's selection to the
// explorer and shows its context menus.
class DT_API CDTTreeView : public CFormView {
    DECLARE_DYNCREATE(CDTTreeView)

public:
    ~CDTTreeView() override;

    // Reports the first selection.
    void Startup();
    void OnSelChange();
    // Hands the current item of the disk or catalog tree to the explorer.
    void UpdateRightPane();
    // Would do so for a tape tree; the group tree has taken that tree's place and reports by itself.
    void UpdateRightPane2(BOOL /*update*/) {}
    // Covers the group tree with the tree of the TRV group, or uncovers it.
    void ChangeView(BOOL trvView);

    // The trees; those that the pane does not hold are null.
    CWnd* GetWnd() const;
    CWnd* GetShownWnd() const;  // The tree that the operator sees: the TRV tree while it covers the group tree.
    CDiskTreeWnd* GetDiskWnd() const { return m_diskTree.get(); }
    CTapeTreeWnd* GetTapeWnd() const { return nullptr; }
    CDBTreeWnd* GetDBttWnd() const { return m_catalogTree.get(); }
    CDMGroupTreeWnd* GetGroupTreeWnd() const { return m_groupTree.get(); }
    CDTExplorer* GetDTExplrWnd() const { return m_explorer; }
    int GetTreeType() const { return m_treeType; }

    // For a restore destination: the local machine is chosen, and all that is to be restored is databases.
    BOOL IsDBAgentOnly() const;
    CString GetMyComputerNameForDBOnly() const;

    void UpdateRestoreToolbarFromList(CTreeItem* item);
    void EnableDisableVersionHistoryButton(CTreeItem* item);

    // Whether a context command applies to an item; null stands for the item whose menu was opened last.
    BOOL DecideEnableContextMenu(MgrWndType window, int tab, UINT command, CTreeItem* item);
    void DeleteDisableItems(CMenu* menu, CTreeItem* item);

    // The encoding sub-menu of the context menus.
    void ExtendEncodingMenu(CMenu* menu);
    BOOL IsEncodingContextMenuNeeded() const;
    UINT GetSelectedCodePage(UINT menuId) const { return m_encodingMenu.CodePageOf(menuId); }
    UINT SearchMenuIDWithCodePage(UINT codePage) const { return m_encodingMenu.CommandOf(codePage); }
    void RefeshRecentCodepageList(UINT menuId) { m_encodingMenu.MarkRecent(menuId); }

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

protected:
    CDTTreeView();

    DECLARE_MESSAGE_MAP()

private:
    bool CreateDiskTree(const CRect& rect);
    bool CreateGroupTrees(const CRect& rect);
    bool CreateCatalogTree(const CRect& rect);
    DWORD TreeStyle() const;
    bool ChangesPanel(const NMOBJECTSELECTED& packet) const;
    void ForwardToInfoPane(const NMOBJECTSELECTED& packet);
    void ShowItemMenu(CTreeItem* item, CPoint position, bool withEncodings);

    // The source explorer's catalog tree while that explorer restores by tree or by tape.
    const CDBTreeWnd* RestoreSourceTree() const;
    bool IsMyComputerCurrent() const;

    // Each fills its record for the tree's current item and returns it, or null when there is nothing to report.
    char* UpdateRightPaneDisk(DBObjectInfo& databaseObject, tree_item_data& record, CTreeItem*& item);
    char* UpdateRightPaneDB(DTVersionData& record, CTreeItem*& item);

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* previous);
    void OnContextMenu(CWnd* window, CPoint position);
    BOOL BuildChainPopupMenu(UINT id, NMHDR* header, LRESULT* result);
    BOOL OnUpdateMenu(UINT id, NMHDR* header, LRESULT* result);
    BOOL OnInfoChange(UINT id, NMHDR* header, LRESULT* result);
    LRESULT OnRClick(WPARAM item, LPARAM position);
    LRESULT OnServerChange(WPARAM server, LPARAM serverType);
    LRESULT OnNotifyFormat(WPARAM, LPARAM);
    LRESULT OnNotifyUpdateList(WPARAM tree, LPARAM record);
    void OnToggleAnimation();
    void OnItemCommandsUpdate(CCmdUI* ui);

    static const PM_STRUCT _pmEntries[];

    int m_treeType = DTTREE_NONE;
    CDTExplorer* m_explorer = nullptr;
    std::unique_ptr<CDiskTreeWnd> m_diskTree;
    std::unique_ptr<CDBTreeWnd> m_catalogTree;
    std::unique_ptr<CDTTRVTreeWnd> m_trvTree;
    std::unique_ptr<CDMGroupTreeWnd> m_groupTree;
    std::unique_ptr<CCommandState> m_commandStates;  // Of the group tree's current object.
    EncodingMenu m_encodingMenu;
};
