// The build of the group tree. What cannot be read is left out, and the link remembers the gap.

#include "DT/devviews/providers/GroupsProvider.h"

namespace {

// The limit itself still counts as fast: 1000 slots do not mark the provider slow, 1001 do.
constexpr int kMostSlotsOfFastChanger = 1000;

}  // namespace

// The index holds plain pointers to nodes and groups that m_nodes owns, so it must not outlive the
// tree. The nodes themselves are not cleared here.
void CGroupsProvider::ForgetBuild() {
    m_devices.RemoveAll();
    m_groupIndex.clear();
    m_changersBehind.clear();
    m_groupCount = 0;
}

// The shared-slot map has to be loaded before the groups, because GroupSlots takes the slots'
// groups from it. If that fails, no group is read.
bool CGroupsProvider::Build() {
    if (SharesSlots() && !LoadSharedSlots()) return false;
    return BuildGroups();
}

// Unreadable groups are skipped: with a count of 3 and one failed read, two groups are built and
// the result is still true. It is false when the count cannot be read or no group could be.
bool CGroupsProvider::BuildGroups() {
    const auto count = m_link.Need(ReadGroupCount);
    if (!count) return false;

    for (WORD index = 0; index < *count; ++index) {
        if (const auto record = m_link.Need(ReadGroup, index)) {
            AddGroup(index, *record);
            ++m_groupCount;
        }
    }
    BuildChangerSlots();
    ResetGroupMarks();
    return m_groupCount > 0;
}

void CGroupsProvider::BuildChangerSlots() {
    // Loops over a copy of the ids, so AddChangerSlots may replace table entries meanwhile.
    for (const WORD id : m_devices.ChangerIds()) AddChangerSlots(id);
}

bool CGroupsProvider::LoadSharedSlots() {
    const auto load = [this](TSIHANDLE handle) { return m_sharedSlots.LoadConfiguration(handle) != FALSE; };
    if (load(*m_link.Handle())) return true;
    // Leaves the same load with the link as the test for this gap. It captures this provider, so
    // the gap must not outlive it.
    m_link.AddGap(load);
    return false;
}

void CGroupsProvider::AddGroup(WORD index, const _TSI_GROUP_INFO& record) {
    auto object = std::make_unique<CDMGroup>(record, index);
    // Taken before the object moves into the node, which owns it from then on.
    CDMGroup* group = object.get();
    const CString name = group->GetName();
    const auto [node, added] = m_nodes.InsertSorted(m_nodes.Root(), {kGroupNode, name, name, std::move(object)});
    // A second group of the same name is dropped together with its members, and the first keeps
    // the index entry.
    if (!added) return;

    GroupIndexEntry& entry = m_groupIndex[name.GetString()] = {node, group};
    if (record.kind == kGroupOfRaidChanger) {
        BuildRaidChangerGroup(entry);
    } else {
        BuildGroupMembers(entry);
    }
}

// Drives and RAID devices are read at once. A changer is only listed, by a null record that leaves
// its id without a device. Several groups on one changer share that entry, so its slots are read
// once.
void CGroupsProvider::BuildGroupMembers(GroupIndexEntry& entry) {
    const CDMGroup& group = *entry.group;
    if (group.GetMemberKind() == kGroupOfDrives) {
        for (const WORD id : group.GetMemberIds()) AddDrive(id, entry);
    } else if (group.GetMemberKind() == kGroupOfRaid) {
        for (const WORD id : group.GetMemberIds()) AddRaidDevice(id, entry);
    } else if (group.GetMemberKind() == kGroupOfChanger && group.GetChangerMemberCount() != 0) {
        // Its slots may belong to any group, so they wait until all groups are there.
        m_devices.SetDevice(group.GetChangerId(), nullptr);
    }
}

void CGroupsProvider::BuildRaidChangerGroup(GroupIndexEntry& entry) {
    const WORD type = entry.group->GetRaidChangerType();
    const WORD id = entry.group->GetChangerId();
    const auto count = m_link.Need(ReadTapeSetCount, type, id);
    if (!count) return;
    entry.group->SetTapeSetCount(*count);

    _TSI_RAID_DEVICE_INFO raid{};
    // Only this type has a record of its own to read; for the others the tape sets get the zeroed
    // one.
    if (type == kRaidOfChangers) raid = *m_link.Need(ReadRaidOfChangers, id, kRaidRequestChanger);
    for (DWORD index = 0; index < *count; ++index) AddRaidTapeSet(id, index, entry, type, raid);
}

void CGroupsProvider::AddRaidTapeSet(WORD id, DWORD index, GroupIndexEntry& entry, WORD type,
                                     const _TSI_RAID_DEVICE_INFO& raid) {
    // A set that cannot be read is left out, and the others keep their own index.
    if (const auto set = m_link.Need(ReadTapeSet, type, id, index)) {
        AddMember(entry, std::make_unique<CDMTapeSet>(*set, index, id, type, raid));
    }
}

void CGroupsProvider::AddDrive(WORD id, GroupIndexEntry& entry) {
    const auto device = m_link.Need(ReadDevice, id);
    if (!device) return;
    // Done before the test for hidden, so that even a hidden drive tells the kind of server.
    SetServerKind(device->flags);
    if (device->flags & kDeviceHidden) return;
    m_devices.SetDevice(id, &*device);
    AddDriveMedia(id, *device, entry);
}

void CGroupsProvider::AddDriveMedia(WORD id, const DeviceRecord& device, GroupIndexEntry& entry) {
    // Comes before the tape is read, so the group is flagged for backup to disk even if the drive
    // gives no tape.
    if (m_link.Type() != ServerType::Unix) {
        const auto adapter = m_link.Need(ReadAdapter, device.adapterId);
        if (adapter && CDMAdapter(*adapter, device.adapterId).IsBackup2Disk())
            entry.group->AddFlags(kGroupBackupToDisk);
    }
    const auto tape = m_link.Need(ReadTape, id);
    if (!tape) return;

    auto media = std::make_unique<CDMMedia>(*tape, *m_link.Need(ReadTapeFlags, id), id, device.type);
    media->SetHostType(m_link.Type());
    media->GetMediaHistory(m_link.Server(), m_link.Type());
    media->SetGroup(entry.group);
    // The medium is complete before it is handed over, because AddMember takes its names for the
    // node and may destroy it as a duplicate.
    const auto [node, added] = AddMember(entry, std::move(media));
    if (added) return;

    // Another drive of the group holds a tape of this name and stands for both, until either gets another tape.
    for (const WORD drive : {id, node->Object().GetDevID()}) {
        // The name is copied, since the check runs after this method has returned. With drives 3
        // and 5 both holding "A", a change to "B" in drive 5 makes its check true; a drive that
        // cannot be read gives false.
        m_link.AddGap([drive, name = CString(tape->name)](TSIHANDLE handle) {
            const auto now = ReadTape(handle, drive);
            return now && name != now->name;
        });
    }
}

void CGroupsProvider::AddRaidDevice(WORD id, GroupIndexEntry& entry) {
    const auto raid = m_link.Need(ReadRaid, id);
    if (!raid) return;
    // The device is added only when both the RAID record and its tape could be read.
    if (const auto tape = m_link.Need(ReadRaidTape, id))
        AddMember(entry, std::make_unique<CDMRaidDev>(*raid, id, *tape));
}

// Braces evaluate from left to right, so both names are taken before the move empties the pointer.
// The group learns of the object only if the tree kept it; for a duplicate name the pair holds the
// existing node and false.
std::pair<CProviderNode*, bool> CGroupsProvider::AddMember(GroupIndexEntry& entry, std::unique_ptr<CDMObject> member) {
    const auto [node, added] =
        m_nodes.InsertSorted(*entry.node, {kMemberNode, member->GetName(), member->GetFullName(), std::move(member)});
    if (added) entry.group->AddMember(&node->Object());
    return {node, added};
}

void CGroupsProvider::AddChangerSlots(WORD id) {
    // Leaves before the device is read, so the id stays in the table without one.
    if (SharesSlots() && !SelectSharedChanger(id)) return;
    const auto changer = m_link.Need(ReadDevice, id);
    if (!changer) return;
    SetServerKind(changer->flags);
    m_devices.SetDevice(id, &*changer);
    if (SharesSlots() || changer->slotCount > kMostSlotsOfFastChanger) m_slow = true;
    // The device can still be missing after SetDevice, when a drive of the changer did not answer.
    // The slots are added all the same.
    if (CDMDevice* device = m_devices.GetDevice(id); device && !SharesSlots()) {
        device->SetTimeStamp(dmGetTETimeStamp(m_link.Handle(), m_link.Type(), TRUE));
    }

    for (const SlotRange range : SlotRange::Covering(changer->slotCount)) {
        SlotPage page = m_link.Need(ReadSlots, id, range).record;
        // Runs parallel to the page; slots that are hidden or belong to no known group keep a null
        // pointer.
        std::vector<CDMMedia*> media(page.size());
        for (const auto [index, entry] : GroupSlots(page, range.first, *changer)) {
            // The index counts within the page: index 3 in a range that begins at 50 gives 53,
            // which is then converted for the changer type.
            const int slotNo = dmGetDMSlotNo(range.first + static_cast<int>(index), changer->changerType);
            media[index] = AddSlot(page[index],
                                   {id, changer->mediaFlags, slotNo, changer->changerType, changer->slotCount}, *entry);
        }
        FetchMediaHistory(media);
    }
}

CDMMedia* CGroupsProvider::AddSlot(const _TSI_SLOT_INFO_EX& slot, const CDMMedia::SlotPlace& place,
                                   GroupIndexEntry& entry) {
    auto object = std::make_unique<CDMMedia>(slot.tape, slot.flags, place);
    CDMMedia* media = object.get();
    media->SetHostType(m_link.Type());
    media->SetGroup(entry.group);
    media->SetRecordSlotNo(slot.slotNo);
    // Fetched here only for shared slots; all others get their history by the page after the loop.
    if (SharesSlots()) media->GetMediaHistory(m_link.Server(), m_link.Type());
    entry.group->AddMember(media);
    LogSlot(*media, slot);
    // Each slot goes after the last one added to the same group, so slots keep the order in which
    // they were read instead of being sorted by name. The mark is kept per group, so slots of
    // different groups may alternate.
    entry.mark = &m_nodes.InsertAfter(*entry.node, entry.mark,
                                      {kMemberNode, media->GetName(), media->GetFullName(), std::move(object)});
    return media;
}

bool CGroupsProvider::SelectSharedChanger(WORD id) {
    // SetChanger also selects the changer for the SetRange and GetNextAssociation calls that
    // follow in GroupSlots.
    return m_sharedSlots.IsConfigurationLoaded() && m_sharedSlots.SetChanger(id);
}

// On a Unix server the shared-slot map names the groups, on NetWare the changer's name, elsewhere each slot.
std::vector<CGroupsProvider::GroupedSlot> CGroupsProvider::GroupSlots(SlotPage& page, int firstSlot,
                                                                      const DeviceRecord& changer) {
    // Each result pairs an index in the page with a pointer into m_groupIndex, which must not
    // change while the list is in use.
    std::vector<GroupedSlot> slots;
    const auto add = [&](size_t index, std::string_view group) {
        const auto entry = m_groupIndex.find(group);
        // A slot is left out if it is hidden or if its group was not built.
        if ((page[index].flags & kSlotHidden) == 0 && entry != m_groupIndex.end())
            slots.push_back({index, &entry->second});
    };

    if (!SharesSlots()) {
        for (size_t index = 0; index < page.size(); ++index) {
            add(index, m_link.Type() == ServerType::NetWare ? changer.name : page[index].group);
        }
    } else if (!page.empty() && m_sharedSlots.SetRange(firstSlot, firstSlot + static_cast<int>(page.size()) - 1)) {
        // SetRange takes an inclusive end: 20 slots from 21 give 21 to 40.
        int slot = 0;
        for (CString group; m_sharedSlots.GetNextAssociation(&slot, &group);) {
            const auto index = static_cast<size_t>(slot - firstSlot);
            // One test covers both sides, because a slot below the range wraps to a huge unsigned
            // index: slot 20 with firstSlot 21 gives -1 before the cast.
            if (index >= page.size()) continue;
            // Written back into the page, because AddSlot later passes this same record to
            // LogSlot.
            CopyText(page[index].group, group);
            add(index, group.GetString());
        }
    }
    return slots;
}

// The media of a Unix server ask the catalog one by one.
void CGroupsProvider::FetchMediaHistory(std::span<CDMMedia* const> media) {
    if (!SharesSlots()) m_link.FetchMediaHistory(media);
}

// The marks only serve the order within one build. Clearing them keeps a later insertion from
// being placed after a node of this one.
void CGroupsProvider::ResetGroupMarks() {
    for (auto& [name, entry] : m_groupIndex) entry.mark = nullptr;
}
