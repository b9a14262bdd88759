#pragma once

// Reaches the items of the tree library's trees by name.

#include <stdexcept>
#include <vector>

#include "DT/platform/TreeWnd.h"

namespace ui {

// The child whose shown name is the text, or else starts with it. `parent` null means the top level.
inline CTreeItem& ChildNamed(CAbstractTree& tree, CTreeItem* parent, const CString& text) {
    tree.LoadChildren(parent);
    if (CTreeItem* exact = tree.FindChild(parent, text)) return *exact;
    CTreeItem* child = parent ? parent->GetFirstChild() : tree.GetFirstItem();
    while (child && child->GetShownName().Find(text) != 0) child = child->GetNextSibling();
    if (!child) throw std::runtime_error("The tree has no item " + text.Str());
    return *child;
}

// ItemAt(tree, "Windows Agents|MAPLE|D:"), loading what is on the way.
inline CTreeItem& ItemAt(CAbstractTree& tree, const CString& path) {
    CTreeItem* item = nullptr;
    for (const CString& name : SplitText(path, '|')) item = &ChildNamed(tree, item, name);
    return *item;
}

// The item of a file or folder of this machine.
inline CTreeItem& LocalItem(CAbstractTree& tree, const CString& path) {
    CTreeItem* item = tree.GetFirstItem();
    for (const CString& name : SplitText(path, '\\')) item = &ChildNamed(tree, item, name);
    return *item;
}

inline std::vector<CString> ChildNames(CAbstractTree& tree, CTreeItem& item) {
    tree.LoadChildren(&item);
    std::vector<CString> names;
    for (const CTreeItem* child = item.GetFirstChild(); child; child = child->GetNextSibling()) {
        names.push_back(child->GetShownName());
    }
    return names;
}

}  // namespace ui
