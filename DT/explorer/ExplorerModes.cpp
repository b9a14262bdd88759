// The explorer's modes: their panels, their areas, the change from one to another, and the layout.

#include <algorithm>
#include <utility>

#include "DT/explorer/Explitter.h"
#include "DT/explorer/Explorer.h"
#include "DT/explorer/ExplorerIds.h"
#include "DT/explorer/ModeCombo.h"
#include "DT/explorer/info/InfoView.h"
#include "DT/explorer/panels/CatalogPanels.h"
#include "DT/explorer/panels/GroupPanel.h"
#include "DT/explorer/panels/PathPanel.h"
#include "DT/explorer/panels/RestorePathPanel.h"
#include "DT/explorer/panels/ScanMergePanel.h"
#include "DT/explorer/panels/SessionPanel.h"
#include "DT/explorer/panels/TapePanel.h"
#include "DT/explorer/panels/TrvPanel.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/platform/Console.h"
#include "DT/platform/JobStore.h"
#include "DT/platform/MgrWnd.h"
#include "DT/platform/RestoreDialogs.h"
#include "DT/platform/RotationPages.h"
#include "DT/platform/ServerInfo.h"
#include "framework/App.h"
#include "framework/Dpi.h"
#include "framework/Resources.h"

namespace {

struct ModeTree {
    ExplorerMode mode;
    ExplorerTreeType type;
    ExplorerTreeStyle style;
};

constexpr ModeTree kModeTrees[] = {
    {DTMM_RESTORE_BY_TREE, DTTREE_CATALOG_BY_TREE, DTSTYLE_TICK_MANY},
    {DTMM_RESTORE_BY_TAPE, DTTREE_CATALOG_BY_TAPE, DTSTYLE_TICK_MANY},
    {DTMM_RESTORE_BY_SESSION, DTTREE_GROUP, DTSTYLE_CHOOSE_ONE},
    {DTMM_RESTORE_MODE4, DTTREE_CATALOG_IMAGE, DTSTYLE_TICK_MANY},
    {DTMM_MEDIA, DTTREE_GROUP, DTSTYLE_CHOOSE_ONE},
};

constexpr SIZE kTreePaneSize = {100, 50};
constexpr SIZE kInfoPaneSize = {200, 50};

constexpr int kRowHeight = 36;
constexpr int kDoubleRowHeight = 52;
constexpr int kDoubleRowHeightOnSmallScreen = 58;
constexpr int kLargeScreenHeight = 769;
constexpr POINT kComboOrigin = {1, 3};
constexpr int kGapAfterCombo = 4;
constexpr int kSessionPanelLeft = 2;

void MoveTo(CWnd& window, POINT origin) {
    window.SetWindowPos(nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Creates a modeless dialog on first use.
template <class Dialog>
bool EnsureDialog(std::unique_ptr<Dialog>& dialog, UINT templateId, CWnd* parent) {
    if (dialog) return true;
    dialog = std::make_unique<Dialog>();
    if (!dialog->Create(templateId, parent)) dialog.reset();
    return dialog != nullptr;
}

}  // namespace

template <class... Panels>
bool CDTExplorer::CreatePanels() {
    return (m_panels.emplace_back(std::make_unique<Panels>(*this))->CreatePanel() && ...);
}

int CDTExplorer::CreateToolbar() {
    bool created = true;
    switch (m_type) {
        case DTEXP_RESTORE_SOURCE:
            created = CreatePanels<CDTExpTBarTree, CDTExpTBarTape, CDTExpTBarSess, CDTExpTBarQury, CDTExpTBarMode4>();
            break;
        case DTEXP_MEDIA_DEST:
            CheckTRVEnabled(ksGetMDIChildHost(m_manager));
            created = CreatePanels<CDTExpTBarGroup, CDTExpTBarTRV, CDTExpTBarTrot>();
            break;
        case DTEXP_PATH_DEST: created = CreatePanels<CDTExpTBarSMDisk>(); break;
        case DTEXP_MEDIA_DEST_PLAIN: created = CreatePanels<CDTExpTBarGroup>(); break;
        case DTEXP_SESSION_SOURCE: created = CreatePanels<CDTExpTBarSess>(); break;
        case DTEXP_SCANMERGE_SOURCE: created = CreatePanels<CDTExpTBarScanMerge>(); break;
        case DTEXP_RESTORE_DEST: created = CreatePanels<CDTExpTBarSMDisk2>(); break;
        default: break;
    }
    if (!created) m_panels.clear();
    return created ? 0 : -1;
}

ExplorerPanel* CDTExplorer::PanelOfMode() const {
    switch (m_mode) {
        case DTMM_RESTORE_BY_TREE: return FindPanel<CDTExpTBarTree>();
        case DTMM_RESTORE_BY_TAPE: return FindPanel<CDTExpTBarTape>();
        case DTMM_RESTORE_BY_SESSION: return FindPanel<CDTExpTBarSess>();
        case DTMM_RESTORE_MODE4: return FindPanel<CDTExpTBarMode4>();
        case DTMM_RESTORE_BY_QUERY: return FindPanel<CDTExpTBarQury>();
        case DTMM_MEDIA: return GetMediaPanel();
        case DTMM_TROT: return FindPanel<CDTExpTBarTrot>();
        default: return m_panels.size() == 1 ? m_panels.front().get() : nullptr;
    }
}

int CDTExplorer::SetToolbar() {
    ExplorerPanel* shown = PanelOfMode();
    for (const auto& panel : m_panels) panel->ShowWindow(panel.get() == shown ? SW_SHOWNA : SW_HIDE);
    if (m_type == DTEXP_RESTORE_SOURCE && m_modeCombo) m_modeCombo->SetToolbar(shown);
    KeepFocusInSight();
    return 0;
}

// The system leaves the focus on a control that is hidden, where every key would then be lost; the explorer passes it
// on to the pane that shows.
void CDTExplorer::KeepFocusInSight() {
    const HWND focus = ::GetFocus();
    if (focus && ::IsChild(m_hWnd, focus) && !::IsWindowVisible(focus) && IsWindowVisible()) SetFocus();
}

// A window moved to another server becomes that server's window, as a new one there would be: the modes that the
// server and the user's rights on it offer, panels as they start, the tree type and style that it was created with
// until its first explitter sets those of its mode, and panes that show the new server's trees. What was picked on
// the old server names its groups, media, sessions and catalog, so none of it stays; the operator was told so before
// the change. The broadcast that brought the message was addressed before the change: it reaches the old panes, which
// are gone by then, and not the new ones, which are made for the new server and get here what a new window gives its
// panes. The job window puts the focus back once the change is over.
LRESULT CDTExplorer::OnServerChange(WPARAM server, LPARAM) {
    DropAreas();
    if (m_modeCombo) m_modeCombo->SetToolbar(nullptr);
    m_panels.clear();
    m_mode = StartMode();
    m_treeType = m_givenTreeType;
    m_treeStyle = m_givenTreeStyle;
    m_imageRefused = false;

    const bool made = CreateToolbar() == 0;
    if (m_modeCombo) FillModes();
    if (!made || !ShowFirstMode()) {
        // A window without the panes of its server would compose a job that it cannot show; a new one may succeed.
        AfxMessageBox(FormatInserts(IDS_EXPLORER_SERVER_CHANGE_FAILED, {reinterpret_cast<const char*>(server)}),
                      MB_ICONSTOP);
        m_manager->PostMessage(WM_CLOSE);
        return 0;  // the console tells every descendant of the job window of the change, and reads no answer
    }
    SendMessageToDescendants(WM_DT_ANIMATION_STATE, m_animationOn);
    if (const DMFilterStruct* const filter = m_manager->GetDMFilter()) {
        OnSetPreferences(0, reinterpret_cast<LPARAM>(filter));
    }
    return 0;
}

// The panes of every mode that has been shown: a new window has only those of the mode that it starts in.
void CDTExplorer::DropAreas() {
    m_splitter = nullptr;
    m_treePane = nullptr;
    m_infoPane = nullptr;
    auto splitters = std::exchange(m_splitters, {});
    for (auto& [index, splitter] : splitters) splitter->DestroyWindow();
    for (CWnd* pane : {static_cast<CWnd*>(m_rotationPane.get()), static_cast<CWnd*>(m_queryPane.get())}) {
        if (pane && pane->m_hWnd) pane->DestroyWindow();
    }
    m_rotationPane.reset();
    m_queryPane.reset();
}

int CDTExplorer::StartMode() const {
    if (m_type == DTEXP_MEDIA_DEST) return m_mode == DTMM_TROT ? DTMM_TROT : DTMM_MEDIA;  // the schedule decides
    if (m_type == DTEXP_RESTORE_SOURCE) {
        return m_startFlag == kStartBySession ? DTMM_RESTORE_BY_SESSION : DTMM_RESTORE_BY_TREE;
    }
    return DTMM_NONE;
}

bool CDTExplorer::ShowFirstMode() {
    // A user who may use none of the restore modes gets an empty explorer.
    if (const int index = MapMModeToIndex(m_mode); index >= 0 && SetExplitter(index) != 0) return false;
    SetToolbar();
    EnableExtendedScanMerge(GetHostType() == ServerType::Unix);
    if (CDTExpTBarSMDisk2* panel = GetDTExpTBarSMDisk2(); panel && panel->IsOriginalLocation()) panel->ResetTree();
    return true;
}

bool CDTExplorer::SetupMultiMode() {
    auto combo = std::make_unique<ModeCombo>();
    if (!combo->CreateIn(*this)) return false;
    m_modeCombo = std::move(combo);
    if (m_type == DTEXP_MEDIA_DEST) {
        // The schedule decides between the two media modes, not the user.
        m_modeCombo->EnableWindow(FALSE);
        m_modeCombo->ShowWindow(SW_HIDE);
    }
    FillModes();
    return true;
}

// The modes of the job window's server as it is now, and the user's rights there.
void CDTExplorer::FillModes() {
    m_modeCombo->RemoveModes();
    if (m_type == DTEXP_RESTORE_SOURCE) m_modeCombo->AddRestoreModes(ksGetMDIChildHost(m_manager), GetHostType());
    if (m_type == DTEXP_MEDIA_DEST) m_modeCombo->AddMediaModes();
    if (m_modeCombo->IndexOf(m_mode) < 0) m_mode = m_modeCombo->ModeAt(0);
    m_modeCombo->SetCurSel(m_modeCombo->IndexOf(m_mode));
}

int CDTExplorer::MapMModeToIndex(int mode) const {
    if (m_type == DTEXP_RESTORE_SOURCE) return m_modeCombo ? m_modeCombo->IndexOf(mode) : -1;
    return m_type == DTEXP_MEDIA_DEST && mode == DTMM_TROT ? 1 : 0;
}

int CDTExplorer::MapIndexToMMode(int index) const {
    return m_modeCombo ? m_modeCombo->ModeAt(index) : DTMM_NONE;
}

void CDTExplorer::SetMultiMode(int mode) {
    const int index = MapMModeToIndex(mode);
    if (mode == m_mode || MapIndexToMMode(index) != mode || index < 0) return;
    m_mode = mode;
    if (m_modeCombo) m_modeCombo->SetCurSel(index);
    SetToolbar();
    SetExplitter(index);
}

// While its list is open the arrows only move through the list, and only Enter or a click on an item chooses; with
// the list closed each of them is a choice.
void CDTExplorer::OnModeSelChange() {
    if (!m_modeCombo->GetDroppedState()) OnModeChosen();
}

// Esc, or closing the list in any other way without a choice, keeps the mode in force.
void CDTExplorer::OnModeListCancelled() {
    m_modeCombo->SetCurSel(MapMModeToIndex(m_mode));
}

void CDTExplorer::OnModeChosen() {
    StepPastRefusedMode();
    if (MapIndexToMMode(m_modeCombo->GetCurSel()) == m_mode) return;
    // An operator who moves through the modes with the arrows stays in the combo.
    const bool inCombo = ::GetFocus() == m_modeCombo->m_hWnd;
    OnModeChange();
    if (inCombo && ::GetFocus() != m_modeCombo->m_hWnd && m_modeCombo->IsWindowVisible()) m_modeCombo->SetFocus();
}

void CDTExplorer::OnModeChange() {
    const int mode = MapIndexToMMode(m_modeCombo->GetCurSel());
    if (mode == DTMM_NONE) return;
    if (mode == DTMM_RESTORE_MODE4 && !IsImageOptionAvailable()) {
        // Put back first: the message takes the focus from an open list, which closes on the mode in force.
        m_modeCombo->SetCurSel(MapMModeToIndex(m_mode));
        m_imageRefused = true;
        const bool netWare = GetHostType() == ServerType::NetWare;
        AfxMessageBox(netWare ? IDS_MODE_IMAGE_MISSING_NETWARE : IDS_MODE_IMAGE_MISSING_WINDOWS, MB_OK);
        return;
    }
    KSData.Initialize();
    const int before = m_mode;
    SetMultiMode(mode);
    if (mode == DTMM_RESTORE_BY_TAPE) RefreshTapeView();
    // Only the session mode takes the original location away. Coming into it or leaving it switches the choice off or
    // gives it back; between the other modes the destination that the operator chose stays, path and all.
    if (mode == DTMM_RESTORE_BY_SESSION || before == DTMM_RESTORE_BY_SESSION) EnableOriginalLocation(TRUE);
}

// An arrow that comes to the image mode after its refusal goes on to the mode beyond it, so that the keyboard can
// reach the modes on the other side; the open list still lets the operator choose it and be told again.
void CDTExplorer::StepPastRefusedMode() {
    const int index = m_modeCombo->GetCurSel();
    if (!m_imageRefused || MapIndexToMMode(index) != DTMM_RESTORE_MODE4 || m_modeCombo->GetDroppedState()) return;
    // The image mode in force, chosen once its option came: an arrow at the end of the list moved nothing.
    const int from = MapMModeToIndex(m_mode);
    if (index == from) return;
    const int beyond = index + (index > from ? 1 : -1);
    m_modeCombo->SetCurSel(MapIndexToMMode(beyond) == DTMM_NONE ? from : beyond);
}

bool CDTExplorer::IsImageOptionAvailable() const {
    const CString server = ksGetMDIChildHost(m_manager);
    if (GetHostType() == ServerType::Windows) {
        return ksIsProductInstalled(server, Product::ImageOption) ||
               ksIsProductInstalled(server, Product::EnterpriseOption);
    }
    if (GetHostType() != ServerType::NetWare) return false;
    CString queueServer;
    JobQueueGetQueueServer(server, queueServer);
    return !queueServer.IsEmpty() && NodeDiscIsOptionAvailable(queueServer) != 0;
}

void CDTExplorer::RefreshTapeView() {
    const CDTExplorer* source = m_owner->GetSrcWnd();
    CDBTreeWnd* tree = source ? source->GetDBttWnd() : nullptr;
    if (!tree) return;
    tree->InitializeTapeView(tree->GetTapeView());
    tree->UpdateTapeView();
    source->GetTreeViewWnd()->UpdateRightPane();
    if (m_treeType != DTTREE_CATALOG_IMAGE) tree->ExpandAndSelectFirstItem();
    // A tree that a narrow window leaves no room is hidden, or a sliver after a drag of the bar, and the focus stays on
    // the control that the change of area left it on.
    if (tree->IsWindowVisible() && source->TreeHasRoom()) tree->SetFocus();
}

int CDTExplorer::SetExplitter(int index) {
    const int mode = MapIndexToMMode(index);
    if (mode == DTMM_TROT) return SetExplitter2(index);
    if (mode == DTMM_RESTORE_BY_QUERY) return SetExplitter3(index);

    // The new panes read these while they are created; everyone else reads those of the mode that is shown.
    const int previousType = m_treeType;
    if (const auto tree = std::ranges::find(kModeTrees, mode, &ModeTree::mode); tree != std::end(kModeTrees)) {
        m_treeType = tree->type;
        m_treeStyle = tree->style;
    }
    const bool isNew = !m_splitters.contains(index);
    if (isNew && CreateExplitter(index) != 0) {
        m_treeType = previousType;
        return -1;
    }
    m_splitter = m_splitters[index].get();
    m_treePane = dynamic_cast<CDTTreeView*>(m_splitter->GetPane(0, 0));
    m_infoPane = dynamic_cast<CDTInfoView*>(m_splitter->GetPane(0, 1));
    LayOut();
    if (isNew) Startup(FALSE);
    ShowArea(*m_splitter);
    return 0;
}

int CDTExplorer::CreateExplitter(int index) {
    auto splitter = std::make_unique<CKSDTExplitter>();
    if (!splitter->CreateStatic(this, 1, 2, WS_CHILD) ||
        !splitter->CreateView(0, 0, RUNTIME_CLASS(CDTTreeView), ScaleForDpi(kTreePaneSize, m_hWnd), nullptr) ||
        !splitter->CreateView(0, 1, RUNTIME_CLASS(CDTInfoView), ScaleForDpi(kInfoPaneSize, m_hWnd), nullptr)) {
        return -1;
    }
    splitter->SendMessageToDescendants(WM_DT_ANIMATION_STATE, m_animationOn);
    m_splitters.try_emplace(index, std::move(splitter));
    return 0;
}

int CDTExplorer::SetExplitter2(int /*index*/) {
    if (!EnsureDialog(m_rotationPane, IDD_BK_TAPE_ROTATION, this)) return -1;
    LayOut();
    ShowArea(*m_rotationPane);
    return 0;
}

int CDTExplorer::SetExplitter3(int /*index*/) {
    const KSDBSession* catalog = ksGetDBHandle(ksGetMDIChildHost(m_manager), GetHostType());
    if (!IsCatalogOpen(catalog)) return -1;
    if (catalog->databaseType == kCatalogTypeWithoutQueries) {
        AfxMessageBox(IDS_MODE_QUERY_UNSUPPORTED, MB_OK);
        return -1;
    }
    if (!EnsureDialog(m_queryPane, CRSQueryDlg::IDD, this)) return -1;
    LayOut();
    ShowArea(*m_queryPane);
    return 0;
}

// The new area is shown before the old one is hidden, so that the background never shows between them.
void CDTExplorer::ShowArea(CWnd& area) {
    area.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    const auto hide = [&area](CWnd* other) {
        if (other && other != &area) other->ShowWindow(SW_HIDE);
    };
    for (const auto& [index, splitter] : m_splitters) hide(splitter.get());
    hide(m_rotationPane.get());
    hide(m_queryPane.get());
    KeepFocusInSight();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CDTExplorer::LayOut() {
    const CRect client = GetClientRect();
    const int top = LayOutPanels(client.Width());
    const auto place = [&client](CWnd* area, int y) {
        if (area) area->MoveWindow(0, y, client.Width(), std::max(client.Height() - y, 0));
    };
    for (const auto& [index, splitter] : m_splitters) place(splitter.get(), top);
    place(m_rotationPane.get(), ScaleForDpi(kRowHeight, m_hWnd));
    place(m_queryPane.get(), ScaleForDpi(kRowHeight, m_hWnd));
    // Only the explitter of the mode shown has the tree type of its mode; the others catch up when they are shown.
    if (m_splitter && m_splitter->TreeWaitsForWidth()) GiveTreeItsWidth(*m_splitter);
}

// Returns the height of the row of controls.
int CDTExplorer::LayOutPanels(int width) {
    if (m_panels.empty() && !m_modeCombo) return 0;
    CDTExpTBarSess* session = GetTBarSessWnd();
    if (!session && (m_type == DTEXP_SESSION_SOURCE || m_type == DTEXP_RESTORE_SOURCE)) return 0;  // its panels failed

    const int dpi = DpiOf(m_hWnd);
    CRect row(0, 0, width, ScaleForDpi(kRowHeight, dpi));
    if (m_type == DTEXP_SESSION_SOURCE) row.bottom = session->GetWindowRect().Size().cy;
    if (m_type == DTEXP_RESTORE_DEST) row.bottom = ScaleForDpi(kDoubleRowHeight, dpi);
    if (m_type == DTEXP_SCANMERGE_SOURCE) {
        const bool smallScreen = FullScreenClientSize().cy < kLargeScreenHeight;
        row.bottom = ScaleForDpi(smallScreen ? kDoubleRowHeightOnSmallScreen : kDoubleRowHeight, dpi);
    }
    if (m_modeCombo) MoveTo(*m_modeCombo, ScaleForDpi(kComboOrigin, dpi));
    if (m_type != DTEXP_RESTORE_SOURCE || !m_modeCombo) {
        for (const auto& panel : m_panels) panel->MoveWindow(&row);
        return row.bottom;
    }

    // A restore source has its panels beside the combo, but the wide session panel below it.
    const CSize combo = m_modeCombo->GetWindowRect().Size();
    row.left = combo.cx + ScaleForDpi(kGapAfterCombo, dpi);
    for (const auto& panel : m_panels) {
        if (panel.get() != session) panel->MoveWindow(&row);
    }
    MoveTo(*session, {ScaleForDpi(kSessionPanelLeft, dpi), combo.cy + ScaleForDpi(kGapAfterCombo, dpi)});
    return row.bottom + (m_mode == DTMM_RESTORE_BY_SESSION ? session->GetWindowRect().Size().cy : 0);
}
