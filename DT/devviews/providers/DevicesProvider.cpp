// What the devices provider tells the views, and how it keeps its tree current.

#include "DT/devviews/providers/DevicesProvider.h"

#include "DT/devviews/providers/InterfacePtr.h"
#include "DT/devviews/providers/ProviderCache.h"
#include "DT/devviews/providers/ProviderLog.h"
#include "DT/platform/DeviceIds.h"

// MFC run-time class data; it needs the matching DECLARE_DYNAMIC in the class and names
// CDMProvider as the base.
IMPLEMENT_DYNAMIC(CDevicesProvider, CDMProvider)

const std::vector<PM_STRUCT> CDevicesProvider::_pmEntries = MenuTable(true);
// Holds the address of _pmEntries, not a copy, so the menu table must live as long as the traits.
const CDMProvider::Traits CDevicesProvider::kTraits{
    DM_PROVIDER_DEVICES, "CDevicesProvider", DevicesCache, DMPageMode::Devices, true, &_pmEntries};

// The cache is asked by key, so callers with an equal key get the same provider. The key is
// dereferenced at once and must not be null.
IUnknown* CreateDevicesProvider(const DMObjectKey* key) {
    return DevicesCache().FindOrCreate<CDevicesProvider>(*key);
}

// The base is constructed first and sets up m_link, which Start then needs for the server type.
CDevicesProvider::CDevicesProvider(const DMObjectKey& key) : CDMProvider(kTraits, key) {
    Start(m_link.Type());
}

// The base answers first; the two interfaces added by this class are tried only when it returns
// null.
IUnknown* CDevicesProvider::FindInterface(REFIID id) {
    IUnknown* shared = CDMProvider::FindInterface(id);
    return shared ? shared : FindAmong<IDTEventTrigger, IDTVisibleItems>(this, id);
}

// An enumeration that begins past index 0 works with the answer of the last one that began at 0,
// or with false if there was none.
HRESULT CDevicesProvider::EnumChild(DWORD index, DMProviderItem* out, DMCursor* cursor) {
    // The console reads the registry for this: once for an enumeration, not for each slot.
    if (index == 0) m_oemSlotNames = ksGetPreferedHostType() == ServerType::NetWare;
    return CDMProvider::EnumChild(index, out, cursor);
}

// Media have a display name of their own and return early. Every other object shows its plain
// name, converted from the OEM code page only for a slot with an ordinary tape while
// m_oemSlotNames is set.
CString CDevicesProvider::ItemText(const CDMObject& object) const {
    if (const auto* media = dynamic_cast<const CDMMedia*>(&object)) return media->GetMediaNameForDisplay();
    CString text = object.GetName();
    // Only a tape's own name comes from the server, in its code page.
    const auto* slot = dynamic_cast<const CDMSlot*>(&object);
    if (m_oemSlotNames && slot && IsOrdinaryTape(slot->GetMedia()->GetTapeState())) text.OemToAnsi();
    return text;
}

bool CDevicesProvider::HoldsOnlyFiles(const CDMObject& object) const {
    return dynamic_cast<const CDMTapeDev*>(&object) != nullptr;
}

// The handle decides which rules apply, and the link must hold one here because it is
// dereferenced. On Unix only eject and mount can be greyed: for changers, slots and media that are
// in a drive. Elsewhere only slots grey a command, and only with a valid UniTSI handle.
bool CDevicesProvider::IsGreyed(UINT command, const CDMObject& object) const {
    const TSIHANDLE handle = *m_link.Handle();
    if (IsUnixTSIHandle(handle)) {
        const auto* media = dynamic_cast<const CDMMedia*>(&object);
        return (command == ID_DM_EJECT || command == ID_DM_MOUNT) &&
               (IsChangerOrSlot(object) || (media && media->IsLoadedInDrive()));
    }
    const auto* slot = dynamic_cast<const CDMSlot*>(&object);
    if (!slot || !IsValidUniTSIHandle(handle)) return false;
    // Greys the command that would change nothing: a slot whose tape is loaded greys load and
    // leaves eject, any other slot greys eject and leaves load.
    return command == (slot->IsMediaLoaded() ? ID_DM_LOAD : ID_DM_EJECT);
}

HRESULT CDevicesProvider::Refresh(const DWORD* request) {
    const CString server = m_link.Server();  // A sink may let go of the provider.
    DebugLog("\n\n===== Start REFRESH Devices (%s)\n", server.GetString());
    const HRESULT result = CDMProvider::Refresh(request);
    DebugLog("\n===== End REFRESH Devices (%s)\n\n", server.GetString());
    return result;
}

// Compares the handle the link holds with the one the server has now. The order of the cases
// matters: in the last one both handles are known to exist, since the first rules out a lost
// server and the third a link without a handle. Returns true after any rebuild, else whether the
// update in place changed something.
bool CDevicesProvider::RefreshTree(WORD mode) {
    TSIHANDLE* current = ksGetTsiHandle(m_link.Server());
    DebugLog("pTsi=%lx, *pTsi=%lx\n", current, current ? *current : nullptr);
    DebugLog("SlotsUpdate  :  CDevicesProvider::RefreshTree called : server=%s, m_SlotUpdated=%d\n",
             m_link.Server().GetString(), m_SlotUpdated.load());

    // The link still holds a handle but the server no longer has one, so the tree describes a
    // server that is gone. The callback is set up again after the rebuild.
    if (m_link.Handle() && !current) {
        DebugLog("TapeEngine is down\n");
        DebugLog("Destroy TSI handle\n");
        Rebuild();
        DebugLog("SlotsUpdate  :  CDevicesProvider::RefreshTree calls SetupCB, because TE went DOWN\n");
        ListenForSlotUpdates();
    } else if (mode & kRefreshRebuild) {
        DebugLog("New tapeset or the group structure was changed\n");
        DebugLog("Destroy TSI handle\n");
        Rebuild();
    } else if (!m_link.Handle()) {
        // Reached whenever the link has no handle, even if current is null too, so the server need
        // not be up yet.
        DebugLog("Tape server is up or initializing\n");
        Rebuild();
        DebugLog("SlotsUpdate  :  CDevicesProvider::RefreshTree calls SetupCB, because TE SUPPOSEDLY went UP\n");
        ListenForSlotUpdates();
    } else {
        m_link.Adopt(current);
        // The BOOL is compared with FALSE first, so that any nonzero answer counts as true and
        // does not look like a change.
        const bool supportChanged = (dmGetChangerSupport(m_link.Server()) != FALSE) != m_changerSupport;
        if (!supportChanged && !NeedsRebuild()) return RefreshInPlace();
        if (supportChanged) DebugLog("Changer support was changed\n");
        Rebuild();
    }
    return true;
}

// Updates the nodes one by one without replacing the tree, and returns true if at least one
// changed. The signal count is read and cleared in a single exchange, so no signal can slip in
// between and be lost.
bool CDevicesProvider::RefreshInPlace() {
    // Taken before anything is read: a signal that comes meanwhile is left for the next refresh.
    const int signals = m_SlotUpdated.exchange(0);
    const bool debugging = ksIsJQDebug();
    bool changed = false;
    for (CProviderNode* node : m_nodes.InOrder()) {
        if (debugging) {
            DebugLog("Name= %s, Level= %d, cChildren= %d, pos= %x\n", node->Object().GetName().GetString(),
                     node->Level(), node->ChildCount(), node->Id());
        }
        // A changer learns whether a node before it changed in this same pass: if the second node
        // changed, a changer in third place gets false.
        if (auto* changer = dynamic_cast<CDMChgDev*>(&node->Object())) changer->SetNoEarlierChanges(!changed);
        const DMUpdate update = UpdateNode(*node);
        if (update == DMUpdate::StructureChanged) {
            // Gives the signals back, because this pass ends without reaching the remaining nodes.
            // Adding keeps those that came meanwhile: 2 taken and 1 new make 3.
            m_SlotUpdated += signals;
            DebugLog("Refresh all managers: devices & groups\n");
            AnnounceStructureChange();
            return true;
        }
        changed |= update != DMUpdate::Unchanged;
    }
    return changed;
}

HRESULT CDevicesProvider::FireEvent(int mode) {
    // Keeps the provider alive while the sinks run, since one of them may release the last outside
    // reference.
    const InterfacePtr<IDTEventTrigger> self(this);
    FireEvents(mode == kFireExpand ? kEventExpand : "");
    return S_OK;
}

// One node can be shown in several windows, so each id has a list. Registering a window twice
// stores it twice.
HRESULT CDevicesProvider::RegisterVisibleItem(const CString* nodeId, const HWND* window) {
    m_visibleItems[ParseNodeId(*nodeId)].push_back(*window);
    return S_OK;
}

// Drops only the ids whose window list is empty; ids that still have windows stay registered.
HRESULT CDevicesProvider::ClearVisibleItems() {
    std::erase_if(m_visibleItems, [](const auto& item) { return item.second.empty(); });
    return S_OK;
}

// Takes out every entry of the window under all ids. Emptied lists stay in the map until
// ClearVisibleItems removes them.
HRESULT CDevicesProvider::RemoveVisibleWindow(const HWND* window) {
    for (auto& [id, windows] : m_visibleItems) std::erase(windows, *window);
    return S_OK;
}
