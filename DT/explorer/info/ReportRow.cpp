#include "DT/explorer/info/ReportRow.h"

#include <shellapi.h>

#include <algorithm>
#include <span>

#include "DT/common/ItemTextIds.h"
#include "DT/explorer/ExplorerTypes.h"
#include "DT/explorer/info/ReportIds.h"
#include "DT/platform/AgentBrowse.h"
#include "DT/platform/Console.h"
#include "DT/platform/DMProperty.h"
#include "DT/platform/TreeWnd.h"
#include "framework/Resources.h"

namespace {

using enum ItemType;

struct KindName {
    ItemType type;
    UINT stringId;
};

constexpr KindName kDiskKinds[] = {
    {MyComputer, IDS_KIND_MY_COMPUTER},
    {Network, IDS_KIND_NETWORK},
    {WindowsNetwork, IDS_KIND_WINDOWS_NETWORK},
    {NetWareNetwork, IDS_KIND_NETWARE_NETWORK},
    {UnixVolume, IDS_KIND_VOLUME},
    {AgentVolume, IDS_KIND_VOLUME},
    {NetWareVolume, IDS_KIND_VOLUME},
    {Share, IDS_KIND_VOLUME},
    {MacOsxVolume, IDS_KIND_VOLUME},
    {LocalRegistry, IDS_KIND_REGISTRY},
    {Registry, IDS_KIND_REGISTRY},
    {NetWareServer, IDS_KIND_NETWARE_SERVER},
    {NdsTree, IDS_KIND_NDS_TREE},
    {NetWareAgent, IDS_KIND_NETWARE_AGENT},
    {UnixAgent, IDS_KIND_UNIX_AGENT},
    {DesktopAgent, IDS_KIND_DESKTOP_AGENT},
    {WindowsAgent, IDS_KIND_WINDOWS_AGENT},
    {NasAgent, IDS_KIND_NAS_AGENT},
    {ImageAgent, IDS_KIND_IMAGE_AGENT},
    {ShadowCopyService, IDS_KIND_SHADOW_COPY_SERVICE},
    {Writer, IDS_KIND_WRITER},
    {WriterGroup, IDS_KIND_WRITER},
    {WriterComponent, IDS_KIND_WRITER_COMPONENT},
    {NetWareClusterAgent, IDS_KIND_NETWARE_CLUSTER_AGENT},
    {MacOsxAgent, IDS_KIND_MAC_AGENT},
};
constexpr ItemType kDiskFolders[] = {Folder, UnixFolder, AgentFolder, DriveShare, NetWareFolder, MacOsxFolder};
constexpr ItemType kDiskFiles[] = {File,    UnixFile,    UnixLink,   AgentFile, MacFile,
                                   FtpFile, NetWareFile, MacOsxFile, MacOsxLink};

constexpr KindName kCatalogKinds[] = {
    {CatalogFolder, IDS_KIND_FOLDER},
    {CatalogVolume, IDS_KIND_VOLUME},
    {CatalogShadowCopyService, IDS_KIND_SHADOW_COPY_SERVICE},
    {CatalogWriter, IDS_KIND_WRITER},
    {CatalogWriterComponent, IDS_KIND_WRITER_COMPONENT},
};
constexpr ItemType kCatalogTypesWithoutSize[] = {
    CatalogVolume,      CatalogFolder,      CatalogDbAgent,           CatalogDbObject, CatalogRegistry,
    CatalogRegistryKey, CatalogSystemState, CatalogShadowCopyService, CatalogWriter,   CatalogWriterComponent};

constexpr std::pair<BrowseProperty, ReportColumn> kMessageColumns[] = {{BrowseProperty::Sender, kNameColumn},
                                                                       {BrowseProperty::Subject, kKindColumn},
                                                                       {BrowseProperty::Received, kSizeColumn}};

bool IsOneOf(ItemType type, std::span<const ItemType> types) {
    return std::ranges::find(types, type) != types.end();
}

UINT KindIdOf(ItemType type, std::span<const KindName> kinds) {
    const auto found = std::ranges::find(kinds, type, &KindName::type);
    return found == kinds.end() ? 0 : found->stringId;
}

void Give(list_item_data& row, ReportColumn column, const CString& text) {
    if (!row.given) row.given = std::make_unique<list_item_data::GivenTexts>();
    (*row.given)[column] = text;
}

UINT DriveKindOf(const CString& name) {
    const int backslash = name.ReverseFind('\\');
    if (backslash <= 0) return IDS_KIND_FIXED_DRIVE;
    switch (::GetDriveType(name.Left(backslash))) {
        case DRIVE_REMOVABLE: return IDS_KIND_REMOVABLE_DRIVE;
        case DRIVE_FIXED: return IDS_KIND_FIXED_DRIVE;
        case DRIVE_REMOTE: return IDS_KIND_REMOTE_DRIVE;
        case DRIVE_CDROM: return IDS_KIND_CD_DRIVE;
        case DRIVE_RAMDISK: return IDS_KIND_RAM_DRIVE;
        default: return IDS_KIND_UNKNOWN_DRIVE;
    }
}

void DescribeDrive(list_item_data& row, const CString& name) {
    row.kindId = DriveKindOf(name);
    const int backslash = name.Find('\\');
    const CString root = (backslash < 0 ? name : name.Left(backslash)) + "\\";
    SHFILEINFO shell{};
    if (::SHGetFileInfo(root, 0, &shell, sizeof shell, SHGFI_DISPLAYNAME) && shell.szDisplayName[0]) {
        Give(row, kNameColumn, shell.szDisplayName);
    }
}

void DescribeDiskItem(list_item_data& row, const CTreeItem& item) {
    row.origin = list_item_data::Origin::Disk;
    const bool hasInfo = item.m_fileInfo.has_value();
    if (hasInfo) {
        row.size = item.m_fileInfo->Size();
        row.firstTime = item.m_fileInfo->modified;
        row.secondTime = item.m_fileInfo->created;
        row.attributes = item.m_fileInfo->attributes;
    }

    if (IsOneOf(item.m_type, kDiskFiles)) {
        row.kindByExtension = hasInfo || item.m_type == File;
        row.showsSize = row.showsTimes = row.showsAttributes = hasInfo;
    } else if (IsOneOf(item.m_type, kDiskFolders)) {
        row.kindId = IDS_KIND_FOLDER;
        row.showsTimes = hasInfo;
    } else if (item.m_type == Drive) {
        DescribeDrive(row, item.m_name);
    } else {
        row.kindId = KindIdOf(item.m_type, kDiskKinds);
    }
}

void DescribeMessage(list_item_data& row, const CTreeItem& item) {
    const auto browser = GetBrowsingObject(BrowseKind::Restore, kDocLevelAgentId);
    if (!browser || browser->GetObjectKind(&item) != MessageKind::Message) return;
    for (const auto& [property, column] : kMessageColumns) {
        DMVariant value;
        if (browser->GetProperty(&item, property, &value) && value.vt == VT_BSTR) Give(row, column, value.Text());
    }
}

// Under a machine a folder stands for all its backups, and in a SQL Server session for no folder on any disk.
bool IsUndatedFolder(const CTreeItem& folder) {
    const CTreeItem* belowRoot = &folder;
    while (belowRoot->GetLevel() > 1) belowRoot = belowRoot->GetParent();
    const ItemType rootType = CatalogItemType(belowRoot->GetRoot().m_type);
    if (rootType == CatalogMachine) return true;
    return rootType == CatalogTape && CatalogItemType(belowRoot->m_type) == CatalogSession && belowRoot->m_locData &&
           belowRoot->m_locData->m_sourceKind == SourceKind::SqlServer;
}

void DescribeCatalogItem(list_item_data& row, const CTreeItem& item, const CXLocData& location) {
    constexpr ULONGLONG kBytesPerKilobyte = 1024;
    const ItemType type = CatalogItemType(item.m_type);
    const SourceKind source = location.m_sourceKind;
    row.origin = list_item_data::Origin::Catalog;
    row.isSession = type == CatalogSession;
    row.kindId = row.isSession ? IDS_SOURCE_FIRST + static_cast<UINT>(source) : KindIdOf(type, kCatalogKinds);
    row.kindByExtension = type == CatalogFile && source != SourceKind::Mac && source != SourceKind::MacOsx;
    row.size = (ULONGLONG{location.m_sizeHigh} << 32) | location.m_sizeLow;
    if (row.isSession && location.m_sizeHigh == 0) row.size *= kBytesPerKilobyte;

    if (source == SourceKind::ExchangeDocLevel) {
        if (location.m_objectKind == CatalogObjectKind::DocLevel) DescribeMessage(row, item);
        return;
    }
    row.firstTime = location.m_time;
    row.showsSize = !IsOneOf(type, kCatalogTypesWithoutSize);
    row.showsTimes =
        type != CatalogWriter && type != CatalogWriterComponent && !(type == CatalogFolder && IsUndatedFolder(item));
    row.padded = true;
}

CString FirstTimeText(const list_item_data& row) {
    if (!row.showsTimes) return {};
    if (row.origin == list_item_data::Origin::Disk) return row.firstTime ? FormatDateText(row.firstTime, true) : "";
    char text[MAX_PATH];
    return KSUtil.DateTimeToString(static_cast<std::time_t>(row.firstTime), text);
}

}  // namespace

BYTE TickImageOf(const CTreeItem& item, const RowContext& context) {
    if (context.explorerType != DTEXP_NONE && context.explorerType != DTEXP_RESTORE_SOURCE) return 0;
    const bool sessionsOnly = context.explorerType == DTEXP_RESTORE_SOURCE && context.useRestoreSequence;
    if (sessionsOnly && CatalogItemType(item.m_type) != CatalogSession) return 0;
    const int unticked = item.m_flags.Has(ItemFlag::NotTickable) ? kLockedTickImage : kTickImage;
    return static_cast<BYTE>(unticked + static_cast<int>(item.GetTick()));
}

list_item_data BuildItemTexts(const CTreeItem& item, const RowContext& context) {
    list_item_data row;
    row.name = item.GetShownName();
    row.typeCode = item.m_type;
    row.image = static_cast<BYTE>(item.m_image);
    row.tickImage = TickImageOf(item, context);
    switch (context.explorerType) {
        case DTEXP_NONE:
        case DTEXP_PATH_DEST:
        case DTEXP_RESTORE_DEST: DescribeDiskItem(row, item); break;
        case DTEXP_RESTORE_SOURCE:
            if (item.m_locData) DescribeCatalogItem(row, item, *item.m_locData);
            break;
        default: break;
    }
    return row;
}

CString CellTexts::Of(const list_item_data& row, int column) {
    if (row.given && column < kFirstTimeColumn && (*row.given)[column]) return *(*row.given)[column];
    if (row.padded && column > kFirstTimeColumn) return " ";

    switch (column) {
        case kNameColumn: return row.name;
        case kKindColumn: return KindText(row);
        case kSizeColumn:
            if (!row.showsSize) return {};
            return row.isSession && row.size == 0 ? "0 " + Text(IDS_UNIT_KB) : FormatSizeText(row.size);
        case kFirstTimeColumn: return FirstTimeText(row);
        case kSecondTimeColumn:
            if (!row.showsTimes) return {};
            return row.secondTime ? FormatDateText(row.secondTime, true) : Text(IDS_REPORT_NO_TIME);
        case kAttributesColumn: return row.showsAttributes ? FormatAttributeText(row.attributes) : CString();
        default: return {};
    }
}

CString CellTexts::KindText(const list_item_data& row) {
    if (!row.kindByExtension) return row.kindId ? Text(row.kindId) : CString();

    const int dot = row.name.ReverseFind('.');
    if (row.origin == list_item_data::Origin::Disk) {
        const CString extension = dot > 0 ? row.name.Mid(dot + 1) : row.name;
        const auto& registered = m_fileTypes.Find(extension);
        return registered ? *registered : extension + " " + Text(IDS_KIND_FILE);
    }
    CString extension = dot > 0 ? row.name.Mid(dot + 1) : Text(IDS_KIND_FILE);
    extension.MakeUpper();
    return m_fileTypes.Find(extension).value_or(extension);
}

const CString& CellTexts::Text(UINT id) {
    const auto [entry, isNew] = m_strings.try_emplace(id);
    if (isNew) entry->second = LoadText(id);
    return entry->second;
}
