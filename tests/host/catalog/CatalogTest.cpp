/*
 * Drives the catalog trees, the catalog dialogs and the query pane over the demo site, and for the
 * most part checks which tape sessions a restore would read. The usual path is this: a Pane shows
 * a view of ALDER, paths parted by '|' name the items to tick, Sessions packages the tree into a
 * restore job, and the job's media are compared as text. Dialogs run with a callback that plays
 * the user. The pool and media history tests call the catalog functions directly, and the last
 * test hands the windows to the gallery.
 */
#include <algorithm>

#include "DT/platform/JobObject.h"
#include "DT/platform/RestoreDialogs.h"
#include "framework/Dpi.h"
#include "host/site/Site.h"
#include "host/treekit/TreeIds.h"
#include "tests/support/CutLabels.h"
#include "tests/support/Gallery.h"
#include "tests/support/TreePaths.h"

namespace {

using Names = std::vector<CString>;

// The levels are parted by '|', which no Windows file name can contain. A level is one tree item,
// so "/home" in a Unix path counts as one level with its slash.
constexpr char kManifests[] = "Windows Systems|MAPLE|D:|Manifests";

// A catalog tree of the demo site's Windows server.
class Pane : public ui::HostWindow {
public:
    // The size before scaling. Window and tree both get the scaled value, so the two uses must
    // stay alike.
    static constexpr SIZE kSize = {420, 420};

    explicit Pane(CatalogView view = CatalogView::ByTree) : HostWindow(ScaleForDpi(kSize, nullptr)) {
        // ASSERT_TRUE returns from the function it stands in, which a constructor does not allow,
        // so a failed Create is recorded and the test goes on.
        EXPECT_TRUE(tree.Create(kTreeStyleTicks, CRect{CPoint{}, ScaleForDpi(kSize, nullptr)}, this, 400));
        tree.InitializeView(view, "ALDER");
        tree.ShowWindow(SW_SHOW);
    }

    CTreeItem& At(const char* path) { return ui::ItemAt(tree, path); }
    // Toggles: on an item that a ticked folder already covers, this takes the item out again.
    void Tick(const char* path) { tree.ToggleTick(&At(path)); }

    // As a member, the tree is destroyed before the HostWindow base, so the child goes before its
    // parent.
    CDBTreeWnd tree;
};

// "tape/session: path path" for each session that a restore of the source needs.
template <class Source>
Names Sessions(Source& source) {
    // The source is a template parameter because both a tree and the query pane are passed to
    // SetRestore.
    CDataTransfer job;
    job.SetRestore(&source, nullptr);
    job.m_header.flags.Set(JobFlag::OriginalLocation);
    // The function returns a value, so a fatal assertion cannot stand here; if packaging fails,
    // that is recorded and whatever media exist are still listed.
    EXPECT_EQ(job.PackageTogether(FALSE), 0);
    Names sessions;
    for (const tagKSNODE& node : job.m_header.Nodes()) {
        for (const tagKSDMEDIA& media : node.Media()) {
            // One text for each media record, in the order of the job. Session 1 of tape WEEK 51
            // with the Manifests folder wanted becomes "WEEK 51/1: \\MAPLE\D:\Manifests". Just the
            // direct children of the selection are named; their names carry the whole path.
            CString& text = sessions.emplace_back(FormatString("%s/%d:", media.tape.tapeName, media.tape.session));
            for (const SelectedItem& wanted : media.selection->children) text += " " + wanted.name;
        }
    }
    return sessions;
}

TEST(CatalogTree, ByMachineRestoresTheFullBackupAndWhatChangedSince) {
    Pane pane;
    EXPECT_EQ(ui::ChildNames(pane.tree, pane.At(kManifests)), (Names{"2026-10.csv", "2026-11.csv"}));
    pane.Tick(kManifests);
    EXPECT_EQ(Sessions(pane.tree), (Names{R"(WEEK 51/1: \\MAPLE\D:\Manifests)", R"(TUESDAY/1: \\MAPLE\D:\Manifests)"}));

    // The folder is ticked, so this unticks 2026-10.csv. What is left, 2026-11.csv, is read from
    // TUESDAY/1, so the session on WEEK 51 drops out, and the item is now the file and no longer
    // the folder.
    pane.Tick("Windows Systems|MAPLE|D:|Manifests|2026-10.csv");
    EXPECT_EQ(Sessions(pane.tree), Names{R"(TUESDAY/1: \\MAPLE\D:\Manifests\2026-11.csv)"});
}

TEST(CatalogTree, ByTapeALogBackupTicksItsDatabaseBackup) {
    Pane pane(CatalogView::ByTape);
    pane.Tick("TUESDAY|Session 0002");
    // The tick was on TUESDAY's session 2 alone. Session 6 of WEEK 51 comes with it, and ahead of
    // it, because a log can be applied only to a restored database.
    EXPECT_EQ(Sessions(pane.tree), (Names{R"(WEEK 51/6: \\MAPLE\dbasql@CARGO)", R"(TUESDAY/2: \\MAPLE\dbasql@CARGO)"}));
    EXPECT_TRUE(pane.tree.IsDBAgentOnly());
}

TEST(CatalogTree, OnlyOneImageGoesToAnotherPlace) {
    Pane pane(CatalogView::Images);
    EXPECT_EQ(pane.tree.GetTapeView(), 1);
    // With the original place given up, two ticked images end as one: the later tick, OCTOBER/2,
    // is what reaches the job.
    pane.tree.SetRestoreToOriginalLocation(false);
    pane.Tick("OCTOBER|Session 0001");
    pane.Tick("OCTOBER|Session 0002");
    EXPECT_EQ(Sessions(pane.tree), Names{R"(OCTOBER/2: \\SPRUCE\F:)"});
}

TEST(CatalogTree, TellsRegistrySelectionsApart) {
    Pane pane;
    pane.Tick("Windows Systems|ALDER|Registry");
    EXPECT_TRUE(pane.tree.IsRegistryOnly());
    EXPECT_FALSE(pane.tree.IsRegistryMixWithDir());
    // The machine's tick takes in Registry together with the rest of ALDER, so the same tree goes
    // from registry alone to a mixture. A tick that cleared the part already chosen would fail
    // both checks.
    pane.Tick("Windows Systems|ALDER");
    EXPECT_FALSE(pane.tree.IsRegistryOnly());
    EXPECT_TRUE(pane.tree.IsRegistryMixWithDir());
}

TEST(CatalogTree, EveryItemButATapeHasAVersionRecord) {
    for (const CatalogView view : {CatalogView::ByTree, CatalogView::ByTape, CatalogView::Images}) {
        Pane pane(view);
        // Without this check an empty tree would pass, as the loop would have nothing to look at.
        ASSERT_NE(pane.tree.GetFirstItem(), nullptr);
        for (CTreeItem* item = pane.tree.GetFirstItem(); item; item = CAbstractTree::GetNextItem(item)) {
            // The children are loaded before the step to the next item, so that the next item can
            // be one of them.
            pane.tree.LoadChildren(item);
            // The record lies on the process heap and belongs to the caller, so each round frees
            // its own.
            KSDBVersion* version = KSDBGetVersionData(pane.tree.GetSession(), item->m_locData.get());
            // Comparing the two conditions tests both directions at once: a tape must have no
            // record, and an item of another type must have one.
            EXPECT_EQ(version == nullptr, CatalogItemType(item->m_type) == ItemType::CatalogTape) << item->m_name.Str();
            ::HeapFree(::GetProcessHeap(), 0, version);
        }
    }
}

TEST(VersionHistory, ChosenVersionIsRestoredEvenUnderATickedFolder) {
    Pane pane;
    pane.Tick(kManifests);
    // The history is that of the selected item, so the selection has to be made before the dialog
    // is built. The tick on the folder stays as it is.
    pane.tree.SelectItem(&pane.At("Windows Systems|MAPLE|D:|Manifests|2026-11.csv"));
    CRSVerHistDlg history(&pane, &pane.tree);
    ui::RunDialog(history, [](ui::Window dialog) {
        const ui::Window list = dialog.Item(IDC_CATALOG_RESULTS);
        EXPECT_EQ(list.Column(4), (std::vector<std::string>{"TUESDAY", "WEEK 51"}));
        // Row 1 is the older version, on WEEK 51. Choosing it moves 2026-11.csv from TUESDAY to
        // that tape, where 2026-10.csv is read anyway. One session is left, and it names the two
        // files instead of the folder.
        ListView_SetItemState(list.Handle(), 1, LVIS_SELECTED, LVIS_SELECTED);
        dialog.Click(IDOK);
    });
    EXPECT_EQ(Sessions(pane.tree),
              Names{R"(WEEK 51/1: \\MAPLE\D:\Manifests\2026-10.csv \\MAPLE\D:\Manifests\2026-11.csv)"});
}

TEST(FindFile, LeadsTheTreeToWhatWasFound) {
    Pane pane;
    CRSFindFileDlg find(&pane, &pane.tree);
    ASSERT_EQ(ui::RunDialog(find,
                            [](ui::Window dialog) {
                                // The message must be announced before the click that brings it
                                // up. This first OK comes with nothing chosen and must leave the
                                // dialog open, since the search goes on in it.
                                ui::ExpectMessage(IDS_CATALOG_CHOOSE_ONE);
                                dialog.Click(IDOK);
                                // The pattern ignores case: '?' stands for the "a" and '*' for
                                // "conf" in cranes.conf.
                                dialog.Type(IDC_CATALOG_PATTERN, "CR?NES.*");
                                dialog.Click(IDC_CATALOG_FIND);
                                dialog.Click(IDOK);
                            }),
              IDOK);
    // The dialog leaves its result in two members, which outlast its window. From them the tree
    // opens the branch and makes the found item current, here on another machine than ALDER.
    ASSERT_TRUE(pane.tree.ConstructCTreeBranch(find.m_objectId, find.m_path));
    EXPECT_EQ(pane.tree.GetCurrentItem(), &pane.At("Unix Systems|CEDAR|/home|mira|cranes.conf"));
}

TEST(QueryPane, RestoresTheTickedVersions) {
    ui::HostWindow window({800, 330});
    CRSQueryDlg query;
    ASSERT_TRUE(query.Create(CRSQueryDlg::IDD, &window));
    query.ShowWindow(SW_SHOW);
    const ui::Window pane(query);
    // Neither text is a whole name: ".xls" finds Tonnage.xls without a wildcard, and "al*" finds
    // ALDER in spite of its case.
    pane.Type(IDC_CATALOG_PATTERN, ".xls");
    pane.Type(IDC_CATALOG_MACHINE, "al*");
    query.DoQueryPopup();
    // This must be fatal, because row 1 is ticked next. Two rows are found and one is ticked, so
    // the restore must hold a single session.
    ASSERT_EQ(pane.Item(IDC_CATALOG_RESULTS).Column().size(), 2u);
    ListView_SetCheckState(pane.Item(IDC_CATALOG_RESULTS).Handle(), 1, TRUE);
    EXPECT_EQ(Sessions(query), Names{R"(WEEK 51/2: \\ALDER\C:\Reports\Tonnage.xls)"});
}

TEST(Catalog, CreatedPoolsJoinThoseOfTheSite) {
    KSDBSession* session = ksGetDBHandle("ALDER", ServerType::Windows);
    EXPECT_FALSE(KSDBMediaPoolExists(session, "NIGHT_DLY"));
    ASSERT_EQ(KSDBCreateMediaPool(session, "NIGHT_DLY", MediaPoolKind::Gfs, 4, 5, 12), 0);
    ASSERT_EQ(KSDBCreateMediaPool(session, "DAILY", MediaPoolKind::Single, 6, 0, 0), 0);
    // A name of 32 characters is too long and must be refused; it is also missing from the list
    // below.
    EXPECT_NE(KSDBCreateMediaPool(session, std::string(32, 'P').c_str(), MediaPoolKind::Single, 0, 0, 0), 0);
    EXPECT_TRUE(KSDBMediaPoolExists(session, "night_dly"));

    DWORD count = 0;
    KSDBMediaPool* pools = nullptr;
    // The call allocates the array on the process heap. The names are copied out of it before it
    // is freed.
    ASSERT_EQ(KSDBGetMediaPools(session, &count, &pools), 0);
    Names names;
    for (const KSDBMediaPool& pool : std::span(pools, count)) {
        names.push_back(FormatString("%s %d", pool.name, pool.parameters[0]));
    }
    ::HeapFree(::GetProcessHeap(), 0, pools);
    // The one Gfs pool shows up as three, NIGHT_DLY, NIGHT_MLY and NIGHT_WLY, each with 4 as its
    // first parameter. DAILY was created after them and still heads the list.
    EXPECT_EQ(names, (Names{"DAILY 6", "WEEKLY 0", "ARCHIVE 0", "NIGHT_DLY 4", "NIGHT_MLY 4", "NIGHT_WLY 4"}));
}

TEST(Catalog, MediaHistoryMarksOnlyKnownTapes) {
    // The two requests differ in the second field alone, so a tape's name is not enough to find
    // it.
    const KSDBMediaRequest requests[] = {{"WEEK 51", 20928, 1}, {"WEEK 51", 1, 1}};
    KSDBMediaReply replies[2]{};
    // The block refers to the caller's array, and the replies come back there in the order of the
    // requests.
    KSDBMediaReplies block{2, replies};
    ASSERT_EQ(KSDBGetMediaHistory(ksGetDBHandle("ALDER", ServerType::Windows), 2, requests, &block), 0);
    EXPECT_TRUE(replies[0].found);
    EXPECT_STREQ(replies[0].tape.poolName, "WEEKLY");
    EXPECT_FALSE(replies[1].found);
}

TEST(Gallery, CatalogDialogs) {
    Pane pane;
    pane.tree.SelectItem(&pane.At("Windows Systems|MAPLE|D:|Manifests|2026-11.csv"));
    gallery::Check(pane, "tree");
    // The expected list is empty: no label in the tree may be cut off.
    EXPECT_EQ(cut::TreeLabels(pane.tree.m_hWnd), std::vector<std::string>{});
    CRSVerHistDlg history(&pane, &pane.tree);
    gallery::Show(history, "versions");
    CRSFindFileDlg find(&pane, &pane.tree);
    ui::RunDialog(find, [](ui::Window dialog) {
        dialog.Click(IDC_CATALOG_FIND);
        gallery::Check(dialog, "find");
    });

    // The pane's template grows with its font, whose dialog units take whole pixels and so may grow faster than the
    // density (by a third at 120 dpi): the window that holds it has its size at the density, or the pane's if larger.
    ui::HostWindow window(ScaleForDpi(CSize{800, 330}, nullptr));
    CRSQueryDlg query;
    ASSERT_TRUE(query.Create(CRSQueryDlg::IDD, &window));
    const CSize needed = query.GetWindowRect().Size();
    const CSize room = window.GetClientRect().Size();
    // Width and height are chosen separately. A pane 800 wide that grew by a third would need
    // 1067, where a window scaled by 1.25 has 1000, so the pane's width would win.
    CRect frame{CPoint{}, CSize{std::max(needed.cx, room.cx), std::max(needed.cy, room.cy)}};
    ::AdjustWindowRect(&frame, window.GetStyle(), FALSE);
    // AdjustWindowRect has turned the client size into that of the whole window. It may move the
    // left and top edges below zero, so width and height are taken from the rectangle and the
    // position is left alone.
    window.SetWindowPos(nullptr, 0, 0, frame.Width(), frame.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    query.ShowWindow(SW_SHOW);
    query.DoQueryPopup();
    gallery::Check(window, "query");
}

}  // namespace
