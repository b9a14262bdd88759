/*
 * Builds image lists from bitmap strips in which the images stand side by side, with one colour as
 * the transparent one. The plain Create adds the strip as it is; the one with a cell first copies
 * the images into a wider strip.
 */
#include "framework/gdi/ImageList.h"

#include <algorithm>

#include "framework/gdi/GdiObjects.h"

BOOL CImageList::Create(UINT bitmapId, int width, int grow, COLORREF mask) {
    CBitmap strip;
    if (!strip.LoadBitmap(bitmapId) || width <= 0) return FALSE;
    const CSize size = strip.GetSize();
    return Create(width, size.cy, ILC_COLOR24 | ILC_MASK, size.cx / width, grow) && Add(&strip, mask) >= 0;
}

BOOL CImageList::Create(UINT bitmapId, int width, CSize cell, int grow, COLORREF mask) {
    CBitmap strip;
    if (!strip.LoadBitmap(bitmapId) || width <= 0) return FALSE;
    const CSize size = strip.GetSize();
    // Rounds down: a strip of 70 pixels with images of 16 gives 4, and the last 6 pixels are
    // dropped.
    const int count = size.cx / width;
    cell = {std::max<LONG>(cell.cx, width), std::max(cell.cy, size.cy)};

    CClientDC screen{nullptr};
    CDC source;
    CDC target;
    CBitmap cells;
    if (!source.CreateCompatibleDC(&screen) || !target.CreateCompatibleDC(&screen) ||
        !cells.CreateCompatibleBitmap(&screen, count * cell.cx, cell.cy))
        return FALSE;
    {
        // The block ends these selections before the cells go to Add, which needs a bitmap that no
        // context has selected.
        const ScopedSelection from{source, strip};
        const ScopedSelection to{target, cells};
        // The room around the images gets the mask colour and so becomes transparent.
        target.FillSolidRect(0, 0, count * cell.cx, cell.cy, mask);
        // An image 16 pixels wide in a cell of 24 is set in by 4.
        const CPoint inset{(cell.cx - width) / 2, (cell.cy - size.cy) / 2};
        for (int index = 0; index < count; ++index)
            target.BitBlt(index * cell.cx + inset.x, inset.y, width, size.cy, &source, index * width, 0, SRCCOPY);
    }
    return Create(cell.cx, cell.cy, ILC_COLOR24 | ILC_MASK, count, grow) && Add(&cells, mask) >= 0;
}

int CImageList::AddBitmap(UINT bitmapId, COLORREF mask) {
    CBitmap images;
    return images.LoadBitmap(bitmapId) ? Add(&images, mask) : -1;
}
