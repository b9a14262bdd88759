/*
 * Fills dialog members from an item's named options and writes them back, picking the conversion
 * for each member by the pointer type held in its variant. Filter rules take a separate path: each
 * becomes one line of text in the options' filter list, which LoadFilters parses back into a rule.
 */
#include "console/agents/StoredOptions.h"

#include <cstdio>

namespace {

void Load(const AgentData& options, const char* name, std::integral auto& number) {
    // The member's present value goes in as the fallback, so members must hold their defaults
    // before LoadFields runs.
    number = options.Number(name, number);
}

void Load(const AgentData& options, const char* name, CString& text) {
    text = options.Text(name, text);
}

void Load(const AgentData& options, const char* name, CTime& time) {
    time = static_cast<std::time_t>(options.Number(name, time.GetTime()));
}

void Store(AgentData& options, const char* name, std::integral auto number) {
    options.SetNumber(name, number);
}

void Store(AgentData& options, const char* name, const CString& text) {
    options.SetText(name, text);
}

void Store(AgentData& options, const char* name, const CTime& time) {
    options.SetNumber(name, time.GetTime());
}

}  // namespace

void LoadFields(const AgentData& options, StoredFields fields) {
    for (const StoredField& field : fields)
        std::visit([&](auto* member) { Load(options, field.name, *member); }, field.member);
}

void StoreFields(AgentData& options, StoredFields fields) {
    for (const StoredField& field : fields)
        std::visit([&](auto* member) { Store(options, field.name, *member); }, field.member);
}

// A rule is stored as its eight numbers, a colon and its text; being last, the text may hold anything.

void LoadFilters(const AgentData& options, CDTFilterList& list) {
    constexpr int kNumbers = 8;
    for (const CString& stored : options.filters) {
        FilterRule rule;
        const int read =
            std::sscanf(stored, "%d %d %lu %lu %d %d %lu %lu", &rule.m_nCondition, &rule.m_nVariable, &rule.m_dwValue1,
                        &rule.m_dwValue2, &rule.m_nCount, &rule.m_nUnit, &rule.m_dwSizeLow1, &rule.m_dwSizeLow2);
        // No number contains a colon, so the first one ends them: "1 2 0 0 5 1 0 0:a:b" gives the
        // text "a:b".
        rule.m_strText = stored.Mid(stored.Find(':') + 1);
        // An entry with fewer than eight readable numbers is skipped without a message.
        if (read == kNumbers) list.Add(std::make_unique<CDTFilterData>(rule));
    }
}

void StoreFilters(AgentData& options, const CDTFilterList& list) {
    // Emptied first, so that storing twice replaces the rules instead of doubling them.
    options.filters.clear();
    for (const FilterRule& rule : list.GetRules()) {
        options.filters.push_back(FormatString("%d %d %lu %lu %d %d %lu %lu:%s", rule.m_nCondition, rule.m_nVariable,
                                               rule.m_dwValue1, rule.m_dwValue2, rule.m_nCount, rule.m_nUnit,
                                               rule.m_dwSizeLow1, rule.m_dwSizeLow2, rule.m_strText));
    }
}
