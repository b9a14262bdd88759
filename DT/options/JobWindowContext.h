#pragma once

#include "DT/platform/JobRecord.h"

class CTreeItem;

// What is selected in a job window's source explorer.
struct SourceSelection {
    int explorerType = 0;  // 0 without an explorer
    int explorerMode = 0;
    CTreeItem* item = nullptr;  // the current item of the tree pane's tree, if there is one
};

// What the option and filter pages ask of the job window. CDTWnd implements it; the pages find it by dynamic_cast.
class JobWindowContext {
public:
    virtual DType GetWindowKind() const = 0;
    virtual SourceSelection GetSourceSelection() const = 0;

protected:
    ~JobWindowContext() = default;
};
