/*
 * Splits a text once, at construction, into the prefix before its first number and that number's
 * value, so that each comparison in a sort works on stored parts.
 */
#include "DT/devviews/views/NaturalText.h"

#include <cstring>
#include <string_view>
#include <utility>

NaturalText::NaturalText(CString text, Numbers numbers) : m_text(std::move(text)) {
    // No trail byte of a double-byte character is a digit or a comma.
    const std::string_view numerals = numbers == Numbers::Plain ? "0123456789" : "0123456789,";
    const std::string_view view = m_text.GetString();
    m_prefixLength = view.find_first_of(numerals);
    m_hasNumber = m_prefixLength != std::string_view::npos;
    if (!m_hasNumber) return;

    const size_t end = view.find_first_not_of(numerals, m_prefixLength);
    for (const char numeral : view.substr(m_prefixLength, end - m_prefixLength)) {
        // With separators "1,234 MB" yields 1234, with Plain it yields 1.
        if (numeral != ',') m_number = m_number * 10 + (numeral - '0');
    }
}

int NaturalText::Compare(const NaturalText& other) const {
    // m_hasNumber is tested first: without a number m_prefixLength is npos, which must not reach
    // memcmp as a length.
    const bool samePrefix = m_hasNumber && other.m_hasNumber && m_prefixLength == other.m_prefixLength &&
                            std::memcmp(m_text.GetString(), other.m_text.GetString(), m_prefixLength) == 0;
    if (samePrefix && m_number != other.m_number) return m_number < other.m_number ? -1 : 1;
    return m_text.CompareNoCase(other.m_text);
}
