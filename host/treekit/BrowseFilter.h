#pragma once

#include "DT/platform/TreeWnd.h"

namespace host {

// For an Exchange document-level folder with more items than the operator wants to see: asks for a filter once, and
// takes out the children that it hides. A folder that is ticked as a whole keeps them all.
void ApplyBrowseFilter(CTreeWnd& tree, CTreeItem& folder, std::vector<std::unique_ptr<CTreeItem>>& children);

}  // namespace host
