/*
 * Checks which commands the context menus of the tree panes offer, how entries are marked and what
 * choosing one does. MenuOf loads the menu resource and lets the pane trim it without showing it.
 * Tests of a shown menu first hand ui::ExpectMenu a handler, which looks at the menu and returns
 * the command to choose, and then send the pane the message that opens it. The code page menu is
 * also tested without an explorer, against the code pages registered as installed. The last tests
 * follow the animation switch from the group tree's own menu to the job window's commands.
 */
#include <map>
#include <optional>
#include <set>

#include "DT/common/SharedIds.h"
#include "DT/devviews/views/GroupTree.h"
#include "DT/explorer/tree/TreePaneIds.h"
#include "DT/platform/Tools.h"
#include "framework/ScopeExit.h"
#include "host/site/Faults.h"
#include "tests/DT/explorer/ExplorerFixture.h"

namespace {

using Commands = std::set<UINT>;

class TreeMenus : public ExplorerFixture {
protected:
    // The message carries the item itself, so nothing depends on where the item is drawn. The
    // handler for the menu must be given to ui::ExpectMenu before this call.
    static void RightClick(CDTExplorer& explorer, CTreeItem& item) {
        explorer.GetTreeViewWnd()->SendMessage(WM_DT_TREE_RCLICK, reinterpret_cast<WPARAM>(&item),
                                               MAKELPARAM(200, 200));
    }

    // The commands of the item's menu, without the add-on's. Checks that no separator is left over, and that one
    // parts each two commands that the whole menu has in different groups.
    static Commands MenuOf(CDTExplorer& explorer, const char* path) {
        CTreeItem& item = SelectItem(explorer, path);
        explorer.GetDiskWnd()->SetContextItem(&item);
        CMenu bar;
        bar.LoadMenu(IDR_TREE_CONTEXT);
        // The popup belongs to bar, which must therefore live until the last use of menu.
        CMenu& menu = *bar.GetSubMenu(0);
        // Notes the group of each command before the trimming. GetMenuItemID gives 0 for a
        // separator, which starts the next group: in A, separator, B, the command A is in group 0
        // and B in group 1.
        std::map<UINT, int> groups;
        for (int position = 0, group = 0; position < static_cast<int>(menu.GetMenuItemCount()); ++position) {
            const UINT id = menu.GetMenuItemID(position);
            if (id == 0)
                ++group;
            else
                groups[id] = group;
        }
        explorer.GetTreeViewWnd()->DeleteDisableItems(&menu, &item);

        Commands commands;
        std::optional<int> lastGroup;
        bool parted = false;
        const int count = menu.GetMenuItemCount();
        for (int position = 0; position < count; ++position) {
            const UINT id = menu.GetMenuItemID(position);
            // A separator fails here when it comes first, last or right after another one.
            EXPECT_TRUE(id != 0 || (position > 0 && position + 1 < count && menu.GetMenuItemID(position - 1) != 0));
            if (id == 0) {
                parted = true;
                continue;
            }
            commands.insert(id);
            // If all of group 1 is gone, a command of group 0 and one of group 2 still need a
            // separator between them, while two of one group must have none. The first command has
            // no predecessor to compare with. groups.at throws for a command that the loaded menu
            // did not have.
            EXPECT_TRUE(!lastGroup || parted == (groups.at(id) != *lastGroup)) << "before command " << id;
            lastGroup = groups.at(id);
            parted = false;
        }
        return commands;
    }
};

TEST_F(TreeMenus, OfABackupSourceFitTheItem) {
    // With the add-on's interface off, the agents get no open-files command, so the sets below do
    // not list it.
    ChangeSite([](auto& site) { site["console"]["addOnInterface"] = false; });
    CDTExplorer& source = Source(NewJob());
    // The sets are compared whole, so a command too many fails just as a missing one does. Where
    // the set is empty, MenuOf also fails on a separator left alone in the menu.
    const struct {
        const char* item;
        Commands expected;
    } cases[] = {
        {"Network|Windows|HARBOUR", {ID_CONTEXT_SECURITY, ID_CONTEXT_ADD_OBJECT}},
        {"Network|Windows|HARBOUR|HAZEL",
         {ID_CONTEXT_SECURITY, ID_CONTEXT_FILTER, ID_CONTEXT_USE_AGENT, ID_CONTEXT_ADD_OBJECT, ID_CONTEXT_PRE_POST}},
        {"Network|Windows|HARBOUR|HAZEL|Public|Forms", {}},
        {"Network|Internet", {ID_CONTEXT_ADD_OBJECT, ID_CONTEXT_INTERNET_OPTIONS}},
        {"Windows Agents", {ID_CONTEXT_ADD_OBJECT, ID_CONTEXT_DISCOVER_AGENTS}},
        {"NAS Servers", {ID_CONTEXT_ADD_OBJECT}},
        {"Windows Agents|MAPLE",
         {ID_CONTEXT_SECURITY, ID_CONTEXT_FILTER, ID_CONTEXT_DELETE_OBJECT, ID_CONTEXT_MODIFY_AGENT}},
        {"Windows Agents|MAPLE|SQL Server", {ID_CONTEXT_SECURITY, ID_CONTEXT_REMOTE_PROTOCOL}},
        {"Windows Agents|MAPLE|SQL Server|Tariffs", {ID_CONTEXT_DATABASE_OPTIONS}},
        {"Windows Agents|MAPLE|Sybase", {ID_CONTEXT_SECURITY, ID_CONTEXT_DATABASE_OPTIONS}},
        {"Windows Agents|ROWAN|Microsoft Exchange Server", {ID_CONTEXT_REMOTE_PROTOCOL}},  // needs no logon
        {"Windows Agents|MAPLE|Oracle|USERS", {}},
        {"Unix Agents|CEDAR|/home", {ID_CONTEXT_VOLUME_OPTIONS, ID_CONTEXT_FILTER, ID_CONTEXT_DISK_ACCESS}},
        {"Exchange Organization", {ID_CONTEXT_EXCHANGE_SERVER}},
        {"My Computer|Volume Shadow|System Writer", {ID_CONTEXT_WRITER_OPTIONS}},
    };
    for (const auto& test : cases) EXPECT_EQ(MenuOf(source, test.item), test.expected) << test.item;
}

TEST_F(TreeMenus, OfferAnAgentForThePreferredNetWareServerOnlyAsADestination) {
    const char* birch = "Network|NetWare|BIRCH";
    CDTExplorer& source = Source(NewJob());
    EXPECT_TRUE(MenuOf(source, birch).contains(ID_CONTEXT_USE_AGENT));
    // The same explorer is asked again, so the preferred server must be taken into account for the
    // next menu and not just when the explorer opens.
    ksSetPreferedHost(kNetWareServer);
    EXPECT_FALSE(MenuOf(source, birch).contains(ID_CONTEXT_USE_AGENT));

    CDTExplorer& destination = Destination(NewJob(ID_NEW_COMPARE));
    // Set again right before the check, which then holds whatever opening the second job did to
    // the setting.
    ksSetPreferedHost(kNetWareServer);
    const Commands commands = MenuOf(destination, birch);
    EXPECT_TRUE(commands.contains(ID_CONTEXT_USE_AGENT));
    EXPECT_FALSE(commands.contains(ID_CONTEXT_FILTER));
}

TEST_F(TreeMenus, ASettingLetsAnyObjectBeDeleted) {
    CDTExplorer& source = Source(NewJob());
    EXPECT_EQ(MenuOf(source, "Network"), Commands{});
    // Takes effect in the open explorer: the next menu of the same item already has the command.
    VHToolSetConfigDword(nullptr, "KSMgr", "DiskTree", "DeleteAnyObject", 1);
    EXPECT_EQ(MenuOf(source, "Network"), Commands{ID_CONTEXT_DELETE_OBJECT});
}

TEST_F(TreeMenus, AskAnAgentsMachineOnceForTheOpenFileAddOn) {
    ChangeSite([](auto& site) {
        site["console"]["addOnInterface"] = true;
        site["console"]["addOnMachines"] = {"MAPLE"};
    });
    CDTExplorer& source = Source(NewJob());
    // Clears the counts once the explorer is open, so that the single call expected below is one
    // made for this menu. The other agent is tried only after the count has been read.
    host::faults::Reset();
    EXPECT_TRUE(MenuOf(source, "Windows Agents|MAPLE").contains(ID_CONTEXT_OPEN_FILES_STATUS));
    EXPECT_EQ(host::faults::CallCount("QKOFIsMachineQKOFA"), 1);
    EXPECT_FALSE(MenuOf(source, "Desktop Agents|GATEHOUSE").contains(ID_CONTEXT_OPEN_FILES_STATUS));
}

TEST_F(TreeMenus, SetAnItemsCodePageAndMarkItAmongTheRecentOnes) {
    CDTExplorer& source = Source(NewJob());
    const CDTTreeView& pane = *source.GetTreeViewWnd();
    CTreeItem& agent = SelectItem(source, "Unix Agents|CEDAR");
    // The encodings are the last entry of the context menu. In their submenu the recent ones come
    // first, and entry 4 opens the list of all.
    const auto encodings = [](CMenu& menu) -> CMenu& { return *menu.GetSubMenu(menu.GetMenuItemCount() - 1); };

    UINT chosen = 0;
    ui::ExpectMenu([&](CMenu& menu) {
        CMenu& all = *encodings(menu).GetSubMenu(4);
        for (int position = 1; position < all.GetMenuItemCount(); ++position) {
            // Strictly less, so a name listed twice fails as well.
            EXPECT_LT(all.GetMenuString(position - 1, MF_BYPOSITION), all.GetMenuString(position, MF_BYPOSITION));
        }
        chosen = pane.GetSelectedCodePage(all.GetMenuItemID(5));
        return all.GetMenuItemID(5);
    });
    RightClick(source, agent);
    // The choice may reach the item only after RightClick has returned, hence the wait. The steps
    // below build on it, hence the ASSERT.
    ASSERT_TRUE(ui::WaitUntil([&] { return agent.m_codePage == chosen; }));

    // This handler returns 0, which chooses nothing, so the menu is only looked at and the item
    // keeps its code page.
    ui::ExpectMenu([&](CMenu& menu) {
        EXPECT_EQ(pane.GetSelectedCodePage(kFirstRecentEncodingCommand), chosen);
        EXPECT_TRUE(encodings(menu).GetMenuState(0, MF_BYPOSITION) & MF_CHECKED);
        EXPECT_FALSE(encodings(menu).GetMenuState(1, MF_BYPOSITION) & MF_CHECKED);
        return 0;
    });
    RightClick(source, agent);

    // The next code page chosen from all of them takes the next recent entry, which then stands for it.
    UINT second = 0;
    ui::ExpectMenu([&](CMenu& menu) {
        // The first choice took entry 5, so entry 6 gives a different code page.
        const UINT command = encodings(menu).GetSubMenu(4)->GetMenuItemID(6);
        second = pane.GetSelectedCodePage(command);
        return command;
    });
    RightClick(source, agent);
    ASSERT_TRUE(ui::WaitUntil([&] { return agent.m_codePage == second; }));
    ui::ExpectMenu([&](CMenu& menu) {
        EXPECT_EQ(pane.GetSelectedCodePage(encodings(menu).GetMenuItemID(1)), second);
        EXPECT_TRUE(encodings(menu).GetMenuState(1, MF_BYPOSITION) & MF_CHECKED);
        // The earlier choice keeps its place: a new recent entry goes behind it and not to the
        // front.
        EXPECT_EQ(pane.GetSelectedCodePage(encodings(menu).GetMenuItemID(0)), chosen);
        return 0;
    });
    RightClick(source, agent);
    // The range is half open: the first recent command has a code page, the one before it has
    // none, and kLastEncodingCommand already lies outside.
    for (const UINT outside : {kFirstRecentEncodingCommand - 1, kLastEncodingCommand}) {
        EXPECT_EQ(pane.GetSelectedCodePage(outside), 0u) << outside;
    }
    // 0 also answers the opposite question, for a code page that the menu does not offer.
    EXPECT_EQ(pane.SearchMenuIDWithCodePage(437), 0u);
}

// Of the many code pages installed (437 and 1250 among them), the menu offers those that it knows how to show names
// in, sorted by their names.
TEST(EncodingMenu, OffersOnlyTheInstalledCodePagesThatItCanShow) {
    // Wine lists neither Unicode code page among those installed, as Windows does, so the test adds them for its run.
    HKEY installed = nullptr;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, R"(System\CurrentControlSet\Control\Nls\Codepage)", 0,
                              KEY_QUERY_VALUE | KEY_SET_VALUE, &installed),
              ERROR_SUCCESS);
    std::vector<const char*> added;
    // Runs also when an ASSERT below returns early. It is declared after the key has been opened,
    // which it closes, and after the list that it reads, so both still exist when it runs.
    const ScopeExit restore{[&] {
        for (const char* name : added) ::RegDeleteValueA(installed, name);
        ::RegCloseKey(installed);
    }};
    for (const char* name : {"65000", "65001"}) {
        // A value that was there already is neither overwritten nor recorded, so the clean-up
        // leaves it in place.
        if (::RegQueryValueExA(installed, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) continue;
        ASSERT_EQ(::RegSetValueExA(installed, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1), ERROR_SUCCESS);
        added.push_back(name);
    }

    // Made only once both values are in the registry, so that it finds them among the installed
    // code pages.
    EncodingMenu menu;
    CMenu context;
    context.CreatePopupMenu();
    menu.LendTo(context.m_hMenu);
    // The lent submenu is the only entry of the empty context menu, hence position 0.
    const HMENU all = ::GetSubMenu(::GetSubMenu(context.m_hMenu, 0), 4);
    std::vector<std::pair<std::string, UINT>> offered;
    for (int position = 0; position < ::GetMenuItemCount(all); ++position) {
        char name[64] = "";
        ::GetMenuStringA(all, position, name, sizeof name, MF_BYPOSITION);
        offered.emplace_back(name, menu.CodePageOf(::GetMenuItemID(all, position)));
    }
    // Must come before context goes. Destroying a menu destroys its submenus too, and context,
    // declared after menu, is destroyed first.
    menu.TakeBackFrom(context.m_hMenu);
    const std::vector<std::pair<std::string, UINT>> expected = {
        {"ANSI Hebrew", 1255},
        {"ANSI Latin 1", 1252},
        {"ANSI/OEM Japanese Shift-JIS", 932},
        {"ANSI/OEM Korean Unified Hangul", 949},
        {"ANSI/OEM Simplified Chinese GBK", 936},
        {"ANSI/OEM Traditional Chinese Big5", 950},
        {"Euro", 28605},
        {"ISO 8859-1 Latin 1", 28591},
        {"UTF-7", 65000},
        {"UTF-8", 65001},
    };
    EXPECT_EQ(offered, expected);
}

TEST_F(TreeMenus, OfTheGroupTreeEndWithTheAnimationSwitch) {
    // Set before the destination opens, so that its group tree starts with the animation on.
    ksSetSaveAnimation(TRUE);
    CDTExplorer& destination = Destination(NewJob());
    ui::ExpectMenu([](CMenu& menu) {
        EXPECT_GT(menu.GetMenuItemCount(), 1);
        EXPECT_TRUE(menu.GetMenuState(ID_POPUP_ANIMATION, MF_BYCOMMAND) & MF_CHECKED);
        // Chooses whatever stands last; the wait below succeeds only if that was the animation
        // switch.
        return menu.GetMenuItemID(menu.GetMenuItemCount() - 1);
    });
    destination.GetTreeViewWnd()->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(200, 200));
    EXPECT_TRUE(ui::WaitUntil([&] { return !destination.IsAnimationOn(); }));
}

TEST_F(TreeMenus, TheViewMenusAnimationSwitchBelongsToTheShownGroupTree) {
    // Takes the place of a menu entry and records what an update handler does to it. A value of -1
    // means that no handler made the call.
    struct Probe : CCmdUI {
        void Enable(BOOL on) override { enabled = on; }
        void SetCheck(int check) override { checked = check; }
        BOOL enabled = -1;
        int checked = -1;
    };
    ksSetSaveAnimation(TRUE);
    ManagerJobWindow& job = NewJob();
    const auto update = [&] {
        Probe probe;
        probe.m_nID = ID_VIEW_ANIMATION;
        // FALSE keeps the framework from disabling a command that has no handler, so a recorded
        // state comes from a handler.
        probe.DoUpdate(&job, FALSE);
        return std::pair(probe.enabled, probe.checked);
    };
    Source(job);
    // While the source is shown the switch must be disabled; its check mark is left out of the
    // comparison.
    EXPECT_EQ(update().first, FALSE);
    CDTExplorer& destination = Destination(job);
    EXPECT_EQ(update(), std::pair(TRUE, 1));
    // The command goes to the job window, which has to pass it on to the group tree that it shows.
    job.OnCmdMsg(ID_VIEW_ANIMATION, CN_COMMAND, nullptr, nullptr);
    EXPECT_FALSE(destination.IsAnimationOn());
    EXPECT_EQ(update(), std::pair(TRUE, 0));
}

}  // namespace
