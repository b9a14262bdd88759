/*
 * Checks which path and destination type the explorer reports after its tree, its path box, its
 * type box or a loaded job has been used. The tests open a job window, work on its destination
 * side and read the result through Chosen, which folds path, type and the choice of the original
 * location into one text. For a restore, that choice has to be unticked before the tree can be
 * used. What is ticked on the source side of the same job can change the result as well, which the
 * database and image tests rely on.
 */
#include "tests/DT/explorer/ExplorerFixture.h"

namespace {

using PathPanels = ExplorerFixture;

// "path, type", or "original".
CString Chosen(CDTExplorer& explorer) {
    // A path destination has a plain path and type. The other kind also reports through its
    // argument whether the original location is chosen.
    if (explorer.GetModeType() == DTEXP_PATH_DEST) {
        return FormatString("%s, %d", explorer.GetDiskPath(), explorer.GetDestinationType());
    }
    // Starts at a value other than zero, so the result reads "original" unless the call really
    // clears it.
    int original = -1;
    const CString path = explorer.GetDiskPath2(original);
    // The path is appended on purpose: a path left over beside the original location would turn
    // the text into something other than "original" and fail the comparison.
    return original ? "original" + path : FormatString("%s, %d", path, explorer.GetDestinationType2(original));
}

// The tree of a restore to the original location waits, disabled, until the operator unticks that choice.
TEST_F(PathPanels, ARestoreStartsAtTheOriginalLocationExceptOnUnix) {
    CDTExplorer& original = Destination(NewJob(ID_NEW_RESTORE));
    EXPECT_EQ(Chosen(original), "original");
    EXPECT_FALSE(original.GetDiskWnd()->IsWindowEnabled());
    CDTExplorer& unix = Destination(NewJob(ID_NEW_RESTORE, kUnixServer));
    // The text starts with its comma when the path is empty: nothing is chosen yet, but it is not
    // the original location either.
    EXPECT_EQ(Chosen(unix).Left(1), ",");
    EXPECT_TRUE(unix.GetDiskWnd()->IsWindowEnabled());
}

TEST_F(PathPanels, TakePathAndTypeFromTheTree) {
    CDTExplorer& destination = Destination(NewJob(ID_NEW_RESTORE));
    ui::Window(destination).Check(IDC_PATH_PANEL_ORIGINAL, false);
    // The last two items are no place for files and must give an empty path with type -1. They
    // follow valid ones, so they also show that the earlier path is cleared.
    const struct {
        const char* item;
        const char* expected;
    } cases[] = {
        {"Network|Windows|HARBOUR|HAZEL|Public|Forms", R"(\\HAZEL\Public\Forms, 4)"},
        {"Network|NetWare|BIRCH|SYS|PUBLIC", R"(\\BIRCH\SYS:\PUBLIC, 0)"},
        {"Windows Agents|MAPLE|D:|Manifests", R"(\\MAPLE\D:\Manifests, 9)"},
        {"Windows Agents|MAPLE|SQL Server|Tariffs", ", -1"},
        {"Network", ", -1"},
    };
    for (const auto& test : cases) {
        SelectItem(destination, test.item);
        EXPECT_EQ(Chosen(destination), test.expected);
    }
    EXPECT_TRUE(ui::Window(destination).IsEnabled(IDC_PATH_PANEL_TYPE));
}

// Machine names are compared without regard to case: \\hazel\C$ keeps type 4 of the HAZEL item,
// while a path on BIRCH drops it to -1 until the operator picks one.
TEST_F(PathPanels, ATypedPathKeepsTheTypeOnlyOnTheSameMachine) {
    CDTExplorer& destination = Destination(NewJob(ID_NEW_RESTORE));
    const ui::Window panel(destination);
    panel.Check(IDC_PATH_PANEL_ORIGINAL, false);
    SelectItem(destination, "Network|Windows|HARBOUR|HAZEL|Public");
    panel.Type(IDC_PATH_PANEL_PATH, R"(\\hazel\C$)");
    EXPECT_EQ(Chosen(destination), R"(\\hazel\C$, 4)");

    panel.Type(IDC_PATH_PANEL_PATH, R"(\\BIRCH\SYS:)");
    destination.SetFocus();
    EXPECT_EQ(Chosen(destination), R"(\\BIRCH\SYS:, -1)");
    // The offered types begin with 4 and 0, so the entry at index 1 is type 0.
    panel.Select(IDC_PATH_PANEL_TYPE, 1);
    EXPECT_EQ(Chosen(destination), R"(\\BIRCH\SYS:, 0)");
}

// What is ticked in the source catalog decides how the selected destination item is turned into a
// path.
TEST_F(PathPanels, DatabasesGoToTheMachineAndTheRegistryBelowItsOwnName) {
    CDTWnd& job = NewJob(ID_NEW_RESTORE);
    CDBTreeWnd& catalog = *Source(job).GetDBttWnd();
    CDTExplorer& destination = Destination(job);
    ui::Window(destination).Check(IDC_PATH_PANEL_ORIGINAL, false);

    catalog.SetSelectionState(&ui::ItemAt(catalog, "Windows|ALDER|Registry"), TickState::Ticked);
    SelectItem(destination, "Network|Windows|HARBOUR|HAZEL|Registry|HKEY_LOCAL_MACHINE|SOFTWARE");
    EXPECT_EQ(Chosen(destination), R"(\\HAZEL\Registry\HKEY_LOCAL_MACHINE\SOFTWARE, 4)");

    // The registry must be unticked first, so that the database alone decides the next path.
    catalog.ClearSelections();
    catalog.SetSelectionState(&ui::ItemAt(catalog, "Windows|MAPLE|Sybase"), TickState::Ticked);
    SelectItem(destination, "My Computer");
    char machine[MAX_COMPUTERNAME_LENGTH + 1] = "";
    // Goes in as the size of the buffer, which has room for the longest name and its closing zero.
    DWORD size = sizeof machine;
    ::GetComputerName(machine, &size);
    EXPECT_EQ(Chosen(destination), FormatString(R"(\\%s, 4)", machine));
}

// The type box stays disabled while the path comes from the tree and opens once a path is typed.
// The type stays 0, as the typed path is on the same machine.
TEST_F(PathPanels, ACopyTakesASelectedOrATypedPath) {
    CDTExplorer& destination = Destination(NewJob(ID_NEW_COPY));
    const ui::Window panel(destination);
    SelectItem(destination, "Network|NetWare|BIRCH|DATA");
    EXPECT_EQ(Chosen(destination), R"(\\BIRCH\DATA:, 0)");
    EXPECT_FALSE(panel.IsEnabled(IDC_PATH_PANEL_TYPE));
    panel.Type(IDC_PATH_PANEL_PATH, R"(\\BIRCH\DATA:\NEW)");
    EXPECT_EQ(Chosen(destination), R"(\\BIRCH\DATA:\NEW, 0)");
    EXPECT_TRUE(panel.IsEnabled(IDC_PATH_PANEL_TYPE));
}

TEST_F(PathPanels, ShowALoadedDestinationWithItsType) {
    // The job structures hold pointers to writable text, so the strings are named variables that
    // live as long as the job does.
    std::string machine = R"(\\BIRCH)", volume = "SYS:", folder = R"(\PUBLIC)";
    char* subPaths[] = {folder.data()};
    tagKSDDISK disk{.name = volume.data(), .subPaths = subPaths};
    tagKSNODE node{.type = NodeType{0}, .subtype = NodeSubtype::NetWare, .name = machine.data(), .subRecords = &disk};
    tagKSQJDATATRANSFER job{.destination = &node};
    for (const UINT command : {ID_NEW_COPY, ID_NEW_RESTORE}) {
        CDTExplorer& destination = Destination(NewJob(command));
        destination.SetupLoadScript(&job, DTSIDE_DESTINATION);
        ui::Pump();
        // The volume "SYS:" loses its colon in a loaded path, unlike a path taken from the tree.
        EXPECT_EQ(Chosen(destination), R"(\\BIRCH\SYS\PUBLIC, 0)");
    }

    // The node still names a path, yet the flag wins and the path has to be empty.
    job.flags.Set(JobFlag::OriginalLocation);
    CDTExplorer& destination = Destination(NewJob(ID_NEW_RESTORE));
    destination.SetupLoadScript(&job, DTSIDE_DESTINATION);
    EXPECT_EQ(Chosen(destination), "original");
}

class ImageRestore : public ExplorerFixture {
protected:
    // Ticks every image of the catalog and asks for another location than the original one.
    CDTWnd& RestoreImagesElsewhere(const char* server) {
        CDTWnd& job = NewJob(ID_NEW_RESTORE, server);
        PickMode(Source(job), DTMM_RESTORE_MODE4);
        CDBTreeWnd& tree = *job.GetSrcWnd()->GetDBttWnd();
        // Sessions and images are ticked and not opened. Anything else is loaded, so that the walk
        // can go on into its children.
        for (CTreeItem* item = tree.GetFirstItem(); item; item = tree.GetNextItem(item)) {
            if (item->m_type == ItemType::CatalogSession || item->m_type == ItemType::CatalogImage) {
                tree.SetSelectionState(item, TickState::Ticked);
            } else {
                tree.LoadChildren(item);
            }
        }
        // This click raises the message box, so a test has to announce the message before it calls
        // this helper.
        ui::Window(Destination(job)).Click(IDC_PATH_PANEL_ORIGINAL);
        return job;
    }
};

// With several images ticked, the operator gets a message and loses the ticks, but the move away
// from the original location stands.
TEST_F(ImageRestore, GoesElsewhereOneImageAtATime) {
    ui::ExpectMessage(IDS_PATH_PANEL_ONE_IMAGE_ONLY);
    CDTWnd& job = RestoreImagesElsewhere(kWindowsServer);
    EXPECT_FALSE(job.GetSrcWnd()->GetDBttWnd()->AnySelections());
    EXPECT_NE(Chosen(*job.GetDestWnd()), "original");
}

// Here the move itself is refused: after the message the choice is back at the original location.
TEST_F(ImageRestore, OfANetWareVolumeGoesNowhereElse) {
    ui::ExpectMessage(IDS_PATH_PANEL_IMAGE_NEEDS_ORIGINAL);
    EXPECT_EQ(Chosen(*RestoreImagesElsewhere(kNetWareServer).GetDestWnd()), "original");
}

}  // namespace
