/*
 * Puts the agent dialogs before the gallery in chosen states, each under a variant name that tells
 * it from the others of its test. A dialog with one state goes through Show; one with several
 * pictures is run with a script that calls gallery::Check between the steps, as ShowTabs does for
 * tabs. Trees, file lists and filters that a dialog points to are locals of the test, declared
 * before the dialog so that they outlive it.
 */
#include "DT/agents/access/AccessDialogs.h"
#include "DT/agents/credentials/LocalSecurityDialog.h"
#include "DT/agents/credentials/PasswordPrompts.h"
#include "DT/agents/credentials/TreeSecurityDialogs.h"
#include "DT/agents/databases/ExchangeDialogs.h"
#include "DT/agents/databases/InformixDialogs.h"
#include "DT/agents/databases/LogonDialogs.h"
#include "DT/agents/databases/OptionWordDialogs.h"
#include "DT/agents/databases/QuillbaseDialogs.h"
#include "DT/agents/databases/RemoteObjectDialog.h"
#include "DT/agents/dbaexsis/BackupOptionsDialog.h"
#include "DT/agents/dbaexsis/BrowseFilterDialog.h"
#include "DT/agents/dbaexsis/ExchangeIds.h"
#include "DT/agents/dbaexsis/FilterDialog.h"
#include "DT/agents/dbaexsis/RestoreDialog.h"
#include "DT/agents/local/MethodsPage.h"
#include "DT/agents/local/TwoChoicesDialog.h"
#include "DT/agents/local/UnixOptionsDialog.h"
#include "DT/agents/local/VolumeOptionsDialog.h"
#include "DT/agents/local/WriterOptionsDialog.h"
#include "DT/agents/machines/AddAgentDialog.h"
#include "DT/agents/machines/AddObjectDialogs.h"
#include "DT/agents/machines/DiscoveryDialog.h"
#include "DT/agents/machines/UnixAgentDialog.h"
#include "DT/agents/machines/UserAgentDialog.h"
#include "DT/agents/sql/FileSelectionDialog.h"
#include "DT/agents/sql/SqlIds.h"
#include "DT/agents/sql/SqlServerDialogs.h"
#include "framework/Dpi.h"
#include "tests/DT/agents/AgentFixture.h"

namespace {

// The forwarding reference takes a dialog built in the call as well as one prepared beforehand,
// such as diskAccess; the gallery gets an lvalue either way.
void Show(const char* variant, auto&& dialog) {
    gallery::Show(dialog, variant);
}

// Runs the dialog once and checks it on each tab in turn. The variant is the given prefix followed
// by the tab's label, so renaming a tab also renames its picture.
void ShowTabs(const std::string& variant, CDialog& dialog, int tabs) {
    ui::RunDialog(dialog, [&](ui::Window window) {
        // The count is read from the control, so a new tab is covered without a change here.
        for (int tab = 0; tab < std::ssize(window.Choices(tabs)); ++tab) {
            window.Select(tabs, tab);
            gallery::Check(window, variant + window.Choices(tabs)[tab]);
        }
    });
}

TEST(Gallery, AgentMachines) {
    SourceTree sources;
    CWnd* const tree = &sources.tree;
    constexpr UINT kNone = CAddNewAgentEx::kNoOptions;
    Show("Add", CAddNewAgentEx(tree, 1, 96, "", FALSE, "", FALSE, kNone, CAddNewAgentEx::IDD));
    Show("Modify", CAddNewAgentEx(tree, 1, 81, "ASPEN", FALSE, "0000A014-00805F4C21B7", TRUE, kNone,
                                  CAddNewAgentEx::IDD_ALTERNATE));
    Show("Unix", CDTOptUnixAgent(tree, 93, "", FALSE, "", FALSE));
    // The address dialog takes a real tree item. Select loads the children level by level, so each
    // name must be present under the one before it.
    CTreeItem& hazel = sources.Select({"Network", "Windows Network", "HARBOUR", "HAZEL"});
    Show("Address", CDTUserAgentDlg(tree, R"(\\HAZEL)", 2, "", "10.20.0.5", &hazel, 1, FALSE));
    Show("Object", CDTAddObjDlg(tree, 60, "HARBOUR"));
    Show("FtpHost", CAddFTPObject(tree));
    Show("Share", CDTAddPSDlg(tree));
}

TEST(Gallery, AgentDiscovery) {
    SourceTree sources;
    CAddNewAgentAuto dialog(&sources.tree, 96);
    // Discover returns once the Add button is enabled, so the picture is taken after the search
    // and not during it.
    const ui::Window window = Discover(dialog, sources.tree);
    gallery::Check(window);
    // The name and the protocol keep their widths at the density, and the address has the rest of the list.
    const HWND list = window.Item(IDC_DISCOVERY_LIST).Handle();
    const int name = ScaleForDpi(150, DpiOf(list));
    const int protocol = ScaleForDpi(90, DpiOf(list));
    // The client area leaves out the borders and any vertical scroll bar, so columns that add up
    // to it need no horizontal scrolling.
    CRect client;
    GetClientRect(list, &client);
    std::array<int, 3> widths{};
    for (int column = 0; column < std::ssize(widths); ++column) widths[column] = ListView_GetColumnWidth(list, column);
    // The address is the middle column. If the outer ones scale to 150 and 90 and the client area
    // is 400 wide, it must be 160.
    EXPECT_EQ(widths, (std::array{name, client.Width() - name - protocol, protocol}));
    CWaitDlg wait(&dialog);
    wait.Restart(3);
    wait.Step();
    // The wait window is shown by hand, over a discovery dialog that is still open, because no
    // modal run displays it here.
    wait.ShowWindow(SW_SHOW);
    gallery::Check(wait, "Wait");
}

TEST(Gallery, AgentCredentials) {
    Show("Object", CDTLocalSecDlg(nullptr, R"(\\HAZEL)", "", ""));
    Show("Nds", CDTNDSSecurityDlg(nullptr, "HARBOUR_TREE", "O=Harbour", "", ""));
    Show("Server", CDTLocalTreeSecDlg(nullptr, "BIRCH", "BIRCH", "admin", "secret"));
    Show("User", CUserInfoDlg());
    Show("Session", CSessionPassword());
}

TEST(Gallery, AgentNodeOptions) {
    CDiskAccessDlg diskAccess;
    // The methods are a member and not a constructor argument, so the dialog is a named object
    // that is filled in before Show runs it.
    diskAccess.m_availableMethods = 0x1111;
    Show("DiskAccess", diskAccess);
    Show("Internet", CAccessTypeDlg());
    Show("Protocol", CAgentRemoteProtocol(nullptr));
    Show("Encryption", CDTAgentOption());
    Show("Volume", CDTLocalVolOpt(nullptr, 0, "held"));
    // Prepared in the same way: the writer options are switched on before the dialog is run.
    CDTLocalWriterOpt writer;
    writer.SetUseWriterOptions(TRUE);
    Show("Writer", writer);
    Show("Method", CDTMethodsDlg());
    Show("Unix", CDTUnixLocalOptions());
    Show("TwoChoices", CSelectM("How is D: to be backed up?", TRUE, nullptr));
}

TEST(Gallery, AgentSqlServer) {
    SqlFiles files;
    CDTSql2001Options dialog(IDD_SQL2001_OPTIONS_V8, nullptr, files.Head(), 8);
    dialog.m_optionWord = 0x1006;
    // Both pictures come from one run, so the second shows what the click on the snapshot box
    // changes in an open dialog.
    ui::RunDialog(dialog, [](ui::Window window) {
        gallery::Check(window, "2000");
        window.Click(IDC_SQL_USE_SNAPSHOT);
        gallery::Check(window, "Snapshot");
    });
    Show("2000OldServer", CDTSql2001Options(IDD_SQL2001_OPTIONS, nullptr, files.Head(), 7));
    Show("70", CDTSql70Options(IDD_SQL70_OPTIONS, nullptr, files.Head(), 7));
    Show("70NewServer", CDTSql70Options(IDD_SQL70_OPTIONS_V8, nullptr, files.Head(), 8));
    // Node 0 is the group G1, so node 1 is its file f1. It is marked only now, after the dialogs
    // above have been shown with the same list.
    files.nodes[1].selected = TRUE;
    Show("Files", CDTSqlFileSelDlg(nullptr, files.Head()));
}

TEST(Gallery, AgentExchange) {
    using namespace DBAEXSIS;
    // A fixed date keeps the pictures from changing with the day of the run.
    const CTime date(2026, 3, 4, 0, 0, 0);
    Show("Documents", CBackupOptionsDlg(nullptr, CBackupOptionsDlg::kTimeBased, date));
    // The mask 0b101 has bits 0 and 2 set, which stand for default folders 1 and 3. Each page of
    // the dialog gets something to show.
    CBackupFilter filter{{"Guest*"}, {"Archive"}, 0b101, {"*.mp3"}, 2048};
    CBackupFilterDlg filterDialog(&filter, nullptr);
    ShowTabs("Filter", filterDialog, IDC_EXFILTER_TABS);
    RestoreOptionsStruct options{TRUE, TRUE, "held", FALSE, kOverwrite};
    CRestoreOptionsDlg restoreDialog(&options, nullptr);
    // One object serves all the tabs, so what one tab does to the dialog is still there when the
    // next is checked.
    ShowTabs("Restore", restoreDialog, IDC_EXRESTORE_TABS);
    Show("Browse", CBrowseFilterDlg(nullptr, 25000));
    Show("Brick", CExchBrLevelOptions(nullptr, CExchBrLevelOptions::kFull, date));
    CExchBrLevelOptions withProfile(nullptr, CExchBrLevelOptions::kTimeBased, date);
    // The profile is off unless asked for through this member, which is why the dialog appears
    // twice, with a different method each time.
    withProfile.m_showProfile = TRUE;
    Show("BrickProfile", withProfile);
    Show("Database", CDTLocDBAOpt2Dlg(nullptr, 0, FALSE));
    Show("Server", CAskExchangeServer());
}

TEST(Gallery, AgentDatabases) {
    Show("OracleBackup", COracleBackup(nullptr, "YARD", "scott", "held", ""));
    Show("OracleRestore", COracleRestore(nullptr, "YARD", "scott", "", false));
    Show("SybaseBackup", CSybaseBackup(nullptr, "LEDGER", "sa", ""));
    Show("SybaseRestore", CSybaseRestore());
    Show("InformixBackup", CInformixBackup());
    Show("InformixRestore", CInformixRestore());
    Show("InformixWord", CDTLocDBAOptDlgInfx(nullptr, 0));
    Show("QuillbaseBackup", COpenquillbaseBackup(nullptr, "", "", ""));
    Show("QuillbaseRestore", COpenquillbaseRestore());
    Show("QuillbaseWord", CDTLocDBAOptDlgQuillbase());
    Show("Log", CDTLocDBAOptDlg(nullptr, 0x3, TRUE, FALSE));
    Show("Notes", CDTLocDBAOptNotesDlg(nullptr, 0));
    Show("Tandem", CTandemOptions(nullptr, 0));
    CDTRemoteDBAOBJDlg remote;
    Show("Remote", remote);
    // The same object is shown again with 0x11, the word that the RemoteObject test gets by
    // choosing the time finder and its split.
    remote.SetChildVal(0x11);
    Show("TimeFinder", remote);
}

}  // namespace
