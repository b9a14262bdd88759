#pragma once

#include <memory>

#include "framework/gdi/ImageList.h"

enum class DeviceImageSize { Small, Large };

// The pictures of device objects, indexed by their image numbers. All holders share one list of each size, which goes
// with the last of them.
std::shared_ptr<CImageList> GetSharedImageList(DeviceImageSize size);
