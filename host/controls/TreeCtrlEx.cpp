/*
 * Lets the user drag an item of a tree onto another one, which moves its whole branch there.
 * WindowProc feeds the mouse to BeginDrag, Drag and EndDrag, and a non-null m_dragItem means that
 * a drag is under way. A move is a copy followed by a deletion, so the moved items get new
 * handles; OnItemCopied is told the old and the new one of each copied item.
 */
#include "DT/platform/TreeCtrlEx.h"

#include <utility>

int CTreeCtrlEx::GetChildCount(HTREEITEM item) const {
    int count = 0;
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) ++count;
    return count;
}

HTREEITEM CTreeCtrlEx::CopyItem(HTREEITEM item, HTREEITEM parent, HTREEITEM after) {
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.hItem = item;
    insert.item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
    // The state image and bold are carried over; whether the item was expanded or selected is not.
    insert.item.stateMask = TVIS_STATEIMAGEMASK | TVIS_BOLD;
    if (!TreeView_GetItem(GetSafeHwnd(), &insert.item)) return nullptr;
    const CString text = GetItemText(item);
    insert.item.state &= insert.item.stateMask;
    insert.item.mask |= TVIF_TEXT;
    // The pointer is good as long as `text` lives, which covers the insertion.
    insert.item.pszText = const_cast<char*>(text.GetString());
    const HTREEITEM copy = TreeView_InsertItem(GetSafeHwnd(), &insert);
    if (copy) OnItemCopied(item, copy);
    return copy;
}

// The parent must not lie inside the branch, or the walk could meet its own copies and not end.
// CanDropItem rules that out for a drag.
HTREEITEM CTreeCtrlEx::CopyBranch(HTREEITEM item, HTREEITEM parent, HTREEITEM after) {
    const HTREEITEM copy = CopyItem(item, parent, after);
    for (HTREEITEM child = GetChildItem(item); copy && child; child = GetNextSiblingItem(child)) {
        CopyBranch(child, copy);
    }
    return copy;
}

// Climbs from the target to the root. If A holds B and B holds C, dropping A on C meets A on the
// way up and is refused.
BOOL CTreeCtrlEx::CanDropItem(HTREEITEM dragged, HTREEITEM target) {
    for (HTREEITEM at = target; at; at = GetParentItem(at)) {
        if (at == dragged) return FALSE;
    }
    return dragged && target;
}

BOOL CTreeCtrlEx::IsDragSource(HTREEITEM item) {
    return item != nullptr;
}

HTREEITEM CTreeCtrlEx::OnItemDropped(HTREEITEM dragged, HTREEITEM target) {
    const HTREEITEM moved = CopyBranch(dragged, target);
    // The original goes only once there is a copy; a null result leaves the tree's item in place.
    if (moved) DeleteItem(dragged);
    return moved;
}

LRESULT CTreeCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The casts keep the sign: with the mouse captured, points left of or above the window are
    // negative.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (message == WM_LBUTTONDOWN && BeginDrag(point)) return 0;
    if (m_dragItem) {
        if (message == WM_MOUSEMOVE) Drag(point);
        if (message == WM_LBUTTONUP) EndDrag(true);
        if (message == WM_CAPTURECHANGED || (message == WM_KEYDOWN && wParam == VK_ESCAPE)) EndDrag(false);
        // In a dialog, Escape would otherwise close it instead of reaching the drag.
        if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
    }
    return CTreeCtrl::WindowProc(message, wParam, lParam);
}

// A press on an item selects it; it becomes a drag once the mouse is over an item that takes it.
bool CTreeCtrlEx::BeginDrag(POINT point) {
    TVHITTESTINFO hit{point, 0, nullptr};
    const HTREEITEM item = TreeView_HitTest(GetSafeHwnd(), &hit);
    // A press beside an item, such as on its expand button, is left to the tree.
    if (!(hit.flags & TVHT_ONITEM) || !IsDragSource(item)) return false;
    SetFocus();
    SelectItem(item);
    ::SetCapture(GetSafeHwnd());
    // Set last, so messages sent by the calls above are not yet taken for part of a drag.
    m_dragItem = item;
    return true;
}

void CTreeCtrlEx::Drag(POINT point) {
    TVHITTESTINFO hit{point, 0, nullptr};
    m_dropItem = TreeView_HitTest(GetSafeHwnd(), &hit);
    // Noted before the target is cleared, so the cursor shows no refusal while the mouse has not
    // left the item.
    const bool stillOnItself = m_dropItem == m_dragItem;
    if (!CanDropItem(m_dragItem, m_dropItem)) m_dropItem = nullptr;
    SelectDropTarget(m_dropItem);
    ::SetCursor(::LoadCursor(nullptr, m_dropItem || stillOnItself ? IDC_ARROW : IDC_NO));
}

void CTreeCtrlEx::EndDrag(bool drop) {
    // Both are cleared first: ReleaseCapture sends WM_CAPTURECHANGED, which would otherwise enter
    // EndDrag again.
    const HTREEITEM dragged = std::exchange(m_dragItem, nullptr);
    const HTREEITEM target = std::exchange(m_dropItem, nullptr);
    SelectDropTarget(nullptr);
    if (::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
    // A plain click ends here too, as it has found no target.
    if (!drop || !target) return;
    if (const HTREEITEM result = OnItemDropped(dragged, target)) SelectItem(result);
}
