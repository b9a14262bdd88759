#pragma once

// The catalog database (KSDBAPI): tapes, sessions, objects and media pools. Result 0 means success.

#include <cstddef>

#include "DT/platform/ServerType.h"
#include "DT/platform/TreeItem.h"

constexpr WORD kCatalogTypeWithoutQueries = 3;

struct KSDBSession {
    DWORD open;  // 0 = not open
    WORD databaseType;
};

// The server's catalog session, which the console keeps; null for an unknown server.
HOST_API KSDBSession* ksGetDBHandle(const char* server, ServerType type);

inline bool IsCatalogOpen(const KSDBSession* session) {
    return session && session->open != 0;
}

// How a session was backed up, as far as the catalog tells the methods apart.
enum class SessionMethod : WORD { Full = 1, Incremental = 2, Differential = 13, Database = 31, Log = 33 };

// One backed-up version of an object.
struct KSDBVersion {
    TapeKey tape;
    BYTE reserved28[20];
    DWORD sessionTime;
    WORD sessionNumber;
    WORD method;  // string 9290 + the value names it
    DWORD sessionFlags;
    BYTE reserved60[4];
    DWORD objectId;
    BYTE reserved68[4];
    DWORD kilobytes;  // the session's first count
    DWORD fileCount;  // its second
    CatalogObjectKind objectKind;
    SourceKind sourceKind;
    BYTE reserved82[6];
    DWORD nameId;  // the second object id; 0 = none
    BYTE reserved92[8];
    DWORD objectTime;
    DWORD sizeHigh;
    DWORD sizeLow;
    BYTE reserved112[16];
    BYTE subSession;  // 0 = none
    BYTE status;      // string 9000 + the value names it
    BYTE reserved130[6];
};
static_assert(sizeof(KSDBVersion) == 136);
static_assert(offsetof(KSDBVersion, sessionTime) == 48);
static_assert(offsetof(KSDBVersion, sessionFlags) == 56);
static_assert(offsetof(KSDBVersion, objectId) == 64);
static_assert(offsetof(KSDBVersion, kilobytes) == 72);
static_assert(offsetof(KSDBVersion, objectKind) == 80);
static_assert(offsetof(KSDBVersion, nameId) == 88);
static_assert(offsetof(KSDBVersion, objectTime) == 100);
static_assert(offsetof(KSDBVersion, sizeLow) == 108);
static_assert(offsetof(KSDBVersion, subSession) == 128);

struct KSDBTape {
    DWORD id;
    char poolName[32];
    BYTE reserved36[100];
    char serialNumber[32];
    BYTE reserved168[14];
    WORD offSite;  // the flag word: 0 = on site
    DWORD movedTime;
    DWORD locationId;  // for KSDBGetSessionDetail
    BYTE reserved192[8];
};
static_assert(sizeof(KSDBTape) == 200);
static_assert(offsetof(KSDBTape, serialNumber) == 136);
static_assert(offsetof(KSDBTape, offSite) == 182);
static_assert(offsetof(KSDBTape, movedTime) == 184);
static_assert(offsetof(KSDBTape, locationId) == 188);

// Where a tape is kept.
struct KSDBSessionDetail {
    DWORD id;
    DWORD reserved4;
    char text[128];
};
static_assert(offsetof(KSDBSessionDetail, text) == 8);

// The version of a catalog item: a block of the process heap that the caller frees, or null.
HOST_API KSDBVersion* KSDBGetVersionData(KSDBSession* session, const CXLocData* location);
HOST_API WORD KSDBFindTape(KSDBSession* session, const char* name, WORD randomId, WORD sequence, KSDBTape* tape);
HOST_API WORD KSDBGetSessionRecord(KSDBSession* session, const char* name, WORD randomId, WORD sequence,
                                   KSDBTape* tape);
HOST_API WORD KSDBGetSessionDetail(KSDBSession* session, DWORD id, KSDBSessionDetail* detail);
HOST_API WORD KSDBGetObjectText(KSDBSession* session, DWORD objectId, char* text, int size);
HOST_API WORD KSDBGetObjectText5(KSDBSession* session, DWORD objectId, char* text, int size);  // of a volume
HOST_API WORD KSDBGetObjectText9(KSDBSession* session, DWORD objectId, char* text, int size);  // of a session

enum class MediaPoolKind : WORD { Single = 1, Gfs = 3 };  // Gfs: the _DLY, _WLY and _MLY pools of a rotation

struct KSDBMediaPool {
    char name[32];
    MediaPoolKind kind;
    WORD parameters[3];
    BYTE reserved40[108];
};
static_assert(sizeof(KSDBMediaPool) == 148);

// `pools` is a block of the process heap that the caller frees; null when there are none.
HOST_API WORD KSDBGetMediaPools(KSDBSession* session, DWORD* count, KSDBMediaPool** pools);
HOST_API BOOL KSDBMediaPoolExists(KSDBSession* session, const char* name);
// Creates or updates a pool. A Gfs pool is named with or without its "_DLY".
HOST_API WORD KSDBCreateMediaPool(KSDBSession* session, const char* name, MediaPoolKind kind, WORD parameter1,
                                  WORD parameter2, WORD parameter3);

struct KSDBMediaRequest {
    char name[24];
    DWORD randomId;
    DWORD sequence;
};
static_assert(sizeof(KSDBMediaRequest) == 32);

struct KSDBMediaReply {
    KSDBTape tape;  // its serial number may be set by the caller; its pool name is the medium's history text
    DWORD found;
};
static_assert(sizeof(KSDBMediaReply) == 204);

struct KSDBMediaReplies {
    DWORD count;
    KSDBMediaReply* replies;
};

HOST_API WORD KSDBGetMediaHistory(KSDBSession* session, DWORD count, const KSDBMediaRequest* requests,
                                  KSDBMediaReplies* replies);

// 1 when the server cannot back up its own catalog.
HOST_API int KSDBIsCatalogBackupUnavailable(const char* server);

enum class MessageKind : DWORD { None = 0, Mailbox = 117, MessageFolder = 118, Message = 119 };

struct KSDBAgentExtension {
    BYTE reserved0[56];
    DWORD flags;
    BYTE reserved60[4];
};
static_assert(sizeof(KSDBAgentExtension) == 64);

// The catalog's record of an Exchange document-level object.
struct _tagKSDB_MsgRec {
    BYTE reserved0[12];
    MessageKind kind;
    BYTE reserved16[16];
    DWORD filterCount;
    void* filters;  // PackedFilter.h
    BYTE reserved40[28];
    KSDBAgentExtension* extension;
};
static_assert(offsetof(_tagKSDB_MsgRec, kind) == 12);
static_assert(offsetof(_tagKSDB_MsgRec, filterCount) == 32);
static_assert(offsetof(_tagKSDB_MsgRec, filters) == 36);
static_assert(offsetof(_tagKSDB_MsgRec, extension) == 68);
