#pragma once

#include <array>

#include "DT/explorer/info/MessageLabel.h"
#include "DT/explorer/info/RowStore.h"
#include "framework/frames/View.h"
#include "framework/gdi/ImageList.h"

class CDBTreeWnd;
class CTreeWnd;

// Lists the children of the item that is current in the explorer's disk or catalog tree, with their ticks. It fills a
// moment after the selection has come to rest.
class CListCtrlView : public CListView {
    DECLARE_DYNCREATE(CListCtrlView)

public:
    static constexpr UINT_PTR IDT_LIST_FILL = 1001;

    // While set, only one session of the restore source can be ticked, and nothing else.
    void SetUseRestoreSequence(bool use) { m_context.useRestoreSequence = use; }
    // Whether the list is still to fill itself from the tree's last selection.
    bool IsFillPending() const { return m_fillTimerArmed; }

    void OnInitialUpdate() override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnUpdate(CView*, LPARAM, CObject*) override {}

    DECLARE_MESSAGE_MAP()

private:
    // The tree may delete any item at any time: null for one that it no longer has.
    CTreeItem* IfStillInTree(CTreeItem* item) const;
    CDBTreeWnd* GetRestoreTree() const;
    void BroadcastTreeState(const CTreeItem* item) const;

    // Filling
    LRESULT OnUpdateList(WPARAM tree, LPARAM record);
    void OnTimer(UINT_PTR id);
    bool FillFromNode(CTreeItem* node);
    bool LoadChildren(CTreeItem& node);
    void ShowEmptyNode(CTreeItem& node);
    void LeaveListedNode(CTreeItem& next);
    void ReloadDocumentFolder(CTreeItem& node);
    void BuildItems(CTreeItem& node);
    void ClearList();
    void ShowLabel(bool show);
    LRESULT OnServerChange(WPARAM, LPARAM);

    // Columns and display
    void SetColumnTitle(int column, const CString& title);
    void SetupColumns(const CTreeItem& node);
    void SetSortColumn(int column, bool ascending);
    void OnColumnClick(NMHDR* header, LRESULT* result);
    void OnGetDispInfo(NMHDR* header, LRESULT* result);
    void OnSize(UINT type, int width, int height);

    // Ticks and navigation
    CTreeItem* ItemOfRow(int row) const;
    bool IsSingleTickMode() const;
    void ToggleTick(CTreeItem& item);
    void RefreshChecksFromNode();
    void OpenRow(int row);
    LRESULT OnRefreshChecks(WPARAM item, LPARAM changed);
    LRESULT OnTapeSelection(WPARAM, LPARAM);
    void OnClick(NMHDR* header, LRESULT* result);
    void OnDblClick(NMHDR* header, LRESULT* result);
    void OnRClick(NMHDR* header, LRESULT* result);
    void OnKeyDown(NMHDR* header, LRESULT* result);
    void OnItemChanged(NMHDR* header, LRESULT* result);

    CTreeWnd* m_tree = nullptr;
    RowContext m_context;
    bool m_fillTimerArmed = false;
    // These three are looked at only through IfStillInTree.
    CTreeItem* m_pendingItem = nullptr;
    CTreeItem* m_listedNode = nullptr;
    CTreeItem* m_lastTicked = nullptr;

    RowStore m_rows;
    std::array<SortKind, kReportColumnCount> m_sortKinds{};
    int m_sortColumn = kNameColumn;
    bool m_ascending = true;

    CCustomStaticLabel m_label;
    bool m_labelShown = false;
    CImageList m_sortArrows;
};
