/*
 * Reads a small subset of CSS and works out the style of an element. Each declaration is compiled
 * into a function that sets one property of an HtmlStyle, with lengths already scaled to the
 * sheet's density. Add files these functions in m_rules under their selector; StyleOf starts from
 * what the parent passes on and runs the matching ones over it, from general to specific.
 * RootStyle supplies the values at the top of that chain.
 */
#include "framework/html/HtmlStyle.h"

#include <algorithm>

namespace {

using Text = std::wstring_view;
using Declaration = std::function<void(HtmlStyle&)>;

constexpr Text kSpace = L" \t\r\n";

// The trimmed, non-empty pieces between the separators.
std::vector<Text> Split(Text text, Text separators) {
    // The pieces are views into `text` and must not outlive it.
    std::vector<Text> pieces;
    while (!text.empty()) {
        Text piece = text.substr(0, text.find_first_of(separators));
        text.remove_prefix(std::min(piece.size() + 1, text.size()));
        // A piece of nothing but spaces finds npos here, is emptied by the minimum and then
        // dropped.
        piece.remove_prefix(std::min(piece.find_first_not_of(kSpace), piece.size()));
        if (!piece.empty()) pieces.push_back(piece.substr(0, piece.find_last_not_of(kSpace) + 1));
    }
    return pieces;
}

// Bounded, so that no page can overflow the layout's sums.
int Pixels(Text value) {
    constexpr long kLargest = 2000;
    // Reading stops at the first character that is no digit, so units are ignored: "12px" gives
    // 12, "auto" 0. Negative numbers become 0, and huge ones 2000, before any scaling.
    return value.empty() ? 0 : std::clamp(std::wcstol(std::wstring{value}.c_str(), nullptr, 10), 0L, kLargest);
}

COLORREF Color(Text value) {
    // Without a "#", npos + 1 wraps to 0 and the whole value is read.
    const std::wstring digits{value.substr(value.find(L'#') + 1)};
    const unsigned long rgb = std::wcstoul(digits.c_str(), nullptr, 16);
    // RGB keeps the low byte of each argument: for "#ff8000" the second is 0xff80, which leaves
    // 0x80.
    return RGB(rgb >> 16, rgb >> 8, rgb);
}

// A length written for 96 dpi, at the density of the sheet.
int Length(Text value, int dpi) {
    return ScaleForDpi(Pixels(value), dpi);
}

// One to four lengths, clockwise from the top; a thickness is not scaled, so `dpi` is 96 for one.
CRect Sides(Text value, int dpi) {
    const std::vector<Text> lengths = Split(value, kSpace);
    const auto side = [&](size_t index, int fallback) {
        return index < lengths.size() ? Length(lengths[index], dpi) : fallback;
    };
    const int top = side(0, 0);
    const int right = side(1, top);
    // CRect wants left, top, right, bottom. "1 2 3" gives top 1, right 2, bottom 3, and left falls
    // back to right, 2.
    return {side(3, right), top, right, side(2, top)};
}

void SetWidth(HtmlStyle& style, Text value, int dpi) {
    // Both fields are written each time, so a later width fully replaces an earlier one. An empty
    // value leaves no width and no filling.
    style.fillsWidth = value.ends_with(L'%');
    style.width = style.fillsWidth ? 0 : Length(value, dpi);
}

// The value is read here, once; the result applies it. Null for a property that we do not know.
Declaration Compile(Text name, Text value, int dpi) {
    using S = HtmlStyle;
    if (name == L"color") return [v = Color(value)](S& s) { s.text.color = v; };
    // At least 1, because GDI takes a font height of 0 as a request for its default size.
    if (name == L"font-size") return [v = std::max(Length(value, dpi), 1)](S& s) { s.text.font.size = v; };
    // Any other value switches the property off, so a rule can also undo what was inherited. The
    // same holds for the keywords below.
    if (name == L"font-weight") return [v = value == L"bold"](S& s) { s.text.font.bold = v; };
    if (name == L"text-decoration") return [v = value == L"underline"](S& s) { s.text.font.underlined = v; };
    if (name == L"white-space") return [v = value != L"nowrap"](S& s) { s.text.wraps = v; };
    if (name == L"visibility") return [v = value != L"hidden"](S& s) { s.text.visible = v; };
    if (name == L"display") return [v = value != L"none"](S& s) { s.displayed = v; };
    if (name == L"vertical-align") return [v = value == L"top"](S& s) { s.alignedToTop = v; };
    if (name == L"background-color") return [v = Color(value)](S& s) { s.background = v; };
    if (name == L"border-color") return [v = Color(value)](S& s) { s.borderColor = v; };
    if (name == L"border-width") return [v = Sides(value, kDesignDpi)](S& s) { s.border = v; };
    if (name == L"padding") return [v = Sides(value, dpi)](S& s) { s.padding = v; };
    if (name == L"height") return [v = Length(value, dpi)](S& s) { s.height = v; };
    // The value is copied, since the function runs long after the style text that the view points
    // into is gone.
    if (name == L"width") return [v = std::wstring{value}, dpi](S& s) { SetWidth(s, v, dpi); };
    return nullptr;
}

std::vector<Declaration> CompileAll(Text declarations, int dpi) {
    std::vector<Declaration> compiled;
    for (const Text declaration : Split(declarations, L";")) {
        const std::vector<Text> halves = Split(declaration, L":");
        // A declaration with a second colon splits into three parts and is dropped, like one with
        // an unknown property.
        if (Declaration apply = halves.size() == 2 ? Compile(halves[0], halves[1], dpi) : nullptr) {
            compiled.push_back(std::move(apply));
        }
    }
    return compiled;
}

std::wstring WithoutComments(Text css) {
    std::wstring plain{css};
    for (size_t start = 0; (start = plain.find(L"/*", start)) != Text::npos;) {
        const size_t end = plain.find(L"*/", start);
        // An unclosed comment removes the rest. `start` stays put, so the search goes on in the
        // text that has moved up.
        plain.erase(start, end == Text::npos ? end : end + 2 - start);
    }
    return plain;
}

}  // namespace

void HtmlStyleSheet::Add(Text css) {
    // The rules below are views into this string, so it has to live until the loop ends.
    const std::wstring plain = WithoutComments(css);
    for (const Text rule : Split(plain, L"}")) {
        const size_t brace = rule.find(L'{');
        if (brace == Text::npos) continue;
        for (const Declaration& declaration : CompileAll(rule.substr(brace + 1), m_dpi)) {
            // Selectors are stored as written and matched as whole keys; StyleOf builds such keys
            // from a tag, ".class" or "#id".
            for (const Text selector : Split(rule.substr(0, brace), L",")) m_rules.emplace(selector, declaration);
        }
    }
}

HtmlStyle HtmlStyleSheet::RootStyle() const {
    HtmlStyle style;
    // Scaled only here: children inherit a size already in device pixels, and scaling it again
    // would make it grow with each level.
    style.text.font.size = ScaleForDpi(style.text.font.size, m_dpi);
    return style;
}

HtmlStyle HtmlStyleSheet::StyleOf(const HtmlNode& element, const HtmlStyle::Inherited& parent) const {
    // Only the inherited part comes from the parent; width, padding, background and the like start
    // from their defaults.
    HtmlStyle style{parent};
    if (element.Tag() == L"b") style.text.font.bold = true;
    if (element.HasAttribute(L"nowrap")) style.text.wraps = false;
    SetWidth(style, element.Attribute(L"width"), m_dpi);
    style.height = Length(element.Attribute(L"height"), m_dpi);

    const auto applyRules = [&](Text prefix, Text name) {
        // Without this an element with no class would look up the bare key ".".
        if (name.empty()) return;
        const auto [first, last] = m_rules.equal_range(std::wstring{prefix}.append(name));
        for (auto rule = first; rule != last; ++rule) rule->second(style);
    };
    // Later steps overwrite earlier ones: attributes, tag, class, id, then the element's own
    // style. With width="50" and a rule td {width: 10px}, a cell gets 10, scaled. The class
    // attribute is looked up whole, not word by word.
    applyRules(L"", element.Tag());
    applyRules(L".", element.Attribute(L"class"));
    applyRules(L"#", element.Attribute(L"id"));
    for (const Declaration& apply : CompileAll(element.Attribute(L"style"), m_dpi)) apply(style);
    return style;
}
