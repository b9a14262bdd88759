// The group tree and the device list, wired to each other as the explorer's panes wire them.

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DT/common/SharedIds.h"
#include "DT/devviews/views/DeviceListView.h"
#include "DT/devviews/views/GroupTree.h"
#include "DT/devviews/views/ViewIds.h"
#include "DT/platform/Console.h"
#include "DT/platform/DMObject.h"
#include "DT/platform/DeviceIds.h"
#include "DT/platform/ExplorerMessages.h"
#include "DT/platform/Tools.h"
#include "framework/App.h"
#include "framework/Dpi.h"
#include "framework/Registry.h"
#include "framework/Resources.h"
#include "framework/ScopeExit.h"
#include "host/site/Faults.h"
#include "host/tapeserver/Simulator.h"
#include "tests/support/CutLabels.h"
#include "tests/support/Gallery.h"

namespace {

using host::tape::Operation;
using Texts = std::vector<std::string>;
constexpr WORD kLibrary = 3;

void ShowMediaInTheTree() {
    RegKey::Create(HKEY_CURRENT_USER, CString(VHToolGetProductRegRoot()) + "\\Base\\KSMgr").WriteNumber("ShowFile", 1);
}

host::tape::Simulator& Server() {
    return *host::tape::Simulator::Find("ALDER");
}

class Panes : public ui::HostWindow {
public:
    // The panes and the host grow with the density, as the text does.
    Panes() : HostWindow(ScaleForDpi(CSize{900, 360}, nullptr)) {
        m_view = dynamic_cast<CDMListView*>(CView::CreatePane(
            RUNTIME_CLASS(CDMListView), this, ScaleForDpi(CRect(240, 0, 900, 360), nullptr), 2, nullptr));
        m_tree.EnableSort(TRUE);
        m_tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                      ScaleForDpi(CRect(0, 0, 240, 360), nullptr), this, 1);
        m_tree.SelectByName("LIBRARY", "*");
        m_reports.clear();
    }

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        if (code != static_cast<int>(MAKELONG(DTN_OBJECT_SELECTED, WM_NOTIFY))) return FALSE;
        const auto& packet = *reinterpret_cast<NMOBJECTSELECTED*>(static_cast<AFX_NOTIFY*>(extra)->pNMHDR);
        m_reports.push_back(packet);
        if (packet.hdr.hwndFrom == m_tree.m_hWnd) return m_view->OnCmdMsg(id, code, extra, info);
        return packet.action != ObjectAction::Selected && m_tree.OnCmdMsg(id, code, extra, info);
    }

    CPropertyListCtrl& List() { return m_view->GetListCtrl(); }
    int RowOf(const char* partOfName) {
        const Texts names = ui::Window(List()).Column();
        const auto found = std::ranges::find_if(names, [&](auto& name) { return name.find(partOfName) != name.npos; });
        return found == names.end() ? -1 : static_cast<int>(found - names.begin());
    }
    HTREEITEM Group(const char* name) { return m_tree.FindChildByText(m_tree.GetRootItem(), name); }
    void Collapse(const char* group) {
        m_tree.SelectItem(Group(group));
        m_tree.SendMessage(WM_KEYDOWN, VK_SUBTRACT);
    }
    CString Caret() { return m_tree.GetItemText(m_tree.GetSelectedItem()); }
    Texts Labels(HTREEITEM parent) { return ui::Window(m_tree).TreeLabels(parent); }

    // Has the provider refresh as its timer does, so that it tells the tree by an event.
    void AutoRefresh() {
        Server().WaitForCallbacks();
        DMObjectKey key;
        CString path;
        m_tree.GetItemKey(&key, &path, m_tree.GetRootItem());
        const DWORD request = MakeRefreshRequest(true, 0);
        OpenProvider(key)->Refresh(&request);
    }

    CDMGroupTreeWnd m_tree;
    CDMListView* m_view = nullptr;
    std::vector<NMOBJECTSELECTED> m_reports;
};

// Counts the messages that ask the tree control about an item that it has deleted, from its construction on.
class DeletedItemWatch {
public:
    explicit DeletedItemWatch(CWnd& tree) : m_tree(tree.m_hWnd) {
        s_watch = this;
        m_previous = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtr(m_tree, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DeletedItemWatch::Procedure)));
    }
    DeletedItemWatch(const DeletedItemWatch&) = delete;
    DeletedItemWatch& operator=(const DeletedItemWatch&) = delete;
    ~DeletedItemWatch() {
        ::SetWindowLongPtr(m_tree, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
        s_watch = nullptr;
    }

    int Misuses() const { return m_misuses; }

private:
    static HTREEITEM Named(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case TVM_GETITEMSTATE: return reinterpret_cast<HTREEITEM>(wParam);
            case TVM_GETNEXTITEM:
            case TVM_EXPAND:
            case TVM_SELECTITEM:
            case TVM_DELETEITEM: return reinterpret_cast<HTREEITEM>(lParam);
            case TVM_GETITEM:
            case TVM_SETITEM: return reinterpret_cast<const TVITEM*>(lParam)->hItem;
            default: return nullptr;
        }
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        DeletedItemWatch& watch = *s_watch;
        const HTREEITEM item = Named(message, wParam, lParam);
        if (item && watch.m_deleted.contains(item)) ++watch.m_misuses;
        const LRESULT result = ::CallWindowProc(watch.m_previous, window, message, wParam, lParam);
        if (message == TVM_DELETEITEM && item && item != TVI_ROOT) watch.m_deleted.insert(item);
        // The control may give a new item the handle of one that it deleted.
        if (message == TVM_INSERTITEM) watch.m_deleted.erase(reinterpret_cast<HTREEITEM>(result));
        return result;
    }

    static inline DeletedItemWatch* s_watch = nullptr;
    HWND m_tree;
    WNDPROC m_previous = nullptr;
    std::set<HTREEITEM> m_deleted;
    int m_misuses = 0;
};

UINT MenuState(CWnd& pane, UINT command) {
    CChainPopupMenu menu;
    NMFILLCONTEXTMENU packet;
    packet.menu = &menu;
    pane.RouteNotify(packet.hdr);
    return menu.GetMenuState(command, MF_BYCOMMAND);
}
constexpr UINT kNotInMenu = static_cast<UINT>(-1);

TEST(GroupTree, ListsTheGroupsInOrderAndMediaOnlyWhenAsked) {
    Panes panes;
    EXPECT_EQ(panes.Labels(panes.m_tree.GetRootItem()),
              (Texts{"DRIVES", "FASTDISK", "LIBRARY", "MIRROR", "NAS", "OPTICAL", "SPARE", "STRIPE", "VAULT"}));
    EXPECT_EQ(panes.Labels(panes.Group("VAULT")), Texts{});

    ShowMediaInTheTree();
    Panes withMedia;
    EXPECT_EQ(withMedia.Labels(withMedia.Group("VAULT")).size(), 4u);
    // A closed branch holds nothing and is read again.
    withMedia.Collapse("VAULT");
    EXPECT_FALSE(withMedia.m_tree.GetChildItem(withMedia.Group("VAULT")));
    withMedia.m_tree.Expand(withMedia.Group("VAULT"), TVE_EXPAND);
    EXPECT_EQ(withMedia.Labels(withMedia.Group("VAULT")).size(), 4u);
}

TEST(GroupTree, SelectsTheNearestThingByNameAndReportsItAtOnce) {
    ShowMediaInTheTree();
    Panes panes;
    const CString yearEnd = panes.Labels(panes.Group("VAULT")).front().c_str();
    const struct {
        CString group, medium, caret;
    } cases[] = {{"NOWHERE", "*", "Device Groups"},
                 {"VAULT", "NOTHING", "VAULT"},
                 {"*", "*", "DRIVES"},
                 {"VAULT", yearEnd, yearEnd}};
    for (const auto& [group, medium, caret] : cases) {
        panes.m_reports.clear();
        panes.m_tree.SelectByName(group, medium);
        ASSERT_EQ(panes.m_reports.size(), 1u);
        EXPECT_EQ(panes.m_reports[0].name, caret);
    }

    CString group;
    CString medium;
    DWORD randomId = 0;
    DWORD sequence = 0;
    DMGenericTapeInfo info;
    EXPECT_TRUE(panes.m_tree.GetCurrentInfo(group, medium, &randomId, &sequence, &info));
    EXPECT_EQ(group + "/" + medium + "/" + info.pool, "VAULT/YEAR END/ARCHIVE");
    EXPECT_EQ(std::pair(randomId, sequence), std::pair(32258ul, 1ul));
    EXPECT_TRUE(info.writeProtected);

    panes.m_tree.SelectItem(nullptr);
    EXPECT_FALSE(panes.m_tree.GetCurrentInfo(group, medium));
    EXPECT_EQ(group + medium, "**");
}

// An item above which no provider's root stands is reached under no key, and a refresh that finds it selected reports
// it with no path: the panes must not read a path of the item's own segments as one in a provider.
TEST(GroupTree, AnItemOfNoProviderIsReportedWithoutAPath) {
    Panes panes;
    const DMObjectKey loose{DM_KEY_SEGMENT | DM_KEY_LEAF, DM_KIND_CHILD, "7", {}};
    ASSERT_TRUE(panes.m_tree.InsertRootItem("Loose", &loose, 0, 0));
    const HTREEITEM item = panes.m_tree.FindChildByText(nullptr, "Loose");
    ASSERT_TRUE(item);
    DMObjectKey key;
    CString path = "earlier";
    EXPECT_FALSE(panes.m_tree.GetItemKey(&key, &path, item));
    EXPECT_EQ(path, "");

    panes.m_tree.SelectItem(item);
    panes.m_reports.clear();
    panes.m_tree.Refresh(0);
    ASSERT_EQ(panes.m_reports.size(), 1u);
    EXPECT_EQ(panes.m_reports[0].action, ObjectAction::Refreshed);
    EXPECT_EQ(panes.m_reports[0].name, "Loose");
    EXPECT_EQ(panes.m_reports[0].path, "");
}

TEST(GroupTree, KeysReportOnlyWhereTheyStopAndTheFocusReportsAgain) {
    Panes panes;
    panes.m_tree.SetFocus();
    ui::WaitUntil([&] { return !panes.m_reports.empty(); });
    EXPECT_EQ(panes.m_reports.back().flags, kReportedOnFocus);

    panes.m_reports.clear();
    for (int press = 0; press < 2; ++press) panes.m_tree.SendMessage(WM_KEYDOWN, VK_DOWN);
    ui::WaitUntil([&] { return !panes.m_reports.empty(); });
    EXPECT_EQ(panes.m_reports.front().name, "NAS");
    EXPECT_EQ(panes.m_reports.front().flags, 0u);
}

TEST(GroupTree, AMovedTapeAppearsWithSelectionAndExpansionKept) {
    ShowMediaInTheTree();
    Panes panes;
    panes.Collapse("DRIVES");
    // The empty slot that the tape moves into: the item is kept, and the control shows its new text.
    const HTREEITEM selected = panes.m_tree.GetNextSiblingItem(
        panes.m_tree.GetNextSiblingItem(panes.m_tree.GetChildItem(panes.Group("VAULT"))));
    panes.m_tree.SelectItem(selected);
    ASSERT_EQ(panes.Caret(), "Slot 15: <Empty>");

    Server().SwapTapes({kLibrary, 0}, {kLibrary, 14});
    panes.AutoRefresh();
    EXPECT_EQ(panes.m_tree.GetSelectedItem(), selected);
    EXPECT_EQ(panes.Caret(), "Slot 15: TUESDAY");
    EXPECT_FALSE(panes.m_tree.GetItemState(panes.Group("DRIVES"), TVIS_EXPANDED));
    EXPECT_EQ(panes.m_reports.back().action, ObjectAction::Refreshed);
}

// A slot given to another group comes to light when a tape moves into it. The slots after it in either group must
// keep showing their own tapes, or the operator picks a tape by the wrong slot.
TEST(GroupTree, ASlotThatChangesGroupsLeavesEveryOtherSlotItsOwnTape) {
    ShowMediaInTheTree();
    Panes panes;
    Server().Reconfigure(
        [](host::tape::Hardware& hardware) { hardware.devices[kLibrary].slots[3].groups = {"VAULT"}; });
    Server().SwapTapes({kLibrary, 3}, {kLibrary, 6});
    panes.AutoRefresh();
    EXPECT_EQ(panes.Labels(panes.Group("LIBRARY")),
              (Texts{"Slot 1: TUESDAY", "Slot 2: WEDNESDAY", "Slot 3: THURSDAY", "Slot 5: WEEK 51", "Slot 6: <Blank>",
                     "Slot 7: WEEK 51", "Slot 8: <Empty>", "Slot 9: <Unreadable>", "Slot 10: <Not inventoried>",
                     "Slot 11: <Empty>", "Slot 12: <Cleaning tape>"}));
    EXPECT_EQ(panes.Labels(panes.Group("VAULT")), (Texts{"Slot 4: <Blank>", "Slot 13: YEAR END", "Slot 14: FRIDAY FULL",
                                                         "Slot 15: <Empty>", "Slot 16: <Empty>"}));
}

// The open group that the refresh keeps goes with the others, and the refresh asks nothing more of it.
TEST(GroupTree, SurvivesTheEngineGoingDownAndUp) {
    ShowMediaInTheTree();
    Panes panes;
    const Texts groups = panes.Labels(panes.m_tree.GetRootItem());
    const DeletedItemWatch watch(panes.m_tree);
    Server().SetEngine(host::tape::TapeEngine::Stopped);
    panes.AutoRefresh();
    EXPECT_EQ(panes.Labels(panes.m_tree.GetRootItem()).size(), 1u);

    Server().SetEngine(host::tape::TapeEngine::Running);
    panes.AutoRefresh();
    EXPECT_EQ(panes.Labels(panes.m_tree.GetRootItem()), groups);
    EXPECT_EQ(watch.Misuses(), 0);
}

TEST(GroupTree, AWorkingDriveGoesThroughEveryFrameOfItsPicture) {
    constexpr WORD kBlankDrive = 2;  // the first row of the group DRIVES
    ShowMediaInTheTree();
    ASSERT_EQ(Server().Run(Operation::Exercise, {kBlankDrive}), "");
    Panes panes;
    const HTREEITEM drive = panes.m_tree.GetChildItem(panes.Group("DRIVES"));
    ASSERT_TRUE(drive);
    const auto image = [&] {
        int shown = 0;
        int selected = 0;
        panes.m_tree.GetItemImage(drive, shown, selected);
        return shown;
    };
    panes.m_tree.SendMessage(WM_DT_ANIMATION_STATE, TRUE);
    const int still = image();
    std::vector<int> frames;
    for (int tick = 0; tick < 4; ++tick) {
        panes.m_tree.SendMessage(WM_DT_ANIMATION_TICK);
        frames.push_back(image() - still);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 0}));
}

// Watches, on this thread, the items put into a tree and the texts of its child windows. The first item is held
// back long enough that a fill of the tree shows its progress.
class FillWatch {
public:
    explicit FillWatch(HWND tree) {
        s_tree = tree;
        s_inserted = 0;
        s_texts.clear();
        m_hook = ::SetWindowsHookEx(WH_CALLWNDPROC, &FillWatch::Procedure, nullptr, ::GetCurrentThreadId());
    }
    FillWatch(const FillWatch&) = delete;
    FillWatch& operator=(const FillWatch&) = delete;
    ~FillWatch() { ::UnhookWindowsHookEx(m_hook); }

    // Each text with the number of items put in so far.
    static const std::vector<std::pair<std::string, int>>& Texts() { return s_texts; }

private:
    static LRESULT CALLBACK Procedure(int code, WPARAM wParam, LPARAM lParam) {
        constexpr DWORD kHoldMs = 700;
        const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sent.hwnd == s_tree && sent.message == TVM_INSERTITEM && s_inserted++ == 0) {
            ::Sleep(kHoldMs);
        }
        if (code == HC_ACTION && sent.message == WM_SETTEXT && ::GetParent(sent.hwnd) == s_tree && sent.lParam) {
            s_texts.emplace_back(reinterpret_cast<const char*>(sent.lParam), s_inserted);
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline HWND s_tree = nullptr;
    static inline int s_inserted = 0;
    static inline std::vector<std::pair<std::string, int>> s_texts;
    HHOOK m_hook = nullptr;
};

// A long fill tells over the tree how many objects it has read, once for every hundred.
TEST(GroupTree, ALongFillCountsTheObjectsThatItHasRead) {
    constexpr int kAddedSlots = 140;
    Server().Reconfigure([](host::tape::Hardware& hardware) {
        std::vector<host::tape::Slot>& slots = hardware.devices[kLibrary].slots;
        const host::tape::Slot first = slots.front();
        for (int added = 0; added < kAddedSlots; ++added) {
            host::tape::Slot& slot = slots.emplace_back(first);
            slot.tape->name = "ADDED " + std::to_string(added);
            slot.tape->randomId = 1000 + added;
        }
    });
    ShowMediaInTheTree();
    Panes panes;
    panes.Collapse("LIBRARY");
    const FillWatch watch(panes.m_tree.m_hWnd);
    panes.m_tree.Expand(panes.Group("LIBRARY"), TVE_EXPAND);
    const size_t media = panes.Labels(panes.Group("LIBRARY")).size();
    ASSERT_GT(media, 100u);
    ASSERT_LT(media, 200u);
    EXPECT_EQ(FillWatch::Texts(), (std::vector<std::pair<std::string, int>>{{"100 items read", 100}}));
}

// The provider tells all windows of a new group while the tree's own refresh is still under way.
TEST(GroupTree, ARefreshAskedForDuringARefreshRunsAfterIt) {
    Panes panes;
    const ScopedValue main(AfxGetApp()->m_pMainWnd, &panes);
    Server().Run(Operation::AddGroup, {}, "ADDED");
    panes.m_tree.Refresh(0);
    ui::Pump();
    EXPECT_TRUE(panes.Group("ADDED"));
    EXPECT_EQ(panes.Caret(), "LIBRARY");
}

TEST(GroupTree, RefreshesOnlyForItsOwnServerAndNotWhileThatChanges) {
    Panes panes;
    const auto refreshes = [&](UINT message, const char* server, LPARAM kind) {
        panes.m_reports.clear();
        panes.m_tree.SendMessage(message, reinterpret_cast<WPARAM>(server), kind);
        return !panes.m_reports.empty();
    };
    EXPECT_TRUE(refreshes(WM_MGR_SERVER_DATA_CHANGED, "ALDER", 2));
    EXPECT_FALSE(refreshes(WM_MGR_SERVER_DATA_CHANGED, "ALDER", 3));
    EXPECT_FALSE(refreshes(WM_MGR_SERVER_DATA_CHANGED, "BIRCH", 1));
    EXPECT_TRUE(refreshes(WM_MGR_GROUPS_RELOAD, "ALDER", 1));
    EXPECT_EQ(panes.Caret(), "DRIVES");
    // Other work of the tree may report while the queue is pumped, so what tells is the refresh that the message posts.
    for (const auto& [server, refreshed] : {std::pair{"ALDER", true}, {"BIRCH", false}}) {
        panes.m_reports.clear();
        panes.m_tree.SendMessage(WM_MGR_SERVER_REFRESH, 1, reinterpret_cast<LPARAM>(server));
        EXPECT_TRUE(panes.m_reports.empty()) << "only posted";
        MSG posted{};
        const HWND tree = panes.m_tree.GetSafeHwnd();
        EXPECT_EQ(::PeekMessage(&posted, tree, WM_MGR_REFRESH_ALL, WM_MGR_REFRESH_ALL, PM_NOREMOVE) != FALSE, refreshed)
            << server;
        ui::Pump();
        if (refreshed) {
            EXPECT_FALSE(panes.m_reports.empty()) << server;
        }
    }

    panes.m_tree.SendMessage(WM_MGR_SERVER_CHANGING);
    EXPECT_FALSE(refreshes(WM_MGR_GROUPS_RELOAD, "ALDER", 1));
    EXPECT_TRUE(refreshes(WM_MGR_SERVER_CHANGE, "BIRCH", static_cast<LPARAM>(ServerType::NetWare)));
    EXPECT_EQ(panes.Labels(panes.m_tree.GetRootItem()), (Texts{"AUTOLOAD", "SINGLE"}));
    EXPECT_EQ(Server().OpenHandles(), 0);
}

// The operator who moves off a collapsed branch in the tree lets go of its server; a selection that leaves it while the
// tree lacks the focus keeps the server for the way back.
TEST(GroupTree, LetsGoOfACollapsedBranchsServerWhenTheOperatorMovesOff) {
    for (const auto& [focus, kept] : {std::pair{true, 0}, {false, 1}}) {
        ui::HostWindow host(CSize{300, 300});
        CDMGroupTreeWnd tree;
        ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_SHOWSELALWAYS, CRect(0, 0, 240, 300), &host, 1));
        const HTREEITEM root = tree.GetRootItem();
        tree.Expand(root, TVE_EXPAND);
        ::SetFocus(focus ? tree.m_hWnd : nullptr);
        tree.SelectItem(root);
        tree.Expand(root, TVE_COLLAPSE);
        ASSERT_EQ(Server().OpenHandles(), 1);
        tree.SelectItem(nullptr);
        EXPECT_EQ(Server().OpenHandles(), kept) << focus;
    }
}

TEST(DeviceList, ReportsASelectedRowOnceAndKnowsItsMedium) {
    Panes panes;
    CString group;
    CString medium;
    DWORD sequence = 0;
    DMGenericTapeInfo info;
    EXPECT_FALSE(panes.m_view->GetCurrentInfo(group, medium));
    ui::Window(panes.List()).ClickAt({600, 300});
    EXPECT_TRUE(panes.m_reports.empty());

    panes.m_view->SelectByName(panes.List().GetRowName(panes.RowOf("WEEK 51") + 1).MakeLower());
    ASSERT_EQ(panes.m_reports.size(), 1u);
    EXPECT_EQ(panes.m_reports[0].hdr.hwndFrom, panes.m_view->m_hWnd);
    EXPECT_TRUE(panes.m_view->GetCurrentInfo(group, medium, nullptr, &sequence, &info));
    EXPECT_EQ(group + "/" + medium, "LIBRARY/WEEK 51");
    EXPECT_EQ(sequence, 2u);
    // The first row is found by its whole name as well, not as another slot with a tape of the same name.
    panes.m_view->SelectByName(panes.List().GetRowName(0));
    EXPECT_EQ(panes.List().GetNextItem(-1, LVNI_SELECTED), 0) << panes.List().GetRowName(0);

    // The tree and the list read the media kind alike.
    ShowMediaInTheTree();
    Panes other;
    DMGenericTapeInfo fromTree;
    other.m_tree.SelectByName("LIBRARY", panes.m_reports[0].name);
    other.m_tree.GetCurrentInfo(group, medium, nullptr, nullptr, &fromTree);
    EXPECT_NE(info.mediaKind, 0);
    EXPECT_EQ(fromTree.mediaKind, info.mediaKind);
}

TEST(DeviceList, ARefreshKeepsTheSortTheColumnsAndTheSelectedObject) {
    Panes panes;
    panes.List().SetViewType(LVS_REPORT);
    const int columns = panes.List().GetColumnCount();
    NMLISTVIEW click{};
    click.hdr = {panes.List().m_hWnd, 101, LVN_COLUMNCLICK};
    panes.m_view->SendMessage(WM_NOTIFY, 101, reinterpret_cast<LPARAM>(&click));
    ASSERT_EQ(panes.RowOf("TUESDAY"), 11);
    panes.List().SelectRow(panes.RowOf("THURSDAY"));

    Server().Run(Operation::Format, {kLibrary, 0}, "RENAMED");
    panes.AutoRefresh();
    EXPECT_EQ(panes.RowOf("RENAMED"), 11);
    EXPECT_EQ(panes.List().GetColumnCount(), columns);
    EXPECT_EQ(panes.List().GetFirstSelectedItem(), panes.RowOf("THURSDAY"));
    EXPECT_EQ(panes.m_reports.back().flags, kRestoredAfterRefresh);
}

TEST(DeviceList, ARefreshOfAnotherObjectLeavesNoRowSelected) {
    Panes panes;
    panes.List().SelectRow(1);
    panes.m_tree.SelectItem(panes.Group("VAULT"));
    panes.m_tree.Refresh(0);
    EXPECT_EQ(panes.List().GetItemCount(), 4);
    EXPECT_EQ(panes.List().GetSelectedCount(), 0u);
}

// The tree's report that it got the focus leaves the list's row alone, and goes no further, only while the list
// itself has the focus. The row that had the focus is marked again when it comes back, the first row as well, also
// where the list marks no row of its own: the job takes any medium.
TEST(DeviceList, ATreeThatGetsTheFocusLetsGoOfTheRowUnlessTheListHasTheFocus) {
    for (const int row : {1, 0}) {
        SCOPED_TRACE(row);
        Panes panes;
        const auto reportFocus = [&] {
            NMOBJECTSELECTED packet;
            packet.hdr = {panes.m_tree.m_hWnd, 0, DTN_OBJECT_SELECTED};
            packet.action = ObjectAction::Selected;
            packet.flags = kReportedOnFocus;
            return panes.m_view->RouteNotify(packet.hdr) != FALSE;
        };
        if (row == 0) panes.m_view->SelectByName(LoadText(IDS_DM_ANY_NAME));
        panes.List().SelectRow(row);
        panes.List().SetFocus();
        EXPECT_TRUE(reportFocus());
        EXPECT_EQ(panes.List().GetSelectedCount(), 1u);

        panes.SetFocus();
        EXPECT_FALSE(reportFocus());
        EXPECT_EQ(panes.List().GetSelectedCount(), 0u);
        panes.List().SetFocus();
        EXPECT_EQ(panes.List().GetFirstSelectedItem(), row);
    }
}

TEST(DeviceList, OpensGroupsButNotMediaAndDropsARemovedRow) {
    Panes panes;
    panes.List().SelectRow(0);
    panes.List().SendMessage(WM_CHAR, VK_RETURN);
    EXPECT_EQ(panes.m_reports.back().action, ObjectAction::Selected);

    // A double click opens the row under it, the first as well.
    panes.m_tree.SelectByName("NOWHERE", "*");
    const CString first = panes.List().GetItemText(0, 0);
    CRect label;
    panes.List().GetItemRect(0, &label, LVIR_LABEL);
    panes.List().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(label.left + 2, label.CenterPoint().y));
    EXPECT_EQ(panes.Caret(), first);

    panes.m_tree.SelectByName("NOWHERE", "*");
    panes.List().SelectRow(panes.RowOf("VAULT"));
    panes.List().SendMessage(WM_CHAR, VK_RETURN);
    EXPECT_EQ(panes.Caret(), "VAULT");

    NMOBJECTSELECTED removal;
    removal.action = ObjectAction::Changed;
    removal.key.kind = DM_KIND_CHILD;
    removal.name = "VAULT";
    panes.m_view->RouteNotify(removal.hdr);
    EXPECT_EQ(panes.RowOf("VAULT"), -1);
    EXPECT_EQ(panes.List().GetFirstSelectedItem(), panes.RowOf("STRIPE"));
}

TEST(DeviceList, ListModeFitsTheLongestTextOfTheGroupShownLast) {
    Panes panes;
    // In list mode Windows takes a width for the column 0 alone, where Wine's list control takes it under any index;
    // so the indexes are caught on their way, while the operator goes to the details and back.
    static std::vector<WPARAM> widenedColumns;
    const auto watch = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) CALLBACK {
        if (message == LVM_SETCOLUMNWIDTH && (::GetWindowLong(window, GWL_STYLE) & LVS_TYPEMASK) == LVS_LIST)
            widenedColumns.push_back(wParam);
        return ::DefSubclassProc(window, message, wParam, lParam);
    };
    ASSERT_TRUE(::SetWindowSubclass(panes.List().m_hWnd, watch, 0, 0));
    panes.List().SetViewType(LVS_REPORT);
    panes.List().SetViewType(LVS_LIST);
    for (const char* group : {"DRIVES", "LIBRARY"}) panes.m_tree.SelectItem(panes.Group(group));
    CPropertyListCtrl& list = panes.List();
    ::RemoveWindowSubclass(list.m_hWnd, watch, 0);
    EXPECT_FALSE(widenedColumns.empty());
    EXPECT_EQ(std::ranges::count(widenedColumns, 0U), std::ssize(widenedColumns)) << "a column other than the first";
    ASSERT_EQ(list.GetItemCount(), 12);
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const CString text = list.GetItemText(row, 0);
        CRect label;
        list.GetItemRect(row, &label, LVIR_LABEL);
        EXPECT_GT(label.Width(), list.GetStringWidth(text)) << text.GetString();
    }
}

// A working drive's icon is drawn anew at every tick of the explorer's animation, in the large-icon view as well,
// however wide the label under it: here the name of its tape, of each length up to the width of a column.
TEST(DeviceList, AnimatesAWorkingDriveInTheIconViewWhateverItsLabel) {
    constexpr WORD kBlankDrive = 2;  // the first row of the group DRIVES, with a tape named before the other drive's
    for (const char* name : {"A", "AB", "ABC", "ABCD", "ABCDE", "ABCDEF", "ABCDEFG", "ABCDEFGH", "ABCDEFGHIJK"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Server().Run(Operation::Format, {kBlankDrive}, name), "");
        ASSERT_EQ(Server().Run(Operation::Exercise, {kBlankDrive}), "");
        Panes panes;
        panes.m_tree.SelectByName("DRIVES", "*");
        CPropertyListCtrl& list = panes.List();
        list.SetViewType(LVS_ICON);
        ASSERT_EQ(list.GetItemText(0, 0), name);
        list.SendMessage(WM_DT_ANIMATION_STATE, TRUE);
        ::ValidateRect(list.m_hWnd, nullptr);
        list.SendMessage(WM_DT_ANIMATION_TICK);
        CRect icon;
        list.GetItemRect(0, &icon, LVIR_ICON);
        CRect redrawn;
        ::GetUpdateRect(list.m_hWnd, &redrawn, FALSE);
        const auto corners = [](const CRect& rect) { return std::tuple(rect.left, rect.top, rect.right, rect.bottom); };
        EXPECT_EQ(corners(redrawn), corners(icon)) << "the part drawn anew, and the icon";

        // Stopped, the list is drawn anew at once, so that no icon stays on the frame of its last tick.
        ::ValidateRect(list.m_hWnd, nullptr);
        list.SendMessage(WM_DT_ANIMATION_STATE, FALSE);
        EXPECT_TRUE(::GetUpdateRect(list.m_hWnd, &redrawn, FALSE));
        EXPECT_TRUE(redrawn.PtInRect(icon.CenterPoint()));
    }
}

// A row scrolled up out of the details goes under their heading, which is inside the list's client area: a working
// drive there is not drawn anew at the ticks.
TEST(DeviceList, AnimatesNoWorkingDriveUnderTheHeadingOfTheDetails) {
    constexpr WORD kBlankDrive = 2;  // the first row of the group DRIVES
    ASSERT_EQ(Server().Run(Operation::Exercise, {kBlankDrive}), "");
    Panes panes;
    panes.m_tree.SelectByName("DRIVES", "*");
    CPropertyListCtrl& list = panes.List();
    list.SetViewType(LVS_REPORT);
    CRect row;
    list.GetItemRect(0, &row, LVIR_BOUNDS);
    CRect place;
    list.GetWindowRect(&place);
    panes.m_view->ScreenToClient(&place);
    list.MoveWindow(place.left, place.top, place.Width(), row.bottom + row.Height() / 2);
    ASSERT_EQ(list.GetCountPerPage(), 1);

    const auto redrawnAtATick = [&] {
        ::ValidateRect(list.m_hWnd, nullptr);
        list.SendMessage(WM_DT_ANIMATION_TICK);
        CRect redrawn;
        return ::GetUpdateRect(list.m_hWnd, &redrawn, FALSE) != FALSE;
    };
    list.SendMessage(WM_DT_ANIMATION_STATE, TRUE);
    EXPECT_TRUE(redrawnAtATick()) << "the drive in the first row";
    list.Scroll(CSize{0, row.Height()});
    ASSERT_EQ(list.GetTopIndex(), 1);
    EXPECT_FALSE(redrawnAtATick()) << "the drive under the heading";
}

TEST(DeviceList, ItsMenuFollowsTheViewMode) {
    Panes panes;
    CWnd& view = *panes.m_view;
    EXPECT_EQ(MenuState(view, ID_LIST_VIEW_LIST), MF_CHECKED);
    EXPECT_EQ(MenuState(view, ID_LIST_ARRANGE), 0u);
    EXPECT_EQ(MenuState(view, ID_LIST_GRIDLINES), kNotInMenu);

    for (const UINT command : {ID_LIST_VIEW_DETAILS, ID_LIST_GRIDLINES})
        view.OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(MenuState(view, ID_LIST_VIEW_LIST), 0u);
    EXPECT_EQ(MenuState(view, ID_LIST_ARRANGE), kNotInMenu);
    EXPECT_EQ(MenuState(view, ID_LIST_GRIDLINES), MF_CHECKED);
    view.OnCmdMsg(ID_LIST_GRIDLINES, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(MenuState(view, ID_LIST_GRIDLINES), 0u) << "the lines, switched off again";
    EXPECT_EQ(MenuState(panes.m_tree, ID_OBJECT_REFRESH), 0u);
}

TEST(DeviceList, DeviceCommandsFollowTheSelectedRow) {
    struct Probe : CCmdUI {
        void Enable(BOOL on) override { enabled = on; }
        void SetCheck(int) override {}
        bool enabled = true;
    };
    Panes panes;
    const auto enabled = [&](UINT command) {
        Probe probe;
        probe.m_nID = command;
        probe.DoUpdate(panes.m_view, FALSE);
        return probe.enabled;
    };
    EXPECT_FALSE(enabled(ID_DM_ERASE));
    panes.List().SelectRow(panes.RowOf("TUESDAY"));
    EXPECT_TRUE(enabled(ID_DM_ERASE));
    EXPECT_FALSE(enabled(ID_DM_REBUILD));
}

TEST(DeviceList, TheCaptionTakesItsStripFromTheList) {
    Panes panes;
    const auto listPlace = [&] {
        CRect place;
        panes.List().GetWindowRect(&place);
        panes.m_view->ScreenToClient(&place);
        return std::pair(place.top, place.bottom);
    };
    panes.m_view->SetCaptionText("All slots");
    EXPECT_TRUE(panes.List().IsWindowVisible());
    EXPECT_EQ(listPlace(), std::pair(18l, 360l));
    panes.m_view->ShowCaption(FALSE);
    panes.m_view->MoveWindow(0, 0, 200, 100);
    EXPECT_EQ(listPlace(), std::pair(0l, 100l));
}

TEST(Gallery, GroupTreeAndDeviceList) {
    ShowMediaInTheTree();
    Panes panes;
    panes.m_view->SetCaptionText("All slots are shown");
    for (const auto& [type, name] : {std::pair{LVS_LIST, "list"}, {LVS_REPORT, "details"}, {LVS_ICON, "icons"}}) {
        panes.List().SetViewType(type);
        gallery::Check(panes, name);
        if (type == LVS_ICON) {
            EXPECT_EQ(cut::IconLabels(panes.List().m_hWnd), Texts{});
            // Cells of 90 by 75 pixels at 96 dpi, which grow with the density as the text does.
            const CSize cell = ScaleForDpi(CSize{90, 75}, panes.List().m_hWnd);
            const DWORD spacing = ListView_GetItemSpacing(panes.List().m_hWnd, FALSE);
            EXPECT_EQ(std::pair(LOWORD(spacing), HIWORD(spacing)), (std::pair<WORD, WORD>(cell.cx, cell.cy)));
        }
    }
    EXPECT_EQ(cut::TreeLabels(panes.m_tree.m_hWnd), Texts{});
    panes.List().SetViewType(LVS_REPORT);
    panes.m_tree.SelectItem(panes.m_tree.GetChildItem(panes.Group("DRIVES")));
    ui::WaitUntil([&] { return panes.List().GetItemCount() == 0; });
    gallery::Check(panes, "empty");
}

}  // namespace
