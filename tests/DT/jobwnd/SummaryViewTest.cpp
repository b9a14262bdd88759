#include <array>

#include "DT/jobwnd/JobWindowIds.h"
#include "DT/jobwnd/submit/JobSummary.h"
#include "framework/Dpi.h"
#include "framework/Resources.h"
#include "framework/controls/RichEditCtrl.h"
#include "tests/support/Driver.h"
#include "tests/support/SummaryFormat.h"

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

// Shown anew, as when the choice of when the job runs changes, every character still has the face, size and colour of
// the summary, and only the headings and the notes have effects.
TEST(SummaryView, ShowsEveryCharacterInTheBaseFormat) {
    ui::HostWindow parent;
    CRichEditCtrl control;
    ASSERT_TRUE(control.Create(WS_VISIBLE | ES_MULTILINE, CRect{0, 0, 400, 200}, &parent, 1));
    const CString note = LoadText(IDS_JOB_NOTE_FILTER);
    ShowSummary({{"Job\n", true}, {"  Backup\n"}}, control);
    ShowSummary({{"Source\n", true}, {"   MAPLE    " + note + "\n   HAZEL\n"}}, control);

    const std::string shown = "Source\r   MAPLE    " + note.Str() + "\r   HAZEL";
    std::array<char, 128> text{};
    ::GetWindowTextA(control.m_hWnd, text.data(), static_cast<int>(text.size()));
    std::string lines = text.data();
    std::erase(lines, '\n');  // the control counts a line end as one character
    ASSERT_EQ(lines, shown);
    const auto headingEnd = static_cast<long>(shown.find('\r')) + 1;  // with its line end
    const auto noteAt = static_cast<long>(shown.find(note.Str()));
    // 8 points, in the 11 whole pixels that a dialog gets from them at 96 dpi.
    ExpectSummaryFormat(control, "MS Sans Serif", 165, std::ssize(shown), headingEnd, noteAt,
                        noteAt + note.GetLength());
}

// The summary's lines are as tall as those of a dialog font of its size at the display's density, which the control
// would otherwise cut a pixel short: a font a pixel smaller spaces the letters of "Custom schedule" unevenly.
TEST(SummaryView, SetsItsTextInTheWholePixelsOfADialogFont) {
    ui::HostWindow parent;
    CRichEditCtrl control;
    ASSERT_TRUE(control.Create(WS_VISIBLE | ES_MULTILINE, CRect{0, 0, 400, 200}, &parent, 1));
    ShowSummary({{"Job\n", true}, {"  Backup\n  Custom schedule\n"}}, control);
    const auto top = [&](int line) {
        POINTL at{};
        control.SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), control.SendMessage(EM_LINEINDEX, line));
        return at.y;
    };

    constexpr int kPoints = 8;
    LOGFONTA dialogFont{.lfHeight = -::MulDiv(kPoints, DpiOf(control.m_hWnd), 72), .lfFaceName = "MS Sans Serif"};
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&dialogFont));
    CClientDC dc{&control};
    const ScopedSelection selection{dc, font};
    TEXTMETRICA metrics{};
    dc.GetTextMetrics(&metrics);
    EXPECT_EQ(top(2) - top(1), metrics.tmHeight);
}
