#pragma once

#include <optional>
#include <vector>

#include "DT/common/DialogBase.h"
#include "DT/common/filters/FilterList.h"
#include "DT/options/filters/AttributeEdit.h"
#include "DT/options/filters/FilterEntry.h"
#include "DT/platform/ColList.h"
#include "DT/platform/DateTimeControls.h"
#include "framework/controls/ComboBox.h"

// What the file filter page and the grooming filter page share: a list of rules, and the work fields in which one
// rule is composed. The page works on a copy of the rules and writes the job's list only on OK.
class DT_API FilterPageBase : public CDTPage {
protected:
    struct Layout {
        UINT captionId;  // 0 for the template's
        UINT listId;
        int variableColumnWidth;
    };

    FilterPageBase(const Layout& layout, CWnd* jobWindow, CDTFilterList& filterList, ServerType server);

    // What the two combo boxes offer, in order.
    virtual std::vector<int> Conditions() const = 0;
    virtual std::vector<int> Variables() const = 0;
    virtual CString HintOf(int variable) const = 0;
    // The variable whose work fields show a rule of this variable.
    virtual int WorkFieldsOf(int variable) const { return variable; }
    // Writes a valid entry into a row, or after the last one. False when it duplicates another rule.
    virtual bool WorkFieldToListUpdate(std::vector<FilterRule>& rules, std::optional<size_t> row,
                                       const FilterEntry& entry) const = 0;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnHelp();

    const CDTFilterList& FilterList() const { return m_filterList; }
    ServerType Server() const { return m_server; }

    DECLARE_MESSAGE_MAP()

private:
    int OnCreate(CREATESTRUCT* create);
    void InitWorkFields();
    void InitAttributeEdit();
    void SetupColList();
    void AddFilterRow(const FilterRule& rule);
    void UpdateFilterRow(int row, const FilterRule& rule);
    void ShowRules(int selectedRow);

    void SetControls(int variable);
    void ListToWorkFieldUpdate(const FilterRule& rule);
    FilterEntry ReadWorkFields();
    bool CommitWorkFields(std::optional<size_t> row);

    void OnCLSelChange();
    void OnSelchangeDtFilterVariable();
    void OnClickedAdd();
    void OnClickedModify();
    void OnClickedDelete();

    Layout m_layout;
    CWnd* m_jobWindow;
    CDTFilterList& m_filterList;
    ServerType m_server;
    std::vector<FilterRule> m_rules;  // one for each row of m_list
    FilterKind m_kind = FilterKind::Unknown;
    double m_firstSize = 0;
    double m_secondSize = 0;

    CColList m_list;
    CComboBox m_condition;
    CComboBox m_variable;
    CComboBox m_periodUnit;
    CComboBox m_firstUnit;
    CComboBox m_secondUnit;
    CDTAttribEdit m_attributes;
    CVHDate m_firstDate;
    CVHDate m_secondDate;
};
