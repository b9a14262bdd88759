// The life of a provider, its events, and its answers about the tree.

#include "DT/devviews/providers/Provider.h"

#include "DT/devviews/providers/InterfacePtr.h"
#include "DT/devviews/providers/ProviderCache.h"
#include "DT/devviews/providers/ProviderIds.h"
#include "DT/devviews/providers/ProviderLog.h"
#include "DT/platform/DMDevices.h"
#include "framework/App.h"
#include "framework/Resources.h"

namespace {

constexpr DWORD kPlaceholderTypeCode = MAXDWORD;

bool IsFileLike(const CDMObject& object) {
    return dynamic_cast<const CDMMedia*>(&object) || dynamic_cast<const CDMSlot*>(&object) ||
           dynamic_cast<const CDMTapeSet*>(&object);
}

}  // namespace

IMPLEMENT_DYNAMIC(CDMProvider, CCmdTarget)

CDMProvider::CDMProvider(const Traits& traits, const DMObjectKey& key) : m_link(key.key), m_traits(traits) {
    CString filter;
    ksGetDefaultLibraryFilter(filter);
    m_filter.FromString(filter);
}

void CDMProvider::Start(ServerType timerServerType) {
    Rebuild();
    DebugLog("SlotsUpdate  :  %s constructor calls SetupCB()\n", m_traits.className);
    ListenForSlotUpdates();
    CreateAutoRefreshWnd(timerServerType);
}

// Its period follows the slow flag as the build has left it.
void CDMProvider::CreateAutoRefreshWnd(ServerType timerServerType) {
    m_autoRefresh = std::make_unique<CDMAutoRefreshWnd>(this, m_slow, timerServerType);
    if (!m_autoRefresh->CreateHidden()) m_autoRefresh.reset();
}

ULONG CDMProvider::AddRef() {
    return InterlockedIncrement(&m_references);
}

ULONG CDMProvider::Release() {
    const LONG references = InterlockedDecrement(&m_references);
    if (references != 0) return references;

    // Before any destructor runs: a callback must only ever meet a whole provider.
    UnRegisterCB(m_link.Handle());
    if (m_autoRefresh) m_autoRefresh->DestroyWindow();
    m_traits.cache().Remove(static_cast<IDTObjectProvider*>(this));
    delete this;
    return 0;
}

IUnknown* CDMProvider::FindInterface(REFIID id) {
    return FindAmong<IDTObjectProvider, IDTCommandProvider, IDTEventSource>(this, id);
}

void CDMProvider::ListenForSlotUpdates() {
    SetupCB(m_link.Type(), m_link.Handle());
}

CSlotsUpdateCBReceiver::Registration CDMProvider::ReSetupCB() {
    const auto lock = m_link.LockHandle();
    return RegisterAgain(m_link.Type(), m_link.Handle(), m_traits.className);
}

void CDMProvider::Rebuild() {
    ForgetBuild();
    m_nodes.Clear();
    m_outdated = false;
    if (!m_link.CreateTsiHandle()) DebugLog("Failed to create TSI handle\n");
    if (!m_link.Handle() || !Build()) AddPlaceholderNode();
}

void CDMProvider::AddPlaceholderNode() {
    UINT reason = IDS_DM_NOTHING_FOUND;
    if (!m_link.Handle())
        reason = ksIsTapeSvrInitializing(m_link.Server()) ? IDS_DM_ENGINE_STARTING : IDS_DM_ENGINE_DOWN;
    const CString text = LoadText(reason);
    DebugLog(text);
    auto object = std::make_unique<CDMObject>();
    object->SetName(text);
    m_nodes.InsertSorted(m_nodes.Root(), {kPlaceholderTypeCode, text, text, std::move(object)});
}

void CDMProvider::SetServerKind(DWORD deviceFlags) {
    if (m_serverKindText || (deviceFlags & kDeviceTellsServerKind) == 0) return;
    if (deviceFlags & kDeviceOnPrimaryServer) {
        m_serverKindText = IDS_DM_PRIMARY_SERVER;
    } else {
        m_serverKindText = deviceFlags & kDeviceOnMemberServer ? IDS_DM_MEMBER_SERVER : 0;
    }
}

HRESULT CDMProvider::Refresh(const DWORD* request) {
    const bool fire = request && LOWORD(*request) != 0;
    const WORD mode = request ? HIWORD(*request) : 0;
    // A command's dialog runs a message loop, and the command's object and handle must outlast it.
    if (m_commandRunning) {
        if (mode & kRefreshRebuild) m_outdated = true;
        return S_OK;
    }

    const InterfacePtr<IDTObjectProvider> self(this);
    DebugLog("SlotsUpdate  :  %s initiates Refresh\n", m_traits.className);
    if (RefreshTree(mode) && fire) {
        DebugLog("Fire auto-refresh event to registered frames\n");
        FireEvents("");
    }
    return S_OK;
}

void CDMProvider::AnnounceStructureChange() {
    // Should no view answer by asking for a rebuild, the next refresh makes it.
    m_outdated = true;
    if (CWnd* main = AfxGetMainWnd()) main->SendMessageToDescendants(WM_MGR_REFRESH_ALL, 0, 0);
}

DMUpdate CDMProvider::UpdateNode(CProviderNode& node) {
    CDMObject& object = node.Object();
    const DMImage image = object.GetIDBitmap();
    const DMUpdate update = object.UpdateData(m_link.Handle(), m_link.Server(), m_link.Type());
    if (update == DMUpdate::StructureChanged) return update;

    const bool renamed = node.TakeObjectName();
    const bool redrawn = object.GetIDBitmap() != image && dynamic_cast<CDMDevice*>(&object);
    return renamed || redrawn || object.IsStartBusy() || object.IsEndBusy() ? DMUpdate::Changed : update;
}

HRESULT CDMProvider::Advise(IDTEventSink* sink, DWORD owner, DWORD* /*cookie*/) {
    m_sinks[owner] = sink;
    return S_OK;
}

HRESULT CDMProvider::Unadvise(DWORD owner, DWORD /*reserved*/) {
    m_sinks.erase(owner);
    return S_OK;
}

void CDMProvider::FireEvents(const char* action) {
    DMProviderEvent event;
    event.key.kind = m_traits.kind;
    event.action = action;
    // A sink may advise and unadvise while it is being told.
    for (auto entry = m_sinks.begin(); entry != m_sinks.end();) {
        const auto [owner, sink] = *entry;
        if (sink) sink->OnEvent(&event);
        entry = m_sinks.upper_bound(owner);
    }
}

CDMObject* CDMProvider::GetCurrentObject() const {
    const CProviderNode* node = GetCurrentNode();
    return node ? &node->Object() : nullptr;
}

HRESULT CDMProvider::SetKey(const CString* path) {
    m_currentId = ParseNodeId(path->Mid(path->ReverseFind('\\') + 1));
    return S_OK;
}

HRESULT CDMProvider::EnumChild(DWORD index, DMProviderItem* out, DMCursor* cursor) {
    CProviderNode* current = GetCurrentNode();
    CProviderNode& parent = current ? *current : m_nodes.Root();
    if (!cursor || index >= parent.ChildCount()) return E_FAIL;
    const CProviderNode* previous = index == 0 ? nullptr : m_nodes.Find(*cursor);
    if (index != 0 && !previous) return E_FAIL;

    for (const CProviderNode* child = parent.ChildAfter(previous); child; child = parent.ChildAfter(child)) {
        if (child->Level() != parent.Level() + 1 || !child->Object().MatchCriteria(&m_filter)) continue;
        Describe(*child, *out);
        *cursor = child->Id();
        return S_OK;
    }
    return E_FAIL;
}

void CDMProvider::Describe(const CProviderNode& node, DMProviderItem& item) const {
    const CDMObject& object = node.Object();
    item.text = ItemText(object);
    item.key.flags = DM_KEY_SEGMENT;
    if (IsFileLike(object)) {
        item.key.flags |= DM_KEY_FILE;
    } else if (node.ChildCount() == 0 || (HoldsOnlyFiles(object) && !ksGetShowFilesInDiskTree())) {
        item.key.flags |= DM_KEY_LEAF;
    }
    item.key.kind = DM_KIND_CHILD;
    item.key.key = std::to_string(node.Id());
    item.key.label = object.GetUniqueName();
    const WORD image = object.GetImage();
    item.image = MAKELONG(image, image);
    item.state = MAKELONG(object.GetState(), object.IsBusy());
}

HRESULT CDMProvider::EnumProperty(const CString* path, DWORD index, DMProperty* out, DWORD /*reserved*/) {
    const CDMObject* object = GetCurrentObject();
    return object && object->EnumProperty(m_link.Handle(), *path, index, out, m_traits.pageMode) == 0 ? S_OK : E_FAIL;
}

HRESULT CDMProvider::TransferTo(const CString* rowPath, const CString* /*groupPrefix*/, DWORD index, DMProperty* out,
                                DMCursor* /*cursor*/) {
    const CDMObject* parent = GetCurrentObject();
    const CProviderNode* row = m_nodes.Find(ParseNodeId(*rowPath));
    DMPropertyName column;
    if (!parent || !row || parent->GetColumnName(index, &column) != 0) return E_FAIL;
    return row->Object().GetProperty(column, out);
}

HRESULT CDMProvider::GetProperty(const CString* name, DMProperty* out) {
    if (*name != kPropertyServer) return E_FAIL;
    const UINT text = m_serverKindText.value_or(0);
    out->name = *name;
    out->kind = DMProperty::kValue;
    out->value = DMVariant::FromText(text != 0 ? LoadText(text) : CString());
    return S_OK;
}

HRESULT CDMProvider::SetProperty(const CString* path, const DMProperty* in) {
    if (path->IsEmpty() && in->name == kPropertyItemsFilter) m_filter.FromString(in->value.Text());
    return S_OK;
}

void CDMProvider::LogSlot(const CDMObject& object, const _TSI_SLOT_INFO_EX& slot) {
    if (!ksIsJQDebug()) return;
    const _TSI_TAPE_INFO_EX& tape = slot.tape;
    DebugLog(
        "%s\n  SlotFlag: 0x%lx\n  MediaType: %s [0x%x]\n  Density: %s [0x%x]\n  GroupName: %s\n  Serial#: %s\n"
        "  TapeName: %s, RandomID: %d, Sequence: %d\n  Loaded in TapeDrive: %d\n\n",
        object.GetFullName().GetString(), slot.flags, tape.mediaTypeText, tape.mediaType, tape.densityText,
        tape.density, slot.group, tape.serial, tape.name, tape.randomId, tape.sequence, slot.loadedInDrive);
}
