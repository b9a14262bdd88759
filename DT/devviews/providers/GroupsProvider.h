#pragma once

#include <set>
#include <string>

#include "DT/devviews/providers/GroupDeviceTable.h"
#include "DT/devviews/providers/Provider.h"
#include "DT/platform/DMGroup.h"

// The device groups of one server, each with the media in its drives and slots, its RAID devices and its tape sets.
class CGroupsProvider final : public CDMProvider {
    DECLARE_DYNAMIC(CGroupsProvider)

public:
    explicit CGroupsProvider(const DMObjectKey& key);

    STDMETHODIMP EnumProperty(const CString* path, DWORD index, DMProperty* out, DWORD reserved) override;
    STDMETHODIMP GetProperty(const CString* name, DMProperty* out) override;

private:
    static const std::vector<PM_STRUCT> _pmEntries;
    static const Traits kTraits;
    static constexpr DWORD kGroupNode = 1;
    static constexpr DWORD kMemberNode = 2;

    struct GroupIndexEntry {
        CProviderNode* node;
        CDMGroup* group;
        // The slot last placed or found under the group; null before the first.
        CProviderNode* mark = nullptr;
    };

    // A shown slot of a page, and a group under which it belongs.
    struct GroupedSlot {
        size_t index;
        GroupIndexEntry* entry;
    };

    CString ItemText(const CDMObject& object) const override;
    bool HoldsOnlyFiles(const CDMObject& object) const override;
    bool IsGreyed(UINT command, const CDMObject& object) const override;
    bool SharesSlots() const { return m_link.Type() == ServerType::Unix; }

    // GroupsBuild.cpp
    void ForgetBuild() override;
    bool Build() override;
    bool LoadSharedSlots();
    bool BuildGroups();
    void AddGroup(WORD index, const _TSI_GROUP_INFO& record);
    void BuildGroupMembers(GroupIndexEntry& entry);
    void BuildRaidChangerGroup(GroupIndexEntry& entry);
    void AddRaidTapeSet(WORD id, DWORD index, GroupIndexEntry& entry, WORD type, const _TSI_RAID_DEVICE_INFO& raid);
    void AddDrive(WORD id, GroupIndexEntry& entry);
    void AddDriveMedia(WORD id, const DeviceRecord& device, GroupIndexEntry& entry);
    void AddRaidDevice(WORD id, GroupIndexEntry& entry);
    std::pair<CProviderNode*, bool> AddMember(GroupIndexEntry& entry, std::unique_ptr<CDMObject> member);
    void BuildChangerSlots();
    // On a Unix server the slots are those of the shared-slots configuration.
    void AddChangerSlots(WORD id);
    CDMMedia* AddSlot(const _TSI_SLOT_INFO_EX& slot, const CDMMedia::SlotPlace& place, GroupIndexEntry& entry);
    bool SelectSharedChanger(WORD id);
    std::vector<GroupedSlot> GroupSlots(SlotPage& page, int firstSlot, const DeviceRecord& changer);
    void FetchMediaHistory(std::span<CDMMedia* const> media);
    void ResetGroupMarks();

    // GroupsRefresh.cpp
    enum class SlotUpdate { Complete, Incomplete, SlotNotFound };
    void ListenForSlotUpdates() override;
    bool RefreshTree(WORD mode) override;
    bool RefreshInPlace();
    bool GroupCountChanged() const;
    bool UpdateChangers();
    SlotUpdate UpdateSlots(WORD id);
    SlotUpdate UpdateSlotsTimestamped(WORD id, CDMDevice& changer);
    SlotUpdate ApplyChangedSlots(WORD id, const DeviceRecord& changer, DWORD stamp);
    bool ApplyChangedPage(WORD id, const DeviceRecord& changer, SlotPage& page);
    void PassOverSlots(WORD id, int end);
    static CProviderNode* NextSlot(const GroupIndexEntry& entry, const CProviderNode* after, WORD changerId);
    static CProviderNode* FindSlot(const GroupIndexEntry& entry, WORD slotNo, WORD changerId);
    DMUpdate UpdateObjects();

    CDMSharedSlotsMapper m_sharedSlots;
    CGroupDeviceTable m_devices{m_link};
    std::map<std::string, GroupIndexEntry, std::less<>> m_groupIndex;
    DWORD m_groupCount = 0;
    // Changers with changes that no signal will announce (again).
    std::set<WORD> m_changersBehind;
};
