/*
 * Stores the objects that the operator has added or deleted as a JSON list and works them into the
 * children read for a container. KnownObjects holds the list in memory; RereadAddedObjects
 * replaces it from the file, and RecordObjects replaces it after a successful write. Reading for
 * display turns an error into an empty list, while recording reports it and leaves the file alone.
 */
#include "host/treekit/AddedObjects.h"

#include "DT/platform/TreeDialogs.h"
#include "host/jobstore/SafeFile.h"
#include "host/site/Site.h"
#include "host/site/SiteText.h"
#include "host/treekit/ItemPaths.h"
#include "host/treekit/ItemTraits.h"
#include "host/treekit/SiteSources.h"

namespace host {
namespace {

using nlohmann::json;

std::filesystem::path StoreFile() {
    return DataFolder() / "tree-objects.json";
}

AddedObject FromJson(const json& entry) {
    // A type that is not known gives None, and a missing field gets its default. A field of the
    // wrong kind, such as a text for deleted, throws and makes the whole file count as damaged.
    const ItemTraits* traits = FindDiskTraits(entry.value("type", ""));
    return {FromUtf8(entry.value("in", "")), traits ? traits->type : ItemType::None, FromUtf8(entry.value("name", "")),
            FromUtf8(entry.value("option", "")), entry.value("deleted", false)};
}

json ToJson(const AddedObject& object) {
    return {{"in", ToUtf8(object.container)},
            {"type", TraitsOf(object.type).siteName},
            {"name", ToUtf8(object.name)},
            {"option", ToUtf8(object.option)},
            {"deleted", object.deleted}};
}

StoreError Damaged() {
    return FileError(ERROR_INVALID_DATA, StoreFile(), "is damaged");
}

// Throws StoreError when the file is there but cannot be read or is damaged.
std::vector<AddedObject> ReadStoredObjects() {
    // No file means that nothing has been recorded yet, which is not an error.
    if (!std::filesystem::exists(StoreFile())) return {};
    const std::string bytes = ReadWholeFile(StoreFile());
    std::vector<AddedObject> objects;
    try {
        const json entries = json::parse(bytes);
        if (!entries.is_array()) throw Damaged();
        for (const json& entry : entries) objects.push_back(FromJson(entry));
    } catch (const json::exception&) {
        throw Damaged();
    }
    return objects;
}

// The tree is still usable without them; the operator hears of a damaged file when something is to be recorded.
std::vector<AddedObject> ReadAddedObjects() {
    try {
        return ReadStoredObjects();
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<AddedObject>& KnownObjects() {
    static std::vector<AddedObject> objects = ReadAddedObjects();
    return objects;
}

}  // namespace

std::unique_ptr<CTreeItem> AddedObject::MakeTreeItem() const {
    auto item = MakeItem(type, name);
    item->m_flags.Set(ItemFlag::Virtual);
    if (TraitsOf(type).role == Role::Agent) {
        SetAgentAddress(*item, AddressInLabel(name));
        // An option of 0 is treated like an empty one, and no protocol flags are stored for it.
        if (!option.IsEmpty() && option != "0") item->EnsureAgentData().SetText(kProtocolFlagsValue, option);
    } else if (type == ItemType::PreferredMachine) {
        item->EnsureAgentData().shareType = option;
    }
    return item;
}

CString ContainerKey(const CTreeItem& container) {
    const CTreeItem* parent = container.GetParent();
    // Joins the names from the top down, as in Network/Sales for Sales below Network. The key is
    // stored in the file and compared with case, so a container under another name no longer finds
    // its objects.
    return parent ? ContainerKey(*parent) + "/" + container.m_name : container.m_name;
}

void RereadAddedObjects() {
    KnownObjects() = ReadAddedObjects();
}

int RecordObjects(const std::vector<AddedObject>& objects) {
    return StoreCall(__func__, [&] {
        // Held until the write is done, so that two consoles cannot both read the old list and
        // have one overwrite the other's entry. For the same reason the list is read from the file
        // and not taken from KnownObjects.
        const UniqueFile turn = OpenExclusively(DataFolder() / "tree-objects.lock");
        // A damaged file is refused rather than replaced, so that the objects in it are not lost.
        std::vector<AddedObject> all = ReadStoredObjects();
        for (const AddedObject& object : objects) {
            std::erase_if(all, [&](const AddedObject& earlier) {
                // The type is not compared: a new entry for a name replaces the earlier one even
                // if it is of another type. A deletion is kept as an entry of its own.
                return earlier.container == object.container && earlier.name.CompareNoCase(object.name) == 0;
            });
            all.push_back(object);
        }
        json entries = json::array();
        for (const AddedObject& object : all) entries.push_back(ToJson(object));
        ReplaceWholeFile(StoreFile(), entries.dump(2));
        // Comes after the write, so a failed write leaves the list in memory unchanged.
        KnownObjects() = std::move(all);
    });
}

void ApplyAddedObjects(const CString& container, std::vector<std::unique_ptr<CTreeItem>>& children) {
    for (const AddedObject& object : KnownObjects()) {
        if (object.container != container) continue;
        // Done for added objects too, so that one with the name of a child already there replaces
        // it instead of appearing twice.
        std::erase_if(children, [&](const auto& child) { return child->m_name.CompareNoCase(object.name) == 0; });
        if (!object.deleted) children.push_back(object.MakeTreeItem());
    }
}

}  // namespace host
