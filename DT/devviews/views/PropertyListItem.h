#pragma once

#include <optional>
#include <vector>

#include "DT/devviews/views/NaturalText.h"
#include "DT/devviews/views/ProviderAccess.h"

// One cell of a property list. Its text is made only when it is drawn.
struct CPropertyValue {
    static constexpr SHORT kNoImage = -1;

    SHORT image = kNoImage;
    DMVariant value;

    CString Text() const;
};

// The cells of a row by column index, empty where the row has no value.
using CPropertyValueArray = std::vector<std::optional<CPropertyValue>>;

// One row of a property list: a child object and its cells.
class CPropertyListItem {
public:
    CPropertyListItem(const DMProviderItem& child, size_t expectedColumns);

    const DMObjectKey& Key() const { return m_key; }
    const CString& Name() const { return m_name; }
    // What names the row from one refresh to the next.
    const CString& Identity() const { return m_key.label.IsEmpty() ? m_name : m_key.label; }
    COLORREF TextColor() const { return m_textColor; }
    // How many consecutive images an animated row steps through; 0 for a still row.
    int FrameCount() const { return m_frameCount; }

    // Null where the row has no value.
    const CPropertyValue* Value(int column) const;
    void SetValue(int column, CPropertyValue value);

    // Converts and parses the cell once, for the comparisons of a sort by that column.
    void PrepareSort(int column);
    // Negative when this row comes first. Rows without a value come first in both directions (1 or -1).
    int Compare(const CPropertyListItem& other, int column, int direction) const;

private:
    DMObjectKey m_key;
    CString m_name;
    CPropertyValueArray m_values;
    NaturalText m_sortText;
    COLORREF m_textColor;
    BYTE m_frameCount;
};
