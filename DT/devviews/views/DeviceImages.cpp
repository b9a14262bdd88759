/*
 * Builds the image list for a size on first demand and shares it among its holders through a weak
 * pointer, so it is built anew after the last one lets go.
 */
#include "DT/devviews/views/DeviceImages.h"

#include "DT/platform/DeviceIds.h"
#include "framework/Dpi.h"

namespace {

struct Strips {
    int width;
    UINT first;
    UINT second;
};

// By DeviceImageSize.
constexpr Strips kStrips[] = {{16, IDB_DM_SMALL, IDB_DM_SMALL_BUSY}, {32, IDB_DM_LARGE, IDB_DM_LARGE_BUSY}};
constexpr COLORREF kMask = RGB(255, 255, 255);

}  // namespace

std::shared_ptr<CImageList> GetSharedImageList(DeviceImageSize size) {
    static std::weak_ptr<CImageList> lists[std::size(kStrips)];
    // Where the small pictures would be drawn at twice their size, the large ones take their place.
    const int smallWidth = kStrips[static_cast<size_t>(DeviceImageSize::Small)].width;
    const int largeWidth = kStrips[static_cast<size_t>(DeviceImageSize::Large)].width;
    // A small picture of 16 scaled to 32 reaches the large width, so the large list is returned.
    if (ScaleForDpi(smallWidth, DpiOf(nullptr)) >= largeWidth) size = DeviceImageSize::Large;
    const auto index = static_cast<size_t>(size);
    if (auto shared = lists[index].lock()) return shared;

    const Strips& strips = kStrips[index];
    auto images = std::make_shared<CImageList>();
    // The busy pictures are appended, so their numbers follow those of the first strip.
    if (images->Create(strips.first, strips.width, 1, kMask)) images->AddBitmap(strips.second, kMask);
    lists[index] = images;
    return images;
}
