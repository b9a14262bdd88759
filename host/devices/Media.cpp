// Media and slots.

#include <shlwapi.h>

#include "DT/platform/Catalog.h"
#include "DT/platform/DMDevices.h"
#include "DT/platform/DMFilterStruct.h"
#include "DT/platform/DMGroup.h"
#include "DT/platform/Preferences.h"
#include "host/devices/Model.h"

using namespace host::devices;
using host::tape::HoldsNamedTape;
using host::tape::kHoldsTape;

namespace {

constexpr DMField kSlotRows[] = {DMField::Slot, DMField::Device, DMField::Description};

constexpr DMPageSection kMediaPage[] = {
    {"Summary", "Media", kMediaRows}, {"Summary", nullptr, {}}, {"Detail", "Recording", kRecordingRows}};
constexpr DMPageSection kSlotPage[] = {
    {"Summary", "Slot", kSlotRows}, {"Summary", "Media", kMediaRows}, {"Detail", "Recording", kRecordingRows}};

// These two are made for every slot of a changer, and printf would take most of the time.
CString SlotText(int slotNo, const CString& media) {
    return "Slot " + std::to_string(slotNo) + ": " + media.Str();
}

CString SlotKey(char kind, WORD changerId, int slotNo) {
    return kind + std::to_string(changerId) + '/' + std::to_string(slotNo);
}

bool MatchesPattern(const CString& text, const CString& pattern) {
    return pattern.IsEmpty() || PathMatchSpecA(text, pattern);
}

}  // namespace

CDMMedia::CDMMedia(const _TSI_TAPE_INFO_EX& tape, DWORD flags, WORD driveId, DWORD driveType)
    : CDMTapeHolder(tape, flags),
      m_place{driveId, driveType == kDeviceTypeOpticalDrive ? kMediaOpticalLibrary : 0, 0, 0, 0} {
    NameAfterTape();
}

CDMMedia::CDMMedia(const _TSI_TAPE_INFO_EX& tape, DWORD flags, const SlotPlace& place)
    : CDMTapeHolder(tape, flags), m_place(place), m_inLibrary(true) {
    NameAfterTape();
}

void CDMMedia::NameAfterTape() {
    // Siblings of one name are merged, and two empty drives are not one.
    const bool needsDrive = !m_inLibrary && !HoldsNamedTape(GetTapeState());
    SetName(needsDrive ? FormatString("%s (drive %d)", GetMediaName(), GetDevID()) : GetMediaName());
}

CString CDMMedia::GetMediaNameForDisplay() const {
    return ForDisplay(GetMediaName());
}

CString CDMMedia::GetFullNameForDisplay() const {
    return m_inLibrary ? SlotText(m_place.slotNo, GetMediaNameForDisplay()) : ForDisplay(GetName());
}

CString CDMMedia::GetDevName(const CDMDevice* device, BOOL withSlot) const {
    return withSlot && m_inLibrary ? FormatString("%s, slot %d", device->GetName(), m_place.slotNo) : device->GetName();
}

void CDMMedia::SetData(const _TSI_TAPE_INFO_EX& tape, DWORD flags) {
    const bool otherTape = !SameRecord(tape, GetTape());
    if (!SetTape(tape, flags)) return;
    if (otherTape) SetHistory({});
    m_historyRead = false;
    m_changed = true;
    NameAfterTape();
}

void CDMMedia::FillHistoryRequest(KSDBMediaRequest& request, KSDBMediaReply& reply) const {
    CopyText(request.name, GetName());
    request.randomId = GetTape().randomId;
    request.sequence = GetTape().sequence;
    CopyText(reply.tape.serialNumber, GetSerialNo());
}

void CDMMedia::GetMediaHistory(const CString& server, ServerType serverType) {
    if (m_historyRead) return;
    KSDBMediaRequest request{};
    KSDBMediaReply reply{};
    KSDBMediaReplies replies{1, &reply};
    FillHistoryRequest(request, reply);
    KSDBSession* session = ksGetDBHandle(server, serverType);
    if (IsCatalogOpen(session) && KSDBGetMediaHistory(session, 1, &request, &replies) == 0) SetHistory(reply);
}

void CDMMedia::SetHistory(const KSDBMediaReply& reply) {
    const bool found = reply.found != 0;
    m_inCatalog = found;
    m_offSite = found && reply.tape.offSite != 0;
    m_historyText = found ? FieldText(reply.tape.poolName) : CString();
    m_historyRead = true;
}

CString CDMMedia::GetUniqueName() const {
    return m_inLibrary ? SlotKey('m', GetDevID(), m_place.slotNo) : FormatString("media %d", GetDevID());
}

DWORD CDMMedia::GetTypeCode() const {
    return kMedia;
}

DMImage CDMMedia::GetIDBitmap() const {
    const DMImage image = CDMTapeHolder::GetIDBitmap();
    return image == DMImage::Media && (m_place.mediaFlags & kMediaOpticalLibrary) ? DMImage::Disc : image;
}

BOOL CDMMedia::MatchCriteria(const DMFilterStruct* filter) const {
    if (!m_inLibrary) return TRUE;
    // The preference that the library display filter page keeps beside the filter.
    if ((GetTapeState() & kTapeWriteProtected) && !ksGetShowWriteProtected()) return FALSE;
    if (!filter) return TRUE;
    if (filter->range && (m_place.slotNo < filter->slotNo1 || m_place.slotNo > filter->slotNo2)) return FALSE;
    if (filter->empty && (GetTapeState() & kHoldsTape) == 0) return FALSE;
    if (filter->blankMedia && !dmIsTapeBlank(GetTapeState())) return FALSE;
    return (!filter->bMediaPool || MatchesPattern(GetPoolName(), filter->sMediaPool)) &&
           (!filter->bBarCode || MatchesPattern(GetSerialNo(), filter->sBarCode));
}

CString CDMMedia::GetPoolName() const {
    const CString onLabel = CDMTapeHolder::GetPoolName();
    return onLabel.IsEmpty() ? m_historyText : onLabel;
}

CDMObject::Target CDMMedia::GetTarget() const {
    if (!m_inLibrary) return {Target::kDrive, {GetDevID()}, GetTapeState()};
    const bool tracked = m_group && GetHostType() == ServerType::Windows;
    return {tracked ? Target::kTrackedSlot : Target::kSlot,
            {GetDevID(), dmGetTsiSlotNo(m_place.slotNo, m_place.changerType)},
            GetTapeState()};
}

DMVariant CDMMedia::GetField(DMField field) const {
    switch (field) {
        case DMField::Group: return m_group ? DMVariant::FromText(m_group->GetName()) : DMVariant();
        case DMField::Device: return m_owner ? DMVariant::FromText(m_owner->GetName()) : DMVariant();
        case DMField::DeviceIndex: return DMVariant::FromDword(GetDevID());
        case DMField::Slot: return m_inLibrary ? DMVariant::FromLong(m_place.slotNo) : DMVariant();
        case DMField::Catalog: return m_offSite ? DMVariant::FromText("Yes, as off site") : YesNo(m_inCatalog);
        default: return CDMTapeHolder::GetField(field);
    }
}

DMUpdate CDMMedia::Update(TSIHANDLE* handle, const CString& server, ServerType serverType) {
    // Slots are read in pages, by whoever holds the changer.
    if (!m_inLibrary) {
        _TSI_TAPE_INFO_EX tape;
        _TSI_DEVICE_STATUS status;
        if (TSIGetTapeInfo2(*handle, GetDevID(), &tape) == 0 &&
            ExtUniTSIGetDeviceStatus(*handle, GetDevID(), &status) == 0) {
            SetData(tape, status.tapeFlags);
        }
    }
    // The catalog is asked about slots in pages too, except on a Unix server. A tape that it has not answered for, as
    // when it failed, is asked about at each refresh until it does.
    if (!m_inLibrary || serverType == ServerType::Unix || !m_historyRead) {
        const bool wasInCatalog = m_inCatalog;
        GetMediaHistory(server, serverType);
        m_changed |= m_inCatalog != wasInCatalog;
    }
    return ChangedIf(std::exchange(m_changed, false));
}

std::span<const DMPageSection> CDMMedia::GetPage() const {
    return kMediaPage;
}

CDMSlot::CDMSlot(const CDMChgDev* changer, int slotNo, std::unique_ptr<CDMMedia> media, const CString& text)
    : m_changer(changer), m_slotNo(slotNo), m_media(std::move(media)), m_text(text) {
    NameAfterMedia();
}

void CDMSlot::NameAfterMedia() {
    SetName(SlotText(m_slotNo, m_media->GetMediaName()));
}

BOOL CDMSlot::IsMediaLoaded() const {
    return m_media->IsLoadedInDrive();
}

CString CDMSlot::GetFullName() const {
    return m_changer->GetName() + ", " + GetName();
}

CString CDMSlot::GetUniqueName() const {
    return SlotKey('s', GetDevID(), m_slotNo);
}

WORD CDMSlot::GetDevID() const {
    return m_changer->GetDevID();
}

DWORD CDMSlot::GetTypeCode() const {
    return kSlot;
}

DMImage CDMSlot::GetIDBitmap() const {
    return m_media->GetIDBitmap();
}

WORD CDMSlot::IsBusy() const {
    return m_media->IsBusy();
}

BOOL CDMSlot::MatchCriteria(const DMFilterStruct* filter) const {
    return (m_media->GetTapeState() & kSlotHidden) == 0 && m_media->MatchCriteria(filter);
}

CDMObject::Target CDMSlot::GetTarget() const {
    return m_media->GetTarget();
}

DMVariant CDMSlot::GetField(DMField field) const {
    if (field == DMField::Description) return m_text.IsEmpty() ? DMVariant() : DMVariant::FromText(m_text);
    return m_media->GetField(field);
}

// The media asks the catalog itself about a tape whose history it lacks, once an update; an answer that comes late is
// news of the slot.
DMUpdate CDMSlot::Update(TSIHANDLE* handle, const CString& server, ServerType serverType) {
    const bool historyMissing = !m_media->IsHistoryRead();
    DMUpdate result = m_media->UpdateData(handle, server, serverType);
    if (result == DMUpdate::Unchanged && historyMissing && m_media->IsHistoryRead()) result = DMUpdate::Changed;
    if (result != DMUpdate::Unchanged) NameAfterMedia();
    return result;
}

std::span<const DMPageSection> CDMSlot::GetPage() const {
    return kSlotPage;
}
