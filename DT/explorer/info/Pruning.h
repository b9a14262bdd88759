#pragma once

class CTreeItem;
class CTreeWnd;

// Deletes the children of `node` that the next load can bring back, so that browsing does not keep every visited
// folder in memory. `wanted` is spared.
void PruneChildren(CTreeWnd& tree, CTreeItem& node, const CTreeItem* wanted);
