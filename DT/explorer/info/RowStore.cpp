#include "DT/explorer/info/RowStore.h"

#include <mbstring.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string_view>

#include "DT/platform/DMProperty.h"

namespace {

constexpr DWORD kSecondsPerMinute = 60;
// Rows without a date sort together, before all others.
constexpr LONGLONG kNoDate = std::numeric_limits<LONGLONG>::min();

// Turns texts into lower-case character codes, which compare as _mbsicmp compares the texts, only much faster.
class CaseFolder {
public:
    CaseFolder() {
        for (unsigned byte = 0; byte < m_lower.size(); ++byte) {
            m_isLead[byte] = _ismbblead(byte);
            m_lower[byte] = static_cast<char16_t>(_mbctolower(byte));
        }
    }

    void Append(const char* text, std::u16string& folded) const {
        for (const auto* next = reinterpret_cast<const BYTE*>(text); *next; ++next) {
            if (m_isLead[*next] && next[1]) {
                folded += static_cast<char16_t>(_mbctolower(MAKEWORD(next[1], next[0])));
                ++next;
            } else {
                folded += m_lower[*next];
            }
        }
    }

private:
    std::array<bool, UCHAR_MAX + 1> m_isLead{};
    std::array<char16_t, UCHAR_MAX + 1> m_lower{};
};

LONGLONG ParseDate(const CString& text) {
    constexpr double kSecondsPerDay = 86400;
    DATE date = 0;
    const DMVariant wide = DMVariant::FromText(text);
    if (FAILED(::VarDateFromStr(wide.bstrVal, LOCALE_USER_DEFAULT, 0, &date))) return kNoDate;
    return std::llround(date * kSecondsPerDay);
}

// Whether the row with the first key comes before the row with the second.
template <typename Key>
bool CompareItems(const Key& first, const Key& second, bool ascending) {
    return ascending ? first < second : second < first;
}

}  // namespace

void RowStore::Fill(const CTreeItem& node, const RowContext& context) {
    Clear();
    m_records.reserve(node.GetChildCount());
    for (const CTreeItem* child = node.GetFirstChild(); child; child = child->GetNextSibling()) {
        m_records.push_back(BuildItemTexts(*child, context));
    }

    m_order.resize(m_records.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    const auto typeCode = [this](int ordinal) { return m_records[ordinal].typeCode; };
    if (!std::ranges::is_sorted(m_order, {}, typeCode)) std::ranges::stable_sort(m_order, {}, typeCode);
}

void RowStore::Clear() {
    *this = RowStore();
}

bool RowStore::ReadTicks(const CTreeItem& node, const RowContext& context) {
    const CTreeItem* child = node.GetFirstChild();
    for (list_item_data& record : m_records) {
        if (!child || !record.Describes(*child)) return false;
        record.tickImage = TickImageOf(*child, context);
        child = child->GetNextSibling();
    }
    return child == nullptr;
}

int RowStore::OrdinalOf(int row) const {
    return row >= 0 && row < Count() ? m_order[row] : -1;
}

int RowStore::RowOf(int ordinal) const {
    const auto found = std::ranges::find(m_order, ordinal);
    return found == m_order.end() ? -1 : static_cast<int>(found - m_order.begin());
}

const list_item_data* RowStore::At(int row) const {
    const int ordinal = OrdinalOf(row);
    return ordinal < 0 ? nullptr : &m_records[ordinal];
}

CString RowStore::Text(int row, int column) {
    const list_item_data* record = At(row);
    return record ? m_texts.Of(*record, column) : CString();
}

CTreeItem* RowStore::FindItem(const CTreeItem& node, int row) const {
    const list_item_data* record = At(row);
    if (!record) return nullptr;
    CTreeItem* child = node.GetFirstChild();
    for (int steps = OrdinalOf(row); child && steps > 0; --steps) child = child->GetNextSibling();
    return child && record->Describes(*child) ? child : nullptr;
}

void RowStore::SortItems(int column, SortKind kind, bool ascending) {
    switch (kind) {
        case SortKind::Text: SortByText(column, ascending); break;
        case SortKind::Size: SortByKeys(SizeKeys(), ascending); break;
        case SortKind::Date: SortByKeys(DateKeys(column), ascending); break;
    }
}

// `keys` goes by ordinal.
template <typename Key>
void RowStore::SortByKeys(const std::vector<Key>& keys, bool ascending) {
    const auto before = [&](int first, int second) { return CompareItems(keys[first], keys[second], ascending); };
    for (auto start = m_order.begin(); start != m_order.end();) {
        const ItemType type = m_records[*start].typeCode;
        const auto end = std::partition_point(start, m_order.end(),
                                              [&](int ordinal) { return m_records[ordinal].typeCode == type; });
        const list_item_group group(start, end);
        if (!std::ranges::is_sorted(group, before)) std::ranges::stable_sort(group, before);
        start = end;
    }
}

void RowStore::SortByText(int column, bool ascending) {
    const CaseFolder folder;
    std::u16string folded;
    std::vector<size_t> ends;
    ends.reserve(m_records.size());
    for (const list_item_data& record : m_records) {
        if (column == kNameColumn && !record.given) {
            folder.Append(record.name, folded);
        } else {
            folder.Append(m_texts.Of(record, column), folded);
        }
        ends.push_back(folded.size());
    }

    std::vector<std::u16string_view> keys;
    keys.reserve(ends.size());
    size_t start = 0;
    for (const size_t end : ends) {
        keys.emplace_back(folded.data() + start, end - start);
        start = end;
    }
    SortByKeys(keys, ascending);
}

// Whole kilobytes, rounded up.
std::vector<LONGLONG> RowStore::SizeKeys() const {
    constexpr ULONGLONG kKilobyte = 1024;
    std::vector<LONGLONG> keys(m_records.size());
    std::ranges::transform(m_records, keys.begin(), [](const list_item_data& record) {
        return record.size / kKilobyte + (record.size % kKilobyte != 0);
    });
    return keys;
}

// Times count as they are shown: to the minute.
std::vector<LONGLONG> RowStore::DateKeys(int column) {
    const DWORD unsetMinute = UnsetFileTime() / kSecondsPerMinute;
    std::vector<LONGLONG> keys(m_records.size());
    std::ranges::transform(m_records, keys.begin(), [&](const list_item_data& record) -> LONGLONG {
        if (column < kFirstTimeColumn) return ParseDate(m_texts.Of(record, column));
        const DWORD time = column == kFirstTimeColumn ? record.firstTime : record.secondTime;
        if (!record.showsTimes || time == 0) return kNoDate;
        return time / kSecondsPerMinute == unsetMinute ? kNoDate : time / kSecondsPerMinute;
    });
    return keys;
}
