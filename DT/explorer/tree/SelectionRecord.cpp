/*
 * Describes the tree's current item by a pair of paths and packs an item with its paths into a
 * tree_item_data. PathsOfCurrentItem chooses the rule by item type, after first checking whether
 * the catalog tree restores only databases or only the registry. The shown path and the job's path
 * are built side by side by the same joins. No state is kept between calls.
 */
#include "DT/explorer/tree/SelectionRecord.h"

#include "DT/platform/AgentBrowse.h"
#include "DT/platform/DBTreeWnd.h"
#include "DT/platform/DiskTreeWnd.h"

namespace {

constexpr const char* kRegistry = "Registry";
// With the four characters of " ..." a shortened value is at most 298 characters long.
constexpr size_t kShortenedValueLength = 294;

// The second path is that of the tree's current item, whatever item is passed, so the two must be
// the same.
ItemPaths PlainPaths(const CDiskTreeWnd& tree, const CTreeItem& item) {
    return {tree.GetParentDispUNCPath(&item), tree.GetCurPath()};
}

ItemPaths AgentPaths(const CDiskTreeWnd& tree, const CTreeItem& item) {
    return {tree.GetAgentParentDispUNCPath(&item), tree.GetAgentParentUNCPath(&item)};
}

ItemPaths Join(const ItemPaths& head, const ItemPaths& tail) {
    return {head.shown + tail.shown, head.path + tail.path};
}

ItemPaths Join(const CString& head, const ItemPaths& tail) {
    return Join({head, head}, tail);
}

ItemPaths DatabaseDestination(const CDiskTreeWnd& tree, const CTreeItem& item) {
    // Anything but a MySQL server shows no path, and the job gets just this machine.
    if (!CDiskTreeWnd::IsMySQLServer(&item)) return {{}, LocalMachinePath()};
    const bool isAgent = item.m_type == ItemType::DbAgent || item.m_type == ItemType::MySqlAgent;
    return Join(LocalMachinePath() + (isAgent ? "\\" : ""), PlainPaths(tree, item));
}

ItemPaths RegistryDestination(const CDiskTreeWnd& tree, const CTreeItem& item) {
    const ItemPaths plain = PlainPaths(tree, item);
    // Below My Computer the path lacks the machine, so machine and "Registry" go in front;
    // otherwise the machine is already there and "Registry" is inserted after it.
    if (tree.IsRegistryFromMyComputer(item.m_type)) return Join(LocalMachinePath() + "\\" + kRegistry, plain);
    return {BelowRegistry(plain.shown), BelowRegistry(plain.path)};
}

bool IsInBrickAgent(ItemType type) {
    return type == ItemType::BrickAgent || CDiskTreeWnd::IsExchBrLevelChild(type);
}

// Finds the nearest My Computer above the item; empty when there is none, which leaves a joined
// path unchanged.
CString MyComputerPathAbove(const CTreeItem& item) {
    for (const CTreeItem* above = item.GetParent(); above; above = above->GetParent()) {
        if (above->m_type == ItemType::MyComputer) return "\\\\" + above->m_name;
    }
    return {};
}

// The tree knows the path of a database or a mailbox only from its agent down.
ItemPaths DatabaseAgentPaths(const CDiskTreeWnd& tree, const CTreeItem& item) {
    // An item without a parent counts as having a parent of type None.
    const ItemType parent = item.GetParent() ? item.GetParent()->m_type : ItemType::None;
    const bool docLevel = CExchangeDocLevel::IsThisAgent(&item);
    const bool belowAgent = CDiskTreeWnd::IsAgent(parent);
    if (!belowAgent && !docLevel && !IsInBrickAgent(parent)) return PlainPaths(tree, item);

    const ItemPaths paths = Join(AgentPaths(tree, item), PlainPaths(tree, item));
    // A document-level item that is not directly below an agent also needs the machine in front.
    return docLevel && !belowAgent ? Join(MyComputerPathAbove(item), paths) : paths;
}

bool CarriesFileInfo(ItemType type) {
    return CDiskTreeWnd::IsAgent(type) || type == ItemType::FtpFile || type == ItemType::NetWareFolder ||
           type == ItemType::NetWareFile;
}

void CopyRegistryValue(tree_item_data& record, const CXLocData& value) {
    CopyText(record.valueType, value.m_valueType);
    // Strictly less, to leave room for the terminating null.
    if (value.m_valueText.GetLength() < std::ssize(record.valueText)) {
        CopyText(record.valueText, value.m_valueText);
        return;
    }
    // CopyText cuts to the array, which keeps 294 characters and the null.
    char start[kShortenedValueLength + 1];
    CopyText(start, value.m_valueText);
    CopyText(record.valueText, CString(start) + " ...");
}

}  // namespace

CString LocalMachinePath() {
    // Starts empty, so a failed call yields two backslashes alone.
    char name[MAX_COMPUTERNAME_LENGTH + 1] = "";
    DWORD size = sizeof(name);
    ::GetComputerNameA(name, &size);
    return CString("\\\\") + name;
}

CString BelowRegistry(const CString& path) {
    // Expects two leading backslashes. For "\\SRV\Key" the rest is "SRV\Key" and machineEnd is 3;
    // "SRV\", "Registry" and "\Key" then give "\\SRV\Registry\Key".
    const CString rest = path.Mid(2);
    const int machineEnd = rest.Find('\\');
    if (machineEnd < 0) return "\\\\" + rest + "\\" + kRegistry;
    return "\\\\" + rest.Left(machineEnd + 1) + kRegistry + rest.Mid(machineEnd);
}

ItemPaths PathsOfCurrentItem(const CDiskTreeWnd& tree, const CDBTreeWnd* restoreSource) {
    // The tree must have a current item, as null is not checked.
    const CTreeItem& item = *tree.GetCurrentItem();
    const ItemType type = item.m_type;
    if (restoreSource) {
        const bool takesDatabases = type == ItemType::MyComputer || CDiskTreeWnd::IsMySQLServer(&item);
        if (takesDatabases && restoreSource->IsDBAgentOnly()) return DatabaseDestination(tree, item);
        if (type == ItemType::RegistryKey && restoreSource->IsRegistryOnly()) return RegistryDestination(tree, item);
    }
    if (CDiskTreeWnd::IsAgent(type)) return AgentPaths(tree, item);
    if (type == ItemType::DbAgent || IsInBrickAgent(type) || CExchangeDocLevel::IsThisAgent(&item)) {
        return DatabaseAgentPaths(tree, item);
    }
    ItemPaths paths = PlainPaths(tree, item);
    // Relies on the order of ItemType: a type inserted between these two would lose its leading
    // backslashes as well.
    if (type >= ItemType::ShadowCopyService && type <= ItemType::WriterComponent) {
        paths.shown.TrimLeft('\\');
        paths.path.TrimLeft('\\');
    }
    return paths;
}

tree_item_data MakeItemRecord(const CTreeItem& item, const ItemPaths& paths) {
    // Zeroed, so whatever is skipped below reads as empty.
    tree_item_data record{};
    record.itemType = item.m_type;
    CopyText(record.name, item.GetShownName());
    CopyText(record.parentPath, paths.shown);
    if (paths.path.GetLength() < std::ssize(record.path)) CopyText(record.path, paths.path);

    if (item.m_fileInfo && CarriesFileInfo(item.m_type)) record.fileInfo = *item.m_fileInfo;
    if (item.m_locData && item.m_type == ItemType::RegistryValue) CopyRegistryValue(record, *item.m_locData);
    if (item.m_locData && item.m_type == ItemType::OpticalMedia) record.media = item.m_locData->m_media;
    return record;
}
