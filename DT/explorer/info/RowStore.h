#pragma once

#include <span>
#include <vector>

#include "DT/explorer/info/ReportRow.h"

enum class SortKind { Text, Size, Date };

// The rows of the report list: the children of one tree item, grouped by type code and sorted within each group.
// A child's ordinal is its place in the tree; its row is its place in the list.
class RowStore {
public:
    // One pass over the children. The rows are in the tree's order within their groups.
    void Fill(const CTreeItem& node, const RowContext& context);
    void Clear();
    // Stable, so rows that are equal keep the order of the sort before.
    void SortItems(int column, SortKind kind, bool ascending);
    // Takes the tick of every row from its item again. False when the rows no longer match the node's children.
    bool ReadTicks(const CTreeItem& node, const RowContext& context);

    int Count() const { return static_cast<int>(m_order.size()); }
    // Null, or -1, where there is no such row.
    const list_item_data* At(int row) const;
    int OrdinalOf(int row) const;
    int RowOf(int ordinal) const;
    CString Text(int row, int column);

    // The row's item among the children of `node`; null when the tree no longer has it there.
    CTreeItem* FindItem(const CTreeItem& node, int row) const;

private:
    // The ordinals of the rows that have one type code.
    using list_item_group = std::span<int>;

    template <typename Key>
    void SortByKeys(const std::vector<Key>& keys, bool ascending);
    void SortByText(int column, bool ascending);
    std::vector<LONGLONG> SizeKeys() const;
    std::vector<LONGLONG> DateKeys(int column);

    std::vector<list_item_data> m_records;  // by ordinal
    std::vector<int> m_order;               // the ordinal of each row
    CellTexts m_texts;
};
