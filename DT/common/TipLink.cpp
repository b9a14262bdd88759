/*
 * Shows tool tips that carry a small help link, and keeps such a tip open long enough for the link
 * to be clicked. Creating the window runs OnCreate, which makes the link button and widens the
 * margins to fit it. When the tip shows, OnShow places the link and stores the tool under the
 * cursor in m_packet; a later click reads that packet to learn whose help is wanted. CTipLinkCtrl
 * reports the click to its parent, while CTipLinkCtrl_2 supplies its own texts and opens the help
 * itself.
 */
#include "DT/common/TipLink.h"

#include <algorithm>

#include "DT/common/CommonIds.h"
#include "DT/platform/Console.h"
#include "DT/platform/ProductInfo.h"
#include "framework/Dpi.h"

namespace {

// Sizes for 96 dpi, scaled where they are used.
constexpr int kMaxTipWidth = 150;
constexpr int kOffsetFromCursor = 5;
constexpr RECT kLinkMargin = {2, 2, 2, 2};

CPoint CursorPosition() {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    return cursor;
}

bool IsRelayedMouseMove(UINT message, LPARAM lParam) {
    return message == TTM_RELAYEVENT && lParam != 0 && reinterpret_cast<const MSG*>(lParam)->message == WM_MOUSEMOVE;
}

}  // namespace

UINT TIP_LINK_NOTIFY::ControlId() const {
    // A tool registered by window holds the handle in uId, not the control's id.
    return (ti.uFlags & TTF_IDISHWND) != 0 ? ::GetDlgCtrlID(reinterpret_cast<HWND>(ti.uId)) : ti.uId;
}

const TOOL_TIP_IDS* FindTipRow(std::span<const TOOL_TIP_IDS> rows, UINT controlId) {
    const auto row = std::ranges::find(rows, controlId, &TOOL_TIP_IDS::controlId);
    return row != rows.end() ? &*row : nullptr;
}

const TOOL_TIP_IDS* SupplyTipText(NMHDR& request, std::span<const TOOL_TIP_IDS> rows, HINSTANCE strings, int maxLength,
                                  CString& buffer) {
    auto& answer = reinterpret_cast<NMTTDISPINFO&>(request);
    if ((answer.uFlags & TTF_IDISHWND) == 0 || strings == nullptr) return nullptr;
    const TOOL_TIP_IDS* row = FindTipRow(rows, ::GetDlgCtrlID(reinterpret_cast<HWND>(request.idFrom)));
    if (row == nullptr) return nullptr;

    // LoadString returns the number of characters copied, and 0 for a missing string, which leaves
    // an empty text. The extra one in the size is for the terminator.
    buffer.ReleaseBuffer(::LoadString(strings, row->tipId, buffer.GetBuffer(maxLength), maxLength + 1));
    // The tip reads the text after this returns, so the caller's buffer must live on.
    answer.lpszText = buffer.GetBuffer();
    return row;
}

// --- CTipLinkBase

BEGIN_MESSAGE_MAP(CTipLinkBase, CToolTipCtrl)
    ON_NOTIFY_REFLECT(TTN_SHOW, &CTipLinkBase::OnShow)
    ON_NOTIFY_REFLECT(TTN_POP, &CTipLinkBase::OnPop)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CTipLinkBase::CreateTip(CWnd* parent, UINT linkId, DWORD style) {
    if (parent == nullptr) return FALSE;
    // Must be set before Create: WM_CREATE arrives during that call, and CreateLink then reads the
    // id.
    m_parent = parent;
    m_linkId = linkId;
    m_link.reset();
    return CToolTipCtrl::Create(parent, style);
}

bool CTipLinkBase::CreateLink(LINK_STYLE style, const char* text) {
    const bool isBitmap = style == LINK_STYLE::Bitmap;
    m_link = isBitmap ? std::make_unique<CBitmapButton>() : std::make_unique<CButton>();
    const int dpi = DpiOf(m_hWnd);
    m_linkMargin = ScaleForDpi(kLinkMargin, dpi);
    // A maximum width also makes the tip wrap its text: 150 pixels at 96 dpi, 300 at 192.
    SetMaxTipWidth(ScaleForDpi(kMaxTipWidth, dpi));
    const DWORD kind = isBitmap ? BS_OWNERDRAW : BS_PUSHBUTTON;
    // Created with no size, as DisplayLink places it at each showing. As a child of the tip it
    // sends its clicks to WindowProc.
    return m_link->Create(text, WS_CHILD | WS_VISIBLE | kind, CRect{}, this, m_linkId);
}

void CTipLinkBase::GrowMargins(int top, int right, int bottom) {
    CRect margin;
    GetMargin(&margin);
    SetMargin(CRect{margin.left, margin.top + top, margin.right + right, margin.bottom + bottom});
}

void CTipLinkBase::DisplayLink() {
    if (!m_link) return;
    TEXTMETRIC metrics{};
    CClientDC{this}.GetTextMetrics(&metrics);
    CRect margin;
    GetMargin(&margin);

    const Adjustment adjustment = GetAdjustment();
    const CRect client = GetClientRect();
    const int dpi = DpiOf(m_hWnd);
    const int right = client.right - m_linkMargin.right;
    const int lastLine = client.Height() - (metrics.tmHeight + metrics.tmExternalLeading);
    m_link->MoveWindow(CRect{right - m_linkSize.cx - adjustment.linkWidth,
                             lastLine + ScaleForDpi(adjustment.linkTop, dpi), right, client.bottom - margin.bottom});

    if (auto* button = dynamic_cast<CBitmapButton*>(m_link.get()); button && button->LoadBitmaps(IDB_TIP_LINK)) {
        button->SizeToContent();
    }
}

void CTipLinkBase::OnShow(NMHDR* header, LRESULT* result) {
    DisplayLink();
    // Set before MoveWindow, whose WM_SIZE makes OnSize place the link again for the final size.
    m_showing = true;
    m_packet.hdr = *header;
    const CPoint cursor = CursorPosition();
    RememberToolAt(cursor);

    const CRect client = GetClientRect();
    const int dpi = DpiOf(m_hWnd);
    const int offset = ScaleForDpi(kOffsetFromCursor, dpi);
    // The tip goes beside the cursor rather than where the system put it; the TRUE result says
    // that the position is already set.
    MoveWindow(cursor.x + offset, cursor.y + offset, client.Width() + offset,
               client.Height() + ScaleForDpi(GetAdjustment().tipHeight, dpi));
    *result = TRUE;
}

// Asking through TTM_WINDOWFROMPOINT lets CTipLinkCtrl_2 name a disabled control. If the hit test
// finds nothing the current tool is taken, and if there is none the earlier packet stays.
void CTipLinkBase::RememberToolAt(CPoint screenPoint) {
    // The hit test looks only at the tools of the window that it is given.
    TTHITTESTINFO hit{.hwnd = Send<HWND>(TTM_WINDOWFROMPOINT, 0, &screenPoint), .pt = screenPoint};
    hit.ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ::ScreenToClient(hit.hwnd, &hit.pt);
    if (Send(TTM_HITTEST, 0, &hit) || GetCurrentTool(&hit.ti)) m_packet.ti = hit.ti;
}

void CTipLinkBase::OnPop(NMHDR* /*header*/, LRESULT* /*result*/) {
    m_showing = false;
}

// Some systems size the tip only after they have announced it.
void CTipLinkBase::OnSize(UINT type, int width, int height) {
    CToolTipCtrl::OnSize(type, width, height);
    if (m_showing) DisplayLink();
}

// Picks out what would close the tip while the cursor is on its way to the link: mouse moves, and
// the tip's timers while the cursor is over it. WM_TIMER passes when the cursor is elsewhere, so
// the tip still expires.
bool CTipLinkBase::WouldHideTip(UINT message, LPARAM lParam) const {
    if (message == WM_MOUSEMOVE) return true;
    if (!m_showing) return false;
    return IsRelayedMouseMove(message, lParam) || (message == WM_TIMER && GetWindowRect().PtInRect(CursorPosition()));
}

// The tip draws its text in a box two pixels inside its client area, within its margins, and cuts off what reaches
// beyond. Its font may draw a line wider than it measures it, above all where the box is wider than the one that the
// text was wrapped in: the tip then grows by what the text would lose.
void CTipLinkBase::WidenForDrawnText(WINDOWPOS& position) const {
    constexpr int kTextInset = 2;
    const CString text = GetWindowText();
    if ((position.flags & SWP_NOSIZE) != 0 || text.IsEmpty()) return;
    CRect margin;
    GetMargin(&margin);
    const int frame = GetWindowRect().Width() - GetClientRect().Width();
    // The width left for text: a cx of 170 with a frame of 2 and margins of 2 and 14 gives 148.
    // Text drawn 151 wide then adds 3.
    const int box = position.cx - frame - 2 * kTextInset - margin.left - margin.right;
    if (box <= 0) return;

    CClientDC dc{this};
    const ScopedSelection font{dc, GetFont()};
    // Has to match how the tip draws; a maximum width below 0 means that it does not wrap.
    const UINT format = DT_EXTERNALLEADING | (Send(TTM_GETMAXTIPWIDTH) >= 0 ? DT_WORDBREAK : 0) |
                        ((GetStyle() & TTS_NOPREFIX) != 0 ? DT_NOPREFIX : 0);
    position.cx += std::max(DrawnTextWidth(dc, text, box, format) - box, 0);
}

LRESULT CTipLinkBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (WouldHideTip(message, lParam)) return 0;
    if (message == WM_WINDOWPOSCHANGING) WidenForDrawnText(*reinterpret_cast<WINDOWPOS*>(lParam));
    if (message == WM_COMMAND && wParam == MAKEWPARAM(m_linkId, BN_CLICKED)) {
        OnLinkClicked();
        return 0;
    }
    return CToolTipCtrl::WindowProc(message, wParam, lParam);
}

// --- CTipLinkCtrl

BEGIN_MESSAGE_MAP(CTipLinkCtrl, CTipLinkBase)
    ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL CTipLinkCtrl::Create(CWnd* parent, UINT linkId, DWORD style, LINK_STYLE linkStyle) {
    if (parent == nullptr) return FALSE;
    // OnCreate reads the style during CreateTip. The new window has no room for a link yet, hence
    // the reset.
    m_linkStyle = linkStyle;
    m_roomForLink = {};
    return CreateTip(parent, linkId, style);
}

int CTipLinkCtrl::OnCreate(CREATESTRUCT* cs) {
    constexpr int kHideDelayMs = 3000;
    if (CTipLinkBase::OnCreate(cs) == -1) return -1;
    SetDelayTime(TTDT_AUTOPOP, kHideDelayMs);
    if (!CreateLink(m_linkStyle, m_linkText)) return -1;
    AdjustMargins();
    return 0;
}

void CTipLinkCtrl::AdjustMargins() {
    m_linkSize = CClientDC{m_link.get()}.GetTextExtent(m_linkText);
    const int letterHeight = CClientDC{this}.GetTextExtent("A", 1).cy;
    const int border = m_linkStyle == LINK_STYLE::Text ? ::GetSystemMetrics(SM_CYBORDER) : 0;

    const CRect room{0, m_linkMargin.top + std::max<int>(m_linkSize.cy - letterHeight, 0) + border,
                     m_linkMargin.left + m_linkSize.cx + GetAdjustment().linkWidth + m_linkMargin.right,
                     m_linkMargin.bottom + border};
    // Applies only the change since last time: if the link text grows from 40 to 55 pixels, the
    // right margin grows by 15, not by the whole room again.
    GrowMargins(room.top - m_roomForLink.top, room.right - m_roomForLink.right, room.bottom - m_roomForLink.bottom);
    m_roomForLink = room;
}

CTipLinkBase::Adjustment CTipLinkCtrl::GetAdjustment() const {
    constexpr int kButtonFrame = 6;
    if (m_linkStyle != LINK_STYLE::Text) return {};
    return {.linkWidth = 2 * ::GetSystemMetrics(SM_CXBORDER), .linkTop = -kButtonFrame};
}

void CTipLinkCtrl::SetLinkText(const char* text) {
    if (m_linkStyle != LINK_STYLE::Text) return;
    m_linkText = text;
    if (!m_link) return;
    m_link->SetWindowText(text);
    AdjustMargins();
}

void CTipLinkCtrl::SetLinkMargin(int left, int right, int top, int bottom) {
    // Stores the scaled margin and returns its growth; -1 leaves a side alone. At 144 dpi a stored
    // 3 and a wanted 4 give 6 and a growth of 3.
    const auto change = [dpi = DpiOf(m_hWnd)](LONG& stored, int wanted) {
        return wanted == -1 ? 0 : ScaleForDpi(wanted, dpi) - std::exchange(stored, ScaleForDpi(wanted, dpi));
    };
    // The link sits at the right, so the space on both its sides belongs to the tip's right
    // margin.
    const int wider = change(m_linkMargin.left, left) + change(m_linkMargin.right, right);
    const int above = change(m_linkMargin.top, top);
    const int below = change(m_linkMargin.bottom, bottom);
    GrowMargins(above, wider, below);
    // Keeps the room in step, or the next AdjustMargins would add this change again.
    m_roomForLink = {0, m_roomForLink.top + above, m_roomForLink.right + wider, m_roomForLink.bottom + below};
}

void CTipLinkCtrl::TrackPosition(const POINT* point) {
    constexpr int kOffset = 10;
    const int offset = ScaleForDpi(kOffset, m_hWnd);
    Send(TTM_TRACKPOSITION, 0, MAKELPARAM(point->x + offset, point->y + offset));
}

void CTipLinkCtrl::OnLinkClicked() {
    // Code 0 marks a link click for CDialogTips::OnNotify, which tells it from the tip's system
    // notifications.
    m_packet.hdr.code = 0;
    m_parent->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&m_packet));
}

// --- CTipLinkCtrl_2

BEGIN_MESSAGE_MAP(CTipLinkCtrl_2, CTipLinkBase)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT(TTN_NEEDTEXT, &CTipLinkCtrl_2::OnNeedText)
END_MESSAGE_MAP()

CTipLinkCtrl_2::CTipLinkCtrl_2() : m_helpFile(KSData.GetHelpFile()), m_textInstance(KSData.GetResourceModule()) {}

int CTipLinkCtrl_2::OnCreate(CREATESTRUCT* cs) {
    // The width of the link's picture, which has no larger version: it keeps its size at every density, while the
    // margins around it grow.
    constexpr int kLinkWidth = 10;
    if (CTipLinkBase::OnCreate(cs) == -1 || !CreateLink(LINK_STYLE::Bitmap, "")) return -1;
    m_linkSize = {kLinkWidth, 0};
    // At 96 dpi the right margin gains 2 + 10 + 2 = 14, at 192 it gains 18.
    GrowMargins(m_linkMargin.top, m_linkMargin.left + kLinkWidth + m_linkMargin.right, m_linkMargin.bottom);
    return 0;
}

BOOL CTipLinkCtrl_2::AddToolIDToToolTipArray(CWnd* dialog, int count, const TOOL_TIP_IDS* rows) {
    m_rows.assign(rows, rows + count);
    // Stops at the first row whose control is missing or refused; the rows after it get no tool.
    return std::ranges::all_of(m_rows, [&](const TOOL_TIP_IDS& row) {
        CWnd* control = dialog->GetDlgItem(static_cast<int>(row.controlId));
        return control != nullptr && AddTool(control);
    });
}

BOOL CTipLinkCtrl_2::SetHelpFilePath(const CString& path) {
    if (!path.IsEmpty()) m_helpFile = path;
    return !path.IsEmpty();
}

BOOL CTipLinkCtrl_2::SetToolTipTxtInstance(HINSTANCE instance) {
    if (instance != nullptr) m_textInstance = instance;
    return instance != nullptr;
}

void CTipLinkCtrl_2::OnNeedText(NMHDR* header, LRESULT* /*result*/) {
    constexpr int kMaxTipLength = 516;
    if (const TOOL_TIP_IDS* row = SupplyTipText(*header, m_rows, m_textInstance, kMaxTipLength, m_text)) {
        ShowLink(row->helpTopic != kNoHelpTopic);
    }
}

void CTipLinkCtrl_2::ShowLink(bool show) {
    constexpr int kPaddingWithLink = 6;
    constexpr int kMarginWithoutLink = -2;
    if (show && m_link->IsWindowVisible()) return;

    CRect margin;
    GetMargin(&margin);
    // At 96 dpi this is 6 + 10 - 2 - 2 = 12 with the link, and -2 without.
    margin.right = ScaleForDpi(show ? kPaddingWithLink : kMarginWithoutLink, m_hWnd) +
                   (show ? m_linkSize.cx - m_linkMargin.left - m_linkMargin.right : 0);
    SetMargin(&margin);
    m_link->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CTipLinkCtrl_2::OnLinkClicked() {
    m_packet.hdr.code = 0;
    if (const TOOL_TIP_IDS* row = FindTipRow(m_rows, m_packet.ControlId())) {
        // Needs no test for a missing topic: OnNeedText hides the link of such a row.
        VarnProdShowHelp(::GetParent(m_hWnd), m_helpFile, HELP_CONTEXT, row->helpTopic);
    }
}

// The system's search by point passes over disabled controls; this one does not.
HWND CTipLinkCtrl_2::ControlUnder(CPoint screenPoint) const {
    for (const TOOL_TIP_IDS& row : m_rows) {
        const CWnd* control = m_parent->GetDlgItem(static_cast<int>(row.controlId));
        if (control == nullptr || control->IsWindowEnabled() || !control->IsWindowVisible()) continue;
        if (control->GetWindowRect().PtInRect(screenPoint)) return control->m_hWnd;
    }
    return ::WindowFromPoint(screenPoint);
}

LRESULT CTipLinkCtrl_2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == TTM_WINDOWFROMPOINT)
        return reinterpret_cast<LRESULT>(ControlUnder(*reinterpret_cast<const POINT*>(lParam)));

    // Declared outside the block because lParam points to it until the base call returns.
    MSG retargeted;
    if (IsRelayedMouseMove(message, lParam)) {
        // A disabled control's mouse messages go to its dialog, but it still gets its tip.
        retargeted = *reinterpret_cast<const MSG*>(lParam);
        HWND control = ControlUnder(retargeted.pt);
        // A control without a row leaves the message with its own window.
        if (FindTipRow(m_rows, ::GetDlgCtrlID(control)) != nullptr) retargeted.hwnd = control;
        lParam = reinterpret_cast<LPARAM>(&retargeted);
    }
    return CTipLinkBase::WindowProc(message, wParam, lParam);
}
