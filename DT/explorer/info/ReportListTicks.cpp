// Ticking in the report list, and the ways from its rows back into the tree.

#include "DT/explorer/Explorer.h"
#include "DT/explorer/info/ReportList.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/platform/DBTreeWnd.h"

CTreeItem* CListCtrlView::ItemOfRow(int row) const {
    const CTreeItem* node = IfStillInTree(m_listedNode);
    return node ? m_rows.FindItem(*node, row) : nullptr;
}

bool CListCtrlView::IsSingleTickMode() const {
    const CDBTreeWnd* tree = GetRestoreTree();
    return tree && (m_context.useRestoreSequence || tree->IsImageFlagAndNotToOrgDest() == 1);
}

// The rows always show what the tree holds: a row that only looked ticked would be a source missing from the job.
void CListCtrlView::RefreshChecksFromNode() {
    CTreeItem* node = m_rows.Count() > 0 ? IfStillInTree(m_listedNode) : nullptr;
    // Unticking one child of a ticked folder makes the tree load those that a browse filter had hidden.
    if (node && !m_rows.ReadTicks(*node, m_context)) {
        BuildItems(*node);
        SetSortColumn(m_sortColumn, m_ascending);
    }
    Invalidate(FALSE);
}

LRESULT CListCtrlView::OnRefreshChecks(WPARAM item, LPARAM changed) {
    if (item) {
        RefreshChecksFromNode();
    } else if (!changed) {
        ClearList();
    }
    return 1;
}

LRESULT CListCtrlView::OnTapeSelection(WPARAM, LPARAM) {
    return 1;
}

void CListCtrlView::OnClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    CListCtrl& list = GetListCtrl();
    UINT where = 0;
    const int row = list.HitTest(reinterpret_cast<NMITEMACTIVATE*>(header)->ptAction, &where);
    if (row < 0) return;
    for (const int selected : list.GetSelectedItems()) {
        if (selected != row) list.SetItemState(selected, 0, LVIS_SELECTED | LVIS_FOCUSED);
    }

    CTreeItem* item = ItemOfRow(row);
    if (!item || (m_context.useRestoreSequence && CatalogItemType(item->m_type) != ItemType::CatalogSession)) return;

    m_tree->SetContextItem(item);
    if (IsSingleTickMode() && m_lastTicked != item && IfStillInTree(m_lastTicked)) {
        GetRestoreTree()->OnTreeSingleSelectedFix(m_lastTicked, item, 0);
        RefreshChecksFromNode();
    }
    BroadcastTreeState(item);
    // With full-row selection, a hit in a later column sets all the flags at once.
    if ((where & LVHT_ONITEM) == LVHT_ONITEMSTATEICON) ToggleTick(*item);
}

void CListCtrlView::ToggleTick(CTreeItem& item) {
    const bool isDestination =
        m_context.explorerType == DTEXP_PATH_DEST || m_context.explorerType == DTEXP_RESTORE_DEST;
    if (isDestination || item.m_flags.Has(ItemFlag::NotTickable)) return;

    const TickState state =
        item.GetTick() == TickState::Ticked && !item.m_tickAgain ? TickState::Unticked : TickState::Ticked;
    if (!m_tree->CanItemBeSelected(item.GetHandle(), &item, state)) return;

    if (m_tree->OnMessageTreeSelect(item.GetHandle(), &item, state)) {
        CDBTreeWnd* sqlTree = CDBTreeWnd::IsBranchOfDBASQLServer(&item) ? GetRestoreTree() : nullptr;
        if (sqlTree) sqlTree->ReevaluateSelection(&item);
        m_tree->SetSelectionState(&item, state);
        m_tree->OnMessageTreeSelected(item.GetHandle(), &item);
        if (sqlTree) {
            sqlTree->CheckDependency();
            sqlTree->ReevaluateSelection(item.GetParent());
        }
    }
    m_lastTicked = &item;
    RefreshChecksFromNode();
}

void CListCtrlView::OnDblClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (!m_labelShown) OpenRow(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem);
}

void CListCtrlView::OpenRow(int row) {
    CTreeItem* item = ItemOfRow(row);
    if (!item) return;
    if (!m_listedNode->m_flags.Has(ItemFlag::Expanded)) m_tree->ExpandItem(m_listedNode);
    // Expanding may have read the children anew.
    if (!IfStillInTree(item)) return;

    m_tree->SelectItem(item);
    m_tree->SetFocus();
    m_tree->SetContextItem(item);
}

void CListCtrlView::OnRClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto& click = *reinterpret_cast<NMITEMACTIVATE*>(header);
    CTreeItem* item = m_labelShown ? nullptr : ItemOfRow(click.iItem);
    if (!item) return;

    m_tree->SetContextItem(item);
    CPoint position = click.ptAction;
    ClientToScreen(&position);
    m_tree->GetParent()->SendMessage(WM_DT_TREE_RCLICK, reinterpret_cast<WPARAM>(item),
                                     MAKELPARAM(position.x, position.y));
}

void CListCtrlView::OnKeyDown(NMHDR* header, LRESULT* result) {
    *result = 0;
    switch (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey) {
        case VK_F5:
            if (m_tree) OnRefreshChecks(reinterpret_cast<WPARAM>(m_tree->GetCurrentItem()), FALSE);
            break;
        case VK_RETURN: OpenRow(std::max(GetListCtrl().GetFirstSelectedItem(), 0)); break;
        case VK_F6:
            if (const HWND next = ::GetWindow(m_hWnd, GW_HWNDNEXT)) ::SetFocus(next);
            break;
        default: break;
    }
}

// The restore panel's version-history button follows the row.
void CListCtrlView::OnItemChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (m_context.explorerType != DTEXP_RESTORE_SOURCE) return;

    const auto* jobWindow = dynamic_cast<ExplorerOwner*>(GetParentFrame());
    const CDTExplorer* source = jobWindow ? jobWindow->GetSrcWnd() : nullptr;
    CDTTreeView* treePane = source ? source->GetTreeViewWnd() : nullptr;
    CTreeItem* item = ItemOfRow(reinterpret_cast<NMLISTVIEW*>(header)->iItem);
    if (treePane && item) treePane->UpdateRestoreToolbarFromList(item);
}
