#pragma once

// The directory-service loader, which knows the agents that have been discovered on the network, and the node
// browser's probe of a single machine. Every call returns 0 for success.

#include <cstddef>

#include "DT/platform/Api.h"
#include "framework/Win32.h"

struct _HOST_DATA_ITEM;

// The directory's classes of agent.
enum class AgentClass : DWORD { MacOsx = 5, Windows = 36, Desktop = 62, Unix = 86, Nas = 126, Image = 127 };

// Describes a product installed on this machine.
struct DirLoadLocalRecord {
    BYTE reserved0[12];
    signed char productKind;
    BYTE reserved13[39];
};
static_assert(sizeof(DirLoadLocalRecord) == 52);

// A discovered machine.
struct tagKSRecord {
    char name[40];    // it comes from the network and may lack its terminator
    DWORD ipAddress;  // in network byte order; 0 = none
};
static_assert(sizeof(tagKSRecord) == 44);

// The agent on a discovered machine.
struct tagKSProdRecord {
    BYTE reserved0[28];
    WORD version;  // major number in the high byte
    BYTE reserved30[2];
    BYTE subtype;
    BYTE reserved33[24];
    BYTE ipxAddress[10];  // 4 bytes of network, 6 of node; all 0 = none
    BYTE reserved67[5];
};
static_assert(sizeof(tagKSProdRecord) == 72);
static_assert(offsetof(tagKSProdRecord, version) == 28);
static_assert(offsetof(tagKSProdRecord, subtype) == 32);
static_assert(offsetof(tagKSProdRecord, ipxAddress) == 57);

HOST_API DWORD DirLoadInit(DWORD flags);
HOST_API DWORD DirLoadTerm();
HOST_API DWORD DirLoadGetRecord(DWORD productCode, DirLoadLocalRecord* record);
// `count` is the number of records of all classes.
HOST_API DWORD DirLoadOpenEnum(HANDLE* enumeration, DWORD* count);
// Reads the record of that class at `*position`, which the caller advances. ERROR_NO_MORE_ITEMS after the last.
HOST_API DWORD DirLoadNextRecord(HANDLE enumeration, const DWORD* position, AgentClass agentClass, tagKSRecord* machine,
                                 tagKSProdRecord* product);
HOST_API DWORD DirLoadCloseEnum(HANDLE enumeration);

// The low word of `*result` is the RemoteKind of the agent that answered; it is left alone when none did.
HOST_API DWORD UAProbeHostAgent(const _HOST_DATA_ITEM* host, int attempts, DWORD* result);
