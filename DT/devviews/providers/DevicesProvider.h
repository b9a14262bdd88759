/*
 * Presents the tape devices of one server to the views as a tree of nodes and keeps that tree in
 * step with the server. RefreshTree chooses between a full rebuild and RefreshInPlace, which
 * updates the existing nodes. EnumChild sets m_oemSlotNames at the start of an enumeration, and
 * ItemText reads it when it makes a name. The visible-item calls share m_visibleItems, where
 * windows are removed first and empty ids cleared afterwards.
 */
#pragma once

#include <span>

#include "DT/devviews/providers/Provider.h"
#include "DT/platform/DMDevices.h"

// The adapters of one server with their drives, changers, slots and media, and its RAID devices.
class CDevicesProvider final : public CDMProvider,
                               public InterfacePart<IDTEventTrigger>,
                               public InterfacePart<IDTVisibleItems> {
    DECLARE_DYNAMIC(CDevicesProvider)

public:
    explicit CDevicesProvider(const DMObjectKey& key);

    // Each inherited interface brings its own AddRef and Release. Both are sent to the one count
    // in CDMProvider, so a reference taken through any interface keeps the whole object alive.
    STDMETHODIMP_(ULONG) AddRef() override { return CDMProvider::AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return CDMProvider::Release(); }
    STDMETHODIMP Refresh(const DWORD* request) override;
    STDMETHODIMP EnumChild(DWORD index, DMProviderItem* out, DMCursor* cursor) override;

    // Only kFireExpand selects the expand event.
    STDMETHODIMP FireEvent(int mode) override;

    // Both pointers are dereferenced unchecked, so neither may be null. The node id comes as text
    // and is parsed into the number that serves as the map key.
    STDMETHODIMP RegisterVisibleItem(const CString* nodeId, const HWND* window) override;
    STDMETHODIMP ClearVisibleItems() override;
    STDMETHODIMP RemoveVisibleWindow(const HWND* window) override;
    // Fails for every call and ignores its arguments.
    STDMETHODIMP Reserved(void*, void*) override { return E_FAIL; }

private:
    static const std::vector<PM_STRUCT> _pmEntries;
    static const Traits kTraits;

    IUnknown* FindInterface(REFIID id) override;
    CString ItemText(const CDMObject& object) const override;
    bool HoldsOnlyFiles(const CDMObject& object) const override;
    bool IsGreyed(UINT command, const CDMObject& object) const override;
    bool RefreshTree(WORD mode) override;
    // Needs a link that already holds a current handle; RefreshTree adopts it just before the
    // call.
    bool RefreshInPlace();

    // DevicesBuild.cpp
    void Rebuild() override;
    bool Build() override;
    void BuildAdapters();
    void AddAdapter(WORD id, const _TSI_ADAPTER_INFO_EX& record);
    void ExpandAdapter(CProviderNode& node, WORD adapterId);
    void AddAdapterDevice(WORD id, CProviderNode& adapter, const DeviceRecord& record);
    void AddDevice(WORD id, CProviderNode& parent, const DeviceRecord& record);
    void AddTapeDrive(WORD id, CProviderNode& parent, const DeviceRecord& record);
    void AddChanger(WORD id, CProviderNode& parent, const DeviceRecord& record);
    void EnumChangerContents(CProviderNode& node, CDMChgDev& changer);
    void AddChangerDrive(WORD id, CProviderNode& node, CDMChgDev& changer, const DeviceRecord& record);
    void AddChangerSlots(CProviderNode& node, CDMChgDev& changer, DWORD depth);
    // The span only borrows the media, which must stay alive for the whole call.
    void ReadSlotMediaHistory(std::span<CDMMedia* const> media);
    CDMMedia* AddSlot(CProviderNode& node, CDMChgDev& changer, DWORD depth, int index, const _TSI_SLOT_INFO_EX& record);
    void AddRaidChanger(WORD id, CProviderNode& parent, const DeviceRecord& record);
    void BuildRaidDevices();
    void AddRaidChangerDevice(WORD id, const _TSI_RAID_DEVICE_INFO_EX& record);
    void AddRaidChangerMembers(WORD id, CProviderNode& node, CDMChangerRaidDev& raid);
    void AddRaidDevice(WORD id, const _TSI_RAID_DEVICE_INFO_EX& record);
    void AddRaidDrives(CProviderNode& node, const CDMRaidDev& raid);
    void AddRaidTapeDrive(WORD id, CProviderNode& node, const CDMRaidDev& raid, const DeviceRecord& record);
    void AddTapeSets(CProviderNode& node, CDMChangerRaidDev& raid, WORD raidChangerType, WORD id);
    void AddTapeSet(WORD id, DWORD setId, CProviderNode& node, WORD raidChangerType,
                    const _TSI_RAID_DEVICE_INFO& record);

    TapeAnswer<DeviceRecord> NeedDevice(WORD id);
    CString GetDeviceText(WORD id);
    std::unique_ptr<CDMMedia> MakeDriveMedia(WORD id, const DeviceRecord& record, bool withStatus);
    std::unique_ptr<CDMChgDev> MakeChanger(WORD id, const DeviceRecord& record);
    void SetUpForHost(CDMObject& object);
    // Null when a sibling has the same name; the object is then gone.
    CProviderNode* AddNode(CProviderNode& parent, std::unique_ptr<CDMObject> object, DWORD depth = 1);
    // Takes over both objects, so the caller must not use them through its own pointers
    // afterwards.
    void AddDriveWithMedia(CProviderNode& parent, std::unique_ptr<CDMTapeDev> drive, std::unique_ptr<CDMMedia> media);

    // The changer support that the tree goes by. RefreshTree compares it with the server's present
    // answer and rebuilds when they differ.
    bool m_changerSupport = false;
    // True while names of ordinary tapes in slots have to be converted from OEM to ANSI, that is,
    // when the preferred host type is NetWare.
    bool m_oemSlotNames = false;
    // Windows that show a node, by parsed node id. A list may be empty between RemoveVisibleWindow
    // and ClearVisibleItems.
    std::map<DWORD, std::vector<HWND>> m_visibleItems;
};
