#include "DT/common/SharedIds.h"
#include "DT/options/filters/FilterPage.h"
#include "DT/options/filters/FilterPageIds.h"
#include "DT/options/filters/FilterSheet.h"
#include "DT/options/filters/GroomFilterPage.h"
#include "DT/options/filters/SqlSessionFilterPage.h"
#include "DT/platform/Tools.h"
#include "framework/Dpi.h"
#include "host/Host.h"
#include "tests/support/Gallery.h"

namespace {

using Texts = std::vector<std::string>;

Texts TextsOf(const std::vector<FilterRule>& rules) {
    Texts texts;
    for (const FilterRule& rule : rules) texts.push_back(rule.m_strText.Str());
    return texts;
}

SizeEntry Size(const char* text, int unit) {
    return {text, std::atof(text), unit};
}

FilterEntry SizeRule(const SizeEntry& first, const std::optional<SizeEntry>& second = std::nullopt) {
    FilterEntry entry;
    entry.condition = 1;
    entry.variable = second ? 18 : 15;
    entry.firstSize = first;
    entry.secondSize = second.value_or(SizeEntry{});
    return entry;
}

void SelectRule(ui::Window sheet, int listId, int row) {
    const ui::Window list = sheet.Item(listId).As<CColList>().GetListBox();
    const int height = SendMessage(list.Handle(), LB_GETITEMHEIGHT, 0, 0);
    list.ClickAt({10, row * height + height / 2});
}

ui::Window OpenAttributePopup(ui::Window sheet) {
    sheet.Item(IDC_FILTER_ATTRIBUTES).As<CDTAttribEdit>().ShowAttribPopup();
    return GetFocus();
}

TEST(FilterEntry, VariablesDependOnTheServer) {
    EXPECT_EQ(OfferedVariables(ServerType::Windows, false).size(), 19u);
    EXPECT_EQ(OfferedVariables(ServerType::Windows, false).back(), 18);
    EXPECT_EQ(OfferedVariables(ServerType::NetWare, false),
              (std::vector{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 19}));
    EXPECT_EQ(OfferedVariables(ServerType::Unix, false), (std::vector{0, 1, 3, 4, 5, 6, 11, 12, 13, 14}));
    EXPECT_EQ(OfferedVariables(ServerType::NetWare, true), std::vector{0});
}

TEST(FilterEntry, SizesAreCheckedAndTidied) {
    const std::pair<FilterEntry, UINT> cases[] = {
        {SizeRule(Size("-1", 1)), 3859},
        {SizeRule(Size("1.5", 0)), 3860},
        {SizeRule(Size("1e3", 0)), 3862},
        {SizeRule(Size("1024", 1)), 3861},
        {SizeRule(Size("1024", 3)), 3877},
        {SizeRule(Size("99999999999999999999", 0)), IDS_FILTER_SIZE_TOO_MANY_BYTES},
        {SizeRule(Size("1023.9", 3)), 0},
        {SizeRule(Size("1.5", 0), Size("-1", 0)), 3859},
        {SizeRule(Size("1", 0), Size("1024", 3)), 3861},
        {SizeRule(Size("1", 0), Size("2.5", 0)), 3860},
        {SizeRule(Size("2", 2), Size("1000", 1)), 3854},
        {SizeRule(Size("8589934591", 0), Size("5", 3)), 3854},
        {SizeRule(Size("1", 1), Size("1024", 0)), 0},
        {SizeRule(Size("0", 0), Size("0.5", 1)), 0},
    };
    for (const auto& [entry, message] : cases) {
        EXPECT_EQ(WorkFieldValidate(entry).value_or(FilterFault{}).messageId, message) << entry.firstSize.text.Str();
    }
    EXPECT_TRUE(MakeFilterRule(SizeRule(Size(" .5", 1), Size("007.50", 3))) ==
                FilterRule(1, 18, "0.5 KB ; 7.50 GB", 0, 1, 0, 0x30001, 512, 3758096385));
    EXPECT_EQ(MakeFilterRule(SizeRule(Size("000", 1))).m_strText, "0 KB");
    // The page reads the second number back from a rule's text, which a stored filter may hold without the first.
    EXPECT_EQ(SecondSizeNumber(";2 MB"), "2");
}

TEST(FilterEntry, DuplicatesAreWholeValuesOfTheSameKindOfRule) {
    const struct {
        FilterRule existing, added;
        bool accepted;
    } cases[] = {
        {{1, 0, "*.docx"}, {1, 0, "*.doc"}, true},   {{1, 0, "*.doc;*.txt"}, {1, 0, "*.doc"}, false},
        {{1, 0, "*.doc"}, {1, 0, "a;*.doc"}, false}, {{1, 0, "a;"}, {1, 0, ";b"}, true},
        {{0, 0, "*.doc"}, {1, 0, "*.doc"}, true},    {{1, 1, "*.doc"}, {1, 0, "*.doc"}, true},
        {{1, 2, "HS"}, {1, 2, "SH"}, false},         {{1, 2, "HSA"}, {1, 2, "HS"}, true},
        {{1, 6, "11 Days"}, {1, 6, "1 Days"}, true}, {{1, 6, "1 Days"}, {1, 6, "1 Days"}, false},
    };
    for (const auto& [existing, added, accepted] : cases) {
        std::vector rules{existing};
        EXPECT_EQ(PlaceFilterRule(rules, std::nullopt, added, ServerType::Windows), accepted) << added.m_strText.Str();
        EXPECT_EQ(rules.size(), accepted ? 2u : 1u);
    }
}

TEST(FilterEntry, NetWareGetsOnePatternInEachRule) {
    const struct {
        std::optional<size_t> row;
        const char* text;
        Texts rules;
    } cases[] = {
        {std::nullopt, " c;;d ", {"a", "b", "c", "d"}},
        {0, "c;d", {"c", "b", "d"}},
        {0, ";c", {"b", "c"}},
        {std::nullopt, ";", {"a", "b"}},
        {std::nullopt, "b;c", {"a", "b"}},
        {0, ";b;c", {"a", "b"}},
    };
    for (const auto& [row, text, expected] : cases) {
        std::vector<FilterRule> rules = {{1, 0, "a"}, {1, 0, "b"}};
        PlaceFilterRule(rules, row, {1, 0, text}, ServerType::NetWare);
        EXPECT_EQ(TextsOf(rules), expected) << text;
    }
}

TEST(FilterPage, ComposesEachKindOfRule) {
    CDTFilterList list;
    CDTFilterDlg page(nullptr, list, ServerType::Windows);
    ui::RunPage(page, [](ui::Window sheet) {
        EXPECT_EQ(sheet.Item(IDC_FILTER_RULES).Headings(), (Texts{"Condition", "Filter by", "Value"}));
        ui::ExpectMessage(IDS_FILTER_NO_PATTERN);
        sheet.Click(IDC_FILTER_ADD);
        sheet.Type(IDC_FILTER_PATTERN, "a***;  b");
        sheet.Click(IDC_FILTER_ADD);
        EXPECT_EQ(sheet.Text(IDC_FILTER_PATTERN), "");
        sheet.Type(IDC_FILTER_PATTERN, "b");
        ui::ExpectMessage(IDS_FILTER_DUPLICATE);
        sheet.Click(IDC_FILTER_ADD);

        sheet.Select(IDC_FILTER_CONDITION, "Exclude");
        sheet.Select(IDC_FILTER_VARIABLE, "File attributes");
        sheet.Type(IDC_FILTER_ATTRIBUTES, "hmo");
        sheet.Click(IDC_FILTER_ADD);

        sheet.Select(IDC_FILTER_VARIABLE, "File created within");
        sheet.Type(IDC_FILTER_PERIOD, "6");
        sheet.Select(IDC_FILTER_PERIOD_UNIT, "Months");
        sheet.Click(IDC_FILTER_ADD);

        sheet.Select(IDC_FILTER_VARIABLE, "File size greater than");
        sheet.Type(IDC_FILTER_FIRST_SIZE, "big");
        ui::ExpectMessage(AFX_IDP_PARSE_REAL);
        sheet.Click(IDC_FILTER_ADD);
        sheet.Type(IDC_FILTER_FIRST_SIZE, "1.5");
        sheet.Select(IDC_FILTER_FIRST_UNIT, "KB");
        sheet.Click(IDC_FILTER_ADD);

        sheet.Select(IDC_FILTER_VARIABLE, "File modified between");
        ui::ExpectMessage(IDS_FILTER_DATE_ORDER);
        sheet.Click(IDC_FILTER_ADD);
        const CTime earlier(2020, 3, 4, 15, 0, 0);
        sheet.Item(IDC_FILTER_FIRST_DATE).As<CVHDate>().SetDate(&earlier);
        sheet.Click(IDC_FILTER_ADD);
        sheet.Click(IDOK);
    });
    std::vector<FilterRule> rules = list.GetRules();
    ASSERT_EQ(rules.size(), 5u);
    EXPECT_EQ(rules.back().m_dwValue1, static_cast<DWORD>(CTime(2020, 3, 4, 0, 0, 0).GetTime()));
    rules.pop_back();
    const std::vector<FilterRule> expected = {
        {1, 0, "a*;b"}, {0, 2, "HO"}, {0, 10, "6 Months", 0, 0, 6, 1}, {0, 16, "1.5 KB", 0, 0, 0, 1, 1536}};
    EXPECT_EQ(TextsOf(rules), TextsOf(expected));
    EXPECT_TRUE(rules == expected);
}

TEST(FilterPage, EditsLoadedRulesAndWritesThemOnOkOnly) {
    const std::vector<FilterRule> loaded = {
        {1, 30, "77", 77}, {0, 18, "1 KB ; 2.5 MB", 0, 0, 0, 0x20001, 1024, 2621440}, {1, 0, "*.tmp"}};
    CDTFilterList list;
    list.SetRules(loaded);
    for (const int button : {IDCANCEL, IDOK}) {
        EXPECT_TRUE(list.GetRules() == loaded);
        CDTFilterDlg page(nullptr, list, ServerType::Windows);
        ui::RunPage(page, [button](ui::Window sheet) {
            SelectRule(sheet, IDC_FILTER_RULES, 1);
            EXPECT_EQ(sheet.Text(IDC_FILTER_SECOND_SIZE), "2.5");
            sheet.Type(IDC_FILTER_FIRST_SIZE, "2");
            sheet.Click(IDC_FILTER_MODIFY);
            SelectRule(sheet, IDC_FILTER_RULES, 2);
            sheet.Click(IDC_FILTER_DELETE);
            EXPECT_FALSE(sheet.IsEnabled(IDC_FILTER_MODIFY));
            sheet.Click(button);
        });
    }
    const std::vector<FilterRule> expected = {loaded[0], {0, 18, "2 KB ; 2.5 MB", 0, 0, 0, 0x20001, 2048, 2621440}};
    EXPECT_TRUE(list.GetRules() == expected);
}

TEST(FilterPage, AChosenDateRuleShowsItsDaysAndKeepsThemThroughAModify) {
    const auto day = [](int year, int month, int date) {
        return static_cast<DWORD>(CTime(year, month, date, 0, 0, 0).GetTime());
    };
    const std::vector<FilterRule> loaded = {{1, kFilterModifiedBetween, "", day(2021, 5, 6), day(2022, 7, 8)}};
    CDTFilterList list;
    list.SetRules(loaded);
    CDTFilterDlg page(nullptr, list, ServerType::Windows);
    ui::RunPage(page, [&](ui::Window sheet) {
        SelectRule(sheet, IDC_FILTER_RULES, 0);
        for (const auto& [id, shown] :
             {std::pair{IDC_FILTER_FIRST_DATE, day(2021, 5, 6)}, {IDC_FILTER_SECOND_DATE, day(2022, 7, 8)}}) {
            CTime date;
            ASSERT_TRUE(sheet.Item(id).As<CVHDate>().GetDate(&date));
            EXPECT_EQ(CTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0).GetTime(), shown) << id;
        }
        sheet.Click(IDC_FILTER_MODIFY);
        sheet.Click(IDOK);
    });
    const std::vector<FilterRule> rules = list.GetRules();
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(std::pair(rules[0].m_dwValue1, rules[0].m_dwValue2), std::pair(day(2021, 5, 6), day(2022, 7, 8)));
}

TEST(FilterPage, TheAttributePopupRebuildsTheLetters) {
    CDTFilterList list;
    CDTFilterDlg page(nullptr, list, ServerType::NetWare);
    ui::RunPage(page, [](ui::Window sheet) {
        sheet.Select(IDC_FILTER_VARIABLE, "File attributes");
        sheet.Type(IDC_FILTER_ATTRIBUTES, "RAH");
        // The drop button takes the end of the edit's room, a gap beyond the edit.
        const HWND attributes = sheet.Item(IDC_FILTER_ATTRIBUTES).Handle();
        HWND button = ::GetWindow(attributes, GW_HWNDFIRST);
        while (button &&
               (::GetDlgCtrlID(button) != 0 || (::GetWindowLong(button, GWL_STYLE) & BS_TYPEMASK) != BS_OWNERDRAW))
            button = ::GetWindow(button, GW_HWNDNEXT);
        ASSERT_NE(button, nullptr);
        CRect field;
        CRect drop;
        ::GetWindowRect(attributes, &field);
        ::GetWindowRect(button, &drop);
        EXPECT_EQ(std::pair(drop.left, drop.top), std::pair(field.right + ScaleForDpi(5, attributes), field.top));
        ui::Window popup = OpenAttributePopup(sheet);
        EXPECT_FALSE(popup.IsEnabled(IDC_ATTRIBUTE_OFFLINE));
        // It opens below the edit, on its last line, at its left.
        const HWND edit = sheet.Item(IDC_FILTER_ATTRIBUTES).Handle();
        CRect text;
        ::GetClientRect(edit, &text);
        ::MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&text), 2);
        CRect place;
        ::GetWindowRect(popup.Handle(), &place);
        EXPECT_EQ(place.TopLeft(), CPoint(text.left, text.bottom - 1));
        for (const char key : {'O', 'M'}) SendMessage(popup.Handle(), WM_SYSKEYDOWN, key, KF_ALTDOWN << 16);
        popup.Press(VK_ESCAPE);
        EXPECT_EQ(sheet.Text(IDC_FILTER_ATTRIBUTES), "HARM");

        // While it is open it holds the mouse, so that a click outside it comes to it, and only closes it.
        popup = OpenAttributePopup(sheet);
        EXPECT_EQ(::GetCapture(), popup.Handle());
        SendMessage(popup.Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(20, 12));
        EXPECT_TRUE(IsWindowVisible(popup.Handle()));
        SendMessage(popup.Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(-20, 12));
        EXPECT_FALSE(IsWindowVisible(popup.Handle()));
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(sheet.Text(IDC_FILTER_ATTRIBUTES), "ARM");
        EXPECT_TRUE(sheet.HasFocus(IDC_FILTER_ATTRIBUTES));
    });
}

TEST(GroomFilterPage, TakesPatternsExactlyAsTyped) {
    CDTFilterList list;
    list.SetRules(std::array{FilterRule{1, 2, "HS"}});
    CDTGroomFilterDlg page(nullptr, list, ServerType::NetWare);
    ui::RunPage(page, [](ui::Window sheet) {
        EXPECT_EQ(sheet.Text(IDC_FILTER_PATTERN), "HS");
        EXPECT_EQ(sheet.Selection(IDC_FILTER_VARIABLE), -1);
        for (const int variable : {0, 1, 1}) {
            sheet.Select(IDC_FILTER_VARIABLE, variable);
            EXPECT_EQ(sheet.Text(IDC_FILTER_HINT).find('%'), std::string::npos);
            sheet.Type(IDC_FILTER_PATTERN, "a**; b");
            sheet.Click(IDC_FILTER_ADD);
        }
        sheet.Click(IDOK);
    });
    const std::vector<FilterRule> expected = {{1, 2, "HS"}, {1, 0, "a**; b"}, {1, 1, "a**; b"}, {1, 1, "a**; b"}};
    EXPECT_TRUE(list.GetRules() == expected);
}

TEST(SqlSessionFilterPage, RemembersNewValuesInARingOfTen) {
    constexpr char kList[] = "SQLAgentFilterMRUList";
    for (const auto& [name, value] : {std::pair{"MachineName0", "MAPLE"},
                                      {"MachineName2", "AFTER A GAP"},
                                      {"InstanceName0", "Sales"},
                                      {"DataBaseName0", "orders2"}}) {
        VHToolSetConfigString(nullptr, "KSMgr", kList, name, value);
    }
    VHToolSetConfigDword(nullptr, "KSMgr", kList, "MachineNameIndex", 10);

    tag_SQLAGENTFLTER filter;
    CDTSQLAgentSessionFilterDlg page(nullptr, filter, ServerType::Windows);
    ui::RunPage(page, [](ui::Window sheet) {
        EXPECT_EQ(sheet.Choices(IDC_SQLFILTER_MACHINE), Texts{"MAPLE"});
        sheet.SetText(IDC_SQLFILTER_MACHINE, "HAZEL");
        sheet.SetText(IDC_SQLFILTER_INSTANCE, "SALES");
        sheet.Click(IDOK);
    });
    EXPECT_EQ(filter.machineName + "/" + filter.instanceName + "/" + filter.databaseName, "HAZEL/SALES/");
    char stored[32];
    EXPECT_STREQ(VHToolGetConfigString(nullptr, "KSMgr", kList, "MachineName0", "", stored), "HAZEL");
    for (const auto& [name, count] :
         {std::pair{"MachineNameIndex", 11u}, {"InstanceNameIndex", 0u}, {"DataBaseNameIndex", 0u}}) {
        EXPECT_EQ(VHToolGetConfigDword(nullptr, "KSMgr", kList, name, 0), count) << name;
    }
}

TEST(FilterSheet, HelpFollowsThePageAndLeavingTheSqlPageWritesIt) {
    CDTFilterList list;
    tag_SQLAGENTFLTER filter;
    CDTFilterDlg files(nullptr, list, ServerType::Windows);
    CDTSQLAgentSessionFilterDlg sessions(nullptr, filter, ServerType::Windows);
    CFilterPropertySheet filters(IDS_FILTER_CAPTION);
    filters.AddPage(&files);
    filters.AddPage(&sessions);
    ui::ExpectDialog(IDD_SQLFILTER_PAGE, [](ui::Window sheet) {
        sheet.SetText(IDC_SQLFILTER_DATABASE, "orders");
        sheet.Click(IDHELP);
        EXPECT_EQ(host::LastHelpRequest().value().data, 546u);
        sheet.ShowPage(IDD_FILTER_PAGE);
        sheet.Click(IDHELP);
        EXPECT_EQ(host::LastHelpRequest().value().data, 44u);
    });
    EXPECT_EQ(filters.DoModal(), IDCANCEL);
    EXPECT_EQ(filter.databaseName, "orders");
}

TEST(Gallery, Filters) {
    CDTFilterList list;
    list.SetRules(std::array{FilterRule{1, 0, "*.doc;*.xls"}, FilterRule{0, 1, "Temp*"}, FilterRule{0, 2, "HS"}});
    CDTFilterDlg files(nullptr, list, ServerType::Windows);
    ui::RunPage(files, [](ui::Window sheet) {
        for (const auto& [variable, name] :
             {std::pair{0, "Pattern"}, {5, "Dates"}, {14, "Period"}, {18, "Sizes"}, {2, "Attributes"}}) {
            sheet.Select(IDC_FILTER_VARIABLE, variable);
            gallery::Check(sheet, name);
        }
        const ui::Window popup = OpenAttributePopup(sheet);
        gallery::Check(popup, "AttributePopup");
        popup.Press(VK_RETURN);
    });
    CDTGroomFilterDlg grooming(nullptr, list, ServerType::NetWare);
    ui::RunPage(grooming, [&](ui::Window sheet) {
        gallery::Check(sheet, "Grooming");
        // The hints wrap at a width that grows with the display's density.
        ASSERT_NE(grooming.GetTipControl(), nullptr);
        EXPECT_EQ(::SendMessage(*grooming.GetTipControl(), TTM_GETMAXTIPWIDTH, 0, 0), ScaleForDpi(100, sheet.Handle()));
    });
    tag_SQLAGENTFLTER filter;
    CDTSQLAgentSessionFilterDlg sessions(nullptr, filter, ServerType::Windows);
    gallery::Show(sessions, "SqlSessions");
}

}  // namespace
