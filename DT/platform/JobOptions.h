#pragma once

// The two option records that hang from the job header. Both are zero-filled heap blocks (calloc, free); their texts
// are heap copies. Bytes named `reserved` are carried unchanged.

#include <cstddef>

#include "DT/platform/BitFlags.h"
#include "framework/Win32.h"

enum class VirusScanFlag : DWORD { Thorough = 0x1 };
enum class VirusScanMode : DWORD { FirstChoice = 0x1, SecondChoice = 0x2 };  // any bit set = scanning is on
enum class AuxFlag : DWORD { RotationValues = 0x2 };
enum class UnixLogFlag : WORD { ReportErrors = 0x8, ReportWarnings = 0x10 };

struct VirusScanOptions {
    DWORD action;
    BitFlags<VirusScanFlag> flags;
    BitFlags<VirusScanMode> mode;
    DWORD spare;  // cleared with the others
};

struct tagDTOPTIONAUX {
    VirusScanOptions virusScan;
    WORD rotationValue1;
    WORD rotationValue2;
    DWORD groomFilterCount;
    void* groomFilters;  // PackedFilter.h
    BitFlags<AuxFlag> flags;
    BYTE reserved32[10];
    BitFlags<UnixLogFlag> unixLogFlags;
    BYTE reserved44[20];
};
static_assert(sizeof(tagDTOPTIONAUX) == 64);
static_assert(offsetof(tagDTOPTIONAUX, virusScan.flags) == 4);
static_assert(offsetof(tagDTOPTIONAUX, virusScan.mode) == 8);
static_assert(offsetof(tagDTOPTIONAUX, rotationValue1) == 16);
static_assert(offsetof(tagDTOPTIONAUX, rotationValue2) == 18);
static_assert(offsetof(tagDTOPTIONAUX, groomFilterCount) == 20);
static_assert(offsetof(tagDTOPTIONAUX, groomFilters) == 24);
static_assert(offsetof(tagDTOPTIONAUX, flags) == 28);
static_assert(offsetof(tagDTOPTIONAUX, unixLogFlags) == 42);

enum class StreamMode : DWORD { Unset = 0, GroupDriveCount = 3 };

constexpr DWORD kMaxStreams = 64;

enum class PrePostFlag : DWORD {
    // When the post-job command is left out.
    NoPostIfFailed = 0x100,
    NoPostIfIncomplete = 0x200,
    NoPostIfComplete = 0x400,
    // What the pre-job command's exit code does.
    ExitSkipsDelay = 0x1000,
    ExitSkipsJob = 0x2000,
    ExitSkipsPost = 0x4000,
};

enum class OptionFlag : DWORD {
    // These need a named device group; packaging clears the first three for the any-group.
    NamedGroupOption1 = 0x1,
    NamedGroupOption2 = 0x2,
    NamedGroupOption3 = 0x4,
    NamedGroupOption4 = 0x8,
    TraverseMountPoints = 0x10,
    MountPointsWithVolume = 0x20,
    Windows2000OptionC = 0x40,
    ParallelStreams = 0x400,
    UseShadowCopy = 0x10000,
    ShadowCopyFallBack = 0x20000,
    ExcludeIncludedFiles = 0x40000,
    ExcludeExcludedFiles = 0x80000,
    StopIfShadowCopyFails = 0x100000,
    Multiplexing = 0x200000,
    MultistreamAlert = 0x2000000,
    Windows2000OptionD = 0x4000000,
    Windows2000OptionE = 0x8000000,
};

struct tagDTOPTIONEX {
    StreamMode streamMode;
    WORD sourceGroupCount;
    WORD streamCount;
    BYTE reserved8[28];
    BitFlags<PrePostFlag> prePostFlags;
    BYTE reserved40[4];
    tagDTOPTIONAUX* aux;
    DWORD multiplexStamp;  // a tick count that names the multiplexing session
    DWORD multiplexChunkSize;
    DWORD multiplexBufferSize;
    DWORD multiplexState;  // 0 for a new job
    WORD multiplexStreams;
    BYTE reserved66[2];
    char* runAsUser;
    char* runAsPassword;
    DWORD windows2000Choice;
    DWORD windows2000Count;
    char* exitCodeText;
    DWORD exitCodeOperator;  // the operator list's index + 1
    BYTE reserved92[412];
    BitFlags<OptionFlag> flags;
    BYTE reserved508[4];
};
static_assert(sizeof(tagDTOPTIONEX) == 512);
static_assert(offsetof(tagDTOPTIONEX, sourceGroupCount) == 4);
static_assert(offsetof(tagDTOPTIONEX, streamCount) == 6);
static_assert(offsetof(tagDTOPTIONEX, prePostFlags) == 36);
static_assert(offsetof(tagDTOPTIONEX, aux) == 44);
static_assert(offsetof(tagDTOPTIONEX, multiplexStamp) == 48);
static_assert(offsetof(tagDTOPTIONEX, multiplexChunkSize) == 52);
static_assert(offsetof(tagDTOPTIONEX, multiplexBufferSize) == 56);
static_assert(offsetof(tagDTOPTIONEX, multiplexState) == 60);
static_assert(offsetof(tagDTOPTIONEX, multiplexStreams) == 64);
static_assert(offsetof(tagDTOPTIONEX, runAsUser) == 68);
static_assert(offsetof(tagDTOPTIONEX, runAsPassword) == 72);
static_assert(offsetof(tagDTOPTIONEX, windows2000Choice) == 76);
static_assert(offsetof(tagDTOPTIONEX, windows2000Count) == 80);
static_assert(offsetof(tagDTOPTIONEX, exitCodeText) == 84);
static_assert(offsetof(tagDTOPTIONEX, exitCodeOperator) == 88);
static_assert(offsetof(tagDTOPTIONEX, flags) == 504);
