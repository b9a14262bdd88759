#pragma once

// The nodes of a job and their sub-records. These layouts are stored in job scripts and read by the queue. Bytes named
// `reserved` belong to the tree library and are carried unchanged. Texts are heap copies (_strdup, free); arrays are
// global blocks (GlobalBlock.h).

#include <cstddef>
#include <span>

#include "DT/platform/BitFlags.h"
#include "framework/Win32.h"

struct SelectedItem;  // TreeItem.h; made with `new`

// The node types that the job module tells apart; the tree library has more.
enum class NodeType : WORD {
    NetWareTape = 0,
    RootedPath = 3,  // its sub-paths start with a separator of their own
    WindowsTape = 6,
    AgentDestination = 9,  // the job summary marks it as reached through an agent
    UnixTape = 0x18,
    Ndmp = 0x1C,
};

enum class NodeSubtype : WORD {
    NetWare = 4,
    Unix = 6,
    Windows = 8,
    Share = 9,
    FixedObjects = 10,  // its sub-records are never rearranged
};

enum class NodeKind : WORD { Disk = 0, Tape = 1, Agent = 2 };

enum class NodeFlag : DWORD { KeepObjectOrder = 0x10000000 };

// The object types that the job module tells apart; the tree library has more.
enum class ObjectType : WORD {
    MaskedOptionsA = 22,  // packaging strips some option flags from these two
    MaskedOptionsB = 31,
    Ordered = 36,  // fixes the order of all of the node's sub-records
};

constexpr DWORD kObjectPackagingFlags = 0xF0000000;  // the bits of an object's options that only packaging uses
constexpr int kMaxSourceOrder = 255;
constexpr WORD kNdmpSessionKind = 0x22;

// One volume, share or database of a source node, or the path of a disk destination.
struct tagKSDDISK {
    char* name;
    SelectedItem* selection;  // of a source: what is ticked in it
    BYTE reserved8[8];
    DWORD subPathCount;
    char** subPaths;  // malloc, free; the first text is the sub-path of a destination
    ObjectType objectType;
    WORD group;
    DWORD options;
    BYTE order;  // 1 to 255 within the node; 0 = none
    BYTE reserved33[19];
};
static_assert(sizeof(tagKSDDISK) == 52);
static_assert(offsetof(tagKSDDISK, subPaths) == 20);
static_assert(offsetof(tagKSDDISK, objectType) == 24);
static_assert(offsetof(tagKSDDISK, group) == 26);
static_assert(offsetof(tagKSDDISK, options) == 28);
static_assert(offsetof(tagKSDDISK, order) == 32);

// A device group and a medium in it.
struct tagKSDTAPE {
    char* groupName;  // "*" = any group
    char* tapeName;
    WORD randomId;
    BYTE reserved10[2];
    WORD sequence;
    WORD session;
    BYTE reserved16[8];
    WORD lastSession;  // in a backup destination: not 0 = a repeating job forgets `randomId`
    BYTE reserved26[22];
    WORD sessionKind;
    BYTE reserved50[2];
};
static_assert(sizeof(tagKSDTAPE) == 52);
static_assert(offsetof(tagKSDTAPE, tapeName) == 4);
static_assert(offsetof(tagKSDTAPE, randomId) == 8);
static_assert(offsetof(tagKSDTAPE, sequence) == 12);
static_assert(offsetof(tagKSDTAPE, session) == 14);
static_assert(offsetof(tagKSDTAPE, lastSession) == 24);
static_assert(offsetof(tagKSDTAPE, sessionKind) == 48);

enum class MediaFlag : DWORD { SessionRange = 0x10000000 };

// The long form of tagKSDTAPE: the sub-record of restore and tape-utility sources. The explorer reads the single record
// of a tape destination in this form too (for its pool), so that record is allocated at this size.
struct tagKSDMEDIA {
    tagKSDTAPE tape;
    BitFlags<MediaFlag> flags;
    char* sourceName;  // for NDMP the server, perhaps followed by " (remark)"
    BYTE reserved60[4];
    char* poolName;
    SelectedItem* selection;  // what is restored of the session; null = all
};
static_assert(sizeof(tagKSDMEDIA) == 72);
static_assert(offsetof(tagKSDMEDIA, flags) == 52);
static_assert(offsetof(tagKSDMEDIA, sourceName) == 56);
static_assert(offsetof(tagKSDMEDIA, poolName) == 64);

// One source machine or agent, or the destination.
struct tagKSNODE {
    NodeType type;
    NodeSubtype subtype;
    BYTE reserved4[4];
    char* name;
    SelectedItem* selection;  // the branch from the top of the tree down to the machine, with its settings
    BYTE reserved16[16];
    NodeKind kind;
    WORD group;  // 0 when the sub-records are spread over several groups
    DWORD subRecordCount;
    void* subRecords;  // tagKSDDISK, tagKSDTAPE or tagKSDMEDIA, by what the node stands for
    BYTE reserved44[12];
    BitFlags<NodeFlag> flags;
    BYTE reserved60[30];
    WORD order;  // 1 to 255; 0 = none
    BYTE reserved92[8];

    template <class Record>
    std::span<Record> SubRecords() const {
        return {static_cast<Record*>(subRecords), subRecords ? subRecordCount : 0};
    }
    std::span<tagKSDDISK> Disks() const { return SubRecords<tagKSDDISK>(); }
    std::span<tagKSDMEDIA> Media() const { return SubRecords<tagKSDMEDIA>(); }
    tagKSDTAPE* FirstTape() const { return subRecordCount ? static_cast<tagKSDTAPE*>(subRecords) : nullptr; }
};
static_assert(sizeof(tagKSNODE) == 100);
static_assert(offsetof(tagKSNODE, subtype) == 2);
static_assert(offsetof(tagKSNODE, name) == 8);
static_assert(offsetof(tagKSNODE, kind) == 32);
static_assert(offsetof(tagKSNODE, group) == 34);
static_assert(offsetof(tagKSNODE, subRecordCount) == 36);
static_assert(offsetof(tagKSNODE, subRecords) == 40);
static_assert(offsetof(tagKSNODE, flags) == 56);
static_assert(offsetof(tagKSNODE, order) == 90);
