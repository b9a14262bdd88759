// The property page of device objects, shown on its own for the devices of ALDER.

#include <gtest/gtest.h>

#include "DT/devviews/html/DevicePropertyView.h"
#include "DT/devviews/providers/ProviderInterfaces.h"
#include "DT/platform/Console.h"
#include "DT/platform/DeviceIds.h"
#include "framework/html/HtmlNode.h"
#include "tests/support/Driver.h"
#include "tests/support/Sandbox.h"

namespace {

// No provider names an extended part yet, so this page names one of its own for every object.
class Page : public CDMPropView {
public:
    CString extended;

    // A path that differs from the last one, so that the page renders the object again.
    void Show(const CString& path) {
        NMOBJECTSELECTED packet{.name = "ALDER", .key = m_key, .path = path, .action = ObjectAction::Selected};
        RouteNotify(packet.hdr);
    }

    // The groups of ALDER in place of its devices, as a group tree of this page would have them.
    void ShowGroups() {
        m_key = {.kind = DM_PROVIDER_GROUPS,
                 .key = FormatString("ALDER %d %ld", static_cast<int>(ServerType::Windows), HandleToLong(m_hWnd))};
        Show("");
    }

    // What a tree reports when nothing in it is selected: an object that no provider serves.
    void ShowNothing() {
        NMOBJECTSELECTED packet{.action = ObjectAction::Selected};
        RouteNotify(packet.hdr);
    }

    // The path of the object whose name, and those of its parents, start with these.
    CString PathOf(std::initializer_list<const char*> names) {
        CString path;
        for (const char* name : names) {
            m_provider->SetKey(&path);
            DMCursor cursor = 0;
            DMProviderItem item;
            for (DWORD index = 0; m_provider->EnumChild(index, &item, &cursor) == S_OK; ++index) {
                if (item.text.Find(name) == 0) break;
            }
            path += "\\" + item.key.key;
        }
        return path;
    }

    const HtmlNode& Holder(const char* id) const { return *FindElement("DIV", id); }

private:
    CString GetDefaultExtended() override { return extended; }

    DMObjectKey m_key{.kind = DM_PROVIDER_DEVICES,
                      .key = FormatString("ALDER %d", static_cast<int>(ServerType::Windows))};
};

class DevicePage : public testing::Test {
protected:
    DevicePage() {
        EXPECT_TRUE(m_page->Create(nullptr, "", WS_VISIBLE, CRect{0, 0, 700, 500}, &m_parent, 1));
        m_page->OnInitialUpdate();
        m_page->Show("");
    }

    ui::HostWindow m_parent;
    Page* m_page = new Page;  // the view deletes itself with its window
};

TEST_F(DevicePage, ShowsTheExtendedPartThatItReadsAndFramesTheOthers) {
    const std::filesystem::path part = sandbox::WriteFile("part.html", R"(<b>Cleaning</b> due "soon")");
    const CString read = "file:\\\\" + CString{part.string().c_str()};
    const struct {
        CString url;
        std::wstring text;   // what the operator reads there
        std::wstring frame;  // the address of the frame that stands in its place
    } cases[] = {
        {read, LR"(Cleaning due "soon")", L""},
        {"res://ksres2.dll/NO_SUCH_PART", L"", L"res://ksres2.dll/NO_SUCH_PART"},
        {"file:\\\\C:\\no such folder\\part.html", L"", L"file:\\\\C:\\no such folder\\part.html"},
        {R"(http://server/part?"a"&b)", L"", LR"(http://server/part?"a"&b)"},
    };
    for (int index = 0; const auto& [url, text, frame] : cases) {
        m_page->extended = url;
        m_page->Show(FormatString("\\%d", index++));
        const HtmlNode& holder = m_page->Holder("IDFrame");
        EXPECT_EQ(holder.InnerText(), text) << url;
        const std::vector<const HtmlNode*> frames = holder.FindByTag(L"iframe");
        EXPECT_EQ(std::wstring{frames.empty() ? L"" : frames[0]->Attribute(L"src")}, frame) << url;
        EXPECT_EQ(holder.FindByTag(L"b").size(), url == read ? 1U : 0U) << "the part is HTML, not text";
    }

    m_page->extended.Empty();
    m_page->Show("\\none");
    EXPECT_TRUE(m_page->Holder("IDFrame").Children().empty());
}

// The strip of tabs draws the line above the rows; only a page without tabs needs one of its own.
TEST_F(DevicePage, RowsUnderTabsLeaveTheLineAboveThemToTheTabs) {
    m_page->Show(m_page->PathOf({"Adapter"}));
    ASSERT_FALSE(m_page->Holder("TabsHolder").FindByTag(L"a").empty()) << "every device object has tabs";
    std::vector<std::wstring> padding;
    for (const HtmlNode* table : m_page->Holder("PropertiesHolder").FindByTag(L"table")) {
        const std::wstring_view name = table->Attribute(L"class");
        if (name.starts_with(L"maincontentpadding")) padding.emplace_back(name);
    }
    EXPECT_EQ(padding, std::vector<std::wstring>{L"maincontentpadding"});
}

// Once a command of the page has run, the page shows the object as the command left it, not at the next refresh.
TEST_F(DevicePage, ShowsWhatACommandLeftAtOnce) {
    m_page->ShowGroups();
    m_page->Show(m_page->PathOf({"LIBRARY", "Slot 1:"}));
    const auto rows = [&] { return m_page->Holder("PropertiesHolder").InnerText(); };
    ASSERT_NE(rows().find(L"TUESDAY"), std::wstring::npos);
    ui::ExpectMessage("Erase it?", IDYES);
    EXPECT_TRUE(m_page->OnCmdMsg(ID_DM_ERASE, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(rows().find(L"TUESDAY"), std::wstring::npos) << rows();
}

// With nothing selected there is no object to show, and nothing is left of the last one.
TEST_F(DevicePage, ShowsNothingOnceNothingIsSelected) {
    m_page->extended = "res://ksres2.dll/NO_SUCH_PART";
    m_page->ShowGroups();
    m_page->Show(m_page->PathOf({"LIBRARY", "Slot 1:"}));
    const char* holders[] = {"Title", "Description", "IDFrame", "TabsHolder", "PropertiesHolder", "CommandsHolder"};
    for (const char* holder : holders) ASSERT_FALSE(m_page->Holder(holder).Children().empty()) << holder;
    m_page->ShowNothing();
    for (const char* holder : holders) EXPECT_TRUE(m_page->Holder(holder).Children().empty()) << holder;
}

}  // namespace
