#include "framework/gdi/GdiObjects.h"

#include "framework/Resources.h"
#include "framework/String.h"
#include "framework/gdi/DC.h"

BOOL CFont::CreatePointFont(int tenthsOfPoint, LPCSTR faceName) {
    constexpr int kTenthsOfPointPerInch = 720;
    const CClientDC screen(nullptr);
    LOGFONT font{};
    font.lfHeight = -MulDiv(tenthsOfPoint, screen.GetDeviceCaps(LOGPIXELSY), kTenthsOfPointPerInch);
    font.lfCharSet = DEFAULT_CHARSET;
    CopyText(font.lfFaceName, faceName);
    return CreateFontIndirect(&font);
}

BOOL CFont::CreateVariant(HFONT base, int weight, bool underline) {
    LOGFONT font{};
    if (!::GetObject(base ? base : ::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font)) return FALSE;
    font.lfWeight = weight;
    font.lfUnderline = underline;
    return CreateFontIndirect(&font);
}

BOOL CBitmap::LoadBitmap(LPCSTR name) {
    return Attach(::LoadBitmap(AfxFindResourceHandle(name, RT_BITMAP), name));
}

BOOL CBitmap::CreateCompatibleBitmap(const CDC* dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc->GetSafeHdc(), width, height));
}

CSize CBitmap::GetSize() const {
    BITMAP bitmap{};
    GetBitmap(&bitmap);
    return {bitmap.bmWidth, bitmap.bmHeight};
}
