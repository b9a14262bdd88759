/*
 * Edits one octet of an IPv4 address, with the boxes joined through window handles. Typed
 * characters and arrow keys are filtered first, and the focus moves to a neighbour only once
 * ValidIPAddres accepts the value. SetPosition and SetNextPrevWnd have to come before typing,
 * since they decide the limit and the neighbours.
 */
#include "DT/common/EditIP.h"

#include "DT/common/CommonIds.h"
#include "framework/App.h"

namespace {

constexpr int kMaxDigits = 3;
constexpr int kFirstOctetLimit = 223;
constexpr int kOctetLimit = 255;

void Reject() {
    ::MessageBeep(MB_OK);
}

}  // namespace

BEGIN_MESSAGE_MAP(CEditIP, CEdit)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CEditIP::SetPosition(int position, int nextId) {
    m_position = position;
    m_nextId = nextId;
}

void CEditIP::SetNextPrevWnd(HWND next, HWND previous) {
    m_next = next;
    m_previous = previous;
}

BOOL CEditIP::ValidIPAddres() {
    const CString typed = GetWindowText();
    const int limit = IsFirst() ? kFirstOctetLimit : kOctetLimit;
    // Checks the upper limit alone: an empty box counts as 0 and passes, while 300 becomes 223 in
    // the first box and 255 in the others.
    if (std::strtol(typed, nullptr, 10) <= limit) return TRUE;

    SetWindowText(FormatString("%d", limit));
    AfxMessageBox(typed + FormatText(IDS_OCTET_TOO_LARGE, limit), MB_OK);
    SetSel(0, -1);
    return FALSE;
}

void CEditIP::EnterNextBox() {
    ::SendMessage(m_next, EM_SETSEL, 0, -1);
    ::SetFocus(m_next);
}

void CEditIP::OnChar(UINT character, UINT repeats, UINT flags) {
    int start = 0;
    int end = 0;
    GetSel(start, end);

    if (character == '.' && !IsLast()) return ValidIPAddres() ? EnterNextBox() : Reject();
    const bool isDigit = character >= '0' && character <= '9';
    if (!isDigit && character != VK_BACK) return Reject();
    // A selection will be replaced by the digit, so a full box still accepts one then.
    if (isDigit && start == end && GetWindowTextLength() >= kMaxDigits) return Reject();

    CEdit::OnChar(character, repeats, flags);
    // The start is the caret from before the digit: at 2, as after "19", the digit just typed was
    // the third.
    if (isDigit && start == kMaxDigits - 1 && !IsLast() && ValidIPAddres()) EnterNextBox();
}

void CEditIP::OnKeyDown(UINT key, UINT repeats, UINT flags) {
    int start = 0;
    int end = 0;
    GetSel(start, end);
    const auto isAtEnd = [this](int caret) { return caret == kMaxDigits || caret == GetWindowTextLength(); };

    if (key == VK_TAB && !ValidIPAddres()) return;
    if (key == VK_RIGHT && (isAtEnd(start) || isAtEnd(end)) && !IsLast() && ValidIPAddres()) {
        ::SetFocus(m_next);
    } else if (key == VK_LEFT && start == 0 && !IsFirst() && ValidIPAddres()) {
        ::SetFocus(m_previous);
    } else {
        CEdit::OnKeyDown(key, repeats, flags);
    }
}
