#pragma once

// Moves a dialog's members to and from the named values that an item, and so its job, keeps.

#include <initializer_list>
#include <variant>

#include "DT/common/filters/FilterList.h"
#include "DT/platform/TreeItem.h"
#include "framework/Time.h"

// Jobs store the name.
struct StoredField {
    const char* name;
    std::variant<int*, UINT*, DWORD*, CString*, CTime*> member;
};
using StoredFields = std::initializer_list<StoredField>;

// A member whose value is not stored yet keeps its default.
void LoadFields(const AgentData& options, StoredFields fields);
void StoreFields(AgentData& options, StoredFields fields);

// Runs a dialog or sheet on the stored values, and stores them again when it ends with IDOK.
bool EditFields(auto& window, AgentData& options, StoredFields fields) {
    LoadFields(options, fields);
    if (window.DoModal() != IDOK) return false;
    StoreFields(options, fields);
    return true;
}

void LoadFilters(const AgentData& options, CDTFilterList& list);
void StoreFilters(AgentData& options, const CDTFilterList& list);
