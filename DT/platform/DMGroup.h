// The device object model: device groups.
#pragma once

#include "DT/platform/DMObject.h"

#include <map>
#include <vector>

inline constexpr DWORD kGroupBackupToDisk = 0x10000000;

class HOST_API CDMGroup : public CDMObject {
public:
    CDMGroup(const _TSI_GROUP_INFO& group, WORD index);

    // One of the kGroupOf values, and the same for the operator.
    WORD GetMemberKind() const { return m_group.kind; }
    CString GetGroupType() const;

    std::span<const WORD> GetMemberIds() const;
    WORD GetChangerMemberCount() const { return m_group.changerMemberCount; }
    WORD GetChangerId() const { return m_group.changerId; }
    WORD GetRaidChangerType() const { return m_group.raidChangerType; }
    void SetTapeSetCount(DWORD count) { m_tapeSetCount = count; }
    void AddFlags(DWORD flags) { m_flags |= flags; }
    // The member belongs to the provider's tree, and lives as long as the group.
    void AddMember(const CDMObject* member) { m_members.push_back(member); }

    DWORD GetTypeCode() const override;
    DMImage GetIDBitmap() const override;
    BOOL IsBackup2Disk() const override { return (m_flags & kGroupBackupToDisk) != 0; }
    Target GetTarget() const override;
    DMVariant GetField(DMField field) const override;

protected:
    DMUpdate Update(TSIHANDLE* handle, const CString& server, ServerType serverType) override;
    std::span<const DMField> GetColumns() const override;
    std::span<const DMPageSection> GetPage() const override;

private:
    _TSI_GROUP_INFO m_group;
    WORD m_index;
    DWORD m_flags = 0;
    DWORD m_tapeSetCount = 0;
    std::vector<const CDMObject*> m_members;
};

// On a Unix server a slot may belong to several groups. The mapper lists the pairs of slot and group.
class HOST_API CDMSharedSlotsMapper {
public:
    BOOL LoadConfiguration(TSIHANDLE handle);
    BOOL IsConfigurationLoaded() const { return m_loaded; }
    BOOL SetChanger(WORD changerId);
    // Starts a walk over the slots from first to last, both included.
    BOOL SetRange(int first, int last);
    BOOL GetNextAssociation(int* slot, CString* group);

private:
    using Associations = std::vector<std::pair<int, CString>>;

    bool m_loaded = false;
    std::map<WORD, Associations> m_changers;
    std::span<const Associations::value_type> m_changer;
    std::span<const Associations::value_type> m_range;
};
