// What the object tree reports and is asked by other panes, and its context menu.

#include "DT/devviews/views/ObjectTree.h"
#include "DT/devviews/views/TreeItemData.h"
#include "DT/devviews/views/ViewIds.h"

namespace {

constexpr UINT_PTR IDT_TREE_SELECT = 1;
// Long enough that holding an arrow key does not report every item passed.
constexpr UINT kKeyboardReportDelay = 250;

}  // namespace

const PM_STRUCT CDMTreeWnd::_pmEntries[] = {
    {PMF_OWNER_ITEMS, IDS_OBJECT_COMMANDS, 0, 0},
    {0, IDS_OBJECT_REFRESH, ID_OBJECT_REFRESH, 0},
    {PMF_END, 0, 0, 0},
};

void CDMTreeWnd::OnSelChanged(NMHDR* header, LRESULT* result) {
    const HTREEITEM previous = reinterpret_cast<NMTREEVIEW*>(header)->itemOld.hItem;
    DMTreeItemData* record = RecordOf(previous);
    if (record && !IsExpanded(previous) && ::GetFocus() == m_hWnd) record->provider = {};

    SetTimer(IDT_TREE_SELECT, m_reportDelay, nullptr);
    m_reportFlags = 0;
    m_reportPending = true;
    *result = 0;
}

void CDMTreeWnd::OnSetFocus(CWnd*) {
    Default();
    if (m_reportPending) return;
    m_reportFlags = kReportedOnFocus;
    m_reportDelay = 0;
    SetTimer(IDT_TREE_SELECT, m_reportDelay, nullptr);
}

void CDMTreeWnd::OnKeyDown(NMHDR*, LRESULT* result) {
    m_reportDelay = kKeyboardReportDelay;
    *result = 0;
}

void CDMTreeWnd::OnRClick(NMHDR*, LRESULT* result) {
    m_reportDelay = 0;
    *result = 0;
}

void CDMTreeWnd::OnLButtonDown(UINT, CPoint) {
    m_reportDelay = 0;
    Default();
}

void CDMTreeWnd::OnRButtonUp(UINT, CPoint) {
    m_reportDelay = 0;
    Default();
}

void CDMTreeWnd::OnRButtonDown(UINT, CPoint point) {
    if (const HTREEITEM item = ItemAt(point)) {
        m_reportDelay = 0;
        SelectItem(item);
    }
}

void CDMTreeWnd::OnTimer(UINT_PTR id) {
    if (id == IDT_TREE_SELECT) {
        ReportSelection();
    } else {
        Default();  // the control has timers of its own
    }
}

void CDMTreeWnd::FlushSelectionReport() {
    if (m_reportPending) ReportSelection();
}

void CDMTreeWnd::FlushKeyboardPick() {
    if (m_reportPending && m_reportDelay == kKeyboardReportDelay) ReportSelection();
}

void CDMTreeWnd::ReportSelection() {
    KillTimer(IDT_TREE_SELECT);
    m_reportDelay = 0;
    m_reportPending = false;

    NMOBJECTSELECTED packet;
    packet.action = ObjectAction::Selected;
    packet.flags = m_reportFlags;
    if (const HTREEITEM caret = GetSelectedItem()) {
        if (!GetItemKey(&packet.key, &packet.path, caret)) return;
        packet.key.label = RecordOf(caret)->key.label;
        packet.name = TextOf(caret);
    }
    ReportObject(*this, packet);
}

void CDMTreeWnd::ReportRefreshed() {
    NMOBJECTSELECTED packet;
    packet.action = ObjectAction::Refreshed;
    if (const HTREEITEM caret = GetSelectedItem()) {
        packet.name = TextOf(caret);
        GetItemKey(&packet.key, &packet.path, caret);
    }
    ReportObject(*this, packet);
}

BOOL CDMTreeWnd::OnObjectSelected(UINT, NMHDR* header, LRESULT*) {
    const auto& packet = *reinterpret_cast<NMOBJECTSELECTED*>(header);
    if (header->hwndFrom == m_hWnd) return FALSE;

    switch (packet.action) {
        case ObjectAction::Opened: OpenChild(packet); return FALSE;
        case ObjectAction::Refreshed: Refresh(static_cast<WORD>(packet.flags)); return TRUE;
        case ObjectAction::ProviderEvent: RefreshFromEvent(kRefreshWholeTree); return TRUE;
        case ObjectAction::Changed: {
            const HTREEITEM caret = GetSelectedItem();
            if (const HTREEITEM item = MatchItem(caret, packet) ? caret : FindItem(packet, nullptr)) RemoveItem(item);
            return FALSE;
        }
        default: return FALSE;
    }
}

void CDMTreeWnd::OpenChild(const NMOBJECTSELECTED& packet) {
    const HTREEITEM caret = GetSelectedItem();
    if (!caret) return;
    if (!IsExpanded(caret) && !GetChildItem(caret)) {
        ExpandItem(caret, nullptr, 0);
        if (!GetChildItem(caret)) SetItemHasChildren(caret, FALSE);
    }

    for (const HTREEITEM child : ChildrenOf(caret)) {
        const DMObjectKey& key = RecordOf(child)->key;
        const bool named = packet.key.label.IsEmpty() ? TextOf(child) == packet.name : key.label == packet.key.label;
        if (named && key.kind == packet.key.kind) {
            SelectItem(child);
            return;
        }
    }
}

HTREEITEM CDMTreeWnd::ItemAt(CPoint point) const {
    UINT where = 0;
    const HTREEITEM item = HitTest(point, &where);
    return (where & TVHT_ONITEM) ? item : nullptr;
}

ProviderObject CDMTreeWnd::CaretObject() const {
    DMObjectKey key;
    CString path;
    return GetItemKey(&key, &path, GetSelectedItem()) ? ProviderObject(key, path) : ProviderObject();
}

BOOL CDMTreeWnd::GetCommandStates(CCommandState* head) {
    return CaretObject().GetCommandStates(*head);
}

BOOL CDMTreeWnd::OnFillContextMenu(UINT, NMHDR* header, LRESULT*) {
    BuildPMPopupMenu(reinterpret_cast<NMFILLCONTEXTMENU*>(header)->menu, _pmEntries, this);
    return FALSE;
}

BOOL CDMTreeWnd::OnMenuItemState(UINT, NMHDR* header, LRESULT*) {
    auto& packet = *reinterpret_cast<NMMENUITEMSTATE*>(header);
    if (!IsProviderCommandsRow(*packet.row)) return FALSE;
    if (packet.menu && ItemAt(MessagePointIn(*this))) CaretObject().AppendProviderCommands(*packet.menu);
    packet.menu = nullptr;
    return FALSE;
}

void CDMTreeWnd::OnRefresh() {
    Refresh(kRefreshWholeTree | kRefreshRebuild);
}

// The effect of a command arrives with the provider's next refresh.
BOOL CDMTreeWnd::ExecuteCommand(UINT id) {
    if (CaretObject().ExecuteCommand(id, this) && id == kRemoveObjectCommand) {
        if (const HTREEITEM caret = GetSelectedItem()) RemoveItem(caret);
    }
    return FALSE;
}

void CDMTreeWnd::OnUpdateCommand(CCmdUI* ui) {
    KeepDisabledMenuItem(*ui);
}
