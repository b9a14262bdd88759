/*
 * Parses the site's "sources" section into a tree of SourceNode and finds the node that describes
 * a given tree item. CurrentSources holds the parsed tree with an index of its machines and
 * rebuilds both when the site's generation changes, so a node pointer is good only until then.
 * ReadChildren does the parsing level by level and reports bad input as SiteError; kCheck hands
 * the same parse to the site's checks.
 */
#include "host/treekit/SiteSources.h"

#include "host/site/Site.h"
#include "host/site/SiteText.h"
#include "host/treekit/ItemPaths.h"
#include "host/treekit/ItemTraits.h"
#include "host/treekit/OpticalMedia.h"

namespace host {
namespace {

using nlohmann::json;

// ReadChildren calls itself once for each level, so this bounds the stack it uses. The top level
// has depth 0, which lets 101 levels through.
constexpr int kMaxDepth = 100;

struct Sources {
    unsigned generation = 0;
    SourceNode top;
    // Points into the child vectors below top, so it must be rebuilt with them. Machines of
    // different types may share a name, hence the multimap.
    std::multimap<std::string, const SourceNode*> machines;
};

CString TextAt(const json& entry, const char* key) {
    return FromUtf8(entry.value(key, ""));
}

// A written type wins. Otherwise the parent's traits decide: an entry with "children" gets the
// branch type, one without gets the leaf type, or the branch type where the parent has no leaf
// type.
ItemType ReadType(const json& entry, ItemType parentType) {
    if (entry.contains("type")) {
        const auto name = entry["type"].get<std::string>();
        const ItemTraits* traits = FindDiskTraits(name);
        if (!traits) throw SiteError("\"" + name + "\" is no type of source");
        return traits->type;
    }
    const ItemTraits& parent = TraitsOf(parentType);
    const bool branch = entry.contains("children") || parent.leafType == ItemType::None;
    const ItemType type = branch ? parent.branchType : parent.leafType;
    if (type == ItemType::None) throw SiteError("the source \"" + entry.value("name", "") + "\" needs a type");
    return type;
}

void ReadDetails(const json& entry, SourceNode& node) {
    if (entry.contains("size") || entry.contains("modified")) {
        const auto size = entry.value("size", ULONGLONG{0});
        const DWORD time = ReadSiteTime(entry.value("modified", ""));
        const DWORD attributes = entry.contains("children") ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
        // The one time serves for access, writing and creation. A size of 5,368,709,120 bytes is
        // split into 1,073,741,824 low and 1 high.
        node.fileInfo =
            FileInfo{time, time, time, static_cast<DWORD>(size), static_cast<DWORD>(size >> 32), attributes};
    }
    for (const auto& [key, value] : entry.value("properties", std::map<std::string, std::string>())) {
        node.properties[key] = FromUtf8(value);
    }
    // Written as an array of pairs, so the lines keep their order, whereas the properties are
    // sorted by key.
    for (const auto& [label, value] : entry.value("info", std::vector<std::pair<std::string, std::string>>())) {
        node.info.emplace_back(FromUtf8(label), FromUtf8(value));
    }
    for (const json& file : entry.value("files", json::array())) {
        node.files.push_back({TextAt(file, "group"), TextAt(file, "name"), TextAt(file, "path")});
    }
}

void ReadChildren(const json& entries, SourceNode& parent, int depth) {
    if (depth > kMaxDepth) throw SiteError("its sources are nested too deeply");
    for (const json& written : entries) {
        // A bare string is read as an object with that "name". The object is held in a local of
        // its own because entry is a reference to it.
        const json named = written.is_string() ? json{{"name", written}} : json();
        const json& entry = written.is_string() ? named : written;
        SourceNode node;
        node.type = ReadType(entry, parent.type);
        node.name = TextAt(entry, "name");
        // MyComputer may go without a name, and FindSourceNode looks for it under the empty one.
        if (node.name.IsEmpty() && node.type != ItemType::MyComputer) throw SiteError("a source has no name");
        node.displayName = TextAt(entry, "display");
        node.address = TextAt(entry, "address");
        node.hidden = entry.value("hidden", false);
        ReadDetails(entry, node);
        if (entry.contains("children")) ReadChildren(entry["children"], node, depth + 1);
        // An index outlasts the moves that push_back makes as the vector grows; a pointer would
        // not. It is taken before the push_back, when the size equals the new child's place. Of
        // two children with the same key, the first keeps it.
        parent.childByName.emplace(NameKey(node.name), parent.children.size());
        parent.children.push_back(std::move(node));
    }
}

// The search stops at a machine, so one nested below another is not indexed.
void IndexMachines(const SourceNode& node, Sources& sources) {
    if (TraitsOf(node.type).IsMachine()) {
        sources.machines.emplace(NameKey(node.name), &node);
        return;
    }
    for (const SourceNode& child : node.children) IndexMachines(child, sources);
}

SourceNode ReadSources(const Site& site) {
    SourceNode top;
    ReadChildren(site.Section("sources"), top, 0);
    return top;
}

const SiteCheck kCheck([](const Site& site) { ReadSources(site); });

const Sources& CurrentSources() {
    static Sources sources;
    const Site& site = Site::Current();
    if (sources.generation != site.Generation()) {
        // If ReadSources throws, nothing has been assigned yet and the old tree stays with its
        // index. The machines are indexed after the assignment, over the nodes in their lasting
        // place.
        sources = {site.Generation(), ReadSources(site), {}};
        IndexMachines(sources.top, sources);
    }
    return sources;
}

// "\\MACHINE" or "\\MACHINE\share".
const SourceNode* FindPreferred(const CTreeItem& item) {
    const CString machineName = MachineName(item);
    const SourceNode* machine = FindSiteMachine(machineName, ItemType::Machine);
    // For "\\PC1\data" the prefix "\\PC1\" has 6 characters, which leaves "data". For "\\PC1"
    // nothing is left, and the machine's own node is the answer.
    const CString share = item.m_name.Mid(("\\\\" + machineName + "\\").GetLength());
    return machine && !share.IsEmpty() ? machine->FindChild(share) : machine;
}

}  // namespace

const SourceNode* SourceNode::FindChild(const CString& childName) const {
    const auto found = childByName.find(NameKey(childName));
    return found == childByName.end() ? nullptr : &children[found->second];
}

// A missing key and an empty value look the same to the caller.
CString SourceNode::Property(const char* key) const {
    const auto found = properties.find(key);
    return found == properties.end() ? CString() : found->second;
}

std::unique_ptr<CTreeItem> SourceNode::MakeTreeItem() const {
    const bool agent = TraitsOf(type).role == Role::Agent;
    // An agent without a written address is reached by its name; SetAgentAddress recognises this
    // value and sets m_resolveByName.
    const CString agentAddress = agent && address.IsEmpty() ? CString(kAddressByName) : address;
    auto item = MakeItem(type, agent ? AgentLabel(name, agentAddress) : name);
    item->m_displayName = displayName;
    item->m_fileInfo = fileInfo;
    if (agent) SetAgentAddress(*item, agentAddress);
    if (type == ItemType::RegistryValue) {
        item->EnsureLocData().m_valueType = Property("type");
        item->m_locData->m_valueText = Property("data");
    }
    if (type == ItemType::OpticalMedia && !Property("server").IsEmpty()) {
        // A missing number, or text that is none, comes out of atoi as 0.
        const auto number = [this](const char* key) { return static_cast<WORD>(std::atoi(Property(key))); };
        item->EnsureLocData().m_media = ReadOpticalMedia(Property("server"), number("library"), number("slot"));
    }
    if (Property("logon") == "none") item->EnsureLocData().m_needsNoLogon = true;
    return item;
}

const SourceNode& SiteSources() {
    return CurrentSources().top;
}

// Climbs through the parents: an ordinary item is sought by name among the children of its
// parent's node. The climb ends at a machine, which the index finds wherever it stands, or at the
// top level. Below a parent that the site does not describe, the result is null.
const SourceNode* FindSourceNode(const CTreeItem& item) {
    if (item.m_type == ItemType::MyComputer) return SiteSources().FindChild("");
    if (item.m_type == ItemType::PreferredMachine) return FindPreferred(item);
    if (TraitsOf(item.m_type).IsMachine()) return FindSiteMachine(MachineName(item), item.m_type);
    const SourceNode* parent = item.GetParent() ? FindSourceNode(*item.GetParent()) : &SiteSources();
    return parent ? parent->FindChild(item.m_name) : nullptr;
}

// Without a machine of the wanted type, the first of that name in the site's order is returned, so
// a caller that minds the type must check it.
const SourceNode* FindSiteMachine(const CString& name, ItemType type) {
    const auto [first, last] = CurrentSources().machines.equal_range(NameKey(name));
    const auto exact = std::find_if(first, last, [&](const auto& entry) { return entry.second->type == type; });
    if (exact != last) return exact->second;
    return first != last ? first->second : nullptr;
}

void SetAgentAddress(CTreeItem& item, const CString& address) {
    CXLocData& location = item.EnsureLocData();
    location.m_addressKind = IsIpxAddress(address) ? AddressKind::Spx : AddressKind::Ip;
    location.m_address = address;
    location.m_resolveByName = address == kAddressByName;
}

}  // namespace host
