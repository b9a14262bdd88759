/*
 * Runs a property page on which filter rules are listed, loaded into work fields, edited and
 * stored back. The page works on m_rules, a copy taken in OnInitDialog and handed to the filter
 * list in OnOK. Selecting a row fills the fields from its rule; Add and Modify both go through
 * CommitWorkFields, which reads, validates and stores the entry and then redraws the list. m_kind
 * holds the kind of value being edited and decides which fields are shown, parsed and read.
 * Derived pages supply the choices and the hint, and decide how an entry changes the rules.
 */
#include "DT/options/filters/FilterPageBase.h"

#include <algorithm>
#include <cstring>

#include "DT/common/filters/FilterSize.h"
#include "DT/common/filters/FilterText.h"
#include "DT/options/JobWindowContext.h"
#include "DT/options/PageControls.h"
#include "DT/options/filters/FilterPageIds.h"
#include "DT/platform/Console.h"
#include "DT/platform/NumericEdit.h"
#include "framework/App.h"
#include "framework/Dpi.h"
#include "framework/Resources.h"
#include "framework/Time.h"

namespace {

// The values are the list's column indexes, and the last one is the number of columns, so a new
// column goes before it.
enum Column : int { kConditionColumn, kVariableColumn, kValueColumn, kColumnCount };

constexpr int kConditionColumnWidth = 72;
constexpr int kValueColumnWidth = 230;
constexpr int kMaxPatternText = 259;
constexpr int kMaxPeriod = 9999;
constexpr UINT kHelpTopic = 44;

// Each value control is shown for one or two kinds of variable.
struct WorkField {
    int id;
    FilterKind kind;
    // Defaults to the first kind, so a control for a single kind needs only one in the table.
    FilterKind otherKind = kind;

    bool Serves(FilterKind wanted) const { return wanted == kind || wanted == otherKind; }
};

// SetControls shows or hides every control named here. A new value control has to be added, or it
// will not follow the chosen variable.
constexpr WorkField kWorkFields[] = {
    {IDC_FILTER_PATTERN, FilterKind::Pattern},
    {IDC_FILTER_ATTRIBUTES, FilterKind::Attribute},
    {IDC_FILTER_FIRST_DATE, FilterKind::Date, FilterKind::DatePair},
    {IDC_FILTER_SECOND_DATE, FilterKind::DatePair},
    {IDC_FILTER_DATE_NOTE, FilterKind::DatePair},
    {IDC_FILTER_AND, FilterKind::DatePair, FilterKind::SizePair},
    {IDC_FILTER_PERIOD, FilterKind::Period},
    {IDC_FILTER_PERIOD_UNIT, FilterKind::Period},
    {IDC_FILTER_FIRST_SIZE, FilterKind::Size, FilterKind::SizePair},
    {IDC_FILTER_FIRST_UNIT, FilterKind::Size, FilterKind::SizePair},
    {IDC_FILTER_SECOND_SIZE, FilterKind::SizePair},
    {IDC_FILTER_SECOND_UNIT, FilterKind::SizePair},
};

// The search result is dereferenced unchecked, so the kind must occur in the table; Unknown does
// not. Where several rows serve a kind, the earliest wins: Period gives the number, not its unit.
int FirstWorkFieldOf(FilterKind kind) {
    return std::ranges::find_if(kWorkFields, [kind](const WorkField& field) { return field.Serves(kind); })->id;
}

void AddChoice(CComboBox& combo, const CString& name, int id) {
    // The id is attached at the index AddString returns, so it stays with its name even if the
    // combo box sorts.
    combo.SetItemData(combo.AddString(name), id);
}

std::optional<int> ChosenId(const CComboBox& combo) {
    const int index = combo.GetCurSel();
    if (index == CB_ERR) return std::nullopt;
    return static_cast<int>(combo.GetItemData(index));
}

// An id that is not offered leaves no selection.
void ChooseId(CComboBox& combo, int id) {
    // Searches from the end; when nothing matches, or the box is empty, the index runs down to -1,
    // which clears the selection.
    int index = combo.GetCount() - 1;
    while (index >= 0 && static_cast<int>(combo.GetItemData(index)) != id) --index;
    combo.SetCurSel(index);
}

void ShowDate(CVHDate& control, DWORD time) {
    const CTime date(time);
    control.SetDate(&date);
}

// The start of the chosen day, so that two equal dates are equal times.
std::optional<DWORD> ReadDate(const CVHDate& control) {
    const CTime now = CTime::GetCurrentTime();
    CTime date(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
    // The empty result becomes the invalid date message of WorkFieldValidate.
    if (!control.GetDate(&date)) return std::nullopt;
    return date.GetTime();
}

CString TextOf(const CWnd& page, int id) {
    CString text;
    page.GetDlgItemText(id, text);
    return text;
}

// An emptied field is set to "0" first, so that DDX_Text finds a number to parse.
void DDX_Size(CDataExchange* dx, int id, double& size) {
    if (!HasText(*dx->m_pDlgWnd, id)) dx->m_pDlgWnd->SetDlgItemText(id, "0");
    DDX_Text(dx, id, size);
}

const char* AttributeLetters(ServerType server, const CWnd* jobWindow) {
    if (server == ServerType::NetWare) return "HSARMC";
    // A null window or one of another class gives a null pointer here and counts as DType::None.
    const auto* const job = dynamic_cast<const JobWindowContext*>(jobWindow);
    const DType kind = job ? job->GetWindowKind() : DType::None;
    // "O" is offered only if the setting is 1 and the window is neither a copy nor a compare
    // window. The string also sets the length limit of the edit, here 4 or 5.
    return kind == DType::Copy || kind == DType::Compare || KSData.m_offlineAttribute != 1 ? "HSAR" : "HSARO";
}

}  // namespace

// The list's id comes from the layout, so both possible ids lead to the same handler.
BEGIN_MESSAGE_MAP(FilterPageBase, CDTPage)
    ON_WM_CREATE()
    ON_LBN_SELCHANGE(IDC_FILTER_RULES, &FilterPageBase::OnCLSelChange)
    ON_LBN_SELCHANGE(IDC_FILTER_GROOM_RULES, &FilterPageBase::OnCLSelChange)
    ON_CBN_SELCHANGE(IDC_FILTER_VARIABLE, &FilterPageBase::OnSelchangeDtFilterVariable)
    ON_BN_CLICKED(IDC_FILTER_ADD, &FilterPageBase::OnClickedAdd)
    ON_BN_CLICKED(IDC_FILTER_MODIFY, &FilterPageBase::OnClickedModify)
    ON_BN_CLICKED(IDC_FILTER_DELETE, &FilterPageBase::OnClickedDelete)
    ON_COMMAND(IDC_FILTER_HELP, &FilterPageBase::OnHelp)
END_MESSAGE_MAP()

FilterPageBase::FilterPageBase(const Layout& layout, CWnd* jobWindow, CDTFilterList& filterList, ServerType server)
    : CDTPage(IDD_FILTER_PAGE, layout.captionId),
      m_layout(layout),
      m_jobWindow(jobWindow),
      m_filterList(filterList),
      m_server(server) {}

int FilterPageBase::OnCreate(CREATESTRUCT* create) {
    if (CDTPage::OnCreate(create) == -1) return -1;
    // Created with an empty rectangle; SetupColList later puts it in place of the placeholder.
    // Returning -1 makes the creation of the page fail.
    return m_list.Create(kColumnCount, WS_VISIBLE, CRect(), this, m_layout.listId, CLS_STANDARD) ? 0 : -1;
}

void FilterPageBase::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_FILTER_CONDITION, m_condition);
    DDX_Control(dx, IDC_FILTER_VARIABLE, m_variable);
    DDX_Control(dx, IDC_FILTER_PERIOD_UNIT, m_periodUnit);
    DDX_Control(dx, IDC_FILTER_FIRST_UNIT, m_firstUnit);
    DDX_Control(dx, IDC_FILTER_SECOND_UNIT, m_secondUnit);
    DDX_Control(dx, IDC_FILTER_ATTRIBUTES, m_attributes);
    DDX_Control(dx, IDC_FILTER_FIRST_DATE, m_firstDate);
    DDX_Control(dx, IDC_FILTER_SECOND_DATE, m_secondDate);

    // A size that is not shown could not be corrected, and one that is shown stays as it was typed.
    if (!dx->m_bSaveAndValidate) return;
    // Only the sizes in use are parsed, so the other members may hold old values. That does no
    // harm, because the validation looks only at fields of the entry's kind.
    if (m_kind == FilterKind::Size || m_kind == FilterKind::SizePair) DDX_Size(dx, IDC_FILTER_FIRST_SIZE, m_firstSize);
    if (m_kind == FilterKind::SizePair) DDX_Size(dx, IDC_FILTER_SECOND_SIZE, m_secondSize);
}

// The base call comes first because its data exchange binds the control members that are filled
// next. The fields are then set for the selected variable before any rule is loaded: with an empty
// list OnCLSelChange loads nothing, and m_kind would otherwise not be set here.
BOOL FilterPageBase::OnInitDialog() {
    CDTPage::OnInitDialog();
    InitWorkFields();
    InitAttributeEdit();
    OnSelchangeDtFilterVariable();

    m_rules = m_filterList.GetRules();
    SetupColList();
    ShowRules(0);
    OnCLSelChange();
    return TRUE;
}

void FilterPageBase::InitWorkFields() {
    for (const int id : Conditions()) AddChoice(m_condition, m_filterList.GetCondString(id), id);
    for (const int id : Variables()) AddChoice(m_variable, m_filterList.GetVarString(id), id);
    for (const int unit : {kPeriodDays, kPeriodMonths, kPeriodYears})
        AddChoice(m_periodUnit, PeriodUnitName(unit), unit);
    for (const int unit : {kSizeBytes, kSizeKilobytes, kSizeMegabytes, kSizeGigabytes}) {
        AddChoice(m_firstUnit, SizeUnitName(unit), unit);
        AddChoice(m_secondUnit, SizeUnitName(unit), unit);
    }
    for (CComboBox* combo : {&m_condition, &m_variable, &m_periodUnit, &m_firstUnit, &m_secondUnit})
        combo->SetCurSel(0);

    // The limit applies to typing and pasting, not to text set by the program, so a longer stored
    // pattern is still shown in full.
    SendDlgItemMessage(IDC_FILTER_PATTERN, EM_LIMITTEXT, kMaxPatternText);
    SetNumericRange(*this, IDC_FILTER_PERIOD, 1, kMaxPeriod);
    SendDlgItemMessage(IDC_FILTER_PERIOD, NEM_SETVALUE, 1);
    for (const int id : {IDC_FILTER_FIRST_SIZE, IDC_FILTER_SECOND_SIZE}) SetDlgItemText(id, "0");

    const CTime today = CTime::GetCurrentTime();
    m_firstDate.SetDate(&today);
    m_secondDate.SetDate(&today);
}

void FilterPageBase::InitAttributeEdit() {
    const char* const letters = AttributeLetters(m_server, m_jobWindow);
    m_attributes.AttachDropButton();
    // One place for each permitted letter, so "HSARMC" allows six.
    m_attributes.LimitText(static_cast<int>(std::strlen(letters)));
    m_attributes.SetOnlyValidChar(letters, FALSE);
    m_attributes.SetUpperCase(TRUE);
}

void FilterPageBase::SetupColList() {
    m_list.ReplacePlaceholder(IDC_FILTER_PLACEHOLDER);
    m_list.SetColHeaderText(kConditionColumn, LoadText(IDS_FILTER_COLUMN_CONDITION));
    m_list.SetColHeaderText(kVariableColumn, LoadText(IDS_FILTER_COLUMN_VARIABLE));
    m_list.SetColHeaderText(kValueColumn, LoadText(IDS_FILTER_COLUMN_VALUE));
    const int dpi = DpiOf(m_hWnd);
    m_list.SetColWidth(kConditionColumn, ScaleForDpi(kConditionColumnWidth, dpi));
    m_list.SetColWidth(kVariableColumn, ScaleForDpi(m_layout.variableColumnWidth, dpi));
    m_list.SetColWidth(kValueColumn, ScaleForDpi(kValueColumnWidth, dpi));
}

void FilterPageBase::AddFilterRow(const FilterRule& rule) {
    // A negative row means that the insertion failed, and there is nothing to fill.
    if (const int row = m_list.InsertRow(-1); row >= 0) UpdateFilterRow(row, rule);
}

void FilterPageBase::UpdateFilterRow(int row, const FilterRule& rule) {
    m_list.SetData(row, kConditionColumn, m_filterList.GetCondString(rule.m_nCondition));
    m_list.SetData(row, kVariableColumn, m_filterList.GetVarString(rule.m_nVariable));
    m_list.SetData(row, kValueColumn, rule.m_strText);
}

// Rewrites the rows in place, which keeps the list scrolled as it is.
void FilterPageBase::ShowRules(int selectedRow) {
    // Surplus rows are removed at the first index past the rules: with five rows and three rules,
    // row 3 is deleted twice. Missing rows are appended in the loop below.
    const int count = std::ssize(m_rules);
    while (m_list.GetCount() > count) m_list.DeleteRow(count);
    for (int row = 0; row < count; ++row) {
        if (row < m_list.GetCount()) {
            UpdateFilterRow(row, m_rules[row]);
        } else {
            AddFilterRow(m_rules[row]);
        }
    }
    m_list.SetCurSel(selectedRow);
    // The selection is read back because the requested row may not exist, for example row 0 of an
    // empty list or the row after the last one was deleted.
    EnableDlgItems({IDC_FILTER_MODIFY, IDC_FILTER_DELETE}, m_list.GetCurSel() >= 0);
}

// An unknown variable only clears the hint. The fields and m_kind stay as they were, so m_kind is
// never set to Unknown here.
void FilterPageBase::SetControls(int variable) {
    const FilterKind kind = FilterKindOf(variable);
    SetDlgItemText(IDC_FILTER_HINT, kind == FilterKind::Unknown ? CString() : HintOf(variable));
    if (kind == FilterKind::Unknown) return;

    m_kind = kind;
    for (const WorkField& field : kWorkFields) {
        ShowDlgItems({field.id}, field.Serves(kind));
    }
}

void FilterPageBase::ListToWorkFieldUpdate(const FilterRule& rule) {
    ChooseId(m_condition, rule.m_nCondition);
    ChooseId(m_variable, rule.m_nVariable);
    // The rule may be shown in the fields of another variable, so this result, not the rule's own
    // variable, selects the controls. Setting the combo box from code sends no change
    // notification, hence the direct call of SetControls.
    const int variable = WorkFieldsOf(rule.m_nVariable);
    SetControls(variable);

    switch (FilterKindOf(variable)) {
        case FilterKind::Pattern: SetDlgItemText(IDC_FILTER_PATTERN, rule.m_strText); break;
        case FilterKind::Attribute: m_attributes.SetWindowText(rule.m_strText); break;
        // A pair sets its second value and falls through to share the code for the first. The size
        // pair below does the same.
        case FilterKind::DatePair: ShowDate(m_secondDate, rule.m_dwValue2); [[fallthrough]];
        case FilterKind::Date: ShowDate(m_firstDate, rule.m_dwValue1); break;
        case FilterKind::Period:
            SendDlgItemMessage(IDC_FILTER_PERIOD, NEM_SETVALUE, rule.m_nCount);
            ChooseId(m_periodUnit, rule.m_nUnit);
            break;
        case FilterKind::SizePair:
            SetDlgItemText(IDC_FILTER_SECOND_SIZE, SecondSizeNumber(rule.m_strText));
            ChooseId(m_secondUnit, HIWORD(rule.m_nUnit));
            [[fallthrough]];
        case FilterKind::Size:
            // The number comes from the rule's text rather than its byte count, so that it returns
            // as it was entered, such as "1.50".
            SetDlgItemText(IDC_FILTER_FIRST_SIZE, FirstSizeNumber(rule.m_strText));
            // The low word is the first unit of a pair, and for a single size the unit itself.
            ChooseId(m_firstUnit, LOWORD(rule.m_nUnit));
            break;
        case FilterKind::Unknown: break;
    }
}

// Call it after UpdateData(TRUE), which parses the sizes into their members. The raw text goes
// along because CheckSize looks for an exponent in it and the rule keeps its digits.
FilterEntry FilterPageBase::ReadWorkFields() {
    return {
        .condition = ChosenId(m_condition),
        .variable = ChosenId(m_variable),
        .text = TextOf(*this, m_kind == FilterKind::Attribute ? IDC_FILTER_ATTRIBUTES : IDC_FILTER_PATTERN),
        .firstDate = ReadDate(m_firstDate),
        .secondDate = ReadDate(m_secondDate),
        .periodCount = static_cast<int>(SendDlgItemMessage(IDC_FILTER_PERIOD, NEM_GETVALUE)),
        .periodUnit = ChosenId(m_periodUnit).value_or(kPeriodYears),
        .firstSize = {TextOf(*this, IDC_FILTER_FIRST_SIZE), m_firstSize, ChosenId(m_firstUnit).value_or(kSizeBytes)},
        .secondSize = {TextOf(*this, IDC_FILTER_SECOND_SIZE), m_secondSize,
                       ChosenId(m_secondUnit).value_or(kSizeBytes)},
    };
}

// Without a row the entry is added, otherwise it replaces that row. Each step relies on the one
// before: parsing fills the sizes, validation makes the entry fit to become a rule, and only then
// is m_rules touched. On false the page keeps its rules and the typed values.
bool FilterPageBase::CommitWorkFields(std::optional<size_t> row) {
    if (!UpdateData(TRUE)) return false;
    const FilterEntry entry = ReadWorkFields();
    if (const std::optional<FilterFault> fault = WorkFieldValidate(entry)) {
        RefuseValue(*this, fault->controlId, fault->messageId);
        return false;
    }
    if (!WorkFieldToListUpdate(m_rules, row, entry)) {
        AfxMessageBox(IDS_FILTER_DUPLICATE, MB_OK);
        GetDlgItem(FirstWorkFieldOf(m_kind))->SetFocus();
        return false;
    }
    // Keeps the current selection, so an added rule is not selected by this.
    ShowRules(m_list.GetCurSel());
    return true;
}

void FilterPageBase::OnCLSelChange() {
    const int row = m_list.GetCurSel();
    EnableDlgItems({IDC_FILTER_MODIFY, IDC_FILTER_DELETE}, row >= 0);
    if (row >= 0) ListToWorkFieldUpdate(m_rules[row]);
}

void FilterPageBase::OnSelchangeDtFilterVariable() {
    if (const std::optional<int> variable = ChosenId(m_variable)) SetControls(*variable);
}

void FilterPageBase::OnClickedAdd() {
    // After a successful addition the pattern is cleared for the next one; values of other kinds
    // stay, as does a pattern that was refused.
    if (CommitWorkFields(std::nullopt) && m_kind == FilterKind::Pattern) SetDlgItemText(IDC_FILTER_PATTERN, "");
}

void FilterPageBase::OnClickedModify() {
    if (const int row = m_list.GetCurSel(); row >= 0) CommitWorkFields(row);
}

void FilterPageBase::OnClickedDelete() {
    const int row = m_list.GetCurSel();
    if (row < 0) return;
    m_rules.erase(m_rules.begin() + row);
    // After the erase, equality means that the last row went. Focus has to move before ShowRules,
    // as a disabled button would keep it and leave the keyboard without a target.
    if (row == std::ssize(m_rules)) m_condition.SetFocus();  // the button is about to be disabled
    // The same index now names the following rule: deleting row 1 of three selects the former row
    // 2. OnCLSelChange then loads it into the fields.
    ShowRules(row);
    OnCLSelChange();
}

void FilterPageBase::OnOK() {
    // The edits reach the filter list here, so leaving the page by Cancel drops them with m_rules.
    m_filterList.SetRules(m_rules);
    CDTPage::OnOK();
}

void FilterPageBase::OnHelp() {
    ShowHelp(kHelpTopic);
}
