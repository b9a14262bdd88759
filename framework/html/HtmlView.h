#pragma once

#include "framework/frames/View.h"
#include "framework/html/HtmlPainter.h"

// Shows an HTML page of a resource library. It runs no script and opens no other kind of address. Links follow the
// mouse, or Tab and Enter.
class FW_API CHtmlView : public CView {
    DECLARE_DYNCREATE(CHtmlView)

public:
    // Opens "res://MODULE/NAME", unless OnBeforeNavigate2 cancels it. Any other address leaves the page as it is.
    void Navigate2(const char* url);

    // Null until a page has loaded.
    const HtmlNode* GetHtmlDocument() const { return m_document.get(); }
    // The element with that id, if it has that tag or `tag` is null.
    const HtmlNode* FindElement(const char* tag, const char* id) const { return Element(tag, id); }
    // These pass over an element that the page does not have.
    void SetElementHtml(const char* tag, const char* id, const CString& html);
    void SetElementStyle(const char* id, const CString& style);

    // The page as it is laid out for the window's present width.
    const HtmlLayout& GetLayout();

protected:
    virtual void OnBeforeNavigate2(const char* /*url*/, BOOL* /*cancel*/) {}
    virtual void OnDocumentComplete(const char* /*url*/) {}

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* /*dc*/) override {}

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* /*dc*/) { return TRUE; }
    void OnSize(UINT type, int width, int height);
    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);
    UINT OnGetDlgCode() { return DLGC_WANTALLKEYS; }
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnVScroll(UINT code, UINT position, CWnd* bar);
    DECLARE_MESSAGE_MAP()

private:
    HtmlNode* Element(const char* tag, const char* id) const;
    void PageChanged();
    void ScrollTo(int top);
    const HtmlShape* LinkAt(CPoint clientPoint);
    std::vector<const HtmlShape*> Links();
    void MoveFocus(int step);
    void Follow(const std::wstring& link);

    std::unique_ptr<HtmlNode> m_document;
    HtmlStyleSheet m_styles;
    HtmlPainter m_painter;
    std::optional<HtmlLayout> m_layout;
    bool m_layingOut = false;
    int m_top = 0;
    std::wstring m_focusedLink;
};

// The text of the HTML resource at "res://MODULE/NAME". The module's code is not run.
FW_API std::optional<CString> LoadHtmlResource(const CString& url);
