#pragma once

// The job header, and through its includes the whole job record. The layout is stored in job scripts and templates and
// read by the queue. Bytes named `reserved` belong to other libraries and are carried unchanged. Texts are heap copies
// (_strdup, free) and may be null; times are seconds since 1970.

#include <cstddef>
#include <span>

#include "DT/platform/BitFlags.h"
#include "DT/platform/GlobalBlock.h"
#include "DT/platform/JobKinds.h"
#include "DT/platform/JobNode.h"
#include "DT/platform/JobOptions.h"
#include "DT/platform/PackedFilter.h"
#include "DT/platform/ServerType.h"

constexpr int kMaxJobDescription = 40;

enum class RepeatMethod : WORD {
    Custom = 0,
    EveryInterval = 1,
    DaysOfWeek = 2,
    WeeksOfMonth = 3,
    DayOfMonth = 4,
    Once = 0xFFFF,
};

enum class RetryFlag : DWORD { Immediately = 0x1, AfterJob = 0x2 };
enum class RunAtFlag : DWORD { On = 0x1 };

enum class JobFlag : DWORD {
    UnixOperation1 = 0x1,
    NetWareAlertLog = 0x8,
    LogAll = 0x10,
    LogNothing = 0x40,
    Multistreaming = 0x800,  // the sources are grouped, one stream for each group
    UnixExitCodeRules = 0x8000,
    DeleteAfterBackup = 0x10000,
    MirrorDestination = 0x20000,
    DeleteAfterCopy = 0x40000,  // also an option of the Unix operation pages
    UnixOperation2 = 0x200000,
    OriginalLocation = 0x20000000,
};

// A day on which a repeating job deviates from its rule.
struct ScheduleException {
    DWORD date;
    WORD value;
    BYTE kind;  // 0, 1, 3, 4 or 8
    BYTE padding;
    DWORD time;  // 0 = none
};
static_assert(sizeof(ScheduleException) == 12);
static_assert(offsetof(ScheduleException, kind) == 6);
static_assert(offsetof(ScheduleException, time) == 8);

struct tagKSQJDATATRANSFER {
    BYTE reserved0[4];
    QueueJobType jobType;
    BYTE reserved6[2];
    WORD hold;
    BYTE reserved10[2];
    DWORD nodeCount;
    tagKSNODE* nodes;
    BYTE reserved20[4];
    tagKSNODE* destination;
    char* user;
    char* logFile;
    char* description;
    char* preCommand;
    char* postCommand;
    WORD commandDelay;
    WORD backupMethod;
    BYTE reserved52[4];
    DWORD executeTime;
    DWORD startTime;  // 0 = run now
    WORD repeatValues[5];
    BYTE reserved74[14];
    RepeatMethod repeatMethod;
    WORD exceptionCount;
    ScheduleException* exceptions;  // malloc, free
    DWORD runAtTime;
    BYTE reserved100[4];
    BitFlags<RetryFlag> retryFlags;
    DWORD retryMode;
    WORD retryCount;
    WORD retryInterval;
    BYTE reserved116[20];
    char* unixUser;
    char* unixPassword;
    BYTE reserved144[8];
    tagDTOPTIONEX* options;
    char* mailUser;
    char* mailHost;
    BYTE reserved164[20];
    char* printer;
    BYTE reserved188[8];
    char* rotationPool;
    BYTE reserved200[10];
    WORD rotationValue1;
    DWORD rotationValue2;
    WORD poolParameter3;
    WORD poolParameter2;
    WORD poolParameter1;
    BYTE reserved222[14];
    BitFlags<RunAtFlag> runAtFlags;
    BYTE reserved240[4];
    char* rotationName;
    void* rotationBlock;  // malloc, free
    BYTE reserved252[4];
    BitFlags<JobFlag> flags;
    char* server;
    DWORD filterCount;
    void* filters;  // PackedFilter.h
    char* domain;
    char* password;
    char* alerts;  // starts with its own length as a DWORD; malloc, free
    WORD exitCode;
    BYTE serverType;
    BYTE reserved287[5];

    std::span<tagKSNODE> Nodes() const { return {nodes, nodes ? nodeCount : 0}; }
    ServerType GetServerType() const { return static_cast<ServerType>(serverType); }
    void SetServerType(ServerType type) { serverType = static_cast<BYTE>(type); }
};
static_assert(sizeof(tagKSQJDATATRANSFER) == 292);
static_assert(offsetof(tagKSQJDATATRANSFER, jobType) == 4);
static_assert(offsetof(tagKSQJDATATRANSFER, hold) == 8);
static_assert(offsetof(tagKSQJDATATRANSFER, nodeCount) == 12);
static_assert(offsetof(tagKSQJDATATRANSFER, nodes) == 16);
static_assert(offsetof(tagKSQJDATATRANSFER, destination) == 24);
static_assert(offsetof(tagKSQJDATATRANSFER, user) == 28);
static_assert(offsetof(tagKSQJDATATRANSFER, logFile) == 32);
static_assert(offsetof(tagKSQJDATATRANSFER, description) == 36);
static_assert(offsetof(tagKSQJDATATRANSFER, preCommand) == 40);
static_assert(offsetof(tagKSQJDATATRANSFER, postCommand) == 44);
static_assert(offsetof(tagKSQJDATATRANSFER, commandDelay) == 48);
static_assert(offsetof(tagKSQJDATATRANSFER, backupMethod) == 50);
static_assert(offsetof(tagKSQJDATATRANSFER, executeTime) == 56);
static_assert(offsetof(tagKSQJDATATRANSFER, startTime) == 60);
static_assert(offsetof(tagKSQJDATATRANSFER, repeatValues) == 64);
static_assert(offsetof(tagKSQJDATATRANSFER, repeatMethod) == 88);
static_assert(offsetof(tagKSQJDATATRANSFER, exceptionCount) == 90);
static_assert(offsetof(tagKSQJDATATRANSFER, exceptions) == 92);
static_assert(offsetof(tagKSQJDATATRANSFER, runAtTime) == 96);
static_assert(offsetof(tagKSQJDATATRANSFER, retryFlags) == 104);
static_assert(offsetof(tagKSQJDATATRANSFER, retryMode) == 108);
static_assert(offsetof(tagKSQJDATATRANSFER, retryCount) == 112);
static_assert(offsetof(tagKSQJDATATRANSFER, retryInterval) == 114);
static_assert(offsetof(tagKSQJDATATRANSFER, unixUser) == 136);
static_assert(offsetof(tagKSQJDATATRANSFER, unixPassword) == 140);
static_assert(offsetof(tagKSQJDATATRANSFER, options) == 152);
static_assert(offsetof(tagKSQJDATATRANSFER, mailUser) == 156);
static_assert(offsetof(tagKSQJDATATRANSFER, mailHost) == 160);
static_assert(offsetof(tagKSQJDATATRANSFER, printer) == 184);
static_assert(offsetof(tagKSQJDATATRANSFER, rotationPool) == 196);
static_assert(offsetof(tagKSQJDATATRANSFER, rotationValue1) == 210);
static_assert(offsetof(tagKSQJDATATRANSFER, rotationValue2) == 212);
static_assert(offsetof(tagKSQJDATATRANSFER, poolParameter3) == 216);
static_assert(offsetof(tagKSQJDATATRANSFER, poolParameter2) == 218);
static_assert(offsetof(tagKSQJDATATRANSFER, poolParameter1) == 220);
static_assert(offsetof(tagKSQJDATATRANSFER, runAtFlags) == 236);
static_assert(offsetof(tagKSQJDATATRANSFER, rotationName) == 244);
static_assert(offsetof(tagKSQJDATATRANSFER, rotationBlock) == 248);
static_assert(offsetof(tagKSQJDATATRANSFER, flags) == 256);
static_assert(offsetof(tagKSQJDATATRANSFER, server) == 260);
static_assert(offsetof(tagKSQJDATATRANSFER, filterCount) == 264);
static_assert(offsetof(tagKSQJDATATRANSFER, filters) == 268);
static_assert(offsetof(tagKSQJDATATRANSFER, domain) == 272);
static_assert(offsetof(tagKSQJDATATRANSFER, password) == 276);
static_assert(offsetof(tagKSQJDATATRANSFER, alerts) == 280);
static_assert(offsetof(tagKSQJDATATRANSFER, exitCode) == 284);
static_assert(offsetof(tagKSQJDATATRANSFER, serverType) == 286);
