#pragma once

// What the items of the disk and catalog trees stand for. Jobs store these values.

#include "DT/platform/Api.h"
#include "framework/Win32.h"

enum class ItemType : DWORD {
    None = 0,
    // Not tree items: what the media explorers report as their selection.
    MediaGroup = 1,
    MediaObject = 2,
    TrvView = 99,

    // The console's own machine.
    MyComputer = 4,
    Drive = 20,
    LocalRegistry = 24,
    LocalSystemState = 26,
    Folder = 30,
    File = 40,

    // Machines reached through the network's own file sharing.
    Network = 5,
    NetworkProvider = 10,
    WindowsNetwork = 11,
    NetWareNetwork = 12,
    Internet = 13,
    FtpHost = 18,
    FtpFolder = 39,
    FtpFile = 49,
    Domain = 60,
    Machine = 61,
    Share = 62,
    DriveShare = 63,
    Registry = 64,
    RegistryKey = 65,
    RegistryValue = 69,
    PreferredShares = 70,
    PreferredMachine = 71,  // a machine, or one share of it
    SystemState = 72,
    SystemStatePart = 73,
    NetWareServer = 50,
    NetWareVolume = 51,
    NdsTree = 52,
    NdsContainer = 53,
    NdsLeaf = 54,
    Bindery = 55,
    NdsSchema = 57,
    NetWareFolder = 163,
    NetWareFile = 164,

    // Machines that run a client agent, and the containers that hold them.
    MacAgent = 80,
    NetWareAgent = 81,
    LegacyAgent = 82,
    UnixAgent = 83,
    DosAgent = 84,
    DesktopAgent = 85,
    WindowsAgent = 86,
    NasAgent = 101,  // an NDMP server
    ImageAgent = 103,
    MidrangeAgent = 147,
    MainframeAgent = 151,
    NetWareClusterAgent = 241,
    MacOsxAgent = 515,
    MacAgents = 90,
    NetWareAgents = 91,
    LegacyAgents = 92,
    UnixAgents = 93,
    DosAgents = 94,
    DesktopAgents = 95,
    WindowsAgents = 96,
    NasAgents = 102,
    ImageAgents = 104,
    MidrangeAgents = 148,
    MainframeAgents = 152,
    NetWareClusterAgents = 240,
    MacOsxAgents = 512,
    // What the agent dialogs call a machine of these kinds before it is in the tree.
    NewMainframeAgent = 153,
    NewMacOsxAgent = 516,

    // What the agents show.
    AgentVolume = 22,
    AgentFolder = 37,
    AgentFile = 47,
    AgentSystemState = 75,
    AgentSystemStatePart = 76,
    UnixVolume = 21,
    UnixFolder = 35,
    UnixRawDevice = 36,
    UnixFile = 45,
    UnixLink = 46,
    UnixDbAgent = 256,
    MacVolume = 23,
    MacFolder = 38,
    MacFile = 48,
    MacOsxVolume = 517,
    MacOsxFolder = 513,
    MacOsxRawDevice = 514,
    MacOsxFile = 518,
    MacOsxLink = 519,
    MidrangeVolume = 154,
    MidrangeFolder = 145,
    MidrangeFile = 146,
    MidrangeLibrary = 156,
    MidrangeObject = 157,
    MainframeVolume = 155,
    MainframeFolder = 149,
    MainframeFile = 150,
    MainframeLibrary = 158,
    MainframeMember = 159,
    AgentNdsTree = 160,
    AgentNdsContainer = 161,
    AgentNdsLeaf = 162,
    NetWareClusterVolume = 242,
    NetWareClusterFolder = 243,

    // Database agents.
    DbAgent = 66,
    DbObject = 67,
    MySqlAgent = 142,
    MySqlObject = 143,
    ExchangeOrganization = 127,
    ExchangeServer = 129,
    ExchangeStore = 131,
    BrickAgent = 110,
    BrickFirstChild = 111,  // BrickFirstChild to BrickLastChild: mailboxes and their folders
    BrickFolder = 112,
    BrickLastChild = 118,
    DocLevelAgent = 180,
    DocLevelMailbox = 181,  // DocLevelMailbox to DocLevelLastChild: what the agent shows
    DocLevelFolder = 182,
    DocLevelLastChild = 189,

    // Optical media and the volume shadow copy service.
    OpticalLibrary = 125,
    OpticalMedia = 126,
    ShadowCopyService = 171,
    Writer = 172,
    WriterGroup = 173,
    WriterComponent = 174,

    // The catalog tree: kCatalogTypeBase plus the catalog's own type.
    CatalogRoot = 200,
    CatalogGroup = 201,
    CatalogNetwork = 202,
    CatalogDomain = 203,
    CatalogMachine = 204,
    CatalogVolume = 205,
    CatalogFolder = 206,
    CatalogFile = 207,
    CatalogTape = 208,
    CatalogSession = 209,
    CatalogTapeSet = 210,
    CatalogDbAgent = 211,
    CatalogDbObject = 212,
    CatalogRegistry = 213,
    CatalogRegistryKey = 214,
    CatalogSystemState = 220,
    CatalogSystemStatePart = 221,
    CatalogNdsTree = 222,
    CatalogNdsObject = 223,
    CatalogMailbox = 226,
    CatalogAgentObjectFirst = 230,  // to CatalogAgentObjectLast: further objects that have versions
    CatalogAgentObjectLast = 236,
    CatalogRawDevice = 237,
    CatalogLink = 238,
    CatalogImage = 239,
    CatalogNasServers = 267,
    CatalogNasServer = 268,
    CatalogCluster = 270,
    CatalogShadowCopyService = 271,
    CatalogWriterSet = 272,
    CatalogWriter = 273,
    CatalogWriterComponent = 274,
    CatalogWriterFolder = 275,
    CatalogWriterFile = 276,
    CatalogWriterLog = 277,
    CatalogWriterData = 278,
    CatalogDocLevelRoot = 287,
    CatalogDocLevelAgent = 288,
    CatalogDocLevelItem = 290,
    // The one catalog item whose own type code lies outside that range; it counts as a CatalogMachine.
    CatalogNasMachine = 31,
};

constexpr DWORD kCatalogTypeBase = 200;

// The catalog's own type for the low byte of a catalog item's type code.
HOST_API BYTE ConvertTypeBack(BYTE typeByte);

// The item type under which a catalog item's selection travels.
inline ItemType CatalogItemType(ItemType typeCode) {
    return static_cast<ItemType>(kCatalogTypeBase + ConvertTypeBack(static_cast<BYTE>(typeCode)));
}

// Which family of context commands fits an item of the disk tree.
enum class ContextKind : int {
    None = 0,  // no context menu
    MyComputer = 1,
    Machine = 2,
    NetWareServer = 3,
    Volume = 4,
    Share = 5,
    Domain = 6,
    NetworkProvider = 7,
    PreferredMachine = 8,
    PreferredShares = 9,
    DbObject = 10,
    DbAgent = 11,
    NetWareAgent = 12,
    Agent = 13,
    AgentVolume = 14,
    UnixAgent = 15,
    Folder = 16,
    File = 17,
    Internet = 18,
    FtpHost = 19,
    RegistryKey = 20,
    SystemObject = 21,  // system state, registry, NDS tree
    BrickAgent = 22,
    BrickChild = 23,
    ShadowCopyService = 24,
    ExchangeStore = 25,
    MySqlAgent = 26,
    AgentContainer = 27,
    ExchangeOrganization = 28,
    Writer = 29,
    DocLevelAgent = 30,
    DocLevelChild = 32,
};

// The destination-type codes of the path panels; a packaged node carries its machine's code as its node type.
enum class DestinationType : int {
    None = -1,
    NetWare = 0,
    UnixAgent = 3,
    Windows = 4,
    NetWareAgent = 8,
    WindowsAgent = 9,
    LegacyAgent = 10,
    DesktopAgent = 11,
    DosAgent = 12,
    MainframeAgent = 15,
    MidrangeAgent = 16,
    MacAgent = 17,
    Optical = 21,
    NasAgent = 28,
    ImageAgent = 29,
    NetWareClusterAgent = 33,
};

// The pictures of resources/art/tree-items.bmp (16 x 16, masked with RGB(128, 0, 0)), in order.
enum class TreeImage : BYTE {
    Computer,
    Group,
    Drive,
    Folder,
    File,
    Network,
    Domain,
    Server,
    Share,
    Database,
    Table,
    Settings,
    Tape,
    Session,
    Mail,
    Internet,
    Optical,
    Writer,
};
