/*
 * Turns an HTML tree into a flat list of positioned shapes in two passes. BoxBuilder makes a tree
 * of boxes and gives each a least and a wanted width from its content; Placer then goes down that
 * tree with the width available, wraps lines, shares out table columns and adds up heights. The
 * list is in painting order, later shapes over earlier ones. A box's height is known only after
 * its content is placed, so backgrounds and borders are inserted beneath shapes that are already
 * there, and this moves the indexes of those that follow.
 */
#include "framework/html/HtmlLayout.h"

#include <algorithm>
#include <numeric>

namespace {

using Text = std::wstring_view;

// Elements outside this list are treated as inline, so their content joins the box around them.
constexpr Text kBlocks[] = {L"html", L"body", L"div", L"p", L"table", L"tr", L"td"};
constexpr Text kUnseen[] = {L"head", L"script", L"style", L"title", L"link", L"meta", L"iframe"};
constexpr int kNarrowestText = 24;  // words longer than a line are broken, so any text fits into this
// Caps measured widths, so that sums over a row of columns stay far within an int.
constexpr int kWidest = 1 << 16;
constexpr int kMostColumns = 64;

// A stretch of text in one style, an image, or a line break.
struct Run {
    enum class Kind { Text, Image, Break };

    Kind kind;
    std::wstring content;
    HtmlStyle::Inherited style;
    // A view into the document, copied only when a shape is made, so the nodes must outlive the
    // boxes.
    Text link;
    CSize size;
};

// `least` is the narrowest width that the content can take, `wanted` the one at which no line has
// to wrap. `wanted` must not be below `least`, because ColumnWidths shares out the difference.
struct Widths {
    int least = 0;
    int wanted = 0;
    bool fixed = false;
    bool fills = false;
};

// A block element, or (without an element) the lines between two blocks.
struct Box {
    const HtmlNode* element = nullptr;
    HtmlStyle style;
    std::vector<Box> children;
    std::vector<Run> runs;
    std::vector<Widths> columns;  // of a table
    Widths widths;                // border and padding included

    bool Is(Text tag) const { return element != nullptr && element->Tag() == tag; }
    CRect Insets() const {
        const CRect& b = style.border;
        const CRect& p = style.padding;
        return {b.left + p.left, b.top + p.top, b.right + p.right, b.bottom + p.bottom};
    }
    int Span() const {
        const Text span = element->Attribute(L"colspan");
        // Text that is no number parses as 0 and counts as 1, as do negative values; 500 becomes
        // 64.
        return span.empty() ? 1
                            : std::clamp<long>(std::wcstol(std::wstring{span}.c_str(), nullptr, 10), 1, kMostColumns);
    }
};

bool IsAmong(Text tag, std::span<const Text> tags) {
    return std::ranges::find(tags, tag) != tags.end();
}

int Sum(std::span<const Widths> columns, int Widths::* member) {
    int sum = 0;
    for (const Widths& column : columns) sum += column.*member;
    return sum;
}

// Calls `visit` with each cell of a row, its first column and the number of its columns.
void ForEachCell(const Box& row, auto visit) {
    int column = 0;
    for (const Box& cell : row.children) {
        if (!cell.Is(L"td") || column == kMostColumns) continue;
        // A cell at column 62 that asks for 5 columns gets 2, and later cells are left out.
        // Measuring and placing both come through here, so their column numbers agree.
        const int span = std::min(cell.Span(), kMostColumns - column);
        visit(cell, column, span);
        column += span;
    }
}

// Builds the boxes and measures them, from the inside out.
class BoxBuilder {
public:
    BoxBuilder(const HtmlStyleSheet& styles, HtmlMetrics& metrics) : m_styles(styles), m_metrics(metrics) {}

    Box Build(const HtmlNode& element, const HtmlStyle& style) {
        Box box{&element, style};
        AddContent(box, element, style.text, {});
        // Child blocks were measured by their own Build. Lines can grow until the whole content is
        // in, so they are measured only now.
        for (Box& child : box.children) {
            if (child.element == nullptr) MeasureLines(child);
        }
        box.Is(L"table") ? MeasureTable(box) : MeasureBlock(box);
        return box;
    }

private:
    void AddContent(Box& box, const HtmlNode& parent, const HtmlStyle::Inherited& text, Text link) {
        for (const auto& node : parent.Children()) {
            if (node->IsText()) {
                AddText(box, node->Text(), text, link);
                continue;
            }
            const HtmlStyle style = m_styles.StyleOf(*node, text);
            if (!style.displayed || IsAmong(node->Tag(), kUnseen)) continue;
            if (IsAmong(node->Tag(), kBlocks)) {
                // Build starts without a link, so a link around a block does not reach the text
                // inside it.
                box.children.push_back(Build(*node, style));
            } else if (node->Tag() == L"br") {
                // A break carries a line height, so that a second one in a row leaves a blank
                // line.
                Lines(box).push_back({Run::Kind::Break, {}, text, {}, {0, m_metrics.LineHeight(text.font)}});
            } else if (node->Tag() == L"img") {
                const Text source = node->Attribute(L"src");
                const CSize own = m_metrics.ImageSize(source);
                // Width and height are replaced independently; giving one does not scale the
                // other.
                const CSize size(style.width > 0 ? style.width : own.cx, style.height > 0 ? style.height : own.cy);
                Lines(box).push_back({Run::Kind::Image, std::wstring{source}, style.text, link, size});
            } else {
                // The same box goes down, so text of nested inline elements continues the current
                // line. An inner link replaces an outer one.
                AddContent(box, *node, style.text, node->Tag() == L"a" ? node->Attribute(L"href") : link);
            }
        }
    }

    static bool EndsWithLines(const Box& box) {
        return !box.children.empty() && box.children.back().element == nullptr;
    }

    static std::vector<Run>& Lines(Box& box) {
        // A block ends the lines before it, and text after it starts a new box of lines. Callers
        // append a run at once, so such a box is never empty and back() on its runs is valid.
        return (EndsWithLines(box) ? box.children.back() : box.children.emplace_back()).runs;
    }

    void AddText(Box& box, Text raw, const HtmlStyle::Inherited& style, Text link) {
        // White space collapses across runs too: "a " followed by " b" in another style becomes "a
        // " and "b". At the start of a box of lines or after a break, leading space is dropped.
        bool afterSpace = !EndsWithLines(box) || Lines(box).back().kind == Run::Kind::Break ||
                          Lines(box).back().content.ends_with(L' ');
        std::wstring text;
        for (const wchar_t character : raw) {
            const bool isSpace = character <= L' ';
            if (!isSpace || !afterSpace) text += isSpace ? L' ' : character;
            afterSpace = isSpace;
        }
        // White space between two blocks ends here and makes no line.
        if (text.empty()) return;
        // Measured before the text is moved away.
        const CSize size{std::min(m_metrics.TextWidth(text, style.font), kWidest), m_metrics.LineHeight(style.font)};
        Lines(box).push_back({Run::Kind::Text, std::move(text), style, link, size});
    }

    static void MeasureLines(Box& box) {
        int line = 0;
        int unbroken = 0;
        for (const Run& run : box.runs) {
            const bool breaks = run.kind == Run::Kind::Break;
            // `line` adds up the runs since the last break, as if nothing wrapped; `unbroken` adds
            // up neighbouring runs that may not wrap. A wrapping text of 100 followed by
            // unwrappable ones of 50 and 30 gives a wanted width of 180 and a least one of 80.
            line = breaks ? 0 : std::min<int>(line + run.size.cx, kWidest);
            unbroken = breaks || run.style.wraps ? 0 : std::min<int>(unbroken + run.size.cx, kWidest);
            // Long text can be broken, an image cannot and needs its full width.
            const int least = run.kind == Run::Kind::Text ? std::min<int>(run.size.cx, kNarrowestText) : run.size.cx;
            box.widths.least = std::max({box.widths.least, least, unbroken});
            box.widths.wanted = std::max(box.widths.wanted, line);
        }
    }

    static void MeasureBlock(Box& box) {
        Widths content;
        for (const Box& child : box.children) {
            // Children stand below each other, so the widest decides.
            content.least = std::max(content.least, child.widths.least);
            content.wanted = std::max(content.wanted, child.widths.wanted);
        }
        Finish(box, content);
    }

    static void MeasureTable(Box& table) {
        // Stray text between rows goes. Rows within a tbody are direct children already, because
        // that element is not among the blocks.
        std::erase_if(table.children, [](const Box& child) { return !child.Is(L"tr"); });
        // Cells of one column go first, so that a spanning cell adds only what its columns still
        // lack.
        for (const bool spanning : {false, true}) {
            for (const Box& row : table.children) {
                ForEachCell(row, [&](const Box& cell, int first, int span) {
                    table.columns.resize(std::max<size_t>(table.columns.size(), first + span));
                    if ((span > 1) == spanning) Widen(std::span{table.columns}.subspan(first, span), cell.widths);
                });
            }
        }
        Finish(table, {Sum(table.columns, &Widths::least), Sum(table.columns, &Widths::wanted)});
    }

    // What a cell needs beyond the columns that it spans goes to the last of them.
    static void Widen(std::span<Widths> columns, const Widths& cell) {
        Widths& last = columns.back();
        // For columns of 30 and 40 under a cell that needs 100, the last becomes 70. With a single
        // column this is simply the larger of the two.
        last.least += std::max(cell.least - Sum(columns, &Widths::least), 0);
        // Uses the new `least`, which keeps `wanted` from falling below it.
        last.wanted = std::max(last.wanted + std::max(cell.wanted - Sum(columns, &Widths::wanted), 0), last.least);
        last.fixed |= cell.fixed;
        last.fills |= cell.fills;
    }

    static void Finish(Box& box, const Widths& content) {
        const int insets = box.Insets().left + box.Insets().right;
        // A width from the style is a lower limit: content that cannot shrink to it widens the
        // box. With a width of 200, content of 50 to 400 and insets of 10, both results are 210.
        const int least = std::max(content.least, box.style.width);
        const int wanted = box.style.width > 0 ? least : std::max(content.wanted, least);
        box.widths = {std::min(least + insets, kWidest), std::min(wanted + insets, kWidest), box.style.width > 0,
                      box.style.fillsWidth};
    }

    const HtmlStyleSheet& m_styles;
    HtmlMetrics& m_metrics;
};

// Hands out up to `room` pixels in proportion to the claims, and returns what is left.
int Share(std::vector<int>& widths, const std::vector<int>& claims, int room, bool beyondClaims) {
    long long total = std::accumulate(claims.begin(), claims.end(), 0LL);
    // Claims are the limit unless `beyondClaims` is set; then the whole room goes, provided that
    // anyone claims something.
    int toGive = beyondClaims && total > 0 ? room : static_cast<int>(std::min<long long>(room, total));
    room -= toGive;
    for (size_t column = 0; total > 0; total -= claims[column++]) {
        // Each part is taken from what remains, so rounding loses no pixel: 10 among three equal
        // claims gives 3, 3 and 4. The loop ends when no claims remain, which also rules out a
        // division by zero.
        const int part = static_cast<int>(1LL * toGive * claims[column] / total);
        widths[column] += part;
        toGive -= part;
    }
    return room;
}

std::vector<int> ColumnWidths(std::span<const Widths> columns, int width) {
    const auto each = [columns](auto value) {
        std::vector<int> values;
        for (const Widths& column : columns) values.push_back(value(column));
        return values;
    };
    std::vector<int> widths = each([](const Widths& c) { return c.least; });
    // When the width is too small, the columns keep their least widths and the table runs over.
    int room = std::max(width - Sum(columns, &Widths::least), 0);
    // Wanted widths come first, then filling columns share the rest equally, and what is still
    // left goes to columns without a fixed width. Two plain columns of 20 to 60 and 20 to 100 in a
    // width of 200 reach 60 and 100, then split the last 40 into 15 and 25.
    room = Share(widths, each([](const Widths& c) { return c.fills ? 0 : c.wanted - c.least; }), room, false);
    room = Share(widths, each([](const Widths& c) { return c.fills ? 1 : 0; }), room, true);
    // The added 1 lets an empty column claim something as well.
    Share(widths, each([](const Widths& c) { return c.fixed ? 0 : c.wanted + 1; }), room, true);
    return widths;
}

// Gives the boxes their places, from the outside in. Each function returns the height that it used.
class Placer {
public:
    Placer(HtmlMetrics& metrics, std::vector<HtmlShape>& shapes) : m_metrics(metrics), m_shapes(shapes) {}

    int Place(const Box& box, CPoint corner, int width) {
        if (box.element == nullptr) return PlaceLines(box, corner, width);
        // Boxes of fixed width and tables shrink to what they want; other blocks take the width
        // offered.
        if (box.widths.fixed || (box.Is(L"table") && !box.widths.fills)) width = std::min(width, box.widths.wanted);
        // Comes last, so the least width wins even where the box then sticks out of its parent.
        width = std::max(width, box.widths.least);

        const size_t first = m_shapes.size();
        const int height = std::max(PlaceContent(box, corner, width), box.style.height);
        Decorate(box, {corner, CSize{width, height}}, first);
        return height;
    }

private:
    int PlaceContent(const Box& box, CPoint corner, int width) {
        const CRect insets = box.Insets();
        const int inner = width - insets.left - insets.right;
        // Empty for a box that is no table.
        const std::vector<int> columns = ColumnWidths(box.columns, inner);
        int height = insets.top;
        for (const Box& child : box.children) {
            const CPoint at = corner + CSize(insets.left, height);
            height += box.Is(L"table") ? PlaceRow(child, at, columns) : Place(child, at, inner);
        }
        return height + insets.bottom;
    }

    int PlaceRow(const Box& row, CPoint corner, const std::vector<int>& columns) {
        struct Placed {
            const Box* cell;
            CRect rect;
            size_t firstShape, endShape;
        };
        std::vector<Placed> cells;
        // Noted before any cell is placed, so that the row's own background ends up under those of
        // its cells.
        const size_t first = m_shapes.size();
        int height = row.style.height;
        CPoint at = corner;
        ForEachCell(row, [&](const Box& cell, int column, int span) {
            const int width = std::accumulate(columns.begin() + column, columns.begin() + column + span, 0);
            const size_t firstShape = m_shapes.size();
            // Not Place: a cell takes the width of its columns whatever its own style says, and
            // its decoration has to wait for the height of the row.
            const int used = PlaceContent(cell, at, width);
            cells.push_back({&cell, {at, CSize{width, used}}, firstShape, m_shapes.size()});
            height = std::max({height, used, cell.style.height});
            at.x += width;
        });

        // From the right, because a decoration goes in front of its cell's shapes and moves all later ones.
        for (auto placed = cells.rbegin(); placed != cells.rend(); ++placed) {
            // Centres the content unless it is aligned to the top: 20 pixels of content in a row
            // of 50 move down by 15.
            const int drop = placed->cell->style.alignedToTop ? 0 : (height - placed->rect.Height()) / 2;
            for (size_t at = placed->firstShape; at < placed->endShape; ++at) m_shapes[at].rect.OffsetRect(0, drop);
            // Background and border cover the full height of the row, not just the content.
            placed->rect.bottom = corner.y + height;
            Decorate(*placed->cell, placed->rect, placed->firstShape);
        }
        Decorate(row, {corner, CSize(at.x - corner.x, height)}, first);
        return height;
    }

    // Puts the box's background and border under the shapes from `first` on.
    void Decorate(const Box& box, const CRect& rect, size_t first) {
        const HtmlStyle& style = box.style;
        // An invisible box keeps its place; shapes of visible descendants are already in the list
        // and stay.
        if (!style.text.visible) return;
        std::vector<HtmlShape> under;
        const auto fill = [&](const CRect& area, COLORREF color) {
            if (!area.IsRectEmpty()) under.push_back({HtmlShape::Kind::Fill, area, {}, color});
        };
        // The order in `under` is the painting order: colour, then tiles, then the border on top.
        if (style.background) fill(rect, *style.background);
        if (const Text tile = box.element->Attribute(L"background"); !tile.empty()) {
            under.push_back({HtmlShape::Kind::Tiles, rect, std::wstring{tile}});
        }
        fill(CRect(rect.left, rect.top, rect.right, rect.top + style.border.top), style.borderColor);
        fill(CRect(rect.left, rect.bottom - style.border.bottom, rect.right, rect.bottom), style.borderColor);
        fill(CRect(rect.left, rect.top, rect.left + style.border.left, rect.bottom), style.borderColor);
        fill(CRect(rect.right - style.border.right, rect.top, rect.right, rect.bottom), style.borderColor);
        // Shapes from `first` on move back, so an index noted at or after it no longer holds.
        m_shapes.insert(m_shapes.begin() + static_cast<int>(first), under.begin(), under.end());
    }

    // The line that is being filled.
    struct Line {
        CPoint corner;
        int width;
        size_t firstShape;
        int used = 0;
        int height = 0;
    };

    int PlaceLines(const Box& box, CPoint corner, int width) {
        Line line{corner, width, m_shapes.size()};
        for (const Run& run : box.runs) {
            if (run.kind == Run::Kind::Break) {
                // Gives height to a line that has nothing else on it.
                line.height = std::max<int>(line.height, run.size.cy);
                EndLine(line);
            } else if (!run.style.wraps || line.used + run.size.cx <= width) {
                Append(line, run, run.content, run.size.cx);
            } else if (run.kind == Run::Kind::Text) {
                AppendWrapped(line, run);
            } else {
                // An image that does not fit starts a new line, even if it is too wide for that
                // one as well. Ending an empty line adds no height.
                EndLine(line);
                Append(line, run, run.content, run.size.cx);
            }
        }
        // The last line has to be ended as well, to be centred and counted. After a final break it
        // is empty and adds nothing.
        EndLine(line);
        return line.corner.y - corner.y;
    }

    void AppendWrapped(Line& line, const Run& run) {
        // Limits how much text one measurement has to handle.
        constexpr size_t kLongestLine = 2048;
        for (Text rest = run.content; !rest.empty();) {
            size_t length =
                m_metrics.FittingLength(rest.substr(0, kLongestLine), run.style.font, line.width - line.used);
            if (length < rest.size()) {
                // The search includes the first character that does not fit, so a space may hang
                // over the edge. If 9 characters of "one two three" fit, the space at index 7 is
                // found and "one two " is taken. With no space, a line in use gives 0 and the word
                // is tried again on a fresh line, where at least one character is taken, so the
                // loop always gets on.
                const size_t space = rest.rfind(L' ', length);
                // A word is broken only when it has a line to itself.
                length = space != Text::npos ? space + 1 : line.used > 0 ? 0 : std::max<size_t>(length, 1);
            }
            const Text piece = rest.substr(0, length);
            if (!piece.empty()) Append(line, run, piece, m_metrics.TextWidth(piece, run.style.font));
            rest.remove_prefix(length);
            // The line stays open after the last piece, and the next run continues on it.
            if (!rest.empty()) EndLine(line);
        }
    }

    void Append(Line& line, const Run& run, Text content, int width) {
        // Invisible content gets no shape but still uses up room below.
        if (run.style.visible) {
            m_shapes.push_back({run.kind == Run::Kind::Text ? HtmlShape::Kind::Text : HtmlShape::Kind::Image,
                                {line.corner + CSize{line.used, 0}, CSize(width, run.size.cy)},
                                std::wstring{content},
                                run.style.color,
                                run.style.font,
                                std::wstring{run.link}});
        }
        line.used = std::min(line.used + width, kWidest);
        line.height = std::max<int>(line.height, run.size.cy);
    }

    void EndLine(Line& line) {
        for (HtmlShape& shape : std::span{m_shapes}.subspan(line.firstShape)) {
            // Centres each shape in the line: text 16 high beside an image of 40 moves down by 12.
            // This waits until the line is complete, because a later run can still make it taller.
            shape.rect.OffsetRect(0, (line.height - shape.rect.Height()) / 2);
        }
        // The members not listed return to zero, and the new line owns the shapes added from here
        // on.
        line = {line.corner + CSize{0, line.height}, line.width, m_shapes.size()};
    }

    HtmlMetrics& m_metrics;
    std::vector<HtmlShape>& m_shapes;
};

}  // namespace

HtmlLayout LayOutHtml(const HtmlNode& document, const HtmlStyleSheet& styles, HtmlMetrics& metrics, int width) {
    const Box root = BoxBuilder{styles, metrics}.Build(document, styles.RootStyle());
    HtmlLayout layout;
    // The result can be wider than asked for when content cannot shrink that far.
    layout.size.cx = std::max(width, root.widths.least);
    layout.size.cy = Placer{metrics, layout.shapes}.Place(root, {}, layout.size.cx);
    return layout;
}
