/*
 * Derives fonts from existing ones by editing their LOGFONT, and loads, creates and measures
 * bitmaps; results go through Attach, which releases the object held before.
 */
#include "framework/gdi/GdiObjects.h"

#include "framework/Dpi.h"
#include "framework/Resources.h"
#include "framework/gdi/DC.h"

BOOL CFont::CreateVariant(HFONT base, int weight, bool underline) {
    LOGFONT font{};
    if (!::GetObject(base ? base : ::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font)) return FALSE;
    font.lfWeight = weight;
    font.lfUnderline = underline;
    return CreateFontIndirect(&font);
}

BOOL CFont::CreateForDpi(HFONT base, int dpi) {
    LOGFONT font{};
    if (!::GetObject(base, sizeof font, &font)) return FALSE;
    // The sign survives scaling: a negative height means character height, a positive one cell
    // height. A zero width still leaves the choice to the font mapper.
    font.lfHeight = ScaleForDpi(font.lfHeight, dpi);
    font.lfWidth = ScaleForDpi(font.lfWidth, dpi);
    return CreateFontIndirect(&font);
}

BOOL CBitmap::LoadBitmap(LPCSTR name) {
    return Attach(::LoadBitmap(AfxFindResourceHandle(name, RT_BITMAP), name));
}

BOOL CBitmap::CreateCompatibleBitmap(const CDC* dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc->GetSafeHdc(), width, height));
}

CSize CBitmap::GetSize() const {
    // Zeroed, so that the size is empty when there is no bitmap to ask.
    BITMAP bitmap{};
    GetBitmap(&bitmap);
    return {bitmap.bmWidth, bitmap.bmHeight};
}
