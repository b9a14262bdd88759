/*
 * Drives the menu commands of a provider's current node and checks their states, their dialogs and
 * what they do to the simulated server. A test opens a provider, selects a node by its texts, then
 * reads or executes commands on that node. An answer to a dialog or message is set up before the
 * command that raises it. A change made on the server shows in the provider after a refresh, so
 * tests refresh between a command and the check of its outcome.
 */
#include "DT/devviews/providers/Provider.h"
#include "DT/platform/DeviceIds.h"
#include "host/devices/PromptIds.h"
#include "tests/DT/devviews/providers/ProviderFixture.h"
#include "tests/support/Driver.h"

namespace {

using namespace host::tape;
using ProviderCommands = ProviderFixture;
using States = std::map<int, UINT>;

constexpr char kScsi[] = "Adapter 0: SCSI";

// The rows that a provider hands its device objects to adjust. Which rows an object leaves out is its own affair.
struct MenuRows : CDMProvider {
    using CDMProvider::MenuTable;
};

// Call this before the command that opens the prompt. The lambda keeps only the pointer, so the
// name must live until the dialog has run; the callers pass literals.
void AnswerPrompt(const char* name) {
    ui::ExpectDialog(IDD_DM_PROMPT, [name](ui::Window dialog) {
        dialog.Type(IDC_DM_PROMPT_TEXT, name);
        dialog.Click(IDOK);
    });
}

TEST_F(ProviderCommands, NeedAHandleAndAllButOneAnObject) {
    for (const Provider& provider : {OpenGroups(), OpenDevices()}) {
        Server().SetEngine(TapeEngine::Running);
        Refresh(provider);
        Select(provider, {});
        EXPECT_EQ(Commands(provider), (States{{ID_DM_GROUP_CONFIG, 0}}));

        Server().SetEngine(TapeEngine::Stopped);
        Refresh(provider);
        // The texts at the root are used here as one path going down, so this works while a
        // stopped engine leaves at most one item there. A second text would be looked for beneath
        // the first.
        Select(provider, Children(provider));
        EXPECT_EQ(Commands(provider), States{});
        // Neither command is offered now, yet Execute expects S_OK, so a provider has to accept
        // them quietly.
        Execute(provider, ID_DM_GROUP_CONFIG);
        Execute(provider, ID_DM_FORMAT);
    }
}

TEST_F(ProviderCommands, AreOfferedAsTheObjectAllows) {
    const Provider groups = OpenGroups();
    Select(groups, {"VAULT", "Slot 4: KEEP"});
    // The whole map is compared, so an extra command fails the test as surely as a missing one.
    // State 0 is MF_ENABLED. The tape KEEP is write-protected and lies in slot index 3, which is
    // shown as Slot 4.
    EXPECT_EQ(Commands(groups), (States{{ID_DM_GROUP_CONFIG, 0},
                                        {ID_DM_FORMAT, MF_GRAYED},
                                        {ID_DM_ERASE, MF_GRAYED},
                                        {ID_DM_COPY, 0},
                                        {ID_DM_COMPARE, 0},
                                        {ID_DM_RETENSION, 0},
                                        {ID_DM_EJECT, MF_GRAYED},
                                        {ID_DM_LOAD, 0},
                                        {ID_DM_INVENTORY, 0},
                                        {ID_DM_MOUNT, 0},
                                        {ID_DM_IMPORT, 0}}));
    Select(groups, {"DRIVES", "MONDAY"});
    EXPECT_EQ(Commands(groups).at(ID_DM_COMPRESSION), UINT{MF_CHECKED});

    // The pool command runs when asked, but no row offers it, whatever the objects would allow.
    for (const bool switchesDevices : {false, true}) {
        EXPECT_EQ(std::ranges::count(MenuRows::MenuTable(switchesDevices), UINT{ID_DM_POOL}, &PM_STRUCT::command), 0);
    }
}

TEST_F(ProviderCommands, LoadAndEjectFollowTheTapeOfASlot) {
    const Texts inGroup{"LIB", "Slot 1: ZULU"};
    const Texts inChanger{kScsi, "Library", "Slot 1: ZULU"};
    for (const auto& [type, groups] :
         {std::pair{ServerType::Windows, true}, {ServerType::NetWare, true}, {ServerType::Windows, false}}) {
        UseServer(type);
        const Provider provider = groups ? OpenGroups() : OpenDevices();
        Select(provider, groups ? inGroup : inChanger);
        // The first pass loads the tape from its slot and the second ejects it again, so the two
        // commands swap roles. Nothing is selected in between, so the current node has to survive
        // the refresh.
        for (const auto& [possible, greyed] : {std::pair{ID_DM_LOAD, ID_DM_EJECT}, {ID_DM_EJECT, ID_DM_LOAD}}) {
            EXPECT_EQ(Commands(provider).at(possible), 0U);
            EXPECT_EQ(Commands(provider).at(greyed), UINT{MF_GRAYED});
            Execute(provider, possible);
            EXPECT_TRUE(Refresh(provider));
        }
    }
}

TEST_F(ProviderCommands, AUnixLibraryNeitherEjectsNorMounts) {
    UseServer(ServerType::Unix);
    // The list opens all three providers before the loop starts. The last path ends at the changer
    // itself, which must follow the same rule as its slots.
    for (const auto& [provider, path] : {std::pair{OpenGroups(), Texts{"LIB", "Slot 1: ZULU"}},
                                         {OpenDevices(), {kScsi, "Library", "Slot 1: ZULU"}},
                                         {OpenDevices(), {kScsi, "Library"}}}) {
        Select(provider, path);
        const States states = Commands(provider);
        EXPECT_EQ(states.at(ID_DM_EJECT), UINT{MF_GRAYED});
        EXPECT_EQ(states.at(ID_DM_MOUNT), UINT{MF_GRAYED});
        EXPECT_EQ(states.at(ID_DM_INVENTORY), 0U);
    }
}

// A NetWare server's provider tells a slot's media in a drive by its random id and sequence, which for a blank tape
// are all there is to tell it by.
TEST_F(ProviderCommands, ABlankTapeInADriveIsNotTakenForAnotherBlankTape) {
    nlohmann::json hardware = SmallHardware();
    // Device 2 is the changer LIB. The new tape goes to slot index 4, shown as Slot 5, and has
    // random id 7, while the blank tape in index 2 is given none.
    hardware["devices"][2]["tapes"].push_back({{"slot", 4}, {"serial", "B5"}, {"randomId", 7}, {"is", {"blank"}}});
    UseServer(ServerType::NetWare, hardware);
    const Provider groups = OpenGroups();
    Select(groups, {"LIB", "Slot 3: <Blank>"});
    Execute(groups, ID_DM_LOAD);
    Refresh(groups);
    EXPECT_EQ(Commands(groups).at(ID_DM_LOAD), UINT{MF_GRAYED});
    EXPECT_EQ(Commands(groups).at(ID_DM_EJECT), 0U);

    // Slot 5 must still offer loading, since the tape in the drive came from Slot 3.
    Select(groups, {"LIB", "Slot 5: <Blank>"});
    EXPECT_EQ(Commands(groups).at(ID_DM_LOAD), 0U);
    EXPECT_EQ(Commands(groups).at(ID_DM_EJECT), UINT{MF_GRAYED});
}

TEST_F(ProviderCommands, OnlyTheDevicesProviderTakesADriveOffline) {
    const auto offline = [this] { return Server().Read([](const Hardware& all) { return all.devices[0].offline; }); };
    const Provider groups = OpenGroups();
    Select(groups, {"DRIVES", "MONDAY"});
    EXPECT_FALSE(Commands(groups).contains(ID_DM_OFFLINE));
    // The command is not in the menu of this provider. Executing it still has to return S_OK and
    // leave the drive online.
    Execute(groups, ID_DM_OFFLINE);
    EXPECT_FALSE(offline());

    const Provider devices = OpenDevices();
    Select(devices, {kScsi, "Drive"});
    Execute(devices, ID_DM_OFFLINE);
    EXPECT_TRUE(offline());
    Refresh(groups);
    EXPECT_EQ(Items(groups, Select(groups, {"DRIVES"})).at(1).state, 0x20000U);
}

TEST_F(ProviderCommands, ChangeTheMediaOnlyWithTheOperatorsConsent) {
    const Provider groups = OpenGroups();
    Select(groups, {"LIB", "Slot 1: ZULU"});
    ui::ExpectMessage("Erase it?", IDNO);
    Execute(groups, ID_DM_ERASE);
    // No sink is told of anything, which shows that the answer IDNO left the tape as it was.
    EXPECT_FALSE(Refresh(groups));

    // The copy has to come before the erase, while Slot 1 still holds ZULU. It lands on the blank
    // tape in Slot 3, which is why the list below shows ZULU there.
    Execute(groups, ID_DM_COPY);
    AnswerPrompt("SPARE");
    Execute(groups, ID_DM_POOL);
    Refresh(groups);
    EXPECT_EQ(Property(groups, "Media pool").Text(), "SPARE");
    ui::ExpectMessage("Erase it?", IDYES);
    Execute(groups, ID_DM_ERASE);

    Select(groups, {"VAULT", "Slot 4: KEEP"});
    // Formatting the write-protected tape first asks for a name and then reports the protection,
    // so both answers are set up in that order.
    AnswerPrompt("GONE");
    ui::ExpectMessage("write-protected");
    Execute(groups, ID_DM_FORMAT);
    Refresh(groups);
    EXPECT_EQ(Children(groups, {"LIB"}),
              (Texts{"Slot 1: <Blank>", "Slot 2: ALPHA", "Slot 3: ZULU", "Slot 5: <Empty>", "Slot 7: MONDAY"}));
    EXPECT_EQ(Children(groups, {"VAULT"}).at(0), "Slot 4: KEEP");
}

TEST_F(ProviderCommands, ARebuildWaitsForTheDialogOfACommand) {
    const Provider groups = OpenGroups();
    Select(groups, {"LIB", "Slot 3: <Blank>"});
    ui::ExpectDialog(IDD_DM_PROMPT, [&](ui::Window dialog) {
        EXPECT_FALSE(Refresh(groups, kRefreshRebuild));
        // The one handle dates from opening the provider; a rebuild would have created a second.
        EXPECT_EQ(host::faults::CallCount("ksCreateTsiHandle"), 1);
        dialog.Type(IDC_DM_PROMPT_TEXT, "FRIDAY");
        dialog.Click(IDOK);
    });
    Execute(groups, ID_DM_FORMAT);
    // This refresh does not ask for a rebuild itself. The second handle therefore shows that the
    // request made during the dialog was kept and carried out afterwards.
    EXPECT_TRUE(Refresh(groups));
    EXPECT_EQ(host::faults::CallCount("ksCreateTsiHandle"), 2);
    EXPECT_EQ(Children(groups, {"LIB"}).at(2), "Slot 3: FRIDAY");
}

}  // namespace
