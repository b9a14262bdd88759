// How the object tree reads its branches: at their first expansion, and again in place on a refresh.

#include <unordered_set>

#include "DT/devviews/views/ObjectTree.h"
#include "DT/devviews/views/TreeItemData.h"
#include "framework/App.h"
#include "framework/ScopeExit.h"

namespace {

// What identifies a child from one refresh to the next; its node id does not survive a rebuild.
std::string KeptName(const DMObjectKey& key, const CString& text) {
    // Names may repeat among siblings, which is why KeptItems is a multimap.
    return (key.label.IsEmpty() ? text : key.label).GetString();
}

// Leaves the record's provider alone, so a provider root that is updated in place keeps its open
// provider.
void Describe(DMTreeItemData& record, const DMProviderItem& child) {
    record.key = child.key;
    record.text = NaturalText(child.text, NaturalText::Numbers::Plain);
    record.textColor = TextColorOf(child);
}

bool IsAnimated(const DMProviderItem& child) {
    // A busy child whose low word is zero gets exactly kBusyOverlay as its overlay, which
    // CollectAnimatedItems passes over as well.
    return HIWORD(child.state) != 0 && LOWORD(child.state) != 0;
}

// The result points into `record`, both for the text and as the item data. The record must be
// filled before the call and must outlive the tree item.
TVITEM ControlItemOf(const DMProviderItem& child, const DMTreeItemData& record) {
    TVITEM item{};
    item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM;
    // The control keeps a copy: asking for the text whenever it measures or draws an item would cost more.
    item.pszText = const_cast<char*>(record.text.Text().GetString());
    item.iImage = LOWORD(child.image);
    item.iSelectedImage = HIWORD(child.image);
    item.stateMask = TVIS_OVERLAYMASK;
    item.state = INDEXTOOVERLAYMASK(LOBYTE(child.state) + (HIWORD(child.state) ? kBusyOverlay : 0)) & TVIS_OVERLAYMASK;
    item.lParam = reinterpret_cast<LPARAM>(&record);
    // Shows the expand button before a single child has been read; the children are fetched when
    // the user opens the branch.
    if (record.MayHaveChildren()) {
        item.mask |= TVIF_CHILDREN;
        item.cChildren = 1;
    }
    return item;
}

// Taking an entry out does two jobs: siblings of the same name are matched one after another, and
// what remains in `kept` after the fill is what the provider no longer reports.
HTREEITEM Take(CDMTreeWnd::KeptItems* kept, const DMProviderItem& child) {
    if (!kept || kept->empty()) return nullptr;
    const auto [first, last] = kept->equal_range(KeptName(child.key, child.text));
    return first == last ? nullptr : kept->extract(first).mapped();
}

int CALLBACK CompareTreeItems(LPARAM first, LPARAM second, LPARAM) {
    return reinterpret_cast<const DMTreeItemData*>(first)->text.Compare(
        reinterpret_cast<const DMTreeItemData*>(second)->text);
}

}  // namespace

BOOL CDMTreeWnd::ExpandItemAndChildren(HTREEITEM item) {
    if (!item) return FALSE;
    // Expand can fail for a branch that is already open, so the state is checked too. Only the
    // item and its direct children are opened.
    if (Expand(item, TVE_EXPAND) || IsExpanded(item)) {
        for (const HTREEITEM child : ChildrenOf(item)) Expand(child, TVE_EXPAND);
    }
    return TRUE;
}

void CDMTreeWnd::ExpandItem(HTREEITEM item, KeptItems* kept, WORD flags) {
    // A refresh passes even for a closed item, because a closed provider root must still be told
    // to refresh below.
    if (!m_runningRefresh && (!ItemHasChildren(item) || IsExpanded(item))) return;

    CString path;
    const HTREEITEM root = GetProviderRoot(item, path);
    if (!root) return;
    DMTreeItemData& rootRecord = *RecordOf(root);
    // The provider is opened at first need and stays with the root's record until OnItemExpanded
    // drops it on a collapse.
    if (!rootRecord.provider) {
        DMObjectKey key = rootRecord.key;
        key.key = GetItemPath(root);
        rootRecord.provider = OpenProvider(key);
    }
    // A reference of our own: a change of the selection may drop the root's.
    const ObjectProviderPtr provider = rootRecord.provider;
    if (!provider) return;

    // Only the root passes the refresh on, so that its provider is asked once and not again for
    // each open branch. The flags travel in the high word: flags of 3 give 0x00030000.
    if (item == root && m_runningRefresh && !m_runningRefresh->fromEvent) {
        const DWORD request = MAKELONG(0, flags);
        provider->Refresh(&request);
    }
    // During a refresh a closed branch stays unread. At a first expansion the item is not marked
    // as expanded yet, so the state is not asked.
    if (!m_runningRefresh || IsExpanded(item)) Populate(item, provider.Get(), path, kept);
}

BOOL CDMTreeWnd::Populate(HTREEITEM parent, IDTObjectProvider* provider, const CString& path, KeptItems* kept) {
    const bool showFiles = GetShowFileSetting(HKEY_CURRENT_USER);
    const std::vector<HTREEITEM> present = ChildrenOf(parent);
    // `last` is the end of the branch and `previous` the place reached in the provider's order.
    // With B and D kept and A to E reported, A goes first, B is updated, C goes after B, D is
    // updated, and E is appended because `previous` has reached `last`. In an empty branch both
    // start equal, so each child is appended.
    HTREEITEM last = present.empty() ? TVI_FIRST : present.back();
    HTREEITEM previous = TVI_FIRST;

    ReadChildren(*provider, path, m_filterText, m_runningRefresh ? nullptr : this, [&](const ProviderChild& child) {
        if (const HTREEITEM item = Take(kept, child.item)) {
            UpdateChild(item, child.item);
            previous = item;
        } else if (showFiles || !(child.item.key.flags & DM_KEY_FILE)) {
            // Appending spares the control a search for the insertion point.
            const bool append = previous == last;
            const HTREEITEM inserted = InsertChild(parent, append ? TVI_LAST : previous, child.item);
            if (inserted) previous = inserted;
            if (append) last = previous;
        }
    });

    if (m_sortEnabled && parent) SortBranch(parent);
    return TRUE;
}

HTREEITEM CDMTreeWnd::InsertChild(HTREEITEM parent, HTREEITEM after, const DMProviderItem& child) {
    auto record = std::make_unique<DMTreeItemData>();
    Describe(*record, child);
    TVINSERTSTRUCT insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item = ControlItemOf(child, *record);
    const HTREEITEM item = InsertItem(&insert);
    if (!item) return nullptr;

    // Only an item that was really inserted gets an entry; after a failure the record is freed on
    // return.
    m_records[item] = std::move(record);
    if (m_animationOn && IsAnimated(child)) m_animationPhases[item] = 0;
    return item;
}

void CDMTreeWnd::UpdateChild(HTREEITEM item, const DMProviderItem& child) {
    DMTreeItemData& record = *RecordOf(item);
    Describe(record, child);
    TVITEM update = ControlItemOf(child, record);
    update.hItem = item;
    if (IsAnimated(child)) {
        // An animated item keeps the frame it shows. If base image 20 were set while phase 2 shows
        // 22, the next step would lead to 21 instead of 23.
        update.mask &= ~(TVIF_IMAGE | TVIF_SELECTEDIMAGE);
        if (m_animationOn) m_animationPhases.try_emplace(item, 0);
    } else {
        // The mask still includes the images here, so SetItem restores the base image and the
        // phase is no longer needed.
        m_animationPhases.erase(item);
    }
    SetItem(&update);
}

// One level is enough: each branch below was sorted by its own fill.
void CDMTreeWnd::SortBranch(HTREEITEM parent) {
    const TVSORTCB sort{parent, CompareTreeItems, 0};
    SortChildrenCB(&sort);
}

// Removes the children, except those that a running refresh must keep for the user to stay where they are.
CDMTreeWnd::KeptItems CDMTreeWnd::CollectChildren(HTREEITEM item) {
    KeptItems kept;
    for (HTREEITEM next = GetChildItem(item); const HTREEITEM child = next;) {
        // The sibling must be fetched before the child is removed, as its handle is dead
        // afterwards.
        next = GetNextSiblingItem(child);
        if (m_runningRefresh && (child == m_firstVisible || GetItemState(child, TVIS_EXPANDED | TVIS_SELECTED))) {
            kept.emplace(KeptName(RecordOf(child)->key, TextOf(child)), child);
        } else {
            RemoveItem(child);
        }
    }
    return kept;
}

void CDMTreeWnd::Refresh(WORD flags) {
    RunRefresh({.flags = flags, .fromEvent = false});
}

void CDMTreeWnd::RefreshFromEvent(WORD flags) {
    RunRefresh({.flags = flags, .fromEvent = true});
}

void CDMTreeWnd::RunRefresh(RefreshRequest request) {
    if (!GetSafeHwnd()) return;
    // A provider that finds its structure changed asks for a refresh from within ours, while we hold item handles.
    if (m_runningRefresh) {
        // Requests that arrive meanwhile are merged into one: the flags are joined, and it counts
        // as an event only if each of them was one. Flags 1 from an event and flags 2 from a user
        // become flags 3 that do ask the provider.
        const RefreshRequest waiting = m_deferredRefresh.value_or(request);
        m_deferredRefresh = {static_cast<WORD>(waiting.flags | request.flags), waiting.fromEvent && request.fromEvent};
        PostMessage(kDeferredRefreshMessage);
        return;
    }

    {
        m_firstVisible = GetFirstVisibleItem();
        m_runningRefresh = request;
        SetRedraw(FALSE);
        // Runs at the end of this block, also when an exception leaves it, so scrolling and
        // reporting below find the refresh finished and drawing switched on.
        const ScopeExit finish{[this] {
            m_runningRefresh.reset();
            SetRedraw(TRUE);
        }};
        // A refresh from an event covers the whole tree whatever its flags say.
        if (request.fromEvent || (request.flags & kRefreshWholeTree)) {
            RefreshAll(request.flags);
        } else if (const HTREEITEM caret = GetSelectedItem()) {
            RefreshItem(caret, request.flags);
        }
    }
    // The handle may be dead if a branch above it was removed, so it serves only as a key for the
    // lookup; without a record the view goes to the top.
    if (const HTREEITEM top = RecordOf(m_firstVisible) ? m_firstVisible : GetRootItem()) SelectSetFirstVisible(top);
    ReportRefreshed();
}

LRESULT CDMTreeWnd::OnDeferredRefresh(WPARAM, LPARAM) {
    // Several messages may have been posted for one merged request: the first takes it and the
    // others find nothing. It is emptied before the run, so that requests made during the run are
    // gathered afresh.
    if (m_deferredRefresh && !m_runningRefresh) RunRefresh(*std::exchange(m_deferredRefresh, std::nullopt));
    return 0;
}

void CDMTreeWnd::RefreshAll(WORD flags) {
    for (const HTREEITEM item : ChildrenOf(nullptr)) RefreshItem(item, flags);
}

void CDMTreeWnd::RefreshItem(HTREEITEM item, WORD flags) {
    const bool expanded = IsExpanded(item);
    const KeptItems kept = CollectChildren(item);
    // The control may close a branch that loses its last child.
    if (expanded) SetItemState(item, TVIS_EXPANDED, TVIS_EXPANDED);

    // The fill takes entries out of this copy, while `kept` still lists the children to descend
    // into afterwards.
    KeptItems unreported = kept;
    ExpandItem(item, &unreported, flags);
    if (expanded && GetChildItem(item)) SetItemHasChildren(item, TRUE);

    std::unordered_set<HTREEITEM> removed;
    for (const auto& [name, child] : unreported) {
        // The replacement must be found while the child is still in the tree.
        if (child == m_firstVisible) m_firstVisible = GetNeighbourItem(child);
        RemoveItem(child);
        removed.insert(child);
    }
    for (const auto& [name, child] : kept) {
        // `kept` still holds the handles of removed children, which must not be used again.
        if (!removed.contains(child)) RefreshItem(child, flags);
    }
}

void CDMTreeWnd::OnItemExpanding(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto& change = *reinterpret_cast<NMTREEVIEW*>(header);
    const HTREEITEM item = change.itemNew.hItem;
    // Children that are already there were read earlier, and reading again would insert them
    // twice.
    if (change.action != TVE_EXPAND || GetChildItem(item)) return;

    const CWaitCursor wait;
    ExpandItem(item, nullptr, 0);
    if (!GetChildItem(item)) {
        SetItemState(item, TVIS_EXPANDED, TVIS_EXPANDED | TVIS_EXPANDEDONCE);
        SetItemHasChildren(item, TRUE);
    }
}

void CDMTreeWnd::OnItemExpanded(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto& change = *reinterpret_cast<NMTREEVIEW*>(header);
    const HTREEITEM item = change.itemNew.hItem;
    DMTreeItemData* record = RecordOf(item);
    if (!record) return;

    if (change.action == TVE_COLLAPSE) {
        const CWaitCursor wait;
        SetRedraw(FALSE);
        CollectChildren(item);
        SetRedraw(TRUE);
        if (item != GetSelectedItem()) record->provider = {};
        // While this flag is set, the control sends no notifications for an expansion by code, and
        // OnItemExpanding would not refill the branch.
        SetItemState(item, 0, TVIS_EXPANDEDONCE);
        if (record->MayHaveChildren()) SetItemHasChildren(item, TRUE);
    } else if (change.action == TVE_EXPAND && !GetChildItem(item)) {
        // An empty branch loses its button but stays marked as expanded, so that a later refresh
        // still reads it; RefreshItem brings the button back once children appear.
        SetItemState(item, TVIS_EXPANDED, TVIS_EXPANDED);
        SetItemHasChildren(item, FALSE);
    }
}
