// Tabs, the arrangement of the info pane, and the caption.

#include <utility>

#include "DT/devviews/views/GroupTree.h"
#include "DT/explorer/Explorer.h"
#include "DT/explorer/info/InfoView.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/jobwnd/JobWindow.h"
#include "DT/jobwnd/JobWindowIds.h"
#include "DT/jobwnd/rules/JobRules.h"
#include "DT/jobwnd/schedule/ScheduleWindow.h"
#include "DT/platform/Console.h"
#include "DT/platform/TabWnd.h"
#include "framework/Resources.h"

namespace {

constexpr int kThirdTab = 2;

bool IsKeyDown(int key) {
    return GetKeyState(key) < 0;
}

void Focus(CWnd* window) {
    if (window && window->m_hWnd) window->SetFocus();
}

}  // namespace

int CDTWnd::ScheduleTab() const {
    return HasDestinationTab(m_type) ? kThirdTab : DTSIDE_DESTINATION;
}

CDTExplorer* CDTWnd::CurrentExplorer() const {
    return m_currentTab == DTSIDE_DESTINATION ? m_destination.get() : m_source.get();
}

void CDTWnd::OnViewSrcDest(int tab) {
    if (tab == m_currentTab || !m_tabs) return;
    m_currentTab = tab;
    m_tabs->SelectTab(tab);
}

void CDTWnd::OnViewSrc() {
    OnViewSrcDest(DTSIDE_SOURCE);
}

void CDTWnd::OnViewDest() {
    OnViewSrcDest(DTSIDE_DESTINATION);
}

void CDTWnd::OnViewSch() {
    OnViewSrcDest(ScheduleTab());
}

void CDTWnd::OnUpdateViewSrcDest(CCmdUI* ui) {
    UINT current = ID_JOB_VIEW_DESTINATION;
    if (m_currentTab == DTSIDE_SOURCE) current = ID_JOB_VIEW_SOURCE;
    if (m_currentTab == ScheduleTab()) current = ID_JOB_VIEW_SCHEDULE;
    ui->SetRadio(ui->m_nID == current);
}

LRESULT CDTWnd::OnTabChange(WPARAM, LPARAM tab) {
    m_currentTab = static_cast<int>(tab);
    FocusCurrentTab();
    CDTExplorer* const explorer = m_currentTab == ScheduleTab() ? nullptr : CurrentExplorer();
    if (!explorer) return 0;
    CWnd* const infoPane = explorer->GetInfoViewWnd();
    if (infoPane && (m_type == DType::Copy || m_type == DType::Restore)) {
        infoPane->SendMessageToDescendants(WM_DT_TREE_STATE_CHANGED, 0, 0, TRUE, FALSE);
    }
    return 0;
}

// The focus goes into the tab, so that the keyboard goes on from there.
void CDTWnd::FocusCurrentTab() {
    if (m_currentTab == ScheduleTab()) return Focus(m_schedule.get());
    CDTExplorer* const explorer = CurrentExplorer();
    // The explorer knows where its keyboard starts: a query or rotation pane in sight, else the tree in sight (the TRV
    // tree where that covers a destination's group tree) while it is enabled and has room, else the row or the list.
    if (explorer && explorer->m_hWnd) explorer->TakeFocus();
}

// The window comes back to the control that had the focus last. When the system had moved the focus on before the
// window could note it, as a new window does when it opens, that is the control in which a key was pressed last, or
// else the tab; never the frame.
void CDTWnd::OnSetFocus(CWnd* previous) {
    CKSMgrWnd::OnSetFocus(previous);
    if (::GetFocus() != m_hWnd || !m_tabs) return;
    const HWND typedIn = std::exchange(m_typedIn, nullptr);
    if (::IsChild(m_hWnd, typedIn) && ::IsWindowVisible(typedIn) && ::IsWindowEnabled(typedIn)) {
        ::SetFocus(typedIn);
    } else {
        FocusCurrentTab();
    }
}

BOOL CDTWnd::PreTranslateMessage(MSG* message) {
    // A shortcut that opens another window takes the focus away before this window learns that it is no longer active.
    if (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN) m_typedIn = message->hwnd;
    const bool keyDown = message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN;
    if (keyDown && m_tabs && HandleTabKey(message->wParam)) return TRUE;
    if (message->message == WM_SYSCHAR && m_tabs && HandleMnemonic(static_cast<char>(message->wParam))) return TRUE;
    return CKSMgrWnd::PreTranslateMessage(message);
}

// A mnemonic of the row of controls works from anywhere in the tab; the others go on to the menu bar.
bool CDTWnd::HandleMnemonic(char key) {
    if (IsKeyDown(VK_CONTROL) || m_tabs->GetCurSel() > DTSIDE_DESTINATION || m_currentTab == ScheduleTab())
        return false;
    CDTExplorer* const explorer = CurrentExplorer();
    return explorer && explorer->IsWindowVisible() && explorer->FollowMnemonic(key);
}

bool CDTWnd::HandleTabKey(WPARAM key) {
    const int count = m_tabs->GetItemCount();
    const int tab = m_tabs->GetCurSel();
    if (tab < 0 || tab >= count) return false;

    const bool control = IsKeyDown(VK_CONTROL);
    const bool shift = IsKeyDown(VK_SHIFT);
    const bool alt = IsKeyDown(VK_MENU);
    if (control && (key == VK_NEXT || key == VK_PRIOR)) {
        const bool forward = (key == VK_NEXT) != shift;
        OnViewSrcDest((tab + (forward ? 1 : count - 1)) % count);
        return true;
    }
    // The keyboard's way to a context menu, which the Menu key takes too.
    if (key == VK_F10 && shift && !control && !alt) {
        if (const HWND focus = ::GetFocus(); focus && ::IsChild(m_hWnd, focus)) {
            ::SendMessage(focus, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(focus), MAKELPARAM(-1, -1));
            return true;
        }
        return false;  // the focus is on no control of ours: the key goes on to the one that it was pressed in
    }
    if (control || alt || tab > DTSIDE_DESTINATION || tab == count - 1) return false;
    CDTExplorer* const explorer = tab == DTSIDE_SOURCE ? m_source.get() : m_destination.get();
    if (!explorer) return false;
    if (key == VK_F6) return explorer->CyclePane(shift);
    if (key != VK_TAB) return false;
    return explorer->MoveInRow(shift) || explorer->SwitchPane(shift);
}

void CDTWnd::OnDisplayViews() {
    if (CDTExplorer* const explorer = CurrentExplorer()) explorer->DisplayViews();
}

void CDTWnd::OnDisplayWebView() {
    if (CDTExplorer* const explorer = CurrentExplorer()) explorer->ChangeHTMLView(FALSE);
}

void CDTWnd::OnDisplayBothViews() {
    if (CDTExplorer* const explorer = CurrentExplorer()) explorer->DisplayBothViews(FALSE);
}

void CDTWnd::OnDisplayListView() {
    if (CDTExplorer* const explorer = CurrentExplorer()) explorer->ChangeListView(FALSE);
}

void CDTWnd::OnUpdateDisplayViews(CCmdUI* ui) {
    ui->Enable(m_currentTab != ScheduleTab());
}

void CDTWnd::OnUpdateDisplayWebView(CCmdUI* ui) {
    UpdateViewCommand(ui, &CDTExplorer::ChangeHTMLView);
    if (!KSData.m_htmlViewAvailable) ui->Enable(FALSE);
}

void CDTWnd::OnUpdateDisplayBothViews(CCmdUI* ui) {
    UpdateViewCommand(ui, &CDTExplorer::DisplayBothViews);
}

void CDTWnd::OnUpdateDisplayListView(CCmdUI* ui) {
    UpdateViewCommand(ui, &CDTExplorer::ChangeListView);
}

void CDTWnd::UpdateViewCommand(CCmdUI* ui, int (CDTExplorer::*isShown)(BOOL query)) {
    CDTExplorer* const explorer = m_currentTab < kThirdTab ? CurrentExplorer() : nullptr;
    ui->Enable(explorer != nullptr);
    if (explorer) ui->SetRadio((explorer->*isShown)(TRUE));
}

void CDTWnd::SetupCaption(UINT titleId, int number) {
    m_captionTitleId = titleId;
    m_captionNumber = number;
    ChangeCaption();
}

void CDTWnd::MakeShortScriptName() {
    if (IsQueuedJob()) {
        m_shortScriptName = LoadText(IDS_JOB_NAME_QUEUED);
    } else if (!m_scriptPath.IsEmpty()) {
        m_shortScriptName = ShortScriptName(m_scriptPath);
    }
}

void CDTWnd::ChangeCaption() {
    MakeShortScriptName();
    const bool untitled = !IsQueuedJob() && m_scriptPath.IsEmpty();
    const CString name = untitled ? LoadText(IDS_JOB_NAME_UNTITLED) : m_shortScriptName;
    SetWindowText(FormatString("%s - %s:%d", LoadText(m_captionTitleId), name, m_captionNumber));
}
