#include "framework/PropertySheet.h"

#include <algorithm>
#include <cstring>

#include "framework/App.h"
#include "framework/Failure.h"
#include "framework/Resources.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CPropertySheet::HandleInitDialog)
END_MESSAGE_MAP()

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId)
    : CDialog(templateId), m_psp{}, m_caption(LoadText(captionId)) {
    m_psp.dwSize = sizeof m_psp;
    m_psp.dwFlags = PSP_USECALLBACK | (captionId != 0 ? PSP_USETITLE : 0);
    m_psp.pszTemplate = MAKEINTRESOURCE(templateId);
    m_psp.pszTitle = m_caption;
    m_psp.pfnDlgProc = &IdleDialogProcedure;
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    m_psp.pfnCallback = &Callback;
}

UINT CALLBACK CPropertyPage::Callback(HWND /*window*/, UINT message, PROPSHEETPAGE* page) noexcept {
    auto* self = reinterpret_cast<CPropertyPage*>(page->lParam);
    if (message == PSPCB_CREATE) {
        self->m_activatedBefore = false;
        self->m_creation.emplace(*self);
    } else if (message == PSPCB_RELEASE) {
        self->m_creation.reset();
    }
    return TRUE;
}

void CPropertyPage::SetModified(BOOL changed) {
    ::SendMessage(::GetParent(m_hWnd), changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CPropertyPage::OnSetActive() {
    if (std::exchange(m_activatedBefore, true)) UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() {
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (CDialog::OnNotify(wParam, lParam, result)) return TRUE;

    // A packed key notification may bring its header misaligned; the sheet's own are read from a copy all the same.
    NMHDR header;
    std::memcpy(&header, reinterpret_cast<const void*>(lParam), sizeof header);
    auto* sheet = dynamic_cast<CPropertySheet*>(GetParent());
    if (sheet == nullptr || header.hwndFrom != sheet->m_hWnd) return FALSE;
    switch (header.code) {
        case PSN_SETACTIVE: *result = OnSetActive() ? 0 : -1; return TRUE;
        case PSN_KILLACTIVE: *result = !OnKillActive(); return TRUE;
        case PSN_QUERYCANCEL: *result = !OnQueryCancel(); return TRUE;
        case PSN_APPLY:
            sheet->m_nModalResult = IDOK;
            *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID;
            return TRUE;
        case PSN_RESET:
            sheet->m_nModalResult = IDCANCEL;
            OnCancel();
            return TRUE;
        default: return FALSE;
    }
}

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropertySheet(LoadText(captionId), parent, selectPage) {}

CPropertySheet::CPropertySheet(const char* caption, CWnd* parent, UINT selectPage)
    : m_psh{}, m_pParentWnd(parent), m_caption(caption) {
    m_psh.dwSize = sizeof m_psh;
    m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_NOCONTEXTHELP;
    m_psh.nStartPage = selectPage;
}

void CPropertySheet::SetTitle(const char* caption) {
    m_caption = caption;
    if (m_hWnd != nullptr) SetWindowText(caption);
}

bool CPropertySheet::DescribePages(std::vector<PROPSHEETPAGE>& descriptions) {
    for (CPropertyPage* page : m_pages) {
        if (LoadResourceData(page->m_psp.pszTemplate, RT_DIALOG).empty()) {
            ReportFailure(
                FormatString("Page template %u is missing from the resource library.", page->GetTemplateId()));
            return false;
        }
        page->m_psp.hInstance = AfxFindResourceHandle(page->m_psp.pszTemplate, RT_DIALOG);
        descriptions.push_back(page->m_psp);
    }
    return true;
}

// The sheet is created modeless and run by our own loop, so that its pages see queued messages like any dialog.
INT_PTR CPropertySheet::DoModal() {
    std::vector<PROPSHEETPAGE> pages;
    if (!DescribePages(pages)) return -1;

    ResetModalState();
    m_nModalResult = IDCANCEL;
    CModalScope scope{m_pParentWnd};
    PROPSHEETHEADER header = m_psh;
    header.dwFlags |= PSH_MODELESS;
    header.hwndParent = scope.GetOwner();
    header.pszCaption = m_caption;
    header.nPages = pages.size();
    header.ppsp = pages.data();
    if (const CCreationHook hook{*this}; !pages.empty()) ::PropertySheet(&header);
    if (m_hWnd == nullptr) {
        ReportFailure("A property sheet could not be created.");
        return -1;
    }

    const int result = RunModalLoop();
    m_psh.nStartPage = GetActiveIndex();
    scope.Close(*this);
    return result;
}

BOOL CPropertySheet::ContinueModal() {
    return CWnd::ContinueModal() && PropSheet_GetCurrentPageHwnd(m_hWnd) != nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
    const auto found = std::ranges::find(m_pages, page);
    return found != m_pages.end() ? found - m_pages.begin() : -1;
}

int CPropertySheet::GetActiveIndex() const {
    return m_hWnd != nullptr ? GetTabControl()->SendMessage(TCM_GETCURSEL) : static_cast<int>(m_psh.nStartPage);
}

BOOL CPropertySheet::SetActivePage(int index) {
    if (m_hWnd == nullptr) {
        m_psh.nStartPage = index;
        return TRUE;
    }
    const BOOL changed = SendMessage(PSM_SETCURSEL, index);
    FocusShownPage();
    return changed;
}

// The system's sheet hides the page that it leaves but not the focus in it. A hidden control still takes the keys,
// and the dialog's search for a mnemonic, which skips hidden windows, would then never come back to where it
// started. So the focus moves to the page now in front: to its first control that Tab reaches, or to the tabs.
void CPropertySheet::FocusShownPage() {
    const HWND focus = ::GetFocus();
    if (focus == nullptr || !::IsChild(m_hWnd, focus) || ::IsWindowVisible(focus)) return;
    const HWND page = PropSheet_GetCurrentPageHwnd(m_hWnd);
    HWND first = page != nullptr ? ::GetNextDlgTabItem(page, nullptr, FALSE) : nullptr;
    if (first == nullptr || !::IsWindowVisible(first) || !::IsWindowEnabled(first))
        first = PropSheet_GetTabControl(m_hWnd);
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    const BOOL wantsDefaultFocus = OnInitDialog();
    CenterWindow();
    return wantsDefaultFocus;
}

BOOL CPropertySheet::OnInitDialog() {
    constexpr int kTabControlId = 0x3020;
    if (CWnd* tabs = GetDlgItem(kTabControlId); tabs != nullptr && !m_stacked) tabs->ModifyStyle(TCS_MULTILINE, 0);
    return Default();
}

BOOL CPropertySheet::PreTranslateMessage(MSG* message) {
    const bool isKey = message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST;
    if (!isKey) return FALSE;
    const BOOL handled = SendMessage(PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(message));
    FocusShownPage();  // Ctrl+Tab and Ctrl+Page Down change pages here
    return handled;
}
