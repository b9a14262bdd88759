#pragma once

#include "DT/platform/DiskTreeWnd.h"

// Where a context command of the disk tree is asked for.
struct ContextRequest {
    const CDiskTreeWnd& tree;
    const CTreeItem& item;
    MgrWndType window;
    int tab;
    CString server;  // Of the job window.
    ServerType serverType;
};

// Whether the command applies there. A command that is not one of the context menu's does not.
bool ContextCommandApplies(UINT command, const ContextRequest& request);
