#pragma once

#include <map>

#include "framework/Dpi.h"
#include "framework/gdi/DC.h"
#include "framework/html/HtmlLayout.h"

// Measures and paints with GDI. An image's source is "TYPE/NAME" of a resource; nothing else is ever fetched.
class FW_API HtmlPainter : public HtmlMetrics {
public:
    HtmlPainter();
    virtual ~HtmlPainter();

    int TextWidth(std::wstring_view text, const HtmlFont& font) override;
    size_t FittingLength(std::wstring_view text, const HtmlFont& font, int width) override;
    int LineHeight(const HtmlFont& font) override { return FontFor(font).lineHeight; }
    CSize ImageSize(std::wstring_view source) override { return ImageFor(source).size; }

    // Images are drawn at this density: a picture made for 96 dpi is stretched, so that it fills the box that the
    // layout gives it once, rather than repeating in it.
    void SetDpi(int dpi);

    // Paints what lies in `area`, on white.
    void Paint(CDC& dc, const HtmlLayout& layout, const CRect& area);

private:
    struct Font {
        CFont font;
        int lineHeight = 0;
    };
    struct Image {
        CBitmap bitmap;
        CSize pictureSize;  // the bitmap's own
        CSize size;         // at the density of the display
    };

    const Font& FontFor(const HtmlFont& description);
    const Image& ImageFor(std::wstring_view source);
    void MeasureWith(const HtmlFont& font);
    void PaintImage(CDC& dc, const HtmlShape& shape);

    int m_dpi = kDesignDpi;
    std::map<HtmlFont, Font> m_fonts;
    std::map<std::wstring, Image, std::less<>> m_images;
    CDC m_measure;
    const Font* m_measuring = nullptr;
};
