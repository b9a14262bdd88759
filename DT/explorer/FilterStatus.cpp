/*
 * Turns the library display filter into a caption in the desktop window's status pane, or into
 * empty text if nothing is hidden.
 */
#include "DT/explorer/FilterStatus.h"

#include "DT/common/SharedIds.h"
#include "DT/platform/DMFilterStruct.h"
#include "DT/platform/DMObject.h"
#include "DT/platform/DesktopWindow.h"
#include "framework/Resources.h"

namespace {

bool ShowsEverything(const DMFilterStruct& filter) {
    return !filter.empty && !filter.blankMedia && !filter.range && !filter.bMediaPool && !filter.bBarCode &&
           filter.sMediaPool == DMFilterStruct::kAny && filter.sBarCode == DMFilterStruct::kAny;
}

}  // namespace

void ShowFilterStatus(const char* server, const DMFilterStruct& filter) {
    CKSDesktopWindow* desktop = ksGetDesktopWindow();
    if (!desktop) return;
    // A server without changer support counts as unfiltered, whatever the filter holds, so an
    // earlier caption is cleared too.
    const bool filtered = dmGetChangerSupport(server) && !ShowsEverything(filter);
    desktop->SetStatusText(kStatusPaneFilter, filtered ? LoadText(IDS_FILTER_CAPTION) : CString(), TRUE);
}
