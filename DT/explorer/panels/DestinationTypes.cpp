#include "DT/explorer/panels/DestinationTypes.h"

#include <algorithm>

#include "DT/common/ItemTextIds.h"
#include "DT/explorer/panels/PanelIds.h"
#include "DT/platform/DiskTreeWnd.h"

namespace {

using Item = ItemType;
using Type = DestinationType;

enum Offer : unsigned {
    kInCopy = 0x1,      // The path panel of a copy window.
    kInPath = 0x2,      // The path panel of every other window.
    kInRestore = 0x4,   // The restore panel.
    kInJapanese = 0x8,  // The restore panel of a Japanese installation.
    kAgent = kInPath | kInRestore | kInJapanese,
    kEverywhere = kAgent | kInCopy,
};

struct ChoiceRow {
    DestinationChoice choice;
    unsigned offered;
};

constexpr ChoiceRow kChoices[] = {
    {{IDS_DESTINATION_WINDOWS, Type::Windows}, kEverywhere},
    {{IDS_KIND_NETWARE_SERVER, Type::NetWare}, kEverywhere},
    {{IDS_KIND_WINDOWS_AGENT, Type::WindowsAgent}, kAgent},
    {{IDS_KIND_DESKTOP_AGENT, Type::DesktopAgent}, kAgent},
    {{IDS_KIND_NETWARE_AGENT, Type::NetWareAgent}, kAgent},
    {{IDS_DESTINATION_UNIX_AGENT, Type::UnixAgent}, kAgent},
    {{IDS_KIND_MAC_AGENT, Type::MacAgent}, kInPath | kInRestore},
    {{IDS_DESTINATION_MIDRANGE_AGENT, Type::MidrangeAgent}, kInPath | kInRestore},
    {{IDS_DESTINATION_MAINFRAME_AGENT, Type::MainframeAgent}, kInPath | kInRestore},
    {{IDS_DESTINATION_OPTICAL, Type::Optical}, kInPath | kInRestore},
    {{IDS_KIND_NAS_AGENT, Type::NasAgent}, kAgent},
    {{IDS_KIND_IMAGE_AGENT, Type::ImageAgent}, kInPath | kInRestore},
    {{IDS_KIND_NETWARE_CLUSTER_AGENT, Type::NetWareClusterAgent}, kInRestore},
};

std::vector<DestinationChoice> ChoicesOffered(Offer where) {
    std::vector<DestinationChoice> choices;
    for (const ChoiceRow& row : kChoices) {
        if (row.offered & where) choices.push_back(row.choice);
    }
    return choices;
}

struct ItemRow {
    Type inPathPanel;
    Type inRestorePanel;
    std::vector<Item> items;
};

const ItemRow kItemRows[] = {
    {Type::Windows,
     Type::Windows,
     {Item::MyComputer, Item::Drive, Item::Machine, Item::Share, Item::DriveShare, Item::DbAgent, Item::BrickAgent,
      Item::ExchangeStore, Item::MySqlAgent}},
    {Type::Windows, Type::None, {Item::Folder}},
    {Type::None, Type::Windows, {Item::Registry, Item::RegistryKey}},
    {Type::UnixAgent,
     Type::UnixAgent,
     {Item::UnixAgent, Item::UnixVolume, Item::UnixFolder, Item::UnixRawDevice, Item::UnixFile, Item::UnixLink}},
    {Type::None, Type::UnixAgent, {Item::UnixDbAgent}},
    {Type::MacAgent, Type::MacAgent, {Item::MacAgent, Item::MacVolume, Item::MacFolder, Item::MacFile}},
    {Type::None,
     Type::MacAgent,
     {Item::MacOsxAgent, Item::MacOsxVolume, Item::MacOsxFolder, Item::MacOsxRawDevice, Item::MacOsxFile,
      Item::MacOsxLink}},
    {Type::NetWare,
     Type::NetWare,
     {Item::NetWareServer, Item::NetWareVolume, Item::NdsTree, Item::NdsContainer, Item::NetWareFolder}},
    {Type::None, Type::NetWare, {Item::NdsLeaf, Item::NetWareFile}},
    {Type::NetWareAgent, Type::NetWareAgent, {Item::NetWareAgent}},
    {Type::None, Type::NetWareAgent, {Item::AgentNdsTree, Item::AgentNdsContainer, Item::AgentNdsLeaf}},
    {Type::NetWareAgent, Type::NetWareClusterAgent, {Item::NetWareClusterAgent}},
    {Type::None,
     Type::NetWareClusterAgent,
     {Item::NetWareClusterAgents, Item::NetWareClusterVolume, Item::NetWareClusterFolder}},
    {Type::LegacyAgent, Type::LegacyAgent, {Item::LegacyAgent}},
    {Type::DosAgent, Type::DosAgent, {Item::DosAgent}},
    {Type::DesktopAgent, Type::DesktopAgent, {Item::DesktopAgent}},
    {Type::WindowsAgent, Type::WindowsAgent, {Item::WindowsAgent}},
    {Type::None, Type::WindowsAgent, {Item::AgentSystemState, Item::AgentSystemStatePart}},
    {Type::NasAgent, Type::NasAgent, {Item::NasAgent}},
    {Type::ImageAgent, Type::ImageAgent, {Item::ImageAgent}},
    {Type::Optical, Type::Optical, {Item::OpticalMedia}},
    {Type::None,
     Type::MidrangeAgent,
     {Item::MidrangeAgent, Item::MidrangeVolume, Item::MidrangeFolder, Item::MidrangeFile, Item::MidrangeLibrary,
      Item::MidrangeObject}},
    {Type::None,
     Type::MainframeAgent,
     {Item::MainframeAgent, Item::MainframeVolume, Item::MainframeFolder, Item::MainframeFile, Item::MainframeLibrary,
      Item::MainframeMember}},
};

Type LookUp(Item item, Type ItemRow::* column) {
    for (const ItemRow& row : kItemRows) {
        if (std::ranges::count(row.items, item) != 0) return row.*column;
    }
    return Type::None;
}

bool IsAgentFileSystemItem(Item item) {
    return item == Item::AgentVolume || item == Item::AgentFolder || item == Item::AgentFile;
}

Type FolderDestination(NetworkProvider provider) {
    if (provider == NetworkProvider::Windows) return Type::Windows;
    return provider == NetworkProvider::NetWare ? Type::NetWare : Type::None;
}

}  // namespace

std::vector<DestinationChoice> PathDestinationChoices(MgrWndType window) {
    return ChoicesOffered(window == MgrWndType::Copy ? kInCopy : kInPath);
}

std::vector<DestinationChoice> RestoreDestinationChoices(LanguageId language) {
    return ChoicesOffered(language == LanguageId::Japanese ? kInJapanese : kInRestore);
}

DestinationType PathDestinationOf(ItemType item) {
    return LookUp(item, &ItemRow::inPathPanel);
}

DestinationType RestoreDestinationOf(ItemType item, const CDiskTreeWnd* tree) {
    // What all agents share takes the type of the agent's machine.
    if (tree && IsAgentFileSystemItem(item)) item = tree->GetAgentMachineType();
    if (tree && item == Item::Folder) return FolderDestination(tree->ReturnProvider());
    if (item >= Item::DocLevelAgent && item <= Item::DocLevelLastChild) return Type::WindowsAgent;
    if (item >= Item::BrickFirstChild && item <= Item::BrickLastChild) {
        const bool docLevel =
            tree && CDiskTreeWnd::IsTypePartOfTreeItemAncestor(tree->GetCurrentItem(), Item::DocLevelAgent);
        return docLevel ? Type::WindowsAgent : Type::Windows;
    }
    return LookUp(item, &ItemRow::inRestorePanel);
}

CString MachineOfPath(const CString& path) {
    CString machine;
    if (path.Left(2) == "\\\\") {
        const int end = path.Find('\\', 2);
        machine = end < 0 ? path.Mid(2) : path.Mid(2, end - 2);
    } else if (const int end = path.Find('\\'); end > 0 && path[end - 1] != ':') {
        machine = path.Left(end);
    }
    machine.MakeUpper();
    return machine;
}
