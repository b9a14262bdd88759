#pragma once

#include "DT/platform/TreeDialogs.h"

namespace host {

// Has the console run one of the job module's dialogs for the item, and stores the options that it accepts.
bool RunTreeDialog(TreeDialog dialog, CTreeWnd& tree, CTreeItem& item, UINT command = 0);

}  // namespace host
