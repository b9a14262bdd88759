/*
 * Renders the property pages of many item types and compares their cells, headings and titles with
 * what an operator should read. Cells parses the generated rows back into text, so escaping and
 * layout are tested together by way of the HTML parser. The catalogue tests read from the database
 * of a test server, and the folder test from files it writes first. Two tests watch the threads
 * behind the domain page: they take a count of resources after a first look-up and compare later
 * counts with it, and one of them delays new threads through a callback that the loader runs.
 */
#include <atomic>

#include "DT/explorer/pages/CatalogPages.h"
#include "DT/explorer/pages/DatabasePages.h"
#include "DT/explorer/pages/FileSystemPages.h"
#include "DT/explorer/pages/LocationPages.h"
#include "DT/explorer/pages/MediaPages.h"
#include "DT/explorer/pages/PageKinds.h"
#include "DT/platform/Console.h"
#include "DT/platform/DMMedia.h"
#include "framework/html/HtmlNode.h"
#include "host/tapeserver/Hardware.h"
#include "tests/support/Driver.h"
#include "tests/support/Holdings.h"
#include "tests/support/Sandbox.h"

namespace {

using Texts = std::vector<CString>;

// What an operator reads in the cells of a class, or of any whose name starts with it.
Texts Cells(const ItemPage& page, std::wstring_view className = L"value") {
    HtmlNode document;
    // A page holds bare table rows, so they are framed before parsing. A page without rows makes
    // value() throw, which fails the test instead of passing for an empty page.
    document.SetInnerHtml(FrameRows(page.rows.value()));
    Texts texts;
    for (const HtmlNode* cell : document.FindByTag(L"td")) {
        // The prefix lets "value" also find valueStandAlone and value_old, whichever style the
        // console uses.
        if (!cell->Attribute(L"class").starts_with(className)) continue;
        // A cell holding just a non-breaking space is how a page writes an empty value, so it is
        // read back as an empty text.
        texts.emplace_back(cell->InnerText() == L"\xA0" ? L"" : cell->InnerText().c_str());
    }
    return texts;
}

TEST(ItemPages, AnyNameStaysText) {
    // Mixes a link, format specifiers, a ready-made entity, a quote and an open bracket with 3000
    // more characters. The entity must be escaped once more, to &amp;amp;, or it would read back
    // as a plain ampersand.
    const CString name = R"(<a href="comm:42022">%s%n &amp; "x" <)" + CString{'y', 3000};
    EXPECT_EQ(Cells(RenderNamePage(name)), Texts{name});

    HtmlNode strip;
    strip.SetInnerHtml(MakeTabStrip(name));
    // A second link here would mean that the one inside the name had been taken for markup.
    ASSERT_EQ(strip.FindByTag(L"a").size(), 1U);
    EXPECT_EQ(strip.FindByTag(L"a")[0]->Attribute(L"href"), L"tab:" + name.ToWide());
}

TEST(ItemPages, RowsFollowTheStyleOfTheConsole) {
    EXPECT_EQ(MakePropertyRow("a", "  ", true),
              R"(<tr><td class="propStandAlone" wrap>a</td><td class="valueStandAlone">&nbsp;</td></tr>)");
    // From here the old class names apply, even though the last argument still asks for the
    // stand-alone style. The value " b" loses its leading blank, just as the two blanks above came
    // down to an empty value.
    KSData.m_styleFlag = 1;
    KSData.m_styleLevel = 10;
    EXPECT_EQ(MakePropertyRow("a", " b", true),
              R"(<tr><td class="prop_old" wrap>a</td><td class="value_old">b</td></tr>)");
}

TEST(ItemPages, EachTypeHasItsKindOfPageAndItsButton) {
    const std::set<UINT> withButton{1, 2, 4, 11, 12, 20, 63, 70, 71, 90, 91, 92, 93, 94, 95, 171, 211, 240, 271, 290};
    // These are inclusive ranges. Type 12 lies in 10 to 13 and is in the set above, so it has a
    // page and a button; type 3 lies in no range and has neither.
    const std::pair<UINT, UINT> withPage[] = {
        {0, 2},     {4, 5},     {10, 13},   {18, 18},   {20, 24},   {26, 26},   {30, 30},   {35, 37},
        {39, 40},   {45, 55},   {57, 57},   {60, 67},   {69, 72},   {75, 76},   {80, 86},   {90, 96},
        {101, 104}, {125, 126}, {143, 143}, {161, 164}, {171, 174}, {200, 200}, {202, 209}, {211, 214},
        {220, 223}, {237, 241}, {256, 256}, {267, 268}, {270, 278}, {287, 288}, {290, 290}};
    // Runs far past the highest listed type, 290, so that an unknown type is also shown to get
    // neither page nor button.
    for (UINT type = 0; type < 600; ++type) {
        const auto holds = [type](const auto& range) { return range.first <= type && type <= range.second; };
        EXPECT_EQ(PageKindOf(type) != PageKind::None, std::ranges::any_of(withPage, holds)) << type;
        EXPECT_EQ(ShowsOptionsButton(type), withButton.contains(type)) << type;
    }
}

TEST(ItemPages, LocationsAreSplitAsTheirKindOfPathIs) {
    // A run of mixed separators counts as one: the three between a and b, the two between b and c
    // and the single one before d each become one backslash.
    EXPECT_EQ(Cells(RenderGenericPage("c", R"(a\/\b\/c/d)")), Texts{R"(a\b\c\d)"});
    // An empty location gives rows that are present but empty, unlike a tape that is not in the
    // catalogue, whose page has no rows at all.
    EXPECT_EQ(RenderGenericPage("c", "").rows, "");
    // The split is at the last separator: /a/b goes to the first cell with its slashes turned, c
    // to the second. A path without any separator leaves both cells empty.
    EXPECT_EQ(Cells(RenderPathPage("c", "/a/b/c")), (Texts{R"(\a\b)", "c"}));
    EXPECT_EQ(Cells(RenderPathPage("c", "c")), (Texts{"", ""}));
    // Byte 0x81 is u with umlaut in the usual Western OEM code pages, and 0xFC is the same letter
    // in the ANSI one.
    EXPECT_EQ(Cells(RenderPathPage("\xFC", "a\\\x81")), (Texts{"a", "\xFC"})) << "from the OEM code page";
    // Just the part before the first dot is cut off, so the later dots stay.
    EXPECT_EQ(Cells(RenderContextPage("a", "a.b.c")), Texts{"b.c"});
    // A domain without a known server keeps its name in full, even at 200 characters, and leaves
    // the server's cell empty.
    EXPECT_EQ(Cells(RenderDomainPage(CString{'d', 200})), (Texts{CString{'d', 200}, ""}));
}

// Each look-up has a thread of its own, and none may leave anything behind: not after the first, nor after many.
TEST(ItemPages, ADomainLookUpLeavesNothingBehind) {
    const Texts answered{"HARBOUR", R"(\\ALDER)"};
    // The first look-up comes before the count, so that what is set up once and kept is not taken
    // for a leak.
    EXPECT_EQ(Cells(RenderDomainPage("HARBOUR")), answered);
    const leaks::Holdings before = leaks::Count();
    constexpr int kLookUps = 400;
    for (int lookUp = 0; lookUp < kLookUps; ++lookUp) ASSERT_EQ(Cells(RenderDomainPage("HARBOUR")), answered);
    const leaks::Holdings growth = leaks::GrowthSince(before);
    // Only growth fails the test; a resource given back since the first count does no harm.
    EXPECT_FALSE(growth.AnyAboveZero()) << growth.Text();
}

// While it is above zero, each new thread of this program waits that many milliseconds before it runs.
std::atomic<DWORD> g_threadStartDelayMs = 0;

// The loader calls this on the new thread itself, before the thread's own function starts, so a
// sleep here makes a look-up late without any change to its code. Other reasons, such as the start
// of the process, pass straight through.
void NTAPI DelayNewThreads(PVOID /*module*/, DWORD reason, PVOID /*reserved*/) {
    if (reason == DLL_THREAD_ATTACH && g_threadStartDelayMs > 0) ::Sleep(g_threadStartDelayMs);
}
// The linker sorts the .CRT$XL sections by name, which puts this pointer between the start and end
// marks of the C runtime's table of TLS callbacks. Nothing refers to the constant, so without the
// used attribute it could be dropped and the delay would silently do nothing.
[[gnu::used, gnu::section(".CRT$XLY")]] const PIMAGE_TLS_CALLBACK kDelayNewThreads = DelayNewThreads;

int ThreadCount() {
    return leaks::Count().threads;
}

// A look-up that answers after the page has stopped waiting is dropped: the page shows no server, without waiting for
// it, and the look-up ends on its own later, leaving nothing behind.
TEST(ItemPages, ALateDomainLookUpIsDroppedAndEndsOnItsOwn) {
    constexpr DWORD kLateMs = 900;
    EXPECT_EQ(Cells(RenderDomainPage("HARBOUR")), (Texts{"HARBOUR", R"(\\ALDER)"}));
    ui::WaitUntil([] { return ThreadCount() > 0; });  // what the wait below takes for itself the first time
    const leaks::Holdings before = leaks::Count();
    g_threadStartDelayMs = kLateMs;
    const DWORD start = ::GetTickCount();
    // The outcome is only stored here, so that the time is taken and the delay switched off before
    // anything is reported.
    const bool dropped = Cells(RenderDomainPage("HARBOUR")) == Texts{"HARBOUR", ""};
    const DWORD waited = ::GetTickCount() - start;
    // Switched off at once, so that threads started later run without delay. The look-up's own
    // thread is already in its sleep.
    g_threadStartDelayMs = 0;
    EXPECT_TRUE(dropped);
    // The two bounds show that the page did wait for an answer, but gave up before the 900 ms
    // after which the thread begins.
    EXPECT_GE(waited, 450U);
    EXPECT_LT(waited, kLateMs);
    EXPECT_GT(ThreadCount(), before.threads) << "the look-up has not been left to run";

    // The count below is meaningful only once the late thread has ended, since a running one still
    // holds its resources; hence the assertion.
    ASSERT_TRUE(ui::WaitUntil([&] { return ThreadCount() <= before.threads; })) << "the late look-up never ended";
    const leaks::Holdings growth = leaks::GrowthSince(before);
    EXPECT_FALSE(growth.AnyAboveZero()) << growth.Text();
}

TEST(ItemPages, AFolderCountsWhatLiesDirectlyInIt) {
    sandbox::WriteFile("top/one", std::string(1000, 'x'));
    sandbox::WriteFile("top/two", std::string(536, 'x'));
    sandbox::WriteFile("top/sub/deep", "ignored");
    sandbox::WriteFile("top/.dotted/deep");
    const CString path = (sandbox::Folder() / "top").string();
    // Of the two subfolders just one is counted: the one whose name starts with a dot is left out.
    // The files add up to 1000 + 536 = 1536 bytes, shown as 1 KB, so the size is rounded down.
    EXPECT_EQ(Cells(RenderFolderPage(path, path)), (Texts{"top", "1", "2", "1 KB"}));
    // A missing file still gets all its rows: folder and name come from the path alone, and what
    // the disk would tell stays empty.
    EXPECT_EQ(Cells(RenderFilePage(path + "\\gone", false)), (Texts{path, "gone", "", "", "", "", ""}));
    EXPECT_EQ(Cells(RenderFilePage(path + "\\gone", false), L"prop"),
              (Texts{"Location:", "File Name:", "Size:", "Attributes:", "Created:", "Last Used:", "Modified:"}));
    // The second argument changes the fifth label, which reads "Created:" above.
    EXPECT_EQ(Cells(RenderFilePage(path + "\\gone", true), L"prop").at(4), "Status Changed:");
}

TEST(ItemPages, ADriveIsHeadedByItsKindIfItHasOne) {
    EXPECT_EQ(RenderDrivePage("C:", "C:").folderNameHtml, "Local Disk&nbsp;(C:&nbsp;)");
    // A name that is no drive is shown escaped, without a kind before it, and its sizes read as
    // zero instead of failing the page.
    const ItemPage unknown = RenderDrivePage("<gone>", "<gone>");
    EXPECT_EQ(unknown.folderNameHtml, "&lt;gone&gt;");
    EXPECT_EQ(Cells(unknown), (Texts{"", "", "0 MB", "0 MB", "0 MB", ""}));
}

TEST(ItemPages, LargeFiguresDoNotWrap) {
    // 25 million free out of 100 million leaves 75 percent in use. Multiplied by 100 first, the 75
    // million would reach 7.5 billion, which does not fit in 32 bits.
    EXPECT_EQ(DiskSpaceRows({100'000'000, 25'000'000}).back().value, "75 %");
    // A disk of size zero has no percentage, so the cell is empty and nothing is divided by zero.
    EXPECT_EQ(DiskSpaceRows({0, 0}).back().value, "");

    tree_item_data file{.parentPath = "/var/big",
                        .fileInfo{.modified = 1'600'000'000, .sizeHigh = 1, .attributes = 0x23}};
    const Texts values = Cells(RenderFileDetailPage(file, true));
    EXPECT_EQ(Texts(values.begin(), values.end() - 1), (Texts{"/var", "big", "4,294,967,296", "AHR", "", ""}));
    // The form of the date depends on the machine's settings, so only its year is checked. The
    // time lies in September 2020, far enough from New Year for any time zone.
    EXPECT_GE(values.back().Find("2020"), 0);
}

TEST(ItemPages, ASessionShowsItsNumberMethodAndFlags) {
    const CatalogSource catalog{ksGetDBHandle("ALDER", ServerType::Windows), ServerType::Windows};
    DTVersionData record{.name = "prefix]]]name"};
    record.version = {.tape{"LOST", 0xBEEF, 40000},
                      .sessionNumber = 17,
                      .method = 13,
                      .sessionFlags = 0x10140001,
                      .sourceKind = SourceKind::ExchangeDocLevel,
                      .subSession = 2};
    const ItemPage page = RenderCatalogPage(catalog, record);
    const Texts values = Cells(page);
    // The ID is shown in hexadecimal and the sequence with a thousands separator. Session 17 with
    // sub-session 2 becomes 0017.002, padded to four and three digits.
    EXPECT_EQ(Texts(values.begin(), values.begin() + 4), (Texts{"LOST", "BEEF", "40,000", "0017.002"}));
    // Four bits are set but three names appear: a bit without a name adds nothing, not even a
    // comma.
    EXPECT_EQ(values.back(), "Catalogued, Multiplexed, Copied from other media");
    // Every other bit, and the bits between: each flag is named by its own bit alone, in the order of the list.
    for (const auto& [flags, text] :
         {std::pair{0x15555555u,
                    "Catalogued, Compressed, Password protected, Filtered, Files deleted after backup, "
                    "Security information, Directory services included, Disaster recovery, "
                    "Open files included, Multiplexed, Copied from other media, Image, Sent by an agent, "
                    "Pruned"},
          {0x0AAAAAAAu,
           "Verified, Encrypted, Whole volume, Archive bits cleared, Checksums, Registry included, "
           "System state included, Virus scanned, Shadow copy, Spans media, Raw image, Merged"}}) {
        DTVersionData flagged = record;
        // The two masks share no bit and together cover bits 0 to 28, so a name tied to a
        // neighbouring bit would turn up in the wrong list.
        flagged.version.sessionFlags = flags;
        EXPECT_EQ(Cells(RenderCatalogPage(catalog, flagged)).back(), text);
    }
    EXPECT_EQ(page.title->text, " (Backup Method: Differential)");
    EXPECT_EQ(page.title->image, "GIF/GIF_QSM_DIFFERENTIAL");

    // The entry page goes by what follows the "]]]" in the record's name.
    EXPECT_EQ(RenderCatalogEntryPage(catalog, record).folderName, "name");
    EXPECT_FALSE(RenderCatalogTapePage(catalog, record.version.tape).rows);
}

// A version's own name text comes first; without one it goes by the text of the object, and then by its record.
TEST(ItemPages, AVersionIsNamedByItsNameTextOrElseByItsObject) {
    const CatalogSource catalog{ksGetDBHandle("ALDER", ServerType::Windows), ServerType::Windows};
    // The first case has both IDs and takes the name text, although object 5 has a text of its
    // own, as the second case shows. An ID of 0 means there is none.
    for (const auto& [nameId, objectId, name] : {std::tuple{2UL, 5UL, R"(\\MAPLE\D:\Manifests)"},
                                                 {0UL, 5UL, R"(\\MAPLE\D:\Read Me.txt)"},
                                                 {0UL, 0UL, "by its record"}}) {
        DTVersionData record{.name = "by its record"};
        record.version.nameId = nameId;
        record.version.objectId = objectId;
        EXPECT_EQ(RenderCatalogObjectPage(catalog, record).folderName, name) << nameId << ", " << objectId;
    }
}

TEST(ItemPages, ACataloguedTapeTellsWhereItIsKept) {
    const CatalogSource catalog{ksGetDBHandle("ALDER", ServerType::Windows), ServerType::Windows};
    // The keys give the ID in decimal, the page in hexadecimal: 40197 is 9D05 and 11329 is 2C41.
    for (const auto& [key, kept] :
         {std::pair{TapeKey{"OCTOBER", 40197, 1}, Texts{"9D05", "1", "Off site", "Town vault"}},
          {TapeKey{"TUESDAY", 11329, 1}, Texts{"2C41", "1", "On site", "Server room"}}}) {
        const Texts values = Cells(RenderCatalogTapePage(catalog, key));
        // Checked first, because the range below would otherwise run past the end of a shorter
        // page. Further cells may follow.
        ASSERT_GE(values.size(), kept.size());
        EXPECT_EQ(Texts(values.begin(), values.begin() + kept.size()), kept) << key.name;
    }
    const ItemPage page = RenderCatalogTapePage(catalog, {"OCTOBER", 40197, 1});
    ASSERT_TRUE(page.title);
    EXPECT_EQ(page.title->text, " (Media Name: OCTOBER)");
}

TEST(ItemPages, AMediumShownAgainLeavesOutItsDevice) {
    const CDMMedia medium{_TSI_TAPE_INFO_EX{.name = "MONDAY"}, host::tape::kHoldsTape, 1, 0};
    // Carried from call to call, this remembers the object shown last. It starts as null, so the
    // first page gives the device as well.
    const CDMObject* last = nullptr;
    EXPECT_EQ(Cells(RenderDMObjectPage("ALDER", &medium, last), L"group"),
              (Texts{"Device Information", "Media Information"}));
    EXPECT_EQ(Cells(RenderDMObjectPage("ALDER", &medium, last), L"group"), Texts{"Media Information"});

    // Without a server to ask, the first two cells stay empty, but the name still comes from the
    // medium itself.
    const Texts withoutEngine = Cells(RenderMediaPage("NOWHERE", &medium));
    EXPECT_EQ(Texts(withoutEngine.begin(), withoutEngine.begin() + 3), (Texts{"", "", "MONDAY"}));
}

TEST(ItemPages, AnAgentIsNamedAfterItsMachine) {
    const CTreeItem agent{ItemType::DbAgent, "SQL Server"};
    // The path runs the machine and the agent's internal name together. From that internal name
    // on, the text is replaced by the agent's label, so MAPLEdbasql70@SALES loses its @SALES too.
    // A path with no such name in it is shown as it is.
    for (const auto& [path, name] : {std::pair{R"(\\MAPLE\dbasql70)", R"(\\MAPLE\SQL Server)"},
                                     {"MAPLEdbasql70@SALES", "MAPLESQL Server"},
                                     {"SQL Server 2000", "SQL Server 2000"},
                                     {"MAPLEZentrova Quillbase Database Server", "MAPLESQL Server"},
                                     {"MAPLEdbasql@SALES", "MAPLESQL Server"},
                                     // the second SQL marker is looked for only without the first
                                     {"MAPLEdbasql@Xdbasbora", "MAPLEdbasql@XSQL Server"},
                                     // only the agents' whole names are cut off
                                     {"SQL Server as Zentrova Quillbase Database Serves it",
                                      "SQL Server as Zentrova Quillbase Database Serves it"}}) {
        tree_item_data record{};
        CopyText(record.parentPath, path);
        EXPECT_EQ(RenderDBAgentPage(&record, &agent).folderName, name);
    }
    // Without a record or an agent the page still has its one cell, left empty.
    EXPECT_EQ(Cells(RenderDBAgentPage(nullptr, nullptr)), Texts{""});
}

TEST(ItemPages, ADatabaseObjectShowsItsAgentsRows) {
    constexpr char kTexts[] =
        "title\0Path\t sales\0Owner\tsa\0 \tdbo\0no tab\0<p><b>File</b>\t<p><b>MB</b>\0Log\t8\0\0\tstale\0late\tx";
    const auto info = std::make_unique<DBObjectInfo>();
    std::ranges::copy(kTexts, info->texts);
    const CTreeItem orphan{ItemType::DbObject, "sales"};
    EXPECT_EQ(Cells(RenderDBObjectPage(info.get(), &orphan)), (Texts{"sales", "sa\n \tdbo", "8"}));
    EXPECT_EQ(Cells(RenderDBObjectPage(info.get(), &orphan), L"header"), (Texts{"File", "MB"}));
    // Without a tree item the cell "sales" is missing, so it comes from the item and not from the
    // Path text.
    EXPECT_EQ(Cells(RenderDBObjectPage(info.get(), nullptr)), (Texts{"sa\n \tdbo", "8"}));
    EXPECT_EQ(Cells(RenderDBObjectPage(nullptr, nullptr)), Texts{});
}

}  // namespace
