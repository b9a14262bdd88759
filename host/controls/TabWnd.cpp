/*
 * Keeps a set of page windows inside a tab control and shows one of them at a time. AddTab appends
 * the tab and its page together, so a tab's index is also the page's index in m_pages. It leaves
 * the page hidden; SelectTab brings it up, whether called directly or through OnSelChange after a
 * click. The pages are borrowed pointers and must stay valid as long as the control uses them.
 */
#include "DT/platform/TabWnd.h"

#include <uxtheme.h>
#include <algorithm>

#include "DT/platform/Console.h"

namespace {

constexpr int kImageSize = 16;
constexpr int kImageGrowth = 4;

}  // namespace

BEGIN_MESSAGE_MAP(CKSTabWnd, CTabCtrl)
    ON_WM_SIZE()
    ON_NOTIFY_REFLECT(TCN_SELCHANGE, &CKSTabWnd::OnSelChange)
END_MESSAGE_MAP()

BOOL CKSTabWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!CTabCtrl::Create(style | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect, parent, id)) return FALSE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(KSData.GetDialogFont()));
    // The page covers the tab's themed pane, which Wine would stretch to its full size at every paint, a third of a
    // second; drawn plainly, the pane costs nothing and the tabs look the same.
    ::SetWindowTheme(m_hWnd, L" ", L" ");
    return TRUE;
}

int CKSTabWnd::AddTab(const char* title, CWnd* page, HBITMAP bitmap) {
    const int tab = InsertItem(GetItemCount(), title, bitmap ? AddImage(bitmap) : -1);
    m_pages.push_back(page);
    page->ShowWindow(SW_HIDE);
    ::SetParent(page->GetSafeHwnd(), GetSafeHwnd());
    // With this style on both the control and the page, the dialog's Tab key reaches the controls
    // inside the page.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    page->ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    ResizeViewWnd(page, 0, 0);
    return tab;
}

int CKSTabWnd::AddImage(HBITMAP bitmap) {
    // The list is made for the first bitmap. The tab control does not own it, so it lives in a
    // member.
    if (!m_images.GetSafeHandle()) {
        m_images.Create(kImageSize, kImageSize, ILC_COLOR24 | ILC_MASK, 0, kImageGrowth);
        SetImageList(&m_images);
    }
    // Adding an image blackens its clear pixels, so the caller's bitmap is not handed over.
    const auto copy = static_cast<HBITMAP>(::CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0));
    const int image = ImageList_AddMasked(m_images, copy, CLR_DEFAULT);
    ::DeleteObject(copy);
    return image;
}

void CKSTabWnd::SelectTab(int tab) {
    CWnd* const shown = GetPage(tab);
    if (!shown) return;
    // SetCurSel sends no TCN_SELCHANGE, so this does not come back through OnSelChange.
    SetCurSel(tab);
    ResizeViewWnd(shown, 0, 0);
    shown->ShowWindow(SW_SHOWNA);
    for (CWnd* const page : m_pages) {
        if (page == shown) continue;
        // Focus left inside a hidden page would swallow the keyboard input, so the tab control
        // takes it before the page is hidden.
        if (::IsChild(page->GetSafeHwnd(), ::GetFocus())) SetFocus();
        page->ShowWindow(SW_HIDE);
    }
    // The page hears of it before the parent does, and both after the windows have changed.
    shown->SendMessage(WM_TAB_ACTIVATE);
    GetParent()->SendMessage(WM_TAB_SELCHANGE, 0, tab);
}

CWnd* CKSTabWnd::GetPage(int tab) const {
    return tab >= 0 && tab < std::ssize(m_pages) ? m_pages[tab] : nullptr;
}

// With tabs 40, 72 and 55 wide, the minimum becomes 72 and they all line up.
void CKSTabWnd::SizeTabsToWidest() {
    int widest = 0;
    for (int tab = 0; tab < GetItemCount(); ++tab) {
        CRect rect;
        GetItemRect(tab, &rect);
        widest = std::max(widest, rect.Width());
    }
    SetMinTabWidth(widest);
}

void CKSTabWnd::ResizeViewWnd(CWnd* page, int marginX, int marginY) {
    CRect area;
    GetClientRect(&area);
    AdjustRect(FALSE, &area);
    ::InflateRect(&area, -marginX, -marginY);
    // A control smaller than its tabs and margins would give negative sizes; they become 0.
    page->MoveWindow(area.left, area.top, std::max(0, area.Width()), std::max(0, area.Height()));
}

void CKSTabWnd::OnSize(UINT /*type*/, int /*cx*/, int /*cy*/) {
    // The tab control must arrange its tabs for the new size first, since AdjustRect depends on
    // their layout.
    Default();
    for (CWnd* const page : m_pages) ResizeViewWnd(page, 0, 0);
}

void CKSTabWnd::OnSelChange(NMHDR* /*header*/, LRESULT* result) {
    SelectTab(GetCurSel());
    *result = 0;
}
