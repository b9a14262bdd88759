/*
 * Keeps the state of an owner-drawn check list and answers mouse, keyboard and menu input. Box
 * clicks and the space key both end in ToggleRow, which spreads the change between a file group
 * and its files through CheckRow, the place where box, node flag and count of checked rows change
 * together. Messages that set colours or the state image list are noted in members on their way to
 * the control, because the drawing code reads those members. What concerns the dialog goes to the
 * parent window: the OK button's state and the discovery menu commands.
 */
#include "DT/agents/sql/CheckList.h"

#include <algorithm>

#include "DT/agents/machines/DiscoveryMenu.h"
#include "DT/agents/machines/MachineIds.h"
#include "DT/agents/sql/SqlIds.h"
#include "DT/agents/sql/SqlSelection.h"
#include "framework/App.h"

IMPLEMENT_DYNCREATE(CListCtrlEx, CListCtrl)

BEGIN_MESSAGE_MAP(CListCtrlEx, CListCtrl)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_SETCURSOR()
    ON_MESSAGE(LVM_SETIMAGELIST, &CListCtrlEx::OnSetImageList)
    ON_MESSAGE(LVM_SETTEXTCOLOR, &CListCtrlEx::OnSetTextColor)
    ON_MESSAGE(LVM_SETTEXTBKCOLOR, &CListCtrlEx::OnSetTextBkColor)
    ON_MESSAGE(LVM_SETBKCOLOR, &CListCtrlEx::OnSetBkColor)
    ON_COMMAND(ID_DISCOVERY_ADD, &CListCtrlEx::OnAutoDiscAdd)
    ON_COMMAND(ID_DISCOVERY_PROPERTIES, &CListCtrlEx::OnAutoDiscProps)
END_MESSAGE_MAP()

CListCtrlEx::CListCtrlEx() : m_checkCursor(CWinApp::LoadCursor(IDCUR_CHECK_BOX)) {}

// The two members are set before the window exists, so they hold for any message that arrives
// during creation.
BOOL CListCtrlEx::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, int checkListMode, bool contextMenu) {
    m_checkListMode = checkListMode;
    m_contextMenu = contextMenu;
    return CListCtrl::Create(style, rect, parent, id);
}

BOOL CListCtrlEx::PreCreateWindow(CREATESTRUCT& cs) {
    // The view type is a number in a two-bit field, not a flag: LVS_REPORT added to a caller's
    // LVS_LIST would still read as LVS_LIST. Owner drawing works in report view only.
    cs.style = (cs.style & ~LVS_TYPEMASK) | LVS_REPORT | LVS_OWNERDRAWFIXED;
    return CListCtrl::PreCreateWindow(cs);
}

int CListCtrlEx::GetCheck(int item) const {
    // The state image index is one-based, with 0 for none. A row with index 2 gives 2 - 1 = 1,
    // kCheckedPicture; a row without a state image gives -1.
    return static_cast<int>(GetItemState(item, LVIS_STATEIMAGEMASK) / INDEXTOSTATEIMAGEMASK(1)) - 1;
}

// Changes the picture only. The node's flag and the count of checked rows stay as they are, which
// is why CheckRow and code that fills the list update them separately.
void CListCtrlEx::SetCheck(int item, int check) {
    SetItemState(item, INDEXTOSTATEIMAGEMASK(check + 1), LVIS_STATEIMAGEMASK);
}

// A row is paired with its node by its data, not by counting: the list has nodes that no row shows.
tagSQLFILELIST* CListCtrlEx::NodeAt(int row) const {
    return m_checkListMode ? reinterpret_cast<tagSQLFILELIST*>(GetItemData(row)) : nullptr;
}

// Loops that walk down a group have no row limit of their own and stop when this returns false, so
// a row without a node must count as outside the group.
bool CListCtrlEx::IsInGroupOf(int row, const tagSQLFILELIST& node) const {
    const tagSQLFILELIST* other = NodeAt(row);
    return other != nullptr && InSameGroup(*other, node);
}

// Returns -1 when the file's group has no row of its own; ToggleRow then leaves the other rows
// alone.
int CListCtrlEx::FindGroupRow(const tagSQLFILELIST& file) const {
    for (int row = 0; row < GetItemCount(); ++row) {
        if (IsInGroupOf(row, file) && NodeAt(row)->kind == SqlFileKind::FileGroup) return row;
    }
    return -1;
}

// Relies on the files standing directly below their group's row: the walk ends at the first row of
// another group. A group without file rows counts as fully selected.
BOOL CListCtrlEx::AllChildrenSelected(const tagSQLFILELIST* group, int groupRow) const {
    for (int row = groupRow + 1; IsInGroupOf(row, *group); ++row) {
        if (!NodeAt(row)->selected) return FALSE;
    }
    return TRUE;
}

void CListCtrlEx::CheckRow(int row, bool check) {
    if (tagSQLFILELIST* node = NodeAt(row)) node->selected = check;
    // The flag is written in any case, but the count moves only when the picture changes, so
    // checking a checked row again does not count it twice.
    if ((GetCheck(row) == kCheckedPicture) == check) return;
    SetCheck(row, check);
    check ? IncrementSelectedItems() : DecrementSelectedItems();
}

// A group passes its new state down to its files. A file passes its state up: unchecking it
// unchecks the group, while checking it checks the group only when no file is left out. With A
// checked and B not, checking B also checks the group, and the count goes from 1 to 3; unchecking
// A then clears A and the group and leaves 1.
void CListCtrlEx::ToggleRow(int item) {
    const bool check = GetCheck(item) != kCheckedPicture;
    CheckRow(item, check);
    const tagSQLFILELIST* node = NodeAt(item);
    if (node != nullptr && node->kind == SqlFileKind::FileGroup) {
        for (int row = item + 1; IsInGroupOf(row, *node); ++row) CheckRow(row, check);
    } else if (const int groupRow = node != nullptr ? FindGroupRow(*node) : -1; groupRow >= 0) {
        if (!check || AllChildrenSelected(NodeAt(groupRow), groupRow)) CheckRow(groupRow, check);
    }
    if (m_checkListMode) GetParent()->EnableDlgItems({IDOK}, m_checkedRows != 0);
}

// The row whose check box is at the point, or -1.
int CListCtrlEx::CheckBoxAt(CPoint point) const {
    UINT flags = 0;
    const int row = HitTest(point, &flags);
    if (row < 0) return -1;
    // An owner-drawn list reports all parts of a row at once.
    const bool onBox = (flags & LVHT_ONITEM) == LVHT_ONITEM ? point.x < ItemRect(row, LVIR_ICON).left
                                                            : (flags & LVHT_ONITEMSTATEICON) != 0;
    return onBox ? row : -1;
}

// Fills textArea whenever the point hits a row, even if the result is FALSE; without a row it
// stays untouched.
BOOL CListCtrlEx::ClickedInSecondCol(POINT point, CRect& textArea) const {
    const int row = HitTest(point);
    if (row < 0) return FALSE;
    textArea = TextArea(row);
    return textArea.PtInRect(point);
}

void CListCtrlEx::OnLButtonDown(UINT, CPoint point) {
    Default();
    if (const int row = CheckBoxAt(point); row >= 0) ToggleRow(row);
}

void CListCtrlEx::OnKeyDown(UINT key, UINT, UINT) {
    const int row = GetNextItem(-1, LVNI_FOCUSED);
    if (key == VK_SPACE && row >= 0) {
        // The control does not see this key press, so it cannot act on the space a second time.
        ToggleRow(row);
    } else {
        Default();
    }
}

void CListCtrlEx::OnRButtonDown(UINT, CPoint) {
    Default();
    if (m_contextMenu) TrackDiscoveryMenu(*this);
}

void CListCtrlEx::OnAutoDiscAdd() {
    PostButtonClick(*GetParent(), IDC_DISCOVERY_ADD);
}

void CListCtrlEx::OnAutoDiscProps() {
    PostButtonClick(*GetParent(), IDC_DISCOVERY_PROPERTIES);
}

BOOL CListCtrlEx::OnSetCursor(CWnd*, UINT, UINT) {
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    // A pointer slightly left of or above the client area, on the border, is treated as being just
    // inside it.
    point = CPoint(point.x < 0 ? 1 : point.x, point.y < 0 ? 1 : point.y);
    if (CheckBoxAt(point) < 0 || GetColumnWidth(0) <= 0) return static_cast<BOOL>(Default());
    SetCursor(m_checkCursor);
    return TRUE;
}

BOOL CListCtrlEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHEADER*>(lParam);
    const bool tracking = header->hdr.code == HDN_BEGINTRACKA || header->hdr.code == HDN_BEGINTRACKW;
    // The cast is valid for header notifications only, so iItem is read last, after the code has
    // proved the type. TRUE in the result refuses the drag, which fixes the widths of the box and
    // picture columns.
    if (m_checkListMode && tracking && header->iItem < kFirstTextColumn) {
        *result = TRUE;
        return TRUE;
    }
    return CListCtrl::OnNotify(wParam, lParam, result);
}

// Rows are painted to the right edge of the window, beyond their last column, and need this width.
void CListCtrlEx::OnSize(UINT, int cx, int) {
    m_clientWidth = cx;
    Default();
}

LRESULT CListCtrlEx::OnSetImageList(WPARAM kind, LPARAM list) {
    int height = 0;
    if (kind == LVSIL_STATE &&
        !ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(list), &m_stateImageWidth, &height)) {
        m_stateImageWidth = 0;
    }
    return Default();
}

LRESULT CListCtrlEx::OnSetTextColor(WPARAM, LPARAM color) {
    m_textColor = static_cast<COLORREF>(color);
    return Default();
}

LRESULT CListCtrlEx::OnSetTextBkColor(WPARAM, LPARAM color) {
    m_textBackground = static_cast<COLORREF>(color);
    return Default();
}

LRESULT CListCtrlEx::OnSetBkColor(WPARAM, LPARAM color) {
    m_background = static_cast<COLORREF>(color);
    return Default();
}
