/*
 * Paints the rows of the check list and widens the repainted area where the control's own would be
 * too small. DrawItem works in layers: background, pictures, label, further columns, and last the
 * focus frame. The background step also sets the text colours in the device context that the later
 * steps draw with, so it has to come first. Texts are cut to their column by MakeShortString
 * before they are drawn. The paint and focus handlers draw nothing themselves; they invalidate
 * areas that come back through DrawItem.
 */
#include <algorithm>

#include "DT/agents/sql/CheckList.h"
#include "DT/platform/Console.h"
#include "framework/Dpi.h"
#include "framework/ScopeExit.h"

namespace {

// Sizes at 96 dpi. The pictures have no larger versions and keep their size; the room around them and the texts grows.
constexpr int kCheckBoxInset = 4;
constexpr int kCheckBoxArea = 24;
constexpr int kLabelInset = 5;
constexpr int kLabelAreaInset = 6;
constexpr int kColumnInset = 10;
constexpr int kPictureInset = 3;
// DT_NOPREFIX shows an '&' in a name as it is instead of underlining the next letter. DT_NOCLIP
// means that nothing here cuts an overlong text, so it must be shortened beforehand.
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP;

void Fill(HDC dc, const RECT& area, COLORREF color) {
    const CBrush brush(color);
    FillRect(dc, &area, brush);
}

int WidthOf(HDC dc, std::string_view text) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// Where a picture of the list stands in a row that may be taller than it.
int PictureTop(HIMAGELIST pictures, const RECT& row) {
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(pictures, &width, &height);
    // A picture 16 high in a row from 40 to 60 starts at 40 + (20 - 16) / 2 = 42. In a row lower
    // than the picture the offset stays 0, so the picture starts at the row's top and not above
    // it.
    return row.top + std::max<int>((row.bottom - row.top - height) / 2, 0);
}

// The two sets of constants do not match: LVCFMT_RIGHT has the value of DT_CENTER and the reverse,
// so the format cannot be passed straight on. The mask removes the other format bits first.
UINT AlignmentOf(int columnFormat) {
    switch (columnFormat & LVCFMT_JUSTIFYMASK) {
        case LVCFMT_RIGHT: return DT_RIGHT;
        case LVCFMT_CENTER: return DT_CENTER;
        default: return DT_LEFT;
    }
}

}  // namespace

// Cuts the text from its end until it and the dots fit. The first character is kept however narrow
// the column is, so the result can still be too wide. A text that fits comes back unchanged, and
// DrawColumns compares the two to learn whether it was cut.
CString CListCtrlEx::MakeShortString(CDC* dc, const CString& text, int columnWidth, int offset) {
    constexpr char kDots[] = "...";
    // At 96 dpi a column 60 wide gives DrawColumns a cell of 50 and an offset of 20, which leaves
    // room for 50 - 20 + 10 = 40.
    const int room = columnWidth - offset + ScaleForDpi(kColumnInset, ::WindowFromDC(dc->GetSafeHdc()));
    if (text.IsEmpty() || WidthOf(dc->GetSafeHdc(), text) <= room) return text;

    const int dotsWidth = WidthOf(dc->GetSafeHdc(), {kDots, sizeof kDots});
    // A character may take more than one byte, so the loop's lower limit is the size of the first
    // character and not 1.
    const size_t firstCharacter = CharacterSize(text, 0);
    std::string_view start = text;
    while (start.size() > firstCharacter) {
        start = ClipText(start, start.size() - 1);
        if (WidthOf(dc->GetSafeHdc(), start) + dotsWidth <= room) break;
    }
    return CString(start) + kDots;
}

CRect CListCtrlEx::ItemRect(int row, UINT part) const {
    CRect rect;
    GetItemRect(row, &rect, part);
    return rect;
}

// Everything right of the first two columns. Selection, focus frame and ClickedInSecondCol share
// this area, so what looks selected is also what reacts.
CRect CListCtrlEx::TextArea(int row) const {
    CRect area = ItemRect(row, LVIR_BOUNDS);
    area.left += GetColumnWidth(0) + GetColumnWidth(1);
    return area;
}

void CListCtrlEx::DrawItem(DRAWITEMSTRUCT* drawn) {
    LVITEM item{};
    item.mask = LVIF_IMAGE | LVIF_STATE;
    item.iItem = static_cast<int>(drawn->itemID);
    // All state bits are requested, because the pictures also depend on the cut and overlay bits.
    item.stateMask = ~0u;
    if (!GetItem(&item)) return;

    // Later steps change colours and background mode, and DrawColumns selects a bold font that it
    // never takes out again. Restoring the saved state on exit undoes all of this before the next
    // row is drawn.
    const int savedState = SaveDC(drawn->hDC);
    CDC dc(drawn->hDC);
    const ScopeExit restore{[&] { RestoreDC(drawn->hDC, savedState); }};

    const bool focused = ::GetFocus() == m_hWnd;
    // Without the focus a selection shows only under LVS_SHOWSELALWAYS, whereas a drop target is
    // highlighted in either case.
    const bool showsSelection = focused || (GetStyle() & LVS_SHOWSELALWAYS) != 0;
    const bool selected = (showsSelection && (item.state & LVIS_SELECTED) != 0) || (item.state & LVIS_DROPHILITED) != 0;
    DrawBackground(drawn->hDC, item.iItem, selected, focused);
    DrawPictures(drawn->hDC, item, selected);
    DrawLabel(dc, item.iItem);
    if (const tagSQLFILELIST* node = NodeAt(item.iItem)) DrawColumns(dc, item.iItem, *node);
    if (focused && (item.state & LVIS_FOCUSED) != 0) {
        const CRect area = TextArea(item.iItem);
        // DrawFocusRect inverts the pixels it finds, so it has to come after everything else in
        // the row.
        DrawFocusRect(drawn->hDC, &area);
    }
}

// Also sets the colours of the row's texts.
void CListCtrlEx::DrawBackground(HDC dc, int row, bool selected, bool focused) const {
    const CRect bounds = ItemRect(row, LVIR_BOUNDS);
    // With columns ending at 580 in a window 640 wide the fill goes on to 640; a row wider than
    // the window keeps its own edge.
    const LONG right = std::max<LONG>(bounds.right, m_clientWidth);
    Fill(dc, {ItemRect(row, LVIR_LABEL).left + ScaleForDpi(kLabelAreaInset, m_hWnd), bounds.top, right, bounds.bottom},
         m_textBackground);
    Fill(dc, {bounds.left, bounds.top, bounds.left + ScaleForDpi(kCheckBoxArea, m_hWnd), bounds.bottom},
         m_textBackground);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, m_textColor);
    // An unselected row is finished here. A selected one gets the highlight colours with the focus
    // and the button colours without it.
    if (!selected) return;
    ::SetTextColor(dc, GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    ::SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    Fill(dc, TextArea(row), GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
}

void CListCtrlEx::DrawPictures(HDC dc, const LVITEM& item, bool selected) const {
    const CRect bounds = ItemRect(item.iItem, LVIR_BOUNDS);
    const HIMAGELIST states = GetImageList(LVSIL_STATE);
    // The check value doubles as the index into the state image list, and -1 means that the row
    // has no box. A first column of width 0 hides the box as well.
    if (const int check = GetCheck(item.iItem); check >= 0 && states != nullptr && GetColumnWidth(0) > 0) {
        ImageList_Draw(states, check, dc, bounds.left + ScaleForDpi(kCheckBoxInset, m_hWnd), PictureTop(states, bounds),
                       ILD_TRANSPARENT);
    }

    const HIMAGELIST pictures = GetImageList(LVSIL_SMALL);
    if (pictures == nullptr || bounds.Width() <= 1) return;
    const bool cut = (item.state & LVIS_CUT) != 0;
    // Cut and selected pictures are blended by half: a cut one with the background, so that it
    // fades, a selected one with the highlight colour. The overlay bits of the item state sit
    // where the drawing style expects them and pass through unshifted.
    const UINT style = ILD_TRANSPARENT | (cut || selected ? ILD_BLEND50 : 0) | (item.state & LVIS_OVERLAYMASK);
    const CRect icon = ItemRect(item.iItem, LVIR_ICON);
    // A size of 0 draws the picture at the list's own size.
    ImageList_DrawEx(pictures, item.iImage, dc, icon.left, icon.top, 0, 0, m_background,
                     cut ? m_background : GetSysColor(COLOR_HIGHLIGHT), style);
}

void CListCtrlEx::DrawLabel(CDC& dc, int row) const {
    CRect label = ItemRect(row, LVIR_LABEL);
    label.right -= m_stateImageWidth;
    const int inset = ScaleForDpi(kLabelInset, m_hWnd);
    const CString text = MakeShortString(&dc, GetItemText(row, 0), label.Width(), inset);
    InflateRect(&label, -inset, 0);
    DrawTextA(dc.GetSafeHdc(), text, -1, &label, DT_LEFT | kTextFormat);
}

void CListCtrlEx::DrawColumns(CDC& dc, int row, const tagSQLFILELIST& node) const {
    const bool group = node.kind == SqlFileKind::FileGroup;
    // The font must be selected before any text is measured, since bold text is wider and would
    // otherwise be cut too late.
    if (group) SelectObject(dc.GetSafeHdc(), KSData.GetBoldDialogFont());
    // The picture of the kind stands in the second column, which begins where the column of ticks ends.
    if (const HIMAGELIST states = GetImageList(LVSIL_STATE)) {
        const CRect bounds = ItemRect(row, LVIR_BOUNDS);
        const int left = bounds.left + GetColumnWidth(0) + ScaleForDpi(kPictureInset, m_hWnd);
        ImageList_Draw(states, group ? kGroupPicture : kFilePicture, dc.GetSafeHdc(), left,
                       PictureTop(states, ItemRect(row, LVIR_LABEL)), ILD_TRANSPARENT);
    }

    const CRect area = TextArea(row);
    LONG edge = area.left;
    const int inset = ScaleForDpi(kColumnInset, m_hWnd);
    LVCOLUMN column{};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    // The loop ends when GetColumn finds no further column. The edge moves on before the next
    // column is read, so it still adds the width just drawn: from 70, a column of 150 moves it to
    // 220, and at 96 dpi the cells start at 80 and 230.
    for (int index = kFirstTextColumn; GetColumn(index, &column); ++index, edge += column.cx) {
        CRect cell(edge + inset, area.top, edge + column.cx, area.bottom);
        const CString whole = GetItemText(row, index);
        const CString text = MakeShortString(&dc, whole, cell.Width(), 2 * inset);
        InflateRect(&cell, -inset, 0);
        // A shortened text is always drawn from the left, whatever the column's alignment, as only
        // its start is left.
        DrawTextA(dc.GetSafeHdc(), text, -1, &cell, (text == whole ? AlignmentOf(column.fmt) : DT_LEFT) | kTextFormat);
    }
}

// The control repaints a row up to its last column only, and ours reach the right edge.
void CListCtrlEx::OnPaint() {
    CRect update;
    const CRect firstRow = ItemRect(0, LVIR_BOUNDS);
    if (GetItemCount() > 0 && firstRow.right < m_clientWidth && GetUpdateRect(m_hWnd, &update, FALSE)) {
        // The area is stretched to include the last pixel of the row itself, so the control finds
        // the row in need of painting. With rows ending at 580 and a window 640 wide, an update
        // from 600 becomes 579 to 640. This has to happen before Default, where the painting takes
        // place.
        update.left = std::min(update.left, firstRow.right - 1);
        update.right = m_clientWidth;
        InvalidateRect(&update, FALSE);
    }
    Default();
}

void CListCtrlEx::OnSetFocus(CWnd* previous) {
    Default();
    if (previous == nullptr) RepaintSelectedItems();
}

void CListCtrlEx::OnKillFocus(CWnd* next) {
    Default();
    // Focus that moves to a child of the list does not count as leaving it.
    if (next == nullptr || !IsChild(next)) RepaintSelectedItems();
}

void CListCtrlEx::RepaintSelectedItems() {
    std::vector<int> rows;
    if ((GetStyle() & LVS_SHOWSELALWAYS) == 0) rows = CListCtrl::GetSelectedItems();
    // A row that is both selected and focused may be listed twice; invalidating the same area
    // again changes nothing.
    if (const int focusedRow = GetNextItem(-1, LVNI_FOCUSED); focusedRow >= 0) rows.push_back(focusedRow);
    for (const int row : rows) {
        CRect area = ItemRect(row, LVIR_BOUNDS);
        area.left = ItemRect(row, LVIR_LABEL).left;
        InvalidateRect(&area, FALSE);
    }
    UpdateWindow();
}
