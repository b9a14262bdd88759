/*
 * Shows the groups of one server as a tree whose root is bound to a groups provider through its
 * key. Populate builds the tree when the window is created and again when the server changes; in
 * between, window messages and provider events lead to a refresh. A server change comes as a pair
 * of messages, and m_suspended drops group reloads and data changes between the two.
 * GetCurrentInfo and SelectByName translate between the selected item and the names of group and
 * medium.
 */
#include "DT/devviews/views/GroupTree.h"

#include "DT/common/SharedIds.h"
#include "DT/devviews/views/DeviceImages.h"
#include "DT/devviews/views/ProviderAccess.h"
#include "DT/devviews/views/ViewIds.h"
#include "DT/platform/Console.h"
#include "DT/platform/DMFilterStruct.h"
#include "DT/platform/DMObject.h"
#include "DT/platform/DesktopWindow.h"
#include "DT/platform/MgrWnd.h"
#include "framework/App.h"
#include "framework/Resources.h"

namespace {

constexpr int kRootImage = 1;
// The wParam of WM_MGR_REFRESH_ALL that spares the provider a rebuild.
constexpr WPARAM kRefreshInPlace = 1;

// The kinds of WM_MGR_SERVER_DATA_CHANGED that can touch groups or media.
bool ConcernsGroups(LPARAM kind) {
    return kind == 1 || kind == 2;
}

}  // namespace

// Hears every provider for as long as the tree lives. Its reference count governs nothing.
class CDMGroupTreeWnd::EventSink final : public IDTEventSink {
public:
    explicit EventSink(CDMGroupTreeWnd& tree) : m_tree(tree) {
        // The cookie is not kept, as the destructor withdraws by the owner value.
        DWORD cookie = 0;
        if (const auto source = Source()) source->Advise(this, Owner(), &cookie);
    }
    EventSink(const EventSink&) = delete;
    EventSink& operator=(const EventSink&) = delete;
    ~EventSink() {
        if (const auto source = Source()) source->Unadvise(Owner(), 0);
    }

    STDMETHODIMP QueryInterface(REFIID id, void** result) override {
        *result = nullptr;
        if (id != IID_IUnknown && id != kId) return E_NOINTERFACE;
        *result = static_cast<IDTEventSink*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ::InterlockedIncrement(&m_references); }
    STDMETHODIMP_(ULONG) Release() override { return ::InterlockedDecrement(&m_references); }

    STDMETHODIMP OnEvent(const DMProviderEvent* event) override {
        // Events from other kinds of provider are turned down, since the sink hears them all.
        if (event->key.kind != DM_PROVIDER_GROUPS) return E_FAIL;
        m_tree.RefreshFromEvent(kRefreshWholeTree);
        return S_OK;
    }

private:
    static InterfacePtr<IDTEventSource> Source() { return InterfacePtr(GetProviderManager()).Query<IDTEventSource>(); }
    DWORD Owner() const { return reinterpret_cast<DWORD_PTR>(&m_tree); }

    CDMGroupTreeWnd& m_tree;
    LONG m_references = 0;
};

BEGIN_MESSAGE_MAP(CDMGroupTreeWnd, CDMTreeWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_MGR_SERVER_CHANGING, &CDMGroupTreeWnd::OnServerChanging)
    ON_MESSAGE(WM_MGR_SERVER_CHANGE, &CDMGroupTreeWnd::OnServerChange)
    ON_MESSAGE(WM_MGR_GROUPS_RELOAD, &CDMGroupTreeWnd::OnGroupsReload)
    ON_MESSAGE(WM_MGR_SERVER_DATA_CHANGED, &CDMGroupTreeWnd::OnServerDataChanged)
    ON_MESSAGE(WM_MGR_REFRESH_ALL, &CDMGroupTreeWnd::OnRefreshAll)
    ON_MESSAGE(WM_MGR_SERVER_REFRESH, &CDMGroupTreeWnd::OnServerRefresh)
END_MESSAGE_MAP()

CDMGroupTreeWnd::CDMGroupTreeWnd() : m_sink(std::make_unique<EventSink>(*this)) {}

CDMGroupTreeWnd::~CDMGroupTreeWnd() = default;

int CDMGroupTreeWnd::OnCreate(CREATESTRUCT* create) {
    if (CDMTreeWnd::OnCreate(create) == -1) return -1;
    m_images = GetSharedImageList(DeviceImageSize::Small);
    SetImageList(m_images.get(), TVSIL_NORMAL);
    // The window handle becomes part of the root's key, so the tree can't be filled before the
    // window exists.
    Populate(ksGetMDIChildHost(this), ksGetMDIChildHostType(this));
    return 0;
}

void CDMGroupTreeWnd::Populate(const CString& server, ServerType serverType) {
    // On a server change the old root goes first, so the tree holds one server's groups at a time.
    if (const HTREEITEM root = GetRootItem()) RemoveItemAndReport(root);

    // The window handle in the key gives each tree a provider of its own.
    DMObjectKey key;
    key.flags = DM_KEY_SEGMENT;
    key.kind = DM_PROVIDER_GROUPS;
    // For server alpha of type 1 and window 65552 the text is "alpha 1 65552", the form that the
    // constructor of CTapeServerLink takes apart.
    key.key.Format("%s %d %ld", server, static_cast<int>(serverType), HandleToLong(m_hWnd));
    InsertRootItem(LoadText(IDS_GROUP_TREE_ROOT), &key, kRootImage, kRootImage);

    const CKSMgrWnd* manager = CKSMgrWnd::Containing(this);
    if (const DMFilterStruct* filter = manager ? manager->GetDMFilter() : nullptr) {
        CString text;
        text.Format("empty=%d\trange=%d\tslotNo1=%d\tslotNo2=%d", filter->empty, filter->range, filter->slotNo1,
                    filter->slotNo2);
        // Set before the root is expanded below, so that the expansion finds the filter in place.
        SetFilterText(text);
    }
    OpenAndSelectFirstGroup();
}

void CDMGroupTreeWnd::OpenAndSelectFirstGroup() {
    // If the root can't be expanded, the selection is left alone.
    if (!ExpandItemAndChildren(GetRootItem())) return;
    SelectSetFirstVisible(GetRootItem());  // expanding has scrolled to the last group
    SelectItem(FirstGroupOrRoot());
}

HTREEITEM CDMGroupTreeWnd::FirstGroupOrRoot() const {
    const HTREEITEM first = GetChildItem(GetRootItem());
    return first ? first : GetRootItem();
}

void CDMGroupTreeWnd::Refresh(WORD flags) {
    // The flag for the whole tree is added here, so callers pass just what goes beyond it; 0 is a
    // plain refresh.
    CDMTreeWnd::Refresh(flags | kRefreshWholeTree);
}

BOOL CDMGroupTreeWnd::GetCurrentInfo(CString& group, CString& medium, DWORD* randomId, DWORD* sequence,
                                     DMGenericTapeInfo* info) {
    // Cleared before the selection is checked, so the caller finds no old values in these fields
    // even when FALSE is returned.
    if (info) {
        info->mediaKind = 0;
        info->tapeFlags = 0;
        info->pool.Empty();
        info->writeProtected = FALSE;
    }
    const CString any = LoadText(IDS_DM_ANY_NAME);
    group = any;
    medium = any;
    if (!GetSelectedItem()) return FALSE;

    CaretObject().ReadMedium(group, medium, randomId, sequence, info);
    // The object may come without a group; the caller then gets the text for any, which
    // SelectByName understands.
    if (group.IsEmpty()) group = any;
    return TRUE;
}

void CDMGroupTreeWnd::SelectByName(const CString& group, const CString& medium) {
    const HTREEITEM root = GetRootItem();
    if (!root) return;

    const CString any = LoadText(IDS_DM_ANY_NAME);
    HTREEITEM target = root;
    if (group == any || group.IsEmpty()) {
        // For any group, or none, the first group is taken, and the root if there are no groups. A
        // named group that isn't found leaves the root as target; a medium that isn't found leaves
        // its group.
        target = FirstGroupOrRoot();
    } else if (const HTREEITEM groupItem = FindChildByText(root, group)) {
        const HTREEITEM mediumItem = medium == any ? nullptr : FindChildByText(groupItem, medium);
        target = mediumItem ? mediumItem : groupItem;
    }
    SelectItem(target);
    FlushSelectionReport();
    // Works off waiting messages until none is left for the tree or its children, or the
    // application quits. The pump takes messages for other windows too, so handlers may change the
    // tree meanwhile; the items found above should not be used after this loop.
    for (MSG message; ::PeekMessage(&message, m_hWnd, 0, 0, PM_NOREMOVE) && AfxPumpMessage();) {
    }
}

bool CDMGroupTreeWnd::IsOwnServer(LPCSTR server) const {
    return server && ksGetMDIChildHost(this) == server;
}

LRESULT CDMGroupTreeWnd::OnServerChanging(WPARAM, LPARAM) {
    // Messages dropped from here on are not made up for one by one, as OnServerChange fills the
    // tree anew.
    m_suspended = true;
    return 0;
}

LRESULT CDMGroupTreeWnd::OnServerChange(WPARAM server, LPARAM serverType) {
    m_suspended = false;
    Populate(reinterpret_cast<LPCSTR>(server), static_cast<ServerType>(serverType));
    return 0;
}

LRESULT CDMGroupTreeWnd::OnGroupsReload(WPARAM server, LPARAM kind) {
    if (m_suspended) return 0;
    OnServerDataChanged(server, kind);
    // Unlike a plain data change, a reload also opens the tree again and moves the selection to
    // the first group.
    OpenAndSelectFirstGroup();
    return 0;
}

LRESULT CDMGroupTreeWnd::OnServerDataChanged(WPARAM server, LPARAM kind) {
    if (!m_suspended && ConcernsGroups(kind) && IsOwnServer(reinterpret_cast<LPCSTR>(server))) Refresh(0);
    return 0;
}

LRESULT CDMGroupTreeWnd::OnRefreshAll(WPARAM mode, LPARAM) {
    const CKSDesktopWindow* desktop = ksGetDesktopWindow();
    // A missing desktop window does not hold the refresh back; one that reports being off session
    // does. Mode 1 refreshes in place, and other modes ask for a rebuild.
    if (!desktop || !desktop->IsOffSession()) Refresh(mode == kRefreshInPlace ? 0 : kRefreshRebuild);
    return 0;
}

LRESULT CDMGroupTreeWnd::OnServerRefresh(WPARAM mode, LPARAM server) {
    // The server's name is compared now and not posted along, as its pointer need not outlive this
    // message. The mode is passed on for OnRefreshAll to judge.
    if (IsOwnServer(reinterpret_cast<LPCSTR>(server))) PostMessage(WM_MGR_REFRESH_ALL, mode, 1);
    return 0;
}
