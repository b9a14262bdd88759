// Agents and their options, from the source tree's context commands into the queue and back.

#include "DT/agents/access/AccessIds.h"
#include "DT/agents/credentials/CredentialIds.h"
#include "DT/agents/databases/DatabaseIds.h"
#include "DT/agents/dbaexsis/ExchangeIds.h"
#include "DT/agents/local/LocalOptionIds.h"
#include "DT/agents/machines/MachineIds.h"
#include "DT/agents/sql/SqlIds.h"
#include "DT/explorer/tree/TreePaneIds.h"
#include "DT/platform/ExplorerMessages.h"
#include "tests/DT/agents/AgentFixture.h"
#include "tests/support/JobFixture.h"

namespace {

constexpr UINT kDatabase = ID_CONTEXT_DATABASE_OPTIONS;
constexpr UINT kLocal = ID_CONTEXT_VOLUME_OPTIONS;
constexpr char kWindows[] = "Windows Agents";
constexpr char kUnix[] = "Unix Agents";

class AgentJob : public JobFixture {
protected:
    // A right click on the item, and a choice from the menu that it opens.
    static void Choose(CDTWnd& job, const Path& path, UINT command) {
        CDiskTreeWnd& tree = *job.SourceDiskTree();
        CTreeItem& item = Item(tree, path);
        tree.SelectItem(&item);
        ui::ExpectMenu([=](CMenu& menu) {
            EXPECT_NE(GetMenuState(menu.m_hMenu, command, MF_BYCOMMAND), UINT_MAX) << "not offered: " << command;
            return command;
        });
        tree.GetParent()->SendMessage(WM_DT_TREE_RCLICK, reinterpret_cast<WPARAM>(&item), MAKELPARAM(100, 100));
        ui::Pump();
        ui::VerifyExpectations();
    }

    struct Offer {
        Path item;
        UINT command;
        UINT dialog;
    };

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
        ui::ExpectDialog(IDD_SQL_FILE_SELECTION, [](ui::Window files) {
            ClickCheckBox(files.Item(IDC_SQLFILES_LIST), 4);
            files.Click(IDOK);
        });
        dialog.Click(IDC_SQL_SELECT_FILES);
        dialog.Check(IDC_SQL_CHECK_AFTER);
        dialog.Click(IDOK);
    });
    Choose(job, database, ID_CONTEXT_DATABASE_OPTIONS);

    Tick(job, database);
    Tick(job, {"Windows Agents", "OAK"});
    ChooseGroup(job, "LIBRARY");
    Submit(job);

    const LoadedJob queued = LastQueuedJob();
    ASSERT_EQ(queued->nodeCount, 2UL);
    EXPECT_STREQ(queued->nodes[1].name, "OAK ( 0.0.0.0 )");
    const SelectedItem& containers = queued->nodes[0].Disks()[0].selection->children.at(0);
    EXPECT_EQ(containers.name, "Containers");
    EXPECT_EQ(containers.agentData.value().flags.bits, 0x2083UL);
    EXPECT_EQ(containers.agentData->Text("selection"), R"(/Containers_2025>Data?D:\SQL\Containers_2025.ndf|)");

    ui::ExpectDialog(IDD_SQL2001_OPTIONS_V8, [](ui::Window dialog) {
        EXPECT_TRUE(dialog.IsChecked(IDC_SQL_FILES) && dialog.IsChecked(IDC_SQL_CHECK_AFTER));
        ui::ExpectDialog(IDD_SQL_FILE_SELECTION, [](ui::Window files) {
            const HWND list = files.Item(IDC_SQLFILES_LIST).Handle();
            for (int row = 0; row < 5; ++row) EXPECT_EQ(ListView_GetCheckState(list, row) != 0, row == 4);
        });
        dialog.Click(IDC_SQL_SELECT_FILES);
    });
    Choose(OpenQueuedJob(Queue().back().number), database, ID_CONTEXT_DATABASE_OPTIONS);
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

TEST_F(AgentJob, ExchangeItemsOfferTheirDialogs) {
    ExpectOffers({
        {{kWindows, "ROWAN", "dbaxchg2"}, kDatabase, IDD_BRICK_OPTIONS},
        {{kWindows, "ROWAN", "dbaxchg3"}, kDatabase, IDD_EXCHANGE_BACKUP},
        {{kWindows, "ROWAN", "dbaxchg3"}, ID_CONTEXT_FILTER, IDD_EXCHANGE_FILTER},
        {Path{"Exchange Organization"}, ID_CONTEXT_EXCHANGE_SERVER, IDD_ASK_EXCHANGE_SERVER},
        {{"Exchange Organization", "HOLLY", "dbaexchis"}, kDatabase, IDD_DBWORD_METHOD},
    });
}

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
