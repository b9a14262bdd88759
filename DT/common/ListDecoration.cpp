/*
 * Draws what the report lists share: sort arrows in the header, and a message in place of rows.
 * The arrows are two images in one strip, picked by index, and the list's header needs the image
 * list from LoadSortArrows before ShowSortArrow can show them.
 */
#include "DT/common/ListDecoration.h"

#include "DT/common/ListDecorationIds.h"
#include "DT/platform/ServerInfo.h"
#include "framework/Dpi.h"
#include "framework/controls/ListCtrl.h"

namespace {

// The arrows have no larger version and keep their size; the header leaves room for them as they are.
constexpr int kArrowWidth = 9;
// Pixels of this colour become transparent.
constexpr COLORREF kArrowMask = RGB(255, 0, 255);
constexpr int kDescendingArrow = 0;
constexpr int kAscendingArrow = 1;
constexpr int kNoArrow = -1;

void SetArrow(HWND header, int column, int image) {
    constexpr int kArrowFormat = HDF_IMAGE | HDF_BITMAP_ON_RIGHT;
    HDITEM item{};
    item.mask = HDI_FORMAT;
    // Fails for a column that the header lacks, such as -1 when nothing was sorted before.
    if (!Header_GetItem(header, column, &item)) return;

    // Clears the old arrow but keeps the column's alignment bits.
    item.fmt = (item.fmt & ~kArrowFormat) | HDF_STRING;
    if (image != kNoArrow) {
        item.mask |= HDI_IMAGE;
        item.fmt |= kArrowFormat;
        item.iImage = image;
    }
    Header_SetItem(header, column, &item);
}

}  // namespace

CImageList LoadSortArrows() {
    CImageList arrows;
    arrows.Create(IDB_SORT_ARROWS, kArrowWidth, 2, kArrowMask);
    return arrows;
}

void ShowSortArrow(const CListCtrl& list, int previousColumn, int column, bool ascending) {
    // With the same column the second call alone turns the arrow, as it replaces the image.
    if (previousColumn != column) SetArrow(list.GetHeader(), previousColumn, kNoArrow);
    SetArrow(list.GetHeader(), column, ascending ? kAscendingArrow : kDescendingArrow);
}

void SupplyText(char* buffer, int size, const CString& text) {
    if (buffer && size > 0) CopyText({buffer, static_cast<size_t>(size)}, text);
}

void DrawListMessage(CDC& dc, CRect area, const CString& message, COLORREF textColor, COLORREF background) {
    const int state = dc.SaveDC();
    dc.FillSolidRect(&area, background);
    dc.SetTextColor(textColor);
    dc.SetBkColor(background);
    // The system keeps its stock fonts at their size for 96 dpi.
    const int stock = KSVctlGetLanguageId() == LanguageId::Japanese ? SYSTEM_FONT : ANSI_VAR_FONT;
    CFont font;
    font.CreateForDpi(static_cast<HFONT>(::GetStockObject(stock)), DpiOf(::WindowFromDC(dc)));
    dc.SelectObject(&font);
    dc.DrawText(message, &area, DT_CENTER | DT_WORDBREAK | DT_NOCLIP | DT_NOPREFIX);
    // Takes the local font out of the DC before it is destroyed.
    dc.RestoreDC(state);
}
