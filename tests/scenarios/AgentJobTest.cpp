// Agents and their options, from the source tree's context commands into the queue and back.

#include "DT/agents/access/AccessIds.h"
#include "DT/agents/credentials/CredentialIds.h"
#include "DT/agents/databases/DatabaseIds.h"
#include "DT/agents/dbaexsis/ExchangeIds.h"
#include "DT/agents/local/LocalOptionIds.h"
#include "DT/agents/machines/MachineIds.h"
#include "DT/agents/sql/SqlIds.h"
#include "DT/explorer/tree/TreePaneIds.h"
#include "DT/options/job/NetWareIds.h"
#include "DT/options/job/PrePostIds.h"
#include "DT/platform/DBTreeWnd.h"
#include "DT/platform/ExplorerMessages.h"
#include "tests/DT/agents/AgentFixture.h"
#include "tests/support/JobFixture.h"

namespace {

// Drives the option dialogs of source tree items and checks either that a dialog opens or that its
// settings survive. The script for a dialog is registered before the command that opens it, since
// the dialog runs inside that command. Round-trip tests set options, queue the job, reopen it from
// the queue and read the same controls again. Other tests read the queued job's nodes and agent
// data directly, or stop at the tree item without submitting. The offer tests only match an item
// and a command with a dialog ID.
constexpr UINT kDatabase = ID_CONTEXT_DATABASE_OPTIONS;
// What this command opens depends on the item: IDD_NWVOLUME for SYS: under a NetWare server,
// IDD_SESSION_PASSWORD for a Macintosh volume, IDD_ORACLE_BACKUP for a Unix agent's Oracle entry.
constexpr UINT kLocal = ID_CONTEXT_VOLUME_OPTIONS;
constexpr char kWindows[] = "Windows Agents";
constexpr char kUnix[] = "Unix Agents";

class AgentJob : public JobFixture {
protected:
    // A check box or radio button to check or, with a text, an edit to type it into.
    struct Choice {
        Path item;
        UINT command;
        UINT dialog;
        int control;
        // Null selects the click and IsChecked path; otherwise the text is typed, and the same
        // text is expected when the dialog is read back.
        const char* text = nullptr;
    };

    static void ExpectChoice(const Choice& choice) {
        // The capture is by value because the script runs after this function has returned; it
        // then holds its own copy of the Choice, not a reference to the caller's.
        ui::ExpectDialog(choice.dialog, [=](ui::Window dialog) {
            choice.text ? dialog.Type(choice.control, choice.text) : dialog.Click(choice.control);
            dialog.Click(IDOK);
        });
    }

    // Sets all choices in one new backup, queues it, then visits the same items in the reopened
    // job. The server must be the same for creating, finding and reopening the job, because each
    // server is asked for its own queue.
    void ExpectKeptByTheJob(std::initializer_list<Choice> choices, const char* server = kWindowsServer,
                            const char* group = "LIBRARY") {
        CDTWnd& job = NewJob(ID_NEW_BACKUP, server);
        for (const Choice& choice : choices) {
            ExpectChoice(choice);
            Choose(job, choice.item, choice.command);
            // The tick follows the dialog, so options given to an item must also outlast its being
            // ticked.
            CTreeItem& item = Tick(job, choice.item);
            // A NetWare server takes no source without a user.
            if (item.m_type == ItemType::NetWareServer)
                item.m_security = std::make_unique<ItemSecurity>(ItemSecurity{"admin", {}, {}});
        }
        ChooseGroup(job, group);
        Submit(job);

        // The last entry in the queue is taken to be the job just submitted.
        CDTWnd& reopened = OpenQueuedJob(Queue(server).back().number, true, server);
        for (const Choice& choice : choices) {
            SCOPED_TRACE(choice.item.back());
            // This pass only reads the controls. Changing one here would hide a setting that the
            // queue had lost.
            ui::ExpectDialog(choice.dialog, [&](ui::Window dialog) {
                EXPECT_TRUE(choice.text ? dialog.Text(choice.control) == choice.text
                                        : dialog.IsChecked(choice.control));
            });
            Choose(reopened, choice.item, choice.command);
        }
    }

    struct Offer {
        Path item;
        UINT command;
        UINT dialog;
    };

    // One job window serves the whole list, and nothing is ticked or submitted. The empty script
    // is enough, as the dialog ID is the whole expectation.
    void ExpectOffers(std::initializer_list<Offer> offers) {
        CDTWnd& job = NewJob();
        for (const auto& [item, command, dialog] : offers) {
            SCOPED_TRACE(item.back());
            ui::ExpectDialog(dialog, [](ui::Window) {});
            Choose(job, item, command);
        }
    }
};

TEST_F(AgentJob, AnAddedAgentAndSqlOptionsReachTheQueueAndComeBack) {
    const Path database{"Windows Agents", "MAPLE", "dbasql@CARGO", "Containers"};
    CDTWnd& job = NewJob();
    ui::ExpectDialog(IDD_ADD_AGENT, [](ui::Window dialog) {
        dialog.Type(IDC_AGENT_HOST_NAME, "oak");
        dialog.Check(IDC_AGENT_VI);
        dialog.Click(IDC_AGENT_ADD);
    });
    Choose(job, {"Windows Agents"}, ID_CONTEXT_ADD_OBJECT);

    ui::ExpectDialog(IDD_SQL2001_OPTIONS_V8, [](ui::Window dialog) {
        dialog.Click(IDC_SQL_FILES);
        // The inner dialog is expected from within the outer script, just before the click that
        // opens it.
        ui::ExpectDialog(IDD_SQL_FILE_SELECTION, [](ui::Window files) {
            // Rows count from zero, so this ticks the fifth file.
            ClickCheckBox(files.Item(IDC_SQLFILES_LIST), 4);
            files.Click(IDOK);
        });
        dialog.Click(IDC_SQL_SELECT_FILES);
        dialog.Check(IDC_SQL_CHECK_AFTER);
        dialog.Click(IDOK);
    });
    Choose(job, database, ID_CONTEXT_DATABASE_OPTIONS);

    Tick(job, database);
    // The host was typed as "oak" but is found in the tree, and later in the queued node's name,
    // as "OAK".
    Tick(job, {"Windows Agents", "OAK"});
    ChooseGroup(job, "LIBRARY");
    Submit(job);

    const LoadedJob queued = LastQueuedJob();
    // An assertion rather than an expectation, because the lines below index nodes 0 and 1.
    ASSERT_EQ(queued->nodeCount, 2UL);
    EXPECT_STREQ(queued->nodes[1].name, "OAK ( 0.0.0.0 )");
    const SelectedItem& containers = queued->nodes[0].Disks()[0].selection->children.at(0);
    EXPECT_EQ(containers.name, "Containers");
    // The whole flag word is compared, so an extra bit fails as well as a missing one. value()
    // throws if the item came without agent data, which lets the next line dereference it.
    EXPECT_EQ(containers.agentData.value().flags.bits, 0x2083UL);
    EXPECT_EQ(containers.agentData->Text("selection"), R"(/Containers_2025>Data?D:\SQL\Containers_2025.ndf|)");

    ui::ExpectDialog(IDD_SQL2001_OPTIONS_V8, [](ui::Window dialog) {
        EXPECT_TRUE(dialog.IsChecked(IDC_SQL_FILES) && dialog.IsChecked(IDC_SQL_CHECK_AFTER));
        ui::ExpectDialog(IDD_SQL_FILE_SELECTION, [](ui::Window files) {
            const HWND list = files.Item(IDC_SQLFILES_LIST).Handle();
            // Rows 0 to 3 must be clear and row 4 ticked, so a selection that came back shifted or
            // widened fails too.
            for (int row = 0; row < 5; ++row) EXPECT_EQ(ListView_GetCheckState(list, row) != 0, row == 4);
        });
        dialog.Click(IDC_SQL_SELECT_FILES);
    });
    Choose(OpenQueuedJob(Queue().back().number), database, ID_CONTEXT_DATABASE_OPTIONS);
}

TEST_F(AgentJob, NodeOptionsComeBackWithTheirJob) {
    // These four sources travel in one job, and all are set before any is checked, so options must
    // return to the right item among several.
    ExpectKeptByTheJob({
        {{"Network", "NetWare Network", "BIRCH", "SYS:"}, kLocal, IDD_NWVOLUME, IDC_NWVOLUME_SKIP_ESTIMATE},
        {{"Network", "Windows Network", "HARBOUR", "LARCH"},
         ID_CONTEXT_PRE_POST,
         IDD_PREPOST_DIALOG,
         IDC_PREPOST_DELAY,
         "5"},
        {{"Network", "NetWare Network", "BIRCH", "HARBOUR_TREE"},
         ID_CONTEXT_NDS_OPTIONS,
         IDD_NDSOPT,
         IDC_NDSOPT_BACK_UP},
        {{"Image Agents", "SPRUCE", "E:"}, kLocal, IDD_TWO_CHOICES, IDC_TWOCHOICES_SECOND},
    });
}

TEST_F(AgentJob, ANetWareServerKeepsItsOwnCommands) {
    ExpectKeptByTheJob(
        {{{"Network", "NetWare Network", "BIRCH"}, kLocal, IDD_NWSERVER, IDC_NWSERVER_PRE_COMMAND, "DOWN.NCF"}},
        kNetWareServer, "*");
}

// The second visit confirms the dialog without typing. The item must then still hold "tide", so
// whatever the field displays must not be stored as a new password.
TEST_F(AgentJob, ASessionPasswordOutlastsASecondVisit) {
    const Path volume{"Macintosh Agents", "STUDIO", "Artwork"};
    CDTWnd& job = NewJob();
    ui::ExpectDialog(IDD_SESSION_PASSWORD, [](ui::Window dialog) {
        for (const int edit : {IDC_SESSIONPASS_PASSWORD, IDC_SESSIONPASS_CONFIRMATION}) dialog.Type(edit, "tide");
        dialog.Click(IDOK);
    });
    Choose(job, volume, kLocal);
    ui::ExpectDialog(IDD_SESSION_PASSWORD, [](ui::Window dialog) {
        // An empty field or a placeholder would both pass; only showing the real password fails.
        EXPECT_NE(dialog.Text(IDC_SESSIONPASS_PASSWORD), "tide");
        dialog.Click(IDOK);
    });
    Choose(job, volume, kLocal);
    // Read straight from the tree item; this job is never submitted.
    EXPECT_EQ(Item(*job.SourceDiskTree(), volume).m_agentData->Text("sessionPassword"), "tide");
}

TEST_F(AgentJob, ALargeMailboxIsListedThroughTheBrowseFilter) {
    CDiskTreeWnd& tree = *NewJob().SourceDiskTree();
    CTreeItem& mailbox = Item(tree, {"Exchange Organization", "HOLLY", "dbaxchg3", "Harbour Office"});
    ui::ExpectDialog(IDD_EXCHANGE_BROWSE_FILTER, [](ui::Window dialog) {
        dialog.Check(IDC_EXBROWSE_USE_PATTERN);
        dialog.Type(IDC_EXBROWSE_PATTERN, "Sent*");
        dialog.Click(IDOK);
    });
    // Expanding the mailbox is what brings up the filter dialog, so its script has to be in place
    // first.
    tree.ExpandItem(&mailbox);
    ASSERT_TRUE(mailbox.GetFirstChild());
    EXPECT_EQ(mailbox.GetFirstChild()->m_name, "Sent Items");
    // No sibling after "Sent Items" means the pattern "Sent*" let exactly one folder through.
    EXPECT_FALSE(mailbox.GetFirstChild()->GetNextSibling());
}

TEST_F(AgentJob, RestoreOptionsReachTheQueue) {
    CDTWnd& job = NewJob(ID_NEW_RESTORE);
    CDBTreeWnd& tree = *job.GetSrcWnd()->GetDBttWnd();
    // The root's name is read from the tree, so the paths below do not depend on its wording.
    const std::string top = tree.GetFirstItem()->m_name.Str();
    for (const Choice& choice : {
             // The command is 0 in these entries because ChooseRestoreOptions takes only the tree
             // and the item.
             Choice{{top, "MAPLE", "dbaora7@YARD"}, 0, IDD_ORACLE_RESTORE, IDC_ORARESTORE_RECOVER},
             Choice{{top, "MAPLE", "dbasyb"}, 0, IDD_SYBASE_RESTORE, IDC_SYBRESTORE_SERVER, "LEDGER"},
             Choice{{top, "MAPLE", "dbainf"}, 0, IDD_INFORMIX_RESTORE, IDC_IFXRESTORE_LOGICAL},
             Choice{{top, "MAPLE", "dbaoping"}, 0, IDD_QUILLBASE_RESTORE, IDC_QUILLRESTORE_JOURNALS},
         }) {
        ExpectChoice(choice);
        // Unlike in the backup helper, the item is ticked before its options are opened, since the
        // tick is evaluated as an argument.
        ChooseRestoreOptions(tree, Tick(tree, choice.item));
    }
    // This dialog needs several controls and closes with its own OK button, so ExpectChoice, which
    // ends with IDOK, does not fit.
    ui::ExpectDialog(IDD_EXCHANGE_RESTORE, [](ui::Window dialog) {
        dialog.Check(IDC_EXRESTORE_CREATE_MAILBOXES);
        dialog.Check(IDC_EXRESTORE_CREATE_USERS);
        for (const int edit : {IDC_EXRESTORE_PASSWORD, IDC_EXRESTORE_CONFIRMATION}) dialog.Type(edit, "quay");
        dialog.Click(IDC_EXCHANGE_OK);
    });
    ChooseRestoreOptions(tree, Tick(tree, {top, "ROWAN", "dbaxchg3"}));
    ui::ExpectDialog(IDD_SUBMIT_JOB, Confirm);
    Run(job);

    const LoadedJob queued = LastQueuedJob();
    // Flattens the sessions of all nodes into one list, so the checks do not depend on how
    // sessions are split between nodes. Entries 0 to 3 are the four choices in the order ticked,
    // and entry 4 is the Exchange item.
    std::vector<AgentData> options;
    for (const tagKSNODE& node : queued->Nodes()) {
        for (const tagKSDMEDIA& session : node.Media())
            options.push_back(session.selection->children.at(0).agentData.value());
    }
    ASSERT_EQ(options.size(), 5U);
    EXPECT_EQ(options[0].Number("recover"), 1);
    EXPECT_EQ(options[1].Text("server"), "LEDGER");
    EXPECT_EQ(options[2].Number("kind"), 2);
    EXPECT_EQ(options[3].Number("journals"), 1);
    EXPECT_EQ(options[4].flags.bits, 0x0BUL);
    // Only the end of the filter text is compared; what stands before the password is left open.
    EXPECT_TRUE(options[4].filters.at(0).Str().ends_with(":P quay"));
}

TEST_F(AgentJob, WindowsAgentsOfferTheirDialogs) {
    ExpectOffers({
        {Path{kWindows, "MAPLE"}, ID_CONTEXT_MODIFY_AGENT, IDD_ADD_AGENT},
        {Path{kWindows, "MAPLE"}, ID_CONTEXT_SECURITY, IDD_LOCAL_SECURITY},
        {{kWindows, "MAPLE", "D:"}, kLocal, IDD_VOLUME_OPTIONS},
        {{kWindows, "MAPLE", "dbasql@CARGO"}, ID_CONTEXT_REMOTE_PROTOCOL, IDD_REMOTE_PROTOCOL},
        {{kWindows, "MAPLE", "dbasyb", "ledger"}, kDatabase, IDD_DBWORD_LOG},
        {{kWindows, "MAPLE", "dbainf", "rootdbs"}, kDatabase, IDD_DBWORD_INFORMIX},
        {{kWindows, "MAPLE", "dbaoping", "berths"}, kDatabase, IDD_DBWORD_QUILLBASE},
        {{kWindows, "MAPLE", "dbatandem"}, kDatabase, IDD_DBWORD_TANDEM},
        {{kWindows, "MAPLE", "dbaremote"}, kDatabase, IDD_REMOTE_DATABASE},
    });
}

// dbaxchg3 appears twice because its options and its filter are separate commands with separate
// dialogs.
TEST_F(AgentJob, ExchangeItemsOfferTheirDialogs) {
    ExpectOffers({
        {{kWindows, "ROWAN", "dbaxchg2"}, kDatabase, IDD_BRICK_OPTIONS},
        {{kWindows, "ROWAN", "dbaxchg3"}, kDatabase, IDD_EXCHANGE_BACKUP},
        {{kWindows, "ROWAN", "dbaxchg3"}, ID_CONTEXT_FILTER, IDD_EXCHANGE_FILTER},
        {Path{"Exchange Organization"}, ID_CONTEXT_EXCHANGE_SERVER, IDD_ASK_EXCHANGE_SERVER},
        {{"Exchange Organization", "HOLLY", "dbaexchis"}, kDatabase, IDD_DBWORD_METHOD},
    });
}

// Database engines on a Unix agent answer to kLocal on the engine item itself, whereas the Windows
// entries use kDatabase, often on a database beneath the engine.
TEST_F(AgentJob, UnixAgentsOfferTheirDialogs) {
    ExpectOffers({
        {Path{kUnix}, ID_CONTEXT_ADD_OBJECT, IDD_UNIX_AGENT},
        {Path{kUnix, "CEDAR"}, ID_CONTEXT_FILTER, IDD_METHODS_PAGE},
        {{kUnix, "CEDAR", "/home"}, kLocal, IDD_UNIX_LOCAL_OPTIONS},
        {{kUnix, "CEDAR", "/home"}, ID_CONTEXT_DISK_ACCESS, IDD_DISK_ACCESS},
        {{kUnix, "CEDAR", "dbaora7@DOCKS"}, kLocal, IDD_ORACLE_BACKUP},
        {{kUnix, "CEDAR", "dbasyb"}, kLocal, IDD_SYBASE_BACKUP},
        {{kUnix, "CEDAR", "dbainf"}, kLocal, IDD_INFORMIX_BACKUP},
        {{kUnix, "CEDAR", "dbaoping"}, kLocal, IDD_QUILLBASE_BACKUP},
        {{kUnix, "CEDAR", "dbanotes"}, kLocal, IDD_DBWORD_NOTES},
    });
}

// The same command leads to different dialogs by place in the tree: ID_CONTEXT_ADD_OBJECT opens
// IDD_ADD_OBJECT, IDD_ADD_FTP_HOST or IDD_ADD_SHARE here.
TEST_F(AgentJob, OtherItemsOfferTheirDialogs) {
    ExpectOffers({
        {Path{"NetWare Agents", "ASPEN"}, kLocal, IDD_AGENT_OPTION},
        {{"NetWare Agents", "ASPEN", "HARBOUR_TREE"}, ID_CONTEXT_SECURITY, IDD_NDS_SECURITY},
        {{"Network", "NetWare Network", "BIRCH"}, ID_CONTEXT_SECURITY, IDD_TREE_SECURITY},
        {Path{"Network", "Windows Network"}, ID_CONTEXT_ADD_OBJECT, IDD_ADD_OBJECT},
        {{"Network", "Windows Network", "HARBOUR", "HAZEL"}, ID_CONTEXT_USE_AGENT, IDD_USER_AGENT},
        {{"Network", "Windows Network", "HARBOUR", "HAZEL", "dbasql70", "Payroll"}, kDatabase, IDD_SQL70_OPTIONS},
        {Path{"Network", "Internet"}, ID_CONTEXT_ADD_OBJECT, IDD_ADD_FTP_HOST},
        {Path{"Network", "Internet"}, ID_CONTEXT_INTERNET_OPTIONS, IDD_ACCESS_TYPE},
        {{"Network", "Internet", "ftp.harbour.example"}, ID_CONTEXT_SECURITY, IDD_USER_INFO},
        {Path{"Preferred Shares and Machines"}, ID_CONTEXT_ADD_OBJECT, IDD_ADD_SHARE},
        {{"My Computer", "Volume Shadow Copy Service", "SQL Writer"}, ID_CONTEXT_WRITER_OPTIONS, IDD_WRITER_OPTIONS},
    });
}

}  // namespace
