/*
 * Turns restore choices into the source records of a job, and such records back into catalog
 * objects. Both PackageRestore functions collect single objects in a RestoreList, which groups
 * them by node and session, and then write everything into the job in one go. UnpackRestore goes
 * the other way and finds each stored path again in the session it was saved from. The two
 * directions have to agree on the layout: one flat list of full paths under each session.
 */
#include "host/catalog/RestoreNodes.h"

#include "DT/platform/RestoreDialogs.h"
#include "host/catalog/CatalogItems.h"
#include "host/jobstore/JobMemory.h"
#include "host/site/SiteText.h"
#include "host/treekit/ItemTraits.h"

namespace host {
namespace {

// What is wanted of each session, by the session's time and index.
using SessionWants = std::map<std::pair<DWORD, size_t>, std::vector<SelectedItem>>;

// Collects first and writes later, because the record arrays are allocated in one piece and their
// sizes have to be known. It holds a reference to the catalog, which has to outlive it.
class RestoreList {
public:
    RestoreList(const Catalog& catalog, bool nodePerMachine) : m_catalog(catalog), m_nodePerMachine(nodePerMachine) {}

    void Add(const CatalogObject& object, const AgentData* options) {
        const CatalogSession& session = m_catalog.SessionOf(object);
        // Without a node per machine all objects share the empty key and so end up in one node.
        SessionWants& node = m_nodes[m_nodePerMachine ? NameKey(session.machine) : std::string()];
        // Sorting by time puts the oldest session first, whatever the order of the calls. The
        // index keeps two sessions of the same time apart.
        SelectedItem& wanted = node[{session.time, object.session}].emplace_back();
        wanted.type = object.type;
        wanted.name = object.path;
        wanted.whole = true;
        if (options) wanted.agentData = *options;
    }

    // Works once, as the collected objects are moved out. Nodes are filled from nodeCount on, so
    // the job's sources must have been freed before.
    void MoveInto(tagKSQJDATATRANSFER& job) {
        if (m_nodes.empty()) return;
        job.nodes = Allocated(AllocateRecords<tagKSNODE>(m_nodes.size()));
        for (auto& [machine, sessions] : m_nodes) FillNode(job.nodes[job.nodeCount++], sessions, job.GetServerType());
    }

private:
    void FillNode(tagKSNODE& node, SessionWants& sessions, ServerType server) const {
        // There is at least one session, because Add creates a node only together with an object
        // in it.
        const CatalogSession& first = m_catalog.sessions[sessions.begin()->first.second];
        node.kind = NodeKind::Tape;
        node.type = server == ServerType::Unix      ? NodeType::UnixTape
                    : server == ServerType::NetWare ? NodeType::NetWareTape
                                                    : NodeType::WindowsTape;
        node.subtype = server == ServerType::Unix      ? NodeSubtype::Unix
                       : server == ServerType::NetWare ? NodeSubtype::NetWare
                                                       : NodeSubtype::Windows;
        // Comes after the choice by server type and replaces it. It applies to nodes per machine
        // only, since the common node can mix machines of different kinds.
        if (m_nodePerMachine && first.source == SourceKind::Ndmp) node.type = NodeType::Ndmp;
        AssignText(node.name, FromUtf8(m_catalog.server));
        node.subRecords = Allocated(AllocateRecords<tagKSDMEDIA>(sessions.size()));
        for (auto& [key, wanted] : sessions) {
            // The count goes up first, so that the last record of Media() is the one to fill.
            ++node.subRecordCount;
            FillSession(node.Media().back(), m_catalog.sessions[key.second], std::move(wanted));
        }
    }

    void FillSession(tagKSDMEDIA& media, const CatalogSession& session, std::vector<SelectedItem> wanted) const {
        const CatalogTape& tape = m_catalog.tapes[session.tape];
        // A tape without a group is written with an asterisk as its group.
        AssignText(media.tape.groupName, tape.group.IsEmpty() ? CString("*") : tape.group);
        AssignText(media.tape.tapeName, tape.key.name);
        AssignText(media.poolName, tape.pool);
        AssignText(media.sourceName, "\\\\" + session.machine);
        media.tape.randomId = tape.key.randomId;
        media.tape.sequence = tape.key.sequence;
        media.tape.session = session.number;
        media.tape.sessionKind = static_cast<WORD>(session.source);
        // The record takes over this object through a plain pointer.
        media.selection = new SelectedItem;
        media.selection->type = ItemType::CatalogSession;
        media.selection->name = m_catalog.At(session.top).path;
        media.selection->children = std::move(wanted);
    }

    const Catalog& m_catalog;
    bool m_nodePerMachine;
    std::map<std::string, SessionWants> m_nodes;
};

// Looks at the items under this one, not at the item itself. The walk ends at the first item past
// the branch.
bool HasChoicesBelow(const CTreeItem& item) {
    const CTreeItem* const end = CAbstractTree::SkipDeeperLevelPos(&item);
    for (const CTreeItem* below = CAbstractTree::GetNextItem(&item); below != end;
         below = CAbstractTree::GetNextItem(below)) {
        if (HasSettings(*below)) return true;
    }
    return false;
}

// An item below which the operator chose other versions or options is restored child by child.
void AddItem(RestoreList& list, CDBTreeWnd& tree, const Catalog& catalog, CTreeItem& item) {
    if (HasChoicesBelow(item)) {
        // The item itself isn't added here, so each child has to be present to be added in its
        // place. If one of two folders on a volume was set to an older backup, that folder is
        // added with its old version and the other one with its own.
        tree.LoadChildren(&item);
        for (CTreeItem* child = item.GetFirstChild(); child; child = child->GetNextSibling()) {
            AddItem(list, tree, catalog, *child);
        }
        return;
    }
    const CTreeItem* holder = FindAbove(&item, [](const CTreeItem& above) { return above.m_agentData != nullptr; });
    const CatalogObject& object = *VersionOf(catalog, item);
    // By machine, an incremental backup brings the sessions it builds on: if full session 1 is
    // followed by incremental session 2, choosing 2 adds both, and the list sorts 1 to the front.
    // The other views add just the shown version.
    for (const DWORD id : tree.GetView() == CatalogView::ByTree ? catalog.Chain(object) : std::vector{object.id}) {
        list.Add(catalog.At(id), holder ? holder->m_agentData.get() : nullptr);
    }
}

using ObjectsByPath = std::map<std::string, DWORD>;

void IndexBranch(const Catalog& catalog, DWORD id, ObjectsByPath& index) {
    const CatalogObject& object = catalog.At(id);
    // emplace keeps the first id if a path occurs twice.
    index.emplace(object.path.Str(), id);
    for (const DWORD child : object.children) IndexBranch(catalog, child, index);
}

// Maps each path in one session to its object. The index is empty if the catalog doesn't know the
// tape.
ObjectsByPath IndexSession(const Catalog& catalog, const tagKSDTAPE& place) {
    ObjectsByPath index;
    const CatalogTape* const tape = catalog.FindTape(CString(place.tapeName), place.randomId, place.sequence);
    if (!tape) return index;
    for (const DWORD top : tape->sessions) {
        if (catalog.SessionOf(catalog.At(top)).number == place.session) IndexBranch(catalog, top, index);
    }
    return index;
}

}  // namespace

void PackageRestore(CDBTreeWnd& tree, tagKSQJDATATRANSFER& job) {
    // The old sources go first, so without an open catalog the job ends up with none.
    FreeSources(job);
    const Catalog* catalog = Catalog::Of(tree.GetSession());
    if (!catalog) return;
    RestoreList list(*catalog, true);
    for (CTreeItem* item : tree.GetSelectedItems()) AddItem(list, tree, *catalog, *item);
    list.MoveInto(job);
}

void PackageRestore(const CRSQueryDlg& query, tagKSQJDATATRANSFER& job) {
    FreeSources(job);
    const Catalog* catalog = Catalog::Of(query.GetSession());
    if (!catalog) return;
    RestoreList list(*catalog, false);
    // Each ticked row is one exact version, so no older sessions are added and there are no
    // options to pass on.
    for (const DWORD id : query.GetTickedObjects()) list.Add(catalog->At(id), nullptr);
    list.MoveInto(job);
}

// The results point into the given nodes, which have to stay alive as long as the results are
// used.
std::vector<WantedObject> UnpackRestore(const Catalog& catalog, std::span<const tagKSNODE> nodes) {
    std::vector<WantedObject> objects;
    for (const tagKSNODE& node : nodes) {
        if (node.kind != NodeKind::Tape) continue;
        for (const tagKSDMEDIA& media : node.Media()) {
            if (!media.selection) continue;
            ObjectsByPath index = IndexSession(catalog, media.tape);
            // Looking up a path that the index lacks creates an entry with 0, which is the mark
            // for an object that is gone.
            for (const SelectedItem& item : media.selection->children)
                objects.push_back({index[item.name.Str()], &item});
        }
    }
    return objects;
}

}  // namespace host
