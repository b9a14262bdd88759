// The device object model: adapters, drives and changers.
#pragma once

#include "DT/platform/DMMedia.h"

#include <map>

class HOST_API CDMAdapter : public CDMObject {
public:
    CDMAdapter(const _TSI_ADAPTER_INFO_EX& adapter, WORD id);

    CString GetUniqueName() const override;
    WORD GetDevID() const override { return m_id; }
    DWORD GetTypeCode() const override;
    DMImage GetIDBitmap() const override;
    BOOL IsBackup2Disk() const override;
    DMVariant GetField(DMField field) const override;

protected:
    DMUpdate Update(TSIHANDLE* handle, const CString& server, ServerType serverType) override;
    std::span<const DMField> GetColumns() const override;
    std::span<const DMPageSection> GetPage() const override;

private:
    _TSI_ADAPTER_INFO_EX m_adapter;
    WORD m_id;
};

// Any device on an adapter. It copies what it needs of the record; the record's arrays stay the caller's.
class HOST_API CDMDevice : public CDMObject {
public:
    // text may be null.
    CDMDevice(const _TSI_DEVICE_INFO_EX& device, WORD id, const char* text);

    DWORD GetDeviceType() const { return m_type; }
    DWORD GetMediaFlags() const { return m_mediaFlags; }
    bool IsOpticalLibrary() const { return (m_mediaFlags & kMediaOpticalLibrary) != 0; }
    CString GetVendor() const { return m_vendor; }
    CString GetProductID() const { return m_product; }
    CString GetConnection() const;

    // Of a changer: the tape engine's clock when its slots were last read, 0 for unknown.
    DWORD GetTimeStamp() const { return m_timeStamp; }
    void SetTimeStamp(DWORD stamp) { m_timeStamp = stamp; }

    CString GetFullName() const override;
    CString GetUniqueName() const override;
    WORD GetDevID() const override { return m_id; }
    DWORD GetTypeCode() const override;
    DMImage GetIDBitmap() const override;
    void UpdateNASSharedStatus(TSIHANDLE* handle, ServerType serverType) override;
    DMVariant GetField(DMField field) const override;

protected:
    std::span<const DMField> GetColumns() const override;
    std::span<const DMPageSection> GetPage() const override;

private:
    WORD m_id;
    WORD m_adapterId;
    WORD m_targetId;
    DWORD m_type;
    DWORD m_flags;
    DWORD m_mediaFlags;
    DWORD m_timeStamp = 0;
    bool m_nasShared = false;
    CString m_vendor;
    CString m_product;
    CString m_firmware;
    CString m_text;
};

// A tape drive. Its media is a node of its own in the device tree, and is owned there.
class HOST_API CDMTapeDev : public CDMDevice {
public:
    CDMTapeDev(const _TSI_DEVICE_INFO_EX& device, WORD id, CDMMedia* media, const char* text);

    DWORD GetTypeCode() const override;
    DMImage GetIDBitmap() const override;
    WORD IsBusy() const override;
    Target GetTarget() const override;
    DMVariant GetField(DMField field) const override;

protected:
    DMUpdate Update(TSIHANDLE* handle, const CString& server, ServerType serverType) override;
    std::span<const DMPageSection> GetPage() const override;

private:
    CDMMedia* m_media;
};

// A drive of a changer. Its media has no node, so the drive owns it.
class HOST_API CDMChgTapeDev : public CDMTapeDev {
public:
    CDMChgTapeDev(const CDMChgDev* changer, const _TSI_DEVICE_INFO_EX& device, WORD id, std::unique_ptr<CDMMedia> media,
                  const char* text);

    CString GetFullName() const override;

private:
    const CDMChgDev* m_changer;
    std::unique_ptr<CDMMedia> m_ownedMedia;
};

class HOST_API CDMRaidTapeDev : public CDMTapeDev {
public:
    CDMRaidTapeDev(const CDMRaidDev* raid, const _TSI_DEVICE_INFO_EX& device, WORD id, CDMMedia* media,
                   const char* text);

    CString GetFullName() const override;

private:
    const CDMRaidDev* m_raid;
};

// A changer. Its update brings the slots that were linked to it up to date.
class HOST_API CDMChgDev : public CDMDevice {
public:
    CDMChgDev(const _TSI_DEVICE_INFO_EX& device, WORD id, const char* text);

    BYTE GetChangerType() const { return m_changerType; }
    WORD GetSlotCount() const { return m_slotCount; }
    const std::vector<WORD>& GetDriveIds() const { return m_driveIds; }

    // Drives and slots belong to the provider's tree, and live as long as the changer.
    void LinkDrive(const CDMChgTapeDev* drive) { m_drives.push_back(drive); }
    void LinkSlot(CDMSlot* slot);
    void SetNoEarlierChanges(BOOL none) { m_noEarlierChanges = none != FALSE; }

    DWORD GetTypeCode() const override;
    DMImage GetIDBitmap() const override;
    Target GetTarget() const override;
    DMVariant GetField(DMField field) const override;

protected:
    DMUpdate Update(TSIHANDLE* handle, const CString& server, ServerType serverType) override;
    std::span<const DMPageSection> GetPage() const override;

private:
    BYTE m_changerType;
    WORD m_slotCount;
    bool m_noEarlierChanges = false;
    std::vector<WORD> m_driveIds;
    std::vector<const CDMChgTapeDev*> m_drives;
    std::map<int, CDMSlot*> m_slots;
};

// A RAID of changers, or a changer whose drives form a RAID.
class HOST_API CDMChangerRaidDev : public CDMObject {
public:
    // changer is null for kRaidOfChangers.
    CDMChangerRaidDev(const _TSI_RAID_DEVICE_INFO_EX& raid, WORD id, WORD raidChangerType, const CDMChgDev* changer);

    std::vector<WORD> GetMemberIds() const;
    void SetTapeSetCount(DWORD count) { m_tapeSetCount = count; }

    CString GetFullName() const override;
    CString GetUniqueName() const override;
    WORD GetDevID() const override { return m_id; }
    DWORD GetTypeCode() const override;
    DMImage GetIDBitmap() const override;
    DMVariant GetField(DMField field) const override;

protected:
    DMUpdate Update(TSIHANDLE* handle, const CString& server, ServerType serverType) override;
    std::span<const DMField> GetColumns() const override;
    std::span<const DMPageSection> GetPage() const override;

private:
    _TSI_RAID_DEVICE_INFO m_raid;
    WORD m_id;
    WORD m_raidChangerType;
    DWORD m_tapeSetCount = 0;
};
