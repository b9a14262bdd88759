#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>

#include "DT/explorer/info/ItemTexts.h"
#include "DT/platform/TreeItem.h"

enum ReportColumn : int {
    kNameColumn,
    kKindColumn,
    kSizeColumn,
    kFirstTimeColumn,
    kSecondTimeColumn,
    kAttributesColumn,
    kReportColumnCount
};

// One row of the report list. It copies what its cells need, so that it can be drawn after the tree has deleted the
// item; the texts themselves are made only for the cells that are drawn.
struct list_item_data {
    enum class Origin : BYTE { Other, Disk, Catalog };
    // Texts from outside, which stand in place of the first columns' own.
    using GivenTexts = std::array<std::optional<CString>, kFirstTimeColumn>;

    CString name;
    ULONGLONG size = 0;
    DWORD firstTime = 0;
    DWORD secondTime = 0;
    DWORD attributes = 0;
    ItemType typeCode = ItemType::None;
    UINT kindId = 0;  // the string that names its kind, if one does
    std::unique_ptr<GivenTexts> given;

    Origin origin = Origin::Other;
    BYTE image = 0;
    BYTE tickImage = 0;  // 0 = no tick box
    bool kindByExtension = false;
    bool isSession = false;
    bool showsSize = false;
    bool showsTimes = false;
    bool showsAttributes = false;
    bool padded = false;  // the last two columns hold a blank

    bool Describes(const CTreeItem& item) const { return item.m_type == typeCode && item.GetShownName() == name; }
};

// What the rows of one fill depend on besides their items.
struct RowContext {
    int explorerType = 0;
    bool useRestoreSequence = false;
};

list_item_data BuildItemTexts(const CTreeItem& item, const RowContext& context);
BYTE TickImageOf(const CTreeItem& item, const RowContext& context);

// Words the cells of rows. It remembers the kinds that it has looked up.
class CellTexts {
public:
    CString Of(const list_item_data& row, int column);

private:
    CString KindText(const list_item_data& row);
    const CString& Text(UINT id);

    FileTypeNames m_fileTypes;
    std::map<UINT, CString> m_strings;
};
