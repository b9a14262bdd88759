#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "DT/common/filters/FilterData.h"

// The ordered filter rules of a job, and the display names of their conditions and variables.
class DT_API CDTFilterList : public CObject {
public:
    explicit CDTFilterList(int grooming = 0);
    // Copies the variable names only: the new list has no rules and no condition names.
    CDTFilterList(const CDTFilterList& other);
    CDTFilterList& operator=(const CDTFilterList&) = delete;

    bool IsGrooming() const { return m_grooming; }

    CString GetCondString(int id) const;
    CString GetVarString(int id) const;
    int GetCondID(const char* name) const;
    int GetVarID(const char* name) const;

    int GetSize() const { return static_cast<int>(m_rules.size()); }
    // Null for a position that SetSize made and SetAt has not filled.
    CDTFilterData* GetAt(int index) const { return m_rules.at(index).get(); }
    CDTFilterData* operator[](int index) const { return GetAt(index); }
    void SetSize(int size) { m_rules.resize(size); }
    void SetAt(int index, std::unique_ptr<CDTFilterData> rule) { m_rules.at(index) = std::move(rule); }
    // Returns the index of the new rule.
    int Add(std::unique_ptr<CDTFilterData> rule);
    void RemoveAll() { m_rules.clear(); }

    // All rules by value, without the empty positions.
    std::vector<FilterRule> GetRules() const;
    void SetRules(std::span<const FilterRule> rules);

private:
    std::vector<std::unique_ptr<CDTFilterData>> m_rules;
    std::array<CString, 2> m_conditionNames;
    std::array<CString, kFilterVariableCount> m_variableNames;
    bool m_grooming = false;
};
