#pragma once

// One server's entry in the site's "catalog": its tapes, their sessions, and what each session holds.

#include <map>
#include <string>
#include <vector>

#include "DT/platform/Catalog.h"

namespace host {

struct CatalogTape {
    TapeKey key{};
    CString serialNumber;
    CString pool;
    CString group;  // the device group that it is in; empty = not known
    CString location;
    DWORD movedTime = 0;          // when it went off site; 0 = it is on site
    std::vector<DWORD> sessions;  // the ids of their top objects
};

struct CatalogSession {
    size_t tape = 0;
    WORD number = 0;
    BYTE subSession = 0;
    DWORD time = 0;
    SessionMethod method = SessionMethod::Full;
    DWORD flags = 0;
    SourceKind source = SourceKind::Windows;
    CString machine;
    DWORD top = 0;  // the id of its volume, database agent or the like
    ULONGLONG bytes = 0;
    DWORD fileCount = 0;

    bool IsImage() const;
    // It holds everything, not only what changed since an earlier session.
    bool IsComplete() const { return method == SessionMethod::Full || method == SessionMethod::Database; }
};

// One backed-up version of a volume, folder, file, database or message.
struct CatalogObject {
    DWORD id = 0;  // from 1
    DWORD parent = 0;
    size_t session = 0;
    ItemType type = ItemType::None;
    CString name;
    CString displayName;
    CString path;    // "\\MACHINE\volume\folder\name"
    CString sender;  // of a message
    ULONGLONG size = 0;
    DWORD time = 0;
    std::vector<DWORD> children;
};

class Catalog : public KSDBSession {
public:
    // Null unless the session is open.
    static const Catalog* Of(const KSDBSession* session);

    const CatalogObject* Find(DWORD id) const;
    const CatalogObject& At(DWORD id) const { return objects.at(id - 1); }
    const CatalogSession& SessionOf(const CatalogObject& object) const { return sessions[object.session]; }
    const CatalogTape& TapeOf(const CatalogObject& object) const { return tapes[SessionOf(object).tape]; }
    const CatalogTape* FindTape(const char* name, DWORD randomId, DWORD sequence) const;

    // Every version of the object, the newest first.
    const std::vector<DWORD>& Versions(const CatalogObject& object) const;
    // The versions that together give the object as it was at this one, the newest first: back to a complete session.
    std::vector<DWORD> Chain(const CatalogObject& object) const;
    // The files and other end objects whose name and machine match these NamePatterns.
    std::vector<DWORD> Search(const CString& pattern, const CString& machinePattern) const;
    // The NAS servers whose NDMP sessions hold these objects, each once, in the order of the objects.
    std::vector<CString> NasServersOf(const std::vector<DWORD>& ids) const;

    std::string server;
    bool backupUnavailable = false;
    std::vector<KSDBMediaPool> sitePools;
    std::vector<CatalogTape> tapes;
    std::vector<CatalogSession> sessions;
    std::vector<CatalogObject> objects;
    std::map<std::string, std::vector<DWORD>> versionsByPath;
};

// Null for a server that the site lacks.
Catalog* FindCatalog(const char* server);

}  // namespace host
