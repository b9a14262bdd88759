#pragma once

// What the operator has added to the disk tree or deleted from it. It is kept in the data folder, so that every window
// and every later run shows it.

#include <vector>

#include "DT/platform/TreeItem.h"

namespace host {

struct AddedObject {
    CString container;  // ContainerKey of the item that holds it
    ItemType type = ItemType::None;
    CString name;
    CString option;  // the protocol flags of an agent, the share type of a preferred machine
    bool deleted = false;

    std::unique_ptr<CTreeItem> MakeTreeItem() const;
};

CString ContainerKey(const CTreeItem& container);
// Picks up what other consoles have recorded since.
void RereadAddedObjects();
// Replaces whatever was recorded for those names. Gives 0 or an error for KSCoreErrorText.
int RecordObjects(const std::vector<AddedObject>& objects);

// Takes the deleted children out and puts the added ones behind the rest.
void ApplyAddedObjects(const CString& container, std::vector<std::unique_ptr<CTreeItem>>& children);

}  // namespace host
