// The report list's window, its columns and its fill.

#include "DT/explorer/info/ReportList.h"

#include "DT/common/ItemTextIds.h"
#include "DT/common/ListDecoration.h"
#include "DT/explorer/ExplorerTypes.h"
#include "DT/explorer/info/Pruning.h"
#include "DT/explorer/info/ReportIds.h"
#include "DT/platform/AgentBrowse.h"
#include "DT/platform/Console.h"
#include "DT/platform/DBTreeWnd.h"
#include "DT/platform/DMProperty.h"
#include "DT/platform/Tools.h"
#include "framework/App.h"
#include "framework/Dpi.h"
#include "framework/Resources.h"
#include "framework/ScopeExit.h"

namespace {

constexpr UINT kFillDelay = 500;
constexpr UINT kNetworkFillDelay = 1000;  // browsing a network is slow, so the selection gets longer to settle
constexpr int kLabelTop = 20;             // below the header

struct ColumnLayout {
    UINT titleId;
    int width;
    SortKind sortKind;
};

constexpr ColumnLayout kColumns[kReportColumnCount] = {
    {IDS_LABEL_NAME, 150, SortKind::Text},    {IDS_COLUMN_TYPE, 120, SortKind::Text},
    {IDS_LABEL_SIZE, 80, SortKind::Size},     {IDS_LABEL_MODIFIED, 150, SortKind::Date},
    {IDS_LABEL_CREATED, 150, SortKind::Date}, {IDS_LABEL_ATTRIBUTES, 100, SortKind::Text},
};
constexpr UINT kMessageColumnTitles[kFirstTimeColumn] = {IDS_REPORT_SENDER, IDS_REPORT_SUBJECT, IDS_REPORT_RECEIVED};
constexpr int kCatalogColumnWidth = 150;

// A property page's label, less its colon.
CString TitleFromLabel(UINT labelId) {
    const CString label = LoadText(labelId);
    const char* start = label;
    return label.Left(static_cast<int>(::CharPrev(start, start + label.GetLength()) - start));
}

CString StandardTitle(int column) {
    return column == kKindColumn ? LoadText(kColumns[column].titleId) : TitleFromLabel(kColumns[column].titleId);
}

UINT FillDelayAfter(const CTreeWnd* tree) {
    const CTreeItem* current = tree ? tree->GetCurrentItem() : nullptr;
    const ItemType parent = current && current->GetParent() ? current->GetParent()->m_type : ItemType::None;
    return parent == ItemType::WindowsNetwork || parent == ItemType::NetWareNetwork ? kNetworkFillDelay : kFillDelay;
}

bool IsFillingSwitchedOff() {
    return VHToolGetConfigDword(nullptr, "KSMgr", "Common", "ShowRightPanel", 0) != 0;
}

bool IsBrowsingDocuments() {
    return KSData.m_browseMode == CKSData::kBrowseExchangeDocuments;
}

bool HasHiddenMessages(const CTreeItem& node) {
    if (!IsBrowsingDocuments() || !CExchangeDocLevel::IsThisAgent(&node)) return false;
    const auto browser = GetBrowsingObject(BrowseKind::Backup, kDocLevelAgentId);
    DMVariant hidden;
    return browser && browser->GetProperty(&node, BrowseProperty::HasHiddenItems, &hidden) && hidden.bVal != 0;
}

bool IsMessageFolder(const CDBTreeWnd& tree, const CTreeItem& node) {
    const CXLocData* location = node.m_locData.get();
    return location && location->m_objectKind == CatalogObjectKind::DocLevel &&
           location->m_sourceKind == SourceKind::ExchangeDocLevel &&
           tree.GetMessageKind(&node) == MessageKind::MessageFolder;
}

}  // namespace

IMPLEMENT_DYNCREATE(CListCtrlView, CListView)

BEGIN_MESSAGE_MAP(CListCtrlView, CListView)
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_MESSAGE(WM_DT_UPDATE_LIST, &CListCtrlView::OnUpdateList)
    ON_MESSAGE(WM_DT_REFRESH_CHECKS, &CListCtrlView::OnRefreshChecks)
    ON_MESSAGE(WM_DT_TAPE_SELECTION, &CListCtrlView::OnTapeSelection)
    ON_MESSAGE(WM_MGR_SERVER_CHANGE, &CListCtrlView::OnServerChange)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFO, &CListCtrlView::OnGetDispInfo)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CListCtrlView::OnColumnClick)
    ON_NOTIFY_REFLECT(LVN_KEYDOWN, &CListCtrlView::OnKeyDown)
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &CListCtrlView::OnItemChanged)
    ON_NOTIFY_REFLECT(NM_CLICK, &CListCtrlView::OnClick)
    ON_NOTIFY_REFLECT(NM_DBLCLK, &CListCtrlView::OnDblClick)
    ON_NOTIFY_REFLECT(NM_RCLICK, &CListCtrlView::OnRClick)
END_MESSAGE_MAP()

BOOL CListCtrlView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA | LVS_SHAREIMAGELISTS | WS_CLIPCHILDREN;
    return CListView::PreCreateWindow(cs);
}

void CListCtrlView::OnInitialUpdate() {
    CListView::OnInitialUpdate();
    // The splitter that made the view and the frame around it may each send the initial update.
    if (m_label.GetSafeHwnd()) return;

    ::CoInitialize(nullptr);  // the shell needs it to name drives
    CListCtrl& list = GetListCtrl();
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    for (int column = 0; column < kReportColumnCount; ++column) {
        list.InsertColumn(column, StandardTitle(column), LVCFMT_LEFT, ScaleForDpi(kColumns[column].width, m_hWnd),
                          column);
        m_sortKinds[column] = kColumns[column].sortKind;
    }
    m_sortArrows = LoadSortArrows();
    m_label.Create(LoadText(IDS_REPORT_NOTHING_TO_LIST), WS_CHILD | SS_CENTER, CRect(), this);
    ShowLabel(true);
}

void CListCtrlView::OnSize(UINT, int, int) {
    Default();
    ShowLabel(m_labelShown);
}

void CListCtrlView::ShowLabel(bool show) {
    m_labelShown = show;
    if (!m_label.GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    m_label.MoveWindow(0, ScaleForDpi(kLabelTop, m_hWnd), client.Width(), client.Height());
    m_label.ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    m_label.Invalidate();
}

CTreeItem* CListCtrlView::IfStillInTree(CTreeItem* item) const {
    return item && m_tree && m_tree->Contains(item) ? item : nullptr;
}

CDBTreeWnd* CListCtrlView::GetRestoreTree() const {
    return m_context.explorerType == DTEXP_RESTORE_SOURCE ? dynamic_cast<CDBTreeWnd*>(m_tree) : nullptr;
}

void CListCtrlView::BroadcastTreeState(const CTreeItem* item) const {
    if (CWnd* main = AfxGetMainWnd()) {
        main->SendMessageToDescendants(WM_DT_TREE_STATE_CHANGED, reinterpret_cast<WPARAM>(item), 0);
    }
}

// A burst of selections fills the list once, for the last.
LRESULT CListCtrlView::OnUpdateList(WPARAM tree, LPARAM record) {
    if (!m_fillTimerArmed) {
        m_fillTimerArmed = SetTimer(IDT_LIST_FILL, FillDelayAfter(m_tree), nullptr) != 0;
        if (tree) m_tree = dynamic_cast<CTreeWnd*>(reinterpret_cast<CWnd*>(tree));
        if (record) m_context.explorerType = static_cast<int>(reinterpret_cast<tree_item_data*>(record)->explorerType);
    } else if (m_tree && m_tree->GetCurrentItem() != m_pendingItem) {
        SetTimer(IDT_LIST_FILL, kFillDelay, nullptr);
    }
    m_pendingItem = m_tree ? m_tree->GetCurrentItem() : nullptr;
    return 1;
}

void CListCtrlView::OnTimer(UINT_PTR id) {
    if (id != IDT_LIST_FILL) {
        Default();
        return;
    }
    KillTimer(IDT_LIST_FILL);
    if (!std::exchange(m_fillTimerArmed, false) || !m_tree) return;

    ListView_SetImageList(m_hWnd, m_tree->GetItemImages(), LVSIL_SMALL);
    ListView_SetImageList(m_hWnd, m_tree->GetTickImages(), LVSIL_STATE);
    Header_SetImageList(GetListCtrl().GetHeader(), m_sortArrows.GetSafeHandle());
    FillFromNode(IfStillInTree(m_pendingItem));
}

bool CListCtrlView::FillFromNode(CTreeItem* node) {
    m_label.SetMessageID(IDS_REPORT_NOTHING_TO_LIST);
    if (!node || IsFillingSwitchedOff()) return false;
    node->m_flags.Clear(ItemFlag::Listed);
    if (node->m_type == ItemType::SystemStatePart) {
        ClearList();
        ShowLabel(true);
        return false;
    }

    const CWaitCursor wait;
    if (!node->m_flags.Has(ItemFlag::Loading)) {
        const bool loaded = LoadChildren(*node);
        // A load may ask for an account, and much can happen while that dialog is open.
        if (!IfStillInTree(node)) return false;
        SetupColumns(*node);
        if (!loaded && node->GetChildCount() == 0) {
            ShowEmptyNode(*node);
            return true;
        }
    }

    // Each change would lay the list out and draw its scroll bars again, so it is rebuilt unseen and painted once.
    SetRedraw(FALSE);
    const ScopeExit redraw{[this] {
        SetRedraw(TRUE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }};
    const bool refill = node == m_listedNode;
    LeaveListedNode(*node);
    m_listedNode = node;
    node->m_flags.Set(ItemFlag::Listed);
    BroadcastTreeState(node);
    if (!m_tree->GetContextItem()) m_tree->SetContextItem(m_tree->GetCurrentItem());
    BuildItems(*node);
    SetSortColumn(refill ? m_sortColumn : kNameColumn, !refill || m_ascending);
    return true;
}

bool CListCtrlView::LoadChildren(CTreeItem& node) {
    node.m_flags.Set(ItemFlag::Loading);
    const bool loaded = m_tree->LoadChildren(&node);
    if (!IfStillInTree(&node)) return false;

    // A loader marks the node as listed to say that there is nothing to list.
    const bool refused = node.m_flags.Has(ItemFlag::Listed);
    node.m_flags.Clear(ItemFlag::Loading);
    node.m_flags.Clear(ItemFlag::Listed);
    return loaded && !refused;
}

void CListCtrlView::ShowEmptyNode(CTreeItem& node) {
    if (HasHiddenMessages(node)) m_label.SetMessageID(IDS_REPORT_MESSAGES_HIDDEN);
    if (CTreeItem* previous = IfStillInTree(m_listedNode)) previous->m_flags.Clear(ItemFlag::Listed);
    m_listedNode = &node;
    ClearList();
    ShowLabel(true);
    SetSortColumn(kNameColumn, true);
    BroadcastTreeState(&node);
}

void CListCtrlView::LeaveListedNode(CTreeItem& next) {
    CTreeItem* previous = IfStillInTree(m_listedNode);
    if (!previous) return;

    previous->m_flags.Clear(ItemFlag::Listed);
    if (previous == &next) {
        if (IsBrowsingDocuments() && !std::exchange(m_tree->m_reloadedOnce, true)) ReloadDocumentFolder(next);
    } else if (!previous->m_flags.Has(ItemFlag::Expanded) && previous->GetChildCount() > 0) {
        PruneChildren(*m_tree, *previous, &next);
    }
}

// The browse filter has changed what the folder holds, so its old children and their ticks must go.
void CListCtrlView::ReloadDocumentFolder(CTreeItem& node) {
    m_tree->SetSelectionState(&node, TickState::Unticked);
    if (node.m_flags.Has(ItemFlag::Expanded)) {
        m_tree->CollapseItem(&node);
    } else {
        PruneChildren(*m_tree, node, nullptr);
    }
    m_tree->m_browseState = 0;
    LoadChildren(node);
}

void CListCtrlView::BuildItems(CTreeItem& node) {
    ClearList();
    m_rows.Fill(node, m_context);
    if (IsSingleTickMode()) {
        for (CTreeItem* child = node.GetFirstChild(); child; child = child->GetNextSibling()) {
            if (child->GetTick() == TickState::Ticked && !child->m_flags.Has(ItemFlag::NotTickable))
                m_lastTicked = child;
        }
    }

    // Unix keeps the time of the last status change where the others keep the time of creation.
    const bool isUnix = node.GetRoot().m_type == ItemType::UnixAgents;
    SetColumnTitle(kSecondTimeColumn, TitleFromLabel(isUnix ? IDS_LABEL_STATUS_CHANGED : IDS_LABEL_CREATED));
    if (m_context.explorerType != DTEXP_RESTORE_DEST) ListView_SetCallbackMask(m_hWnd, LVIS_STATEIMAGEMASK);
    GetListCtrl().SetItemCountEx(m_rows.Count());
    ShowLabel(m_rows.Count() == 0);
}

void CListCtrlView::ClearList() {
    GetListCtrl().DeleteAllItems();
    GetListCtrl().SetItemCountEx(0, 0);
    m_rows.Clear();
}

LRESULT CListCtrlView::OnServerChange(WPARAM, LPARAM) {
    ClearList();
    m_label.SetMessageID(IDS_REPORT_NOTHING_TO_LIST);
    ShowLabel(true);
    return 1;
}

void CListCtrlView::SetColumnTitle(int column, const CString& title) {
    if (GetListCtrl().GetColumnTitle(column).CompareNoCase(title) == 0) return;
    LVCOLUMN info{};
    info.mask = LVCF_TEXT;
    info.pszText = const_cast<char*>(title.GetString());
    GetListCtrl().SetColumn(column, &info);
}

// In the restore source, a folder of messages has three columns of its own.
void CListCtrlView::SetupColumns(const CTreeItem& node) {
    const CDBTreeWnd* tree = GetRestoreTree();
    if (!tree) return;

    const bool messages = IsMessageFolder(*tree, node);
    for (int column = 0; column < kFirstTimeColumn; ++column) {
        SetColumnTitle(column, messages ? LoadText(kMessageColumnTitles[column]) : StandardTitle(column));
    }
    for (int column = kFirstTimeColumn; column < kReportColumnCount; ++column) {
        GetListCtrl().SetColumnWidth(column, messages ? 0 : ScaleForDpi(kCatalogColumnWidth, m_hWnd));
    }
    m_sortKinds[kSizeColumn] = messages ? SortKind::Date : SortKind::Size;
}

void CListCtrlView::OnColumnClick(NMHDR* header, LRESULT* result) {
    const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
    SetSortColumn(column, column != m_sortColumn || !m_ascending);
    *result = 0;
}

void CListCtrlView::SetSortColumn(int column, bool ascending) {
    CListCtrl& list = GetListCtrl();
    m_ascending = ascending;
    ShowSortArrow(list, std::exchange(m_sortColumn, column), column, ascending);
    if (m_rows.Count() == 0) return;

    const CWaitCursor wait;
    const int selected = list.GetFirstSelectedItem();
    const int ordinal = m_rows.OrdinalOf(selected);
    m_rows.SortItems(column, m_sortKinds[column], ascending);
    if (ordinal >= 0) {
        constexpr UINT kMarks = LVIS_SELECTED | LVIS_FOCUSED;
        list.SetItemState(selected, 0, kMarks);
        list.SetItemState(m_rows.RowOf(ordinal), kMarks, kMarks);
    }
    Invalidate();
}

void CListCtrlView::OnGetDispInfo(NMHDR* header, LRESULT* result) {
    LVITEM& request = reinterpret_cast<NMLVDISPINFO*>(header)->item;
    const list_item_data* row = m_rows.At(request.iItem);
    if (request.mask & LVIF_STATE) request.state = INDEXTOSTATEIMAGEMASK(row ? row->tickImage : 0);
    if (request.mask & LVIF_IMAGE) request.iImage = row ? row->image : -1;
    if (request.mask & LVIF_TEXT) {
        SupplyText(request.pszText, request.cchTextMax, m_rows.Text(request.iItem, request.iSubItem));
    }
    *result = 0;
}
