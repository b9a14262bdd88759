/*
 * Takes HTML from text to tree, to placed shapes and to pixels, and checks the result of these
 * stages. SetInnerHtml fills an HtmlNode, LayOutHtml turns it into shapes with a style sheet and
 * an HtmlMetrics, and a painter draws the shapes into a memory bitmap. Layout tests use metrics of
 * fixed size, so their coordinates can be worked out by hand, whereas painter tests measure with
 * the HtmlPainter itself. The view test drives a window by mouse and keys and reads which links
 * were followed.
 */
#include "framework/html/HtmlPainter.h"
#include "framework/html/HtmlView.h"
#include "tests/support/Driver.h"

namespace {

// Every character is 10 by 10 pixels.
struct SquareMetrics : HtmlMetrics {
    int TextWidth(std::wstring_view text, const HtmlFont&) override { return 10 * static_cast<int>(text.size()); }
    // A negative width counts as zero, so nothing fits; otherwise only whole characters count, 59
    // pixels holding 5.
    size_t FittingLength(std::wstring_view text, const HtmlFont&, int width) override {
        return std::min<size_t>(text.size(), std::max(width, 0) / 10);
    }
    int LineHeight(const HtmlFont&) override { return 10; }
    // Twice as high as a line, so that text beside an image shows its vertical alignment: (20 -
    // 10) / 2 places it at 5.
    CSize ImageSize(std::wstring_view) override { return {16, 20}; }
};

// The texts of a page with their places, as "text@x,y".
std::string Texts(const CString& html, int width, const wchar_t* css = L"", int dpi = kDesignDpi) {
    HtmlNode document;
    document.SetInnerHtml(html);
    HtmlStyleSheet styles{dpi};
    styles.Add(css);
    SquareMetrics metrics;
    CString texts;
    for (const HtmlShape& shape : LayOutHtml(document, styles, metrics, width).shapes) {
        // Images get no entry of their own and show only by how far they push the texts.
        if (shape.kind != HtmlShape::Kind::Text) continue;
        texts += FormatString("%s@%d,%d|", CString{shape.content.c_str()}, shape.rect.left, shape.rect.top);
    }
    return texts.Str();
}

TEST(HtmlParser, ReadsTextThroughMarkupAndEntities) {
    // Entities are decoded once, so "&amp;amp;" ends as "&amp;", and they count without their
    // semicolon too. A bare '&' or '<' stays text, while a tag whose quoted attribute never closes
    // swallows the rest.
    for (const auto& [html, text] : {std::pair{"a &lt;b&gt; &amp;amp; &quot;c&quot;", L"a <b> &amp; \"c\""},
                                     {"&ltb&gt &#65;&nbsp", L"<b> A\xA0"},
                                     {"AT&T < 3 &", L"AT&T < 3 &"},
                                     {"<B>x</b><!-- <i> -->y<br>z", L"xy\nz"},
                                     {"<script>alert(1)</script>x", L"x"},
                                     {"<a href=\"a>b\">x</a>", L"x"},
                                     {"x<a href=\"never closed", L"x"}}) {
        HtmlNode document;
        document.SetInnerHtml(html);
        EXPECT_EQ(document.InnerText(), text) << html;
    }
}

TEST(HtmlParser, ReplacedContentStaysInsideItsElement) {
    HtmlNode document;
    document.SetInnerHtml("<div id=a>old</div><div id='b'>kept</div>");
    // The stray closing tags must not end the element that receives the content: "too" still lands
    // in a, and b stays its sibling.
    document.FindById(L"a")->SetInnerHtml("new</div></body>too");
    EXPECT_EQ(document.FindById(L"a")->InnerText(), L"newtoo");
    EXPECT_EQ(document.FindById(L"b")->InnerText(), L"kept");
}

TEST(HtmlLayout, PlacesCellsAndWrapsText) {
    // A column is as wide as its widest cell: "long" takes 40 pixels, which puts b at 40. With a
    // width of 100%, the first column gets what the second leaves, 200 - 20 = 180. In the last
    // case the padded block is 3 + 10 + 3 = 16 high, the undisplayed one takes no room and the
    // hidden one still takes 10, so d starts at 26.
    const struct {
        const char* html;
        int width;
        const char* texts;
    } cases[] = {
        {"<table><tr><td>a</td><td>b</td></tr><tr><td>long</td><td>c</td></tr></table>", 500,
         "a@0,0|b@40,0|long@0,10|c@40,10|"},
        {"<table width=100%><tr><td width=100%>a</td><td>bb</td></tr></table>", 200, "a@0,0|bb@180,0|"},
        {"<table><tr><td colspan=2>heading</td></tr><tr><td>a</td><td>b</td></tr></table>", 500,
         "heading@0,0|a@0,10|b@10,10|"},
        {"<table><tr><td>a<td>b<tr><td>c</table>", 500, "a@0,0|b@10,0|c@0,10|"},
        {"one  two\nthree", 80, "one two @0,0|three@0,10|"},
        {"unbreakable", 50, "unbre@0,0|akabl@0,10|e@0,20|"},
        {"<div nowrap>one two</div>", 50, "one two@0,0|"},
        {"<table><tr><td><img src=x></td><td>a</td></tr></table>", 500, "a@16,5|"},
        {"<div class=pad>a</div><div class=gone>b</div><div style='visibility:hidden'>c</div>d", 500, "a@7,3|d@0,26|"},
    };
    for (const auto& [html, width, texts] : cases) {
        EXPECT_EQ(Texts(html, width, L"/* x */ .pad { padding: 3px 7px; } .x, .gone { display: none }"), texts) << html;
    }
}

TEST(HtmlLayout, TakesLengthsAsWrittenFor96DpiAndKeepsBorders) {
    constexpr const wchar_t* kCss = L".pad { padding: 3px 7px } .box { border-width: 1 }";
    // Padding and cell widths grow with the density, 7 becoming 10.5 and then 11 at 144 dpi, but a
    // border of 1 stays 1. The font size follows too, and 400 dpi is held at 288, giving 11 * 3 =
    // 33.
    const auto texts = [&](const char* html, int dpi) { return Texts(html, 500, kCss, dpi); };
    EXPECT_EQ(texts("<div class=pad>a</div>", 96), "a@7,3|");
    EXPECT_EQ(texts("<div class=pad>a</div>", 144), "a@11,5|");
    EXPECT_EQ(texts("<div class=box>a</div>", 144), "a@1,1|");
    EXPECT_EQ(texts("<table><tr><td width=40>a</td><td>b</td></tr></table>", 192), "a@0,0|b@80,0|");
    EXPECT_EQ(HtmlStyleSheet{96}.RootStyle().text.font.size, 11);
    EXPECT_EQ(HtmlStyleSheet{144}.RootStyle().text.font.size, 17);
    EXPECT_EQ(HtmlStyleSheet{400}.RootStyle().text.font.size, 33);
}

TEST(HtmlLayout, SurvivesDeepAndAbsurdMarkup) {
    CString html;
    // The numbers exceed an int and the nesting is 2000 deep; only the arrival of the text is
    // checked, since its place has no meaningful value.
    for (int depth = 0; depth < 2000; ++depth) html += "<table width=99999999999><tr><td colspan=99999999>";
    EXPECT_TRUE(Texts(html + "end", 300).starts_with("end@"));
}

// An image that its style makes larger than its picture shows the picture enlarged, not repeated.
TEST(HtmlPainter, StretchesAPictureToTheSizeOfItsImage) {
    constexpr const char* kSource = "GIF/GIF_ARROW_SMALL";
    HtmlPainter painter;
    const CSize own = painter.ImageSize(L"GIF/GIF_ARROW_SMALL");
    // With a picture one pixel wide, repeating and stretching would look the same across.
    ASSERT_GT(own.cx, 1);
    // The pixels of the page, row by row.
    const auto paint = [&](const CString& html, CSize size) {
        HtmlNode document;
        document.SetInnerHtml(html);
        const HtmlLayout layout = LayOutHtml(document, HtmlStyleSheet{kDesignDpi}, painter, size.cx);
        CClientDC screen{nullptr};
        CBitmap bitmap;
        // The bitmap is made compatible with the screen, because a new memory DC holds a
        // monochrome one and would lose the colours.
        bitmap.CreateCompatibleBitmap(&screen, size.cx, size.cy);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        // Declared after the bitmap and the DC, so it is destroyed before either of them.
        const ScopedSelection selection{dc, bitmap};
        painter.Paint(dc, layout, CRect{CPoint{}, size});
        std::vector<COLORREF> pixels;
        for (int y = 0; y < size.cy; ++y) {
            for (int x = 0; x < size.cx; ++x) pixels.push_back(dc.GetPixel(x, y));
        }
        return pixels;
    };
    const std::vector<COLORREF> small = paint(FormatString("<img src=%s>", kSource), own);
    const CSize twice{2 * own.cx, 2 * own.cy};
    const std::vector<COLORREF> large =
        paint(FormatString("<img src=%s width=%d height=%d>", kSource, twice.cx, twice.cy), twice);
    int differing = 0;
    for (int y = 0; y < own.cy; ++y) {
        // Each small pixel is compared with the top left one of its 2 by 2 block. For a picture 8
        // wide, pixel (3, 1) is entry 11 of the small page and entry 2 * 16 + 6 = 38 of the large
        // one.
        for (int x = 0; x < own.cx; ++x) differing += large[2 * y * twice.cx + 2 * x] != small[y * own.cx + x];
    }
    EXPECT_EQ(differing, 0);
}

class LinkView : public CHtmlView {
public:
    std::vector<std::string> followed;

private:
    // Records the address and leaves the cancel flag alone, so the view goes on to handle the link
    // itself.
    void OnBeforeNavigate2(const char* url, BOOL* /*cancel*/) override { followed.emplace_back(url); }
};

TEST(HtmlView, FollowsLinksByMouseAndKeysAndScrollsToThem) {
    ui::HostWindow parent;
    auto* view = new LinkView;
    ASSERT_TRUE(view->Create(nullptr, "", WS_VISIBLE, CRect{0, 0, 300, 100}, &parent, 1));
    view->Navigate2("res://ksres2.dll/HTML_DM_PROPERTIES");
    // The block of 900 pushes the second link far below the 100 pixel high window, so reaching it
    // needs scrolling.
    view->SetElementHtml("DIV", "Title",
                         "<a href='tab:A&amp;B'>first</a><div style='height:900'></div><a href='http://x/'>last</a>");
    // Drops whatever loading the page recorded, leaving only the links followed below.
    view->followed.clear();

    const auto& shapes = view->GetLayout().shapes;
    const ui::Window window{*view};
    // The place in the layout serves as the place in the window because nothing has scrolled yet.
    window.ClickAt(std::ranges::find(shapes, L"first", &HtmlShape::content)->rect.CenterPoint());
    for (const UINT key : {VK_TAB, VK_TAB, VK_RETURN}) window.Press(key);

    EXPECT_EQ(view->followed, (std::vector<std::string>{"tab:A&B", "http://x/"}));
    // A link below 900 is visible in a window at most 100 high only when scrolled past 800.
    EXPECT_GT(view->GetScrollPos(SB_VERT), 800);
    EXPECT_NE(view->FindElement("DIV", "Title"), nullptr) << "a network address must leave the page as it is";
}

}  // namespace

// A picture made for 96 dpi takes a box as much larger as the display is denser, and is drawn once into it.
TEST(HtmlPainter, DrawsPicturesAtTheDisplaysDensity) {
    constexpr std::wstring_view kArrow = L"GIF/GIF_ARROW_SMALL";
    HtmlPainter painter;
    const CSize own = painter.ImageSize(kArrow);
    ASSERT_GT(own.cx, 0);
    // The natural size is taken before this call, so it can serve as the measure for the doubled
    // one.
    painter.SetDpi(192);
    EXPECT_EQ(painter.ImageSize(kArrow), CSize(2 * own.cx, 2 * own.cy));

    HtmlLayout layout;
    // The shape is added by hand, which keeps parser and layout out of the check.
    layout.shapes.push_back({HtmlShape::Kind::Image, CRect{0, 0, 2 * own.cx, 2 * own.cy}, std::wstring{kArrow}});
    CClientDC screen{nullptr};
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&screen, 2 * own.cx, 2 * own.cy);
    const ScopedSelection select{dc, canvas.GetSafeHandle()};
    painter.Paint(dc, layout, CRect{0, 0, 2 * own.cx, 2 * own.cy});
    // Repeated at its own size, the picture would look the same a whole picture further down and to the right.
    bool repeated = true;
    for (int y = 0; y < own.cy; ++y) {
        // One differing pair is enough to clear the flag for good.
        for (int x = 0; x < own.cx; ++x) repeated &= dc.GetPixel(x, y) == dc.GetPixel(x + own.cx, y + own.cy);
    }
    EXPECT_FALSE(repeated);
}
