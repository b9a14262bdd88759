#pragma once

#include <optional>
#include <vector>

#include "DT/platform/JobRecord.h"
#include "DT/platform/TapeServer.h"
#include "framework/String.h"

// What the job window asks a tape server about the devices behind a destination. A destination is a device (its index
// is not 0), else a group; a name that is no group's stands for all devices. Whatever cannot be read counts as absent,
// and AllAnswered says afterwards whether anything could not be.
class TapeDevices {
public:
    struct Drives {
        CString ndmpDevice;  // the first NDMP drive
        bool optical = false;
    };

    explicit TapeDevices(TSIHANDLE handle) : m_handle(handle) {}

    Drives DrivesOf(DWORD deviceIndex, const CString& group) const;
    bool IsFileSystemDevice(DWORD deviceIndex, const CString& group) const;
    // An NDMP drive bears the name of the NAS server to which it is attached; empty when that server has none.
    CString NdmpDeviceOf(const CString& nasServer) const;

    bool SharesNasDevices() const;
    DWORD NasFlagsOfDevice(DWORD deviceId) const;
    DWORD NasFlagsOfGroup(CString group) const;

    // Nothing when the server could not list all its groups, and so may have one of that name.
    std::optional<bool> HasGroup(const CString& name) const;
    // False when the server says that the group (any of them, for "*") can never take a backup.
    bool IsGroupUsable(const CString& group) const;

    // For "*", whether any group can.
    bool CanMultiplex(const CString& group) const;
    bool AnnounceMultiplexing(DWORD stamp, const tagKSQJDATATRANSFER& header) const;

    // False when a question about devices, groups or NAS flags failed; a check's refusals are then no answer.
    bool AllAnswered() const { return m_unanswered == 0; }

private:
    using DeviceIds = std::vector<WORD>;

    std::optional<_TSI_DEVICE_INFO> Device(DWORD id) const;
    DeviceIds AllDevices() const;
    std::vector<_TSI_GROUP_INFO> Groups() const;
    std::optional<_TSI_GROUP_INFO> FindGroup(const CString& name) const;
    Drives ScanDrives(const DeviceIds& ids) const;
    CString NdmpDriveOfChanger(const _TSI_DEVICE_INFO& changer) const;
    DWORD NasFlagsOfMembers(const _TSI_GROUP_INFO& group) const;

    // Passes a read's result through, and remembers a failed one.
    int Read(int result) const;

    TSIHANDLE m_handle;
    mutable int m_unanswered = 0;
};
