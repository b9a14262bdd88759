#pragma once

// The part of CSS that property pages use: rules for a tag, a ".class" or an "#id", with lengths in pixels.

#include <functional>
#include <map>
#include <optional>

#include "framework/Dpi.h"
#include "framework/Geometry.h"
#include "framework/html/HtmlNode.h"

struct HtmlFont {
    int size = 11;  // in pixels
    bool bold = false;
    bool underlined = false;

    friend auto operator<=>(const HtmlFont&, const HtmlFont&) = default;
};

struct HtmlStyle {
    // What an element hands down to its content.
    struct Inherited {
        HtmlFont font;
        COLORREF color = RGB(0, 0, 0);
        bool wraps = true;
        bool visible = true;
    } text;

    bool displayed = true;
    bool alignedToTop = false;
    std::optional<COLORREF> background;
    COLORREF borderColor = RGB(0, 0, 0);
    CRect border;  // a thickness for each side
    CRect padding;
    int width = 0;  // 0 lets the content decide
    int height = 0;
    bool fillsWidth = false;  // any percentage counts as 100
};

// Lengths are taken as written for 96 dpi and laid out at the density given; borders keep their thickness.
class FW_API HtmlStyleSheet {
public:
    explicit HtmlStyleSheet(int dpi = kDesignDpi) : m_dpi(dpi) {}

    // Later rules win over earlier ones of their kind.
    void Add(std::wstring_view css);
    // What the document itself has: the default font at the sheet's density.
    HtmlStyle RootStyle() const;
    HtmlStyle StyleOf(const HtmlNode& element, const HtmlStyle::Inherited& parent) const;

private:
    using Declaration = std::function<void(HtmlStyle&)>;

    int m_dpi;
    std::multimap<std::wstring, Declaration, std::less<>> m_rules;
};
