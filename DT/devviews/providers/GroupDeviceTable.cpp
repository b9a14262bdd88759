/*
 * Remembers the devices of a group tree by id and, for changers, which tape was last read in each
 * drive. SetDevice fills an entry, RefreshDriveTapes reads the tapes again, and FindMediaInDrive
 * compares a library medium with what was stored, so its answer is only as fresh as the last read.
 */
#include "DT/devviews/providers/GroupDeviceTable.h"

// Two showable tapes must agree in both ids and in name. Otherwise both must be blank and have
// equal ids, so a blank tape does not match one that is merely showable.
bool CDriveTapeRecord::Matches(const CDMMedia& media) const {
    const bool sameIds = GetRandomID() == media.GetRandomID() && GetSeqID() == media.GetSeqID();
    if (dmIsTapeShowable(tapeState) && dmIsTapeShowable(media.GetTapeState())) {
        return sameIds && media.GetName() == tape.name;
    }
    return sameIds && dmIsTapeBlank(tapeState) && dmIsTapeBlank(media.GetTapeState());
}

void CGroupDeviceTable::SetDevice(WORD id, const DeviceRecord* record) {
    // Cleared before anything is read, so each early return leaves the id listed without a device
    // and ChangerIds reports it again.
    GroupDeviceEntry& entry = m_entries[id] = {};
    if (!record) return;

    std::vector<CDriveTapeRecord> driveTapes;
    if (IsChangerType(record->type)) {
        for (const WORD drive : record->Drives()) {
            const auto tape = m_link.Need(ReadTape, drive);
            if (!tape) return;
            driveTapes.push_back({drive, *tape, *m_link.Need(ReadTapeFlags, drive)});
        }
    }
    // Filled only once every drive has answered; a partly read changer never gets a device.
    entry = {std::make_unique<CDMDevice>(*record, id, nullptr), std::move(driveTapes)};
}

CDMDevice* CGroupDeviceTable::GetDevice(WORD id) const {
    const auto entry = m_entries.find(id);
    return entry == m_entries.end() ? nullptr : entry->second.device.get();
}

std::vector<WORD> CGroupDeviceTable::ChangerIds() const {
    std::vector<WORD> ids;
    for (const auto& [id, entry] : m_entries) {
        if (!entry.device || IsChangerType(entry.device->GetDeviceType())) ids.push_back(id);
    }
    return ids;
}

void CGroupDeviceTable::RefreshDriveTapes() {
    if (!m_link.Handle()) {
        RemoveAll();
        return;
    }
    for (auto& [id, entry] : m_entries) {
        for (CDriveTapeRecord& drive : entry.driveTapes) {
            const auto tape = ReadTape(*m_link.Handle(), drive.driveId);
            // Stops at the first drive that does not answer; it and the drives after it keep their
            // earlier tapes.
            if (!tape) return;
            drive.tape = *tape;
            if (const auto state = ReadTapeFlags(*m_link.Handle(), drive.driveId)) drive.tapeState = *state;
        }
    }
}

bool CGroupDeviceTable::FindMediaInDrive(const CDMMedia& media) const {
    // The device id of a library medium is that of its changer, which is the key here, not the id
    // of a drive.
    const auto entry = m_entries.find(media.GetDevID());
    return media.IsInLibrary() && entry != m_entries.end() &&
           std::ranges::any_of(entry->second.driveTapes,
                               [&](const CDriveTapeRecord& drive) { return drive.Matches(media); });
}
