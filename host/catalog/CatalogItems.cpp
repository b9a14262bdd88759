#include "host/catalog/CatalogItems.h"

#include <algorithm>

#include "framework/Resources.h"
#include "host/site/SiteText.h"
#include "host/treekit/ItemTraits.h"
#include "host/treekit/TreeIds.h"

namespace host {
namespace {

using Items = std::vector<std::unique_ptr<CTreeItem>>;

constexpr int kBytesPerKilobyte = 1024;

// The string that names the group in which a session's machine stands.
UINT GroupOf(const CatalogSession& session) {
    switch (session.source) {
        case SourceKind::NetWare:
        case SourceKind::NetWareImage: return IDS_CATALOG_NETWARE_SYSTEMS;
        case SourceKind::Unix: return IDS_CATALOG_UNIX_SYSTEMS;
        case SourceKind::Mac: return IDS_CATALOG_MAC_SYSTEMS;
        case SourceKind::Ndmp:
        case SourceKind::NasVolume: return IDS_CATALOG_NAS_SERVERS;
        default: return IDS_CATALOG_WINDOWS_SYSTEMS;
    }
}

CatalogObjectKind KindOf(ItemType type, const CatalogSession& session) {
    if (type == ItemType::CatalogSession) return CatalogObjectKind::Session;
    if (type == ItemType::CatalogVolume) return CatalogObjectKind::Volume;
    return session.source == SourceKind::ExchangeDocLevel ? CatalogObjectKind::DocLevel : CatalogObjectKind::Plain;
}

std::unique_ptr<CTreeItem> MakeObjectItem(const Catalog& catalog, const CatalogObject& object, ItemType type) {
    auto item = MakeItem(type, object.name);
    item->m_displayName = object.displayName;
    ShowVersion(*item, catalog, object);
    return item;
}

// A machine or a group of machines; its property page tells of `newest`.
std::unique_ptr<CTreeItem> MakeHolderItem(const CatalogSession& newest, ItemType type, const CString& name) {
    auto item = MakeItem(type, name);
    CXLocData& location = item->EnsureLocData();
    location.m_objectKind = CatalogObjectKind::NoVersions;
    location.m_objectId = newest.top;
    location.m_time = newest.time;
    return item;
}

// Of the sessions that the tree by machine shows, the newest for each key. An empty key leaves a session out.
template <class KeyOf>
std::map<std::string, const CatalogSession*> NewestSessions(const Catalog& catalog, const KeyOf& keyOf) {
    std::map<std::string, const CatalogSession*> newest;
    for (const CatalogSession& session : catalog.sessions) {
        const CString key = session.IsImage() ? CString() : keyOf(session);
        if (key.IsEmpty()) continue;
        const CatalogSession*& known = newest[NameKey(key)];
        if (!known || known->time <= session.time) known = &session;
    }
    return newest;
}

const CatalogSession& BorrowedSession(const Catalog& catalog, const CTreeItem& holder) {
    return catalog.SessionOf(catalog.At(holder.m_locData->m_objectId));
}

bool IsOnSameMachine(const CatalogSession& left, const CatalogSession& right) {
    return GroupOf(left) == GroupOf(right) && left.machine.CompareNoCase(right.machine) == 0;
}

Items ReadGroups(const Catalog& catalog) {
    Items items;
    const auto groupKey = [](const CatalogSession& session) { return CString(std::to_string(GroupOf(session))); };
    for (const auto& [key, session] : NewestSessions(catalog, groupKey)) {
        const bool nas = GroupOf(*session) == IDS_CATALOG_NAS_SERVERS;
        const ItemType type = nas ? ItemType::CatalogNasServers : ItemType::CatalogNetwork;
        items.push_back(MakeHolderItem(*session, type, LoadText(GroupOf(*session))));
    }
    return items;
}

Items ReadMachines(const Catalog& catalog, UINT group) {
    Items items;
    const auto machineKey = [&](const CatalogSession& session) {
        return GroupOf(session) == group ? session.machine : CString();
    };
    const ItemType type = group == IDS_CATALOG_NAS_SERVERS ? ItemType::CatalogNasMachine : ItemType::CatalogMachine;
    for (const auto& [key, session] : NewestSessions(catalog, machineKey)) {
        items.push_back(MakeHolderItem(*session, type, session->machine));
    }
    return items;
}

Items ReadVolumes(const Catalog& catalog, const CatalogSession& onMachine) {
    Items items;
    const auto volumeKey = [&](const CatalogSession& session) {
        return IsOnSameMachine(session, onMachine) ? catalog.At(session.top).name : CString();
    };
    for (const auto& [key, session] : NewestSessions(catalog, volumeKey)) {
        const CatalogObject& top = catalog.At(session->top);
        items.push_back(MakeObjectItem(catalog, top, top.type));
    }
    return items;
}

Items ReadSessions(const Catalog& catalog, CatalogView view, const CatalogTape& tape) {
    Items items;
    for (const DWORD id : tape.sessions) {
        const CatalogObject& top = catalog.At(id);
        const CatalogSession& session = catalog.SessionOf(top);
        if (session.IsImage() != (view == CatalogView::Images)) continue;
        auto& item = items.emplace_back(MakeObjectItem(catalog, top, ItemType::CatalogSession));
        item->m_displayName = FormatText(IDS_CATALOG_SESSION_LABEL, session.number, session.machine,
                                         top.displayName.IsEmpty() ? top.name : top.displayName);
    }
    return items;
}

Items ReadTapes(const Catalog& catalog, CatalogView view) {
    Items items;
    for (const CatalogTape& tape : catalog.tapes) {
        const Items sessions = ReadSessions(catalog, view, tape);
        if (sessions.empty()) continue;
        const CString label = FormatText(IDS_CATALOG_TAPE_LABEL, tape.key.name, tape.key.randomId, tape.key.sequence);
        CXLocData& location = items.emplace_back(MakeItem(ItemType::CatalogTape, label))->EnsureLocData();
        location.m_objectKind = CatalogObjectKind::NoVersions;
        location.m_tape = tape.key;
        location.m_time = sessions.back()->m_locData->m_time;
    }
    return items;
}

// By machine, a folder shows what its version and the sessions under that one hold together.
Items ReadObjects(const Catalog& catalog, CatalogView view, const CatalogObject& folder) {
    const auto versions = view == CatalogView::ByTree ? catalog.Chain(folder) : std::vector{folder.id};
    std::map<std::pair<std::string, const void*>, const CatalogObject*> newest;
    for (const DWORD version : versions) {
        for (const DWORD id : catalog.At(version).children) {
            const CatalogObject& child = catalog.At(id);
            newest.try_emplace({NameKey(child.name), &catalog.Versions(child)}, &child);
        }
    }
    Items items;
    for (const auto& [key, child] : newest) items.push_back(MakeObjectItem(catalog, *child, child->type));
    return items;
}

const CatalogTape* TapeOfItem(const Catalog& catalog, const CTreeItem& item) {
    const TapeKey& key = item.m_locData->m_tape;
    return catalog.FindTape(key.name, key.randomId, key.sequence);
}

}  // namespace

Items ReadCatalogTop(const Catalog& catalog, CatalogView view) {
    return view == CatalogView::ByTree ? ReadGroups(catalog) : ReadTapes(catalog, view);
}

Items ReadCatalogChildren(const Catalog& catalog, CatalogView view, const CTreeItem& item) {
    if (!item.m_locData) return {};
    if (const CatalogObject* object = VersionOf(catalog, item)) return ReadObjects(catalog, view, *object);
    if (item.m_type == ItemType::CatalogTape) {
        const CatalogTape* tape = TapeOfItem(catalog, item);
        return tape ? ReadSessions(catalog, view, *tape) : Items();
    }
    const CatalogSession& session = BorrowedSession(catalog, item);
    return item.GetParent() ? ReadVolumes(catalog, session) : ReadMachines(catalog, GroupOf(session));
}

void ShowVersion(CTreeItem& item, const Catalog& catalog, const CatalogObject& object) {
    const CatalogSession& session = catalog.SessionOf(object);
    const bool isSession = item.m_type == ItemType::CatalogSession;
    const ULONGLONG size = isSession ? session.bytes / kBytesPerKilobyte : object.size;
    CXLocData& location = item.EnsureLocData();
    location.m_objectKind = KindOf(item.m_type, session);
    location.m_sourceKind = session.source;
    location.m_objectId = object.id;
    location.m_time = object.time;
    location.m_sizeHigh = static_cast<DWORD>(size >> 32);
    location.m_sizeLow = static_cast<DWORD>(size);
    location.m_tape = catalog.TapeOf(object).key;
    location.m_sender = object.sender;
}

const CatalogObject* VersionOf(const Catalog& catalog, const CTreeItem& item) {
    const CXLocData* location = item.m_locData.get();
    if (!location || location->m_objectKind == CatalogObjectKind::NoVersions) return nullptr;
    return catalog.Find(location->m_objectId);
}

bool LeadsTo(const Catalog& catalog, CatalogView view, const CTreeItem& item, const CatalogObject& object) {
    if (const CatalogObject* shown = VersionOf(catalog, item)) {
        for (const CatalogObject* above = &object; above; above = catalog.Find(above->parent)) {
            const bool sameObject = &catalog.Versions(*above) == &catalog.Versions(*shown);
            if (view == CatalogView::ByTree ? sameObject : above == shown) return true;
        }
        return false;
    }
    if (item.m_type == ItemType::CatalogTape) return TapeOfItem(catalog, item) == &catalog.TapeOf(object);
    const CatalogSession& borrowed = BorrowedSession(catalog, item);
    const CatalogSession& session = catalog.SessionOf(object);
    return item.GetParent() ? IsOnSameMachine(borrowed, session) : GroupOf(borrowed) == GroupOf(session);
}

}  // namespace host
