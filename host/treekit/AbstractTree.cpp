/*
 * Keeps items in a tree of linked siblings, reads their children on demand and carries ticks down
 * to descendants and up to ancestors. Top-level items hang from m_top but have a null m_parent, so
 * code that needs the holder falls back to m_top. Holders count their children by tick state;
 * Link, Unlink and SetTick keep those counts right, and a parent's state is worked out from them
 * without a walk. A derived tree supplies children through ReadChildren and follows changes
 * through the hooks at the end.
 */
#include <algorithm>
#include <map>
#include <utility>

#include "DT/platform/TreeWnd.h"
#include "host/site/SiteText.h"
#include "host/treekit/ItemTraits.h"

namespace {

// While this is false, LoadChildren reads the item again, and ticking the children in sight does
// not turn it into a wholly ticked one.
bool IsComplete(const CTreeItem& item) {
    return item.m_flags.Has(ItemFlag::Loaded) && !item.m_flags.Has(ItemFlag::Filtered) && !item.m_childrenPruned;
}

size_t Index(TickState state) {
    return static_cast<size_t>(state);
}

// A name outside ASCII is shown as the item's code page reads it.
void ApplyCodePage(CTreeItem& item, UINT codePage) {
    if (std::exchange(item.m_codePage, codePage) == codePage) return;
    const std::string_view name(item.m_name);
    // Bytes from 0x80 up are negative in a signed char. A name without them keeps the shown name
    // it has.
    if (std::ranges::all_of(name, [](char letter) { return letter > 0; })) return;
    item.m_displayName = host::Narrow(host::Widen(name, codePage), CP_ACP);
}

}  // namespace

CAbstractTree::~CAbstractTree() {
    // The derived part is gone by now, so Destroy reaches the empty OnItemDeleting of this class.
    DeleteAllItems();
}

CTreeItem* CAbstractTree::GetNextItem(const CTreeItem* item) {
    // A parent comes before its children: for A holding B and C, followed by D, the order is A, B,
    // C, D. Children that are not loaded yet are not visited.
    return item->m_firstChild ? item->m_firstChild : SkipDeeperLevelPos(item);
}

// Gives the item that follows the whole branch, climbing until an ancestor has a next sibling, or
// null at the end of the tree. Branch walks use it as their end mark.
CTreeItem* CAbstractTree::SkipDeeperLevelPos(const CTreeItem* item) {
    while (item && !item->m_nextSibling) item = item->m_parent;
    return item ? item->m_nextSibling : nullptr;
}

bool CAbstractTree::Contains(const CTreeItem* item) const {
    if (item && item == m_current) return true;
    // Compares addresses without reading the item asked for, so a pointer to an item that may have
    // been deleted meanwhile can be passed.
    for (const CTreeItem* known = GetFirstItem(); known; known = GetNextItem(known)) {
        if (known == item) return true;
    }
    return false;
}

CTreeItem* CAbstractTree::FindChild(const CTreeItem* parent, const CString& name) const {
    CTreeItem* similar = nullptr;
    for (CTreeItem* child = (parent ? parent : &m_top)->m_firstChild; child; child = child->m_nextSibling) {
        if (child->m_name == name) return child;
        // An exact match further on still wins: among Docs and docs, a search for docs gives the
        // second.
        if (!similar && child->m_name.CompareNoCase(name) == 0) similar = child;
    }
    return similar;
}

bool CAbstractTree::LoadChildren(CTreeItem* item) {
    if (!item) return false;
    if (!IsComplete(*item)) {
        MergeChildren(*item, ReadChildren(*item));
        // An item that yields nothing may have been unreadable, so it is asked again the next time.
        item->m_flags.Set(ItemFlag::Loaded, item->m_childCount > 0);
        // The children have just been read afresh, so an earlier deletion no longer makes the item
        // incomplete.
        item->m_childrenPruned = false;
        OnChildrenChanged(item);
    }
    return item->m_childCount > 0;
}

// Children that are there already keep their identity, ticks and settings; those that were not read again go last.
void CAbstractTree::MergeChildren(CTreeItem& parent, Items children) {
    std::map<std::pair<ItemType, std::string>, CTreeItem*> known;
    std::vector<CTreeItem*> earlier;
    for (CTreeItem* child = parent.m_firstChild; child; child = child->m_nextSibling) {
        known.emplace(std::pair(child->m_type, IdentityOf(*child)), child);
        earlier.push_back(child);
    }
    parent.m_firstChild = parent.m_lastChild = nullptr;
    parent.m_childCount = 0;
    parent.m_childrenByTick = {};
    // A null parent marks an item as not placed yet; Link sets it again. With A, B, C known and C,
    // D, A read, the order becomes C, D, A, B.
    for (CTreeItem* child : earlier) child->m_parent = nullptr;

    for (auto& child : children) {
        const auto same = known.empty() ? known.end() : known.find({child->m_type, IdentityOf(*child)});
        if (same != known.end()) {
            // Taken out of the map, so a second child with the same type and identity is adopted
            // as a new item. The newly read copy of this one is dropped.
            Link(&parent, known.extract(same).mapped());
        } else {
            Adopt(&parent, std::move(child));
        }
    }
    for (CTreeItem* child : earlier) {
        if (!child->m_parent) Link(&parent, child);
    }
}

CTreeItem* CAbstractTree::AddItem(CTreeItem* parent, std::unique_ptr<CTreeItem> item) {
    CTreeItem* added = Adopt(parent, std::move(item));
    // Children that come in through MergeChildren skip this hook; OnChildrenChanged reports them
    // together.
    OnItemAdded(*added);
    return added;
}

CTreeItem* CAbstractTree::Adopt(CTreeItem* parent, std::unique_ptr<CTreeItem> item) {
    if (parent) {
        item->m_level = parent->m_level + 1;
        // Set before Link, which counts the item under its tick. A child of a wholly ticked parent
        // arrives ticked; under a partly ticked one it starts unticked.
        item->m_tick = parent->m_tick == TickState::Ticked ? TickState::Ticked : TickState::Unticked;
        ApplyCodePage(*item, parent->m_codePage);
    }
    Link(parent, item.get());
    // From here the tree owns the item, until Destroy deletes it.
    return item.release();
}

void CAbstractTree::Link(CTreeItem* parent, CTreeItem* item) {
    CTreeItem& holder = parent ? *parent : m_top;
    item->m_parent = parent;
    item->m_nextSibling = nullptr;
    item->m_previousSibling = std::exchange(holder.m_lastChild, item);
    (item->m_previousSibling ? item->m_previousSibling->m_nextSibling : holder.m_firstChild) = item;
    ++holder.m_childCount;
    ++holder.m_childrenByTick[Index(item->m_tick)];
}

// Leaves the item's own links as they were; Destroy deletes it right after.
void CAbstractTree::Unlink(CTreeItem* item) {
    CTreeItem& holder = item->m_parent ? *item->m_parent : m_top;
    (item->m_previousSibling ? item->m_previousSibling->m_nextSibling : holder.m_firstChild) = item->m_nextSibling;
    (item->m_nextSibling ? item->m_nextSibling->m_previousSibling : holder.m_lastChild) = item->m_previousSibling;
    --holder.m_childCount;
    --holder.m_childrenByTick[Index(item->m_tick)];
}

void CAbstractTree::DeleteItem(CTreeItem* item) {
    if (!item || item == m_current || host::HasSettings(*item)) return;
    // Makes the parent incomplete, so that its next LoadChildren reads again.
    if (item->m_parent) item->m_parent->m_childrenPruned = true;
    Destroy(item);
}

void CAbstractTree::DeleteAllItems() {
    while (m_top.m_firstChild) Destroy(m_top.m_firstChild);
}

void CAbstractTree::Destroy(CTreeItem* item) {
    // The hook runs while the item is still linked and has its children. Those go next, and each
    // unlinks itself, which ends the loop.
    OnItemDeleting(*item);
    while (item->m_firstChild) Destroy(item->m_firstChild);
    if (m_current == item) m_current = nullptr;
    if (m_context == item) m_context = nullptr;
    Unlink(item);
    delete item;
}

void CAbstractTree::SetSelectionState(CTreeItem* item, TickState state) {
    if (!item || state == TickState::Partly || item->m_tick == state) return;
    // Must come before the ticks change, because siblings loaded now take the parent's tick. A
    // ticked folder showing one of its three files loads the other two as ticked; unticking the
    // one then leaves the folder Partly.
    LoadTickedAncestors(*item);
    TickBranch(*item, state);
    ReevaluateSelection(item->m_parent);
}

void CAbstractTree::TickBranch(CTreeItem& item, TickState state) {
    const CTreeItem* const end = SkipDeeperLevelPos(&item);
    for (CTreeItem* below = &item; below != end; below = GetNextItem(below)) SetTick(*below, state);
}

// An ancestor that stops being ticked as a whole must have all its children, or the job would lose those not loaded.
void CAbstractTree::LoadTickedAncestors(const CTreeItem& item) {
    for (CTreeItem* above = item.m_parent; above && above->m_tick == TickState::Ticked; above = above->m_parent) {
        LoadChildren(above);
    }
}

void CAbstractTree::ReevaluateSelection(CTreeItem* item) {
    for (; item; item = item->m_parent) UpdateTickFromChildren(*item);
}

void CAbstractTree::UpdateTickFromChildren(CTreeItem& item) {
    // Without children there is nothing to derive from, and the item keeps its tick.
    if (!item.m_firstChild) return;
    const auto all = [&](TickState state) { return item.m_childrenByTick[Index(state)] == item.m_childCount; };
    // Ticking every child ticks the item as a whole. Ticking an only child does not: whoever picks one file for a
    // purge has not picked all that will be put beside it.
    const bool mayBeWhole = item.m_tick == TickState::Ticked || (IsComplete(item) && item.m_childCount > 1);
    if (all(TickState::Unticked)) {
        SetTick(item, TickState::Unticked);
    } else {
        // An item that was not ticked and is filtered or pruned becomes Partly even with all its
        // listed children ticked, as others may be absent from the list.
        SetTick(item, all(TickState::Ticked) && mayBeWhole ? TickState::Ticked : TickState::Partly);
    }
}

// Once an item is linked its tick must change through here, or the counts of its holder no longer
// match. Ancestors are left to ReevaluateSelection.
void CAbstractTree::SetTick(CTreeItem& item, TickState state) {
    if (item.m_tick == state) return;
    CTreeItem& holder = item.m_parent ? *item.m_parent : m_top;
    --holder.m_childrenByTick[Index(item.m_tick)];
    ++holder.m_childrenByTick[Index(state)];
    item.m_tick = state;
    OnTickChanged(item);
}

bool CAbstractTree::AnySelections() const {
    // Looking at the top level is enough, since a tick further down makes its ancestors at least
    // Partly.
    return m_top.m_childrenByTick[Index(TickState::Unticked)] != m_top.m_childCount;
}

void CAbstractTree::ClearSelections() {
    for (CTreeItem* top = GetFirstItem(); top; top = top->m_nextSibling) SetSelectionState(top, TickState::Unticked);
}

void CAbstractTree::SetCodePage(UINT codePage) {
    if (m_current) SetBranchCodePage(*m_current, codePage);
}

void CAbstractTree::SetBranchCodePage(CTreeItem& item, UINT codePage) {
    const CTreeItem* const end = SkipDeeperLevelPos(&item);
    // Covers the loaded items; those read later take their parent's code page in Adopt.
    for (CTreeItem* below = &item; below != end; below = GetNextItem(below)) ApplyCodePage(*below, codePage);
}

bool CAbstractTree::CanItemBeSelected(VISELEM, CTreeItem* item, TickState) {
    return item && !item->m_flags.Has(ItemFlag::NotTickable);
}

bool CAbstractTree::OnMessageTreeSelect(VISELEM, CTreeItem*, TickState) {
    return true;
}

void CAbstractTree::OnMessageTreeSelected(VISELEM, CTreeItem*) {}

CAbstractTree::Items CAbstractTree::ReadChildren(CTreeItem&) {
    return {};
}

std::string CAbstractTree::IdentityOf(const CTreeItem& item) const {
    // Together with the type this is the key by which MergeChildren recognizes an item. Case
    // counts.
    return item.m_name.GetString();
}

void CAbstractTree::OnItemAdded(CTreeItem&) {}
void CAbstractTree::OnChildrenChanged(CTreeItem*) {}
void CAbstractTree::OnTickChanged(CTreeItem&) {}
void CAbstractTree::OnItemDeleting(CTreeItem&) {}
