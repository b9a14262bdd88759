/*
 * Runs a splitter with a list above a property page, or a lone list when the inner panes are
 * switched off, and carries messages between them and the explorer. Updates from the tree go down
 * to the lists. A selection in the device list comes back through OnCmdMsg to OnInfoChange, which
 * sends copies to the tree and the page and can fill the explorer's media fields. Without inner
 * panes both pane getters return null, so their callers have to test for it.
 */
#include "DT/explorer/info/InfoView.h"

#include "DT/common/SharedIds.h"
#include "DT/devviews/views/DeviceListView.h"
#include "DT/explorer/Explitter.h"
#include "DT/explorer/Explorer.h"
#include "DT/explorer/info/ReportList.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/platform/Console.h"
#include "DT/platform/DMObject.h"
#include "DT/platform/TreeSelection.h"
#include "framework/Dpi.h"

namespace {

constexpr int kListRow = 0;
constexpr int kPropertyRow = 1;
constexpr int kSplitterBorder = 2;  // kept outside the pane at the top and the left

constexpr SIZE kDeviceListSize{100, 150};
constexpr SIZE kDevicePageSize{100, 10};
constexpr SIZE kReportPaneSize{130, 250};

// MFC routes a notification through OnCmdMsg with WM_NOTIFY in the high word of the code and the
// low 16 bits of the notification code in the low word.
bool IsNotification(int code, UINT notification) {
    return code == static_cast<int>(MAKELONG(notification, WM_NOTIFY));
}

}  // namespace

IMPLEMENT_DYNCREATE(CDTInfoView, CKSGenView)

BEGIN_MESSAGE_MAP(CDTInfoView, CKSGenView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_CONTEXTMENU()
    ON_NOTIFY_EX(DTN_FILL_CONTEXT_MENU, 0, &CDTInfoView::OnFillContextMenu)
    ON_NOTIFY_EX(DTN_MENU_ITEM_STATE, 0, &CDTInfoView::OnMenuItemState)
    ON_NOTIFY_EX(DTN_OBJECT_SELECTED, 0, &CDTInfoView::OnInfoChange)
    ON_COMMAND_EX(ID_POPUP_ANIMATION, &CDTInfoView::OnToggleAnimation)
    ON_COMMAND_EX(ID_VIEW_ANIMATION, &CDTInfoView::OnToggleAnimation)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ANIMATION, &CDTInfoView::OnUpdateToggleAnimation)
    ON_MESSAGE(WM_DT_REFRESH_CHECKS, &CDTInfoView::OnRefreshChecks)
    ON_MESSAGE(WM_DT_USE_RESTORE_SEQ, &CDTInfoView::OnUseRestoreSeq)
END_MESSAGE_MAP()

const PM_STRUCT CDTInfoView::_pmEntries[] = {
    {0, IDS_POPUP_ANIMATION, ID_POPUP_ANIMATION, 0},
    {PMF_END, 0, 0, 0},
};

CDTInfoView::CDTInfoView() = default;

CDTInfoView::~CDTInfoView() = default;

// The pane's parent is the splitter of its mode.
CDTExplorer* CDTInfoView::GetExplorer() const {
    const CWnd* splitter = GetParent();
    return splitter ? dynamic_cast<CDTExplorer*>(splitter->GetParent()) : nullptr;
}

bool CDTInfoView::IsBesideGroupTree() const {
    const CDTExplorer* explorer = GetExplorer();
    return explorer && explorer->GetTreeType() == DTTREE_GROUP;
}

bool CDTInfoView::IsAnimationOn() const {
    // The group tree test must come first: it is true only if there is an explorer, which makes
    // the dereference after it valid.
    return IsBesideGroupTree() && GetExplorer()->IsAnimationOn();
}

CWnd* CDTInfoView::GetListPane() const {
    return m_splitter ? m_splitter->GetPane(kListRow, 0) : nullptr;
}

CWnd* CDTInfoView::GetPropertyPane() const {
    return m_splitter ? m_splitter->GetPane(kPropertyRow, 0) : nullptr;
}

int CDTInfoView::OnCreate(CREATESTRUCT* create) {
    if (CKSGenView::OnCreate(create) == -1) return -1;
    // The standalone list is created in either case, since TreeViewSelChange sends to it without a
    // test. It fills the pane when there are no inner panes and is hidden otherwise. Returning -1
    // makes the creation of the window fail.
    m_standaloneList = CreateInfoPaneView(RUNTIME_CLASS(CListCtrlView), 0);
    if (!m_standaloneList) return -1;
    if (!KSData.m_innerPanes) return 0;

    if (!CreateInnerPanes()) return -1;
    m_standaloneList->ShowWindow(SW_HIDE);
    return 0;
}

bool CDTInfoView::CreateInnerPanes() {
    const bool devices = IsBesideGroupTree();
    CRuntimeClass* listClass = devices ? RUNTIME_CLASS(CDMListView) : RUNTIME_CLASS(CListCtrlView);
    m_splitter = std::make_unique<CKSDTExplitter>();
    // The chain stops at the first pane that can't be created, and OnCreate then fails as a whole.
    return m_splitter->CreateStatic(this, 2, 1) &&
           m_splitter->CreateView(kListRow, 0, listClass,
                                  ScaleForDpi(devices ? kDeviceListSize : kReportPaneSize, m_hWnd), nullptr) &&
           m_splitter->CreateView(kPropertyRow, 0, PropertyPaneClass(),
                                  ScaleForDpi(devices ? kDevicePageSize : kReportPaneSize, m_hWnd), nullptr);
}

CView* CDTInfoView::CreateInfoPaneView(CRuntimeClass* viewClass, UINT id) {
    return CreatePane(viewClass, this, CRect(), id, nullptr);
}

void CDTInfoView::OnSize(UINT, int width, int height) {
    Default();
    if (m_splitter && m_splitter->GetSafeHwnd()) {
        // The splitter starts 2 pixels above and left of the pane and is 2 larger each way, so its
        // right and bottom edges still meet the pane's. A width of 300 gives a span from -2 to
        // 300.
        m_splitter->MoveWindow(-kSplitterBorder, -kSplitterBorder, width + kSplitterBorder, height + kSplitterBorder);
    } else if (m_standaloneList) {
        m_standaloneList->MoveWindow(0, 0, width, height);
    }
}

void CDTInfoView::OnSetFocus(CWnd* previous) {
    if (IsBesideGroupTree() || !m_splitter) {
        Default();
    } else {
        // Focus that comes from the list moves on to the page; from anywhere else it goes to the
        // list.
        m_splitter->SetActivePane(previous == GetListPane() ? kPropertyRow : kListRow, 0);
    }
}

BOOL CDTInfoView::OnUpdateMessage(CWnd* tree, tree_item_data* record) {
    // The record is freed on return, even when there is no list. SendMessage waits for the list to
    // finish with it; a posted message would arrive with a dangling pointer.
    const std::unique_ptr<tree_item_data> owned(record);
    if (CWnd* list = GetListPane()) {
        list->SendMessage(WM_DT_UPDATE_LIST, reinterpret_cast<WPARAM>(tree), reinterpret_cast<LPARAM>(record));
    }
    return TRUE;
}

BOOL CDTInfoView::TreeViewSelChange(WPARAM tapeTree, LPARAM record) {
    if (CWnd* list = GetListPane()) list->SendMessage(WM_DT_TAPE_SELECTION, tapeTree, record);
    // The standalone list follows the tape selection even while it is hidden behind the inner
    // panes.
    m_standaloneList->SendMessage(WM_DT_TAPE_SELECTION, tapeTree, record);
    return TRUE;
}

LRESULT CDTInfoView::OnRefreshChecks(WPARAM item, LPARAM flag) {
    // Posted, not sent: the call returns before the list has refreshed its checks.
    if (CWnd* list = GetListPane()) list->PostMessage(WM_DT_REFRESH_CHECKS, item, flag);
    return 0;
}

LRESULT CDTInfoView::OnUseRestoreSeq(WPARAM on, LPARAM) {
    if (auto* list = dynamic_cast<CListCtrlView*>(GetListPane())) list->SetUseRestoreSequence(on != 0);
    return 0;
}

BOOL CDTInfoView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    const auto offer = [&](CWnd* pane) { return pane && pane->OnCmdMsg(id, code, extra, handlerInfo); };
    CWnd* list = GetListPane();
    CWnd* page = GetPropertyPane();

    // The list's entries come first in the context menu.
    if (IsNotification(code, DTN_FILL_CONTEXT_MENU) || IsNotification(code, DTN_MENU_ITEM_STATE)) {
        // A list that returns TRUE ends the routing here, and the pane's own handlers are not
        // asked.
        return offer(list) || CKSGenView::OnCmdMsg(id, code, extra, handlerInfo);
    }
    // Handlers of this view come before those of the panes. That lets OnInfoChange see a selection
    // first; when it returns FALSE, the selection goes on to the panes below.
    if (CKSGenView::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    if (!list || !page) return FALSE;

    if (IsNotification(code, DTN_OBJECT_SELECTED)) {
        const HWND sender = static_cast<AFX_NOTIFY*>(extra)->pNMHDR->hwndFrom;
        // A selection is not offered to the pane that sent it, so it can't come back to its
        // sender. One from the list goes to the page and the reverse.
        return (sender != list->GetSafeHwnd() && offer(list)) || (sender != page->GetSafeHwnd() && offer(page));
    }
    const CFrameWnd* frame = GetParentFrame();
    CWnd* active = frame ? frame->GetActiveView() : nullptr;
    // Other commands reach a pane only while it is the frame's active view, so the list and the
    // page don't both answer the same command.
    return (active == list || active == page) && offer(active);
}

// What the device list reports.
BOOL CDTInfoView::OnInfoChange(UINT, NMHDR* header, LRESULT*) {
    const CDTExplorer* explorer = GetExplorer();
    const CWnd* list = GetListPane();
    // FALSE leaves the notification to the next handler on the route. Past this test the explorer
    // and the list are known to exist, which CopyMediumToPanel relies on.
    if (!explorer || !list || header->hwndFrom != list->GetSafeHwnd()) return FALSE;
    const bool bySession = explorer->GetTreeType() == DTTREE_CATALOG_BY_TAPE &&
                           explorer->GetModeType() == DTEXP_RESTORE_SOURCE &&
                           explorer->GetMultiMode() == DTMM_RESTORE_BY_SESSION;
    if (!IsBesideGroupTree() && !bySession) return FALSE;

    const auto& packet = *reinterpret_cast<NMOBJECTSELECTED*>(header);
    const auto passOn = [&](CWnd* pane, DWORD flags) {
        NMOBJECTSELECTED copy = packet;
        // The copy names this pane as the sender, so it would fail the sender test above if it
        // were routed back here.
        copy.hdr = {m_hWnd, 0, DTN_OBJECT_SELECTED};
        copy.flags = flags;
        if (pane) pane->RouteNotify(copy.hdr);
    };
    using enum ObjectAction;
    // Opened goes to the tree and the page, Refreshed to the tree only, and other actions to the
    // page only. The page gets its copy with the flags cleared.
    if (packet.action == Opened || packet.action == Refreshed) passOn(explorer->GetTreeViewWnd(), packet.flags);
    if (packet.action != Refreshed) passOn(GetPropertyPane(), 0);
    // A row marked because the list got the focus is no choice of the operator's.
    const bool chosen = !(packet.flags & kReportedOnFocus);
    if (chosen && packet.action != Opened && packet.action != Changed) CopyMediumToPanel(packet);
    return TRUE;
}

void CDTInfoView::CopyMediumToPanel(const NMOBJECTSELECTED& packet) {
    auto* list = dynamic_cast<CDMListView*>(GetListPane());
    if (!list) return;
    // Only the operator's own choice of a row overwrites what they have typed.
    CDTExplorer& explorer = *GetExplorer();
    const bool chosen = packet.action == ObjectAction::Selected && packet.flags == 0;
    // A refresh, for example, leaves the panel alone once a medium, pool or group has been edited,
    // while a plain selection with no flags replaces all three.
    if (!chosen && (explorer.IsMediaEdited() || explorer.IsMediaPoolEdited() || explorer.IsGroupEdited())) return;

    CString group;
    CString medium;
    DWORD randomId = 0;
    DWORD sequence = 0;
    DMGenericTapeInfo info;
    list->GetCurrentInfo(group, medium, &randomId, &sequence, &info);
    const bool isWindows = ksGetMDIChildHostType(this) == ServerType::Windows;
    // For a Windows server the pool is passed as an empty text, whatever the list reports.
    explorer.SetData2(group, medium, randomId, sequence, isWindows ? CString() : info.pool);
}

void CDTInfoView::OnContextMenu(CWnd*, CPoint position) {
    if (IsBesideGroupTree()) ShowContextMenu(*this, position);
}

BOOL CDTInfoView::OnFillContextMenu(UINT, NMHDR* header, LRESULT*) {
    BuildPMPopupMenu(reinterpret_cast<NMFILLCONTEXTMENU*>(header)->menu, _pmEntries, this);
    // FALSE keeps the notification on its route, so that later handlers can add their entries to
    // the same menu.
    return FALSE;
}

BOOL CDTInfoView::OnMenuItemState(UINT, NMHDR* header, LRESULT*) {
    PM_STRUCT& row = *reinterpret_cast<NMMENUITEMSTATE*>(header)->row;
    if (row.command == ID_POPUP_ANIMATION && IsAnimationOn()) row.flags |= MF_CHECKED;
    return TRUE;
}

BOOL CDTInfoView::OnToggleAnimation(UINT) {
    // Beside another tree this returns FALSE and the command stays unhandled here.
    return IsBesideGroupTree() && GetExplorer()->ToggleAnimation();
}

void CDTInfoView::OnUpdateToggleAnimation(CCmdUI* ui) {
    ui->Enable(TRUE);
    ui->SetCheck(IsAnimationOn());
}

void CDTInfoView::Arrange(Arrangement arrangement, int listHeight) {
    // Without a property pane nothing changes, not even the remembered arrangement, so the callers
    // go on reporting the old one.
    if (!GetPropertyPane()) return;
    m_splitter->SetRowInfo(kListRow, listHeight, 0);
    // SetRowInfo only stores the wanted height; the panes move when the layout is recalculated.
    m_splitter->RecalcLayout();
    m_arrangement = arrangement;
}

BOOL CDTInfoView::ChangeListView(BOOL query) {
    if (!query) {
        CRect workArea;
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0);
        // The list asks for the height of the primary monitor's work area, which leaves the page
        // no room in a pane that is no taller than that.
        Arrange(Arrangement::ListOnly, workArea.Height());
    }
    return m_arrangement == Arrangement::ListOnly;
}

BOOL CDTInfoView::DisplayBothViews(BOOL query) {
    if (!query) {
        CRect client;
        GetClientRect(&client);
        // The height is halved when the call is made, so a client height of 401 gives the list
        // 200.
        Arrange(Arrangement::Both, client.Height() / 2);
    }
    return m_arrangement == Arrangement::Both;
}

BOOL CDTInfoView::ChangeHTMLView(BOOL query) {
    if (!query) Arrange(Arrangement::HtmlOnly, 0);
    return m_arrangement == Arrangement::HtmlOnly;
}

BOOL CDTInfoView::DisplayViews() {
    switch (m_arrangement) {
        case Arrangement::Both: ChangeListView(FALSE); break;
        case Arrangement::ListOnly: ChangeHTMLView(FALSE); break;
        case Arrangement::HtmlOnly: DisplayBothViews(FALSE); break;
    }
    return TRUE;
}
