// The object tree's items, their paths and their drawing.

#include "DT/devviews/views/ObjectTree.h"

#include "DT/devviews/views/TreeItemData.h"
#include "DT/devviews/views/ViewIds.h"
#include "DT/platform/ExplorerMessages.h"

namespace {

// Phases run from 0 to 3, and phase 0 shows the base image itself.
constexpr int kAnimationFrames = 4;

}  // namespace

BEGIN_MESSAGE_MAP(CDMTreeWnd, CTreeCtrl)
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDING, &CDMTreeWnd::OnItemExpanding)
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDED, &CDMTreeWnd::OnItemExpanded)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, &CDMTreeWnd::OnSelChanged)
    ON_NOTIFY_REFLECT(TVN_KEYDOWN, &CDMTreeWnd::OnKeyDown)
    ON_NOTIFY_REFLECT(NM_RCLICK, &CDMTreeWnd::OnRClick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CDMTreeWnd::OnCustomDraw)
    ON_WM_SETFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(kDeferredRefreshMessage, &CDMTreeWnd::OnDeferredRefresh)
    ON_MESSAGE(WM_DT_ANIMATION_STATE, &CDMTreeWnd::OnAnimationState)
    ON_MESSAGE(WM_DT_ANIMATION_TICK, &CDMTreeWnd::OnAnimationTick)
    ON_NOTIFY_EX(DTN_OBJECT_SELECTED, 0, &CDMTreeWnd::OnObjectSelected)
    ON_NOTIFY_EX(DTN_FILL_CONTEXT_MENU, 0, &CDMTreeWnd::OnFillContextMenu)
    ON_NOTIFY_EX(DTN_MENU_ITEM_STATE, 0, &CDMTreeWnd::OnMenuItemState)
    ON_COMMAND(ID_OBJECT_REFRESH, &CDMTreeWnd::OnRefresh)
    ON_COMMAND_EX_RANGE(kFirstProviderCommand, kLastProviderCommand, &CDMTreeWnd::ExecuteCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kFirstProviderCommand, kLastProviderCommand, &CDMTreeWnd::OnUpdateCommand)
END_MESSAGE_MAP()

CDMTreeWnd::CDMTreeWnd() = default;

CDMTreeWnd::~CDMTreeWnd() {
    // The control must be gone before the records that its items point to.
    if (GetSafeHwnd()) DestroyWindow();
}

void CDMTreeWnd::OnDestroy() {
    // The items go first because each one points to its record through its item data, which
    // drawing and sorting read.
    DeleteAllItems();
    m_animationPhases.clear();
    m_records.clear();
    Default();
}

// `key` must not be null. The text goes to the control only; the record's own text stays empty,
// which is why TextOf has a fallback.
BOOL CDMTreeWnd::InsertRootItem(const CString& text, const DMObjectKey* key, int image, int selectedImage) {
    auto record = std::make_unique<DMTreeItemData>();
    record->key = *key;
    const HTREEITEM item = InsertItem(text, image, selectedImage);
    if (!item) return FALSE;

    // The map owns the record through a unique_ptr, so this address stays valid when the map grows
    // or rehashes.
    SetItemData(item, reinterpret_cast<DWORD_PTR>(record.get()));
    SetItemHasChildren(item, record->MayHaveChildren());
    m_records[item] = std::move(record);
    return TRUE;
}

// Works from the leaves upwards, so that the records and animation phases of the whole branch go
// with its items. Returns whether the item was selected when its own turn came.
BOOL CDMTreeWnd::RemoveItem(HTREEITEM item) {
    for (const HTREEITEM child : ChildrenOf(item)) RemoveItem(child);
    const bool wasCaret = item == GetSelectedItem();
    DeleteItem(item);
    // Only now may the record go: until DeleteItem returns, the control can still hand out the
    // pointer to it.
    m_animationPhases.erase(item);
    m_records.erase(item);
    return wasCaret;
}

BOOL CDMTreeWnd::RemoveItemAndReport(HTREEITEM item) {
    NMOBJECTSELECTED packet;
    // The name must be read before the removal, which frees both the record and the control's copy
    // of the text. The report is sent only if the item was the selected one.
    packet.name = TextOf(item);
    packet.action = ObjectAction::Selected;
    if (RemoveItem(item)) ReportObject(*this, packet);
    return TRUE;
}

// Null for a null or unknown handle. The upward walks rely on this: the parent of a top-level item
// is null, so the lookup ends their loops.
DMTreeItemData* CDMTreeWnd::RecordOf(HTREEITEM item) const {
    const auto found = m_records.find(item);
    return found == m_records.end() ? nullptr : found->second.get();
}

CString CDMTreeWnd::TextOf(HTREEITEM item) const {
    const DMTreeItemData* record = RecordOf(item);
    if (record && !record->text.Text().IsEmpty()) return record->text.Text();
    return item ? GetItemText(item) : CString();
}

bool CDMTreeWnd::IsExpanded(HTREEITEM item) const {
    return GetItemState(item, TVIS_EXPANDED) != 0;
}

// The top-level items for a null parent.
std::vector<HTREEITEM> CDMTreeWnd::ChildrenOf(HTREEITEM parent) const {
    // The handles are copied before the caller sees them, so it may delete items while it goes
    // through the result.
    std::vector<HTREEITEM> children;
    for (HTREEITEM child = parent ? GetChildItem(parent) : GetRootItem(); child; child = GetNextSiblingItem(child)) {
        children.push_back(child);
    }
    return children;
}

HTREEITEM CDMTreeWnd::FindChildByText(HTREEITEM parent, const CString& text) const {
    for (const HTREEITEM child : ChildrenOf(parent)) {
        if (TextOf(child) == text) return child;
    }
    return nullptr;
}

HTREEITEM CDMTreeWnd::GetNeighbourItem(HTREEITEM item) const {
    // The order decides what stands in for an item about to vanish: the sibling above, then the
    // one below, then the parent. Null is left for the sole top-level item.
    for (const UINT relation : {TVGN_PREVIOUS, TVGN_NEXT, TVGN_PARENT}) {
        if (const HTREEITEM neighbour = GetNextItem(item, relation)) return neighbour;
    }
    return nullptr;
}

CString CDMTreeWnd::PathSegment(HTREEITEM item) const {
    // The item must have a record; both callers have looked it up before they come here.
    const CString& keyText = RecordOf(item)->key.key;
    return keyText.IsEmpty() ? TextOf(item) : keyText;
}

// Builds the path from the item upwards, putting each segment in front of what is there. The item
// without DM_KEY_CONTINUES ends the walk but still adds its own segment. If C lies under B under
// A, all three are segments and only A lacks the flag, the path of C joins A, B and C.
CString CDMTreeWnd::GetItemPath(HTREEITEM item) const {
    CString path;
    for (; const DMTreeItemData* record = RecordOf(item); item = GetParentItem(item)) {
        if (record->key.flags & DM_KEY_SEGMENT) path = JoinObjectPath(PathSegment(item), path);
        if (!(record->key.flags & DM_KEY_CONTINUES)) break;
    }
    return path;
}

// The provider root at or above the item, or null; `path` leads from there down to the item.
HTREEITEM CDMTreeWnd::GetProviderRoot(HTREEITEM item, CString& path) const {
    path.Empty();
    for (; const DMTreeItemData* record = RecordOf(item); item = GetParentItem(item)) {
        // Tested before the segment is added, so the root's own segment is left out and a root
        // asked for itself gets an empty path.
        if (record->IsProviderRoot()) return item;
        if (record->key.flags & DM_KEY_SEGMENT) path = JoinObjectPath(PathSegment(item), path);
    }
    return nullptr;
}

// Combines two items: the provider root gives the key, with its full path as the key text, while
// the flags are the item's own. `key` and `path` must not be null; on failure `key` is left as it
// was.
BOOL CDMTreeWnd::GetItemKey(DMObjectKey* key, CString* path, HTREEITEM item) const {
    const HTREEITEM root = GetProviderRoot(item, *path);
    if (!root) {
        // A walk that met no root has still gathered segments on its way up.
        path->Empty();
        return FALSE;
    }
    *key = RecordOf(root)->key;
    key->flags = RecordOf(item)->key.flags;
    key->key = GetItemPath(root);
    return TRUE;
}

// The kind must agree in each case. An item without key text is compared by its name; otherwise
// its key text has to occur in the packet's path, or in the packet's key if the path is empty.
bool CDMTreeWnd::MatchItem(HTREEITEM item, const NMOBJECTSELECTED& packet) const {
    const DMTreeItemData* record = RecordOf(item);
    if (!record || record->key.kind != packet.key.kind) return false;
    if (record->key.key.IsEmpty()) return TextOf(item) == packet.name;
    return (packet.path.IsEmpty() ? packet.key.key : packet.path).Find(record->key.key) >= 0;
}

// Searches depth first, a parent before its children, among the items already read; nothing is
// expanded. A null `start` matches nothing itself but leads to the top-level items, and so to the
// whole tree.
HTREEITEM CDMTreeWnd::FindItem(const NMOBJECTSELECTED& packet, HTREEITEM start) const {
    if (MatchItem(start, packet)) return start;
    for (const HTREEITEM child : ChildrenOf(start)) {
        if (const HTREEITEM found = FindItem(packet, child)) return found;
    }
    return nullptr;
}

void CDMTreeWnd::CollectAnimatedItems(HTREEITEM parent) {
    // ControlItemOf adds kBusyOverlay to the overlay number of a busy object. A busy object with
    // number 2 therefore lies above kBusyOverlay and is collected, while one with number 0 equals
    // it and is not.
    for (const HTREEITEM item : ChildrenOf(parent)) {
        // An item that is already animated keeps its phase, which is the way back to its base image.
        if (GetItemState(item, TVIS_OVERLAYMASK) > INDEXTOOVERLAYMASK(kBusyOverlay))
            m_animationPhases.try_emplace(item, 0);
        CollectAnimatedItems(item);
    }
}

// The frames of an object follow its base image in the image list.
void CDMTreeWnd::ShowFrame(HTREEITEM item, int& phase, int newPhase) {
    int image = 0;
    int selectedImage = 0;
    if (!GetItemImage(item, image, selectedImage)) return;
    // Moves by the difference of the phases, as the base image is not stored. With base image 20,
    // phase 3 shows 23; going on to phase 0 gives 23 + (0 - 3) = 20. The image and `phase` must
    // therefore change together.
    image += newPhase - phase;
    SetItemImage(item, image, image);
    phase = newPhase;
}

LRESULT CDMTreeWnd::OnAnimationState(WPARAM on, LPARAM) {
    m_animationOn = on != 0;
    if (m_animationOn) {
        CollectAnimatedItems(nullptr);
    } else {
        // Each item returns to its base image before the phases are cleared; without its phase the
        // way back would be lost.
        for (auto& [item, phase] : m_animationPhases) ShowFrame(item, phase, 0);
        m_animationPhases.clear();
    }
    return 0;
}

LRESULT CDMTreeWnd::OnAnimationTick(WPARAM, LPARAM) {
    for (auto& [item, phase] : m_animationPhases) ShowFrame(item, phase, (phase + 1) % kAnimationFrames);
    return 0;
}

void CDMTreeWnd::OnCustomDraw(NMHDR* header, LRESULT* result) {
    auto& draw = *reinterpret_cast<NMTVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    // The control reports single items only if the answer to the first stage asks for it, so the
    // colour below depends on this branch.
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
    } else if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        *result = CDRF_NOTIFYPOSTPAINT;
        // The item data is null for a root item between InsertItem and SetItemData in
        // InsertRootItem, hence the test.
        const auto* record = reinterpret_cast<const DMTreeItemData*>(draw.nmcd.lItemlParam);
        if (record && record->textColor != kDefaultTextColor) {
            draw.clrText = record->textColor;
            *result |= CDRF_NEWFONT;
        }
    }
}
