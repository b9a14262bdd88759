// What the property list is told and reports, and its context menu.

#include <algorithm>

#include "DT/devviews/views/PropertyList.h"
#include "DT/devviews/views/PropertyListItem.h"
#include "DT/devviews/views/ViewIds.h"
#include "framework/ScopeExit.h"

namespace {

constexpr UINT kSelectedAndFocused = LVIS_SELECTED | LVIS_FOCUSED;

struct ViewCommand {
    UINT command;
    DWORD viewType;
};

constexpr ViewCommand kViewCommands[] = {
    {ID_LIST_VIEW_SMALLICON, LVS_SMALLICON},
    {ID_LIST_VIEW_LARGEICON, LVS_ICON},
    {ID_LIST_VIEW_LIST, LVS_LIST},
    {ID_LIST_VIEW_DETAILS, LVS_REPORT},
};

std::optional<DWORD> ViewTypeOf(UINT command) {
    const auto* found = std::ranges::find(kViewCommands, command, &ViewCommand::command);
    return found == std::end(kViewCommands) ? std::nullopt : std::optional(found->viewType);
}

// The first row that satisfies `matches`, or -1.
template <typename Predicate>
int FindRow(const CListCtrl& list, Predicate matches) {
    const int count = list.GetItemCount();
    for (int row = 0; row < count; ++row) {
        const auto* item = reinterpret_cast<const CPropertyListItem*>(list.GetItemData(row));
        if (item && matches(*item)) return row;
    }
    return -1;
}

}  // namespace

const PM_STRUCT CPropertyListCtrl::_pmEntries[] = {
    {PMF_OWNER_ITEMS, IDS_OBJECT_COMMANDS, 0, 0},
    {MF_POPUP, IDS_LIST_VIEW, 0, 0},
    {0, IDS_LIST_VIEW_SMALLICON, ID_LIST_VIEW_SMALLICON, 0},
    {0, IDS_LIST_VIEW_LARGEICON, ID_LIST_VIEW_LARGEICON, 0},
    {0, IDS_LIST_VIEW_LIST, ID_LIST_VIEW_LIST, 0},
    {0, IDS_LIST_VIEW_DETAILS, ID_LIST_VIEW_DETAILS, 0},
    {MF_SEPARATOR, 0, 0, 0},
    {0, IDS_LIST_ARRANGE, ID_LIST_ARRANGE, 0},
    {0, IDS_LIST_GRIDLINES, ID_LIST_GRIDLINES, 0},
    {PMF_END, 0, 0, 0},
    {MF_SEPARATOR, 0, 0, 0},
    {0, IDS_OBJECT_REFRESH, ID_OBJECT_REFRESH, 0},
    {PMF_END, 0, 0, 0},
};

void CPropertyListCtrl::SelectRow(int row) {
    if (row >= 0) SetItemState(row, kSelectedAndFocused, kSelectedAndFocused);
}

void CPropertyListCtrl::DeselectAll() {
    for (const int row : GetSelectedItems()) SetItemState(row, 0, kSelectedAndFocused);
}

BOOL CPropertyListCtrl::BuildObjectKey(int row, DMObjectKey& key, CString& path) const {
    const CPropertyListItem* item = RowAt(row);
    if (!item) return FALSE;

    const DMObjectKey& rowKey = item->Key();
    const CString& segment = rowKey.key.IsEmpty() ? item->Name() : rowKey.key;
    const bool addsSegment = rowKey.flags & DM_KEY_SEGMENT;
    if (rowKey.kind == DM_KIND_CHILD) {
        key = m_key;
        if (addsSegment) path = JoinObjectPath(m_path, segment);
    } else {
        key = rowKey;
        key.key = addsSegment ? JoinObjectPath(m_key.key, segment) : m_key.key;
    }
    return TRUE;
}

std::optional<NMOBJECTSELECTED> CPropertyListCtrl::DescribeRow(int row, ObjectAction action) const {
    NMOBJECTSELECTED packet;
    if (!BuildObjectKey(row, packet.key, packet.path)) return std::nullopt;
    packet.name = GetRowName(row);
    packet.action = action;
    return packet;
}

BOOL CPropertyListCtrl::OnObjectSelected(UINT, NMHDR* header, LRESULT*) {
    const auto& packet = *reinterpret_cast<NMOBJECTSELECTED*>(header);
    if (header->hwndFrom == m_hWnd) return FALSE;

    if (packet.action == ObjectAction::Changed) {
        if (const int row = FindObjectRow(packet); row >= 0) SelectRow(RemoveRow(row));
        return FALSE;
    }
    if (packet.action != ObjectAction::Selected && packet.action != ObjectAction::Refreshed) return FALSE;
    if (!(packet.flags & kReportedOnFocus)) return ShowObject(packet);

    if (::GetFocus() == m_hWnd) return TRUE;
    DeselectAll();
    return FALSE;
}

// True when the selection survived a refresh; the list has then reported it.
bool CPropertyListCtrl::ShowObject(const NMOBJECTSELECTED& packet) {
    m_refreshing = packet.action == ObjectAction::Refreshed;
    std::optional<CString> selected;
    if (m_refreshing) {
        const CPropertyListItem* item = RowAt(GetFirstSelectedItem());
        if (item && IsShowing(packet)) selected = item->Identity();
        // Rows are reused by position: a mark that stayed would be on another object afterwards.
        DeselectAll();
    }

    if (!m_refreshing) m_marksRowOnFocus = true;
    m_key = packet.key;
    m_name = packet.name;
    m_path = packet.path;
    {
        SetRedraw(FALSE);
        const ScopeExit redraw{[this] {
            SetRedraw(TRUE);
            Invalidate();
        }};
        Reload();
    }

    m_lastFocusedRow = selected ? FindRow(*this, [&](const auto& item) { return item.Identity() == *selected; }) : -1;
    const bool restored = m_lastFocusedRow >= 0;
    SelectRow(m_lastFocusedRow);
    return restored;
}

bool CPropertyListCtrl::IsShowing(const NMOBJECTSELECTED& packet) const {
    const bool sameName = packet.key.label.IsEmpty() ? packet.name == m_name : packet.key.label == m_key.label;
    return sameName && packet.key.kind == m_key.kind && packet.path == m_path;
}

int CPropertyListCtrl::FindObjectRow(const NMOBJECTSELECTED& packet) const {
    return FindRow(*this, [&](const CPropertyListItem& item) {
        const DMObjectKey& key = item.Key();
        const bool sameKey = !key.key.IsEmpty() && key.key == packet.key.key;
        return key.kind == packet.key.kind && (sameKey || item.Name() == packet.name);
    });
}

void CPropertyListCtrl::OnItemChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto& change = *reinterpret_cast<NMLISTVIEW*>(header);
    // A control may set the two states in two steps.
    if (!(change.uNewState & ~change.uOldState & kSelectedAndFocused)) return;
    if (GetItemState(change.iItem, kSelectedAndFocused) != kSelectedAndFocused) return;

    if (auto packet = DescribeRow(change.iItem, ObjectAction::Selected)) {
        const bool restored = std::exchange(m_refreshing, false);
        packet->flags = m_markingOnFocus ? kReportedOnFocus : restored ? kRestoredAfterRefresh : 0;
        ReportObject(*this, *packet);
    }
}

void CPropertyListCtrl::OpenItem(int row) {
    const CPropertyListItem* item = RowAt(row);
    if (!item || ((item->Key().flags & DM_KEY_FILE) && !GetShowFileSetting(HKEY_LOCAL_MACHINE))) return;

    NMOBJECTSELECTED packet;
    packet.name = item->Name();
    packet.key = item->Key();
    packet.action = ObjectAction::Opened;
    ReportObject(*this, packet);
}

int CPropertyListCtrl::RowAtPoint(CPoint point) const {
    UINT where = 0;
    const int row = HitTest(point, &where);
    return (where & LVHT_ONITEM) ? row : -1;
}

// A press beside the rows leaves the selection alone.
LRESULT CPropertyListCtrl::OnButtonDown(WPARAM, LPARAM point) {
    const POINTS at = MAKEPOINTS(point);
    return RowAtPoint(CPoint(at.x, at.y)) >= 0 ? Default() : 0;
}

void CPropertyListCtrl::OnLButtonDblClk(UINT, CPoint point) {
    const int row = RowAtPoint(point);
    if (row < 0) return;
    OpenItem(row);
    Default();
}

void CPropertyListCtrl::OnChar(UINT character, UINT, UINT) {
    if (character == VK_RETURN) OpenItem(GetNextItem(-1, LVNI_FOCUSED | LVNI_SELECTED));
    Default();
}

void CPropertyListCtrl::OnSetFocus(CWnd*) {
    Default();
    if (GetSelectedCount() != 0) return;
    if (m_lastFocusedRow < 0 && !m_marksRowOnFocus) return;
    // The mark shows where the arrows start from; nobody chose the row by coming into the list.
    m_markingOnFocus = true;
    const ScopeExit marked{[this] { m_markingOnFocus = false; }};
    SelectRow(std::max(m_lastFocusedRow, 0));
}

void CPropertyListCtrl::OnKillFocus(CWnd*) {
    m_lastFocusedRow = GetNextItem(-1, LVNI_FOCUSED | LVNI_SELECTED);
    Default();
}

ProviderObject CPropertyListCtrl::SelectedObject() const {
    DMObjectKey key;
    CString path;
    return BuildObjectKey(GetFirstSelectedItem(), key, path) ? ProviderObject(key, path) : ProviderObject();
}

BOOL CPropertyListCtrl::GetSelectedCommandStates(CCommandState* head) const {
    return SelectedObject().GetCommandStates(*head);
}

BOOL CPropertyListCtrl::OnFillContextMenu(UINT, NMHDR* header, LRESULT*) {
    BuildPMPopupMenu(reinterpret_cast<NMFILLCONTEXTMENU*>(header)->menu, _pmEntries, this);
    return FALSE;
}

BOOL CPropertyListCtrl::OnMenuItemState(UINT, NMHDR* header, LRESULT*) {
    auto& packet = *reinterpret_cast<NMMENUITEMSTATE*>(header);
    PM_STRUCT& row = *packet.row;
    const bool report = GetViewType() == LVS_REPORT;

    if (IsProviderCommandsRow(row)) {
        if (packet.menu && RowAtPoint(MessagePointIn(*this)) >= 0)
            SelectedObject().AppendProviderCommands(*packet.menu);
        packet.menu = nullptr;
    } else if (ViewTypeOf(row.command) == GetViewType()) {
        row.flags |= MF_CHECKED;
    } else if (row.command == (report ? ID_LIST_ARRANGE : ID_LIST_GRIDLINES)) {
        row.flags |= PMF_SKIP;
    } else if (row.command == ID_LIST_GRIDLINES && (GetExtendedStyle() & LVS_EX_GRIDLINES)) {
        row.flags |= MF_CHECKED;
    }
    return FALSE;
}

void CPropertyListCtrl::OnViewType(UINT command) {
    if (const auto type = ViewTypeOf(command)) SetViewType(*type);
}

void CPropertyListCtrl::OnArrange() {
    Arrange(LVA_DEFAULT);
}

void CPropertyListCtrl::OnGridLines() {
    SetExtendedStyle(GetExtendedStyle() ^ LVS_EX_GRIDLINES);
}

// Only asks: the list is refilled when the tree has refreshed and reports its object again.
BOOL CPropertyListCtrl::OnRefresh(UINT) {
    NMOBJECTSELECTED packet;
    packet.action = ObjectAction::Refreshed;
    packet.flags = kRefreshWholeTree | kRefreshRebuild;
    ReportObject(*this, packet);
    return FALSE;
}

BOOL CPropertyListCtrl::OnProviderCommand(UINT command) {
    if (SelectedObject().ExecuteCommand(command, this) && command == kRemoveObjectCommand) RemoveSelectedRows();
    return FALSE;
}

void CPropertyListCtrl::RemoveSelectedRows() {
    int next = -1;
    while (const auto packet = DescribeRow(GetFirstSelectedItem(), ObjectAction::Changed)) {
        next = RemoveRow(GetFirstSelectedItem());
        ReportObject(*this, *packet);
    }
    SelectRow(next);
}

void CPropertyListCtrl::OnUpdateCommand(CCmdUI* ui) {
    KeepDisabledMenuItem(*ui);
}
