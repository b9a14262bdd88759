// The tape server interface, and the console's handles for it. Every call returns 0 for success.
#pragma once

#include "DT/platform/Api.h"
#include "DT/platform/TapeRecords.h"

// The console hands out a pointer to the handle; the interface takes the handle itself.
using TSIHANDLE = void*;

// The console's present handle of a server, null while its tape engine is not running.
HOST_API TSIHANDLE* ksGetTsiHandle(const char* server);
HOST_API TSIHANDLE* ksCreateTsiHandle(const char* server);
HOST_API void ksDestroyTsiHandle(const char* server);
HOST_API BOOL ksIsTapeSvrInitializing(const char* server);
// Whether a job of that type could use the group now. The names may hold wildcards.
HOST_API BOOL ksIsTapeDeviceGroupReady(const char* server, const char* group, const char* tape, WORD randomId,
                                       WORD sequence, WORD jobType);

HOST_API BOOL IsUnixTSIHandle(TSIHANDLE handle);
HOST_API BOOL IsValidUniTSIHandle(TSIHANDLE handle);

inline constexpr int kTsiGroupOffline = 232;
inline constexpr int kTsiGroupHasNoDevice = 247;
inline constexpr int kTsiNotSupported = 250;

HOST_API int ExtUniTSIGetNumberOfAdapters(TSIHANDLE handle, WORD* count, WORD* reserved);
HOST_API int TSIGetAdapterInfo2(TSIHANDLE handle, WORD id, _TSI_ADAPTER_INFO_EX* adapter);

// type is kDeviceTypeAny or kDeviceTypeChanger.
HOST_API int ExtUniTSIGetNumberOfDevices(TSIHANDLE handle, WORD* count, WORD* reserved, WORD type);
HOST_API int ExtUniTSIGetDeviceInfo(TSIHANDLE handle, WORD id, _TSI_DEVICE_INFO* device);
HOST_API int TSIGetDeviceInfo2(TSIHANDLE handle, WORD id, _TSI_DEVICE_INFO_EX* device);
HOST_API int ExtUniTSIGetDeviceStatus(TSIHANDLE handle, WORD id, _TSI_DEVICE_STATUS* status);
HOST_API int TSIGetTapeInfo2(TSIHANDLE handle, WORD id, _TSI_TAPE_INFO_EX* tape);

inline constexpr WORD kSlotsPerRequest = 100;
inline constexpr DWORD kSlotsChangedSinceStamp = 0x10000;

// count: at most kSlotsPerRequest going in, the number of records filled coming out.
HOST_API int TSIGetSlotRangeInfo2(TSIHANDLE handle, WORD changerId, WORD firstSlot, WORD* count, DWORD flags,
                                  _TSI_SLOT_INFO_EX* slots);

HOST_API int ExtUniTSIGetNumberOfGroups(TSIHANDLE handle, WORD* count, WORD* reserved);
HOST_API int ExtUniTSIGetGroupInfo(TSIHANDLE handle, WORD index, _TSI_GROUP_INFO* group);
HOST_API int TSIGetGroupDriveCount(TSIHANDLE handle, const char* group, DWORD* count);

HOST_API int TSIRAIDGetNumberOfDevices(TSIHANDLE handle, WORD* count, WORD* reserved, WORD type);
HOST_API int TSIRAIDGetDeviceInfo(TSIHANDLE handle, WORD id, _TSI_RAID_DEVICE_INFO* raid);
HOST_API int TSIRAIDGetDeviceInfo2(TSIHANDLE handle, WORD id, _TSI_RAID_DEVICE_INFO_EX* raid);
HOST_API int TSIRAIDGetTapeInfo(TSIHANDLE handle, WORD id, _TSI_RAID_TAPE_INFO* tape);
HOST_API int TSIRAIDChangerGetNoTapeSets(TSIHANDLE handle, WORD type, WORD id, DWORD* count, DWORD* reserved);
HOST_API int TSIRAIDChangerGetTapeSetInfo(TSIHANDLE handle, WORD type, WORD id, DWORD set, _TSI_TAPESET_INFO* info);

// Commands of TSIExecuteCommand, with their parameter and what the buffer holds.
inline constexpr DWORD kTsiCheckGroup = 200;     // In: the group's name.
inline constexpr DWORD kTsiCheckAnyGroup = 201;  // Both answer kTsiGroupOffline or kTsiGroupHasNoDevice.
inline constexpr DWORD kTsiMultiplexing = 5000;  // Parameter: one of the kMultiplex values.
inline constexpr DWORD kTsiDeviceText = 8500;    // Parameter: a device id. Out: a text.
inline constexpr DWORD kTsiUnregisterSlotUpdates = 9200;
inline constexpr DWORD kTsiDeviceNasInfo = 9502;  // Parameter: a device id. Out: the NAS flags at kNasFlagsOffset.
inline constexpr DWORD kTsiDeviceSharing = 9503;  // Out: a DWORD, not 0 when NAS devices are shared dynamically.

inline constexpr DWORD kMultiplexDescribeJob = 0;
inline constexpr DWORD kMultiplexEnable = 2;
inline constexpr DWORD kMultiplexSetStamp = 6;
inline constexpr DWORD kMultiplexCheckGroup = 8;  // In: the group's name. Succeeds for a group that can multiplex.

inline constexpr size_t kTsiCommandBufferSize = 4096;
inline constexpr size_t kNasFlagsOffset = 20;
inline constexpr DWORD kNasDeviceShared = 0x2;

// buffer has kTsiCommandBufferSize bytes; kTsiCheckGroup reads only the name.
HOST_API int TSIExecuteCommand(TSIHANDLE handle, DWORD command, DWORD parameter, void* buffer);

struct _TSI_SLOT_UPDATE {
    DWORD size;
    DWORD receiverId;
    DWORD reserved;
    DWORD result;
    DWORD status;
};

struct _TSI_SLOT_UPDATE_REQUEST {
    DWORD size;
    DWORD receiverId;
    int (*callback)(const _TSI_SLOT_UPDATE* update);
    DWORD reserved[2];
};
static_assert(sizeof(_TSI_SLOT_UPDATE_REQUEST) == 20);

// Good for one callback, which may come on any thread.
HOST_API int ExtUniTSIRegisterSlotUpdateCB(TSIHANDLE handle, DWORD reserved, const _TSI_SLOT_UPDATE_REQUEST* request);
