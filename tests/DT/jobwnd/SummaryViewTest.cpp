#include <array>

#include "DT/jobwnd/submit/JobSummary.h"
#include "framework/controls/RichEditCtrl.h"
#include "tests/support/Driver.h"

namespace {

std::string Shown(const JobSummary& summary) {
    ui::HostWindow parent;
    CRichEditCtrl control;
    EXPECT_TRUE(control.Create(WS_VISIBLE | ES_MULTILINE, CRect{0, 0, 400, 200}, &parent, 1));
    ShowSummary(summary, control);
    std::array<char, 512> text{};
    ::GetWindowTextA(control.m_hWnd, text.data(), static_cast<int>(text.size()));
    std::string shown = text.data();
    std::erase(shown, '\r');
    return shown;
}

}  // namespace

// The blank lines at the end are left out; every text before them is shown as it is, whatever it ends in.
TEST(SummaryView, LeavesOutOnlyTheBlankLinesAtTheEnd) {
    for (const char* path : {"/srv/saved", R"(/srv/saved\par )", R"(D:\)"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Shown({{"Destination\n", true}, {CString{"  "} + path + "\n\n"}}),
                  std::string{"Destination\n  "} + path);
    }
    EXPECT_EQ(Shown({{"Job\n", true}, {"  Backup\n"}, {"\n"}}), "Job\n  Backup");
}
