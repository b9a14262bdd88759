#include "DT/platform/EditControls.h"

#include <utility>

#include "framework/Dpi.h"
#include "framework/ScopeExit.h"
#include "framework/gdi/ImageList.h"

namespace {

constexpr int kBitmapSize = 16;
constexpr int kPadding = 2;

std::string ClipboardText(HWND owner) {
    if (!::OpenClipboard(owner)) return {};
    const ScopeExit close{[] { ::CloseClipboard(); }};
    const HANDLE data = ::GetClipboardData(CF_TEXT);
    const auto* const text = static_cast<const char*>(data ? ::GlobalLock(data) : nullptr);
    if (!text) return {};
    const ScopeExit unlock{[data] { ::GlobalUnlock(data); }};
    return text;
}

bool IsControlCharacter(char character) {
    return static_cast<unsigned char>(character) < ' ';
}

// The colour of the top left pixel is clear.
void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y) {
    CImageList images;
    images.Create(kBitmapSize, kBitmapSize, ILC_COLOR24 | ILC_MASK, 1, 0);
    const auto copy = static_cast<HBITMAP>(::CopyImage(bitmap, IMAGE_BITMAP, kBitmapSize, kBitmapSize, 0));
    ImageList_AddMasked(images, copy, CLR_DEFAULT);
    ::DeleteObject(copy);
    ImageList_Draw(images, 0, dc, x, y, ILD_TRANSPARENT);
}

}  // namespace

void C_Edit::SetOnlyValidChar(const char* characters, BOOL refuse) {
    m_characters = characters;
    m_refuse = refuse != FALSE;
}

BOOL C_Edit::IsOnlyValidCheckOKFix(char character) const {
    return (m_characters.find(character) != std::string::npos) != m_refuse;
}

std::string C_Edit::Filtered(const std::string& text) const {
    std::string kept;
    for (size_t at = 0; at < text.size(); ++at) {
        char character = text[at];
        if (::IsDBCSLeadByte(character)) {  // its second byte may look like a refused character
            if (m_refuse) kept += text.substr(at, 2);
            ++at;
            continue;
        }
        if (m_upperCase) ::CharUpperBuffA(&character, 1);
        if (!IsControlCharacter(character) && IsOnlyValidCheckOKFix(character)) kept += character;
    }
    return kept;
}

LRESULT C_Edit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto typed = static_cast<char>(wParam);
    std::string text;
    if (message == WM_PASTE) {
        text = ClipboardText(GetSafeHwnd());
    } else if (message != WM_CHAR || IsControlCharacter(typed)) {
        return CEdit::WindowProc(message, wParam, lParam);
    } else if (m_leadByte) {
        text = {std::exchange(m_leadByte, '\0'), typed};
    } else if (::IsDBCSLeadByte(typed)) {
        m_leadByte = typed;
        return 0;
    } else {
        text = typed;
    }
    const std::string kept = Filtered(text);
    if (kept.size() != text.size()) ::MessageBeep(MB_OK);
    if (!kept.empty() && !(GetStyle() & ES_READONLY)) ReplaceSel(kept.c_str(), TRUE);
    return 0;
}

BEGIN_MESSAGE_MAP(CFauxCmb, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &CFauxCmb::OnClicked)
END_MESSAGE_MAP()

BOOL CFauxCmb::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    RECT place = rect;
    if (place.left == place.right) place.left -= ::GetSystemMetrics(SM_CXVSCROLL);
    return CButton::Create("", style | BS_OWNERDRAW, place, parent, id);
}

void CFauxCmb::DrawItem(DRAWITEMSTRUCT* item) {
    const UINT pushed = item->itemState & ODS_SELECTED ? DFCS_PUSHED | DFCS_FLAT : 0;
    const UINT inactive = item->itemState & ODS_DISABLED ? DFCS_INACTIVE : 0;
    ::DrawFrameControl(item->hDC, &item->rcItem, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | pushed | inactive);
}

void CFauxCmb::OnClicked() {
    if (m_associate) m_associate->SendMessage(WM_CEDIT_DROPDOWN, reinterpret_cast<WPARAM>(GetSafeHwnd()));
}

void CXBmpComboBox::MeasureItem(MEASUREITEMSTRUCT* item) {
    item->itemHeight = ScaleForDpi(kBitmapSize + kPadding, GetSafeHwnd());
}

void CXBmpComboBox::DrawItem(DRAWITEMSTRUCT* item) {
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const int enabledColor = selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
    RECT rect = item->rcItem;
    const int padding = ScaleForDpi(kPadding, item->hwndItem);
    ::FillRect(item->hDC, &rect, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int index = static_cast<int>(item->itemID);
    if (index < 0) return;
    if (const auto bitmap = reinterpret_cast<HBITMAP>(GetItemData(index))) {
        DrawBitmap(item->hDC, bitmap, rect.left + padding, (rect.top + rect.bottom - kBitmapSize) / 2);
        rect.left += kBitmapSize + padding;
    }
    rect.left += 2 * padding;
    CString text;
    GetLBText(index, text);
    ::SetBkMode(item->hDC, TRANSPARENT);
    ::SetTextColor(item->hDC, ::GetSysColor(item->itemState & ODS_DISABLED ? COLOR_GRAYTEXT : enabledColor));
    ::DrawTextA(item->hDC, text, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

BOOL CXBmpComboBox::PreTranslateMessage(MSG* message) {
    // Ctrl+Tab is the frame's: it moves to the next window. Tab goes on to the panel's first control, and Shift+Tab
    // round to its last, as though the combo were the panel's first.
    const bool plainTab = message->wParam == VK_TAB && ::GetKeyState(VK_CONTROL) >= 0;
    if (message->message == WM_KEYDOWN && plainTab && m_panel) {
        const HWND panel = m_panel->GetSafeHwnd();
        if (const HWND first = ::GetNextDlgTabItem(panel, nullptr, FALSE)) {
            const bool back = ::GetKeyState(VK_SHIFT) < 0;
            ::SetFocus(back ? ::GetNextDlgTabItem(panel, first, TRUE) : first);
            return TRUE;
        }
    }
    return CComboBox::PreTranslateMessage(message);
}
