// Tabs, the arrangement of the info pane, and the caption.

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
    // The focus goes into the tab, so that the keyboard goes on from there.
    if (m_currentTab == ScheduleTab()) {
        Focus(m_schedule.get());
        return 0;
    }
    CDTExplorer* const explorer = CurrentExplorer();
    if (!explorer) return 0;
    if (m_currentTab == DTSIDE_SOURCE) {
        Focus(explorer->GetTreeViewWnd());
    } else if (CWnd* const groups = explorer->GetGroupTreeWnd()) {
        Focus(groups);
    } else {
        Focus(explorer);  // its tree, or the pane of its mode
    }
    CWnd* const infoPane = explorer->GetInfoViewWnd();
    if (infoPane && (m_type == DType::Copy || m_type == DType::Restore)) {
        infoPane->SendMessageToDescendants(WM_DT_TREE_STATE_CHANGED, 0, 0, TRUE, FALSE);
    }
    return 0;
}

BOOL CDTWnd::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && m_tabs && HandleTabKey(message->wParam)) return TRUE;
    return CKSMgrWnd::PreTranslateMessage(message);
}

bool CDTWnd::HandleTabKey(WPARAM key) {
    const int count = m_tabs->GetItemCount();
    const int tab = m_tabs->GetCurSel();
    if (tab < 0 || tab >= count) return false;

    const bool control = IsKeyDown(VK_CONTROL);
    const bool shift = IsKeyDown(VK_SHIFT);
    if (control && (key == VK_NEXT || key == VK_PRIOR)) {
        const bool forward = (key == VK_NEXT) != shift;
        OnViewSrcDest((tab + (forward ? 1 : count - 1)) % count);
        return true;
    }
    if (control || key != VK_TAB || tab > DTSIDE_DESTINATION || tab == count - 1) return false;
    CDTExplorer* const explorer = tab == DTSIDE_SOURCE ? m_source.get() : m_destination.get();
    return explorer && explorer->SwitchPane(shift);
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
