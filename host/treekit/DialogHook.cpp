#include "host/treekit/DialogHook.h"

namespace {

TreeDialogHook installedHook;

}  // namespace

void SetTreeDialogHook(TreeDialogHook hook) {
    installedHook = std::move(hook);
}

bool host::RunTreeDialog(TreeDialog dialog, CTreeWnd& tree, CTreeItem& item, UINT command) {
    if (!installedHook) return false;
    if (dialog != TreeDialog::BrowseFilter) tree.SelectItem(&item);  // that one interrupts a load
    AgentData options = item.m_agentData ? *item.m_agentData : AgentData{};
    const AgentData before = options;
    if (!installedHook({dialog, tree, item, options, command}) || !tree.Contains(&item)) return false;
    // A dialog that changed the item through the tree leaves its copy alone, and must not have that undone.
    if (options != before) item.EnsureAgentData() = std::move(options);
    return true;
}
