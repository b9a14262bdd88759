#include "framework/frames/ControlBars.h"

#include <algorithm>
#include <span>

#include "framework/Dpi.h"
#include "framework/Resources.h"

namespace {

constexpr int kToolBarMargin = 2;
constexpr int kPanePadding = 14;

// The second line of a command's string.
CString TipOf(UINT command) {
    CString text;
    text.LoadString(command);
    return text.Mid(text.Find('\n') + 1);
}

// Changes only what differs, or the button would be painted anew at every idle moment.
class CButtonCmdUI : public CCmdUI {
public:
    explicit CButtonCmdUI(CToolBar& bar) : m_bar(bar) {}

    void Enable(BOOL enable) override {
        m_bEnableChanged = TRUE;
        SetState(TBSTATE_ENABLED, enable != FALSE);
    }
    void SetCheck(int check) override { SetState(TBSTATE_CHECKED, check != 0); }
    void SetText(const char* /*text*/) override {}

private:
    void SetState(LRESULT bit, bool on) {
        const LRESULT state = m_bar.SendMessage(TB_GETSTATE, m_nID);
        if (((state & bit) != 0) != on) m_bar.SendMessage(TB_SETSTATE, m_nID, state ^ bit);
    }

    CToolBar& m_bar;
};

class CPaneCmdUI : public CCmdUI {
public:
    explicit CPaneCmdUI(CStatusBar& bar) : m_bar(bar) {}

    void SetText(const char* text) override { m_bar.SetPaneText(static_cast<int>(m_nIndex), text); }

private:
    CStatusBar& m_bar;
};

}  // namespace

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

CControlBar::~CControlBar() {
    if (m_frame != nullptr) std::erase(m_frame->m_bars, this);
}

BOOL CControlBar::CreateBar(const char* className, DWORD style, CFrameWnd* parent, UINT id) {
    if (!Create(className, nullptr, style | WS_CLIPSIBLINGS, CRect(), parent, id)) return FALSE;
    m_atBottom = (style & CBRS_BOTTOM) == CBRS_BOTTOM;
    m_frame = parent;
    m_frame->m_bars.push_back(this);
    return TRUE;
}

void CControlBar::RecalcFrameLayout() {
    if (m_frame != nullptr) m_frame->RecalcLayout();
}

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BOOL CToolBar::Create(CFrameWnd* parent, DWORD style, UINT id) {
    style |= TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;
    if (!CreateBar(TOOLBARCLASSNAME, style, parent, id)) return FALSE;
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // A button's text is its tool tip, unless the button is told to show it.
    SendMessage(TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS | TBSTYLE_EX_DOUBLEBUFFER);
    SendMessage(TB_SETINDENT, ScaleForDpi(kToolBarMargin, m_hWnd));
    return TRUE;
}

LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A flat bar is transparent: what lay beside it would show through when it grows.
    if (message == WM_SIZE) Invalidate();
    // Panes broadcast a private message with this number to all windows of the frame; it would displace the captions.
    return message == TB_SETDRAWTEXTFLAGS ? 0 : CControlBar::WindowProc(message, wParam, lParam);
}

BOOL CToolBar::LoadBitmap(UINT id) {
    CBitmap strip;
    const char* name = MAKEINTRESOURCE(id);
    strip.Attach(::LoadImage(AfxFindResourceHandle(name, RT_BITMAP), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP format{};
    if (::GetObject(strip, sizeof format, &format) == 0) return FALSE;
    if (!m_images.Create(format.bmHeight, format.bmHeight, ILC_COLOR32 | ILC_MASK, 0, 1)) return FALSE;

    constexpr int kBitsWithAlpha = 32;
    if (format.bmBitsPixel == kBitsWithAlpha) {
        ::ImageList_Add(m_images.GetSafeHandle(), strip, nullptr);
    } else {
        ::ImageList_AddMasked(m_images.GetSafeHandle(), strip, CLR_DEFAULT);
    }
    SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_images.GetSafeHandle()));
    RecalcFrameLayout();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
    while (SendMessage(TB_DELETEBUTTON, 0) != FALSE) {
    }
    int image = 0;
    for (const UINT id : std::span(ids, count)) {
        const CString tip = TipOf(id);
        TBBUTTON button{.fsState = TBSTATE_ENABLED, .fsStyle = BTNS_SEP};
        if (id != ID_SEPARATOR) {
            button.iBitmap = image++;
            button.idCommand = static_cast<int>(id);
            button.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE;
            button.iString = reinterpret_cast<INT_PTR>(tip.GetString());
        }
        if (SendMessage(TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&button)) == FALSE) return FALSE;
    }
    RecalcFrameLayout();
    return TRUE;
}

BOOL CToolBar::SetButtonText(int index, const char* text) {
    TBBUTTONINFO button{.cbSize = sizeof button,
                        .dwMask = TBIF_BYINDEX | TBIF_TEXT | TBIF_STYLE,
                        .fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT,
                        .pszText = const_cast<char*>(text)};
    return SendMessage(TB_SETBUTTONINFO, index, reinterpret_cast<LPARAM>(&button)) != FALSE;
}

int CToolBar::CommandToIndex(UINT id) const {
    return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, id));
}

int CToolBar::GetBarHeight() const {
    return HIWORD(SendMessage(TB_GETBUTTONSIZE)) + ScaleForDpi(kToolBarMargin, m_hWnd);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target) {
    CButtonCmdUI ui(*this);
    ui.m_nIndexMax = SendMessage(TB_BUTTONCOUNT);
    for (ui.m_nIndex = 0; ui.m_nIndex < ui.m_nIndexMax; ++ui.m_nIndex) {
        TBBUTTON button{};
        SendMessage(TB_GETBUTTON, ui.m_nIndex, reinterpret_cast<LPARAM>(&button));
        ui.m_nID = button.idCommand;
        ui.DoUpdate(target, TRUE);
    }
}

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CStatusBar::Create(CFrameWnd* parent, DWORD style, UINT id) {
    if (!CreateBar(STATUSCLASSNAME, style | SBARS_SIZEGRIP, parent, id)) return FALSE;
    SendMessage(WM_SIZE);  // The control takes the height that its font needs.
    RecalcFrameLayout();
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    m_panes.clear();
    for (const UINT id : std::span(ids, count)) {
        CString sample;
        sample.LoadString(id);
        m_panes.push_back({id, WidthFor(sample), {}});
    }
    PlacePanes();
    return TRUE;
}

int CStatusBar::CommandToIndex(UINT id) const {
    const auto pane = std::ranges::find(m_panes, id, &Pane::id);
    return pane != m_panes.end() ? static_cast<int>(pane - m_panes.begin()) : -1;
}

BOOL CStatusBar::SetPaneText(int index, const char* text, BOOL /*update*/) {
    if (!HasPane(index)) return FALSE;
    Pane& pane = m_panes[index];
    if (pane.text == CString(text)) return TRUE;
    pane.text = text;
    if (pane.id != ID_SEPARATOR) SetPaneWidth(index, std::max(pane.width, WidthFor(pane.text)));
    return SendMessage(SB_SETTEXT, index, reinterpret_cast<LPARAM>(pane.text.GetString())) != FALSE;
}

CString CStatusBar::GetPaneText(int index) const {
    return HasPane(index) ? m_panes[index].text : CString();
}

void CStatusBar::SetPaneWidth(int index, int width) {
    if (HasPane(index) && std::exchange(m_panes[index].width, width) != width) PlacePanes();
}

int CStatusBar::WidthFor(const CString& text) const {
    CClientDC dc(this);
    const ScopedSelection font(dc, GetFont());
    return dc.GetTextExtent(text).cx + ScaleForDpi(kPanePadding, m_hWnd);
}

// From the right: the last pane runs to the edge, under the size grip, and the first takes what is left.
void CStatusBar::PlacePanes() {
    if (m_panes.empty()) return;
    std::vector<int> rightEdges(m_panes.size(), -1);
    int edge = GetClientRect().Width() - ::GetSystemMetrics(SM_CXVSCROLL);
    for (size_t pane = m_panes.size() - 1; pane > 0; --pane) {
        edge = std::max(edge - m_panes[pane].width, 0);
        rightEdges[pane - 1] = edge;
    }
    SendMessage(SB_SETPARTS, rightEdges.size(), reinterpret_cast<LPARAM>(rightEdges.data()));
}

void CStatusBar::OnSize(UINT type, int cx, int cy) {
    CControlBar::OnSize(type, cx, cy);
    PlacePanes();
}

int CStatusBar::GetBarHeight() const {
    return GetWindowRect().Height();
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target) {
    CPaneCmdUI ui(*this);
    ui.m_nIndexMax = m_panes.size();
    for (ui.m_nIndex = 0; ui.m_nIndex < ui.m_nIndexMax; ++ui.m_nIndex) {
        ui.m_nID = m_panes[ui.m_nIndex].id;
        ui.DoUpdate(target, FALSE);
    }
}
