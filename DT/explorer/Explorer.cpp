// The explorer's window: creation, its panes, focus, the busy animation and the console's messages.

#include "DT/explorer/Explorer.h"

#include <algorithm>

#include "DT/devviews/views/DeviceListView.h"
#include "DT/devviews/views/GroupTree.h"
#include "DT/explorer/ContainerClass.h"
#include "DT/explorer/Explitter.h"
#include "DT/explorer/ExplorerIds.h"
#include "DT/explorer/FilterStatus.h"
#include "DT/explorer/ModeCombo.h"
#include "DT/explorer/info/InfoView.h"
#include "DT/explorer/panels/RestorePathPanel.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/platform/Console.h"
#include "DT/platform/DMFilterStruct.h"
#include "DT/platform/RestoreDialogs.h"
#include "DT/platform/RotationPages.h"
#include "framework/Dpi.h"
#include "framework/gdi/DC.h"

namespace {

constexpr const char* kWindowClass = "KSDTExplorer";
constexpr UINT_PTR IDT_DT_ANIMATION = 5;
// In milliseconds, so about four ticks a second.
constexpr UINT kAnimationPeriod = 250;

// The first width of the tree pane: a fifth for the group tree, else somewhat less than half.
constexpr int kGroupTreeShare = 5;
constexpr int kTreeShortOfHalf = 200;

// The values of wParam in WM_MGR_SESSION_CHANGE; OnSessionChange ignores any other.
constexpr WPARAM kOffSession = 1;
constexpr WPARAM kOnSession = 0;

}  // namespace

IMPLEMENT_DYNAMIC(CDTExplorer, CWnd)

BEGIN_MESSAGE_MAP(CDTExplorer, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_CBN_SELCHANGE(IDC_EXPLORER_MODE, &CDTExplorer::OnModeSelChange)
    ON_CBN_SELENDOK(IDC_EXPLORER_MODE, &CDTExplorer::OnModeChosen)
    ON_CBN_SELENDCANCEL(IDC_EXPLORER_MODE, &CDTExplorer::OnModeListCancelled)
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_DT_UPDATE_LIST, &CDTExplorer::OnUpdateMessage)
    ON_WM_TIMER()
    ON_MESSAGE(WM_MGR_SET_PREFERENCES, &CDTExplorer::OnSetPreferences)
    ON_MESSAGE(WM_MGR_SESSION_CHANGE, &CDTExplorer::OnSessionChange)
    ON_MESSAGE(WM_MGR_SERVER_CHANGE, &CDTExplorer::OnServerChange)
    ON_MESSAGE(WM_DT_USE_RESTORE_SEQ, &CDTExplorer::OnUseRestoreSeq)
END_MESSAGE_MAP()

ATOM CDTExplorer::sm_aDTExplorerClass = 0;

CDTExplorer::CDTExplorer() = default;

// The window goes first: its children call back into the members while they close.
CDTExplorer::~CDTExplorer() {
    if (m_hWnd) DestroyWindow();
}

// Creating the window runs OnCreate before this returns, so every member that OnCreate and its
// helpers read has to be set first, and StartMode comes after the members that describe the
// explorer. The window starts hidden, as WS_VISIBLE is not given.
int CDTExplorer::Create(const CWnd* parent, CRect rect, int treeType, int treeStyle, int explorerType, int modeCount,
                        DWORD treeFlags, int startFlag) {
    m_modeCount = modeCount;
    m_type = explorerType;
    m_treeType = m_givenTreeType = treeType;
    m_treeStyle = m_givenTreeStyle = treeStyle;
    m_treeFlags = treeFlags;
    m_startFlag = startFlag;
    m_mode = StartMode();
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_CLIPCHILDREN, rect, const_cast<CWnd*>(parent), 0);
}

// The class is registered once and its atom shared by all explorers. A failed registration stops
// the creation and is tried again for the next window. WS_EX_CONTROLPARENT lets dialog keyboard
// navigation go into the panes.
BOOL CDTExplorer::PreCreateWindow(CREATESTRUCT& cs) {
    if (!sm_aDTExplorerClass) sm_aDTExplorerClass = RegisterContainerClass(kWindowClass);
    cs.lpszClass = kWindowClass;
    cs.dwExStyle |= WS_EX_CONTROLPARENT;
    return sm_aDTExplorerClass != 0;
}

int CDTExplorer::OnCreate(CREATESTRUCT* cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    m_manager = CKSMgrWnd::Containing(this);
    m_owner = dynamic_cast<ExplorerOwner*>(m_manager);
    // The cast of a null manager gives null as well, so this one test covers both an explorer
    // outside a manager window and a manager that is no ExplorerOwner. Below it, m_manager can be
    // used without a test.
    if (!m_owner) return -1;
    m_managerKind = m_manager->GetMgrWndType();

    if (CreateToolbar() != 0) return -1;
    if (m_modeCount > 1 && !SetupMultiMode()) return -1;
    if (!ShowFirstMode()) return -1;

    m_animationOn = ksGetSaveAnimation() != FALSE;
    if (m_animationOn) SetTimer(IDT_DT_ANIMATION, kAnimationPeriod, nullptr);
    // Sent after the first mode is shown, because only windows that exist by now receive it.
    SendMessageToDescendants(WM_DT_ANIMATION_STATE, m_animationOn);
    return 0;
}

// The panes delete themselves with their windows.
void CDTExplorer::OnDestroy() {
    // A parent gets WM_DESTROY before its children do. With the pointers cleared here, the
    // accessors return null to anyone who calls back while the panes close.
    m_treePane = nullptr;
    m_infoPane = nullptr;
    CWnd::OnDestroy();
}

// The tree gets its width even when a job is loaded; only the tree pane's own startup is left out
// then. Without a splitter nothing happens, and the manager's settings are not applied either.
void CDTExplorer::Startup(BOOL jobLoaded) {
    if (!m_splitter) return;
    GiveTreeItsWidth(*m_splitter);

    if (!jobLoaded && m_treePane) m_treePane->Startup();
    m_manager->ApplySettings();
}

// The tree column's first width, from the explitter's width as it is now. A tree narrower inside its frames than its
// own scroll bar shows nothing else once it holds more items than it has lines, so it gets no width then and waits,
// as it does where the explitter is too narrow for any: it gets its share once the explorer is wide enough, and until
// then the explitter hides it.
void CDTExplorer::GiveTreeItsWidth(CKSDTExplitter& splitter) {
    const int client = splitter.GetClientRect().Width();
    // A client width of 1000 gives the group tree 200. Another tree gets 500 less the scaled 200,
    // so 300 where scaling changes nothing; at a client width of 400 or less that comes to 0.
    const int width = m_treeType == DTTREE_GROUP ? client / kGroupTreeShare
                                                 : std::max(client / 2 - ScaleForDpi(kTreeShortOfHalf, m_hWnd), 0);
    int current = 0;
    int minimum = 0;
    splitter.GetColumnInfo(0, current, minimum);
    splitter.SetColumnInfo(0, width, minimum);
    splitter.RecalcLayout();
    const CWnd* const tree = m_treePane ? m_treePane->GetShownWnd() : nullptr;
    // Measured only after RecalcLayout, since the tree's client width follows from the layout just
    // made. Frames and borders inside the pane can leave it much narrower than the column. With no
    // tree window yet, any width above 0 will do.
    const bool room = width > 0 && (!tree || tree->GetClientRect().Width() > ::GetSystemMetrics(SM_CXVSCROLL));
    if (width > 0 && !room) {
        // The trial width was too small, so it is taken back and laid out again. A width of 0
        // needs no second pass.
        splitter.SetColumnInfo(0, 0, minimum);
        splitter.RecalcLayout();
    }
    splitter.SetTreeWaitsForWidth(!room);
}

void CDTExplorer::OnSize(UINT type, int, int) {
    // A minimized window has no client area, and laying out for it would squeeze the panes to
    // nothing.
    if (type != SIZE_MINIMIZED) LayOut();
}

// Only the strip around the mode combo shows; the children cover the rest.
BOOL CDTExplorer::OnEraseBkgnd(CDC* dc) {
    dc->FillSolidRect(GetClientRect(), ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

ServerType CDTExplorer::GetHostType() const {
    return ksGetMDIChildHostType(this);
}

CDiskTreeWnd* CDTExplorer::GetDiskWnd() const {
    return m_treePane ? m_treePane->GetDiskWnd() : nullptr;
}

CTapeTreeWnd* CDTExplorer::GetTapeWnd() const {
    return m_treePane ? m_treePane->GetTapeWnd() : nullptr;
}

CDBTreeWnd* CDTExplorer::GetDBttWnd() const {
    return m_treePane ? m_treePane->GetDBttWnd() : nullptr;
}

CDMGroupTreeWnd* CDTExplorer::GetGroupTreeWnd() const {
    return m_treePane ? m_treePane->GetGroupTreeWnd() : nullptr;
}

CWnd* CDTExplorer::GetListPane() const {
    return m_infoPane ? m_infoPane->GetListPane() : nullptr;
}

CDMListView* CDTExplorer::GetListCtrl() const {
    // Null as well when the list pane holds a view of another class, so callers must test the
    // result even while a pane is showing.
    return dynamic_cast<CDMListView*>(GetListPane());
}

int CDTExplorer::ChangeHTMLView(BOOL query) {
    return m_infoPane ? m_infoPane->ChangeHTMLView(query) : 0;
}

int CDTExplorer::ChangeListView(BOOL query) {
    return m_infoPane ? m_infoPane->ChangeListView(query) : 0;
}

int CDTExplorer::DisplayBothViews(BOOL query) {
    return m_infoPane ? m_infoPane->DisplayBothViews(query) : 0;
}

int CDTExplorer::DisplayViews() {
    return m_infoPane ? m_infoPane->DisplayViews() : 0;
}

// There are just two stops, so the direction makes no difference. The focus usually sits in a
// child of a pane, which is why descendants count too. With the focus in neither pane nothing
// moves and the result is 0.
int CDTExplorer::SwitchPane(int /*backwards*/) {
    const HWND focus = ::GetFocus();
    const auto hasFocus = [focus](const CWnd* window) {
        return window && (window->m_hWnd == focus || ::IsChild(window->m_hWnd, focus));
    };
    if (!m_treePane) return 0;
    if (hasFocus(m_treePane)) return SwitchToList();
    return hasFocus(GetListPane()) ? SwitchToTree() : 0;
}

// A list that the view leaves no room is hidden, and the focus stays where it is.
int CDTExplorer::SwitchToList() {
    CWnd* list = GetListPane();
    if (!list || !list->IsWindowVisible() || !list->IsWindowEnabled()) return 0;
    list->SetFocus();
    return 1;
}

int CDTExplorer::SwitchToTree() {
    if (!m_treePane || !m_treePane->IsWindowVisible() || !TreeHasRoom()) return 0;
    m_treePane->SetFocus();
    return 1;
}

// Works for the group tree only; with other trees it returns 0 and changes nothing. Otherwise the
// timer, the saved setting and the descendants all follow the new state, and they have to stay in
// step.
int CDTExplorer::ToggleAnimation() {
    if (m_treeType != DTTREE_GROUP) return 0;
    m_animationOn = !m_animationOn;
    if (m_animationOn) {
        SetTimer(IDT_DT_ANIMATION, kAnimationPeriod, nullptr);
    } else {
        KillTimer(IDT_DT_ANIMATION);
    }
    ksSetSaveAnimation(m_animationOn);
    SendMessageToDescendants(WM_DT_ANIMATION_STATE, m_animationOn);
    return 1;
}

void CDTExplorer::OnTimer(UINT_PTR id) {
    if (id == IDT_DT_ANIMATION) SendMessageToDescendants(WM_DT_ANIMATION_TICK);
}

LRESULT CDTExplorer::OnSessionChange(WPARAM state, LPARAM) {
    if (state != kOffSession && state != kOnSession) return 0;
    const bool onSession = state == kOnSession;
    if (ksIsJQDebug()) {
        _ksLogMessage(onSession ? "CDTExplorer:: on session, activity enabled.\n"
                                : "CDTExplorer:: off session, activity disabled.\n");
    }
    // Toggling only on a difference makes a repeated message harmless: a second 1 finds the
    // animation off already and leaves it off.
    if (m_animationOn != onSession) ToggleAnimation();
    return 0;
}

// The address must point to a filter that lives until this returns. The tree gets the new filter
// text before any refresh, so that the refresh can use it; with wParam 0 the text is set and the
// tree is not refreshed.
LRESULT CDTExplorer::OnSetPreferences(WPARAM refresh, LPARAM filterAddress) {
    const auto* filter = reinterpret_cast<const DMFilterStruct*>(filterAddress);
    if (!filter || m_treeType != DTTREE_GROUP) return 0;

    if (CDMListView* list = GetListCtrl()) {
        list->SetFilterText(filter->ToString());
        list->SetCaptionText(filter->GetDescription());
    }
    if (CDMGroupTreeWnd* tree = GetGroupTreeWnd()) {
        tree->SetFilterText(filter->ToString());
        if (refresh) tree->Refresh(0);
    }
    ShowFilterStatus(ksGetMDIChildHost(m_manager), *filter);
    return 0;
}

// Reaches the tree through the splitter kept for the restore-by-session mode, not through
// m_treePane. Nothing happens in other explorer types, or while that mode has no splitter or its
// first pane holds no group tree.
void CDTExplorer::BlockGroupTreeMessages(BOOL block) {
    const auto slot = m_splitters.find(MapMModeToIndex(DTMM_RESTORE_BY_SESSION));
    if (m_type != DTEXP_RESTORE_SOURCE || slot == m_splitters.end()) return;
    const auto* pane = dynamic_cast<CDTTreeView*>(slot->second->GetPane(0, 0));
    if (pane && pane->GetGroupTreeWnd()) pane->GetGroupTreeWnd()->SetSuspended(block);
}
