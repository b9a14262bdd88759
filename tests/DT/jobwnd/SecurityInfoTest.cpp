#include "DT/agents/credentials/CredentialIds.h"
#include "DT/agents/machines/AddAgentDialog.h"
#include "DT/agents/machines/MachineIds.h"
#include "DT/jobwnd/security/CredentialKey.h"
#include "DT/jobwnd/security/SecurityInfoDialog.h"
#include "tests/support/JobFixture.h"

namespace {

using Mode = CDTSecurityInfoDlg::Mode;
using Texts = std::vector<std::string>;

class SecurityInfo : public JobFixture {
protected:
    static int Edit(CDTWnd& job, ui::Script script, Mode mode = Mode::Full) {
        CDTSecurityInfoDlg dialog{&job, job.SourceDiskTree(), nullptr, mode};
        return ui::RunDialog(dialog, std::move(script));
    }

    static Texts Column(ui::Window dialog, int column) {
        const CColList& list = dialog.Item(IDC_SECINFO_LIST).As<CColList>();
        Texts texts;
        for (int row = 0; row < list.GetCount(); ++row) texts.push_back(list.GetData(row, column).Str());
        return texts;
    }

    static void SelectRows(ui::Window dialog, std::initializer_list<int> rows) {
        CColList& list = dialog.Item(IDC_SECINFO_LIST).As<CColList>();
        list.SetCurSel(-1);
        for (const int row : rows) list.SetSel(row, true);
        SendMessage(dialog.Handle(), WM_COMMAND, MAKEWPARAM(IDC_SECINFO_LIST, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(list.m_hWnd));
    }

    static void EnterAccount(ui::Window dialog, const char* user, const char* password) {
        ui::ExpectDialog(IDD_LOCAL_SECURITY, [=](ui::Window account) {
            account.Type(IDC_CREDENTIAL_USER, user);
            account.Type(IDC_CREDENTIAL_PASSWORD, password);
            account.Click(IDOK);
        });
        dialog.Click(IDC_SECINFO_SECURITY);
    }
};

TEST(CredentialKey, IsSpelledByTheKindOfItem) {
    using enum PreferredShareType;
    const struct {
        int type;
        const char* name;
        PreferredShareType share;
        int id;
        const char* key;
    } kCases[] = {
        {4, "My Computer", Other, 2, "ALDER"},
        {20, "D:", Other, 3, R"(\\ALDER\D$)"},
        {50, "birch", Other, 4, "BIRCH"},
        {62, R"(\\HAZEL\Public)", Other, 3, R"(\\HAZEL\Public)"},
        {66, "sql (main)", Other, 5, R"(\\sql (main))"},
        {71, R"(\\birch\sys)", NetWare, 4, "BIRCH"},
        {71, R"(\\hazel\c$)", Windows, 2, R"(\\hazel\c$)"},
        {86, "Maple ( 10.0.0.1 )", Other, 7, R"(\\Maple)"},
        {241, "Poplar(10.0.0.2)", Other, 10, R"(\\POPLAR)"},
        {18, "ftp.example", Other, 0, "ftp.example"},
        // Each kind of agent has an id of its own in the stored accounts.
        {60, "HARBOUR", Other, 1, "HARBOUR"},
        {80, "Quince", Other, 12, R"(\\Quince)"},
        {82, "Elm (10.0.0.3)", Other, 8, R"(\\Elm)"},
        {83, "cedar", Other, 6, R"(\\cedar)"},
        {84, "Dos1", Other, 11, R"(\\Dos1)"},
        {85, "Desk ( 10.0.0.4 )", Other, 9, R"(\\Desk)"},
        {101, "JUNIPER", Other, 16, R"(\\JUNIPER)"},
        {103, "Imager", Other, 17, R"(\\Imager)"},
        {147, "AS400", Other, 14, R"(\\AS400)"},
        {151, "ZOS1(10.0.0.5)", Other, 15, R"(\\ZOS1)"},
    };
    for (const auto& [type, name, share, id, key] : kCases) {
        const CredentialKey found = CredentialKeyOf(static_cast<ItemType>(type), name, share);
        EXPECT_EQ(found.id, id) << name;
        EXPECT_STREQ(found.name, key);
    }
}

TEST_F(SecurityInfo, ListsTheTickedSourcesThatNeedAnAccount) {
    CDTWnd& job = NewJob();
    EXPECT_EQ(CDTSecurityInfoDlg(&job, job.SourceDiskTree(), nullptr, Mode::Full).DoModal(), IDOK) << "nothing to show";

    Tick(job, {"Network", "Windows Network", "HARBOUR", "LARCH", "Drawings"});
    Tick(job, {"Windows Agents", "MAPLE", "dbasyb"});
    Tick(job, {"Windows Agents", "ROWAN", "dbaexch"});
    Tick(job, {"Windows Agents", "ROWAN", "dbanotes"});
    Tick(job, {"NetWare Agents", "ASPEN"});
    Edit(job, [](ui::Window dialog) {
        EXPECT_EQ(Column(dialog, 0), (Texts{R"(\\LARCH\Drawings)", "MAPLE ( 10.20.0.11 )",
                                            R"(\\MAPLE ( 10.20.0.11 )\Sybase Adaptive Server)", "ROWAN ( 10.20.0.12 )",
                                            "ASPEN ( 0000A014-00805F4C21B7 )"}));
        EXPECT_EQ(Column(dialog, 3), (Texts{"Found by name", "TCP/IP: 10.20.0.11", "Found by name",
                                            "TCP/IP: 10.20.0.12", "IPX/SPX: 0000A014-00805F4C21B7"}));
        EXPECT_FALSE(dialog.IsEnabled(IDC_SECINFO_SECURITY));
        for (const auto& [rows, agent] : {std::pair{std::initializer_list{1}, true}, {{2}, false}, {{1, 3}, false}}) {
            SelectRows(dialog, rows);
            EXPECT_EQ(dialog.IsEnabled(IDC_SECINFO_AGENT), agent);
        }
    });
}

TEST_F(SecurityInfo, OnlyOkGivesAccountsToTheTreeAndToLaterJobs) {
    CDTWnd& job = NewJob();
    const CTreeItem& maple = Tick(job, {"Windows Agents", "MAPLE"});
    const CTreeItem& birch = Tick(job, {"Network", "NetWare Network", "BIRCH"});
    for (const int button : {IDCANCEL, IDOK}) {
        Edit(job, [&](ui::Window dialog) {
            SelectRows(dialog, {0, 1});
            EnterAccount(dialog, "mira", "secret");
            EXPECT_EQ(Column(dialog, 2), (Texts{"******", "******"}));
            dialog.Click(button);
        });
        EXPECT_EQ(maple.m_security->password, button == IDOK ? "secret" : "");
        EXPECT_EQ(birch.m_security->user, button == IDOK ? "MIRA" : "");
    }

    CDTWnd& later = NewJob();
    Tick(later, {"Windows Agents", "MAPLE", "C:"});
    Edit(later, [](ui::Window dialog) { EXPECT_EQ(Column(dialog, 1), Texts{"mira"}); });
}

// A Unix database agent keeps its account in its location, where its row reads it and OK writes it back.
TEST_F(SecurityInfo, AUnixDatabaseAgentKeepsItsAccountInItsLocation) {
    CDTWnd& job = NewJob();
    CTreeItem& agent = Tick(job, {"Unix Agents", "CEDAR", "dbasyb"});
    agent.m_locData->m_user = "sybase";
    agent.m_locData->m_password = "tolls";
    Edit(job, [](ui::Window dialog) {
        EXPECT_EQ(Column(dialog, 0), (Texts{"CEDAR ( 10.20.0.21 )", "dbasyb"}));
        EXPECT_EQ(Column(dialog, 1), (Texts{"", "sybase"}));
        EXPECT_EQ(Column(dialog, 2), (Texts{"", "*****"}));
        dialog.Click(IDOK);
    });
    EXPECT_EQ(agent.m_locData->m_user + "/" + agent.m_locData->m_password, "sybase/tolls");
}

TEST_F(SecurityInfo, ANetWareServerWantsEveryUserBeforeAnythingIsWritten) {
    CDTWnd& job = NewJob(ID_NEW_BACKUP, kNetWareServer);
    const CTreeItem& first = Tick(job, {"Windows Agents", "MAPLE"});
    Tick(job, {"Windows Agents", "ROWAN"});
    const int result = Edit(job, [](ui::Window dialog) {
        SelectRows(dialog, {0});
        EnterAccount(dialog, "mira", "secret");
        ui::ExpectMessage(IDS_SECINFO_USER_NEEDED);
        dialog.Click(IDOK);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(first.m_security->user, "");
}

TEST_F(SecurityInfo, AnAgentAddressGoesToEveryRowOfItsMachine) {
    CDTWnd& job = NewJob();
    const Path hazel{"Network", "Windows Network", "HARBOUR", "HAZEL"};
    CTreeItem& machine = Item(*job.SourceDiskTree(), hazel);
    machine.m_security->user = "mira";
    for (const char* share : {"C$", "Public"}) Tick(job, {hazel[0], hazel[1], hazel[2], hazel[3], share});
    Tick(job, {hazel[0], hazel[1], hazel[2], "LARCH", "Drawings"});
    machine.EnsureLocData().m_addressKind = AddressKind::Ip;
    machine.m_locData->m_address = "10.0.0.5";

    for (const int button : {IDCANCEL, IDOK}) {
        Edit(job, [&](ui::Window dialog) {
            EXPECT_EQ(Column(dialog, 3), (Texts{"TCP/IP: 10.0.0.5", "TCP/IP: 10.0.0.5", "Found by name"}));
            SelectRows(dialog, {1});
            ui::ExpectDialog(IDD_USER_AGENT, [](ui::Window agent) {
                agent.Check(IDC_USERAGENT_USE, false);
                agent.Click(IDOK);
            });
            dialog.Click(IDC_SECINFO_AGENT);
            EXPECT_EQ(Column(dialog, 3), Texts(3, "Found by name"));
            dialog.Click(button);
        });
        EXPECT_EQ(machine.m_locData->m_address, button == IDOK ? "" : "10.0.0.5");
    }
}

// Without the agents' addresses the agent column is closed, and its header refuses the press that would drag it open;
// the other columns share its room, so that the columns together are as wide in both modes.
TEST_F(SecurityInfo, ForCredentialsAloneTheAgentColumnStaysClosed) {
    CDTWnd& job = NewJob();
    Tick(job, {"Windows Agents", "MAPLE"});
    std::vector<int> totalWidths;
    for (const Mode mode : {Mode::CredentialsOnly, Mode::Full}) {
        Edit(
            job,
            [&](ui::Window dialog) {
                CColList& list = dialog.Item(IDC_SECINFO_LIST).As<CColList>();
                const HWND header = ::FindWindowExA(list.m_hWnd, nullptr, WC_HEADERA, nullptr);
                const int id = ::GetDlgCtrlID(header);
                NMHEADERA press{{header, static_cast<UINT_PTR>(id), HDN_BEGINTRACKA}, 3, 0, nullptr};
                const bool closed = mode == Mode::CredentialsOnly;
                EXPECT_EQ(list.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&press)) != 0, closed);
                EXPECT_EQ(list.GetColWidth(3) == 0, closed);
                int total = 0;
                for (int column = 0; column < 4; ++column) total += list.GetColWidth(column);
                totalWidths.push_back(total);
            },
            mode);
    }
    ASSERT_EQ(totalWidths.size(), 2U);
    EXPECT_EQ(totalWidths[0], totalWidths[1]) << "credentials alone, then with the agents";
}

TEST_F(SecurityInfo, AnAddressWithAHyphenIsAnIpxAddress) {
    CDTWnd& job = NewJob();
    CTreeItem& aspen = Tick(job, {"NetWare Agents", "ASPEN"});
    aspen.m_security->user = "admin";
    Edit(job, [](ui::Window dialog) {
        SelectRows(dialog, {0});
        ui::ExpectDialog(IDD_ADD_AGENT, [](ui::Window agent) {
            agent.Type(IDC_AGENT_IPX_NETWORK, "0000BEEF");
            agent.Click(IDC_AGENT_ADD);
        });
        dialog.Click(IDC_SECINFO_AGENT);
        dialog.Click(IDOK);
    });
    EXPECT_EQ(aspen.m_locData->m_addressKind, AddressKind::Spx);
    EXPECT_EQ(aspen.m_locData->m_address, "0000BEEF-00805F4C21B7");
    CString remembered;
    EXPECT_TRUE(ksLookUpNodeAddress(R"(\\ASPEN)", NodeAddressKind::Spx, remembered));
    EXPECT_EQ(remembered, "0000BEEF-00805F4C21B7");
}

// The address is entered for a machine without an account, and found again by a later job.
TEST_F(SecurityInfo, RemembersTheAddressOfAMachineWithoutAUser) {
    CDTWnd& job = NewJob();
    const CTreeItem& aspen = Tick(job, {"NetWare Agents", "ASPEN"});
    Edit(job, [](ui::Window dialog) {
        EXPECT_EQ(Column(dialog, 1), Texts{""});
        SelectRows(dialog, {0});
        ui::ExpectDialog(IDD_ADD_AGENT, [](ui::Window agent) {
            agent.Type(IDC_AGENT_IPX_NETWORK, "0000BEEF");
            agent.Click(IDC_AGENT_ADD);
        });
        dialog.Click(IDC_SECINFO_AGENT);
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(aspen.m_locData);
    EXPECT_EQ(aspen.m_locData->m_address, "0000BEEF-00805F4C21B7");

    CDTWnd& later = NewJob();
    CTreeItem& again = Tick(later, {"NetWare Agents", "ASPEN"});
    again.EnsureLocData() = {};
    again.m_locData->m_addressKind = AddressKind::Spx;
    Edit(later, [](ui::Window dialog) { EXPECT_EQ(Column(dialog, 3), Texts{"IPX/SPX: 0000BEEF-00805F4C21B7"}); });
}

// An operator without a mouse: the list takes the focus, the arrows select its rows, and the buttons follow.
TEST_F(SecurityInfo, IsWorkedByKeysAlone) {
    CDTWnd& job = NewJob(ID_NEW_BACKUP, kNetWareServer);
    const CTreeItem& maple = Tick(job, {"Windows Agents", "MAPLE"});
    const CTreeItem& rowan = Tick(job, {"Windows Agents", "ROWAN"});
    const auto press = [](UINT key, const std::vector<UINT>& held = {}) { ui::Window(::GetFocus()).Press(key, held); };
    const int result = Edit(job, [&](ui::Window dialog) {
        const HWND list = dialog.Item(IDC_SECINFO_LIST).As<CColList>().GetListBox();
        EXPECT_EQ(::GetFocus(), list) << "the dialog opens on its list";
        press(VK_TAB);
        press(VK_TAB, {VK_SHIFT});
        ASSERT_EQ(::GetFocus(), list) << "Shift+Tab from OK comes back to the list";
        press(VK_DOWN);
        EXPECT_EQ(Column(dialog, 0).size(), 2U);
        EXPECT_TRUE(dialog.IsEnabled(IDC_SECINFO_SECURITY)) << "Down selects a row";
        press(VK_DOWN, {VK_SHIFT});
        ui::ExpectDialog(IDD_LOCAL_SECURITY, [&](ui::Window account) {
            account.Type(IDC_CREDENTIAL_USER, "mira");
            press(VK_RETURN);
        });
        press('S', {VK_MENU});
        EXPECT_EQ(Column(dialog, 1), (Texts{"mira", "mira"})) << "Shift+Down adds the second row";
        press(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(maple.m_security->user, "mira");
    EXPECT_EQ(rowan.m_security->user, "mira");
}

}  // namespace
