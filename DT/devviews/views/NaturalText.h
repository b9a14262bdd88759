#pragma once

#include "framework/String.h"

// A text prepared for natural ordering, in which "Slot 9" comes before "Slot 10". Texts that agree exactly up to their
// first number are ordered by that number; all others, and ties, without regard to case.
class NaturalText {
public:
    enum class Numbers { Plain, WithThousandsSeparators };

    NaturalText() = default;
    NaturalText(CString text, Numbers numbers);

    const CString& Text() const { return m_text; }
    // Negative when this text comes first.
    int Compare(const NaturalText& other) const;

private:
    CString m_text;
    bool m_hasNumber = false;
    size_t m_prefixLength = 0;
    double m_number = 0;
};
