/*
 * Builds a server's backup catalog from the site's JSON description and answers questions about
 * it. ReadCatalog goes from tapes to sessions to objects, and each level fills in the entry that
 * was added last to the list above it. Objects refer to each other by id, and versionsByPath joins
 * the backups of one path, sorted newest first once all tapes are read; Versions, Chain and Search
 * rely on that order. FindCatalog reads a catalog on first use and keeps it, so that windows can
 * hold on to their pointers.
 */
#include "host/catalog/SiteCatalog.h"

#include <algorithm>

#include "host/site/Site.h"
#include "host/site/SiteText.h"
#include "host/treekit/ItemPaths.h"
#include "host/treekit/ItemTraits.h"

namespace host {
namespace {

using nlohmann::json;

// The top object of a session has depth 0. The limit bounds the recursion in ReadObject.
constexpr int kMaxDepth = 100;

// The first entry is the default for a session that names no source, so its place matters. The
// same goes for the table of methods.
constexpr std::pair<std::string_view, SourceKind> kSourceNames[] = {
    {"windows", SourceKind::Windows},
    {"unix", SourceKind::Unix},
    {"registry", SourceKind::Registry},
    {"netware", SourceKind::NetWare},
    {"netwareImage", SourceKind::NetWareImage},
    {"windowsImage", SourceKind::WindowsImage},
    {"sqlServer", SourceKind::SqlServer},
    {"ndmp", SourceKind::Ndmp},
    {"nasVolume", SourceKind::NasVolume},
    {"mac", SourceKind::Mac},
    {"exchangeDocuments", SourceKind::ExchangeDocLevel},
};

constexpr std::pair<std::string_view, SessionMethod> kMethodNames[] = {
    {"full", SessionMethod::Full},
    {"incremental", SessionMethod::Incremental},
    {"differential", SessionMethod::Differential},
    {"database", SessionMethod::Database},
    {"log", SessionMethod::Log},
};

template <class Value, size_t Count>
Value Named(const std::pair<std::string_view, Value> (&table)[Count], const json& entry, const char* key) {
    const std::string name = entry.value(key, std::string(table[0].first));
    for (const auto& [known, value] : table) {
        if (known == name) return value;
    }
    // An unknown name is an error; only a missing one gets the default.
    throw SiteError("\"" + name + "\" is no " + key + " of a session");
}

CString TextAt(const json& entry, const char* key) {
    return FromUtf8(entry.value(key, ""));
}

// The key under which versions of an object are joined. It needs the object's session and path to
// be set.
std::string PathKey(const Catalog& catalog, const CatalogObject& object) {
    // On Unix, names that differ in case are different files.
    return catalog.SessionOf(object).source == SourceKind::Unix ? object.path.Str() : NameKey(object.path);
}

// A type that is given wins, and an object without a parent is a volume by default. Otherwise the
// parent's type decides, and the presence of "children", even as an empty list, makes the object a
// branch and not a leaf.
ItemType ReadType(const json& entry, const CatalogObject* parent) {
    if (entry.contains("type") || !parent) {
        const std::string name = entry.value("type", "volume");
        const ItemTraits* traits = FindCatalogTraits(name);
        if (!traits) throw SiteError("\"" + name + "\" is no type of catalog object");
        return traits->type;
    }
    const ItemTraits& traits = TraitsOf(parent->type);
    const ItemType type = entry.contains("children") ? traits.branchType : traits.leafType;
    if (type == ItemType::None) throw SiteError("the catalog object \"" + entry.value("name", "") + "\" needs a type");
    return type;
}

// Adds the object to the session that was added last.
DWORD ReadObject(Catalog& catalog, const json& entry, DWORD parentId, int depth) {
    // A plain string is short for an object with just a name: "a.txt" is read as {"name":
    // "a.txt"}.
    if (entry.is_string()) return ReadObject(catalog, json{{"name", entry}}, parentId, depth);
    if (depth > kMaxDepth) throw SiteError("its catalog is nested too deeply");
    CatalogSession& session = catalog.sessions.back();
    // This pointer leads into the object list and is no longer valid once the new object has been
    // appended below.
    const CatalogObject* parent = catalog.Find(parentId);

    CatalogObject object;
    // Ids are positions plus one, so 0 is free to mean none. After four objects the next one gets
    // id 5 and lies at index 4.
    const DWORD id = object.id = catalog.objects.size() + 1;
    object.parent = parentId;
    object.session = catalog.sessions.size() - 1;
    object.type = ReadType(entry, parent);
    object.name = FromUtf8(entry.at("name").get<std::string>());
    object.displayName = TextAt(entry, "display");
    object.path = JoinPath(parent ? parent->path : "\\\\" + session.machine, object.name);
    object.sender = TextAt(entry, "from");
    object.size = entry.value("size", ULONGLONG{0});
    object.time = entry.contains("modified") ? ReadSiteTime(entry["modified"].get<std::string>()) : session.time;
    session.bytes += object.size;
    if (!entry.contains("children")) ++session.fileCount;
    // The key is taken before the object is moved into the list, which leaves its path empty or
    // undefined.
    catalog.versionsByPath[PathKey(catalog, object)].push_back(id);
    // The object goes in ahead of its children, because they look it up by its id and take the
    // next ids themselves.
    catalog.objects.push_back(std::move(object));

    if (!entry.contains("children")) return id;
    for (const json& child : entry["children"]) {
        const DWORD childId = ReadObject(catalog, child, id, depth + 1);
        // The object is fetched by index each time, since reading the child can have moved the
        // list in memory.
        catalog.objects[id - 1].children.push_back(childId);
    }
    return id;
}

void ReadSession(Catalog& catalog, const json& entry) {
    CatalogTape& tape = catalog.tapes.back();
    CatalogSession& session = catalog.sessions.emplace_back();
    session.tape = catalog.tapes.size() - 1;
    // A session without a number gets the next one on its tape: after two sessions it is 3.
    session.number = entry.value("number", static_cast<WORD>(tape.sessions.size() + 1));
    session.subSession = entry.value("subSession", BYTE{0});
    session.time = ReadSiteTime(entry.at("time").get<std::string>());
    session.method = Named(kMethodNames, entry, "method");
    session.source = Named(kSourceNames, entry, "source");
    session.flags = entry.value("flags", DWORD{0});
    session.machine = FromUtf8(entry.at("machine").get<std::string>());
    // The same JSON entry describes the session and its top object. This call has to come after
    // the time, source and machine are set, because paths, version keys and default times are made
    // from them.
    session.top = ReadObject(catalog, entry, 0, 0);
    tape.sessions.push_back(session.top);
}

void ReadTape(Catalog& catalog, const json& entry) {
    CatalogTape& tape = catalog.tapes.emplace_back();
    CopyText(tape.key.name, FromUtf8(entry.at("name").get<std::string>()));
    tape.key.randomId = entry.value("randomId", WORD{0});
    tape.key.sequence = entry.value("sequence", WORD{1});
    tape.serialNumber = TextAt(entry, "serial");
    tape.pool = TextAt(entry, "pool");
    tape.group = TextAt(entry, "group");
    tape.location = TextAt(entry, "location");
    tape.movedTime = ReadSiteTime(entry.value("offSiteSince", ""));
    for (const json& session : entry.value("sessions", json::array())) ReadSession(catalog, session);
}

Catalog ReadCatalog(const Site& site, const SiteServer& server) {
    const json& all = site.Section("catalog");
    const json entry = all.contains(server.name) ? all[server.name] : json::object();
    Catalog catalog;
    catalog.server = server.name;
    // A server that is reachable but has no entry gets an open, empty catalog.
    catalog.open = server.reachable && entry.value("open", true);
    catalog.databaseType = entry.value("databaseType", WORD{1});
    catalog.backupUnavailable = entry.value("backupUnavailable", false);
    for (const std::string& name : entry.value("pools", std::vector<std::string>())) {
        KSDBMediaPool& pool = catalog.sitePools.emplace_back();
        CopyText(pool.name, FromUtf8(name));
        pool.kind = MediaPoolKind::Single;
    }
    for (const json& tape : entry.value("tapes", json::array())) ReadTape(catalog, tape);
    for (auto& [path, versions] : catalog.versionsByPath) {
        // Newest first, and for equal times the higher id first. Ids 1, 5 and 9 from sessions at
        // times 10, 30 and 20 become 5, 9, 1.
        std::ranges::sort(versions, std::greater(),
                          [&](DWORD id) { return std::pair(catalog.SessionOf(catalog.At(id)).time, id); });
    }
    return catalog;
}

const SiteCheck kCheck([](const Site& site) {
    // The catalogs are read just for the errors that this throws, and the results are dropped.
    for (const SiteServer& server : site.Servers()) ReadCatalog(site, server);
});

}  // namespace

bool CatalogSession::IsImage() const {
    return source == SourceKind::WindowsImage || source == SourceKind::NetWareImage;
}

const Catalog* Catalog::Of(const KSDBSession* session) {
    // The cast relies on each open session being a Catalog, as those from FindCatalog are.
    return IsCatalogOpen(session) ? static_cast<const Catalog*>(session) : nullptr;
}

const CatalogObject* Catalog::Find(DWORD id) const {
    return id >= 1 && id <= objects.size() ? &objects[id - 1] : nullptr;
}

const CatalogTape* Catalog::FindTape(const char* name, DWORD randomId, DWORD sequence) const {
    const auto found = std::ranges::find_if(tapes, [&](const CatalogTape& tape) {
        // The name is compared without regard to case, the two numbers exactly.
        return tape.key.randomId == randomId && tape.key.sequence == sequence && ::lstrcmpiA(tape.key.name, name) == 0;
    });
    return found == tapes.end() ? nullptr : &*found;
}

// The reference leads to the catalog's own list, so two objects have the same path exactly when
// they get the same address. An object that isn't in the catalog makes at() throw.
const std::vector<DWORD>& Catalog::Versions(const CatalogObject& object) const {
    return versionsByPath.at(PathKey(*this, object));
}

// Lists the backups needed to restore this version, newest first, starting with the version
// itself. With a full backup 1, incremental 2, differential 3 and incremental 4, the chain of 4 is
// 4, 3, 1: after the differential, 2 is passed over, and the complete session ends the walk.
std::vector<DWORD> Catalog::Chain(const CatalogObject& object) const {
    const std::vector<DWORD>& versions = Versions(object);
    std::vector<DWORD> chain;
    bool afterDifferential = false;  // which has all changes since the complete session
    for (auto version = std::ranges::find(versions, object.id); version != versions.end(); ++version) {
        const CatalogSession& session = SessionOf(At(*version));
        // Image sessions and file sessions of the same path form separate chains.
        if (session.IsImage() != SessionOf(object).IsImage() || (afterDifferential && !session.IsComplete())) continue;
        chain.push_back(*version);
        // A file is stored whole in each session that has it, so its chain is that one version.
        if (session.IsComplete() || TraitsOf(object.type).role == Role::File) break;
        afterDifferential = session.method == SessionMethod::Differential;
    }
    return chain;
}

std::vector<DWORD> Catalog::Search(const CString& pattern, const CString& machinePattern) const {
    const NamePattern name(pattern);
    const NamePattern machine(machinePattern);
    std::vector<DWORD> found;
    for (const auto& [path, versions] : versionsByPath) {
        // The newest version alone decides about a match, and then all versions are listed. The
        // list can't be empty, since a key is created by adding an id to it.
        const CatalogObject& object = At(versions.front());
        const Role role = TraitsOf(object.type).role;
        if ((role == Role::File || role == Role::Leaf) && name.Matches(object.name) &&
            machine.Matches(SessionOf(object).machine)) {
            found.insert(found.end(), versions.begin(), versions.end());
        }
    }
    return found;
}

std::vector<CString> Catalog::NasServersOf(const std::vector<DWORD>& ids) const {
    std::vector<CString> servers;
    for (const DWORD id : ids) {
        const CatalogSession& session = SessionOf(At(id));
        // A machine is listed once, even if its name is spelled with different case in two
        // sessions.
        const auto known = [&](const CString& server) { return server.CompareNoCase(session.machine) == 0; };
        if (session.source == SourceKind::Ndmp && std::ranges::none_of(servers, known)) {
            servers.push_back(session.machine);
        }
    }
    return servers;
}

Catalog* FindCatalog(const char* serverName) {
    // Windows keep their session, so the catalog of a site that was replaced stays.
    static std::map<std::pair<unsigned, std::string>, Catalog> catalogs;
    const Site& site = Site::Current();
    const SiteServer* server = site.FindServer(serverName ? serverName : "");
    if (!server) return nullptr;
    // The generation is part of the key, so a new site gets new catalogs while the old ones stay.
    // Adding entries to a std::map doesn't move the others, so pointers that were handed out
    // remain valid.
    const std::pair key(site.Generation(), server->name);
    if (!catalogs.contains(key)) catalogs.emplace(key, ReadCatalog(site, *server));
    return &catalogs.at(key);
}

}  // namespace host
