#include "DT/explorer/pages/PageKinds.h"

#include <algorithm>

#include "DT/platform/ItemType.h"

namespace {

using enum ItemType;

// The types from `first` to `last` in the tree library's numbering.
struct PageRule {
    PageKind kind;
    ItemType first;
    ItemType last = first;
};

// clang-format off
constexpr PageRule kPageRules[] = {
    {PageKind::Hint, None},
    {PageKind::Group, MediaGroup},
    {PageKind::MediaObject, MediaObject},
    {PageKind::Media, OpticalMedia},
    {PageKind::Machine, MyComputer},
    {PageKind::Drive, Drive},                               {PageKind::Drive, DriveShare},
    {PageKind::Folder, Folder},
    {PageKind::File, File},
    {PageKind::Path, UnixFolder, AgentFolder},              {PageKind::Path, NetWareFolder},
    {PageKind::FileDetail, UnixFile, FtpFile},              {PageKind::FileDetail, NetWareFile},
    {PageKind::Context, NdsContainer, NdsLeaf},             {PageKind::Context, AgentNdsContainer, AgentNdsLeaf},
    {PageKind::Domain, Domain},
    {PageKind::Name, Machine},
    {PageKind::ObjectInfo, RegistryValue},
    {PageKind::DbAgent, DbAgent},
    {PageKind::DbObject, DbObject},                         {PageKind::DbObject, MySqlObject},

    {PageKind::Generic, Network},                           {PageKind::Generic, NetworkProvider, Internet},
    {PageKind::Generic, FtpHost},                           {PageKind::Generic, UnixVolume, LocalRegistry},
    {PageKind::Generic, LocalSystemState},                  {PageKind::Generic, FtpFolder},
    {PageKind::Generic, NetWareServer, NdsTree},            {PageKind::Generic, Bindery},
    {PageKind::Generic, NdsSchema},                         {PageKind::Generic, Share},
    {PageKind::Generic, Registry, RegistryKey},             {PageKind::Generic, PreferredShares, SystemState},
    {PageKind::Generic, AgentSystemState, AgentSystemStatePart},
    {PageKind::Generic, MacAgent, WindowsAgent},            {PageKind::Generic, MacAgents, WindowsAgents},
    {PageKind::Generic, NasAgent, ImageAgents},             {PageKind::Generic, OpticalLibrary},
    {PageKind::Generic, ShadowCopyService, WriterComponent},
    {PageKind::Generic, NetWareClusterAgents, NetWareClusterAgent},
    {PageKind::Generic, UnixDbAgent},                       {PageKind::Generic, CatalogNasServers, CatalogNasServer},
    {PageKind::Generic, CatalogCluster},                    {PageKind::Generic, CatalogWriter, CatalogWriterData},
    {PageKind::Generic, CatalogDocLevelAgent},

    {PageKind::CatalogEntry, CatalogRoot},                  {PageKind::CatalogEntry, CatalogNetwork, CatalogVolume},
    {PageKind::CatalogEntry, CatalogRegistry, CatalogRegistryKey},
    {PageKind::CatalogEntry, CatalogSystemState, CatalogNdsObject},
    {PageKind::CatalogObject, CatalogFolder, CatalogFile},  {PageKind::CatalogObject, CatalogRawDevice, CatalogImage},
    {PageKind::CatalogTape, CatalogTape},
    {PageKind::CatalogSession, CatalogSession},             {PageKind::CatalogSession, CatalogDbAgent},
    {PageKind::CatalogSession, CatalogShadowCopyService},   {PageKind::CatalogSession, CatalogDocLevelItem},
    {PageKind::CatalogSize, CatalogDbObject},
    {PageKind::Blank, CatalogWriterSet},                    {PageKind::Blank, CatalogDocLevelRoot},
};

constexpr ItemType kTypesWithOptions[] = {
    MediaGroup, MediaObject, MyComputer, WindowsNetwork, NetWareNetwork, Drive, DriveShare, DbObject, PreferredShares,
    PreferredMachine, MacAgents, NetWareAgents, LegacyAgents, UnixAgents, DosAgents, DesktopAgents, MySqlObject,
    ShadowCopyService, CatalogDbAgent, NetWareClusterAgents, CatalogShadowCopyService,
};
// clang-format on

}  // namespace

PageKind PageKindOf(UINT itemType) {
    const auto type = static_cast<ItemType>(itemType);
    for (const PageRule& rule : kPageRules) {
        if (rule.first <= type && type <= rule.last) return rule.kind;
    }
    return PageKind::None;
}

bool HasOptionsButton(UINT itemType) {
    return std::ranges::count(kTypesWithOptions, static_cast<ItemType>(itemType)) != 0;
}

bool ShowsOptionsButton(UINT itemType) {
    if (static_cast<ItemType>(itemType) == CatalogDocLevelItem) return true;
    return PageKindOf(itemType) != PageKind::DbObject && HasOptionsButton(itemType);
}
