#pragma once

// The site's "sources": all that the disk tree shows besides the local drives.

#include <map>
#include <string>
#include <vector>

#include "DT/platform/DiskTreeWnd.h"

namespace host {

// A node is a name alone, or an object with "name" and any of "type", "display", "address", "children", "size",
// "modified", "properties", "info", "files" and "hidden" (there, but not listed until the operator adds it).
struct SourceNode {
    ItemType type = ItemType::None;
    CString name;
    CString displayName;
    CString address;
    bool hidden = false;
    std::optional<FileInfo> fileInfo;
    std::map<std::string, CString> properties;
    std::vector<std::pair<CString, CString>> info;  // what a database agent says about it
    std::vector<DatabaseFile> files;
    std::vector<SourceNode> children;
    std::map<std::string, size_t> childByName;

    const SourceNode* FindChild(const CString& childName) const;
    CString Property(const char* key) const;
    std::unique_ptr<CTreeItem> MakeTreeItem() const;
};

// The parent of the top level.
const SourceNode& SiteSources();
// Null for an item that the site does not describe.
const SourceNode* FindSourceNode(const CTreeItem& item);
// A machine of that name, preferably of that type, wherever it stands.
const SourceNode* FindSiteMachine(const CString& name, ItemType type = ItemType::None);

// Gives an item the address at which its agent is reached.
void SetAgentAddress(CTreeItem& item, const CString& address);

}  // namespace host
