// From the ticks of the disk tree to the source nodes of a job, and back.

#include <algorithm>
#include <map>

#include "DT/platform/DiskTreeWnd.h"
#include "host/jobstore/JobMemory.h"
#include "host/site/SiteText.h"
#include "host/treekit/ItemPaths.h"
#include "host/treekit/ItemTraits.h"
#include "host/treekit/SiteSources.h"

using namespace host;

namespace {

bool IsTicked(const CTreeItem& item) {
    return item.GetTick() != TickState::Unticked;
}

// The item with its settings, but without its children. An item takes its name as display name once it is shown, so the
// record carries that name from the start: it must not depend on what the window happened to show.
SelectedItem Describe(const CTreeItem& item) {
    SelectedItem selected;
    selected.type = item.m_type;
    selected.name = item.m_name;
    selected.displayName = item.GetShownName();
    selected.whole = item.GetTick() == TickState::Ticked;
    selected.codePage = item.m_codePage;
    if (item.m_security && *item.m_security != ItemSecurity{}) selected.security = *item.m_security;
    if (item.m_agentData) selected.agentData = *item.m_agentData;
    if (const CXLocData* location = item.m_locData.get()) {
        selected.addressKind = location->m_addressKind;
        selected.address = location->m_address;
        if (!location->m_user.IsEmpty()) selected.security = ItemSecurity{location->m_user, location->m_password, {}};
    }
    return selected;
}

void CollectChildren(const CTreeItem& item, std::vector<SelectedItem>& selected) {
    for (const CTreeItem* child = item.GetFirstChild(); child; child = child->GetNextSibling()) {
        if (!IsTicked(*child)) continue;
        std::vector<SelectedItem> below;
        CollectChildren(*child, below);
        if (item.GetTick() == TickState::Ticked && below.empty() && !HasSettings(*child)) continue;
        selected.emplace_back(Describe(*child)).children = std::move(below);
    }
}

// The containers above a machine are never whole: each of their machines is a node of its own.
SelectedItem DescribeBranchTo(const CTreeItem& machine, bool mayBeWhole) {
    SelectedItem branch = Describe(machine);
    branch.whole = branch.whole && mayBeWhole;
    for (const CTreeItem* above = machine.GetParent(); above; above = above->GetParent()) {
        SelectedItem container = Describe(*above);
        container.whole = false;
        container.children.push_back(std::move(branch));
        branch = std::move(container);
    }
    return branch;
}

NodeSubtype SubtypeOf(DestinationType machine) {
    switch (machine) {
        case DestinationType::Windows: return NodeSubtype::Share;
        case DestinationType::NetWare: return NodeSubtype::NetWare;
        case DestinationType::UnixAgent: return NodeSubtype::Unix;
        default: return NodeSubtype::Windows;
    }
}

void FillSubRecord(tagKSDDISK& disk, const CTreeItem& volume) {
    AssignText(disk.name, volume.m_type == ItemType::Drive ? volume.GetShownName() : volume.m_name);
    disk.objectType = static_cast<ObjectType>(volume.m_type);
    disk.options = volume.m_agentData ? volume.m_agentData->flags.bits : 0;
    disk.order = volume.m_order;
    disk.group = volume.m_group;
    disk.selection = new SelectedItem(Describe(volume));
    CollectChildren(volume, disk.selection->children);
}

// A machine of which the tree leaves parts out is not taken whole, however it is ticked: the job has the volumes that
// the tree showed, and must not grow by what another tree would show of the machine. One that showed none stays whole,
// or the job would lose it.
void FillNode(tagKSNODE& node, const PackagedSource& source, bool offersAll) {
    const CTreeItem& machine = *source.item;
    const ItemTraits& traits = TraitsOf(machine.m_type);
    const bool agent = traits.role == Role::Agent;
    node.type = static_cast<NodeType>(traits.destination);
    node.subtype = SubtypeOf(traits.destination);
    node.kind = agent ? NodeKind::Agent : NodeKind::Disk;
    node.order = machine.m_order;
    node.group = machine.m_group;
    AssignText(node.name, agent ? machine.m_name : "\\\\" + MachineName(machine));
    node.selection = new SelectedItem(DescribeBranchTo(machine, offersAll || source.subRecords.empty()));
    if (source.subRecords.empty()) return;

    node.subRecords = Allocated(AllocateRecords<tagKSDDISK>(source.subRecords.size()));
    node.subRecordCount = source.subRecords.size();
    for (size_t index = 0; index < source.subRecords.size(); ++index) {
        FillSubRecord(node.Disks()[index], *source.subRecords[index].item);
    }
}

// Where each source stood in the job as last packaged, loaded or ordered.
using Places = std::map<const CTreeItem*, size_t>;

Places PlacesIn(const PackagedSources& job) {
    Places places;
    for (size_t index = 0; index < job.size(); ++index) places.try_emplace(job[index].item, index);
    return places;
}

// By order number, sources without one last. Sources that share a number keep the places that they had in the job,
// whatever the tree's order: on a Unix server all sources without a number of their own share the last one. Those
// new to the job follow, in the tree's order.
void SortByOrder(PackagedSources& sources, const Places& before) {
    std::ranges::stable_sort(sources, {}, [&](const PackagedSource& source) {
        const auto place = before.find(source.item);
        return std::pair{source.item->m_order ? source.item->m_order : kMaxSourceOrder + 1,
                         place == before.end() ? before.size() : place->second};
    });
}

void RememberPlace(CTreeItem& item, int order, WORD group) {
    item.m_order = static_cast<BYTE>(std::min(order, kMaxSourceOrder));
    item.m_group = group;
}

void ApplySettings(CTreeItem& item, const SelectedItem& selected) {
    if (selected.agentData) item.EnsureAgentData() = *selected.agentData;
    if (selected.addressKind != AddressKind::None) {
        SetAgentAddress(item, selected.address);
        item.m_locData->m_addressKind = selected.addressKind;
    }
    if (!selected.security) return;
    if (item.m_type == ItemType::UnixDbAgent) {
        item.EnsureLocData().m_user = selected.security->user;
        item.m_locData->m_password = selected.security->password;
    } else {
        item.m_security = std::make_unique<ItemSecurity>(*selected.security);
    }
}

const SelectedItem& MachineIn(const SelectedItem& branch) {
    return branch.children.empty() ? branch : MachineIn(branch.children.front());
}

bool IsDiskSource(const tagKSNODE& node) {
    return node.kind != NodeKind::Tape && node.selection && TraitsOf(MachineIn(*node.selection).type).IsMachine() &&
           std::ranges::all_of(node.Disks(), &tagKSDDISK::selection);
}

}  // namespace

// Puts the sources of a loaded job into the tree. Each folder is indexed once and each tick worked out once, so the
// work is linear in the size of the job.
class CDiskTreeWnd::Unpacker {
public:
    explicit Unpacker(CDiskTreeWnd& tree) : m_tree(tree) {}

    // A machine that was taken whole was packaged with each of its volumes. In a tree that shows all of the machine
    // it is whole again, and so takes what it has gained since. A tree that leaves parts of it out (another kind of
    // window) must not add the rest: there the machine is whole again only when its volumes are all that this tree
    // has. Gives the items of the node and of its sub-records.
    PackagedSource Unpack(const tagKSNODE& node) {
        const bool named = !node.Disks().empty();
        CTreeItem* machine = nullptr;
        const SelectedItem* step = node.selection;
        for (;; step = &step->children.front()) {
            machine = &Place(machine, *step, !named || !step->children.empty());
            if (step->children.empty()) break;
        }
        RememberPlace(*machine, node.order, node.group);
        PackagedSource source{machine, {}};
        for (const tagKSDDISK& disk : node.Disks()) {
            CTreeItem& volume = PlaceBranch(*machine, *disk.selection);
            RememberPlace(volume, disk.order, disk.group);
            source.subRecords.push_back({&volume, {}});
        }
        if (named && step->whole && (m_tree.OffersAllOf(*machine) || AllChildrenTicked(*machine))) {
            m_tree.TickBranch(*machine, TickState::Ticked);
        }
        return source;
    }

    void Finish() {
        std::ranges::sort(m_parents, std::greater(), &CTreeItem::GetLevel);
        for (CTreeItem* parent : m_parents) m_tree.UpdateTickFromChildren(*parent);
    }

private:
    using Index = std::multimap<std::string, CTreeItem*>;

    CTreeItem& PlaceBranch(CTreeItem& parent, const SelectedItem& selected) {
        CTreeItem& item = Place(&parent, selected);
        for (const SelectedItem& child : selected.children) PlaceBranch(item, child);
        return item;
    }

    CTreeItem& Place(CTreeItem* parent, const SelectedItem& selected, bool mayTickWhole = true) {
        CTreeItem& item = FindOrAdd(parent, selected);
        ApplySettings(item, selected);
        if (selected.codePage != item.m_codePage) m_tree.SetBranchCodePage(item, selected.codePage);
        if (mayTickWhole && selected.whole && item.GetTick() != TickState::Ticked) {
            m_tree.TickBranch(item, TickState::Ticked);
        }
        return item;
    }

    bool AllChildrenTicked(CTreeItem& item) {
        ChildrenOf(&item);
        for (const CTreeItem* child = item.GetFirstChild(); child; child = child->GetNextSibling()) {
            if (child->GetTick() != TickState::Ticked) return false;
        }
        return true;
    }

    // A source that is gone, or out of reach just now, is put back: saving the job again must not drop it.
    CTreeItem& FindOrAdd(CTreeItem* parent, const SelectedItem& selected) {
        Index& children = ChildrenOf(parent);
        const auto [first, last] = children.equal_range(NameKey(selected.name));
        CTreeItem* found = nullptr;
        for (auto entry = first; entry != last; ++entry) {
            CTreeItem* child = entry->second;
            if (child->m_type == selected.type && (!found || child->m_name == selected.name)) found = child;
        }
        if (found) return *found;

        // The "My Computer" of another console's machine is not this one.
        auto item = MakeItem(selected.type, selected.name);
        if (selected.type != ItemType::MyComputer) item->m_displayName = selected.displayName;
        return *children.emplace(NameKey(selected.name), m_tree.AddItem(parent, std::move(item)))->second;
    }

    Index& ChildrenOf(CTreeItem* parent) {
        const auto [entry, isNew] = m_indexes.try_emplace(parent);
        if (!isNew) return entry->second;
        if (parent) {
            m_tree.LoadChildren(parent);
            m_parents.push_back(parent);
        }
        CTreeItem* child = parent ? parent->GetFirstChild() : m_tree.GetFirstItem();
        for (; child; child = child->GetNextSibling()) entry->second.emplace(NameKey(child->m_name), child);
        return entry->second;
    }

    CDiskTreeWnd& m_tree;
    std::map<CTreeItem*, Index> m_indexes;
    std::vector<CTreeItem*> m_parents;
};

int CDiskTreeWnd::XUnPackage(const tagKSNODE* nodes, DWORD count) {
    const std::span all(nodes, nodes ? count : 0);
    if (!std::ranges::all_of(all, IsDiskSource)) return -1;
    ClearSelections();
    Unpacker unpacker(*this);
    PackagedSources loaded;
    for (const tagKSNODE& node : all) loaded.push_back(unpacker.Unpack(node));
    unpacker.Finish();
    m_packaged = std::move(loaded);  // the order in which the job holds its sources
    ShowFirstSource();
    return 0;
}

// Opens the tree down to the first thing that is ticked as a whole.
void CDiskTreeWnd::ShowFirstSource() {
    CTreeItem* item = GetFirstItem();
    while (item && item->GetTick() != TickState::Ticked) {
        item = IsTicked(*item) ? GetNextItem(item) : SkipDeeperLevelPos(item);
    }
    if (item) SelectItem(HasRow(*item) ? item : item->GetParent());
}

void CDiskTreeWnd::CollectSources(CTreeItem* first, const PackagedSources& before) {
    for (CTreeItem* item = first; item; item = item->GetNextSibling()) {
        if (!IsTicked(*item)) continue;
        if (item->GetTick() == TickState::Ticked) LoadChildren(item);
        if (!TraitsOf(item->m_type).IsMachine()) {
            CollectSources(item->GetFirstChild(), before);
            continue;
        }
        PackagedSource& source = m_packaged.emplace_back(PackagedSource{item, {}});
        for (CTreeItem* volume = item->GetFirstChild(); volume; volume = volume->GetNextSibling()) {
            if (IsTicked(*volume)) source.subRecords.push_back({volume, {}});
        }
        const auto earlier = std::ranges::find(before, item, &PackagedSource::item);
        SortByOrder(source.subRecords, earlier == before.end() ? Places{} : PlacesIn(earlier->subRecords));
    }
}

void CDiskTreeWnd::XPackage(tagKSQJDATATRANSFER& job) {
    FreeSources(job);
    const PackagedSources before = std::exchange(m_packaged, {});
    CollectSources(GetFirstItem(), before);
    SortByOrder(m_packaged, PlacesIn(before));
    if (m_packaged.empty()) return;

    job.nodes = Allocated(AllocateRecords<tagKSNODE>(m_packaged.size()));
    job.nodeCount = m_packaged.size();
    for (size_t index = 0; index < m_packaged.size(); ++index) {
        FillNode(job.nodes[index], m_packaged[index], OffersAllOf(*m_packaged[index].item));
    }
}

void CDiskTreeWnd::RememberOrder(std::span<const tagKSNODE> nodes) {
    if (nodes.size() != m_packaged.size()) return;
    for (size_t index = 0; index < nodes.size(); ++index) {
        const PackagedSource& source = m_packaged[index];
        const auto disks = nodes[index].Disks();
        RememberPlace(*source.item, nodes[index].order, nodes[index].group);
        for (size_t sub = 0; sub < std::min(disks.size(), source.subRecords.size()); ++sub) {
            RememberPlace(*source.subRecords[sub].item, disks[sub].order, disks[sub].group);
        }
    }
}
