#include "DT/devviews/views/PropertyListItem.h"

#include <algorithm>

#include "DT/platform/Console.h"
#include "DT/platform/DMObject.h"

namespace {

constexpr VARTYPE kOrderedNumbers[] = {VT_I2, VT_I4, VT_R4, VT_R8, VT_DATE, VT_BOOL, VT_UI1};

int CompareNumbers(const DMVariant& first, const DMVariant& second) {
    if (std::ranges::count(kOrderedNumbers, first.vt) == 0) return 0;
    VARIANT left = first;
    VARIANT right = second;
    switch (::VarCmp(&left, &right, LOCALE_USER_DEFAULT, 0)) {
        case VARCMP_LT: return -1;
        case VARCMP_GT: return 1;
        default: return 0;
    }
}

BYTE FrameCountOf(const DMProviderItem& child) {
    const WORD activity = HIWORD(child.state);
    return activity == kObjectIdle || activity == kObjectUnavailable ? 0 : LOBYTE(child.state);
}

}  // namespace

CString CPropertyValue::Text() const {
    if (value.vt == VT_BSTR) return value.Text();
    if (value.vt == VT_DATE) {
        char text[MAX_PATH];
        return value.date > 1.0 ? KSUtil.DateTimeToString(static_cast<std::time_t>(value.date), text) : "";
    }
    DMVariant converted = value;
    return SUCCEEDED(::VariantChangeType(&converted, &converted, 0, VT_BSTR)) ? converted.Text() : CString();
}

CPropertyListItem::CPropertyListItem(const DMProviderItem& child, size_t expectedColumns)
    : m_key(child.key), m_name(child.text), m_textColor(TextColorOf(child)), m_frameCount(FrameCountOf(child)) {
    m_values.reserve(expectedColumns);
    SetValue(0, {static_cast<SHORT>(LOWORD(child.image)), DMVariant::FromText(child.text)});
}

const CPropertyValue* CPropertyListItem::Value(int column) const {
    const auto index = static_cast<size_t>(column);
    return index < m_values.size() && m_values[index] ? &*m_values[index] : nullptr;
}

void CPropertyListItem::SetValue(int column, CPropertyValue value) {
    const auto index = static_cast<size_t>(column);
    if (index >= m_values.size()) m_values.resize(index + 1);
    m_values[index] = std::move(value);
}

void CPropertyListItem::PrepareSort(int column) {
    if (const CPropertyValue* cell = Value(column); cell && cell->value.vt == VT_BSTR) {
        m_sortText = NaturalText(column == 0 ? m_name : cell->Text(), NaturalText::Numbers::WithThousandsSeparators);
    }
}

int CPropertyListItem::Compare(const CPropertyListItem& other, int column, int direction) const {
    const CPropertyValue* first = Value(column);
    const CPropertyValue* second = other.Value(column);
    if (!first || !second) return (first != nullptr) - (second != nullptr);
    if (first->value.vt != second->value.vt) return 0;
    if (first->value.vt == VT_BSTR) return direction * m_sortText.Compare(other.m_sortText);
    return direction * CompareNumbers(first->value, second->value);
}
