#pragma once

// The option words of the database agents. Each travels with the job to its agent, so no bit can move. Decoding looks
// at, and encoding gives, only the bits that are named here.

#include "framework/Win32.h"

// A database with a transaction log.
struct LogOptionWord {
    static LogOptionWord Decode(DWORD word);
    DWORD Encode() const;

    enum Truncation { kTruncate, kKeep };
    BOOL database = FALSE;
    BOOL log = FALSE;
    int truncation = kTruncate;
};

struct InformixOptionWord {
    static InformixOptionWord Decode(DWORD word);
    DWORD Encode() const;

    int level = 0;  // 0 to 2
    BOOL currentLog = FALSE;
    BOOL salvageLogs = FALSE;
};

struct QuillbaseOptionWord {
    static QuillbaseOptionWord Decode(DWORD word);
    DWORD Encode() const;

    BOOL purgeJournals = FALSE;
    BOOL exclusive = FALSE;
    BOOL journalsOn = FALSE;
    BOOL journalsOff = FALSE;
    BOOL deleteOld = FALSE;
};

struct TandemOptionWord {
    static TandemOptionWord Decode(DWORD word);
    DWORD Encode() const;

    enum Access { kExclusive, kShared };
    BOOL audited = FALSE;
    BOOL partitions = FALSE;
    int access = kExclusive;
    BOOL openFiles = FALSE;  // with shared access only
};

// The low six bits of a remote database object's word.
struct RemoteObjectFlags {
    static constexpr DWORD kMask = 0x3F;

    static RemoteObjectFlags Decode(DWORD word);
    DWORD Encode() const;

    enum Product { kNoProduct, kTimeFinder, kArraySnapshot };
    int product = kNoProduct;
    int offline = 0;       // 0 or 1
    int mirrorMethod = 0;  // 0 to 2; for the time finder only
};
