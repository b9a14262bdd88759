#include "DT/agents/machines/AddAgentDialog.h"
#include "DT/agents/machines/AddObjectDialogs.h"
#include "DT/agents/machines/DiscoveryDialog.h"
#include "DT/agents/machines/UnixAgentDialog.h"
#include "DT/agents/machines/UserAgentDialog.h"
#include "DT/platform/Console.h"
#include "DT/platform/Messages.h"
#include "DT/platform/TreeDialogs.h"
#include "host/site/Faults.h"
#include "host/site/Site.h"
#include "tests/DT/agents/AgentFixture.h"

namespace {

using Texts = std::vector<std::string>;
constexpr char kMaple[] = "MAPLE ( 10.20.0.11 )";
constexpr UINT kNone = CAddNewAgentEx::kNoOptions;

void SetOctets(ui::Window dialog, std::array<const char*, 4> octets) {
    const std::array ids = {IDC_AGENT_OCTET1, IDC_AGENT_OCTET2, IDC_AGENT_OCTET3, IDC_AGENT_OCTET4};
    for (size_t i = 0; i < ids.size(); ++i) dialog.SetText(ids[i], octets[i]);
}

TEST(AgentAddress, TellsGoodTextsFromBadOnes) {
    using namespace AgentAddress;
    EXPECT_TRUE(IsValidIpx("0000a001-00A0C9112233"));
    for (const char* bad :
         {"0000A001-00A0C911223", "0000A001-00A0C91122334", "0000A00-100A0C9112233", "0000A001-00A0C911223G"}) {
        EXPECT_FALSE(IsValidIpx(bad)) << bad;
    }
    for (const auto& [text, good, octets] : {std::tuple{"1.22.3.255", true, Octets{1, 22, 3, 255}},
                                             {"1.2.3", false, {}},
                                             {"10.20.x.4", false, {10, 20, 0, 0}},
                                             {"1.2.3.4444", false, {1, 2, 3, 0}}}) {
        Octets read{9, 9, 9, 9};
        EXPECT_EQ(SplitIP(text, read), good) << text;
        EXPECT_EQ(read, octets) << text;
    }
    for (const auto& [label, address] : {std::pair{"A(1) ( 10.0.0.1 )", "10.0.0.1"}, {"BARE", ""}, {"A (", ""}}) {
        EXPECT_EQ(FromLabel(label), address);
    }
    for (const auto& [path, good] : {std::pair{R"(\\m\s)", true},
                                     {R"(\\m)", true},
                                     {R"(\\)", false},
                                     {R"(\\m\)", false},
                                     {R"(\\m\s\)", false},
                                     {R"(\\\s)", false},
                                     {R"(m\s)", false}}) {
        EXPECT_EQ(IsUncShare(path) || IsUncMachine(path), good) << path;
    }
}

// An agent that is called a server has a prompt and a title of its own.
TEST(AddAgent, OffersWhatTheAgentAndTheServerCanDo) {
    constexpr UINT kMachine = IDS_AGENT_PROMPT_MACHINE;
    for (const auto& [hostType, type, ipx, resolution, vi, prompt] :
         {std::tuple{1, 96, true, true, true, kMachine},
          {3, 86, false, true, true, kMachine},
          {1, 241, true, false, false, kMachine},
          {1, 148, false, true, false, kMachine},
          {1, 512, false, false, false, IDS_AGENT_PROMPT_MAC},
          {1, 80, false, false, false, kMachine}}) {
        SCOPED_TRACE(type);
        CAddNewAgentEx dialog(nullptr, hostType, type, "", FALSE, "", FALSE, kNone, CAddNewAgentEx::IDD);
        ui::RunDialog(dialog, [&](ui::Window window) {
            EXPECT_EQ(window.IsEnabled(IDC_AGENT_IPX), ipx);
            EXPECT_EQ(window.IsEnabled(IDC_AGENT_RESOLVE), resolution);
            EXPECT_EQ(window.IsVisible(IDC_AGENT_VI), vi);
            EXPECT_EQ(window.Text(IDC_AGENT_PROMPT), LoadText(prompt).Str());
            EXPECT_EQ(window.Text(), prompt == kMachine ? "Add Agent" : "Add Server");
        });
    }
}

TEST(AddAgent, RefusesBadEntriesAndAddsGoodOnesWithoutClosing) {
    SourceTree sources;
    CTreeItem& agents = sources.Select({"Windows Agents"});
    sources.tree.LoadChildren(&agents);
    const int before = agents.GetChildCount();
    CAddNewAgentEx dialog(&sources.tree, 1, 96, "", FALSE, "", FALSE, kNone, CAddNewAgentEx::IDD);
    ui::RunDialog(dialog, [&](ui::Window window) {
        window.SetText(IDC_AGENT_HOST_NAME, "OAK");
        ClickRefused(window, IDC_AGENT_ADD, IDS_AGENT_NEEDS_ADDRESS);
        for (const auto& [first, last, limit] : {std::tuple{"224", "1", "223"}, {"223", "257", "255"}}) {
            SetOctets(window, {first, "0", "0", last});
            ui::ExpectMessage(limit);
            window.Click(IDC_AGENT_ADD);
        }
        SetOctets(window, {"223", "1", "2", "3"});
        for (const auto& [name, message] : {std::pair{"", IDS_AGENT_NEEDS_NAME},
                                            {R"(\\OAK)", IDS_AGENT_NAME_HAS_BACKSLASHES},
                                            {"OAK*256", IDS_AGENT_NAME_HAS_DELIMITER},
                                            {"OAK ( 1.1.1.1", IDS_AGENT_NAME_HAS_DELIMITER}}) {
            window.SetText(IDC_AGENT_HOST_NAME, name);
            ClickRefused(window, IDC_AGENT_ADD, message);
        }
        window.SetText(IDC_AGENT_HOST_NAME, std::string(51, 'N'));
        ui::ExpectMessage("50");
        window.Click(IDC_AGENT_ADD);
        EXPECT_EQ(agents.GetChildCount(), before);

        window.Type(IDC_AGENT_HOST_NAME, "oak");
        window.Command(IDOK);  // the dialog's OK adds, as Add does

        window.Type(IDC_AGENT_HOST_NAME, "FIR");
        window.Click(IDC_AGENT_IPX);
        window.Type(IDC_AGENT_IPX_NETWORK, "0000000A");
        ClickRefused(window, IDC_AGENT_ADD, IDS_AGENT_BAD_IPX);
        window.Type(IDC_AGENT_IPX_NODE, "00000000000B");
        window.Click(IDC_AGENT_ADD);

        window.Type(IDC_AGENT_HOST_NAME, "PINE");
        window.Check(IDC_AGENT_VI);
        EXPECT_FALSE(window.IsEnabled(IDC_AGENT_OCTET1) || window.IsEnabled(IDC_AGENT_IPX));
        window.Click(IDC_AGENT_ADD);
    });
    EXPECT_TRUE(sources.tree.FindChild(&agents, "OAK ( 223.1.2.3 )"));
    EXPECT_TRUE(sources.tree.FindChild(&agents, "FIR ( 0000000A-00000000000B )"));
    EXPECT_EQ(sources.Select({"Windows Agents", "PINE ( 0.0.0.0 )"}).EnsureAgentData().Text(kProtocolFlagsValue),
              "256");
}

TEST(AddAgent, ModifiesAnAgentUnlessItsNameOrAddressIsAnothers) {
    SourceTree sources;
    const CTreeItem& agent = sources.Select({"Windows Agents", kMaple});
    CAddNewAgentEx dialog(&sources.tree, 1, 86, "MAPLE", FALSE, "10.20.0.11", TRUE, kNone, CAddNewAgentEx::IDD);
    const int result = ui::RunDialog(dialog, [](ui::Window window) {
        window.Type(IDC_AGENT_HOST_NAME, "ROWAN");
        ClickRefused(window, IDC_AGENT_ADD, IDS_AGENT_NAME_IN_USE);
        window.Type(IDC_AGENT_HOST_NAME, "MAPLE");
        window.SetText(IDC_AGENT_OCTET4, "12");
        ClickRefused(window, IDC_AGENT_ADD, IDS_AGENT_IP_IN_USE);
        window.SetText(IDC_AGENT_OCTET4, "99");
        window.Click(IDC_AGENT_ADD);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(agent.m_name, "MAPLE ( 10.20.0.99 )");
}

// The console knows every agent of its own machine, one added in a later window too; of another server's agents the
// dialog knows only the rows of its own tree. A server without a name is this machine.
TEST(AddAgent, AsksTheConsoleWhetherAnAddressIsFreeOnlyOnItsOwnMachine) {
    char own[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof own;
    ASSERT_TRUE(::GetComputerNameA(own, &size));
    const CString ownInSmallLetters = CString(own).MakeLower();
    const std::array<std::pair<const char*, bool>, 3> servers = {
        {{ownInSmallLetters, true}, {"", true}, {"ALDER", false}}};
    std::array<SourceTree, servers.size()> windows;
    std::array<const CTreeItem*, servers.size()> agents{};
    for (size_t i = 0; i < servers.size(); ++i) {
        windows[i].tree.SendMessage(WM_MGR_SERVER_CHANGE, reinterpret_cast<WPARAM>(servers[i].first),
                                    static_cast<LPARAM>(ServerType::Windows));
        agents[i] = &windows[i].Select({"Windows Agents", kMaple});
    }
    SourceTree later;
    later.Select({"Windows Agents"});
    ASSERT_TRUE(later.tree.AddObject("10.20.0.99*OAK*0", nullptr));

    for (size_t i = 0; i < servers.size(); ++i) {
        const bool taken = servers[i].second;
        SCOPED_TRACE(std::string("server \"") + servers[i].first + "\"");
        CAddNewAgentEx dialog(&windows[i].tree, 1, 86, "MAPLE", FALSE, "10.20.0.11", TRUE, kNone, CAddNewAgentEx::IDD);
        ui::RunDialog(dialog, [&](ui::Window window) {
            window.SetText(IDC_AGENT_OCTET4, "99");
            if (taken) {
                ClickRefused(window, IDC_AGENT_ADD, IDS_AGENT_IP_IN_USE);
                ui::VerifyExpectations();
                window.Click(IDCANCEL);
            } else {
                window.Click(IDC_AGENT_ADD);
            }
        });
        EXPECT_EQ(agents[i]->m_name, CString(taken ? kMaple : "MAPLE ( 10.20.0.99 )"));
    }
}

TEST(AddAgent, HandsAnAddressBackWhateverTheLockedNameHolds) {
    const std::unique_ptr<CAddNewAgentEx> dialog(
        CreateNewAgentEx(nullptr, 1, 86, kMaple, TRUE, "10.20.0.11", FALSE, kNone));
    ui::RunDialog(*dialog, [](ui::Window window) {
        EXPECT_FALSE(window.IsEnabled(IDC_AGENT_HOST_NAME));
        window.SetText(IDC_AGENT_OCTET2, "21");
        window.Click(IDC_AGENT_ADD);
    });
    EXPECT_EQ(dialog->m_address, "10.21.0.11");
}

// Each box takes up to its own limit and hands the focus on after its third digit or a dot, and the last one keeps it.
TEST(AddAgent, TakesAnAddressTypedStraightThroughItsBoxes) {
    const std::unique_ptr<CAddNewAgentEx> dialog(
        CreateNewAgentEx(nullptr, 1, 86, kMaple, TRUE, "10.20.0.11", FALSE, kNone));
    ui::RunDialog(*dialog, [](ui::Window window) {
        window.Type(IDC_AGENT_OCTET1, "");
        for (const std::string_view octet : {"10.", "250", "3.", "254"}) {
            for (const char key : octet) ::SendMessage(::GetFocus(), WM_CHAR, key, 1);
        }
        EXPECT_TRUE(window.HasFocus(IDC_AGENT_OCTET4));
        window.Click(IDC_AGENT_ADD);
    });
    EXPECT_EQ(dialog->m_address, "10.250.3.254");
}

TEST(UnixAgent, StartsFromOnesAndAddsWithoutFlags) {
    SourceTree sources;
    const CTreeItem& agents = sources.Select({"Unix Agents"});
    CDTOptUnixAgent dialog(&sources.tree, 93, "", FALSE, "", FALSE);
    ui::RunDialog(dialog, [](ui::Window window) {
        window.Type(IDC_AGENT_HOST_NAME, "OAK");
        window.Click(IDC_AGENT_ADD);
    });
    EXPECT_TRUE(sources.tree.FindChild(&agents, "OAK ( 1.1.1.1 )"));
}

struct AgentAddressDialog : testing::Test {
    SourceTree sources;
    CTreeItem& hazel = sources.Select({"Network", "Windows Network", "HARBOUR", "HAZEL"});
    CDTUserAgentDlg dialog{&sources.tree, R"(\\HAZEL)", CDTUserAgentDlg::kIp, "", "10.0.0.1", &hazel, 1, TRUE};
};

TEST_F(AgentAddressDialog, PadsAnSpxAddressAndRemembersIt) {
    Accept(dialog, [](ui::Window window) {
        window.Click(IDC_USERAGENT_SPX);
        window.Type(IDC_USERAGENT_SPX_NETWORK, "a1");
        window.Type(IDC_USERAGENT_SPX_NODE, "xyz");
        ClickRefused(window, IDOK, IDS_AGENT_BAD_IPX);
        EXPECT_TRUE(window.HasFocus(IDC_USERAGENT_SPX_NODE));
        window.Type(IDC_USERAGENT_SPX_NODE, "1234567890abc");
        EXPECT_EQ(window.Text(IDC_USERAGENT_SPX_NODE), "1234567890ab");
        window.Type(IDC_USERAGENT_SPX_NODE, "2");
    });
    EXPECT_EQ(dialog.m_protocol, 1);
    EXPECT_EQ(dialog.m_spxAddress, "000000a1-000000000002");
    CString remembered;
    ksLookUpNodeAddress(R"(\\HAZEL)", NodeAddressKind::Spx, remembered);
    EXPECT_EQ(remembered, "000000a1-000000000002");
    EXPECT_EQ(hazel.m_locData->m_remoteServerType, 1);
}

TEST_F(AgentAddressDialog, RefusalsAndCancelLeaveTheItemAsItWas) {
    ui::RunDialog(dialog, [](ui::Window window) {
        SetOctets(window, {"10", "256", "0", "1"});
        ui::ExpectMessage("255");
        window.Click(IDOK);
        SetOctets(window, {"192", "0", "2", "44"});  // a Unix agent answers there
        ui::ExpectMessage("");
        window.Click(IDOK);
        window.Check(IDC_AGENT_RESOLVE);
    });
    EXPECT_EQ(dialog.m_ipAddress, "10.0.0.1");
    EXPECT_FALSE(hazel.m_locData->m_resolveByName);
    EXPECT_EQ(hazel.m_locData->m_machineKind, MachineKind::Unknown);
    CString remembered;
    EXPECT_FALSE(ksLookUpNodeAddress(R"(\\HAZEL)", NodeAddressKind::Ip, remembered));
}

TEST_F(AgentAddressDialog, TheViProtocolResolvesByNameAndHoldsTheProtocolButtons) {
    ui::RunDialog(dialog, [](ui::Window window) {
        window.Click(IDC_USERAGENT_SPX);
        window.Check(IDC_USERAGENT_VI);
        EXPECT_TRUE(window.IsChecked(IDC_AGENT_RESOLVE) && window.IsChecked(IDC_USERAGENT_IP));
        for (const int id : {IDC_AGENT_RESOLVE, IDC_USERAGENT_IP, IDC_USERAGENT_SPX, IDC_USERAGENT_SPX_NETWORK}) {
            EXPECT_FALSE(window.IsEnabled(id)) << id;
        }
        window.Check(IDC_USERAGENT_VI, false);
        EXPECT_TRUE(window.IsEnabled(IDC_USERAGENT_SPX) && window.IsEnabled(IDC_AGENT_RESOLVE));
        window.Click(IDC_USERAGENT_SPX);
        window.Click(IDC_USERAGENT_IP);
        EXPECT_FALSE(window.IsEnabled(IDC_USERAGENT_SPX_NETWORK));
        window.Click(IDCANCEL);
    });
}

TEST_F(AgentAddressDialog, AnAgentThatCannotBeReachedGivesProtocolZero) {
    host::faults::Fail("TryToConnectAtUnixAgent");
    Accept(dialog);
    EXPECT_EQ(dialog.m_protocol, 0);
}

// The tree says what the machine runs, and the agent of a system that the dialog does not know is switched off with its
// address.
TEST(UserAgent, AMachineOfAnUnknownSystemHasNoAgentToUse) {
    SourceTree sources;
    CTreeItem& juniper = sources.Select({"NAS Servers", "JUNIPER ( 10.20.0.51 )"});
    CDTUserAgentDlg dialog{&sources.tree, "JUNIPER", CDTUserAgentDlg::kIp, "", "10.20.0.51", &juniper, 1, FALSE};
    ui::ExpectMessage(IDS_USERAGENT_UNKNOWN_SYSTEM);
    Accept(dialog, [](ui::Window window) {
        EXPECT_FALSE(window.IsChecked(IDC_USERAGENT_USE));
        for (const int id : {IDC_USERAGENT_FRAME, IDC_USERAGENT_IP, IDC_AGENT_RESOLVE}) {
            EXPECT_FALSE(window.IsEnabled(id)) << id;
        }
    });
    EXPECT_EQ(dialog.m_protocol, 0);
}

// Given an item inside a machine, the dialog reads and keeps the record of the machine's own item, the nearest above it
// whose label holds the machine's name.
TEST(UserAgent, TakesTheRecordOfTheMachineAboveTheGivenItem) {
    SourceTree sources;
    CTreeItem& hazel = sources.Select({"Network", "Windows Network", "HARBOUR", "HAZEL"});
    hazel.EnsureLocData().m_resolveByName = TRUE;
    CTreeItem& folder = sources.Select({"Network", "Windows Network", "HARBOUR", "HAZEL", "C$", "Inetpub"});
    CDTUserAgentDlg dialog{&sources.tree, R"(\\HAZEL)", CDTUserAgentDlg::kIp, "", "10.0.0.1", &folder, 1, FALSE};
    ui::RunDialog(dialog, [](ui::Window window) {
        EXPECT_TRUE(window.IsChecked(IDC_AGENT_RESOLVE));
        window.Click(IDCANCEL);
    });
    EXPECT_TRUE(folder.m_locData == nullptr) << "the folder was given a record of its own";
}

// Gathers what a search reports as "name address".
struct Found : AgentSearch::Observer {
    explicit Found(ItemType container) { AgentSearch(container, *this).EnumerateAgentsAutoDiscovery(); }
    void OnSearchStarted(DWORD) override {}
    void OnRecordRead() override {}
    void OnAgentFound(const DiscoveredAgent& agent) override {
        agents.push_back((agent.name + " " + agent.address).Str());
    }
    bool KeepSearching() override { return true; }
    bool IsNewMachine(ItemType, const CString& key) override { return key != "KNOWN_IP"; }

    Texts agents;
};

TEST(Discovery, ListsOnlySupportedNewAgentsWithSoundNames) {
    nlohmann::json site = host::Site::Current().Document();
    site["discovery"] = nlohmann::json::parse(R"({"agents": [
        {"name": "KNOWN", "class": "windows", "ip": "1.0.0.1", "ipx": "0000A001-00A0C9112233"},
        {"name": "A*B", "class": "windows", "ip": "1.0.0.2"},
        {"name": "TAKEN", "class": "windows", "ip": "10.20.0.11"},
        {"name": "OTHERCLASS", "class": "unix", "ip": "1.0.0.3"},
        {"name": "0123456789012345678901234567890123456789", "class": "windows", "ip": "65.66.67.68"},
        {"name": "localhost", "class": "windows"}]})");  // listed without an address: found by its name
    host::Site::Replace(site);
    EXPECT_EQ(Found(ItemType::WindowsAgents).agents,
              (Texts{"KNOWN 0000A001-00A0C9112233", "0123456789012345678901234567890123456789 65.66.67.68",
                     "localhost 127.0.0.1"}));
    EXPECT_EQ(Found(ItemType::UnixAgents).agents, Texts{"OTHERCLASS 1.0.0.3"});
    EXPECT_TRUE(Found(ItemType::Domain).agents.empty());
}

TEST(Discovery, EndsWhenTheLoaderFails) {
    // A loader that fails at every record is given up only once it has failed more often than there are records.
    const int tries = static_cast<int>(host::Site::Current().Document().at("discovery").at("agents").size()) + 1;
    for (const auto& [call, terminated, closed, reads] :
         {std::tuple{"DirLoadInit", 0, 0, 0}, {"DirLoadOpenEnum", 1, 0, 0}, {"DirLoadNextRecord", 1, 1, tries}}) {
        host::faults::Reset();
        host::faults::Fail(call);
        EXPECT_TRUE(Found(ItemType::WindowsAgents).agents.empty()) << call;
        EXPECT_EQ(host::faults::CallCount("DirLoadTerm"), terminated) << call;
        EXPECT_EQ(host::faults::CallCount("DirLoadCloseEnum"), closed) << call;
        EXPECT_EQ(host::faults::CallCount("DirLoadNextRecord"), reads) << call;
    }
}

TEST(Discovery, AddMovesTheSelectedAgentIntoTheTree) {
    SourceTree sources;
    const CTreeItem& agents = sources.Select({"Windows Agents"});
    CAddNewAgentAuto dialog(&sources.tree, 96);
    const ui::Window window = Discover(dialog, sources.tree);
    const ui::Window list = window.Item(IDC_DISCOVERY_LIST);
    EXPECT_EQ(list.Column(2), (Texts{"TCP/IP", "IPX/SPX", "TCP/IP"}));
    window.Click(IDC_DISCOVERY_ADD);
    EXPECT_EQ(list.Column(1), (Texts{"0000A001-00A0C9112233", "192.0.2.42"}));
    EXPECT_TRUE(sources.tree.FindChild(&agents, "CYPRESS ( 192.0.2.41 )"));
}

TEST(Discovery, TheListsMenuAddsLikeTheButton) {
    SourceTree sources;
    const CTreeItem& agents = sources.Select({"Windows Agents"});
    CAddNewAgentAuto dialog(&sources.tree, 96);
    const ui::Window list = Discover(dialog, sources.tree).Item(IDC_DISCOVERY_LIST);
    ui::ExpectMenu([](CMenu&) { return ID_DISCOVERY_ADD; });
    RECT row{};
    ListView_GetItemRect(list.Handle(), 0, &row, LVIR_LABEL);
    const LPARAM onFirstRow = MAKELPARAM(row.left + 2, (row.top + row.bottom) / 2);
    PostMessage(list.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, onFirstRow);
    PostMessage(list.Handle(), WM_RBUTTONUP, 0, onFirstRow);
    EXPECT_TRUE(ui::WaitUntil([&] { return sources.tree.FindChild(&agents, "CYPRESS ( 192.0.2.41 )") != nullptr; }));
    EXPECT_EQ(list.Column(1), (Texts{"0000A001-00A0C9112233", "192.0.2.42"}));
}

// Where the wait dialog's bar stands, as a share of its range, when the list gets its first column (the wait for the
// directory is then over) and each time the search lists an agent.
class BarAtEachAgent {
public:
    explicit BarAtEachAgent(HWND list) : m_list(list) {
        s_watch = this;
        m_previous = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtr(m_list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BarAtEachAgent::Procedure)));
    }
    BarAtEachAgent(const BarAtEachAgent&) = delete;
    BarAtEachAgent& operator=(const BarAtEachAgent&) = delete;
    ~BarAtEachAgent() {
        ::SetWindowLongPtr(m_list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
        s_watch = nullptr;
    }

    Texts shares;

private:
    static BOOL CALLBACK NoteBar(HWND window, LPARAM) {
        const HWND bar = ::GetDlgItem(window, IDC_DISCOVERY_PROGRESS);
        if (!bar) return TRUE;
        const auto position = ::SendMessage(bar, PBM_GETPOS, 0, 0);
        const auto range = ::SendMessage(bar, PBM_GETRANGE, FALSE, 0);
        s_watch->shares.push_back(std::to_string(position) + "/" + std::to_string(range));
        return FALSE;
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        const bool firstColumn = message == LVM_INSERTCOLUMNA && wParam == 0;
        if (firstColumn || message == LVM_INSERTITEMA)
            ::EnumThreadWindows(::GetCurrentThreadId(), &BarAtEachAgent::NoteBar, 0);
        return ::CallWindowProc(s_watch->m_previous, window, message, wParam, lParam);
    }

    static inline BarAtEachAgent* s_watch = nullptr;
    HWND m_list;
    WNDPROC m_previous = nullptr;
};

// The bar fills while the directory is awaited, then starts again and moves on with each record that the search
// reads, a step for every four records that the directory holds.
TEST(Discovery, TheBarFillsWhileWaitingThenMovesOnWithEachRecordRead) {
    nlohmann::json site = host::Site::Current().Document();
    nlohmann::json& agents = site["discovery"]["agents"] = nlohmann::json::array();
    for (int record = 0; record < 12; ++record) {
        const std::string number = std::to_string(record + 1);
        agents.push_back({{"name", "FIR" + number}, {"class", "unix"}, {"ip", "1.0.0." + number}});
    }
    agents[1] = {{"name", "ELM"}, {"class", "windows"}, {"ip", "1.0.1.1"}};
    agents[2] = {{"name", "OAK"}, {"class", "windows"}, {"ip", "1.0.1.2"}};
    host::Site::Replace(site);

    SourceTree sources;
    CAddNewAgentAuto dialog(&sources.tree, 96);
    dialog.Create(IDD_DISCOVERY, &sources.tree);
    const BarAtEachAgent watch{::GetDlgItem(dialog.m_hWnd, IDC_DISCOVERY_LIST)};
    const ui::Window window = dialog;
    ui::WaitUntil([&] { return window.IsEnabled(IDC_DISCOVERY_ADD); });
    EXPECT_EQ(watch.shares, (Texts{"5/5", "1/3", "2/3"}));
}

TEST(Discovery, CancelStopsTheSearchAndLeavesTheDialogOpen) {
    SourceTree sources;
    CAddNewAgentAuto dialog(&sources.tree, 96);
    dialog.Create(IDD_DISCOVERY, &sources.tree);
    dialog.PostMessage(WM_COMMAND, IDCANCEL);  // behind the message that starts the search
    ui::Pump();
    const ui::Window window = dialog;
    EXPECT_TRUE(window.IsVisible());
    EXPECT_FALSE(window.IsEnabled(IDC_DISCOVERY_ADD) || window.IsEnabled(IDC_DISCOVERY_PROPERTIES));
    EXPECT_EQ(host::faults::CallCount("DirLoadInit"), 0);
}

TEST(AddObjects, APreferredShareNeedsAMachineAndKeepsItsType) {
    SourceTree sources;
    CDTAddPSDlg dialog(&sources.tree);
    ui::RunDialog(dialog, [](ui::Window window) {
        EXPECT_EQ(window.Choices(IDC_ADDSHARE_TYPE), (Texts{"Windows Network", "NetWare Network", "Other network"}));
        window.Type(IDC_ADDSHARE_PATH, R"(\\)");
        ClickRefused(window, IDC_ADDOBJ_ADD, IDS_ADDSHARE_BAD_PATH);
        window.Type(IDC_ADDSHARE_PATH, R"(\\OAK\SYS)");
        window.Select(IDC_ADDSHARE_TYPE, 1);
        window.Click(IDC_ADDOBJ_ADD);
        EXPECT_EQ(window.Text(IDC_ADDSHARE_PATH), "");
    });
    const CTreeItem& share = sources.Select({"Preferred Shares and Machines", R"(\\OAK\SYS)"});
    EXPECT_EQ(sources.tree.GetPrefShareType(&share), PreferredShareType::NetWare);
}

TEST(AddObjects, AnFtpHostNeedsANameAndStaysInTheFieldForTheNext) {
    SourceTree sources;
    const CTreeItem& internet = sources.Select({"Network", "Internet"});
    CAddFTPObject dialog(&sources.tree);
    ui::RunDialog(dialog, [](ui::Window window) {
        ClickRefused(window, IDC_ADDFTP_ADD, IDS_AGENT_NEEDS_NAME);
        window.Type(IDC_ADDFTP_NAME, "ftp.harbour");
        window.Click(IDC_ADDFTP_ADD);
        EXPECT_EQ(window.Text(IDC_ADDFTP_NAME), "ftp.harbour");
    });
    EXPECT_TRUE(sources.tree.FindChild(&internet, "ftp.harbour"));
}

TEST(AddObjects, AMachineGoesUnderItsDomain) {
    SourceTree sources;
    const CTreeItem& domain = sources.Select({"Network", "Windows Network", "HARBOUR"});
    CDTAddObjDlg dialog(&sources.tree, 60, "100%s");
    ui::RunDialog(dialog, [](ui::Window window) {
        EXPECT_EQ(window.Text(IDC_ADDOBJ_PROMPT), "Add a machine to 100%s.");
        window.Click(IDC_ADDOBJ_ADD);
        window.Type(IDC_ADDOBJ_NAME, "OAK");
        window.Click(IDC_ADDOBJ_ADD);
    });
    EXPECT_TRUE(sources.tree.FindChild(&domain, "OAK"));
}

}  // namespace
