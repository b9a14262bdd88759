#pragma once

#include <map>

#include "DT/devviews/providers/TapeServerLink.h"
#include "DT/platform/DMDevices.h"

// The tape in one drive of a changer.
struct CDriveTapeRecord {
    bool Matches(const CDMMedia& media) const;
    CString GetRandomID() const { return dmGetRandomID(tapeState, tape.randomId); }
    CString GetSeqID() const { return dmGetSequenceID(tapeState, tape.sequence); }

    WORD driveId = 0;
    _TSI_TAPE_INFO_EX tape{};
    DWORD tapeState = 0;
};

// The devices that a group tree refers to, and for each changer the tapes in its drives.
class CGroupDeviceTable {
public:
    explicit CGroupDeviceTable(CTapeServerLink& link) : m_link(link) {}

    // Without a record, or when a drive cannot be read, the id is listed but has no device.
    void SetDevice(WORD id, const DeviceRecord* record);
    CDMDevice* GetDevice(WORD id) const;
    void RemoveAll() { m_entries.clear(); }

    // The changers, and the ids without a device: those stand for changers that are still to be read.
    std::vector<WORD> ChangerIds() const;

    void RefreshDriveTapes();
    bool FindMediaInDrive(const CDMMedia& media) const;

private:
    struct GroupDeviceEntry {
        std::unique_ptr<CDMDevice> device;
        std::vector<CDriveTapeRecord> driveTapes;
    };

    CTapeServerLink& m_link;
    std::map<WORD, GroupDeviceEntry> m_entries;
};
