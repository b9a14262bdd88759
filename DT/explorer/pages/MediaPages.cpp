#include "DT/explorer/pages/MediaPages.h"

#include "DT/devviews/providers/TapeReads.h"
#include "DT/explorer/tree/TreePaneIds.h"
#include "DT/platform/DMDevices.h"
#include "DT/platform/DMGroup.h"
#include "DT/platform/DMMedia.h"
#include "DT/platform/TapeServer.h"
#include "framework/Resources.h"

namespace {

struct DeviceTexts {
    CString name;
    CString connection;
};

CString SlotText(const CDMMedia& media, const _TSI_DEVICE_INFO_EX& device) {
    if (!media.IsInLibrary()) return {};
    if ((device.mediaFlags & kMediaOpticalLibrary) == 0) return FormatText(IDS_PAGE_SLOT, media.GetSlotNo());
    const int slot = dmGetTsiSlotNo(media.GetSlotNo(), media.GetChangerType());
    return FormatInserts(IDS_PAGE_OPTICAL_SLOT, {FormatString("%d", dmGetOpticalSlotNo(slot, media.GetChangerType())),
                                                 CString{dmGetOpticalSideName(slot)}});
}

// The drive or slot that holds a medium; empty when the tape engine does not say.
DeviceTexts GetMediaDeviceText(const CString& server, const CDMMedia* media) {
    const TSIHANDLE* handle = media != nullptr ? ksGetTsiHandle(server) : nullptr;
    if (handle == nullptr) return {};
    const auto answer = ReadDevice(*handle, media->GetDevID());
    if (!answer) return {};
    const CDMDevice device{*answer, media->GetDevID(), nullptr};
    return {SlotText(*media, *answer) + device.GetVendor() + device.GetProductID(), device.GetConnection()};
}

CString DeviceSection(const DeviceTexts& device) {
    return MakeGroup({{IDS_PAGE_MEDIA_NAME, device.name}, {IDS_PAGE_CONNECTION, device.connection}}, IDS_PAGE_DEVICE,
                     FirstRow::LikeTheRest);
}

CString MediaSection(const CDMTapeHolder* tape) {
    constexpr std::pair<UINT, CString (CDMTapeHolder::*)() const> kRows[] = {
        {IDS_PAGE_MEDIA_NAME, &CDMTapeHolder::GetMediaName},
        {IDS_PAGE_MEDIA_SEQUENCE, &CDMTapeHolder::GetSeqID},
        {IDS_PAGE_MEDIA_ID, &CDMTapeHolder::GetRandomID},
        {IDS_PAGE_MEDIA_SERIAL, &CDMTapeHolder::GetSerialNo},
        {IDS_PAGE_WRITE_PROTECTED, &CDMTapeHolder::GetWriteProtect},
        {IDS_PAGE_EXPIRES, &CDMTapeHolder::GetExpireDate},
    };
    std::vector<PageRow> rows;
    for (const auto& [labelId, get] : kRows) rows.push_back({labelId, tape != nullptr ? (tape->*get)() : ""});
    return MakeGroup(rows, IDS_PAGE_MEDIA, FirstRow::LikeTheRest);
}

ItemPage RenderMediumPage(const CString& server, const CDMMedia* media, bool again) {
    return {(again ? "" : DeviceSection(GetMediaDeviceText(server, media))) + MediaSection(media)};
}

ItemPage RenderRaidDevicePage(const CDMRaidDev& raid) {
    return {DeviceSection({raid.GetName(), raid.GetConnection()}) + MediaSection(&raid)};
}

ItemPage RenderTapeSetPage(const CDMTapeSet& set) {
    CString lines;
    for (const CString& text : set.GetConfiguration()) {
        const CString line = FormatText(IDS_PAGE_CONFIGURATION_LINE, text);
        lines += EscapeHtml(line.Left(line.GetLength() - 1)) + "<br>";
    }
    return {DeviceSection({set.GetRAIDName(), set.GetConnection()}) + MediaSection(&set) +
            MakeHtmlPropertyRow(LoadText(IDS_PAGE_CONFIGURATION), lines.IsEmpty() ? ValueHtml("") : lines, false)};
}

}  // namespace

ItemPage RenderGroupPage(const CDMGroup* group) {
    if (group == nullptr) return {};
    return {MakeGroup({{IDS_PAGE_GROUP_NAME, group->GetName()}, {IDS_PAGE_GROUP_TYPE, group->GetGroupType()}})};
}

ItemPage RenderTRVPage() {
    return {MakeGroup({{IDS_PAGE_GROUP_NAME}, {IDS_PAGE_GROUP_TYPE}, {IDS_TRV_GROUP}}, IDS_PAGE_GENERAL,
                      FirstRow::LikeTheRest)};
}

ItemPage RenderTRVMediaPage() {
    return RenderTRVPage();
}

ItemPage RenderMediaPage(const CString& server, const CDMMedia* media) {
    return RenderMediumPage(server, media, false);
}

ItemPage RefreshDMObjectPage(const CString& server, const CDMObject* object) {
    if (const auto* media = dynamic_cast<const CDMMedia*>(object)) return RenderMediumPage(server, media, true);
    if (const auto* raid = dynamic_cast<const CDMRaidDev*>(object)) return RenderRaidDevicePage(*raid);
    return {};
}

ItemPage RenderDMObjectPage(const CString& server, const CDMObject* object, const CDMObject*& lastShown) {
    if (object == lastShown) return RefreshDMObjectPage(server, object);
    ItemPage page;
    if (const auto* media = dynamic_cast<const CDMMedia*>(object)) {
        page = RenderMediumPage(server, media, false);
    } else if (const auto* raid = dynamic_cast<const CDMRaidDev*>(object)) {
        page = RenderRaidDevicePage(*raid);
    } else if (const auto* set = dynamic_cast<const CDMTapeSet*>(object)) {
        page = RenderTapeSetPage(*set);
    }
    if (page.rows) lastShown = object;
    return page;
}
