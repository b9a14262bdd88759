// How the property list is filled, sorted and drawn.

#include "DT/devviews/views/PropertyList.h"

#include <algorithm>

#include "DT/common/ListDecoration.h"
#include "DT/devviews/views/PropertyListItem.h"
#include "DT/devviews/views/ViewIds.h"
#include "DT/platform/DeviceIds.h"
#include "DT/platform/ExplorerMessages.h"
#include "framework/App.h"
#include "framework/Dpi.h"
#include "framework/Resources.h"

namespace {

// Every usual number of frames divides it, so no animation jumps when the tick starts again.
constexpr int kAnimationCycle = 48;

// Columns whose texts are numbers.
constexpr UINT kRightAlignedColumns[] = {IDS_DMPROP_SEQUENCE_TEXT, IDS_DMPROP_ID_TEXT, IDS_DMPROP_WRITTEN,
                                         IDS_DMPROP_TAPE_SETS};

int AlignmentOf(const DMProperty& property) {
    if (property.value.vt != VT_BSTR && property.value.vt != VT_DATE) return LVCFMT_RIGHT;
    const auto namesIt = [&](UINT id) { return LoadText(id) == property.name; };
    return std::ranges::any_of(kRightAlignedColumns, namesIt) ? LVCFMT_RIGHT : LVCFMT_LEFT;
}

struct SortState {
    int column;
    int direction;
};

int CALLBACK CompareListItems(LPARAM first, LPARAM second, LPARAM state) {
    const auto [column, direction] = *reinterpret_cast<const SortState*>(state);
    return reinterpret_cast<const CPropertyListItem*>(first)->Compare(
        *reinterpret_cast<const CPropertyListItem*>(second), column, direction);
}

}  // namespace

BEGIN_MESSAGE_MAP(CPropertyListCtrl, CListCtrl)
    ON_WM_PAINT()
    ON_MESSAGE(WM_LBUTTONDOWN, &CPropertyListCtrl::OnButtonDown)
    ON_MESSAGE(WM_RBUTTONDOWN, &CPropertyListCtrl::OnButtonDown)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CHAR()
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &CPropertyListCtrl::OnItemChanged)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CPropertyListCtrl::OnColumnClick)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFO, &CPropertyListCtrl::OnGetDispInfo)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CPropertyListCtrl::OnCustomDraw)
    ON_MESSAGE(WM_DT_ANIMATION_STATE, &CPropertyListCtrl::OnAnimationState)
    ON_MESSAGE(WM_DT_ANIMATION_TICK, &CPropertyListCtrl::OnAnimationTick)
    ON_NOTIFY_EX(DTN_OBJECT_SELECTED, 0, &CPropertyListCtrl::OnObjectSelected)
    ON_NOTIFY_EX(DTN_FILL_CONTEXT_MENU, 0, &CPropertyListCtrl::OnFillContextMenu)
    ON_NOTIFY_EX(DTN_MENU_ITEM_STATE, 0, &CPropertyListCtrl::OnMenuItemState)
    ON_COMMAND_RANGE(ID_LIST_VIEW_SMALLICON, ID_LIST_VIEW_DETAILS, &CPropertyListCtrl::OnViewType)
    ON_COMMAND(ID_LIST_ARRANGE, &CPropertyListCtrl::OnArrange)
    ON_COMMAND(ID_LIST_GRIDLINES, &CPropertyListCtrl::OnGridLines)
    ON_COMMAND_EX(ID_OBJECT_REFRESH, &CPropertyListCtrl::OnRefresh)
    ON_COMMAND_EX_RANGE(kFirstProviderCommand, kLastProviderCommand, &CPropertyListCtrl::OnProviderCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kFirstProviderCommand, kLastProviderCommand, &CPropertyListCtrl::OnUpdateCommand)
END_MESSAGE_MAP()

CPropertyListCtrl::CPropertyListCtrl() : m_sortArrows(LoadSortArrows()) {}

CPropertyListCtrl::~CPropertyListCtrl() {
    // The control must be gone before the rows that its items point to.
    if (GetSafeHwnd()) DestroyWindow();
}

void CPropertyListCtrl::OnDestroy() {
    m_provider.Reset();
    DeleteAllRows();
    Default();
}

void CPropertyListCtrl::SetHeaderImageList() {
    Header_SetImageList(GetHeader(), m_sortArrows.GetSafeHandle());
}

void CPropertyListCtrl::EnableSort(BOOL enable) {
    m_sortDirection = enable ? 1 : 0;
    m_sortColumn = 0;
}

DWORD CPropertyListCtrl::GetViewType() const {
    return GetStyle() & LVS_TYPEMASK;
}

void CPropertyListCtrl::SetViewType(DWORD type) {
    if (type == GetViewType()) return;
    ModifyStyle(LVS_TYPEMASK, type);
    FitListColumn();
}

// In list mode all rows share one column width, and the control does not widen it for the rows of the next object.
// The names are measured as the control measures them, in its font, but on one device context for all of them: the
// control takes one for each name.
void CPropertyListCtrl::FitListColumn() {
    if (GetViewType() != LVS_LIST) return;
    constexpr int kLabelMargin = 16;  // pixels around the label and between the columns
    LONG widest = 0;
    {
        CClientDC dc(this);
        const ScopedSelection font(dc, GetFont());
        for (const auto& row : m_rows) {
            if (const CPropertyValue* name = row->Value(0))
                widest = std::max(widest, dc.GetTextExtent(name->Text()).cx);
        }
    }
    int iconWidth = 0;
    int iconHeight = 0;
    if (const HIMAGELIST icons = GetImageList(LVSIL_SMALL)) ImageList_GetIconSize(icons, &iconWidth, &iconHeight);
    SetColumnWidth(0, iconWidth + widest + ScaleForDpi(kLabelMargin, m_hWnd));
}

const CPropertyListItem* CPropertyListCtrl::RowAt(int row) const {
    return row < 0 ? nullptr : reinterpret_cast<const CPropertyListItem*>(GetItemData(row));
}

CString CPropertyListCtrl::GetRowName(int row) const {
    const CPropertyListItem* item = RowAt(row);
    return item ? item->Name() : CString();
}

void CPropertyListCtrl::Reload() {
    // The provider that is being left lives until the next is found: mostly they are one, which is then not rebuilt.
    const ObjectProviderPtr previous = std::move(m_provider);
    if (!m_refreshing) DeleteAllRows();
    m_provider = OpenProvider(m_key);
    if (!m_provider) return;

    const CWaitCursor wait;
    FillFromProvider();
}

void CPropertyListCtrl::FillFromProvider() {
    Rows rows;
    ReadChildren(*m_provider, m_path, m_filterText, m_refreshing ? nullptr : this, [&](const ProviderChild& child) {
        const DMObjectKey& key = child.item.key;
        const bool namedByKey = (key.flags & DM_KEY_SEGMENT) && !key.key.IsEmpty();
        rows.push_back(std::make_unique<CPropertyListItem>(child.item, m_columns.size() + 1));
        AddRowProperties(*rows.back(), namedByKey ? key.key : child.item.text, {}, child.cursor);
    });

    if (m_sortDirection != 0) {
        for (const auto& row : rows) row->PrepareSort(m_sortColumn);
        std::ranges::stable_sort(rows, [this](const auto& first, const auto& second) {
            return first->Compare(*second, m_sortColumn, m_sortDirection) < 0;
        });
    }
    ShowRows(std::move(rows));
}

void CPropertyListCtrl::AddRowProperties(CPropertyListItem& row, const CString& rowPath, const CString& groupPrefix,
                                         DMCursor cursor) {
    for (DWORD index = 0;; ++index) {
        DMProperty property;
        if (m_provider->TransferTo(&rowPath, &groupPrefix, index, &property, &cursor) != S_OK) return;
        if (property.IsContainer()) {
            AddRowProperties(row, rowPath, JoinObjectPath(groupPrefix, property.name), cursor);
        } else if (property.kind == DMProperty::kValue) {
            AddProperty(row, std::move(property));
        }
    }
}

BOOL CPropertyListCtrl::AddProperty(CPropertyListItem& row, DMProperty&& property) {
    int column = FindColumn(property.name);
    if (column < 0) column = AppendColumn(property);
    if (column < 0) return FALSE;
    row.SetValue(column, {static_cast<SHORT>(LOWORD(property.id)), std::move(property.value)});
    return TRUE;
}

int CPropertyListCtrl::FindColumn(const CString& name) const {
    const auto found = m_columns.find(name);
    return found == m_columns.end() ? -1 : found->second;
}

int CPropertyListCtrl::AppendColumn(const DMProperty& property) {
    constexpr int kPercentOfHeading = 170;
    const int width = property.width != -1 ? ScaleForDpi(property.width, m_hWnd)
                                           : GetStringWidth(property.name) * kPercentOfHeading / 100;
    const int index = static_cast<int>(m_columns.size()) + 1;
    const int column = InsertColumn(index, property.name, AlignmentOf(property), width, index);
    if (column >= 0) m_columns.emplace(property.name, column);
    return column;
}

// Reuses the control's items by position, so that a refresh keeps the scroll position.
void CPropertyListCtrl::ShowRows(Rows rows) {
    const int wanted = static_cast<int>(rows.size());
    int present = GetItemCount();
    while (present > wanted) DeleteItem(--present);

    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.pszText = LPSTR_TEXTCALLBACK;
    item.iImage = I_IMAGECALLBACK;
    for (const auto& row : rows) {
        item.lParam = reinterpret_cast<LPARAM>(row.get());
        const bool shown = item.iItem < present ? SetItem(&item) : InsertItem(&item) >= 0;
        if (shown) ++item.iItem;
    }
    m_rows = std::move(rows);
    FitListColumn();
}

BOOL CPropertyListCtrl::DeleteAllRows() {
    DeleteAllItems();
    m_rows.clear();
    if (!m_refreshing) {
        for (size_t column = m_columns.size(); column > 0; --column) DeleteColumn(static_cast<int>(column));
        m_columns.clear();
    }
    return TRUE;
}

// Returns the row to select next, or -1.
int CPropertyListCtrl::RemoveRow(int row) {
    const CPropertyListItem* removed = RowAt(row);
    DeleteItem(row);
    std::erase_if(m_rows, [removed](const auto& item) { return item.get() == removed; });
    return std::min(row, GetItemCount() - 1);
}

void CPropertyListCtrl::OnColumnClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (m_sortDirection == 0) return;
    const int previous = std::exchange(m_sortColumn, reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
    m_sortDirection = previous == m_sortColumn ? -m_sortDirection : 1;

    const CWaitCursor wait;
    for (const auto& row : m_rows) row->PrepareSort(m_sortColumn);
    const SortState state{m_sortColumn, m_sortDirection};
    SortItems(CompareListItems, reinterpret_cast<DWORD_PTR>(&state));
    ShowSortArrow(*this, previous, m_sortColumn, m_sortDirection > 0);
}

void CPropertyListCtrl::OnGetDispInfo(NMHDR* header, LRESULT* result) {
    *result = 0;
    LVITEM& request = reinterpret_cast<NMLVDISPINFO*>(header)->item;
    const auto* row = reinterpret_cast<const CPropertyListItem*>(request.lParam);
    const CPropertyValue* cell = row ? row->Value(request.iSubItem) : nullptr;
    if (request.mask & LVIF_TEXT) SupplyText(request.pszText, request.cchTextMax, cell ? cell->Text() : CString());
    if (cell && (request.mask & LVIF_IMAGE)) {
        const bool animated = m_animationOn && request.iSubItem == 0 && row->FrameCount() > 0;
        request.iImage = cell->image + (animated ? m_animationTick % row->FrameCount() : 0);
    }
}

void CPropertyListCtrl::OnCustomDraw(NMHDR* header, LRESULT* result) {
    auto& draw = *reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
    } else if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        *result = CDRF_NOTIFYSUBITEMDRAW;
        const auto* row = reinterpret_cast<const CPropertyListItem*>(draw.nmcd.lItemlParam);
        if (row && row->TextColor() != kDefaultTextColor) {
            draw.clrText = row->TextColor();
            *result |= CDRF_NEWFONT;
        }
    }
}

void CPropertyListCtrl::OnPaint() {
    Default();
    if (GetItemCount() > 0) return;

    CRect area;
    GetWindowRect(&area);
    ScreenToClient(&area);
    CRect heading;
    if (::GetWindowRect(GetHeader(), &heading)) area.top += heading.Height();
    CClientDC dc(this);
    DrawListMessage(dc, area, LoadText(IDS_LIST_EMPTY), ::GetSysColor(COLOR_WINDOWTEXT), ::GetSysColor(COLOR_WINDOW));
}

std::vector<int> CPropertyListCtrl::VisibleRows() const {
    CRect client;
    GetClientRect(&client);
    int first = -1;
    if (GetViewType() == LVS_REPORT || GetViewType() == LVS_LIST) {
        first = GetTopIndex();
    } else {
        // The icon views have no top row: the first is the first whose box shows. A point at the left of the client
        // area is no sure way to it, as the control hits a row only on its icon and its label, which may both leave
        // that point free.
        CRect bounds;
        for (int row = 0; first < 0 && GetItemRect(row, &bounds, LVIR_BOUNDS); ++row) {
            if (bounds.IntersectRect(&bounds, &client)) first = row;
        }
    }

    std::vector<int> rows;
    CRect bounds;
    for (int row = first; GetItemRect(row, &bounds, LVIR_BOUNDS) && bounds.IntersectRect(&bounds, &client); ++row) {
        rows.push_back(row);
    }
    return rows;
}

LRESULT CPropertyListCtrl::OnAnimationState(WPARAM on, LPARAM) {
    m_animationOn = on != 0;
    if (!m_animationOn) {
        m_animationTick = 0;
        Invalidate(FALSE);
    }
    return 0;
}

LRESULT CPropertyListCtrl::OnAnimationTick(WPARAM, LPARAM) {
    for (const int row : VisibleRows()) {
        const CPropertyListItem* item = RowAt(row);
        CRect icon;
        if (item && item->FrameCount() > 0 && GetItemRect(row, &icon, LVIR_ICON)) InvalidateRect(&icon, FALSE);
    }
    m_animationTick = (m_animationTick + 1) % kAnimationCycle;
    return 0;
}
