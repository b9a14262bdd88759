// The device object model: media, and the things that stand for media.
#pragma once

#include "DT/platform/DMObject.h"

#include <memory>
#include <vector>

class CDMChgDev;
class CDMDevice;
class CDMGroup;
struct KSDBMediaReply;
struct KSDBMediaRequest;

// The base of all objects that describe one tape, or one set of tapes written as one.
class HOST_API CDMTapeHolder : public CDMObject {
public:
    const _TSI_TAPE_INFO_EX& GetTape() const { return m_tape; }
    DWORD GetTapeState() const { return m_flags; }

    CString GetMediaName() const;
    CString GetSeqID() const;
    CString GetRandomID() const;
    CString GetSerialNo() const;
    CString GetWriteProtect() const;
    CString GetExpireDate() const;
    virtual CString GetPoolName() const;

    DMImage GetIDBitmap() const override;
    WORD IsBusy() const override;
    DMVariant GetField(DMField field) const override;

protected:
    CDMTapeHolder(const _TSI_TAPE_INFO_EX& tape, DWORD flags);
    // Returns whether anything differs from before.
    bool SetTape(const _TSI_TAPE_INFO_EX& tape, DWORD flags);

private:
    _TSI_TAPE_INFO_EX m_tape{};
    DWORD m_flags = 0;
};

// What a drive or a slot holds, which may be nothing.
class HOST_API CDMMedia : public CDMTapeHolder {
public:
    // Where a media of a changer sits. slotNo is the number that the operator sees.
    struct SlotPlace {
        WORD changerId;
        DWORD mediaFlags;
        int slotNo;
        BYTE changerType;
        DWORD slotCount;
    };

    CDMMedia(const _TSI_TAPE_INFO_EX& tape, DWORD flags, WORD driveId, DWORD driveType);
    CDMMedia(const _TSI_TAPE_INFO_EX& tape, DWORD flags, const SlotPlace& place);

    CString GetMediaNameForDisplay() const;
    CString GetFullNameForDisplay() const;
    CString GetDevName(const CDMDevice* device, BOOL withSlot) const;

    // The next UpdateData reports the change.
    void SetData(const _TSI_TAPE_INFO_EX& tape, DWORD flags);
    // Asks the catalog, unless it has answered about this tape already.
    void GetMediaHistory(const CString& server, ServerType serverType);
    bool IsHistoryRead() const { return m_historyRead; }
    void SetHistory(const KSDBMediaReply& reply);
    void FillHistoryRequest(KSDBMediaRequest& request, KSDBMediaReply& reply) const;

    bool IsInLibrary() const { return m_inLibrary; }
    bool IsLoadedInDrive() const { return (GetTapeState() & kTapeInDrive) != 0; }
    int GetSlotNo() const { return m_place.slotNo; }
    BYTE GetChangerType() const { return m_place.changerType; }
    DWORD GetLibrarySlotCount() const { return m_place.slotCount; }

    // The number in the slot's record, by which the tape server reports changes.
    WORD GetRecordSlotNo() const { return m_recordSlotNo; }
    void SetRecordSlotNo(WORD slotNo) { m_recordSlotNo = slotNo; }
    void SetLoadedInDrive(WORD driveId) { m_loadedInDrive = driveId; }
    // The drive or changer, and the group: both outlive the media.
    void SetOwner(const CDMDevice* owner) { m_owner = owner; }
    void SetGroup(const CDMGroup* group) { m_group = group; }

    CString GetUniqueName() const override;
    WORD GetDevID() const override { return m_place.changerId; }
    DWORD GetTypeCode() const override;
    DMImage GetIDBitmap() const override;
    BOOL MatchCriteria(const DMFilterStruct* filter) const override;
    CString GetPoolName() const override;
    Target GetTarget() const override;
    DMVariant GetField(DMField field) const override;

protected:
    DMUpdate Update(TSIHANDLE* handle, const CString& server, ServerType serverType) override;
    std::span<const DMPageSection> GetPage() const override;

private:
    void NameAfterTape();

    SlotPlace m_place{};
    bool m_inLibrary = false;
    bool m_changed = false;
    bool m_historyRead = false;
    bool m_inCatalog = false;
    bool m_offSite = false;
    WORD m_recordSlotNo = 0;
    WORD m_loadedInDrive = kNoDrive;
    const CDMDevice* m_owner = nullptr;
    const CDMGroup* m_group = nullptr;
    CString m_historyText;
};

// A slot of a changer in the device tree.
class HOST_API CDMSlot : public CDMObject {
public:
    CDMSlot(const CDMChgDev* changer, int slotNo, std::unique_ptr<CDMMedia> media, const CString& text);

    CDMMedia* GetMedia() const { return m_media.get(); }
    BOOL IsMediaLoaded() const;

    CString GetFullName() const override;
    CString GetUniqueName() const override;
    WORD GetDevID() const override;
    DWORD GetTypeCode() const override;
    DMImage GetIDBitmap() const override;
    WORD IsBusy() const override;
    BOOL MatchCriteria(const DMFilterStruct* filter) const override;
    Target GetTarget() const override;
    DMVariant GetField(DMField field) const override;

protected:
    DMUpdate Update(TSIHANDLE* handle, const CString& server, ServerType serverType) override;
    std::span<const DMPageSection> GetPage() const override;

private:
    void NameAfterMedia();

    const CDMChgDev* m_changer;
    int m_slotNo;
    std::unique_ptr<CDMMedia> m_media;
    CString m_text;
};

// A range of slots shown as one object. The providers only test for the class.
class HOST_API CDMSlotSet : public CDMObject {};

// A RAID device of tape drives, which stands for the set of tapes in them.
class HOST_API CDMRaidDev : public CDMTapeHolder {
public:
    CDMRaidDev(const _TSI_RAID_DEVICE_INFO_EX& raid, WORD id, const _TSI_RAID_TAPE_INFO& tape);

    std::vector<WORD> GetDriveIds() const;
    CString GetConnection() const;

    CString GetUniqueName() const override;
    WORD GetDevID() const override { return m_id; }
    DWORD GetTypeCode() const override;
    DMImage GetIDBitmap() const override;
    Target GetTarget() const override;
    DMVariant GetField(DMField field) const override;

protected:
    DMUpdate Update(TSIHANDLE* handle, const CString& server, ServerType serverType) override;
    std::span<const DMField> GetColumns() const override;
    std::span<const DMPageSection> GetPage() const override;

private:
    _TSI_RAID_DEVICE_INFO m_raid;
    WORD m_id;
};

// The tapes that a RAID changer writes as one.
class HOST_API CDMTapeSet : public CDMTapeHolder {
public:
    CDMTapeSet(const _TSI_TAPESET_INFO& set, DWORD setId, WORD deviceId, WORD raidChangerType,
               const _TSI_RAID_DEVICE_INFO& raid);

    CString GetRAIDName() const;
    CString GetConnection() const;
    std::vector<CString> GetConfiguration() const;

    CString GetUniqueName() const override;
    WORD GetDevID() const override { return m_deviceId; }
    DWORD GetTypeCode() const override;
    DMImage GetIDBitmap() const override;
    Target GetTarget() const override;
    DMVariant GetField(DMField field) const override;

protected:
    DMUpdate Update(TSIHANDLE* handle, const CString& server, ServerType serverType) override;
    std::span<const DMPageSection> GetPage() const override;

private:
    void NameAfterTape();

    std::vector<WORD> m_slots;
    DWORD m_setId;
    WORD m_deviceId;
    WORD m_raidChangerType;
    _TSI_RAID_DEVICE_INFO m_raid;
};
