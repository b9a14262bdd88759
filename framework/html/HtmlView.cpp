/*
 * Shows one HTML page at a time, read from the resources of a module, and lets the user scroll it
 * and follow its links. Navigate2 replaces the document and its styles, and later changes to
 * elements only drop the cached layout. GetLayout builds that layout again when painting,
 * scrolling or link lookup next asks for it, and sets the scroll bar on the way. Shapes are in
 * page coordinates, and m_top is the page line at the window's top edge. Both mouse and keyboard
 * end in Navigate2, which needs the window to exist because it reads its density.
 */
#include "framework/html/HtmlView.h"

#include <algorithm>

#include "framework/Dpi.h"
#include "framework/Failure.h"
#include "framework/ScopeExit.h"

namespace {

constexpr std::string_view kResourceScheme = "res://";
constexpr int kScrollStep = 20;

}  // namespace

IMPLEMENT_DYNCREATE(CHtmlView, CView)

BEGIN_MESSAGE_MAP(CHtmlView, CView)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEWHEEL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

std::optional<CString> LoadHtmlResource(const CString& url) {
    const int moduleStart = static_cast<int>(kResourceScheme.size());
    const int slash = url.ReverseFind('/');
    if (!ViewOf(url).starts_with(kResourceScheme) || slash <= moduleStart) return {};
    const CString moduleName = url.Mid(moduleStart, slash - moduleStart);

    HMODULE module = ::LoadLibraryEx(moduleName, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) return {};
    const ScopeExit release{[module] { ::FreeLibrary(module); }};
    HRSRC resource = ::FindResource(module, url.Mid(slash + 1), RT_HTML);
    if (resource == nullptr) return {};
    // The length comes from the resource because its data need not end in a null. The string is
    // built before `release` unloads the module that holds those bytes.
    return CString{static_cast<const char*>(::LockResource(::LoadResource(module, resource))),
                   static_cast<int>(::SizeofResource(module, resource))};
}

BOOL CHtmlView::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.lpszClass == nullptr) cs.lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    return CView::PreCreateWindow(cs);
}

void CHtmlView::Navigate2(const char* url) {
    BOOL cancel = FALSE;
    // This comes before the check of the scheme, so a derived class sees addresses of every kind
    // and can act on those that the view does not open.
    OnBeforeNavigate2(url, &cancel);
    const CString address = url;
    if (cancel || !ViewOf(address).starts_with(kResourceScheme)) return;
    const std::optional<CString> html = LoadHtmlResource(address);
    // Up to here no member has changed, so a missing page leaves the old one on show.
    if (!html) return ReportFailure("The page " + address + " is missing from the resource library.");

    m_document = std::make_unique<HtmlNode>();
    m_document->SetInnerHtml(*html);
    // Sheet and painter must get the same density, or the text would not fit the lengths around
    // it.
    m_styles = HtmlStyleSheet{DpiOf(m_hWnd)};
    m_painter.SetDpi(DpiOf(m_hWnd));
    for (const HtmlNode* link : m_document->FindByTag(L"link")) {
        const CString name{std::wstring{link->Attribute(L"href")}.c_str()};
        m_styles.Add(LoadHtmlResource(address.Left(address.ReverseFind('/') + 1) + name).value_or("").ToWide());
    }
    for (const HtmlNode* style : m_document->FindByTag(L"style")) m_styles.Add(style->Text());
    m_top = 0;
    PageChanged();
    OnDocumentComplete(url);
}

HtmlNode* CHtmlView::Element(const char* tag, const char* id) const {
    HtmlNode* element = m_document ? m_document->FindById(CString{id}.ToWide()) : nullptr;
    // Only the caller's tag is turned to lower case, so "TD" finds an element whose tag is stored
    // as "td".
    const bool fits = element != nullptr && (tag == nullptr || element->Tag() == CString{tag}.MakeLower().ToWide());
    return fits ? element : nullptr;
}

void CHtmlView::SetElementHtml(const char* tag, const char* id, const CString& html) {
    HtmlNode* element = Element(tag, id);
    if (element == nullptr) return;
    element->SetInnerHtml(html);
    PageChanged();
}

void CHtmlView::SetElementStyle(const char* id, const CString& style) {
    HtmlNode* element = Element(nullptr, id);
    if (element == nullptr) return;
    element->SetAttribute(L"style", style.ToWide());
    PageChanged();
}

// The layout waits for the paint, so that a page that is filled piece by piece is laid out once.
void CHtmlView::PageChanged() {
    // The first change drops the layout and asks for a paint. Further changes before that paint
    // find no layout and a pending update region, and do nothing more.
    if (std::exchange(m_layout, std::nullopt) || !::GetUpdateRect(m_hWnd, nullptr, FALSE)) Invalidate(FALSE);
}

const HtmlLayout& CHtmlView::GetLayout() {
    if (m_layout) return *m_layout;
    // SetScrollInfo can show or hide the bar and so send WM_SIZE from within this method. The flag
    // lets OnSize tell that case from a resize from outside.
    const ScopedValue layingOut{m_layingOut, true};

    // The scroll bar comes or goes with the height, and changes the width.
    HtmlLayout layout;
    // The width of -1 forces the first round. A second follows only if the bar changed the client
    // width, say from 400 to 383, and two is the limit, so a page that fits only without the bar
    // cannot make it flicker for ever. Without a document the layout stays empty.
    for (int round = 0, width = -1; m_document && round < 2 && width != GetClientRect().Width(); ++round) {
        const CRect client = GetClientRect();
        width = client.Width();
        layout = LayOutHtml(*m_document, m_styles, m_painter, width);
        m_top = std::clamp<int>(m_top, 0, std::max<int>(layout.size.cy - client.Height(), 0));
        // The range includes its last value, hence the -1. A page 1000 high in a window 300 high
        // gets the range 0 to 999, whose last position is 999 - 300 + 1 = 700, the same limit as
        // in the clamp above.
        const SCROLLINFO bar{sizeof bar,
                             SIF_RANGE | SIF_PAGE | SIF_POS,
                             0,
                             layout.size.cy - 1,
                             static_cast<UINT>(std::max(client.Height(), 1)),
                             m_top};
        SetScrollInfo(SB_VERT, &bar);
    }
    return m_layout.emplace(std::move(layout));
}

void CHtmlView::OnPaint() {
    // The layout comes before the paint DC, since it may move m_top, or show the scroll bar and
    // invalidate more of the window.
    const HtmlLayout& layout = GetLayout();
    CPaintDC window{this};
    window.SetViewportOrg(0, -m_top);
    CRect area = window.m_ps.rcPaint;
    // rcPaint is in window coordinates and the shapes are in page coordinates. With m_top at 100,
    // the strip from 0 to 50 is the page's 100 to 150.
    area.OffsetRect(0, m_top);

    CBufferedDC dc{window, area};
    m_painter.Paint(dc, layout, area);
    if (m_focusedLink.empty() || ::GetFocus() != m_hWnd) return;
    for (const HtmlShape* link : Links()) {
        if (link->link == m_focusedLink) ::DrawFocusRect(dc, link->rect);
    }
}

void CHtmlView::OnSize(UINT type, int width, int height) {
    CView::OnSize(type, width, height);
    if (!m_layingOut) m_layout.reset();
    Invalidate(FALSE);
}

void CHtmlView::OnSetFocus(CWnd* previous) {
    CView::OnSetFocus(previous);
    if (!m_focusedLink.empty()) Invalidate(FALSE);
}

void CHtmlView::OnKillFocus(CWnd* next) {
    CView::OnKillFocus(next);
    if (!m_focusedLink.empty()) Invalidate(FALSE);
}

// --- Scrolling

void CHtmlView::ScrollTo(int top) {
    top = std::clamp<int>(top, 0, std::max<int>(GetLayout().size.cy - GetClientRect().Height(), 0));
    // A request that ends where the page already stands, such as a step up at the top, causes no
    // repaint.
    if (std::exchange(m_top, top) == top) return;
    SetScrollPos(SB_VERT, top);
    Invalidate(FALSE);
}

void CHtmlView::OnVScroll(UINT code, UINT /*position*/, CWnd* /*bar*/) {
    // The message carries only 16 bits of the thumb's position, so the full value is asked for
    // here.
    SCROLLINFO bar{.cbSize = sizeof bar, .fMask = SIF_TRACKPOS};
    switch (code) {
        case SB_LINEUP: return ScrollTo(m_top - ScaleForDpi(kScrollStep, m_hWnd));
        case SB_LINEDOWN: return ScrollTo(m_top + ScaleForDpi(kScrollStep, m_hWnd));
        case SB_PAGEUP: return ScrollTo(m_top - GetClientRect().Height());
        case SB_PAGEDOWN: return ScrollTo(m_top + GetClientRect().Height());
        case SB_TOP: return ScrollTo(0);
        case SB_BOTTOM: return ScrollTo(INT_MAX);
        case SB_THUMBTRACK: return ScrollTo(GetScrollInfo(SB_VERT, &bar) ? bar.nTrackPos : m_top);
        default: return;
    }
}

BOOL CHtmlView::OnMouseWheel(UINT /*flags*/, short delta, CPoint /*point*/) {
    constexpr int kStepsPerNotch = 3;
    // Multiplying first keeps the small steps of fine wheels: at 96 dpi a full notch of 120 moves
    // 60 pixels, and a delta of 30 still moves 15.
    ScrollTo(m_top - delta * kStepsPerNotch * ScaleForDpi(kScrollStep, m_hWnd) / WHEEL_DELTA);
    return TRUE;
}

// --- Links

// One shape for each link: its first text, or else its first image.
std::vector<const HtmlShape*> CHtmlView::Links() {
    // The pointers lead into the cached layout and are good only until it is dropped.
    std::vector<const HtmlShape*> links;
    for (const HtmlShape& shape : GetLayout().shapes) {
        if (shape.link.empty()) continue;
        if (links.empty() || links.back()->link != shape.link) {
            links.push_back(&shape);
        } else if (links.back()->kind != HtmlShape::Kind::Text) {
            links.back() = &shape;
        }
    }
    return links;
}

const HtmlShape* CHtmlView::LinkAt(CPoint clientPoint) {
    for (const HtmlShape& shape : GetLayout().shapes) {
        if (!shape.link.empty() && shape.rect.PtInRect(clientPoint + CSize{0, m_top})) return &shape;
    }
    return nullptr;
}

void CHtmlView::MoveFocus(int step) {
    const std::vector<const HtmlShape*> links = Links();
    const int count = static_cast<int>(links.size());
    if (count == 0) return;
    int index = std::ranges::find(links, m_focusedLink, &HtmlShape::link) - links.begin();
    // When no link has the focus, `index` equals `count`. A step forward then starts from -1 and
    // reaches the first link, while a step back reaches the last one as it is. Adding `count`
    // below keeps the sum from going negative.
    if (index == count && step > 0) index = -1;

    const HtmlShape& next = *links[(index + step + count) % count];
    m_focusedLink = next.link;
    // Moves the page no further than needed. In a window 300 high at the top of the page, a link
    // from 500 to 520 scrolls to 220. If the link is higher than the window, its top edge wins.
    ScrollTo(std::min<int>(std::max<int>(m_top, next.rect.bottom - GetClientRect().Height()), next.rect.top));
    Invalidate(FALSE);
}

void CHtmlView::Follow(const std::wstring& link) {
    Navigate2(CString{link.c_str()});
}

void CHtmlView::OnKeyDown(UINT key, UINT repeats, UINT flags) {
    constexpr std::pair<UINT, UINT> kScrollKeys[] = {{VK_UP, SB_LINEUP},    {VK_DOWN, SB_LINEDOWN},
                                                     {VK_PRIOR, SB_PAGEUP}, {VK_NEXT, SB_PAGEDOWN},
                                                     {VK_HOME, SB_TOP},     {VK_END, SB_BOTTOM}};
    for (const auto& [scrollKey, code] : kScrollKeys) {
        if (key == scrollKey) return OnVScroll(code, 0, nullptr);
    }
    if (key == VK_TAB) return MoveFocus(::GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
    // m_focusedLink outlives a change of page, so Enter follows it only if the present page still
    // has that link.
    if (key == VK_RETURN && std::ranges::count(Links(), m_focusedLink, &HtmlShape::link) > 0)
        return Follow(m_focusedLink);
    CView::OnKeyDown(key, repeats, flags);
}

void CHtmlView::OnLButtonDown(UINT /*flags*/, CPoint point) {
    const HtmlShape* shape = LinkAt(point);
    // A copy, because following the link replaces the layout that `shape` points into.
    const std::wstring link = shape != nullptr ? shape->link : std::wstring{};
    m_focusedLink.clear();
    SetFocus();
    Invalidate(FALSE);
    if (!link.empty()) Follow(link);
}

BOOL CHtmlView::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // Outside the client area, as over the scroll bar, the default handling picks the cursor.
    if (hitTest != HTCLIENT || LinkAt(cursor) == nullptr) return CView::OnSetCursor(window, hitTest, message);
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    return TRUE;
}
