#include "DT/platform/HtmlCView.h"

namespace {

constexpr UINT kJobOptionsCommand = 42051;

}  // namespace

IMPLEMENT_DYNCREATE(CHtmlCView, CHtmlView)

BEGIN_MESSAGE_MAP(CHtmlCView, CHtmlView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CHtmlCView::OnCreate(CREATESTRUCT* cs) {
    if (CHtmlView::OnCreate(cs) == -1) return -1;
    Navigate2("res://ksres2.dll/HTML_ITEM_PROPERTIES");
    return 0;
}

void CHtmlCView::ShowHideOptionsButton(const char* visibility, const char* id) {
    SetElementStyle(id, CString{"visibility:"} + visibility);
}

void CHtmlCView::ChangeTitle(const char* html, const char* image) {
    SetElementHtml(nullptr, "TitleText", html);
    SetElementHtml(nullptr, "TitleImage", ViewOf(image).empty() ? CString{} : FormatString("<img src=\"%s\">", image));
}

// The page of an item has one tab, so a "tab:" link has nothing to switch to.
void CHtmlCView::OnBeforeNavigate2(const char* url, BOOL* cancel) {
    if (ViewOf(url) != "options:") return;
    *cancel = TRUE;
    if (CFrameWnd* frame = GetParentFrame()) frame->PostMessage(WM_COMMAND, kJobOptionsCommand);
}
