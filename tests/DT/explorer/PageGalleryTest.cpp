// The property pages in the running console.
#include <map>

#include "DT/devviews/providers/ProviderInterfaces.h"
#include "DT/devviews/views/GroupTree.h"
#include "DT/explorer/info/InfoView.h"
#include "DT/explorer/pages/PageKinds.h"
#include "DT/platform/DMGroup.h"
#include "DT/platform/DMMedia.h"
#include "DT/platform/HtmlCView.h"
#include "host/tapeserver/Hardware.h"
#include "tests/DT/explorer/ExplorerFixture.h"
#include "tests/support/Gallery.h"
#include "tests/support/Sandbox.h"

namespace {

using enum PageKind;

// Gives the picture name for each page kind that the disk tree must be able to show. ShowEachKind
// takes a copy and strikes off what it meets, so a kind listed here without an item in the tree
// fails the test.
const std::map<PageKind, std::string> kDiskPages{
    {Machine, "ThisMachine"}, {Generic, "Generic"},   {Drive, "Drive"},         {Path, "Path"},
    {FileDetail, "Detail"},   {Context, "Context"},   {Domain, "Domain"},       {Name, "Machine"},
    {DbAgent, "DbAgent"},     {DbObject, "DbObject"}, {ObjectInfo, "Registry"}, {Media, "Media"}};

// A fixture that plain TEST bodies create as a local object, so that the tests can stand in suites
// such as Gallery. The using declarations open the fixture's helpers to those bodies.
class PageConsole : public ExplorerFixture {
public:
    // GoogleTest calls TearDown for the test objects it runs itself. This one is built by hand, so
    // its destructor has to make the call.
    ~PageConsole() override { TearDown(); }

    using ExplorerFixture::Destination, ExplorerFixture::NewJob, ExplorerFixture::PickMode, ExplorerFixture::Source;

    static CHtmlView& Page(const CDTExplorer& explorer) {
        // The reference cast throws std::bad_cast if the property pane is some other kind of view,
        // which ends the test at once instead of reading from the wrong window.
        return dynamic_cast<CHtmlView&>(*explorer.GetInfoViewWnd()->GetPropertyPane());
    }

    // Looks the element up by its id alone, as no tag name is given. The result is used without a
    // check, so the id has to exist on the page now shown.
    static CString TextOf(const CDTExplorer& explorer, const char* id) {
        return CString{Page(explorer).FindElement(nullptr, id)->InnerText().c_str()};
    }

    // Selects the item, checks that its page has rows and takes the picture. The variant names the
    // picture and also marks the failure message.
    static void Show(CDTExplorer& explorer, CTreeWnd& tree, CTreeItem& item, const std::string& variant) {
        tree.SelectItem(&item);
        // Lets the console handle its waiting messages, so that the text and the picture are taken
        // after the selection has been dealt with.
        ui::Pump();
        EXPECT_NE(TextOf(explorer, "PropertiesHolder"), "") << variant;
        gallery::Photograph(Page(explorer), variant);
    }

    // Shows the first item of each wanted kind, without entering the drives of this machine.
    static void ShowEachKind(CDTExplorer& explorer, CTreeWnd& tree, std::map<PageKind, std::string> wanted) {
        explorer.GetInfoViewWnd()->ChangeHTMLView(FALSE);
        // The tree grows during the walk: children loaded at the end of one round can be met by
        // GetNextItem in later ones. The walk ends early once no kind is wanted any more.
        for (CTreeItem* item = tree.GetFirstItem(); item != nullptr && !wanted.empty(); item = tree.GetNextItem(item)) {
            // Catalog items carry types of another numbering in m_type, which CatalogItemType
            // turns into the one that PageKindOf reads. Disk items need no such step.
            const bool inCatalog = dynamic_cast<CDBTreeWnd*>(&tree) != nullptr;
            const ItemType type = inCatalog ? CatalogItemType(item->m_type) : item->m_type;
            // Taking the entry out of the map makes the first item of a kind the one shown; later
            // items of that kind get an empty handle and are passed over.
            if (auto page = wanted.extract(PageKindOf(static_cast<UINT>(type)))) {
                Show(explorer, tree, *item, page.mapped());
            }
            // A drive still gets its own page above; it is just not opened here.
            if (type != ItemType::Drive) tree.LoadChildren(item);
        }
        // What is left was never met. ADD_FAILURE does not end the test, so all the absent pages
        // are reported in one run.
        for (const auto& [kind, name] : wanted) ADD_FAILURE() << "The demo site has no item for the page " << name;
    }

    // Selects the row that contains the name in whichever list view below the list pane has it,
    // then waits for the page to follow.
    static void SelectMedium(const CDTExplorer& explorer, const std::string& name) {
        for (const ui::Window& list : ui::Window{*explorer.GetInfoViewWnd()->GetListPane()}.Descendants()) {
            // Windows of other classes yield no rows, so the search below ends at once and the
            // loop moves on to the next window.
            const std::vector<std::string> rows =
                list.ClassName() == WC_LISTVIEW ? list.Column() : std::vector<std::string>{};
            const auto row =
                std::ranges::find_if(rows, [&](const std::string& text) { return text.find(name) != text.npos; });
            if (row == rows.end()) continue;
            constexpr UINT kChosen = LVIS_SELECTED | LVIS_FOCUSED;
            // The same bits serve as value and mask, so the row's other states stay as they are.
            // The list view reports the change to its parent, much as it does after a click.
            ListView_SetItemState(list.Handle(), row - rows.begin(), kChosen, kChosen);
        }
        // Without this wait a caller could read or photograph the page of the previous selection.
        ui::WaitUntil([&] { return TextOf(explorer, "Title").Find(name) >= 0; });
    }

    // Clicks the middle of the first laid out link whose text begins with the given words. FAIL
    // leaves just this function, so the calling test goes on after it.
    static void ClickText(CHtmlView& page, std::wstring_view start) {
        for (const HtmlShape& shape : page.GetLayout().shapes) {
            if (!shape.link.empty() && shape.content.starts_with(start)) {
                return ui::Window{page}.ClickAt(shape.rect.CenterPoint());
            }
        }
        FAIL() << "There is no such link.";
    }

private:
    // testing::Test declares this as pure virtual; without a body here the class could not be
    // created as a local object.
    void TestBody() override {}
};

TEST(Gallery, SourcePages) {
    PageConsole console;
    CDTExplorer& source = console.Source(console.NewJob());
    CDiskTreeWnd& tree = *source.GetDiskWnd();
    console.ShowEachKind(source, tree, kDiskPages);

    // The ampersand, the space and the percent sign have meanings of their own in HTML or in URLs,
    // so this folder name comes through whole only if the page escapes it.
    const auto file = sandbox::WriteFile("R&D 100%/notes.txt", "text");
    console.Show(source, tree, ui::LocalItem(tree, file.parent_path().string()), "Folder");
    EXPECT_EQ(console.TextOf(source, "FolderName"), file.parent_path().string());
    // A drive is headed by its kind, in markup that takes the place of the folder's name.
    tree.SelectItem(&ui::LocalItem(tree, file.root_name().string().c_str()));
    ui::Pump();
    EXPECT_EQ(console.TextOf(source, "FolderName"),
              "Local Disk\xA0(" + CString{file.root_path().string().c_str()} + "\xA0)");
    // These are global settings, so they are set last: the pages before were made without them,
    // and the file's page is the first to be shown with them.
    KSData.m_styleFlag = 1;
    KSData.m_styleLevel = 10;
    console.Show(source, tree, ui::LocalItem(tree, file.string()), "FileInOldStyle");
}

TEST(Gallery, CatalogPages) {
    PageConsole console;
    CDTExplorer& source = console.Source(console.NewJob(ID_NEW_RESTORE));
    console.PickMode(source, DTMM_RESTORE_BY_TREE);
    console.ShowEachKind(source, *source.GetDBttWnd(),
                         {{CatalogEntry, "Entry"}, {CatalogObject, "Object"}, {CatalogSize, "Size"}});
    // The catalog has to be rearranged by tape before tapes and sessions are looked for, so the
    // kinds are split over two walks.
    console.PickMode(source, DTMM_RESTORE_BY_TAPE);
    console.ShowEachKind(source, *source.GetDBttWnd(), {{CatalogTape, "Tape"}, {CatalogSession, "Session"}});
}

// These objects come from other modules, so no tree of the demo site has them.
TEST(Gallery, MediaObjectPages) {
    PageConsole console;
    CDTExplorer& source = console.Source(console.NewJob());
    source.GetInfoViewWnd()->ChangeHTMLView(FALSE);
    // The object travels as a bare pointer and the type alone tells the page what it points to, so
    // the two must match in each call below.
    const auto show = [&](ItemType type, void* object, const char* variant, const char* expected) {
        source.GetInfoViewWnd()->ShowItemProperties(static_cast<UINT>(type), object);
        EXPECT_GE(console.TextOf(source, "PropertiesHolder").Find(expected), 0) << variant;
        gallery::Photograph(console.Page(source), variant);
    };

    const _TSI_RAID_DEVICE_INFO stripe{.name = "Stripe A", .memberCount = 2, .memberIds = {7, 8}};
    const _TSI_RAID_TAPE_INFO tape{host::tape::kHoldsTape, {.name = "MONDAY", .randomId = 0x2C41, .sequence = 1}};
    CDMGroup group{{.name = "DRIVES"}, 0};
    CDMRaidDev raid{{stripe}, 0, tape};
    // The set has two tapes, in slots 3 and 4. The page numbers the tapes from 1, which gives
    // "Tape 1 in slot 3" and "Tape 2 in slot 4".
    CDMTapeSet set{{tape, 2, {3, 4}}, 0, 0, kRaidOfChangers, stripe};
    show(ItemType::MediaGroup, &group, "Group", "DRIVES");
    show(ItemType::MediaObject, &raid, "Raid", "Stripe A");
    show(ItemType::MediaObject, &set, "TapeSet", "Tape 1 in slot 3\nTape 2 in slot 4\n");
}

TEST(Gallery, DevicePages) {
    PageConsole console;
    CDTExplorer& destination = console.Destination(console.NewJob());
    destination.GetInfoViewWnd()->ChangeHTMLView(FALSE);
    CHtmlView& page = console.Page(destination);
    // The group comes first, because SelectMedium can only pick from the rows that the list pane
    // holds for it.
    destination.GetGroupTreeWnd()->SelectByName("LIBRARY", "*");
    gallery::Photograph(page, "Group");
    console.SelectMedium(destination, "TUESDAY");
    gallery::Photograph(page, "Media");
    EXPECT_EQ(console.TextOf(destination, "Server"), "Primary server");
    EXPECT_GE(console.TextOf(destination, "PropertiesHolder").Find("A00201"), 0);
}

TEST(SourcePage, AnOpticalMediumShowsItsSlotAndSide) {
    PageConsole console;
    CDTExplorer& source = console.Source(console.NewJob());
    console.ShowEachKind(source, *source.GetDiskWnd(), {{Media, "Optical"}});
    const CString rows = console.TextOf(source, "PropertiesHolder");
    for (const char* text : {"Slot 1, side A of ", "O00001A"}) EXPECT_GE(rows.Find(text), 0) << rows;
}

TEST(DevicePage, ARemovedObjectLeavesAnEmptyPage) {
    PageConsole console;
    CDTExplorer& destination = console.Destination(console.NewJob());
    destination.GetInfoViewWnd()->ChangeHTMLView(FALSE);
    NMOBJECTSELECTED packet{.name = "ALDER", .action = ObjectAction::Selected};
    // The key is the machine's name, a space and the number of its server type.
    packet.key = {.kind = DM_PROVIDER_DEVICES, .key = FormatString("ALDER %d", static_cast<int>(ServerType::Windows))};
    console.Page(destination).RouteNotify(packet.hdr);
    // Has to stop the test: with a title that was empty from the start, the last check would pass
    // without proving anything.
    ASSERT_NE(console.TextOf(destination, "Title"), "");

    // Just the action differs from the first packet, so the lost title can only come from how the
    // page answers a change.
    packet.action = ObjectAction::Changed;
    console.Page(destination).RouteNotify(packet.hdr);
    EXPECT_EQ(console.TextOf(destination, "Title"), "");
}

TEST(DevicePage, LinksSwitchTabsAndRunCommands) {
    PageConsole console;
    CDTExplorer& destination = console.Destination(console.NewJob());
    destination.GetInfoViewWnd()->ChangeHTMLView(FALSE);
    destination.GetGroupTreeWnd()->SelectByName("LIBRARY", "*");
    console.SelectMedium(destination, "TUESDAY");
    CHtmlView& page = console.Page(destination);
    const auto rows = [&] { return console.TextOf(destination, "PropertiesHolder"); };

    const CString summary = rows();
    const std::vector<const HtmlNode*> tabs = page.FindElement("DIV", "TabsHolder")->FindByTag(L"a");
    ASSERT_GE(tabs.size(), 2U);
    // The names are copied out, so nothing after the first click depends on nodes of a page that
    // may have been replaced.
    const std::wstring names[] = {tabs[0]->InnerText(), tabs[1]->InnerText()};
    console.ClickText(page, names[1]);
    EXPECT_NE(rows(), summary);
    console.ClickText(page, names[0]);
    // The first tab must show the medium again before it is erased, or the wait at the end would
    // be over at once.
    ASSERT_GE(rows().Find("TUESDAY"), 0);

    // The answer is set up before the click, since the question is asked while the click is being
    // handled.
    ui::ExpectMessage("Erase it?", IDYES);
    console.ClickText(page, L"Erase");
    ui::WaitUntil([&] { return rows().Find("TUESDAY") < 0; });
}

}  // namespace
