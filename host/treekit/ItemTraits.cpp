#include "host/treekit/ItemTraits.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "DT/platform/TreeDialogs.h"

namespace host {
namespace {

using T = ItemType;
using I = TreeImage;
using C = ContextKind;
using D = DestinationType;

constexpr ItemTraits kDiskTraits[] = {
    {T::MyComputer, "myComputer", Role::Machine, I::Computer, C::MyComputer, T::None, T::None, D::Windows},
    {T::Drive, "drive", Role::Branch, I::Drive, C::Volume},
    {T::Folder, "folder", Role::Branch, I::Folder, C::Folder, T::Folder, T::File},
    {T::File, "file", Role::File, I::File, C::File},
    {T::LocalRegistry, "localRegistry", Role::Branch, I::Settings, C::RegistryKey, T::RegistryKey, T::RegistryKey},
    {T::LocalSystemState, "localSystemState", Role::Branch, I::Settings, C::SystemObject, T::None, T::SystemStatePart},

    {T::Network, "network", Role::Container, I::Network, C::None},
    {T::NetworkProvider, "provider", Role::Container, I::Network, C::NetworkProvider, T::Machine, T::Machine},
    {T::WindowsNetwork, "windowsNetwork", Role::Container, I::Network, C::NetworkProvider, T::Domain, T::Domain},
    {T::NetWareNetwork, "netWareNetwork", Role::Container, I::Network, C::NetworkProvider, T::NetWareServer,
     T::NetWareServer},
    {T::Internet, "internet", Role::Container, I::Internet, C::Internet, T::FtpHost, T::FtpHost},
    {T::FtpHost, "ftpHost", Role::Machine, I::Internet, C::FtpHost, T::FtpFolder, T::FtpFile, D::Windows},
    {T::FtpFolder, "ftpFolder", Role::Branch, I::Folder, C::Folder, T::FtpFolder, T::FtpFile},
    {T::FtpFile, "ftpFile", Role::File, I::File, C::File},
    {T::Domain, "domain", Role::Container, I::Domain, C::Domain, T::Machine, T::Machine},
    {T::Machine, "machine", Role::Machine, I::Computer, C::Machine, T::Share, T::Share, D::Windows},
    {T::Share, "share", Role::Branch, I::Share, C::Share, T::AgentFolder, T::AgentFile},
    {T::DriveShare, "driveShare", Role::Branch, I::Drive, C::Volume, T::AgentFolder, T::AgentFile},
    {T::Registry, "registry", Role::Branch, I::Settings, C::SystemObject, T::RegistryKey, T::RegistryKey},
    {T::RegistryKey, "registryKey", Role::Branch, I::Folder, C::RegistryKey, T::RegistryKey, T::RegistryValue},
    {T::RegistryValue, "registryValue", Role::File, I::File, C::RegistryKey},
    {T::SystemState, "systemState", Role::Branch, I::Settings, C::SystemObject, T::None, T::SystemStatePart},
    {T::SystemStatePart, "systemStatePart", Role::Leaf, I::Settings, C::None},
    {T::PreferredShares, "preferredShares", Role::Container, I::Share, C::PreferredShares, T::PreferredMachine,
     T::PreferredMachine},
    {T::PreferredMachine, "preferred", Role::Machine, I::Share, C::PreferredMachine, T::Share, T::Share, D::Windows},
    {T::NetWareServer, "netWareServer", Role::Machine, I::Server, C::NetWareServer, T::NetWareVolume, T::NetWareVolume,
     D::NetWare},
    {T::NetWareVolume, "netWareVolume", Role::Branch, I::Drive, C::Volume, T::NetWareFolder, T::NetWareFile},
    {T::NetWareFolder, "netWareFolder", Role::Branch, I::Folder, C::Folder, T::NetWareFolder, T::NetWareFile},
    {T::NetWareFile, "netWareFile", Role::File, I::File, C::File},
    {T::NdsTree, "ndsTree", Role::Branch, I::Domain, C::SystemObject, T::NdsContainer, T::NdsLeaf},
    {T::NdsContainer, "ndsContainer", Role::Branch, I::Folder, C::Folder, T::NdsContainer, T::NdsLeaf},
    {T::NdsLeaf, "ndsLeaf", Role::Leaf, I::Settings, C::File},
    {T::Bindery, "bindery", Role::Leaf, I::Settings, C::None},
    {T::NdsSchema, "ndsSchema", Role::Leaf, I::Settings, C::None},

    {T::WindowsAgents, "windowsAgents", Role::Container, I::Group, C::AgentContainer, T::WindowsAgent},
    {T::UnixAgents, "unixAgents", Role::Container, I::Group, C::AgentContainer, T::UnixAgent},
    {T::NetWareAgents, "netWareAgents", Role::Container, I::Group, C::AgentContainer, T::NetWareAgent},
    {T::NetWareClusterAgents, "netWareClusterAgents", Role::Container, I::Group, C::AgentContainer,
     T::NetWareClusterAgent},
    {T::DesktopAgents, "desktopAgents", Role::Container, I::Group, C::AgentContainer, T::DesktopAgent},
    {T::MacAgents, "macAgents", Role::Container, I::Group, C::AgentContainer, T::MacAgent},
    {T::MacOsxAgents, "macOsxAgents", Role::Container, I::Group, C::AgentContainer, T::MacOsxAgent},
    {T::NasAgents, "nasAgents", Role::Container, I::Group, C::AgentContainer, T::NasAgent},
    {T::ImageAgents, "imageAgents", Role::Container, I::Group, C::AgentContainer, T::ImageAgent},
    {T::MidrangeAgents, "midrangeAgents", Role::Container, I::Group, C::AgentContainer, T::MidrangeAgent},
    {T::MainframeAgents, "mainframeAgents", Role::Container, I::Group, C::AgentContainer, T::MainframeAgent},
    {T::LegacyAgents, "legacyAgents", Role::Container, I::Group, C::AgentContainer, T::LegacyAgent},
    {T::DosAgents, "dosAgents", Role::Container, I::Group, C::AgentContainer, T::DosAgent},

    {T::WindowsAgent, "windowsAgent", Role::Agent, I::Server, C::Agent, T::AgentVolume, T::AgentVolume,
     D::WindowsAgent},
    {T::UnixAgent, "unixAgent", Role::Agent, I::Server, C::UnixAgent, T::UnixVolume, T::UnixVolume, D::UnixAgent},
    {T::NetWareAgent, "netWareAgent", Role::Agent, I::Server, C::NetWareAgent, T::AgentVolume, T::AgentVolume,
     D::NetWareAgent},
    {T::NetWareClusterAgent, "netWareClusterAgent", Role::Agent, I::Server, C::NetWareAgent, T::NetWareClusterVolume,
     T::NetWareClusterVolume, D::NetWareClusterAgent},
    {T::DesktopAgent, "desktopAgent", Role::Agent, I::Computer, C::Agent, T::AgentVolume, T::AgentVolume,
     D::DesktopAgent},
    {T::MacAgent, "macAgent", Role::Agent, I::Computer, C::Agent, T::MacVolume, T::MacVolume, D::MacAgent},
    {T::MacOsxAgent, "macOsxAgent", Role::Agent, I::Computer, C::UnixAgent, T::MacOsxVolume, T::MacOsxVolume,
     D::MacAgent},
    {T::NasAgent, "nasAgent", Role::Agent, I::Server, C::Agent, T::AgentVolume, T::AgentVolume, D::NasAgent},
    {T::ImageAgent, "imageAgent", Role::Agent, I::Server, C::Agent, T::AgentVolume, T::AgentVolume, D::ImageAgent},
    {T::MidrangeAgent, "midrangeAgent", Role::Agent, I::Server, C::UnixAgent, T::MidrangeVolume, T::MidrangeVolume,
     D::MidrangeAgent},
    {T::MainframeAgent, "mainframeAgent", Role::Agent, I::Server, C::UnixAgent, T::MainframeVolume, T::MainframeVolume,
     D::MainframeAgent},
    {T::LegacyAgent, "legacyAgent", Role::Agent, I::Computer, C::Agent, T::AgentVolume, T::AgentVolume, D::LegacyAgent},
    {T::DosAgent, "dosAgent", Role::Agent, I::Computer, C::Agent, T::AgentVolume, T::AgentVolume, D::DosAgent},

    {T::AgentVolume, "agentVolume", Role::Branch, I::Drive, C::AgentVolume, T::AgentFolder, T::AgentFile},
    {T::AgentFolder, "agentFolder", Role::Branch, I::Folder, C::Folder, T::AgentFolder, T::AgentFile},
    {T::AgentFile, "agentFile", Role::File, I::File, C::File},
    {T::AgentSystemState, "agentSystemState", Role::Branch, I::Settings, C::SystemObject, T::None,
     T::AgentSystemStatePart},
    {T::AgentSystemStatePart, "agentSystemStatePart", Role::Leaf, I::Settings, C::None},
    {T::AgentNdsTree, "agentNdsTree", Role::Branch, I::Domain, C::SystemObject, T::AgentNdsContainer, T::AgentNdsLeaf},
    {T::AgentNdsContainer, "agentNdsContainer", Role::Branch, I::Folder, C::Folder, T::AgentNdsContainer,
     T::AgentNdsLeaf},
    {T::AgentNdsLeaf, "agentNdsLeaf", Role::Leaf, I::Settings, C::File},
    {T::UnixVolume, "unixVolume", Role::Branch, I::Drive, C::AgentVolume, T::UnixFolder, T::UnixFile},
    {T::UnixFolder, "unixFolder", Role::Branch, I::Folder, C::Folder, T::UnixFolder, T::UnixFile},
    {T::UnixRawDevice, "unixRawDevice", Role::Leaf, I::Drive, C::File},
    {T::UnixFile, "unixFile", Role::File, I::File, C::File},
    {T::UnixLink, "unixLink", Role::File, I::File, C::File},
    {T::UnixDbAgent, "unixDbAgent", Role::Branch, I::Database, C::AgentVolume, T::DbObject, T::DbObject},
    {T::MacVolume, "macVolume", Role::Branch, I::Drive, C::AgentVolume, T::MacFolder, T::MacFile},
    {T::MacFolder, "macFolder", Role::Branch, I::Folder, C::Folder, T::MacFolder, T::MacFile},
    {T::MacFile, "macFile", Role::File, I::File, C::File},
    {T::MacOsxVolume, "macOsxVolume", Role::Branch, I::Drive, C::AgentVolume, T::MacOsxFolder, T::MacOsxFile},
    {T::MacOsxFolder, "macOsxFolder", Role::Branch, I::Folder, C::Folder, T::MacOsxFolder, T::MacOsxFile},
    {T::MacOsxFile, "macOsxFile", Role::File, I::File, C::File},
    {T::MidrangeVolume, "midrangeVolume", Role::Branch, I::Drive, C::AgentVolume, T::MidrangeFolder, T::MidrangeFile},
    {T::MidrangeFolder, "midrangeFolder", Role::Branch, I::Folder, C::Folder, T::MidrangeFolder, T::MidrangeFile},
    {T::MidrangeFile, "midrangeFile", Role::File, I::File, C::File},
    {T::MainframeVolume, "mainframeVolume", Role::Branch, I::Drive, C::AgentVolume, T::MainframeFolder,
     T::MainframeFile},
    {T::MainframeFolder, "mainframeFolder", Role::Branch, I::Folder, C::Folder, T::MainframeFolder, T::MainframeFile},
    {T::MainframeFile, "mainframeFile", Role::File, I::File, C::File},
    {T::NetWareClusterVolume, "netWareClusterVolume", Role::Branch, I::Drive, C::AgentVolume, T::NetWareClusterFolder,
     T::NetWareFile},
    {T::NetWareClusterFolder, "netWareClusterFolder", Role::Branch, I::Folder, C::Folder, T::NetWareClusterFolder,
     T::NetWareFile},

    {T::DbAgent, "dbAgent", Role::Branch, I::Database, C::DbAgent, T::DbObject, T::DbObject},
    {T::DbObject, "dbObject", Role::Leaf, I::Table, C::DbObject},
    {T::MySqlAgent, "mySqlAgent", Role::Branch, I::Database, C::MySqlAgent, T::MySqlObject, T::MySqlObject},
    {T::MySqlObject, "mySqlObject", Role::Leaf, I::Table, C::DbObject},
    {T::ExchangeOrganization, "exchangeOrganization", Role::Container, I::Mail, C::ExchangeOrganization,
     T::ExchangeServer, T::ExchangeServer},
    {T::ExchangeServer, "exchangeServer", Role::Machine, I::Server, C::Machine, T::ExchangeStore, T::ExchangeStore,
     D::Windows},
    {T::ExchangeStore, "exchangeStore", Role::Branch, I::Database, C::ExchangeStore, T::DbObject, T::DbObject},
    {T::BrickAgent, "brickAgent", Role::Branch, I::Mail, C::BrickAgent, T::BrickFirstChild, T::BrickFirstChild},
    {T::BrickFirstChild, "brickMailbox", Role::Branch, I::Mail, C::BrickChild, T::BrickFolder, T::BrickFolder},
    {T::BrickFolder, "brickFolder", Role::Leaf, I::Folder, C::BrickChild},
    {T::DocLevelAgent, "docLevelAgent", Role::Branch, I::Mail, C::DocLevelAgent, T::DocLevelMailbox,
     T::DocLevelMailbox},
    {T::DocLevelMailbox, "docLevelMailbox", Role::Branch, I::Mail, C::DocLevelChild, T::DocLevelFolder,
     T::DocLevelFolder},
    {T::DocLevelFolder, "docLevelFolder", Role::Leaf, I::Folder, C::DocLevelChild},

    {T::OpticalLibrary, "opticalLibrary", Role::Branch, I::Optical, C::None, T::OpticalMedia, T::OpticalMedia},
    {T::OpticalMedia, "opticalMedia", Role::Leaf, I::Optical, C::None},
    {T::ShadowCopyService, "shadowCopyService", Role::Branch, I::Writer, C::ShadowCopyService, T::Writer, T::Writer},
    {T::Writer, "writer", Role::Branch, I::Writer, C::Writer, T::WriterGroup, T::WriterComponent},
    {T::WriterGroup, "writerGroup", Role::Branch, I::Folder, C::Folder, T::WriterGroup, T::WriterComponent},
    {T::WriterComponent, "writerComponent", Role::Leaf, I::Table, C::File},
};

constexpr ItemTraits kCatalogTraits[] = {
    {T::CatalogNetwork, "", Role::Container, I::Group, C::None},
    {T::CatalogNasServers, "", Role::Container, I::Group, C::None},
    {T::CatalogMachine, "", Role::Machine, I::Computer, C::None},
    {T::CatalogNasMachine, "", Role::Machine, I::Server, C::None},
    {T::CatalogTape, "", Role::Container, I::Tape, C::None},
    {T::CatalogSession, "", Role::Branch, I::Session, C::None},
    {T::CatalogVolume, "volume", Role::Branch, I::Drive, C::None, T::CatalogFolder, T::CatalogFile},
    {T::CatalogFolder, "folder", Role::Branch, I::Folder, C::None, T::CatalogFolder, T::CatalogFile},
    {T::CatalogFile, "file", Role::File, I::File, C::None},
    {T::CatalogLink, "link", Role::File, I::File, C::None},
    {T::CatalogDbAgent, "dbAgent", Role::Branch, I::Database, C::None, T::CatalogDbObject, T::CatalogDbObject},
    {T::CatalogDbObject, "dbObject", Role::Leaf, I::Table, C::None},
    {T::CatalogRegistry, "registry", Role::Branch, I::Settings, C::None, T::CatalogRegistryKey, T::CatalogRegistryKey},
    {T::CatalogRegistryKey, "registryKey", Role::Branch, I::Folder, C::None, T::CatalogRegistryKey,
     T::CatalogRegistryKey},
    {T::CatalogSystemState, "systemState", Role::Branch, I::Settings, C::None, T::None, T::CatalogSystemStatePart},
    {T::CatalogSystemStatePart, "systemStatePart", Role::Leaf, I::Settings, C::None},
    {T::CatalogShadowCopyService, "shadowCopyService", Role::Branch, I::Writer, C::None, T::CatalogWriter,
     T::CatalogWriter},
    {T::CatalogWriter, "writer", Role::Branch, I::Writer, C::None, T::None, T::CatalogWriterComponent},
    {T::CatalogWriterComponent, "writerComponent", Role::Leaf, I::Table, C::None},
    {T::CatalogDocLevelItem, "mailFolder", Role::Branch, I::Mail, C::None, T::CatalogDocLevelItem, T::CatalogFile},
};

constexpr ItemTraits kPlainLeaf{T::None, "", Role::Leaf, I::File, C::None};

// The table rows by type, because every row of a large folder asks for its own.
constexpr auto kTraitsByType = [] {
    std::array<const ItemTraits*, static_cast<size_t>(T::MacOsxLink) + 1> rows{};
    rows.fill(&kPlainLeaf);
    for (const ItemTraits& traits : kDiskTraits) rows[static_cast<size_t>(traits.type)] = &traits;
    for (const ItemTraits& traits : kCatalogTraits) rows[static_cast<size_t>(traits.type)] = &traits;
    return rows;
}();

const ItemTraits* FindByName(std::span<const ItemTraits> table, std::string_view siteName) {
    const auto found = std::ranges::find(table, siteName, &ItemTraits::siteName);
    return siteName.empty() || found == table.end() ? nullptr : &*found;
}

bool TakesAccount(const ItemTraits& traits) {
    constexpr std::array kKinds{C::Volume,        C::Share,      C::Domain,     C::DbAgent,       C::SystemObject,
                                C::ExchangeStore, C::BrickAgent, C::MySqlAgent, C::DocLevelAgent, C::AgentVolume};
    return traits.IsMachine() || std::ranges::count(kKinds, traits.context) != 0;
}

// The agents go by the start of their names; a longer start comes before the one that it begins with.
constexpr std::pair<std::string_view, DatabaseProduct> kAgentNames[] = {
    {"dbasql60", DatabaseProduct::SqlServer60},
    {"dbasql70", DatabaseProduct::SqlServer70},
    {"dbasql", DatabaseProduct::SqlServer2000},
    {"dbaexchis", DatabaseProduct::ExchangeStore},
    {"dbaexch", DatabaseProduct::Exchange},
    {"dbaxchg2", DatabaseProduct::ExchangeBrickLevel},
    {"dbaxchg3", DatabaseProduct::ExchangeDocLevel},
    {"dbaora", DatabaseProduct::Oracle},
    {"dbasyb", DatabaseProduct::Sybase},
    {"dbainf", DatabaseProduct::Informix},
    {"dbaoping", DatabaseProduct::Quillbase},
    {"dbanotes", DatabaseProduct::Notes},
    {"dbatandem", DatabaseProduct::Tandem},
    {"dbamysql", DatabaseProduct::MySql},
    {"dbaremote", DatabaseProduct::RemoteObject},
};

}  // namespace

const ItemTraits& TraitsOf(ItemType type) {
    const auto index = static_cast<size_t>(type);
    return index < kTraitsByType.size() ? *kTraitsByType[index] : kPlainLeaf;
}

const ItemTraits* FindDiskTraits(std::string_view siteName) {
    return FindByName(kDiskTraits, siteName);
}

const ItemTraits* FindCatalogTraits(std::string_view siteName) {
    return FindByName(kCatalogTraits, siteName);
}

ItemType AgentContainerOf(ItemType type) {
    if (type == T::NewMacOsxAgent) return T::MacOsxAgents;
    if (type == T::NewMainframeAgent) return T::MainframeAgents;
    for (const ItemTraits& traits : kDiskTraits) {
        if (traits.context == C::AgentContainer && (traits.type == type || traits.branchType == type))
            return traits.type;
    }
    return T::None;
}

std::unique_ptr<CTreeItem> MakeItem(ItemType type, CString name) {
    const ItemTraits& traits = TraitsOf(type);
    auto item = std::make_unique<CTreeItem>(type, std::move(name));
    item->m_image = traits.image;
    if (TakesAccount(traits)) item->m_security = std::make_unique<ItemSecurity>();
    if (type == T::UnixDbAgent) item->EnsureLocData();
    return item;
}

bool HasSettings(const CTreeItem& item) {
    if (item.m_flags.Has(ItemFlag::ChosenVersion)) return true;
    if (item.m_agentData || (item.m_security && *item.m_security != ItemSecurity{})) return true;
    if (item.m_locData && (item.m_locData->m_addressKind != AddressKind::None || !item.m_locData->m_user.IsEmpty())) {
        return true;
    }
    return item.m_codePage != (item.GetParent() ? item.GetParent()->m_codePage : 0);
}

}  // namespace host

BYTE ConvertTypeBack(BYTE typeByte) {
    const bool nasMachine = typeByte == static_cast<BYTE>(ItemType::CatalogNasMachine);
    return static_cast<BYTE>((nasMachine ? static_cast<DWORD>(ItemType::CatalogMachine) : typeByte) - kCatalogTypeBase);
}

DatabaseProduct GetDatabaseProduct(const CTreeItem* item) {
    for (; item; item = item->GetParent()) {
        // The catalog shows this agent's sessions as plain volumes.
        if (item->m_locData && item->m_locData->m_sourceKind == SourceKind::ExchangeDocLevel) {
            return DatabaseProduct::ExchangeDocLevel;
        }
        const TreeImage image = host::TraitsOf(item->m_type).image;
        const bool mayBeAgent = image == TreeImage::Database || image == TreeImage::Mail || image == TreeImage::Session;
        for (const auto& [start, product] : host::kAgentNames) {
            if (mayBeAgent && std::string_view(item->m_name).starts_with(start)) return product;
        }
    }
    return DatabaseProduct::None;
}
