// The order tree's moves: among siblings, between groups, and by dragging.

#include <algorithm>

#include "DT/jobwnd/order/OrderTree.h"
#include "framework/App.h"

namespace {

int CALLBACK ComparePositions(LPARAM left, LPARAM right, LPARAM /*context*/) {
    return reinterpret_cast<const CTreeOrderItem*>(left)->position -
           reinterpret_cast<const CTreeOrderItem*>(right)->position;
}

}  // namespace

// All sources from the 255th on share one order number. So a move changes places as well as numbers, and sorting keeps
// the places of equal numbers.
HTREEITEM CDTTreeOrderCtrl::Shift(HTREEITEM item, int steps) {
    if (!item) item = GetSelectedItem();
    if (!IsSource(item) || !(steps < 0 ? GetPrevSiblingItem(item) : GetNextSiblingItem(item))) return nullptr;

    const HTREEITEM parent = GetParentItem(item);
    Items siblings = ChildrenOf(parent);
    const int direction = steps < 0 ? -1 : 1;
    const auto positionOfItem = [&] { return static_cast<int>(std::ranges::find(siblings, item) - siblings.begin()); };
    int at = positionOfItem();
    for (int done = 0; done != steps && at + direction >= 0 && at + direction < std::ssize(siblings);
         done += direction) {
        std::swap(DataOf(item)->order, DataOf(siblings[at + direction])->order);
        std::swap(siblings[at], siblings[at + direction]);
        at += direction;
        if (done == 0) {  // numbers set by hand take effect with the first step
            SortByOrder(siblings);
            at = positionOfItem();
        }
    }
    Show(parent, siblings);
    Renumber(siblings);
    EnsureVisible(item);
    return item;
}

void CDTTreeOrderCtrl::SortSiblings(HTREEITEM item) {
    if (!item) item = GetSelectedItem();
    if (!IsSource(item)) return;
    const HTREEITEM parent = GetParentItem(item);
    const Items shown = ChildrenOf(parent);
    Items sorted = shown;
    SortByOrder(sorted);
    if (sorted != shown) Show(parent, sorted);
    Renumber(sorted);
}

void CDTTreeOrderCtrl::RenumberSiblings(HTREEITEM item) {
    if (!item) item = GetSelectedItem();
    if (IsSource(item)) Renumber(ChildrenOf(GetParentItem(item)));
}

void CDTTreeOrderCtrl::SortAll() {
    if (const HTREEITEM first = GetRootItem()) SortSiblings(first);
    for (const HTREEITEM item : ChildrenOf(nullptr)) {
        if (const HTREEITEM child = GetChildItem(item)) SortSiblings(child);
    }
}

void CDTTreeOrderCtrl::SortByOrder(Items& siblings) const {
    std::vector<std::pair<int, HTREEITEM>> keyed;
    for (const HTREEITEM item : siblings) keyed.emplace_back(DataOf(item)->order, item);
    std::ranges::stable_sort(keyed, {}, &std::pair<int, HTREEITEM>::first);
    std::ranges::transform(keyed, siblings.begin(), &std::pair<int, HTREEITEM>::second);
}

void CDTTreeOrderCtrl::Show(HTREEITEM parent, const Items& children) {
    for (int i = 0; i < std::ssize(children); ++i) DataOf(children[i])->position = i;
    const TVSORTCB sort{parent ? parent : TVI_ROOT, ComparePositions, 0};
    SortChildrenCB(&sort);
}

// On a Unix server the numbers are priorities that the operator sets, and several sources may share one.
void CDTTreeOrderCtrl::Renumber(const Items& siblings) {
    if (m_serverType == ServerType::Unix) return;
    for (int i = 0; i < std::ssize(siblings); ++i) DataOf(siblings[i])->order = std::min(i + 1, kMaxSourceOrder);
}

void CDTTreeOrderCtrl::RemoveGroup(HTREEITEM* group) {
    const HTREEITEM item = *group ? *group : GetSelectedItem();
    const int number = GetGroup(item);
    if (GetLevel(item) != OrderLevel::Group || number == 0) return;

    for (HTREEITEM child : ChildrenOf(item)) MoveToGroup(&child, 0);
    m_groups.erase(m_groups.begin() + number);
    DeleteItem(item);
    *group = nullptr;
    for (int later = number; later < GetGroupCount(); ++later) {
        SetItemText(m_groups[later], GroupTitle(later));
        SetBranchGroup(m_groups[later], later);
    }
}

HTREEITEM CDTTreeOrderCtrl::MoveToGroup(HTREEITEM* item, int group) {
    const HTREEITEM target = FindGroupItem(group);
    if (!target || !*item || !IsSource(*item)) return nullptr;
    if (GetGroup(*item) == group) return *item;

    const bool isNode = GetLevel(*item) == OrderLevel::Node;
    const HTREEITEM moved = isNode ? MoveBranch(*item, target, TVI_LAST) : MoveItem(*item, target, TVI_LAST);
    if (!moved) return nullptr;
    const HTREEITEM node = isNode ? moved : GetParentItem(moved);
    SetBranchGroup(node, group);
    RenumberSiblings(node);
    Renumber(ChildrenOf(node));
    return *item = moved;
}

HTREEITEM CDTTreeOrderCtrl::MoveBranch(HTREEITEM item, HTREEITEM group, HTREEITEM after) {
    HTREEITEM node = FindNodeItem(group, DataOf(item)->record);
    if (node) {
        for (const HTREEITEM child : ChildrenOf(item)) CopyItem(child, node);
    } else {
        node = CopyBranch(item, group, after);
    }
    if (!node) return nullptr;
    SelectItem(node);
    DeleteItem(item);
    return node;
}

HTREEITEM CDTTreeOrderCtrl::MoveItem(HTREEITEM item, HTREEITEM group, HTREEITEM after) {
    const HTREEITEM oldNode = GetParentItem(item);
    HTREEITEM node = FindNodeItem(group, DataOf(oldNode)->record);
    if (!node) node = CopyItem(oldNode, group);
    const HTREEITEM copy = node ? CopyItem(item, node, after) : nullptr;
    if (!copy) return nullptr;
    SelectItem(copy);
    DeleteItem(GetChildCount(oldNode) == 1 ? oldNode : item);
    return copy;
}

HTREEITEM CDTTreeOrderCtrl::FindNodeItem(HTREEITEM group, const void* record) const {
    const Items nodes = ChildrenOf(group);
    const auto found = std::ranges::find(nodes, record, [this](HTREEITEM node) { return DataOf(node)->record; });
    return found == nodes.end() ? nullptr : *found;
}

void CDTTreeOrderCtrl::SetBranchGroup(HTREEITEM item, int group) {
    SetGroup(item, group);
    for (const HTREEITEM child : ChildrenOf(item)) SetBranchGroup(child, group);
}

BOOL CDTTreeOrderCtrl::IsDragSource(HTREEITEM item) {
    return item && CTreeCtrlEx::IsDragSource(item) && IsSource(item);
}

BOOL CDTTreeOrderCtrl::CanDropItem(HTREEITEM dragged, HTREEITEM target) {
    if (!dragged || !target) return FALSE;
    for (HTREEITEM above = target; above; above = GetParentItem(above)) {
        if (above == dragged) return FALSE;
    }
    if (GetLevel(target) == OrderLevel::Group) return TRUE;
    return IsSource(dragged) && GetLevel(dragged) == GetLevel(target) &&
           GetParentItem(dragged) == GetParentItem(target) && !HasFixedOrder(dragged);
}

HTREEITEM CDTTreeOrderCtrl::OnItemDropped(HTREEITEM dragged, HTREEITEM target) {
    if (!dragged || !target) return dragged;
    if (GetLevel(target) == OrderLevel::Group) {
        dragged = MoveToGroup(&dragged, GetGroup(target));
    } else if (GetLevel(dragged) == GetLevel(target)) {
        DropOnSibling(dragged, target);
    } else {
        return dragged;
    }
    if (!dragged) {
        AfxMessageBox("OnItemDropped: return a NULL");
        dragged = GetFirstVisibleItem();
    }
    SelectItem(dragged);
    GetParent()->PostMessage(WM_DT_ORDER_CHANGED);
    return dragged;
}

void CDTTreeOrderCtrl::DropOnSibling(HTREEITEM dragged, HTREEITEM target) {
    const int from = GetOrder(dragged);
    const int to = GetOrder(target);
    if (from == to) return;
    if (from < to) Shift(dragged, to - from);
    SetOrder(dragged, to - 1);
    SortSiblings(dragged);
}
