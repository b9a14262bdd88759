/*
 * Checks the cell texts and the order of the report rows that are built from tree items. The
 * fixture hangs items with made-up file or catalog data below one top node. A test then either
 * builds one item's texts directly through Cell, or fills the RowStore from the node and reads,
 * sorts or looks up its rows. Row texts hold from one Fill to the next, even when an item is
 * deleted or the description of a file type changes in between.
 */
#include <gtest/gtest.h>

#include <string>

#include "DT/explorer/ExplorerTypes.h"
#include "DT/explorer/info/RowStore.h"
#include "DT/platform/TreeWnd.h"

namespace {

using Texts = std::vector<std::string>;
constexpr DWORD kTime = 1'600'000'020;  // the start of a minute in September 2020

class ReportRows : public testing::Test {
protected:
    CTreeItem& Add(ItemType type, const char* name, CTreeItem* parent = nullptr) {
        return *m_tree.AddItem(parent ? parent : m_node, std::make_unique<CTreeItem>(type, name));
    }
    CTreeItem& AddFile(const char* name, ULONGLONG size, DWORD modified = kTime) {
        CTreeItem& file = Add(ItemType::File, name);
        // The size is stored as two 32-bit halves: 5'000'000'000 becomes a low half of 705'032'704
        // and a high half of 1.
        file.m_fileInfo = FileInfo{0, modified, 0, static_cast<DWORD>(size), static_cast<DWORD>(size >> 32), 0};
        return file;
    }
    CTreeItem& AddCatalog(ItemType type, const char* name, DWORD sizeLow, SourceKind source = SourceKind::Windows,
                          CTreeItem* parent = nullptr) {
        CTreeItem& item = Add(type, name, parent);
        CXLocData& location = item.EnsureLocData();
        location.m_sourceKind = source;
        location.m_sizeLow = sizeLow;
        location.m_time = kTime;
        return item;
    }
    static std::string Cell(const CTreeItem& item, int column, int explorerType = DTEXP_NONE) {
        return CellTexts().Of(BuildItemTexts(item, {explorerType}), column).GetString();
    }
    Texts Sorted(int column, SortKind kind, bool ascending) {
        // Refilled for each sort, so that equal rows start from the tree order and not from the
        // order that the last sort left.
        m_rows.Fill(*m_node, {});
        m_rows.SortItems(column, kind, ascending);
        Texts names;
        for (int row = 0; row < m_rows.Count(); ++row) names.push_back(m_rows.Text(row, kNameColumn).GetString());
        return names;
    }

    // Declared before m_node, whose initialiser already adds to the tree: members are built in the
    // order of their declaration.
    CAbstractTree m_tree;
    CTreeItem* m_node = m_tree.AddItem(nullptr, std::make_unique<CTreeItem>(ItemType::CatalogTape, "top"));
    RowStore m_rows;
};

TEST(ItemTexts, WordsSizesAndAttributes) {
    // The unit is chosen from the bytes before any rounding. KB are cut, so 1048575 bytes,
    // 1023.999 KB, show as 1023; MB are rounded to two decimals, so one byte short of a GB shows
    // as 1024.00 MB.
    const std::pair<ULONGLONG, const char*> sizes[] = {
        {1023, "1023 Bytes"},       {1024, "1 KB"},          {1048575, "1023 KB"},    {1048576, "1.00 MB"},
        {1073741823, "1024.00 MB"}, {1073741824, "1.00 GB"}, {1610612736, "1.50 GB"}, {5368709120, "5.00 GB"}};
    for (const auto& [bytes, text] : sizes) EXPECT_STREQ(FormatSizeText(bytes), text);
    // 0x21 is the read-only bit 0x01 and the archive bit 0x20. With all 32 bits set only eight
    // letters come out, so bits without a letter are passed over.
    EXPECT_STREQ(FormatAttributeText(0x21), "AR");
    EXPECT_STREQ(FormatAttributeText(MAXDWORD), "AHRSTCOE");
}

TEST_F(ReportRows, DiskRowsShowWhatTheirKindHas) {
    // Half a minute past the unset time still counts as no date.
    CTreeItem& file = AddFile("report.zzq", 2048, UnsetFileTime() + 30);
    file.m_fileInfo->attributes = FILE_ATTRIBUTE_HIDDEN;
    const Texts expected = {"report.zzq", "zzq File", "2 KB", "  ", "Not available", "H"};
    for (int column = 0; column < kReportColumnCount; ++column) EXPECT_EQ(Cell(file, column), expected[column]);

    // With no dot in the name, the whole name stands in for the extension.
    EXPECT_EQ(Cell(Add(ItemType::File, "README"), kKindColumn), "README File");
    EXPECT_EQ(Cell(Add(ItemType::UnixFile, "no.info"), kKindColumn), "");
    EXPECT_EQ(Cell(Add(ItemType::Drive, "Q:"), kKindColumn), "Local Disk");
    // A drive takes the name that the shell gives its root, and keeps its own where the shell takes the root but gives
    // it no name, as it does "::\".
    EXPECT_NE(Cell(Add(ItemType::Drive, R"(C:\)"), kNameColumn).find("(C:)"), std::string::npos);
    EXPECT_EQ(Cell(Add(ItemType::Drive, "::"), kNameColumn), "::");
    EXPECT_EQ(Cell(Add(ItemType::UnixAgent, "host"), kKindColumn), "Unix Agent");
    EXPECT_EQ(Cell(Add(ItemType::WindowsAgent, "MAPLE"), kKindColumn), "Windows Agent");
    EXPECT_EQ(Cell(file, kKindColumn, DTEXP_SESSION_SOURCE), "");

    // Made as a file so that it has a size and a date; once it is a folder, the row must leave out
    // the size and keep the date.
    CTreeItem& folder = AddFile("folder", 99);
    folder.m_type = ItemType::Folder;
    EXPECT_EQ(Cell(folder, kSizeColumn), "");
    EXPECT_NE(Cell(folder, kFirstTimeColumn).find("2020"), std::string::npos);
}

TEST_F(ReportRows, AFileTypeIsLookedUpOnceForAFill) {
    const auto describeAs = [](const char* text) { RegSetValue(HKEY_CLASSES_ROOT, "qzzfile", REG_SZ, text, 0); };
    // The shell finds a description in two steps: the extension names a class, and the default
    // value of the class key is the text.
    RegSetValue(HKEY_CLASSES_ROOT, ".qzz", REG_SZ, "qzzfile", 0);
    describeAs("First");
    AddFile("a.qzz", 1);
    AddFile("b.QZZ", 1);

    m_rows.Fill(*m_node, {});
    EXPECT_STREQ(m_rows.Text(0, kKindColumn), "First");
    describeAs("Second");
    // b.QZZ shares the type of a.qzz, whatever the case of the extension, and the new description
    // has to wait for the next Fill.
    EXPECT_STREQ(m_rows.Text(1, kKindColumn), "First");
    m_rows.Fill(*m_node, {});
    EXPECT_STREQ(m_rows.Text(1, kKindColumn), "Second");
    // The keys would outlive the test. The checks above are EXPECTs, which do not return early, so
    // this is reached even when one fails.
    RegDeleteKey(HKEY_CLASSES_ROOT, ".qzz");
    RegDeleteKey(HKEY_CLASSES_ROOT, "qzzfile");
}

TEST_F(ReportRows, CatalogRowsShowWhatTheirKindHas) {
    using enum ItemType;
    // Made ahead of the table, which hangs a folder below it.
    CTreeItem& sql = AddCatalog(CatalogSession, "s", 0, SourceKind::SqlServer);
    const struct {
        CTreeItem& item;
        int column;
        const char* text;
    } cases[] = {
        {AddCatalog(CatalogFile, "report.zzq", 1), kKindColumn, "ZZQ"},
        {AddCatalog(CatalogFile, "README", 1), kKindColumn, "FILE"},
        // The kind byte as a Mac or a Mac OS X session stores it.
        {AddCatalog(CatalogFile, "a.zzq", 1, SourceKind{0x32}), kKindColumn, ""},
        {AddCatalog(CatalogFile, "a.zzq", 1, SourceKind{0x42}), kKindColumn, ""},
        {AddCatalog(CatalogFile, "a", 1), kAttributesColumn, " "},
        {AddCatalog(CatalogFile, "a", 1, SourceKind::ExchangeDocLevel), kSizeColumn, ""},
        {AddCatalog(CatalogFolder, "f", 5), kSizeColumn, ""},
        {AddCatalog(CatalogFolder, "f", 5, SourceKind::SqlServer, &sql), kFirstTimeColumn, ""},
        {sql, kKindColumn, "SQL Server"},
        {sql, kSizeColumn, "0 KB"},
        // A session counts kilobytes, whose bytes need more than 32 bits.
        {AddCatalog(CatalogSession, "s", 5 * 1024 * 1024), kSizeColumn, "5.00 GB"},
        {Add(CatalogFolder, "no location"), kKindColumn, ""},
    };
    for (const auto& [item, column, text] : cases) EXPECT_EQ(Cell(item, column, DTEXP_RESTORE_SOURCE), text) << column;
    // Unlike the folder of the SQL Server session in the table, a Windows folder right below the
    // tape does show its date.
    EXPECT_NE(Cell(AddCatalog(CatalogFolder, "f", 5), kFirstTimeColumn, DTEXP_RESTORE_SOURCE), "");
}

TEST_F(ReportRows, SortsWithinTypeGroupsAndKeepsTheTreeOrderOfEqualRows) {
    // b and a tie twice: 2000 and 1500 bytes are both 1 KB, and their times lie in the same
    // minute, while e is a second earlier than a and so in the minute before. By size and by date
    // b therefore stays ahead of a in both directions.
    AddFile("b", 2000, kTime + 59);
    // Larger than _ only through the high half of its size; by the low halves alone, 705'032'704
    // against 4'000'000'000, it would sort as the smaller.
    AddFile("D", 5'000'000'000, UnsetFileTime());
    AddFile("a", 1500, kTime);
    AddFile("e", 0, kTime - 1);
    AddFile("_", 4'000'000'000, 0);
    Add(ItemType::Folder, "z");

    // The folder z leads in both directions, since the direction applies only within a type group.
    // Case does not count, and _ comes before the letters, where a comparison in capitals would
    // put it after them.
    EXPECT_EQ(Sorted(kNameColumn, SortKind::Text, true), (Texts{"z", "_", "a", "b", "D", "e"}));
    EXPECT_EQ(Sorted(kNameColumn, SortKind::Text, false), (Texts{"z", "e", "D", "b", "a", "_"}));
    EXPECT_EQ(Sorted(kSizeColumn, SortKind::Size, true), (Texts{"z", "e", "b", "a", "_", "D"}));
    EXPECT_EQ(Sorted(kSizeColumn, SortKind::Size, false), (Texts{"z", "D", "_", "b", "a", "e"}));
    // The rows without a date stay together at one end.
    EXPECT_EQ(Sorted(kFirstTimeColumn, SortKind::Date, true), (Texts{"z", "D", "_", "e", "b", "a"}));
    EXPECT_EQ(Sorted(kFirstTimeColumn, SortKind::Date, false), (Texts{"z", "b", "a", "e", "D", "_"}));
}

TEST_F(ReportRows, ARowOutlivesItsItemAndNeverStandsForAnother) {
    CTreeItem& first = AddFile("first", 1);
    AddFile("second", 1);
    m_rows.Fill(*m_node, {});
    EXPECT_EQ(m_rows.FindItem(*m_node, 0), &first);

    m_tree.DeleteItem(&first);
    // The item is gone and its name is asked for only now, so the row must have stored it before.
    EXPECT_STREQ(m_rows.Text(0, kNameColumn), "first");
    // "second" is now the first child of the node, but the row must give no item rather than that
    // one.
    EXPECT_EQ(m_rows.FindItem(*m_node, 0), nullptr);
}

}  // namespace
