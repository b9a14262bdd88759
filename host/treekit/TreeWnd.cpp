/*
 * Shows CTreeItem objects in a Win32 tree view and keeps the two in step. A row carries its item's
 * pointer in lParam, and the item keeps the row's handle; that handle is null for files, which get
 * no row, and for items whose parent has not been opened. Opening goes through OpenBranch, the
 * user's choice of an item through MakeCurrent and ticking through ToggleTick, which inform the
 * parent window or the other panes. While the code moves the selection itself, m_movingMark makes
 * OnSelChanged ignore the notices this causes.
 */
#include "DT/platform/TreeWnd.h"

#include "DT/platform/AgentBrowse.h"
#include "DT/platform/Console.h"
#include "framework/App.h"
#include "framework/Resources.h"
#include "framework/gdi/GdiObjects.h"
#include "host/treekit/ItemTraits.h"
#include "host/treekit/TreeIds.h"

namespace {

constexpr int kImageSize = 16;
// With more children than this, InsertRows stops painting until the last row is in.
constexpr int kManyRows = 100;
constexpr COLORREF kMaskColor = RGB(128, 0, 0);

// The halves are signed: left of or above the main screen coordinates are negative, and 0xFFFF
// must come out as -1, which OnContextRequest tests for.
POINT PointOf(LPARAM position) {
    return {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
}

// The item is expanded, and so is everything above it.
bool IsOpen(const CTreeItem& item) {
    return !host::FindAbove(&item, [](const CTreeItem& above) { return !above.m_flags.Has(ItemFlag::Expanded); });
}

HIMAGELIST LoadImages(UINT id) {
    const char* name = MAKEINTRESOURCEA(id);
    return ImageList_LoadImageA(AfxFindResourceHandle(name, RT_BITMAP), name, kImageSize, 1, kMaskColor, IMAGE_BITMAP,
                                LR_CREATEDIBSECTION);
}

}  // namespace

// The second of two quick clicks arrives as a double click. It goes to the same handler, so that a
// tick box clicked twice toggles twice.
BEGIN_MESSAGE_MAP(CTreeWnd, CWnd)
    ON_NOTIFY_REFLECT(TVN_GETDISPINFOA, &CTreeWnd::OnGetDispInfo)
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDINGA, &CTreeWnd::OnItemExpanding)
    ON_NOTIFY_REFLECT(TVN_SELCHANGEDA, &CTreeWnd::OnSelChanged)
    ON_MESSAGE(WM_LBUTTONDOWN, &CTreeWnd::OnButtonDown)
    ON_MESSAGE(WM_LBUTTONDBLCLK, &CTreeWnd::OnButtonDown)
    ON_MESSAGE(WM_RBUTTONDOWN, &CTreeWnd::OnRightButtonDown)
    ON_MESSAGE(WM_CONTEXTMENU, &CTreeWnd::OnContextRequest)
    ON_MESSAGE(WM_CHAR, &CTreeWnd::OnCharacter)
    ON_MESSAGE(LB_SETCURSEL, &CTreeWnd::OnListSetCurSel)
END_MESSAGE_MAP()

CTreeWnd::CTreeWnd() : m_itemImages(LoadImages(IDB_TREE_ITEMS)), m_tickImages(LoadImages(IDB_TREE_TICKS)) {
    // For state image n a list control draws picture n - 1, a tree control picture n. The list suits the report list.
    ImageList_Remove(m_tickImages, 0);
    // A browse filter is applied while its folder loads, so the list owes no reload, which would untick the folder.
    m_reloadedOnce = true;
}

CTreeWnd::~CTreeWnd() {
    // Destroying the control can still send selection notices, which must not change the current
    // item any more. The window goes before the image lists because it draws from them and does
    // not own them.
    m_movingMark = true;
    if (m_hWnd) DestroyWindow();
    ImageList_Destroy(m_itemImages);
    ImageList_Destroy(m_tickImages);
}

bool CTreeWnd::CreateTree(bool ticks, DWORD windowStyle, const RECT& rect, CWnd* parent, UINT id) {
    m_ticks = ticks;
    if (!CWnd::Create(WC_TREEVIEWA, "", windowStyle | WS_CHILD, rect, parent, id)) return false;
    // The message map takes the ANSI notices, such as TVN_GETDISPINFOA, so the control has to send
    // that form.
    TreeView_SetUnicodeFormat(m_hWnd, FALSE);
    TreeView_SetImageList(m_hWnd, m_itemImages, TVSIL_NORMAL);
    if (ticks) TreeView_SetImageList(m_hWnd, m_tickImages, TVSIL_STATE);
    return true;
}

bool CTreeWnd::HasRow(const CTreeItem& item) {
    return host::TraitsOf(item.m_type).role != host::Role::File;
}

// Until its children are known, every branch gets a button.
bool CTreeWnd::MayHaveRows(const CTreeItem& item) {
    // Pruned children count as unknown, so such a branch keeps its button and can be opened again.
    if (item.m_childrenPruned || (!item.m_flags.Has(ItemFlag::Loaded, ItemFlag::Expanded) && !item.GetFirstChild())) {
        return host::TraitsOf(item.m_type).role != host::Role::Leaf;
    }
    // Once the children are known, one of them must have a row: a folder that holds nothing but
    // files shows no button.
    for (const CTreeItem* child = item.GetFirstChild(); child; child = child->GetNextSibling()) {
        if (HasRow(*child)) return true;
    }
    return false;
}

void CTreeWnd::InsertRow(CTreeItem& item, HTREEITEM after) {
    TVINSERTSTRUCTA row{};
    // The parent needs its row by now, since a null hParent would put this one at the root.
    row.hParent = item.GetParent() ? item.GetParent()->GetHandle() : TVI_ROOT;
    row.hInsertAfter = after;
    row.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM | TVIF_STATE;
    // Text and button are asked for through OnGetDispInfo when they are drawn, so the control
    // holds no copy that could grow old.
    row.item.pszText = LPSTR_TEXTCALLBACKA;
    row.item.iImage = row.item.iSelectedImage = static_cast<int>(item.m_image);
    row.item.cChildren = I_CHILDRENCALLBACK;
    row.item.lParam = reinterpret_cast<LPARAM>(&item);
    row.item.state = TickImageState(item);
    row.item.stateMask = TVIS_STATEIMAGEMASK;
    SetHandle(item, TreeView_InsertItem(m_hWnd, &row));
}

// Children get their rows when their parent is first opened, so that listing a folder costs the control nothing.
void CTreeWnd::InsertRows(CTreeItem& parent) {
    const bool many = parent.GetChildCount() > kManyRows;
    if (many) SetRedraw(FALSE);
    HTREEITEM previous = TVI_FIRST;
    for (CTreeItem* child = parent.GetFirstChild(); child; child = child->GetNextSibling()) {
        // Children that have a row keep it, and a new row goes behind the nearest earlier sibling
        // with one. If A and C have rows and B between them has none, B is inserted after A.
        if (!child->GetHandle() && HasRow(*child)) InsertRow(*child, previous);
        if (child->GetHandle()) previous = child->GetHandle();
    }
    if (many) SetRedraw(TRUE);
}

// A null parent means the top level, which is open as soon as the window exists.
bool CTreeWnd::ShowsChildrenOf(const CTreeItem* parent) const {
    return m_hWnd && (!parent || (parent->GetHandle() && parent->m_flags.Has(ItemFlag::Expanded)));
}

void CTreeWnd::OnItemAdded(CTreeItem& item) {
    // Under a closed parent the item gets no row yet; InsertRows makes it when the parent is
    // opened.
    if (ShowsChildrenOf(item.GetParent()) && HasRow(item)) InsertRow(item, TVI_LAST);
}

void CTreeWnd::OnChildrenChanged(CTreeItem* parent) {
    if (ShowsChildrenOf(parent)) InsertRows(*parent);
    UpdateRow(*parent);
}

void CTreeWnd::OnTickChanged(CTreeItem& item) {
    if (m_hWnd && item.GetHandle()) {
        TreeView_SetItemState(m_hWnd, item.GetHandle(), TickImageState(item), TVIS_STATEIMAGEMASK);
    }
}

void CTreeWnd::OnItemDeleting(CTreeItem& item) {
    if (!m_hWnd || !item.GetHandle()) return;
    // Deleting the marked row makes the control mark another, which must not become the current
    // item. The earlier value is put back, not false, as the caller may be moving the mark too.
    const bool wasMoving = std::exchange(m_movingMark, true);
    TreeView_DeleteItem(m_hWnd, item.GetHandle());  // with all rows below it
    m_movingMark = wasMoving;
    const CTreeItem* const end = SkipDeeperLevelPos(&item);
    // The one call removed the rows of the whole subtree, so the handles of all items in it are
    // dead and must be cleared.
    for (CTreeItem* below = &item; below != end; below = GetNextItem(below)) SetHandle(*below, nullptr);
}

// Setting the callbacks again makes the control ask OnGetDispInfo anew, which brings in a changed
// name or a button no longer needed. The item's picture is not refreshed here.
void CTreeWnd::UpdateRow(const CTreeItem& item) {
    if (!m_hWnd || !item.GetHandle()) return;
    TVITEMA row{};
    row.mask = TVIF_TEXT | TVIF_CHILDREN | TVIF_STATE;
    row.hItem = item.GetHandle();
    row.pszText = LPSTR_TEXTCALLBACKA;
    row.cChildren = I_CHILDRENCALLBACK;
    row.state = TickImageState(item);
    row.stateMask = TVIS_STATEIMAGEMASK;
    TreeView_SetItem(m_hWnd, &row);
}

UINT CTreeWnd::TickImageState(const CTreeItem& item) const {
    if (!m_ticks) return 0;
    const int first = item.m_flags.Has(ItemFlag::NotTickable) ? kLockedTickImage : kTickImage;
    // With picture 0 removed by the constructor, picture 3 of the bitmap stands at 2, and the tree
    // draws that for state 2. Hence the minus one.
    return INDEXTOSTATEIMAGEMASK(first + static_cast<int>(item.GetTick()) - 1);
}

// A null handle, as a hit test on empty space or a cleared selection gives, yields null.
CTreeItem* CTreeWnd::ItemOfRow(HTREEITEM handle) const {
    TVITEMA row{};
    row.mask = TVIF_PARAM;
    row.hItem = handle;
    return handle && TreeView_GetItem(m_hWnd, &row) ? reinterpret_cast<CTreeItem*>(row.lParam) : nullptr;
}

CTreeItem* CTreeWnd::ItemAt(POINT point, UINT parts) const {
    TVHITTESTINFO hit{point, 0, nullptr};
    TreeView_HitTest(m_hWnd, &hit);
    return hit.flags & parts ? ItemOfRow(hit.hItem) : nullptr;
}

void CTreeWnd::OpenBranch(CTreeItem& item) {
    const CWaitCursor wait;
    // While a closed item loads, it is not yet flagged Expanded, so ShowsChildrenOf holds back
    // rows for single children. InsertRows then makes them in one pass.
    LoadChildren(&item);
    item.m_flags.Set(ItemFlag::Expanded);
    if (item.GetHandle()) InsertRows(item);
    UpdateRow(item);
}

void CTreeWnd::ExpandItem(CTreeItem* item) {
    if (!item || !m_hWnd) return;
    CTreeItem* parent = item->GetParent();
    // Opens the ancestors from the top down, because an item gets its row only when its parent is
    // open.
    if (parent && !IsOpen(*parent)) ExpandItem(parent);
    // Done here, not left to OnItemExpanding, because TVM_EXPAND sends that notice only the first
    // time a row is expanded. The rows must exist before the control is told to expand.
    OpenBranch(*item);
    if (item->GetHandle()) TreeView_Expand(m_hWnd, item->GetHandle(), TVE_EXPAND);
}

void CTreeWnd::CollapseItem(CTreeItem* item) {
    if (!item || !item->GetHandle()) return;
    // TVE_COLLAPSE alone hides the rows below without deleting them, so their handles stay good.
    // The flag is cleared by hand, since a notice cannot be counted on.
    TreeView_Expand(m_hWnd, item->GetHandle(), TVE_COLLAPSE);
    item->m_flags.Clear(ItemFlag::Expanded);
}

void CTreeWnd::SelectItem(CTreeItem* item) {
    if (!m_hWnd) return;
    CTreeItem* parent = item ? item->GetParent() : nullptr;
    if (parent && !IsOpen(*parent)) ExpandItem(parent);
    // The mark goes to the nearest item, from this one upwards, that has a row. For a file in
    // folder "a" the row of "a" is marked, while the file itself becomes current.
    const CTreeItem* marked = host::FindAbove(item, [](const CTreeItem& above) { return above.GetHandle(); });
    const bool wasMoving = std::exchange(m_movingMark, true);
    TreeView_SelectItem(m_hWnd, marked ? marked->GetHandle() : nullptr);
    m_movingMark = wasMoving;
    MakeCurrent(item);
}

void CTreeWnd::SelectFirstQuietly() {
    // Setting the current item beforehand lets MakeCurrent find no change, so the parent window is
    // not told.
    SetCurrentItem(GetFirstItem());
    SelectItem(GetFirstItem());
}

void CTreeWnd::ClearSelection() {
    SelectItem(nullptr);
}

void CTreeWnd::MakeCurrent(CTreeItem* item) {
    // Set even if the current item stays the same, as after a right click on the marked row.
    SetContextItem(item);
    if (item == GetCurrentItem()) return;
    SetCurrentItem(item);
    // Must be set before ReportSelection, which waits while the parent window acts on the change.
    // A cleared selection is not reported.
    KSData.m_browseMode = CExchangeDocLevel::IsThisAgent(item) ? CKSData::kBrowseExchangeDocuments : 0;
    if (item) ReportSelection();
}

void CTreeWnd::ReportSelection() {
    ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), kTreeSelChange),
                   reinterpret_cast<LPARAM>(m_hWnd));
}

// The report list is a descendant of the window that holds the tree's pane.
void CTreeWnd::SendToPanes(UINT message, WPARAM wParam, LPARAM lParam) {
    if (CWnd* holder = CWnd::FromHandle(::GetParent(::GetParent(m_hWnd)))) {
        holder->SendMessageToDescendants(message, wParam, lParam);
    }
}

void CTreeWnd::ClearReportList() {
    if (m_hWnd && GetFirstItem()) SendToPanes(WM_DT_REFRESH_CHECKS, 0, 0);
}

void CTreeWnd::ToggleTick(CTreeItem* item) {
    if (!item || !m_ticks) return;
    // A ticked item loses its tick unless m_tickAgain is set; any other state turns into a full
    // tick.
    const bool untick = item->GetTick() == TickState::Ticked && !item->m_tickAgain;
    const TickState state = untick ? TickState::Unticked : TickState::Ticked;
    const VISELEM row = item->GetHandle();
    // Either hook can refuse, and then nothing has changed. OnMessageTreeSelected comes after the
    // new state is set, so it sees the result. For an item without a row the handle passed is
    // null.
    if (!CanItemBeSelected(row, item, state) || !OnMessageTreeSelect(row, item, state)) return;
    SetSelectionState(item, state);
    OnMessageTreeSelected(row, item);
    if (item->m_flags.Has(ItemFlag::Listed)) SendToPanes(WM_DT_REFRESH_CHECKS, reinterpret_cast<WPARAM>(item), TRUE);
}

CTreeItem* CTreeWnd::AddTreeItem(CTreeItem* parent, ItemType type, int image, CBitmap* bitmap, const CString& text) {
    auto item = std::make_unique<CTreeItem>(type, text);
    // The index of the added bitmap wins over the image number. Without a bitmap, or when adding
    // it fails with -1, the number is used.
    const int own = bitmap && bitmap->GetSafeHandle()
                        ? ImageList_AddMasked(m_itemImages, static_cast<HBITMAP>(bitmap->GetSafeHandle()), CLR_DEFAULT)
                        : -1;
    item->m_image = static_cast<TreeImage>(own >= 0 ? own : image);
    item->m_flags.Set(ItemFlag::Loaded);
    return AddItem(parent, std::move(item));
}

void CTreeWnd::ExpandOneLevel() {
    for (CTreeItem* top = GetFirstItem(); top; top = top->GetNextSibling()) ExpandItem(top);
}

void CTreeWnd::OnGetDispInfo(NMHDR* header, LRESULT* result) {
    TVITEMA& row = reinterpret_cast<NMTVDISPINFOA*>(header)->item;
    const auto& item = *reinterpret_cast<const CTreeItem*>(row.lParam);
    // The control gets the pointer, not a copy, so the string must outlive this call.
    if (row.mask & TVIF_TEXT) row.pszText = const_cast<char*>(item.GetShownName().GetString());
    if (row.mask & TVIF_CHILDREN) row.cChildren = MayHaveRows(item);
    *result = 0;
}

void CTreeWnd::OnItemExpanding(NMHDR* header, LRESULT* result) {
    const auto& change = *reinterpret_cast<NMTREEVIEWA*>(header);
    auto& item = *reinterpret_cast<CTreeItem*>(change.itemNew.lParam);
    // The notice comes before the control expands the row, so the rows made here are there in
    // time.
    if (change.action & TVE_EXPAND) {
        OpenBranch(item);
    } else {
        item.m_flags.Clear(ItemFlag::Expanded);
    }
    *result = 0;
}

void CTreeWnd::OnSelChanged(NMHDR* header, LRESULT* result) {
    if (!m_movingMark) MakeCurrent(ItemOfRow(reinterpret_cast<NMTREEVIEWA*>(header)->itemNew.hItem));
    *result = 0;
}

LRESULT CTreeWnd::OnButtonDown(WPARAM, LPARAM position) {
    const POINT point = PointOf(position);
    // TVHT_ONITEM covers the tick box too, so the box is tested first. Such a click is used up
    // here and does not reach the control's own handling.
    if (CTreeItem* item = ItemAt(point, TVHT_ONITEMSTATEICON)) {
        ::SetFocus(m_hWnd);
        SelectItem(item);
        ToggleTick(item);
        return 0;
    }
    // While a file is current its folder's row is marked, and the control sees no change in a click on that row.
    CTreeItem* item = ItemAt(point, TVHT_ONITEM);
    if (item && item->GetHandle() == TreeView_GetSelection(m_hWnd)) MakeCurrent(item);
    return Default();
}

// The menu follows when the button is released.
LRESULT CTreeWnd::OnRightButtonDown(WPARAM, LPARAM position) {
    ::SetFocus(m_hWnd);
    if (CTreeItem* item = ItemAt(PointOf(position), TVHT_ONITEM)) SelectItem(item);
    return 0;
}

LRESULT CTreeWnd::OnContextRequest(WPARAM, LPARAM position) {
    POINT point = PointOf(position);
    CTreeItem* item = GetCurrentItem();
    if (point.x == -1 && point.y == -1) {  // from the keyboard
        // With no row marked the rectangle stays zero, and the menu opens at the control's top
        // left corner.
        RECT row{};
        if (const HTREEITEM marked = TreeView_GetSelection(m_hWnd)) TreeView_GetItemRect(m_hWnd, marked, &row, TRUE);
        point = {row.left, row.bottom};
        ::ClientToScreen(m_hWnd, &point);
    } else {
        POINT client = point;
        ::ScreenToClient(m_hWnd, &client);
        // The hit test needs client coordinates, while the parent window is sent the screen
        // position.
        item = ItemAt(client, TVHT_ONITEM);
    }
    if (!item) return 0;
    // Makes the item current before the parent window builds its menu for it.
    SelectItem(item);
    // The library's own number for a right click, which its callers' tree panes were built to take.
    constexpr UINT kRightClick = WM_USER + 0x2C7;
    return ::SendMessageA(::GetParent(m_hWnd), kRightClick, reinterpret_cast<WPARAM>(item),
                          MAKELPARAM(point.x, point.y));
}

LRESULT CTreeWnd::OnCharacter(WPARAM character, LPARAM) {
    // Other characters go on to the control, which searches its rows by typed letters.
    if (character != ' ' || !m_ticks) return Default();
    ToggleTick(GetCurrentItem());
    return 0;
}

// The trees were list boxes once, and their users still clear the selection this way.
LRESULT CTreeWnd::OnListSetCurSel(WPARAM index, LPARAM) {
    // LB_SETCURSEL with -1 clears the selection; an index from 0 up is ignored.
    if (static_cast<int>(index) < 0) ClearSelection();
    return 0;
}

BOOL CXTreeWnd::Create(DWORD windowStyle, const RECT& rect, CWnd* parent, UINT id) {
    // Made without ticks, so ToggleTick does nothing in this tree.
    return CreateTree(false, windowStyle, rect, parent, id);
}

// TRUE means that the group was found; foundTape is empty if the tape was not. Without the group
// both outputs keep their old values. The index counts the top items ahead of the group, so the
// third group gives 2, the number ExpandGroup expects.
BOOL CTapeTreeWnd::FindGroupAndTape(const CString& group, int& groupIndex, const CString& tape,
                                    CString& foundTape) const {
    const CTreeItem* found = FindChild(nullptr, group);
    if (!found) return FALSE;
    groupIndex = 0;
    for (const CTreeItem* top = GetFirstItem(); top != found; top = top->GetNextSibling()) ++groupIndex;
    const CTreeItem* medium = FindChild(found, tape);
    foundTape = medium ? medium->m_name : CString();
    return TRUE;
}

void CTapeTreeWnd::ExpandGroup(int groupIndex) {
    CTreeItem* group = groupIndex >= 0 ? GetFirstItem() : nullptr;
    // An index past the end runs into null, and a negative one starts there; ExpandItem ignores
    // null.
    for (; group && groupIndex > 0; --groupIndex) group = group->GetNextSibling();
    ExpandItem(group);
}

void CTapeTreeWnd::SetCurSelItem(const CString& group, const CString& tape) {
    CTreeItem* found = FindChild(nullptr, group);
    CTreeItem* medium = found ? FindChild(found, tape) : nullptr;
    // Without the tape the group itself is selected, and an unknown group leaves the selection as
    // it was.
    if (found) SelectItem(medium ? medium : found);
}
