#include "framework/gdi/ImageList.h"

BOOL CImageList::Create(UINT bitmapId, int width, int grow, COLORREF mask) {
    CBitmap strip;
    if (!strip.LoadBitmap(bitmapId) || width <= 0) return FALSE;
    const CSize size = strip.GetSize();
    return Create(width, size.cy, ILC_COLOR24 | ILC_MASK, size.cx / width, grow) && Add(&strip, mask) >= 0;
}

int CImageList::AddBitmap(UINT bitmapId, COLORREF mask) {
    CBitmap images;
    return images.LoadBitmap(bitmapId) ? Add(&images, mask) : -1;
}
