/*
 * Drives the disk tree in a real window and follows its ticks into a job file and back. Pane hosts
 * the tree and notes what it reports, while the DiskTree fixture puts a small folder on disk for
 * the tree to list. SaveAndLoad packages a pane's ticks, writes them and reads them again. The
 * tests then compare the loaded records, shortened to text by Outline and VolumesOf, or unpack
 * them into a second pane, as when a job is reopened. Sites, stores and dialog answers are set
 * before the pane or call that uses them.
 */
#include <fstream>
#include <functional>

#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/JobObject.h"
#include "DT/platform/JobStore.h"
#include "DT/platform/TreeDialogs.h"
#include "framework/Dpi.h"
#include "host/site/Site.h"
#include "host/treekit/TreeIds.h"
#include "tests/support/CutLabels.h"
#include "tests/support/Gallery.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TreePaths.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<CString>;
using enum TickState;

constexpr DWORD kEverything = 0x56;  // preferred shares, database agents, images, system state
constexpr UINT kTreeId = 400;

// A disk tree in a window that notes what the tree tells it.
class Pane : public ui::HostWindow {
public:
    static constexpr SIZE kSize = {360, 620};

    // The host window exists once the base class is built, so the tree can be created as its child
    // in the body. Both take the same scaled size, which lets the tree fill the window.
    explicit Pane(DWORD flags = kEverything) : HostWindow(ScaleForDpi(kSize, nullptr)) {
        EXPECT_TRUE(
            tree.Create(kTreeStyleTicks, CRect{CPoint{}, ScaleForDpi(kSize, nullptr)}, this, kTreeId, flags, TRUE));
        tree.ShowWindow(SW_SHOW);
    }

    CTreeItem& At(const char* path) { return ui::ItemAt(tree, path); }
    CTreeItem& Local(const fs::path& path) { return ui::LocalItem(tree, path.string()); }

    CDiskTreeWnd tree;
    int selections = 0;
    CTreeItem* menuItem = nullptr;

protected:
    // Notes the tree's reports and still passes them on. A selection arrives as WM_COMMAND with
    // the tree's id in the low word and code 1 in the high word; a request for the menu carries
    // the item's pointer in wParam.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND && wParam == MAKEWPARAM(kTreeId, 1)) ++selections;
        if (message == WM_DT_TREE_RCLICK) menuItem = reinterpret_cast<CTreeItem*>(wParam);
        return HostWindow::WindowProc(message, wParam, lParam);
    }
};

// "name" for what is taken as a whole, "name(children)" for a part.
CString Outline(const SelectedItem& item) {
    // A star marks an item that is whole and yet lists children, as an agent does whose database
    // has its own options: "dbasql@CARGO*(Tariffs)". A part has no star: "Files(Sub(inner.txt)
    // A.txt)".
    if (item.whole && item.children.empty()) return item.name;
    CString inner;
    for (const SelectedItem& child : item.children) inner += (inner.IsEmpty() ? "" : " ") + Outline(child);
    return item.name + (item.whole ? "*(" : "(") + inner + ")";
}

// Goes down through first children only, so the item must lie on that line. If it does not, at(0)
// throws at the last item and the test fails.
const SelectedItem& Below(const SelectedItem& item, const char* name) {
    return item.name == name ? item : Below(item.children.at(0), name);
}

class DiskTree : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_root / "Sub");
        // Each file holds five bytes, the size that the listing test expects.
        for (const char* name : {"b.txt", "A.txt", "Sub\\inner.txt", "Sub\\other.txt"})
            std::ofstream(m_root / name) << "12345";
    }

    // Packages the pane's ticks, writes the job and reads it back.
    static LoadedJob SaveAndLoad(Pane& pane) {
        // Packaging has to come first, as it fills the job that SaveToFile writes. Both file calls
        // return 0 on success, and the load is tried only after a good save. Each call overwrites
        // the same job.ksx, but a job loaded earlier stays usable.
        CDataTransfer job;
        job.SetBackup(&pane.tree);
        EXPECT_EQ(job.PackageTogether(FALSE), 0);
        const std::string file = (host::DataFolder() / "job.ksx").string();
        LoadedJob loaded;
        if (job.SaveToFile(file.c_str(), 1) || KSCoreLoadJobFile(file.c_str(), loaded)) throw std::runtime_error(file);
        return loaded;
    }

    // Looks at the first volume of the first node, so the ticks in the test folder must be the
    // job's first source.
    static CString OutlineOfFiles(Pane& pane) {
        return Outline(Below(*SaveAndLoad(pane)->nodes[0].Disks()[0].selection, "Files"));
    }

    const fs::path m_root = sandbox::Folder() / "Files";
};

TEST_F(DiskTree, ListsARealFolderAndGivesOnlyFoldersARow) {
    Pane pane;
    CTreeItem& folder = pane.Local(m_root);
    EXPECT_EQ(ui::ChildNames(pane.tree, folder), (Names{"Sub", "A.txt", "b.txt"}));

    CTreeItem& file = pane.Local(m_root / "b.txt");
    EXPECT_EQ(file.m_fileInfo->Size(), 5u);
    pane.tree.SelectItem(&file);
    EXPECT_EQ(pane.selections, 1);
    EXPECT_EQ(pane.tree.GetCurPath().CompareNoCase((m_root / "b.txt").string().c_str()), 0);
    // A file has an item but no row. When it is selected, the control marks its folder's row,
    // while GetCurPath still gives the file.
    EXPECT_EQ(TreeView_GetSelection(pane.tree.m_hWnd), folder.GetHandle());
    EXPECT_EQ(ui::Window(pane.tree).TreeLabels(folder.GetHandle()), std::vector<std::string>{"Sub"});
}

TEST_F(DiskTree, VanishedAndTooDeepFoldersAreEmpty) {
    Pane pane;
    CTreeItem& sub = pane.Local(m_root / "Sub");
    fs::remove_all(m_root / "Sub");
    // The item outlives its folder. Loading must then report failure, not children.
    EXPECT_FALSE(pane.tree.LoadChildren(&sub));

    const std::wstring part(120, L'x');
    // The prefix lets CreateDirectoryW go beyond MAX_PATH. The first round makes Sub again and the
    // other three nest a folder of 120 letters each, which adds 3 * 121 = 363 characters to the
    // path, more than the 260 of MAX_PATH.
    std::wstring deep = L"\\\\?\\" + (m_root / "Sub").native();
    for (int level = 0; level < 4; ++level, deep += L"\\" + part)
        ASSERT_TRUE(::CreateDirectoryW(deep.c_str(), nullptr));
    CTreeItem* item = &sub;
    while (pane.tree.LoadChildren(item)) item = item->GetFirstChild();
    pane.tree.SelectItem(item);
    EXPECT_GT(pane.tree.GetCurPath().GetLength(), MAX_PATH - 3);
    // 121 is the backslash and the 120 letters of the last folder.
    EXPECT_EQ(pane.tree.GetCurPath().Right(121), "\\" + std::string(120, 'x')) << "the path is not cut short";
}

TEST_F(DiskTree, MouseAndKeysTickExpandAndAskForTheMenu) {
    Pane pane;
    const ui::Window control(pane.tree);
    const HTREEITEM row = control.TreeItem({"Unix Agents", "CEDAR ( 10.20.0.21 )", "/home"});
    RECT label{};
    // TRUE asks for the rectangle of the text alone. The tick image stands to the left of the icon
    // and the text, so the click goes 26 pixels to the left of the label.
    TreeView_GetItemRect(pane.tree.m_hWnd, row, &label, TRUE);
    control.ClickAt({label.left - 26, label.top + 8});
    CTreeItem& home = pane.At("Unix Agents|CEDAR|/home");
    EXPECT_EQ(home.GetTick(), Ticked);
    EXPECT_EQ(pane.tree.GetCurrentItem(), &home);
    // The control keeps the number of the state image in bits 12 to 15. Image 3 is the partial
    // tick: /home is ticked, but not all of its machine.
    EXPECT_EQ(TreeView_GetItemState(pane.tree.m_hWnd, home.GetParent()->GetHandle(), TVIS_STATEIMAGEMASK) >> 12, 3u);

    // Space acts on the current item, which the click on the tick has also made current. It takes
    // away the one tick there is.
    pane.tree.SendMessage(WM_CHAR, ' ');
    EXPECT_FALSE(pane.tree.AnySelections());
    // Windows sends -1 as the position when the menu is asked for by key, so the item must come
    // from the selection and not from a point.
    pane.tree.SendMessage(WM_CONTEXTMENU, 0, -1);
    EXPECT_EQ(pane.menuItem, &home);
}

TEST_F(DiskTree, TickImagesAreNumberedAsAListControlDrawsThem) {
    Pane pane;
    const CTreeWnd& tree = pane.tree;
    // Draws a state image into a bitmap in memory and returns two of its pixels, which together
    // tell the three tick states apart.
    const auto middleOf = [&](int stateImage) {
        const HDC screen = ::GetDC(pane.m_hWnd);
        const HDC memory = ::CreateCompatibleDC(screen);
        const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 16, 16);
        ::SelectObject(memory, bitmap);
        // State images count from 1, as 0 means none, while the image list counts from 0.
        ImageList_Draw(tree.GetTickImages(), stateImage - 1, memory, 0, 0, ILD_NORMAL);
        // Both pixels are read while the bitmap is still selected. The DC is deleted before the
        // bitmap, since GDI does not delete a bitmap that is selected into a DC.
        const std::pair pixels(::GetPixel(memory, 6, 10), ::GetPixel(memory, 5, 5));
        ::DeleteDC(memory);
        ::DeleteObject(bitmap);
        ::ReleaseDC(pane.m_hWnd, screen);
        return pixels;
    };
    constexpr COLORREF kPaper = RGB(255, 255, 255);
    constexpr COLORREF kInk = RGB(0x1B, 0x6E, 0x1B);
    EXPECT_EQ(middleOf(2), std::pair(kPaper, kPaper));
    // The partial tick has ink at the first point only, the full tick at both, and the empty box
    // at neither.
    EXPECT_EQ(middleOf(3), std::pair(kInk, kPaper));
    EXPECT_EQ(middleOf(4), std::pair(kInk, kInk));
}

TEST_F(DiskTree, TicksPassDownToLaterChildrenAndUpToParents) {
    Pane pane;
    CTreeItem& folder = pane.Local(m_root);
    pane.tree.ToggleTick(&folder);
    // A folder that is ticked as a whole is recorded without its children.
    EXPECT_EQ(OutlineOfFiles(pane), "Files");

    CTreeItem& inner = pane.Local(m_root / "Sub" / "inner.txt");
    EXPECT_EQ(inner.GetTick(), Ticked);
    pane.tree.ToggleTick(&inner);
    EXPECT_EQ(folder.GetTick(), Partly);
    // Once one file is unticked, the folder is no longer whole, so what remains has to be named
    // piece by piece.
    EXPECT_EQ(OutlineOfFiles(pane), "Files(Sub(other.txt) A.txt b.txt)");

    pane.tree.ToggleTick(&inner);
    // With the last gap closed, the folder is ticked again by its children. Its parent stays
    // partial although this folder is its only child in the tree: the parent may hold more than
    // has been listed.
    EXPECT_EQ(folder.GetTick(), Ticked);
    EXPECT_EQ(folder.GetParent()->GetChildCount(), 1);
    EXPECT_EQ(folder.GetParent()->GetTick(), Partly) << "an only child does not stand for its parent";
}

TEST_F(DiskTree, PrunedChildrenAreNeitherLostNorTakenForTicked) {
    Pane pane;
    CTreeItem& folder = pane.Local(m_root);
    CTreeItem& kept = pane.Local(m_root / "b.txt");
    // Deletes from the front until one child is left. The order is Sub, A.txt, b.txt, so the one
    // that stays is b.txt, which the test still holds by reference.
    const auto prune = [&] {
        while (folder.GetChildCount() > 1) pane.tree.DeleteItem(folder.GetFirstChild());
    };
    prune();
    pane.tree.ToggleTick(&kept);
    // Every child left in the tree is ticked, but that must not make the folder whole, since two
    // others were dropped.
    EXPECT_EQ(OutlineOfFiles(pane), "Files(b.txt)");

    // The first toggle takes the folder from partial to ticked, the second unticks b.txt. The job
    // must then name Sub and A.txt, which are no longer in the tree, so they have to be listed
    // again with the folder's tick.
    pane.tree.ToggleTick(&folder);
    pane.tree.ToggleTick(&kept);
    EXPECT_EQ(OutlineOfFiles(pane), "Files(Sub A.txt)");
    EXPECT_EQ(ui::ChildNames(pane.tree, folder), (Names{"Sub", "A.txt", "b.txt"}));
}

TEST_F(DiskTree, PackagesANodeForEachMachineAndASubRecordForEachVolume) {
    Pane pane;
    for (const char* path :
         {"Network|Windows Network|HARBOUR|HAZEL|Public", "Unix Agents", "NAS Servers|JUNIPER|/vol/vol0"}) {
        // Ticks a share, a whole container and a single volume. The container becomes a node for
        // the machine in it, with all of that machine's volumes.
        pane.tree.ToggleTick(&pane.At(path));
    }
    const LoadedJob job = SaveAndLoad(pane);
    Names nodes;
    for (const tagKSNODE& node : job->Nodes()) {
        CString& text = nodes.emplace_back(FormatString("%d %s:", static_cast<int>(node.type), node.name));
        for (const tagKSDDISK& disk : node.Disks()) text += CString(" ") + disk.name;
    }
    EXPECT_EQ(nodes, (Names{"4 \\\\HAZEL: Public",
                            "3 CEDAR ( 10.20.0.21 ): / /home dbaora7@DOCKS dbasyb dbainf dbaoping dbanotes",
                            "28 JUNIPER ( 10.20.0.51 ): /vol/vol0"}));
    // The packaged sources keep a link from each sub-record to its item. Counted from 0, this is
    // the second volume of the second machine.
    EXPECT_EQ(pane.tree.GetPackagedSources().at(1).subRecords.at(1).item, &pane.At("Unix Agents|CEDAR|/home"));

    pane.tree.ClearSelections();
    CDataTransfer empty;
    empty.SetBackup(&pane.tree);
    // With no tick left, packaging gives the message number for a missing source instead of 0.
    EXPECT_EQ(empty.PackageTogether(FALSE), IDS_PACKAGE_NO_SOURCE);
}

// Showing an item gives it its name as display name, as a reopened job's window does with its first source. The
// record is the same whether the item was shown or not.
TEST_F(DiskTree, PackagesTheNameThatAnItemIsShownBy) {
    Pane pane;
    CTreeItem& folder = pane.Local(m_root / "Sub");
    pane.tree.ToggleTick(&folder);
    // Without this, both jobs could come from an item that has a display name, and the comparison
    // would prove nothing.
    ASSERT_TRUE(folder.m_displayName.IsEmpty());
    const LoadedJob unshown = SaveAndLoad(pane);
    folder.m_displayName = folder.m_name;
    const LoadedJob shown = SaveAndLoad(pane);
    EXPECT_EQ(Below(*unshown->nodes[0].Disks()[0].selection, "Sub").displayName, "Sub");
    EXPECT_EQ(Below(*shown->nodes[0].Disks()[0].selection, "Sub").displayName, "Sub");
}

TEST_F(DiskTree, ReopenedJobHasItsTicksAccountsOptionsAndOrder) {
    constexpr char kAgent[] = "Windows Agents|MAPLE|dbasql@CARGO";
    constexpr char kDatabase[] = "Windows Agents|MAPLE|dbasql@CARGO|Tariffs";
    Pane first;
    first.tree.ToggleTick(&first.Local(m_root / "A.txt"));
    first.tree.ToggleTick(&first.Local(m_root / "Sub" / "inner.txt"));
    // Ticks the whole agent. The options set below belong to one of its databases, so the job has
    // to carry that database's record besides the agent's full tick.
    first.tree.ToggleTick(&first.At(kAgent));
    *first.At(kAgent).m_security = {"sa", "secret", ""};
    // The hook stands in for the operator: it fills in the options and returns true to accept
    // them. 0x80000004 has its top bit set, so the number must come through the job file unsigned.
    SetTreeDialogHook([](const TreeDialogRequest& request) {
        EXPECT_EQ(request.dialog, TreeDialog::DatabaseOptions);
        EXPECT_EQ(GetDatabaseProduct(&request.item), DatabaseProduct::SqlServer2000);
        request.options.SetNumber("word", 0x80000004);
        return true;
    });
    // DoLocalDBAOption works on the context item, so that is set first.
    first.tree.SetContextItem(&first.At(kDatabase));
    first.tree.DoLocalDBAOption();
    const LoadedJob job = SaveAndLoad(first);
    // Swaps the run order: the local files came first and are now second. The job packaged from
    // the reopened tree must therefore start with the agent.
    job->nodes[0].order = 2;
    job->nodes[1].order = 1;
    job->nodes[1].Disks()[0].group = 3;
    // Deleted between saving and reopening, so the second tree cannot find this file on disk.
    fs::remove(m_root / "A.txt");

    Pane second;
    ASSERT_EQ(second.tree.XUnPackage(job->nodes, job->nodeCount), 0);
    EXPECT_EQ(second.Local(m_root).GetTick(), Partly);
    EXPECT_EQ(second.At(kAgent).m_security->password, "secret");
    EXPECT_EQ(second.At(kDatabase).m_agentData->Number("word"), 0x80000004);

    const LoadedJob again = SaveAndLoad(second);
    ASSERT_EQ(again->nodeCount, 2u);
    EXPECT_EQ(Outline(*again->nodes[0].Disks()[0].selection), "dbasql@CARGO*(Tariffs)");
    EXPECT_EQ(again->nodes[0].Disks()[0].group, 3);
    EXPECT_EQ(Outline(Below(*again->nodes[1].Disks()[0].selection, "Files")), "Files(Sub(inner.txt) A.txt)")
        << "a source that is gone stays in the job";
}

// The machine item of a node, below the containers above it.
SelectedItem& MachineOf(const tagKSNODE& node) {
    // Follows the first children down to the item that has none. That is the machine only if the
    // node's selection ends there, with the volumes held apart in Disks(). The reference is into
    // the job itself, so a test can change the record through it.
    SelectedItem* item = node.selection;
    while (!item->children.empty()) item = &item->children.front();
    return *item;
}

Names VolumesOf(const tagKSNODE& node) {
    Names names;
    for (const tagKSDDISK& disk : node.Disks()) names.emplace_back(disk.name);
    return names;
}

// A tree that leaves parts of a machine out (that of a quick backup) packages the machine as the volumes it shows, and
// not as a whole, which another tree would take to mean all it has. Reopened in a tree that offers more, a machine
// comes back as the volumes of its node; one whose record says whole is taken at its word there, as a full backup's
// must be. Reopened in a tree that offers all it had, it is whole again.
TEST_F(DiskTree, MachineComesBackAsTheVolumesThatWerePackaged) {
    constexpr char kMachine[] = "Windows Agents|MAPLE";
    constexpr DWORD kNoRegistry = 0x20;
    Pane narrow(kNoRegistry);
    narrow.tree.ToggleTick(&narrow.At(kMachine));
    const LoadedJob job = SaveAndLoad(narrow);
    ASSERT_EQ(job->nodeCount, 1u);
    EXPECT_FALSE(MachineOf(job->nodes[0]).whole);
    const Names packaged = VolumesOf(job->nodes[0]);
    // The pane lives only inside the lambda, so just the names of all volumes of the machine are
    // kept from it.
    const Names everything = [&] {
        Pane full;
        full.tree.ToggleTick(&full.At(kMachine));
        return VolumesOf(SaveAndLoad(full)->nodes[0]);
    }();

    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "record says whole" : "record names volumes");
        // Both rounds use the same job and differ in this flag alone. The volumes listed in the
        // node stay those of the narrow tree.
        MachineOf(job->nodes[0]).whole = whole;
        Pane wide;
        ASSERT_GT(ui::ChildNames(wide.tree, wide.At(kMachine)).size(), packaged.size()) << "the trees must differ";
        ASSERT_EQ(wide.tree.XUnPackage(job->nodes, job->nodeCount), 0);
        // By its volumes the machine is partial here, since this tree shows more than the job has.
        // Taken as whole, it is ticked in full and packages everything.
        EXPECT_EQ(wide.At(kMachine).GetTick(), whole ? Ticked : Partly);
        const LoadedJob again = SaveAndLoad(wide);
        ASSERT_EQ(again->nodeCount, 1u);
        EXPECT_EQ(VolumesOf(again->nodes[0]), whole ? everything : packaged);
        EXPECT_EQ(MachineOf(again->nodes[0]).whole, whole);

        // A tree with the flags of the first one shows no more than was packaged, so the machine
        // is fully ticked in both rounds.
        Pane same(kNoRegistry);
        ASSERT_EQ(same.tree.XUnPackage(job->nodes, job->nodeCount), 0);
        EXPECT_EQ(same.At(kMachine).GetTick(), Ticked);
        EXPECT_EQ(VolumesOf(SaveAndLoad(same)->nodes[0]), packaged);
    }

    Pane wide;
    wide.tree.ToggleTick(&wide.At(kMachine));
    const LoadedJob all = SaveAndLoad(wide);
    // Here the flag is set by the packaging itself, not by the test, and must survive a full round
    // of saving and reopening.
    EXPECT_TRUE(MachineOf(all->nodes[0]).whole);
    Pane reopened;
    ASSERT_EQ(reopened.tree.XUnPackage(all->nodes, all->nodeCount), 0);
    EXPECT_EQ(reopened.At(kMachine).GetTick(), Ticked);
    const LoadedJob again = SaveAndLoad(reopened);
    EXPECT_TRUE(MachineOf(again->nodes[0]).whole);
    EXPECT_EQ(VolumesOf(again->nodes[0]), VolumesOf(all->nodes[0]));
}

// Sources that share an order number, as all do on a Unix server, run in the order in which the job holds them, which
// need not be the tree's. Items that the job does not hold may leave the tree meanwhile, as the list drops what it has
// shown once the operator moves on; the order stays.
TEST_F(DiskTree, ReopenedJobKeepsItsOrderWhileOtherItemsLeaveTheTree) {
    constexpr char kMachine[] = "Windows Agents|MAPLE";
    Pane first;
    first.tree.ToggleTick(&first.Local(m_root / "A.txt"));
    first.tree.ToggleTick(&first.At("Windows Agents|MAPLE|C:"));
    first.tree.ToggleTick(&first.At("Windows Agents|MAPLE|D:"));
    const LoadedJob job = SaveAndLoad(first);
    ASSERT_EQ(job->nodeCount, 2u);
    // Puts the agent before the local files, and below D: before C:, so that the job's order is
    // the opposite of the tree's.
    std::swap(job->nodes[0], job->nodes[1]);
    const std::span<tagKSDDISK> volumes = job->nodes[0].Disks();
    ASSERT_EQ(VolumesOf(job->nodes[0]), (Names{"C:", "D:"}));
    std::swap(volumes[0], volumes[1]);
    for (tagKSNODE& node : job->Nodes()) {
        // With equal numbers everywhere, only the position in the job is left to tell the order.
        node.order = kMaxSourceOrder;
        for (tagKSDDISK& disk : node.Disks()) disk.order = kMaxSourceOrder;
    }

    Pane second;
    ASSERT_EQ(second.tree.XUnPackage(job->nodes, job->nodeCount), 0);
    // Looks for a volume of the machine that the job does not hold. One must exist, or the
    // deletion below would test nothing.
    CTreeItem* unheld = second.At(kMachine).GetFirstChild();
    while (unheld && unheld->GetTick() != Unticked) unheld = unheld->GetNextSibling();
    ASSERT_NE(unheld, nullptr);
    second.tree.DeleteItem(unheld);
    // Called for its effect: finding C: loads the machine's children, so a machine that has been
    // opened is what leaves the tree.
    second.At("Windows Agents|ROWAN|C:");
    second.tree.DeleteItem(&second.At("Windows Agents|ROWAN"));

    const LoadedJob again = SaveAndLoad(second);
    ASSERT_EQ(again->nodeCount, 2u);
    EXPECT_EQ(CString{again->nodes[0].name}, CString{job->nodes[0].name});
    EXPECT_EQ(VolumesOf(again->nodes[0]), (Names{"D:", "C:"}));
}

// A machine ticked whole in a tree that shows all of it is the whole machine: when it has gained a volume by the time
// the job is opened again, that volume is part of the job too.
TEST_F(DiskTree, WholeMachineTakesTheVolumeThatItGainedWhenReopened) {
    constexpr char kMachine[] = "Windows Agents|MAPLE";
    Pane first;
    first.tree.ToggleTick(&first.At(kMachine));
    const LoadedJob job = SaveAndLoad(first);
    ASSERT_TRUE(MachineOf(job->nodes[0]).whole);

    // A copy of the site in force, changed here and put in place as a whole by Replace.
    nlohmann::json site = host::Site::Current().Document();
    // Searches depth first and stops at the first MAPLE, so one node gains the volume. The nodes
    // are taken by reference, which makes the change land in the copy. It is a std::function
    // because the lambda has to call itself.
    const std::function<bool(nlohmann::json&)> addVolume = [&](nlohmann::json& nodes) {
        for (nlohmann::json& node : nodes) {
            if (!node.is_object()) continue;
            if (node.value("name", "") == "MAPLE") {
                node["children"].push_back({{"name", "E:"}, {"children", nlohmann::json::array()}});
                return true;
            }
            if (node.contains("children") && addVolume(node["children"])) return true;
        }
        return false;
    };
    ASSERT_TRUE(addVolume(site["sources"]));
    // The new site is in force before the second pane is made, so that pane sees E: from the
    // start.
    host::Site::Replace(site);

    Pane reopened;
    ASSERT_EQ(reopened.tree.XUnPackage(job->nodes, job->nodeCount), 0);
    EXPECT_EQ(reopened.At(kMachine).GetTick(), Ticked);
    EXPECT_EQ(reopened.At("Windows Agents|MAPLE|E:").GetTick(), Ticked);
    const LoadedJob again = SaveAndLoad(reopened);
    EXPECT_TRUE(MachineOf(again->nodes[0]).whole);
}

TEST_F(DiskTree, RefusesNodesThatAreNoDiskSources) {
    Pane pane;
    tagKSNODE node{};
    node.kind = NodeKind::Tape;
    // The node is refused by its kind, and nothing may be ticked on the way.
    EXPECT_EQ(pane.tree.XUnPackage(&node, 1), -1);
    EXPECT_FALSE(pane.tree.AnySelections());
}

TEST_F(DiskTree, GivesThePathsThatTheExplorerJoins) {
    const struct {
        const char* item;
        const char* path;
        const char* agentPath;
    } cases[] = {
        {"My Computer|C:", R"(C:\)", ""},
        {"My Computer|Registry|HKEY_USERS", R"(\HKEY_USERS)", ""},
        {"Network|Windows Network|HARBOUR|HAZEL|Registry|HKEY_USERS", R"(\\HAZEL\HKEY_USERS)", ""},
        {R"(Preferred|\\HAZEL\Public|Forms)", R"(\\HAZEL\Public\Forms)", R"(\\HAZEL\Public\Forms)"},
        {"Windows Agents|MAPLE|D:|Manifests", R"(\\MAPLE\D:\Manifests)", R"(\\MAPLE\D:\Manifests)"},
        {"Windows Agents|MAPLE|dbasyb", R"(\dbasyb)", R"(\\MAPLE)"},
        {"Unix Agents", "", ""},
    };
    Pane pane;
    for (const auto& [item, path, agentPath] : cases) {
        pane.tree.SelectItem(&pane.At(item));
        EXPECT_EQ(pane.tree.GetCurPath(), path);
        // This call takes the item itself instead of the selection. A database such as dbasyb
        // gives its machine alone, a volume or folder its full path, and items of this computer
        // give nothing.
        EXPECT_EQ(pane.tree.GetAgentParentUNCPath(&pane.At(item)), agentPath);
    }
}

TEST_F(DiskTree, SplitsADestinationPathIntoItsNode) {
    // The expected text is type, subtype and machine, then volume and remaining path. A local
    // drive becomes a share of this computer: D:\Copies\Today turns into \\ALDER, D$ and
    // \Copies\Today.
    const struct {
        const char* path;
        DestinationType type;
        const char* node;
    } cases[] = {
        {R"(D:\Copies\Today)", DestinationType::None, R"(4 9 \\ALDER|D$|\Copies\Today)"},
        {R"(D:\)", DestinationType::Windows, R"(4 9 \\ALDER|D$|)"},
        {R"(\\HAZEL\Public\Forms)", DestinationType::Windows, R"(4 8 \\HAZEL|Public|\Forms)"},
        {R"(\\CEDAR\/home\mira)", DestinationType::UnixAgent, R"(3 6 \\CEDAR|/home|\mira)"},
        // The checks let trailing blanks pass. A machine name holds none, but a Unix name may end in one.
        {R"(\\HAZEL )", DestinationType::Windows, R"(4 8 \\HAZEL||)"},
        {R"(\\HAZEL \Public)", DestinationType::Windows, R"(4 8 \\HAZEL|Public|)"},
        {R"(\\CEDAR\/home\mira )", DestinationType::UnixAgent, R"(3 6 \\CEDAR|/home|\mira )"},
    };
    Pane pane;
    // The job needs a source, or packaging would not return 0 whatever the destination.
    pane.tree.ToggleTick(&pane.Local(m_root));
    CDataTransfer job;
    job.SetCopy(&pane.tree, nullptr);
    for (const auto& [path, type, expected] : cases) {
        job.m_destinationPath = path;
        job.m_destinationType = type;
        ASSERT_EQ(job.PackageTogether(FALSE), 0);
        const tagKSNODE& node = *job.m_header.destination;
        const tagKSDDISK& disk = node.Disks()[0];
        // A destination without a folder below the volume may have no list of sub-paths, so that
        // is checked before its first entry is read.
        EXPECT_EQ(FormatString("%d %d %s|%s|%s", static_cast<int>(node.type), static_cast<int>(node.subtype), node.name,
                               disk.name, disk.subPaths ? disk.subPaths[0] : ""),
                  expected);
    }
    // The path of the last case is still set. A network path needs a type, while the local one in
    // the first case passed without.
    job.m_destinationType = DestinationType::None;
    EXPECT_EQ(job.PackageTogether(FALSE), IDS_PACKAGE_NO_DESTINATION_TYPE);
    // The type is still missing too, so this shows that an empty path is reported first.
    job.m_destinationPath.Empty();
    EXPECT_EQ(job.PackageTogether(FALSE), IDS_PACKAGE_NO_DESTINATION);
}

TEST_F(DiskTree, AddedChangedAndDeletedAgentsShowInLaterWindows) {
    Pane pane;
    CDiskTreeWnd& tree = pane.tree;
    tree.SelectItem(&pane.At("Windows Agents"));
    // The text is address, name and a number, parted by stars. The 256 is found again as the
    // protocol flags in the later window.
    ASSERT_TRUE(tree.AddObject("10.20.0.99*OAK*256", nullptr));
    // Case and a trailing "_IP" do not make a new name, while "_IPX" does.
    EXPECT_FALSE(tree.IsNewAgentMachine(ItemType::WindowsAgent, "oak_IP"));
    EXPECT_TRUE(tree.IsNewAgentMachine(ItemType::WindowsAgent, "OAK_IPX"));
    EXPECT_FALSE(ksIsNewVarnholtAgent("10.20.0.99", ItemType::WindowsAgent));
    ui::ExpectMessage(IDS_TREE_ALREADY_THERE);
    // The address is new, but the name is taken, which is enough to refuse it.
    EXPECT_FALSE(tree.AddObject("10.20.0.98*OAK*0", nullptr));
    ui::ExpectMessage(IDS_TREE_BAD_NAME);
    EXPECT_FALSE(tree.AddObject("10.20.0.98*A(B*0", nullptr));

    tree.ToggleTick(&pane.At("Windows Agents|MAPLE|D:"));
    tree.SelectItem(&pane.At("Windows Agents|MAPLE"));
    ASSERT_TRUE(tree.ModifyAgent("10.20.0.111", "MAPLE", "0"));
    // The changed agent must keep the ticks below it.
    EXPECT_EQ(pane.At("Windows Agents|MAPLE|D:").GetTick(), Ticked);

    // As from the report list: the parent is current, and must be listed again.
    tree.SelectItem(&pane.At("Windows Agents"));
    tree.SetContextItem(&pane.At("Windows Agents|ROWAN"));
    // Set to 0 after the selections above, so that the one report counted next comes from the
    // deletion.
    pane.selections = 0;
    ui::ExpectMessage(IDS_TREE_CONFIRM_DELETE, IDYES);
    tree.DoLocalDelObject();
    EXPECT_EQ(pane.selections, 1);

    // A window opened later sees all three changes: OAK was added, MAPLE has its new address and
    // ROWAN is gone.
    Pane later;
    EXPECT_EQ(ui::ChildNames(later.tree, later.At("Windows Agents")),
              (Names{"OAK ( 10.20.0.99 )", "MAPLE ( 10.20.0.111 )"}));
    EXPECT_EQ(later.At("Windows Agents|OAK").m_agentData->Number(kProtocolFlagsValue), 256u);
}

TEST_F(DiskTree, LeavesADamagedStoreOfAddedObjectsAsItIsAndSaysSo) {
    const fs::path file = host::DataFolder() / "tree-objects.json";
    // The four texts break off inside a string, hold an object where a list belongs, list a number
    // instead of an object, and give a name that is no text.
    for (const char* damaged : {R"([{"in": "Windows Agents", "type": "windowsAgent", "name": "OAK)",
                                R"({"in": "Windows Agents", "name": "OAK"})", R"([7])", R"([{"name": 7}])"}) {
        std::ofstream(file, std::ios::binary) << damaged;
        Pane pane;
        pane.tree.SelectItem(&pane.At("Windows Agents"));
        ui::ExpectMessage("tree-objects.json is damaged");
        EXPECT_FALSE(pane.tree.AddObject("10.20.0.98*ELM*0", nullptr)) << damaged;
        // The refused addition must leave the file byte for byte as it was, so that its content is
        // not lost to a rewrite.
        EXPECT_EQ(sandbox::ReadFile(file), damaged);
    }
}

TEST_F(DiskTree, BrowseFilterHidesChildrenButNeverFromAJob) {
    int asked = 0;
    SetTreeDialogHook([&](const TreeDialogRequest& request) {
        ++asked;
        EXPECT_EQ(request.command, 2400u);
        // The filter has two parts, divided by the \a character. Calendar also contains an n and
        // is still not shown, so the pattern alone does not decide.
        request.options.SetText(kBrowseFilterValue, "F=*n*\aC=1-2");
        return true;
    });
    Pane pane;
    CTreeItem& mailbox = pane.At("Exchange|HOLLY|dbaxchg3|Harbour Office");
    EXPECT_EQ(ui::ChildNames(pane.tree, mailbox), (Names{"Inbox", "Sent Items"}));
    pane.tree.ToggleTick(mailbox.GetFirstChild());
    pane.tree.ToggleTick(mailbox.GetFirstChild()->GetNextSibling());
    // Both children in view are ticked, yet the mailbox stays partial because of the hidden
    // Calendar.
    EXPECT_EQ(mailbox.GetTick(), Partly);

    pane.tree.ToggleTick(&mailbox);
    // Inbox is unticked again after the whole mailbox was ticked. The job must then name Calendar,
    // which the operator never saw.
    pane.tree.ToggleTick(mailbox.GetFirstChild());
    EXPECT_EQ(Outline(*SaveAndLoad(pane)->nodes[0].Disks()[0].selection),
              "dbaxchg3(Harbour Office(Sent Items Calendar))");
    // The filter is asked for once, though the mailbox is listed and packaged after that.
    EXPECT_EQ(asked, 1);
}

TEST_F(DiskTree, FlagsDecideWhatIsOffered) {
    // 0x21 joins 0x20, which leaves out the registry, and 0x01, which allows one volume.
    Pane plain(0x21);  // one volume only, no registry
    EXPECT_EQ(ui::ChildNames(plain.tree, plain.At("Network|Windows Network|HARBOUR|HAZEL")), (Names{"C$", "Public"}));
    plain.tree.ToggleTick(&plain.At("Windows Agents|MAPLE|D:"));
    ui::ExpectMessage(IDS_TREE_ONE_VOLUME_ONLY);
    plain.tree.ToggleTick(&plain.At("Windows Agents|MAPLE|C:"));
    // The second volume is refused with a message, and its tick stays as it was.
    EXPECT_EQ(plain.At("Windows Agents|MAPLE|C:").GetTick(), Unticked);
}

TEST(SiteSources, RefusesASiteThatItCannotShow) {
    for (const char* sources : {R"([{"name": "A", "type": "toaster"}])", R"(["A"])", R"([{"type": "network"}])",
                                R"([{"name": "A", "type": "file", "modified": "soon"}])"}) {
        // Starts from a valid site and replaces the sources alone, so the refusal can only come
        // from them.
        nlohmann::json site = host::Site::Current().Document();
        site["sources"] = nlohmann::json::parse(sources);
        EXPECT_THROW(host::Site::Replace(site), host::SiteError) << sources;
    }
}

TEST(Gallery, DiskTree) {
    Pane pane;
    pane.tree.ToggleTick(&pane.At("Windows Agents|MAPLE|dbasql@CARGO|Tariffs"));
    pane.tree.ToggleTick(&pane.At("Windows Agents|MAPLE|D:"));
    pane.tree.SelectItem(&pane.At("Windows Agents|MAPLE|dbasql@CARGO|Tariffs"));
    gallery::Check(pane);
    // No label may be cut off at the pane's width; a failure prints the labels that are.
    EXPECT_EQ(cut::TreeLabels(pane.tree.m_hWnd), std::vector<std::string>{});
}

}  // namespace
