// The tree pane's window: its trees, their layout and focus, and the routing of commands.

#include "DT/explorer/tree/TreeView.h"

#include "DT/common/ObjectKey.h"
#include "DT/common/PopupMenu.h"
#include "DT/common/SharedIds.h"
#include "DT/devviews/CommandState.h"
#include "DT/devviews/views/GroupTree.h"
#include "DT/explorer/Explorer.h"
#include "DT/explorer/tree/TreePaneIds.h"
#include "DT/explorer/tree/TrvTree.h"
#include "DT/platform/DBTreeWnd.h"
#include "DT/platform/DeviceIds.h"
#include "DT/platform/DiskTreeWnd.h"

namespace {

constexpr UINT kGroupTreeId = 102;
// Shared by the disk tree and the catalog tree, of which a pane creates only one. A single message
// map entry thus serves both.
constexpr UINT kItemTreeId = 400;
constexpr UINT kTrvTreeId = 401;

// The last two trees lie on top of each other.
constexpr DWORD kGroupTreeStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TVS_HASBUTTONS | TVS_HASLINES |
                                  TVS_LINESATROOT | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS;

// The tree library has the explorer's flags, but the last in another place.
DWORD DiskTreeFlags(DWORD explorerFlags) {
    // The destination flag is translated by itself; the mask in the next line keeps the bits below
    // it. Were the flag 0x10, the mask would be 0x0F. This needs the flag to be a single bit above
    // all others that are passed on.
    const DWORD destination = explorerFlags & DTFLAG_DESTINATION ? static_cast<DWORD>(DiskTreeFlag::Destination) : 0;
    return (explorerFlags & (DTFLAG_DESTINATION - 1)) | destination;
}

// MFC routes a notification through OnCmdMsg with the message in the high word of the code and the
// notification in the low word.
bool IsMenuNotification(int code) {
    return HIWORD(code) == WM_NOTIFY && (LOWORD(code) == DTN_FILL_CONTEXT_MENU || LOWORD(code) == DTN_MENU_ITEM_STATE);
}

}  // namespace

IMPLEMENT_DYNCREATE(CDTTreeView, CFormView)

BEGIN_MESSAGE_MAP(CDTTreeView, CFormView)
    ON_CONTROL(kTreeSelChange, kItemTreeId, &CDTTreeView::OnSelChange)
    ON_WM_SIZE()
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_CONTEXTMENU()
    ON_NOTIFY_EX(DTN_FILL_CONTEXT_MENU, 0, &CDTTreeView::BuildChainPopupMenu)
    ON_NOTIFY_EX(DTN_MENU_ITEM_STATE, 0, &CDTTreeView::OnUpdateMenu)
    ON_NOTIFY_EX(DTN_OBJECT_SELECTED, 0, &CDTTreeView::OnInfoChange)
    ON_MESSAGE(WM_DT_TREE_RCLICK, &CDTTreeView::OnRClick)
    ON_MESSAGE(WM_MGR_SERVER_CHANGE, &CDTTreeView::OnServerChange)
    ON_MESSAGE(WM_NOTIFYFORMAT, &CDTTreeView::OnNotifyFormat)
    ON_MESSAGE(WM_DT_UPDATE_LIST, &CDTTreeView::OnNotifyUpdateList)
    ON_COMMAND(ID_POPUP_ANIMATION, &CDTTreeView::OnToggleAnimation)
    ON_UPDATE_COMMAND_UI_RANGE(ID_DM_GROUP_CONFIG, ID_DM_INVENTORY, &CDTTreeView::OnItemCommandsUpdate)
    ON_UPDATE_COMMAND_UI_RANGE(ID_DM_REBUILD, ID_DM_LOAD, &CDTTreeView::OnItemCommandsUpdate)
END_MESSAGE_MAP()

CDTTreeView::CDTTreeView() : CFormView(IDD_TREE_PANE) {}

// Defined here, where the included headers make the tree classes complete, as a unique_ptr must
// know the type it deletes.
CDTTreeView::~CDTTreeView() = default;

int CDTTreeView::OnCreate(CREATESTRUCT* create) {
    if (CFormView::OnCreate(create) == -1) return -1;
    // The explorer is the parent of the pane's parent. Without it the pane cannot work, and
    // returning -1 makes the window's creation fail.
    m_explorer = dynamic_cast<CDTExplorer*>(GetParent()->GetParent());
    if (!m_explorer) return -1;
    m_treeType = m_explorer->GetTreeType();

    CRect rect;
    GetClientRect(&rect);
    // Leaves one pixel free at the left, top and bottom.
    rect.DeflateRect(1, 1, 0, 1);
    switch (m_treeType) {
        case DTTREE_DISK: return CreateDiskTree(rect) ? 0 : -1;
        case DTTREE_GROUP: return CreateGroupTrees(rect) ? 0 : -1;
        case DTTREE_CATALOG_BY_TREE:
        case DTTREE_CATALOG_BY_TAPE:
        case DTTREE_CATALOG_IMAGE: return CreateCatalogTree(rect) ? 0 : -1;
        // Another tree type leaves the pane empty but valid; GetWnd then gives null, which
        // OnSetFocus allows for.
        default: return 0;
    }
}

DWORD CDTTreeView::TreeStyle() const {
    return m_explorer->GetTreeStyle() == DTSTYLE_TICK_MANY ? kTreeStyleTicks : kTreeStylePlain;
}

bool CDTTreeView::CreateDiskTree(const CRect& rect) {
    m_diskTree = std::make_unique<CDiskTreeWnd>();
    if (!m_diskTree->Create(TreeStyle(), rect, this, kItemTreeId, DiskTreeFlags(m_explorer->GetTreeFlags()), TRUE)) {
        return false;
    }
    m_diskTree->ShowWindow(SW_SHOWNA);
    return true;
}

bool CDTTreeView::CreateCatalogTree(const CRect& rect) {
    m_catalogTree = std::make_unique<CDBTreeWnd>();
    if (!m_catalogTree->Create(TreeStyle(), rect, this, kItemTreeId)) return false;
    // The cast needs the catalog values of the tree type to equal those of CatalogView. The view
    // is set up only once the window exists.
    m_catalogTree->InitializeView(static_cast<CatalogView>(m_treeType), "");
    m_catalogTree->ShowWindow(SW_SHOWNA);
    return true;
}

bool CDTTreeView::CreateGroupTrees(const CRect& rect) {
    m_groupTree = std::make_unique<CDMGroupTreeWnd>();
    m_groupTree->EnableSort(TRUE);
    if (!m_groupTree->Create(kGroupTreeStyle, rect, this, kGroupTreeId)) return false;

    m_trvTree = std::make_unique<CDTTRVTreeWnd>();
    if (!m_trvTree->Create(kGroupTreeStyle, rect, this, kTrvTreeId)) return false;
    m_trvTree->AddRoot();
    m_trvTree->BringWindowToTop();
    // Both trees exist from here on, and the explorer's TRV option decides which one is seen
    // first.
    ChangeView(m_explorer->IsTRVEnabled());
    return true;
}

void CDTTreeView::ChangeView(BOOL trvView) {
    // Only the upper tree is switched. The group tree stays visible beneath it and appears as soon
    // as this one is hidden. Other tree types have no TRV tree, and the call does nothing.
    if (m_trvTree) m_trvTree->ShowWindow(trvView ? SW_SHOWNA : SW_HIDE);
}

// At most one of the three exists, depending on the tree type. The TRV tree is never returned
// here; GetShownWnd takes it into account.
CWnd* CDTTreeView::GetWnd() const {
    if (m_diskTree) return m_diskTree.get();
    if (m_catalogTree) return m_catalogTree.get();
    return m_groupTree.get();
}

void CDTTreeView::OnSize(UINT, int cx, int cy) {
    // The disk tree keeps its border outside the pane.
    if (m_diskTree) m_diskTree->MoveWindow(-1, -1, cx + 2, cy + 2);
    // Both group trees get the same rectangle, so that one covers the other. At a width of 200
    // they span 198 pixels from 1, while the disk tree spans 202 from -1. The null checks are
    // needed because a pane never has all of them, and a size message can arrive before there are
    // any.
    CWnd* const others[] = {m_groupTree.get(), m_trvTree.get(), m_catalogTree.get()};
    for (CWnd* tree : others) {
        if (tree) tree->MoveWindow(1, 1, cx - 2, cy - 2);
    }
}

CWnd* CDTTreeView::GetShownWnd() const {
    // IsWindowVisible also requires the parents to be visible, so in a hidden pane the answer is
    // the group tree.
    return m_trvTree && m_trvTree->IsWindowVisible() ? m_trvTree.get() : GetWnd();
}

// The pane hands the focus on, so that the keyboard works in the tree that the user sees.
void CDTTreeView::OnSetFocus(CWnd*) {
    if (CWnd* tree = GetShownWnd()) tree->SetFocus();
}

// The group tree's entries come first in a menu; for commands the pane comes first.
BOOL CDTTreeView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    // Commands can be routed here while the tree has no window, hence the test of the handle as
    // well as the pointer.
    const auto askGroupTree = [&] {
        return m_groupTree && m_groupTree->m_hWnd && m_groupTree->OnCmdMsg(id, code, extra, handlerInfo);
    };
    const auto askPane = [&] { return CFormView::OnCmdMsg(id, code, extra, handlerInfo); };
    // The first of the two that handles the message ends the search, so the order decides who wins
    // when both could.
    return IsMenuNotification(code) ? askGroupTree() || askPane() : askPane() || askGroupTree();
}

LRESULT CDTTreeView::OnServerChange(WPARAM, LPARAM serverType) {
    m_explorer->EnableOriginalLocation(TRUE);
    // Only a Unix server gets the extended scan and merge; changing to any other type switches
    // them off again.
    m_explorer->EnableExtendedScanMerge(static_cast<ServerType>(serverType) == ServerType::Unix);
    return 0;
}

LRESULT CDTTreeView::OnNotifyFormat(WPARAM, LPARAM) {
    // Makes common controls send their notifications to this pane in the ANSI form.
    return NFR_ANSI;
}

LRESULT CDTTreeView::OnNotifyUpdateList(WPARAM tree, LPARAM record) {
    // Passed on synchronously with both parameters unchanged; the explorer's own result is dropped
    // and 1 returned in any case.
    m_explorer->SendMessage(WM_DT_UPDATE_LIST, tree, record);
    return 1;
}
