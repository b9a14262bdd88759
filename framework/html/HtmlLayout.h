#pragma once

// Turns a document into a list of things to paint: blocks, nested tables with automatic column widths, wrapped lines.

#include "framework/html/HtmlStyle.h"

// What the layout needs to know of the device.
class HtmlMetrics {
public:
    virtual int TextWidth(std::wstring_view text, const HtmlFont& font) = 0;
    // How many characters from the start fit into the width.
    virtual size_t FittingLength(std::wstring_view text, const HtmlFont& font, int width) = 0;
    virtual int LineHeight(const HtmlFont& font) = 0;
    // Empty for an image that does not exist.
    virtual CSize ImageSize(std::wstring_view source) = 0;

protected:
    ~HtmlMetrics() = default;
};

struct HtmlShape {
    enum class Kind { Fill, Tiles, Image, Text };

    Kind kind;
    CRect rect;
    std::wstring content;  // the text, or the image's source
    COLORREF color = 0;
    HtmlFont font;
    std::wstring link;  // the target of the link that it is part of
};

struct HtmlLayout {
    std::vector<HtmlShape> shapes;  // in painting order
    CSize size;                     // wider than asked for when the content cannot be made narrower
};

FW_API HtmlLayout LayOutHtml(const HtmlNode& document, const HtmlStyleSheet& styles, HtmlMetrics& metrics, int width);
