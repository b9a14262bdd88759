/*
 * Builds small jobs in memory, opens the order dialog on them, works it by script and compares the
 * job's records afterwards as one string. Sources holds the records together with the tree entries
 * that run parallel to them, and the dialog gets both by address, so whatever OK writes is read
 * straight from the same object. A test first fills the job with Grouped and Add, then calls Edit,
 * then Describe.
 */
#include <gtest/gtest.h>

#include <deque>

#include "DT/jobwnd/order/OrderDialog.h"
#include "DT/jobwnd/order/OrderIds.h"
#include "tests/support/Driver.h"
#include "tests/support/Gallery.h"

namespace {

// A packaged job that owns its records.
class Sources {
public:
    // An aggregate, so that a test can write {"c", 3}. Group 0 is shown under "Not grouped".
    struct Disk {
        const char* name;
        WORD group = 0;
    };

    // The header points to the options of this same object, so a Sources has to stay where it was
    // built; a copy would still refer to the options of the first one.
    explicit Sources(ServerType server = ServerType::Windows) {
        header.options = &options;
        header.SetServerType(server);
    }

    // Even a count of 0 sets the multistreaming flag. The tree then has its "Not grouped" heading,
    // and paths start with it instead of with the node's name.
    Sources& Grouped(WORD groupCount) {
        header.flags.Set(JobFlag::Multistreaming);
        options.sourceGroupCount = groupCount;
        return *this;
    }

    // The returned reference is good only until the next Add, because m_nodes is a vector and may
    // move its elements when it grows. Tests therefore set fields on it at once, as in
    // Add("A").order = 300.
    tagKSNODE& Add(const std::string& name, const std::vector<Disk>& disks = {}) {
        PackagedSource& entry = entries.emplace_back(PackagedSource{NewItem(name, TreeImage::Server), {}});
        std::vector<tagKSDDISK>& records = m_disks.emplace_back();
        for (const Disk& disk : disks) {
            entry.subRecords.push_back({NewItem(disk.name, TreeImage::Drive), {}});
            // The record borrows its name from the tree item's string, so the item must outlive
            // the record and keep its text.
            records.push_back({.name = entry.subRecords.back().item->m_name.GetBuffer(), .group = disk.group});
        }
        // The pointer to the sub-records is taken only after the loop, when their vector no longer
        // grows.
        m_nodes.push_back(
            {.name = entry.item->m_name.GetBuffer(), .subRecordCount = records.size(), .subRecords = records.data()});
        // Adding the node may have moved the array, so the pointer is set again each time and not
        // just once.
        header.nodes = m_nodes.data();
        header.nodeCount = m_nodes.size();
        return m_nodes.back();
    }

    // "name:order/group" of every record, sub-records in brackets. Checks that the tree's entries went along.
    std::string Describe() const {
        // The records and the entries are walked with the same index. A dialog that sorted one and
        // not the other would pair different names and fail in the helper below. A node A with
        // sub-records c and d reads "A:1/0[c:1/0 d:2/0]".
        std::string text;
        for (size_t n = 0; n < m_nodes.size(); ++n) {
            text += (n ? " " : "") + Describe(m_nodes[n], entries[n]);
            const auto disks = m_nodes[n].Disks();
            for (size_t d = 0; d < disks.size(); ++d)
                text += (d ? " " : "[") + Describe(disks[d], entries[n].subRecords[d]);
            if (!disks.empty()) text += "]";
        }
        return text;
    }

    int Edit(ui::Script script) {
        CDTTreeOrderDlg dialog{&header, &entries, nullptr};
        return ui::RunDialog(dialog, std::move(script));
    }

    tagKSQJDATATRANSFER header{};
    tagDTOPTIONEX options{};
    PackagedSources entries;

private:
    // Serves nodes and sub-records alike, as both have a name, an order and a group. The inner
    // parentheses are needed: they make a std::string first, whereas record.name + ":" would add
    // two pointers.
    template <class Record>
    static std::string Describe(const Record& record, const PackagedSource& entry) {
        EXPECT_STREQ(entry.item->m_name, record.name);
        return record.name + (":" + std::to_string(record.order)) + "/" + std::to_string(record.group);
    }

    // A deque leaves its elements in place when it grows at the end, so the pointers kept in the
    // entries and the names borrowed by the records stay valid.
    CTreeItem* NewItem(const std::string& name, TreeImage image) {
        CTreeItem& item = m_items.emplace_back(ItemType::None, name);
        item.m_image = image;
        return &item;
    }

    std::vector<tagKSNODE> m_nodes;
    std::deque<std::vector<tagKSDDISK>> m_disks;
    std::deque<CTreeItem> m_items;
};

using Labels = std::vector<std::string>;

// Gives the control as its own class, so that tests can call CanDropItem and OnItemDropped without
// playing a drag with the mouse.
CDTTreeOrderCtrl& TreeOf(ui::Window dialog) {
    return dialog.Item(IDC_ORDER_TREE).As<CDTTreeOrderCtrl>();
}

// The path runs from the root down, one label for each level.
HTREEITEM Find(ui::Window dialog, const Labels& path) {
    return dialog.Item(IDC_ORDER_TREE).TreeItem(path);
}

void Select(ui::Window dialog, const Labels& path) {
    TreeOf(dialog).SelectItem(Find(dialog, path));
}

void Confirm(ui::Window dialog) {
    dialog.Click(IDOK);
}

// A stored 0 does not come first: on Windows C with 1 leads, then B with 0, then A with 300, and
// they become 1, 2, 3. On Unix the numbers are not made consecutive; 0 and 300 both become 255,
// and the tie leaves A before B, as they were added.
TEST(SourceOrder, SortsByStoredNumbersAndRenumbersExceptOnUnix) {
    for (const auto& [server, expected] :
         {std::pair{ServerType::Windows, "C:1/0 B:2/0 A:3/0"}, {ServerType::Unix, "C:1/0 A:255/0 B:255/0"}}) {
        Sources job{server};
        job.Add("A").order = 300;
        job.Add("B");
        job.Add("C").order = 1;
        job.Edit([](ui::Window dialog) {
            // The tree takes the place of the template's placeholder, and comes first in the tab order.
            const HWND tree = dialog.Item(IDC_ORDER_TREE).Handle();
            CRect place{7, 29, 214, 169};  // left, top, width and height, in dialog units
            ::MapDialogRect(dialog.Handle(), &place);
            // After the mapping, right and bottom still hold a width and a height, now in pixels,
            // so the corner has to be added to them.
            const CRect placeholder{place.left, place.top, place.left + place.right, place.top + place.bottom};
            EXPECT_EQ(CWnd::FromHandle(tree)->GetRectInParent(), placeholder);
            // GW_CHILD gives the child at the top of the Z order, which is also where the tab
            // order starts.
            EXPECT_EQ(::GetWindow(dialog.Handle(), GW_CHILD), tree);
            Confirm(dialog);
        });
        EXPECT_EQ(job.Describe(), expected);
    }
}

// A is selected at the start, so Up is disabled. Bottom gives B C A, Up gives B A C, and Top puts
// e before c and d. After Cancel the numbers are still the 0 that Add left.
TEST(SourceOrder, ButtonsMoveAmongSiblingsAndOnlyOkChangesTheJob) {
    for (const int button : {IDCANCEL, IDOK}) {
        Sources job;
        job.Add("A", {{"c"}, {"d"}, {"e"}});
        job.Add("B");
        job.Add("C");
        job.Edit([&](ui::Window dialog) {
            EXPECT_FALSE(dialog.IsEnabled(IDC_ORDER_UP));
            EXPECT_FALSE(dialog.IsEnabled(IDC_ORDER_NEW_GROUP));
            dialog.Click(IDC_ORDER_BOTTOM);
            EXPECT_FALSE(dialog.IsEnabled(IDC_ORDER_DOWN));
            dialog.Click(IDC_ORDER_UP);
            Select(dialog, {"A", "e"});
            dialog.Click(IDC_ORDER_TOP);
            dialog.Click(button);
        });
        EXPECT_EQ(job.Describe(),
                  button == IDOK ? "B:1/0 A:2/0[e:1/0 c:2/0 d:3/0] C:3/0" : "A:0/0[c:0/0 d:0/0 e:0/0] B:0/0 C:0/0");
    }
}

// Numbers stop at 255, so of 260 sources the last six share it. With N259 on top, N257 and N258
// are both 255, and exchanging numbers alone would change nothing; the move has to exchange their
// places as well.
TEST(SourceOrder, MovesSourcesThatShareTheLastOrderNumber) {
    Sources job;
    for (int i = 0; i < 260; ++i) job.Add("N" + std::to_string(i));
    job.Edit([](ui::Window dialog) {
        Select(dialog, {"N259"});
        dialog.Click(IDC_ORDER_TOP);
        Select(dialog, {"N258"});
        dialog.Click(IDC_ORDER_UP);
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(job.Describe().starts_with("N259:1/0 N0:2/0 "));
    EXPECT_TRUE(job.Describe().ends_with(" N256:255/0 N258:255/0 N257:255/0"));
}

TEST(SourceOrder, SubRecordsWithAFixedOrderCannotBeMoved) {
    Sources job;
    job.Add("Flagged", {{"a"}, {"b"}}).flags.bits = 0x10000000;
    // Only b gets the type, yet a cannot be moved past it either.
    job.Add("Typed", {{"a"}, {"b"}}).Disks()[1].objectType = static_cast<ObjectType>(36);
    job.Add("Kept", {{"a"}, {"b"}}).subtype = static_cast<NodeSubtype>(10);
    job.Edit([](ui::Window dialog) {
        for (const char* node : {"Flagged", "Typed"}) {
            Select(dialog, {node, "a"});
            EXPECT_FALSE(dialog.IsEnabled(IDC_ORDER_DOWN)) << node;
            EXPECT_FALSE(TreeOf(dialog).CanDropItem(Find(dialog, {node, "a"}), Find(dialog, {node, "b"}))) << node;
        }
        Select(dialog, {"Kept", "a"});
        dialog.Click(IDC_ORDER_DOWN);
        dialog.Click(IDOK);
    });
    // The click on Down leaves a before b, and both keep their 0 instead of being numbered 1 and
    // 2.
    EXPECT_TRUE(job.Describe().ends_with("Kept:3/0[a:0/0 b:0/0]"));
}

// The count is 3, so e with group 5 falls under "Not grouped", while d and c put A under groups 1
// and 3 too. Written back, A is one node again whose sub-records stand in the order of the groups,
// with the numbers of their first places: c 1, d 2, e 3. Old group 3 becomes 2.
TEST(SourceOrder, ANodeInSeveralGroupsIsWrittenBackOnce) {
    Sources job;
    job.Grouped(3).Add("A", {{"c", 3}, {"d", 1}, {"e", 5}});
    job.Add("B").group = 3;
    job.Edit([](ui::Window dialog) {
        const ui::Window tree = dialog.Item(IDC_ORDER_TREE);
        EXPECT_EQ(tree.TreeLabels(), (Labels{"Not grouped", "Group #1", "Group #2", "Group #3"}));
        EXPECT_EQ(tree.TreeLabels(Find(dialog, {"Not grouped", "A"})), Labels{"e"});
        dialog.Click(IDOK);
    });
    EXPECT_EQ(job.Describe(), "A:1/0[e:3/0 d:2/1 c:1/2] B:2/2") << "the empty group 2 is dropped";
    EXPECT_EQ(job.options.sourceGroupCount, 2);
}

TEST(SourceOrder, SubRecordsTakeTheirNodeIntoAnotherGroup) {
    Sources job;
    job.Grouped(0).Add("A", {{"c"}, {"d"}});
    job.Edit([](ui::Window dialog) {
        const ui::Window tree = dialog.Item(IDC_ORDER_TREE);
        dialog.Click(IDC_ORDER_NEW_GROUP);
        // After d alone has moved, A already stands in the new group; once c follows, nothing is
        // left ungrouped. Since d goes first, it ends with 1 and c with 2.
        for (const char* disk : {"d", "c"}) {
            Select(dialog, {"Not grouped", "A", disk});
            dialog.Select(IDC_ORDER_GROUP_LIST, "Group #1");
            EXPECT_EQ(tree.TreeLabels(Find(dialog, {"Group #1"})), Labels{"A"});
        }
        EXPECT_EQ(tree.TreeLabels(Find(dialog, {"Not grouped"})), Labels{});
        dialog.Click(IDOK);
    });
    EXPECT_EQ(job.Describe(), "A:1/1[d:1/1 c:2/1]");
    EXPECT_EQ(job.options.sourceGroupCount, 1);
}

// With group 1 gone, d joins c without a group, and B's group 2 moves down to 1, so that the group
// numbers have no gap.
TEST(SourceOrder, RemovingAGroupUngroupsItsSourcesAndRenumbersTheRest) {
    Sources job;
    job.Grouped(2).Add("A", {{"c", 0}, {"d", 1}});
    job.Add("B", {{"c", 2}});
    job.Edit([](ui::Window dialog) {
        EXPECT_FALSE(dialog.IsEnabled(IDC_ORDER_REMOVE_GROUP));
        Select(dialog, {"Group #1"});
        dialog.Click(IDC_ORDER_REMOVE_GROUP);
        EXPECT_EQ(dialog.Choices(IDC_ORDER_GROUP_LIST), (Labels{"Not grouped", "Group 1"}));
        EXPECT_EQ(dialog.Item(IDC_ORDER_TREE).TreeLabels(Find(dialog, {"Group #1"})), Labels{"B"});
        dialog.Click(IDOK);
    });
    EXPECT_EQ(job.Describe(), "A:1/0[c:1/0 d:2/0] B:2/1[c:1/1]");
}

TEST(SourceOrder, DropsReorderSiblingsOrChangeTheGroup) {
    Sources job;
    job.Grouped(1).Add("A", {{"c"}});
    for (const char* name : {"B", "C", "D"}) job.Add(name);
    job.Edit([](ui::Window dialog) {
        CDTTreeOrderCtrl& tree = TreeOf(dialog);
        const auto node = [&](const char* name) { return Find(dialog, {"Not grouped", name}); };
        const HTREEITEM disk = Find(dialog, {"Not grouped", "A", "c"});
        EXPECT_FALSE(tree.IsDragSource(Find(dialog, {"Group #1"})));
        // A node cannot be dropped on a sub-record, nor a sub-record on another node.
        EXPECT_FALSE(tree.CanDropItem(node("A"), disk));
        EXPECT_FALSE(tree.CanDropItem(disk, node("B")));
        EXPECT_TRUE(tree.CanDropItem(node("A"), node("C")));

        // A drop on a lower sibling lands after it, and on a higher one before it: A on C gives B
        // C A D, then D on C gives B D C A.
        tree.OnItemDropped(node("A"), node("C"));
        tree.OnItemDropped(node("D"), node("C"));
        EXPECT_EQ(dialog.Item(IDC_ORDER_TREE).TreeLabels(Find(dialog, {"Not grouped"})), (Labels{"B", "D", "C", "A"}));
        EXPECT_TRUE(tree.CanDropItem(node("B"), Find(dialog, {"Group #1"})));
        tree.OnItemDropped(node("B"), Find(dialog, {"Group #1"}));
        ui::Pump();
        EXPECT_EQ(dialog.Selection(IDC_ORDER_GROUP_LIST), 1);
        dialog.Click(IDOK);
    });
    // B keeps the number 1 that it had before it changed groups, and the ungrouped sources, which
    // are written first, keep 2 to 4.
    EXPECT_EQ(job.Describe(), "D:2/0 C:3/0 A:4/0[c:1/0] B:1/1");
}

TEST(SourceOrder, OnUnixTheSpinSetsANumberWithoutMovingAnything) {
    Sources job{ServerType::Unix};
    job.Add("A");
    job.Add("B");
    job.Edit([](ui::Window dialog) {
        EXPECT_FALSE(dialog.IsVisible(IDC_ORDER_UP));
        const std::string hint = dialog.Text(IDC_ORDER_HINT);
        EXPECT_NE(hint.find("give it an order number"), std::string::npos) << hint;
        Select(dialog, {"B"});
        EXPECT_EQ(dialog.Text(IDC_ORDER_NUMBER), "255");
        const auto spin = reinterpret_cast<LPARAM>(dialog.Item(IDC_ORDER_SPIN).Handle());
        // A position outside 1 to 255 is refused, and the number stays.
        for (const auto& [position, shown] : {std::pair{1, "1"}, {7, "7"}, {256, "7"}, {0, "7"}}) {
            // The message goes straight to the dialog, as if from the spin control, so 256 and 0
            // reach the dialog's own check and are not stopped by a range of the control.
            SendMessage(dialog.Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), spin);
            EXPECT_EQ(dialog.Text(IDC_ORDER_NUMBER), shown) << position;
        }
        dialog.Click(IDOK);
    });
    // B has the lower number now but still stands after A.
    EXPECT_EQ(job.Describe(), "A:255/0 B:7/0");
}

// Setting the number leaves the tree as it is; the next move sorts by the numbers, where B and C
// both have 1 and B stays ahead. OK then numbers the three from 1 again.
TEST(SourceOrder, OnNetWareANumberSetByHandTakesEffectWithTheNextMove) {
    Sources job{ServerType::NetWare};
    job.Grouped(0);
    for (const char* name : {"A", "B", "C"}) job.Add(name);
    job.Edit([](ui::Window dialog) {
        const ui::Window tree = dialog.Item(IDC_ORDER_TREE);
        Select(dialog, {"Not grouped", "C"});
        const auto spin = reinterpret_cast<LPARAM>(dialog.Item(IDC_ORDER_SPIN).Handle());
        SendMessage(dialog.Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1), spin);
        EXPECT_EQ(tree.TreeLabels(Find(dialog, {"Not grouped"})), (Labels{"A", "B", "C"}));
        // B swaps its 2 for A's 1, and the 1 that C was given puts C before A.
        Select(dialog, {"Not grouped", "B"});
        dialog.Click(IDC_ORDER_UP);
        EXPECT_EQ(tree.TreeLabels(Find(dialog, {"Not grouped"})), (Labels{"B", "C", "A"}));
        dialog.Click(IDOK);
    });
    EXPECT_EQ(job.Describe(), "B:1/0 C:2/0 A:3/0");
}

// Shows the dialog once with groups and once for Unix. MAPLE has a drive in each of the two
// groups, and ROWAN's is in none.
TEST(Gallery, SourceOrder) {
    for (const auto& [server, variant] : {std::pair{ServerType::NetWare, "Grouped"}, {ServerType::Unix, "Unix"}}) {
        Sources job{server};
        if (server == ServerType::NetWare) job.Grouped(2);
        job.Add("MAPLE", {{"C:", 1}, {"D:", 2}});
        job.Add("ROWAN", {{"C:"}});
        CDTTreeOrderDlg dialog{&job.header, &job.entries, nullptr};
        gallery::Show(dialog, variant);
    }
}

}  // namespace
