#include <cstring>

#include "host/catalog/SiteCatalog.h"
#include "host/jobstore/SafeFile.h"
#include "host/site/Faults.h"
#include "host/site/Site.h"
#include "host/site/SiteText.h"

using namespace host;

namespace {

using nlohmann::json;

constexpr WORD kFailed = 1;
constexpr WORD kNotFound = 2;
constexpr BYTE kSessionFinished = 1;
constexpr int kBytesPerKilobyte = 1024;
constexpr const char* kGfsSuffixes[] = {"_DLY", "_WLY", "_MLY"};

// Null when the call is to fail.
const Catalog* Enter(const char* call, const KSDBSession* session) {
    return faults::Hit(call) ? nullptr : Catalog::Of(session);
}

template <class Record>
Record* AllocateForCaller(size_t count) {
    return static_cast<Record*>(::HeapAlloc(::GetProcessHeap(), HEAP_ZERO_MEMORY, count * sizeof(Record)));
}

// A tape's id is also that of its location.
WORD ReadTape(const Catalog* catalog, const char* name, DWORD randomId, DWORD sequence, KSDBTape& record) {
    if (!catalog) return kFailed;
    const CatalogTape* tape = catalog->FindTape(name, randomId, sequence);
    if (!tape) return kNotFound;
    record = {};
    record.id = record.locationId = tape - catalog->tapes.data() + 1;
    CopyText(record.poolName, tape->pool);
    CopyText(record.serialNumber, tape->serialNumber);
    record.offSite = tape->movedTime != 0;
    record.movedTime = tape->movedTime;
    if (!record.movedTime && !tape->sessions.empty()) {
        record.movedTime = catalog->SessionOf(catalog->At(tape->sessions.back())).time;
    }
    return 0;
}

WORD ReadObjectText(const Catalog* catalog, DWORD objectId, char* text, int size) {
    const CatalogObject* object = catalog ? catalog->Find(objectId) : nullptr;
    if (!object) return catalog ? kNotFound : kFailed;
    if (object->path.GetLength() >= size) return kFailed;
    std::strcpy(text, object->path);
    return 0;
}

// The pools that jobs have created are kept in the data folder; those of the site come before them.
std::filesystem::path PoolFile(const Catalog& catalog, const char* extension = ".json") {
    return StoreFolder("pools") / (FileNameFor(catalog.server) + extension);
}

json ReadCreatedPools(const Catalog& catalog) {
    const auto file = PoolFile(catalog);
    return std::filesystem::exists(file) ? json::parse(ReadWholeFile(file)) : json::object();
}

auto FindPool(std::vector<KSDBMediaPool>& pools, const char* name) {
    return std::ranges::find_if(pools, [&](const KSDBMediaPool& pool) { return ::lstrcmpiA(pool.name, name) == 0; });
}

std::vector<KSDBMediaPool> ReadPools(const Catalog& catalog) {
    std::vector<KSDBMediaPool> pools = catalog.sitePools;
    for (const json& entry : ReadCreatedPools(catalog)) {
        KSDBMediaPool pool{};
        CopyText(pool.name, FromUtf8(entry.at("name").get<std::string>()));
        pool.kind = entry.at("kind").get<MediaPoolKind>();
        entry.at("parameters").get_to(pool.parameters);
        const auto known = FindPool(pools, pool.name);
        (known == pools.end() ? pools.emplace_back() : *known) = pool;
    }
    return pools;
}

std::vector<CString> PoolNames(CString name, MediaPoolKind kind) {
    if (kind != MediaPoolKind::Gfs) return {name};
    const CString daily = kGfsSuffixes[0];
    if (name.Right(daily.GetLength()) == daily) name = name.Left(name.GetLength() - daily.GetLength());
    std::vector<CString> names;
    for (const char* suffix : kGfsSuffixes) names.push_back(name + suffix);
    return names;
}

}  // namespace

KSDBSession* ksGetDBHandle(const char* server, ServerType /*type*/) {
    return faults::Hit(__func__) ? nullptr : FindCatalog(server);
}

KSDBVersion* KSDBGetVersionData(KSDBSession* session, const CXLocData* location) {
    const Catalog* catalog = Enter(__func__, session);
    const CatalogObject* object = catalog && location ? catalog->Find(location->m_objectId) : nullptr;
    KSDBVersion* version = object ? AllocateForCaller<KSDBVersion>(1) : nullptr;
    if (!version) return nullptr;

    const CatalogSession& backup = catalog->SessionOf(*object);
    version->tape = catalog->TapeOf(*object).key;
    version->sessionTime = backup.time;
    version->sessionNumber = backup.number;
    version->subSession = backup.subSession;
    version->method = static_cast<WORD>(backup.method);
    version->sessionFlags = backup.flags;
    version->kilobytes = static_cast<DWORD>(backup.bytes / kBytesPerKilobyte);
    version->fileCount = backup.fileCount;
    version->sourceKind = backup.source;
    version->status = kSessionFinished;
    version->objectKind = location->m_objectKind;
    version->objectId = object->id;
    // A machine or a group borrows its newest session, but goes by its own name.
    version->nameId = location->m_objectKind == CatalogObjectKind::NoVersions ? 0 : object->id;
    version->objectTime = object->time;
    version->sizeHigh = static_cast<DWORD>(object->size >> 32);
    version->sizeLow = static_cast<DWORD>(object->size);
    return version;
}

WORD KSDBFindTape(KSDBSession* session, const char* name, WORD randomId, WORD sequence, KSDBTape* tape) {
    return ReadTape(Enter(__func__, session), name, randomId, sequence, *tape);
}

WORD KSDBGetSessionRecord(KSDBSession* session, const char* name, WORD randomId, WORD sequence, KSDBTape* tape) {
    return ReadTape(Enter(__func__, session), name, randomId, sequence, *tape);
}

WORD KSDBGetSessionDetail(KSDBSession* session, DWORD id, KSDBSessionDetail* detail) {
    const Catalog* catalog = Enter(__func__, session);
    if (!catalog) return kFailed;
    if (id == 0 || id > catalog->tapes.size()) return kNotFound;
    detail->id = id;
    CopyText(detail->text, catalog->tapes[id - 1].location);
    return 0;
}

WORD KSDBGetObjectText(KSDBSession* session, DWORD objectId, char* text, int size) {
    return ReadObjectText(Enter(__func__, session), objectId, text, size);
}

WORD KSDBGetObjectText5(KSDBSession* session, DWORD objectId, char* text, int size) {
    return ReadObjectText(Enter(__func__, session), objectId, text, size);
}

WORD KSDBGetObjectText9(KSDBSession* session, DWORD objectId, char* text, int size) {
    return ReadObjectText(Enter(__func__, session), objectId, text, size);
}

WORD KSDBGetMediaPools(KSDBSession* session, DWORD* count, KSDBMediaPool** pools) {
    *count = 0;
    *pools = nullptr;
    const Catalog* catalog = Catalog::Of(session);
    std::vector<KSDBMediaPool> all;
    if (!catalog || StoreCall(__func__, [&] { all = ReadPools(*catalog); })) return kFailed;
    if (all.empty()) return 0;
    *pools = AllocateForCaller<KSDBMediaPool>(all.size());
    if (!*pools) return kFailed;
    std::ranges::copy(all, *pools);
    *count = all.size();
    return 0;
}

BOOL KSDBMediaPoolExists(KSDBSession* session, const char* name) {
    const Catalog* catalog = Catalog::Of(session);
    std::vector<KSDBMediaPool> all;
    return catalog && !StoreCall(__func__, [&] { all = ReadPools(*catalog); }) && FindPool(all, name) != all.end();
}

WORD KSDBCreateMediaPool(KSDBSession* session, const char* name, MediaPoolKind kind, WORD parameter1, WORD parameter2,
                         WORD parameter3) {
    const Catalog* catalog = Catalog::Of(session);
    if (!catalog || !name || !*name) return kFailed;
    const std::vector<CString> names = PoolNames(name, kind);
    if (names.front().GetLength() >= static_cast<int>(sizeof KSDBMediaPool::name)) return kFailed;

    const int error = StoreCall(__func__, [&] {
        const UniqueFile turn = OpenExclusively(PoolFile(*catalog, ".lock"));
        json created = ReadCreatedPools(*catalog);
        for (const CString& pool : names) {
            created[ToUtf8(NameKey(pool).c_str())] = {
                {"name", ToUtf8(pool)}, {"kind", kind}, {"parameters", {parameter1, parameter2, parameter3}}};
        }
        ReplaceWholeFile(PoolFile(*catalog), created.dump(2));
    });
    return error ? kFailed : 0;
}

WORD KSDBGetMediaHistory(KSDBSession* session, DWORD count, const KSDBMediaRequest* requests,
                         KSDBMediaReplies* replies) {
    const Catalog* catalog = Enter(__func__, session);
    if (!catalog || replies->count < count) return kFailed;
    for (DWORD index = 0; index < count; ++index) {
        const KSDBMediaRequest& request = requests[index];
        KSDBMediaReply& reply = replies->replies[index];
        reply.found = ReadTape(catalog, FieldText(request.name), request.randomId, request.sequence, reply.tape) == 0;
    }
    return 0;
}

int KSDBIsCatalogBackupUnavailable(const char* server) {
    const Catalog* catalog = faults::Hit(__func__) ? nullptr : FindCatalog(server);
    return catalog && catalog->backupUnavailable ? 1 : 0;
}
