#pragma once

// The console's preferences. Periods are in milliseconds.

#include "DT/platform/Api.h"
#include "framework/String.h"
#include "framework/Win32.h"

HOST_API BOOL ksIsToolTipLink();
HOST_API BOOL ksIsUseAgentOnLocalHostEnabled();
HOST_API BOOL ksGetUseSlotUpdateCB();

HOST_API DWORD ksGetJQSpeed();
HOST_API DWORD ksGetDMSpeed();
HOST_API DWORD ksGetAnimSpeed();
HOST_API void ksSetAnimSpeed(DWORD period);
HOST_API BOOL ksGetSaveAnimation();
HOST_API void ksSetSaveAnimation(BOOL on);

HOST_API BOOL ksIsTreeShowRemovable();
HOST_API BOOL ksIsTreeShowCDRom();
HOST_API BOOL ksIsTreeShowRegistry();
HOST_API BOOL ksGetShowFilesInDiskTree();

HOST_API BOOL ksGetShowWriteProtected();
HOST_API void ksSetShowWriteProtected(bool show);
// The text form of a DMFilterStruct.
HOST_API void ksGetDefaultLibraryFilter(CString& text);
HOST_API void ksSetDefaultLibraryFilter(const CString& text);

// The commands that open the managers which the console can start with.
enum ManagerId : UINT {
    kManagerBackup = 42002,
    kManagerRestore = 42003,
    kManagerJobQueue = 42143,
    kManagerDevices = 42006,
    kManagerCopy = 42007,
    kManagerCount = 42008,
};

enum class AutoStartMode { None, LastOpened, Fixed };
HOST_API AutoStartMode ksGetAutoStartManager();
HOST_API void ksSetAutoStartManager(AutoStartMode mode);
HOST_API UINT ksGetAutoStartManagerID();
HOST_API void ksSetAutoStartManagerID(UINT managerId);
HOST_API UINT ksGetAutoStartLastOpenManagerID();
HOST_API void ksSetAutoStartLastOpenManagerID(UINT managerId);
