#include "DT/explorer/pages/CatalogPages.h"

#include "DT/common/ItemTextIds.h"
#include "framework/Resources.h"
#include "framework/Time.h"

namespace {

constexpr std::pair<DWORD, UINT> kSessionFlags[] = {
    {0x1, IDS_FLAG_CATALOGUED},
    {0x2, IDS_FLAG_VERIFIED},
    {0x4, IDS_FLAG_COMPRESSED},
    {0x8, IDS_FLAG_ENCRYPTED},
    {0x10, IDS_FLAG_PASSWORD_PROTECTED},
    {0x20, IDS_FLAG_WHOLE_VOLUME},
    {0x40, IDS_FLAG_FILTERED},
    {0x80, IDS_FLAG_ARCHIVE_BITS_CLEARED},
    {0x100, IDS_FLAG_FILES_DELETED_AFTER_BACKUP},
    {0x200, IDS_FLAG_CHECKSUMS},
    {0x400, IDS_FLAG_SECURITY_INFORMATION},
    {0x800, IDS_FLAG_REGISTRY_INCLUDED},
    {0x1000, IDS_FLAG_DIRECTORY_SERVICES_INCLUDED},
    {0x2000, IDS_FLAG_SYSTEM_STATE_INCLUDED},
    {0x4000, IDS_FLAG_DISASTER_RECOVERY},
    {0x8000, IDS_FLAG_VIRUS_SCANNED},
    {0x10000, IDS_FLAG_OPEN_FILES_INCLUDED},
    {0x20000, IDS_FLAG_SHADOW_COPY},
    {0x40000, IDS_FLAG_MULTIPLEXED},
    {0x10000000, IDS_FLAG_COPIED_FROM_OTHER_MEDIA},
    {0x80000, IDS_FLAG_SPANS_MEDIA},
    {0x400000, IDS_FLAG_IMAGE},
    {0x800000, IDS_FLAG_RAW_IMAGE},
    {0x1000000, IDS_FLAG_SENT_BY_AN_AGENT},
    {0x2000000, IDS_FLAG_MERGED},
    {0x4000000, IDS_FLAG_PRUNED},
};

// A method is given by the string that names it.
constexpr std::pair<UINT, const char*> kMethodImages[] = {
    {IDS_METHOD_DIFFERENTIAL, "GIF/GIF_QSM_DIFFERENTIAL"},
    {IDS_METHOD_DATABASE, "GIF/GIF_QSM_DBA_DATABASE"},
    {IDS_METHOD_LOG, "GIF/GIF_QSM_DBA_LOG"},
    {IDS_METHOD_LOG_KEPT, "GIF/GIF_QSM_DBA_LOG"},
    {IDS_METHOD_LOG_NO_RECOVERY, "GIF/GIF_QSM_DBA_LOG"},
    {IDS_METHOD_LOG_STANDBY, "GIF/GIF_QSM_DBA_LOG"},
    {IDS_METHOD_FILE_GROUP, "GIF/GIF_QSM_DBA_FILEGRP"},
    {IDS_METHOD_FILE_DIFFERENTIAL, "GIF/GIF_QSM_DBA_FILE_DIFF"},
};

// The catalog may hold codes that have no name.
CString NameOfCode(UINT firstId, UINT code) {
    CString name;
    name.LoadString(firstId + code);
    return name;
}

CString ObjectText(decltype(KSDBGetObjectText)* get, KSDBSession* session, DWORD objectId) {
    char text[1024] = "";
    get(session, objectId, text, sizeof text);
    return FieldText(text);
}

CString InAnsi(CString text, SourceKind source) {
    using enum SourceKind;
    if (source == NetWare || source == NetWareNds || source == NetWareBindery || source == NetWareAgent)
        text.OemToAnsi();
    return text;
}

CString WithoutPrefix(const CString& name) {
    constexpr std::string_view kEndOfPrefix = "]]]";
    const int end = name.Find(kEndOfPrefix);
    return end < 0 ? name : name.Mid(end + static_cast<int>(kEndOfPrefix.size()));
}

CString TapeNameText(CatalogSource catalog, const TapeKey& key) {
    CString name = FieldText(key.name);
    KSDBTape tape{};
    if (KSDBFindTape(catalog.session, name, key.randomId, key.sequence, &tape) != 0) return name;
    if (tape.serialNumber[0] == '\0') return name;
    if (catalog.serverType == ServerType::NetWare) name.OemToAnsi();
    return FormatString("%s[S/N:%s]", name, FieldText(tape.serialNumber));
}

CString CatalogText(KSDBSession* session, const KSDBVersion& version) {
    auto* get = version.objectKind == CatalogObjectKind::Volume    ? &KSDBGetObjectText5
                : version.objectKind == CatalogObjectKind::Session ? &KSDBGetObjectText9
                                                                   : &KSDBGetObjectText;
    return InAnsi(ObjectText(get, session, version.objectId), version.sourceKind);
}

CString CatalogObjectName(KSDBSession* session, const DTVersionData& record) {
    const KSDBVersion& version = record.version;
    const DWORD id = version.nameId != 0 ? version.nameId : version.objectId;
    const CString name = InAnsi(ObjectText(&KSDBGetObjectText, session, id), version.sourceKind);
    return WithoutPrefix(name.IsEmpty() ? FieldText(record.name) : name);
}

CString CatalogEntryName(KSDBSession* session, const DTVersionData& record) {
    const DWORD id = record.version.nameId;
    return WithoutPrefix(id != 0 ? ObjectText(&KSDBGetObjectText, session, id) : FieldText(record.name));
}

CString TitleText(const CString& label, const CString& value) {
    return " (" + label + ": " + value + ")";
}

CString MethodTitleText(const CString& method) {
    CString label = LoadText(IDS_PAGE_METHOD);
    label.Remove('\t');
    return TitleText(label, method);
}

// The rows with which every page of a version starts, followed by its own.
CString VersionRows(CatalogSource catalog, const KSDBVersion& version, const CString& sessionText,
                    const std::vector<PageRow>& own) {
    std::vector<PageRow> rows{{IDS_PAGE_TAPE, TapeNameText(catalog, version.tape)},
                              {IDS_PAGE_TAPE_ID, FormatString("%hX", version.tape.randomId)},
                              {IDS_PAGE_TAPE_SEQUENCE, NumberText(version.tape.sequence)},
                              {IDS_PAGE_SESSION, sessionText},
                              {IDS_PAGE_SESSION_TIME, TimeText(static_cast<std::time_t>(version.sessionTime))}};
    rows.insert(rows.end(), own.begin(), own.end());
    return MakeGroup(rows);
}

ItemPage NamedVersionPage(CatalogSource catalog, const KSDBVersion& version, const CString& name) {
    return {VersionRows(catalog, version, NumberText(version.sessionNumber), {{IDS_PAGE_OBJECT, name}}), name};
}

}  // namespace

CString MethodImageName(WORD method) {
    for (const auto& [nameId, image] : kMethodImages) {
        if (nameId - IDS_METHOD_FIRST == method) return image;
    }
    return {};
}

CString SessionFlagsText(DWORD flags) {
    CString joined;
    for (const auto& [mask, nameId] : kSessionFlags) {
        CString name;
        if ((flags & mask) != 0 && name.LoadString(nameId)) joined += (joined.IsEmpty() ? "" : ", ") + name;
    }
    return joined;
}

ItemPage RenderCatalogPage(CatalogSource catalog, const DTVersionData& record) {
    const KSDBVersion& version = record.version;
    const CString method = NameOfCode(IDS_METHOD_FIRST, version.method);
    std::vector<PageRow> rows{
        {IDS_PAGE_OBJECT, CatalogText(catalog.session, version)},
        {IDS_PAGE_SESSION_STATUS, NameOfCode(IDS_STATUS_FIRST, version.status)},
        {IDS_PAGE_SOURCE_KIND, NameOfCode(IDS_SOURCE_FIRST, static_cast<UINT>(version.sourceKind))},
        {IDS_PAGE_METHOD, method},
        {IDS_PAGE_SESSION_FLAGS, SessionFlagsText(version.sessionFlags)}};
    if (version.sourceKind != SourceKind::ExchangeDocLevel) {
        rows.push_back({IDS_PAGE_SESSION_SIZE, NumberText(version.kilobytes)});
        rows.push_back({IDS_PAGE_SESSION_FILES, NumberText(version.fileCount)});
    }
    const CString session = version.subSession == 0
                                ? NumberText(version.sessionNumber)
                                : FormatString("%.4d.%.3d", version.sessionNumber, version.subSession);
    return {VersionRows(catalog, version, session, rows), FieldText(record.displayName),
            ItemPage::Title{MethodTitleText(method), MethodImageName(version.method)}};
}

ItemPage RenderCatalogTapePage(CatalogSource catalog, const TapeKey& key) {
    const CString name = FieldText(key.name);
    KSDBTape tape{};
    KSDBSessionDetail location{};
    if (KSDBGetSessionRecord(catalog.session, name, key.randomId, key.sequence, &tape) != 0) return {};
    if (KSDBGetSessionDetail(catalog.session, tape.locationId, &location) != 0) return {};

    const CString label = LoadText(IDS_PAGE_TAPE);
    const CTime moved{static_cast<std::time_t>(tape.movedTime)};
    return {MakeGroup({{IDS_PAGE_TAPE_ID, FormatString("%hX", key.randomId)},
                       {IDS_PAGE_TAPE_SEQUENCE, NumberText(key.sequence)},
                       {IDS_PAGE_TAPE_STATE, LoadText(tape.offSite == 0 ? IDS_PAGE_ON_SITE : IDS_PAGE_OFF_SITE)},
                       {IDS_PAGE_TAPE_LOCATION, FieldText(location.text)},
                       {IDS_PAGE_TAPE_MOVED, moved.Format("%a %m/%d/%Y %I:%M %p")}}),
            name, ItemPage::Title{TitleText(label.Left(label.GetLength() - 1), name)}};
}

ItemPage RenderCatalogSizePage(CatalogSource catalog, const DTVersionData& record) {
    const KSDBVersion& version = record.version;
    return {VersionRows(catalog, version, NumberText(version.sessionNumber),
                        {{IDS_PAGE_OBJECT_TIME, TimeText(static_cast<std::time_t>(version.objectTime))},
                         {IDS_PAGE_OBJECT_SIZE, NumberText((ULONGLONG{version.sizeHigh} << 32) | version.sizeLow)}}),
            FieldText(record.displayName)};
}

ItemPage RenderCatalogObjectPage(CatalogSource catalog, const DTVersionData& record) {
    return NamedVersionPage(catalog, record.version, CatalogObjectName(catalog.session, record));
}

ItemPage RenderCatalogEntryPage(CatalogSource catalog, const DTVersionData& record) {
    return NamedVersionPage(catalog, record.version, CatalogEntryName(catalog.session, record));
}
