#include "DT/agents/dbaexsis/TabbedDialog.h"

#include "DT/agents/dbaexsis/ExchangeIds.h"

namespace DBAEXSIS {
namespace {

bool IsKey(const MSG& message, WPARAM key) {
    return message.message == WM_KEYDOWN && message.wParam == key;
}

bool IsHeld(int key) {
    return GetKeyState(key) < 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTabPage, CAgentDialog)
    ON_MESSAGE(WM_TAB_ACTIVATE, &CTabPage::OnTabActivate)
END_MESSAGE_MAP()

BOOL CTabPage::PreTranslateMessage(MSG* message) {
    if (!IsKey(*message, VK_RETURN)) return IsKey(*message, VK_ESCAPE);
    // A push button that has the focus still takes Enter.
    const LRESULT wants = ::SendMessageA(message->hwnd, WM_GETDLGCODE, 0, 0);
    if ((wants & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) ::SendMessageA(message->hwnd, BM_CLICK, 0, 0);
    return TRUE;
}

LRESULT CTabPage::OnTabActivate(WPARAM, LPARAM) {
    HWND stop = nullptr;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        const bool isStop = (style & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) == (WS_TABSTOP | WS_VISIBLE);
        if (isStop && (stop == nullptr || IsHeld(VK_SHIFT))) stop = child;
    }
    if (stop != nullptr) ::SetFocus(stop);
    return 0;
}

BEGIN_MESSAGE_MAP(CTabbedDlg, CAgentDialog)
    ON_BN_CLICKED(IDC_EXCHANGE_OK, &CTabbedDlg::OnOk)
END_MESSAGE_MAP()

void CTabbedDlg::CreateTabs(int id, std::initializer_list<Tab> tabs) {
    ReplaceControl(id, m_tabs,
                   [&](const RECT& rect) { return m_tabs.Create(WS_VISIBLE | WS_TABSTOP, rect, this, id); });
    for (const Tab& tab : tabs) m_tabs.AddTab(LoadText(tab.titleId), &tab.page);
    m_tabs.SizeTabsToWidest();
    m_tabs.SelectTab(0);
}

BOOL CTabbedDlg::PreTranslateMessage(MSG* message) {
    if (!IsKey(*message, VK_TAB) || !IsHeld(VK_CONTROL)) return CAgentDialog::PreTranslateMessage(message);
    const int count = m_tabs.GetItemCount();
    if (MayLeaveTab()) m_tabs.SelectTab((m_tabs.GetCurSel() + (IsHeld(VK_SHIFT) ? count - 1 : 1)) % count);
    return TRUE;
}

}  // namespace DBAEXSIS
