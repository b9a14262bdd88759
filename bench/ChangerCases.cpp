// A tape library of many slots, in the group tree and in the device list.
#include "DT/devviews/providers/ProviderManager.h"
#include "DT/devviews/views/DeviceListView.h"
#include "DT/devviews/views/GroupTree.h"
#include "DT/platform/Console.h"
#include "DT/platform/TapeServer.h"
#include "DT/platform/Tools.h"
#include "bench/Measure.h"
#include "host/site/Faults.h"
#include "host/site/Site.h"
#include "host/tapeserver/Simulator.h"

namespace bench {
namespace {

// Edits a copy of the whole site document and swaps it in at the end, so only the entry under the
// preferred host changes. An entry already there is overwritten.
void UseChangerOf(int slotCount) {
    nlohmann::json site = host::Site::Current().Document();
    site["tapeServers"][ksGetPreferedHost().Str()] = host::tape::LargeChanger(slotCount);
    host::Site::Replace(std::move(site));
}

// A group tree that remembers what it reported last.
class GroupWindow : public Frame {
public:
    // Returns the item of the library's group.
    HTREEITEM OpenLibrary() {
        tree.EnableSort(TRUE);
        tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, GetClientRect(), this, 1);
        tree.SelectByName("LIBRARY", "*");
        tree.Expand(tree.GetSelectedItem(), TVE_EXPAND);
        return tree.GetSelectedItem();
    }

    // A notification comes with its code in the low word and WM_NOTIFY in the high word, and extra
    // then points to an AFX_NOTIFY. The packet is copied so that it outlives the notification:
    // RequireQuietRefresh takes its key and ListChanger sends its header to a list view.
    BOOL OnCmdMsg(UINT /*id*/, int code, void* extra, AFX_CMDHANDLERINFO* /*info*/) override {
        if (code != static_cast<int>(MAKELONG(DTN_OBJECT_SELECTED, WM_NOTIFY))) return FALSE;
        const auto& packet = *reinterpret_cast<NMOBJECTSELECTED*>(static_cast<AFX_NOTIFY*>(extra)->pNMHDR);
        if (packet.hdr.hwndFrom == tree.m_hWnd) reported = packet;
        return TRUE;
    }

    CDMGroupTreeWnd tree;
    // Set by OnCmdMsg when the tree reports a selection, so it is to be read after OpenLibrary.
    NMOBJECTSELECTED reported;
};

std::vector<std::string> ReadSlotLabels(int slotCount) {
    const TSIHANDLE handle = *ksGetTsiHandle(ksGetPreferedHost());
    std::vector<_TSI_SLOT_INFO_EX> page(kSlotsPerRequest);
    std::vector<std::string> labels;
    for (int first = 0; first < slotCount; first += kSlotsPerRequest) {
        // Goes in as the room in the page and is read back as the number of slots filled, so it is
        // set anew for each request.
        WORD count = kSlotsPerRequest;
        TSIGetSlotRangeInfo2(handle, 0, first, &count, 0, page.data());
        for (const auto& slot : std::span{page}.first(count)) {
            labels.push_back("Slot " + std::to_string(labels.size() + 1) + ": " + slot.tape.name);
        }
    }
    return labels;
}

void RequireQuietRefresh(GroupWindow& window) {
    const int requests = host::faults::CallCount("TSIGetSlotRangeInfo2");
    const DWORD request = MakeRefreshRequest(true, 0);
    OpenProvider(window.reported.key)->Refresh(&request);
    // The first half proves that the counter saw the tree being loaded. Without it, a counter that
    // never moves would pass as 0 == 0.
    Require(requests > 0 && host::faults::CallCount("TSIGetSlotRangeInfo2") == requests,
            "an idle refresh to read no slots");
    // Time has already painted the tree, so an area that waits for painting here comes from the
    // refresh.
    Require(!::GetUpdateRect(window.tree, nullptr, FALSE), "an idle refresh to repaint nothing");
}

}  // namespace

Result OpenChanger(int size) {
    UseChangerOf(size);
    VHToolWriteDword(nullptr, "KSMgr", nullptr, "ShowFile", TRUE);
    const Console console;  // Slot updates reach a provider through the main window.
    return Compare(
        [&] {
            GroupWindow window;
            HTREEITEM group = nullptr;
            const double ms = Time([&] { group = window.OpenLibrary(); });
            int shown = 0;
            for (HTREEITEM slot = window.tree.GetChildItem(group); slot; slot = window.tree.GetNextSiblingItem(slot))
                ++shown;
            Require(shown == size, "an item for each slot");
            RequireQuietRefresh(window);
            return ms;
        },
        [&] {
            Frame frame;
            // Creating the control and reading the slots count towards the floor, as OpenLibrary
            // creates and loads its tree within the time too. Only the frame is made ahead.
            return Time([&] { FillBareTree(frame.AddControl(WC_TREEVIEW, TVS_HASLINES), ReadSlotLabels(size)); });
        });
}

Result ListChanger(int size) {
    UseChangerOf(size);
    GroupWindow groups;
    groups.OpenLibrary();
    // Copied from the real list in the first round and then used by the floor. This relies on
    // Compare running the work before the floor, as FillBareList needs at least one row.
    Table rows;
    return Compare(
        [&] {
            Frame frame;
            auto& view = dynamic_cast<CDMListView&>(
                *CView::CreatePane(RUNTIME_CLASS(CDMListView), &frame, frame.GetClientRect(), 1, nullptr));
            const double ms = Time([&] { view.RouteNotify(groups.reported.hdr); });
            CListCtrl& list = view.GetListCtrl();
            Require(list.GetItemCount() == size, "a row for each slot");
            if (rows.empty()) rows = RowsOf(list, Header_GetItemCount(list.GetHeader()));
            return ms;
        },
        [&] {
            Frame frame;
            HWND list = frame.AddControl(WC_LISTVIEW, LVS_REPORT);
            return Time([&] { FillBareList(list, rows); });
        });
}

}  // namespace bench
