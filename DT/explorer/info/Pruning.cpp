#include "DT/explorer/info/Pruning.h"

#include <algorithm>

#include "DT/platform/DiskTreeWnd.h"

namespace {

using enum ItemType;

// The machines whose agent the tree disconnects from when the list leaves them.
constexpr ItemType kAgentMachines[] = {MacAgent,       NetWareAgent,        LegacyAgent, UnixAgent,  DosAgent,
                                       DesktopAgent,   WindowsAgent,        NasAgent,    ImageAgent, MidrangeAgent,
                                       MainframeAgent, NetWareClusterAgent, MacOsxAgent};

// No load brings back what the operator entered.
bool HoldsOperatorInput(const CTreeItem& item) {
    return item.m_flags.Has(ItemFlag::Virtual) || item.m_agentData ||
           (item.m_security && *item.m_security != ItemSecurity{});
}

bool MustStay(const CTreeItem& item, const CTreeItem& node) {
    if (item.GetTick() != TickState::Unticked || item.GetChildCount() > 0) return true;
    return item.GetParent() == &node && (item.m_flags.Has(ItemFlag::NotTickable) || HoldsOperatorInput(item));
}

}  // namespace

void PruneChildren(CTreeWnd& tree, CTreeItem& node, const CTreeItem* wanted) {
    auto* diskTree = dynamic_cast<CDiskTreeWnd*>(&tree);
    if (diskTree && std::ranges::count(kAgentMachines, node.m_type)) {
        diskTree->OnTreeCollapseFromList(node.GetHandle(), &node);
    }

    node.m_childrenPruned = true;
    CTreeItem* item = CTreeWnd::GetNextItem(&node);
    while (item && item->GetLevel() > node.GetLevel()) {
        CTreeItem* next = CTreeWnd::GetNextItem(item);
        if (item != wanted && !MustStay(*item, node)) {
            if (!next || item->GetParent() != &node) return;
            tree.DeleteItem(item);
        }
        item = next;
    }
}
