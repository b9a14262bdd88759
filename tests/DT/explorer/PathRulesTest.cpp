// The explorer's rules that need no window: paths, destination types, selection records, version history.

#include <gtest/gtest.h>

#include "DT/explorer/LoadedJob.h"
#include "DT/explorer/panels/DestinationTypes.h"
#include "DT/explorer/tree/SelectionRecord.h"
#include "DT/explorer/tree/VersionHistoryRule.h"
#include "DT/platform/TreeWnd.h"

namespace {

// PathOfNode gets "ALDER" as the console's own machine. There the share C$ becomes the drive path
// C:\, while \\alder in small letters counts as another machine and stays a network path.
TEST(LoadedJob, RebuildsTheDestinationPathOfANode) {
    constexpr auto kPlain = NodeType::AgentDestination;
    const struct {
        NodeType type;
        NodeSubtype subtype;
        std::string machine, share, subPath;
        const char* expected;
    } cases[] = {
        {kPlain, NodeSubtype::Share, R"(\\ALDER)", "C$", "", R"(C:\)"},
        {kPlain, NodeSubtype::Share, R"(\\ALDER)", "D$", R"(\In\Box)", R"(D:\In\Box)"},
        {kPlain, NodeSubtype::Share, R"(\\alder)", "C$", "", R"(\\alder\C$)"},
        // A drive's share is its letter and a dollar sign, even where the letter is one; other shares stay shares.
        {kPlain, NodeSubtype::Share, R"(\\ALDER)", "$$", R"(\Out)", R"($:\Out)"},
        {kPlain, NodeSubtype::Share, R"(\\ALDER)", "$D", "", R"(\\ALDER\$D)"},
        {kPlain, NodeSubtype::Share, R"(\\ALDER)", "ADMIN$", R"(\Temp)", R"(\\ALDER\ADMIN$\Temp)"},
        {kPlain, NodeSubtype::Windows, R"(\\GATE ( 0.0.0.0 ))", "C:", R"(\Old)", R"(\\GATE\C:\Old)"},
        {kPlain, NodeSubtype::Windows, R"(\\MAPLE ( 10.20.0.11 ))", "C:", "", R"(\\MAPLE ( 10.20.0.11 )\C:)"},
        {kPlain, NodeSubtype::NetWare, R"(\\BIRCH)", "SYS:", R"(\PUBLIC)", R"(\\BIRCH\SYS\PUBLIC)"},
        {NodeType::RootedPath, NodeSubtype::Unix, R"(\\CEDAR)", "/home", "/mira", R"(\\CEDAR\/home\mira)"},
    };
    // Each case is copied, because the structures need writable text and the table is constant.
    for (auto test : cases) {
        char* subPaths[] = {test.subPath.data()};
        // No sub path is passed as a null list, not as a list with one empty text.
        tagKSDDISK disk{.name = test.share.data(), .subPaths = test.subPath.empty() ? nullptr : subPaths};
        const tagKSNODE node{
            .type = test.type, .subtype = test.subtype, .name = test.machine.data(), .subRecords = &disk};
        EXPECT_STREQ(PathOfNode(node, "ALDER"), test.expected) << test.share;
    }
}

// Only the bracket behind the machine name goes. The "(old)" of a folder stays, with an address
// before it, without one, and on a drive path.
TEST(LoadedJob, DropsTheMachinesAddressButNoPartOfAFolderName) {
    EXPECT_STREQ(WithoutMachineAddress(R"(\\MAPLE ( 10.20.0.11 )\C:\Tools (old))"), R"(\\MAPLE\C:\Tools (old))");
    EXPECT_STREQ(WithoutMachineAddress(R"(\\HAZEL\C$\Tools (old)\bin)"), R"(\\HAZEL\C$\Tools (old)\bin)");
    EXPECT_STREQ(WithoutMachineAddress(R"(C:\Tools (old))"), R"(C:\Tools (old))");
}

// The machine comes back in capitals. Without the two leading backslashes a name counts only if a
// backslash follows it: "birch\SYS" gives BIRCH, but "hazel" alone, a drive path or a path from
// the root gives nothing.
TEST(DestinationTypes, FindTheMachineOfAPath) {
    // The first entry spells out its type, which the plain braces of the others then take over.
    for (const auto& [path, machine] : {std::pair{R"(\\hazel\C$)", "HAZEL"},
                                        {R"(\\hazel)", "HAZEL"},
                                        {R"(birch\SYS)", "BIRCH"},
                                        {R"(C:\Temp)", ""},
                                        {R"(\Temp)", ""},
                                        {R"(\\)", ""},
                                        {"hazel", ""}}) {
        EXPECT_STREQ(MachineOfPath(path), machine) << path;
    }
}

// Turns the choices into plain numbers, which keep their order and are readable in a failure
// message.
std::vector<int> Codes(const std::vector<DestinationChoice>& choices) {
    std::vector<int> codes;
    for (const DestinationChoice& choice : choices) codes.push_back(static_cast<int>(choice.type));
    return codes;
}

// The order is part of the check. A copy offers two types; an English restore offers those of a
// compare and 33 at the end, and a Japanese one a shorter list.
TEST(DestinationTypes, AreOfferedByWindowAndLanguage) {
    using Ints = std::vector<int>;
    EXPECT_EQ(Codes(PathDestinationChoices(MgrWndType::Copy)), (Ints{4, 0}));
    EXPECT_EQ(Codes(PathDestinationChoices(MgrWndType::Compare)), (Ints{4, 0, 9, 11, 8, 3, 17, 16, 15, 21, 28, 29}));
    EXPECT_EQ(Codes(RestoreDestinationChoices(LanguageId::English)),
              (Ints{4, 0, 9, 11, 8, 3, 17, 16, 15, 21, 28, 29, 33}));
    EXPECT_EQ(Codes(RestoreDestinationChoices(LanguageId::Japanese)), (Ints{4, 0, 9, 11, 8, 3, 28}));
}

// Jobs store both numbers, so they are written out here.
TEST(DestinationTypes, FollowTheItemType) {
    // Each row holds the item types that share one pair of answers, and -1 means that there is no
    // destination of that sort. The answers can differ: item 241 gives 8 as a path destination and
    // 33 for a restore.
    const struct {
        std::vector<int> items;
        int path, restore;
    } rows[] = {
        {{4, 20, 61, 62, 63, 66, 110, 131, 142}, 4, 4},
        {{64, 65, 111, 118}, -1, 4},
        {{30}, 4, -1},
        {{21, 35, 36, 45, 46, 83}, 3, 3},
        {{256}, -1, 3},
        {{23, 38, 48, 80}, 17, 17},
        {{513, 514, 515, 517, 518, 519}, -1, 17},
        {{50, 51, 52, 53, 163}, 0, 0},
        {{54, 164}, -1, 0},
        {{81}, 8, 8},
        {{241}, 8, 33},
        {{160, 161, 162}, -1, 8},
        {{82}, 10, 10},
        {{84}, 12, 12},
        {{85}, 11, 11},
        {{86}, 9, 9},
        {{75, 76, 180, 189}, -1, 9},
        {{101}, 28, 28},
        {{103}, 29, 29},
        {{126}, 21, 21},
        {{145, 146, 147, 154, 156, 157}, -1, 16},
        {{149, 150, 151, 155, 158, 159}, -1, 15},
        {{240, 242, 243}, -1, 33},
        {{5, 22, 40, 119, 125, 190, 516}, -1, -1},
    };
    for (const auto& row : rows) {
        for (const int item : row.items) {
            // A row covers many items, so the item number is added to tell which one failed.
            EXPECT_EQ(static_cast<int>(PathDestinationOf(ItemType(item))), row.path) << item;
            EXPECT_EQ(static_cast<int>(RestoreDestinationOf(ItemType(item), nullptr)), row.restore) << item;
        }
    }
}

// The texts are longer than their fields. The name is cut from 400 to 255 characters and the value
// text from 301 to 294 plus " ...". The path of 300 does not fit and is left empty, since a
// shortened path would name another place.
TEST(SelectionRecord, KeepsEveryTextInsideItsFieldAndNeverCutsThePath) {
    CTreeItem item(ItemType::RegistryValue, CString('n', 400));
    // EnsureLocData makes sure that m_locData exists, which the next line then uses directly.
    item.EnsureLocData().m_valueType = CString('t', 50);
    item.m_locData->m_valueText = CString('v', 301);

    tree_item_data record = MakeItemRecord(item, {CString('s', 500), CString('p', 300)});
    EXPECT_STREQ(record.name, CString('n', 255));
    EXPECT_STREQ(record.parentPath, CString('s', 299));
    EXPECT_STREQ(record.path, "");
    EXPECT_STREQ(record.valueType, CString('t', 34));
    EXPECT_STREQ(record.valueText, CString('v', 294) + " ...");

    // Now both texts just fit, 300 characters for the value and 299 for the path, and come through
    // whole and without dots.
    item.m_locData->m_valueText = CString('v', 300);
    record = MakeItemRecord(item, {"", CString('p', 299)});
    EXPECT_STREQ(record.path, CString('p', 299));
    EXPECT_STREQ(record.valueText, CString('v', 300));
}

// The extra part goes directly behind the machine name, and it is also added when no key follows.
TEST(SelectionRecord, PutsTheRegistryBetweenMachineAndKey) {
    EXPECT_STREQ(BelowRegistry(R"(\\SRV\HKLM\Software)"), R"(\\SRV\Registry\HKLM\Software)");
    EXPECT_STREQ(BelowRegistry(R"(\\SRV)"), R"(\\SRV\Registry)");
}

// The answer depends on an item's type, on its data and on where it hangs, so the test builds a
// small catalog with items that differ in one of these.
TEST(VersionHistory, IsOfferedForWhatTheCatalogKeepsVersionsOf) {
    CAbstractTree tree;
    // The tree takes ownership and the returned pointer stays usable while the tree lives. Every
    // item gets its location data, as some lines below write to it without a check.
    const auto add = [&](CTreeItem* parent, ItemType type, const char* name) {
        CTreeItem* item = tree.AddItem(parent, std::make_unique<CTreeItem>(type, name));
        item->EnsureLocData();
        return item;
    };
    CTreeItem* machine = add(nullptr, ItemType::CatalogMachine, "MAPLE");
    CTreeItem* volume = add(machine, ItemType::CatalogVolume, "C:");
    CTreeItem* folder = add(volume, ItemType::CatalogFolder, "Data");
    // This volume hangs below the NAS servers and not below a machine. It has a history itself,
    // but the folder "home" inside it has none.
    CTreeItem* nasVolume =
        add(add(nullptr, ItemType::CatalogNasServers, "NAS Servers"), ItemType::CatalogVolume, "/vol");
    // By type a volume, but its source kind marks it as a store of documents, which takes away
    // both history and search.
    CTreeItem* documents = add(machine, ItemType::CatalogVolume, "dbaxchg3");
    documents->m_locData->m_sourceKind = SourceKind::ExchangeDocLevel;
    CTreeItem* unversioned = add(folder, ItemType::CatalogFile, "pipe");
    unversioned->m_locData->m_objectKind = CatalogObjectKind::NoVersions;

    // The same item type has a history directly below a volume, like "Mira", and none below a
    // folder, like "Inbox" in the next list.
    for (const CTreeItem* item : {volume, folder, nasVolume, add(volume, ItemType::CatalogDocLevelItem, "Mira")}) {
        EXPECT_TRUE(HasVersionHistory(*item)) << item->m_name.GetString();
    }
    for (const CTreeItem* item : {machine, documents, unversioned, add(nasVolume, ItemType::CatalogFolder, "home"),
                                  add(folder, ItemType::CatalogDocLevelItem, "Inbox"),
                                  add(machine, ItemType::CatalogDbAgent, "Exchange Server")}) {
        EXPECT_FALSE(HasVersionHistory(*item)) << item->m_name.GetString();
    }
    EXPECT_TRUE(IsSearchable(*volume));
    EXPECT_FALSE(IsSearchable(*documents));
}

}  // namespace
