// Every kind of job window, and every dialog of the gallery, is opened and closed round after round; after the first
// round nothing that the process holds may grow.
#include <filesystem>
#include <fstream>

#include "DT/devviews/providers/AutoRefreshWnd.h"
#include "DT/explorer/info/ReportList.h"
#include "DT/platform/DesktopWindow.h"
#include "console/jobs/JobKind.h"
#include "tests/reliability/Sweep.h"
#include "tests/support/Holdings.h"
#include "tests/support/JobFixture.h"
#include "tests/support/OtherWindows.h"
#include "tests/support/Sandbox.h"

namespace {

namespace fs = std::filesystem;

void VisitEveryPage(ui::Window window) {
    auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(window.Handle()));
    for (int page = 0; sheet != nullptr && page < sheet->GetPageCount(); ++page) sheet->SetActivePage(page);
}

// The report list of a Source tab fills on a timer, half a second after the window opens, and the fill gives it its
// pictures; then the list draws what it holds. A window whose Source tab shows devices has no such list.
void WaitForSourceList(const CDTWnd& job) {
    const auto* list = dynamic_cast<const CListCtrlView*>(job.GetSrcWnd()->GetListPane());
    if (list == nullptr) return;
    EXPECT_TRUE(ui::WaitUntil([list] { return ListView_GetImageList(list->m_hWnd, LVSIL_SMALL) != nullptr; }));
    ui::Pump();
}

// The record is left by a bare CreateWindow of a static text that WM_SETFONT gives a font.
TEST(Leaks, ExcludesOnlyWhatWinesStaticsLeave) {
    const LOGFONT look{.lfHeight = -11, .lfFaceName = "MS Shell Dlg"};
    const auto createLabel = [&] {
        const HFONT font = ::CreateFontIndirect(&look);
        const HWND label =
            ::CreateWindow(WC_STATIC, "Label", WS_POPUP | SS_LEFT, 0, 0, 80, 20, nullptr, nullptr, nullptr, nullptr);
        ::SendMessage(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        ::DestroyWindow(label);
        ::DeleteObject(font);
    };
    createLabel();
    const leaks::Holdings before = leaks::Count();
    constexpr int kLabels = 20;
    for (int label = 0; label < kLabels; ++label) createLabel();
    const leaks::Holdings growth = leaks::Count() - before;
    EXPECT_EQ(growth.staticFontRecords, kLabels) << "Wine's static controls have stopped leaving a record behind";
    EXPECT_FALSE(growth.AnyAboveZero()) << growth.Text();

    const auto planted = std::make_unique<std::array<DWORD, 3>>();
    EXPECT_EQ((leaks::Count() - before).heapBlocks, 1) << "A record of three words that holds no font is counted";
}

// Wine draws a window through a device context of a cache that it never frees; a context that is let go goes back to
// the cache, and when more are held at once than the cache has, it takes more, each with its region. The count keeps
// those of the cache that are not in use apart from what the process holds, and counts one that is held.
TEST(Leaks, CountsTheContextsThatWineKeepsApart) {
    const auto createWindow = [] {
        return ::CreateWindow(WC_STATIC, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    };
    const auto holdAtOnce = [&](int count) {
        std::vector<std::pair<HWND, HDC>> held;
        for (int window = 0; window < count; ++window) held.emplace_back(createWindow(), nullptr);
        for (auto& [window, context] : held) context = ::GetDC(window);
        for (const auto& [window, context] : held) ::ReleaseDC(window, context);
        for (const auto& [window, context] : held) ::DestroyWindow(window);
    };
    // More contexts held at once than the cache has.
    constexpr int kMore = 4;
    const leaks::Holdings before = leaks::Count();
    holdAtOnce(before.keptWindowContexts + kMore);
    const leaks::Holdings more = leaks::Count() - before;
    EXPECT_GE(more.keptWindowContexts, kMore) << "the cache did not keep the contexts that it took";
    EXPECT_FALSE(more.AnyAboveZero()) << "a context that Wine keeps was counted: " << more.Text();

    // A context held on a window that lives, and one made in memory, are the process's own.
    const leaks::Holdings start = leaks::Count();
    const HWND window = createWindow();
    const HDC held = ::GetDC(window);
    const HDC memory = ::CreateCompatibleDC(held);
    const leaks::Holdings holding = leaks::Count() - start;
    ::DeleteDC(memory);
    ::ReleaseDC(window, held);
    ::DestroyWindow(window);
    EXPECT_LE(holding.keptWindowContexts, 0) << "the held context was still counted as kept";
    EXPECT_EQ(holding.gdiObjects, 3) << "not counted: the held context, its region and the memory context";
    EXPECT_FALSE((leaks::Count() - start).AnyAboveZero()) << "released, the context is Wine's again";
}

// A burst of temporary window objects, twice as many as the busiest test of the sweeps lends at once, leaves nothing
// once the sweep has made room for them; one that is still lent is counted.
TEST(Leaks, MakesRoomForMoreTemporaryObjectsThanARoundLends) {
    leaks::MakeRoomForTemporaryObjects();
    const auto createLabel = [] {
        return ::CreateWindow(WC_STATIC, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    };
    const auto lendAtOnce = [&](int count) {
        std::vector<HWND> labels;
        for (int label = 0; label < count; ++label) labels.push_back(createLabel());
        for (HWND label : labels) CWnd::FromHandle(label);
        for (HWND label : labels) ::DestroyWindow(label);
        CWnd::DeleteTempMap();
    };
    lendAtOnce(1);
    const leaks::Holdings before = leaks::Count();
    constexpr int kBurst = 600;
    lendAtOnce(kBurst);
    const leaks::Holdings burst = leaks::GrowthSince(before);
    EXPECT_FALSE(burst.AnyAboveZero()) << kBurst << " temporary objects at once left " << burst.Text();

    const HWND label = createLabel();
    const leaks::Holdings start = leaks::Count();
    CWnd::FromHandle(label);
    CWnd::DeleteTempMap();
    const leaks::Holdings lent = leaks::Count() - start;
    ::DestroyWindow(label);
    CWnd::DeleteTempMap();
    EXPECT_EQ(lent.heapBlocks, 1) << "the object lent for a live window was not counted: " << lent.Text();
}

// One round opens every kind of job window on one server, shows its tabs, and closes it; in the long run it shows its
// options and its filter too, on every page. The short run leaves those sheets to the gallery.
class JobWindowLeaks : public JobFixture, public testing::WithParamInterface<const char*> {
protected:
    // The short run takes the kinds in turn over the servers; the long one takes every kind on every server.
    static bool IsInRun(size_t kind, const char* server) {
        constexpr const char* kServers[] = {kWindowsServer, kNetWareServer, kUnixServer};
        return sweep::IsLong() || std::string_view{kServers[kind % std::size(kServers)]} == server;
    }

    // In the first round each window waits for its Source list to fill, which a later round meets only where a loaded
    // machine keeps the window open that long: see DeviceRefreshLeaks.
    void OpenAndCloseEach(bool first) {
        const std::span<const JobKind> kinds = JobKinds();
        for (size_t kind = 0; kind < kinds.size(); ++kind) {
            if (!IsInRun(kind, GetParam())) continue;
            CDTWnd& job = NewJob(kinds[kind].command, GetParam());
            Send(job, ID_JOB_VIEW_DESTINATION);
            Send(job, ID_JOB_VIEW_SCHEDULE);
            if (sweep::IsLong()) {
                Send(job, ID_JOB_OPTIONS);
                Send(job, ID_JOB_FILTER);
            }
            if (first) WaitForSourceList(job);
            job.SendMessage(WM_CLOSE);
            ui::Pump();
        }
    }
};

// The system keeps freed strings for their next use, in a cache that would look like growth. It reads whether to do so
// when the process starts.
constexpr char kNoStringCache[] = "OANOCACHE";

TEST_P(JobWindowLeaks, NothingGrowsAfterTheFirstRound) {
    if (sandbox::Role().empty()) {
        ::SetEnvironmentVariable(kNoStringCache, "1");
        EXPECT_TRUE(sandbox::RunAgainAs("measured"));
        ::SetEnvironmentVariable(kNoStringCache, nullptr);
        return;
    }
    ui::AnswerOtherWindows(VisitEveryPage);
    leaks::NameEveryDrive();
    leaks::MakeRoomForTemporaryObjects();
    OpenAndCloseEach(true);
    const leaks::Holdings before = leaks::Count();
    ASSERT_TRUE(before.heapBlocks > 0 && before.gdiObjects > 0 && before.handles > 0 && before.windows > 0 &&
                before.threads > 0);

    const int rounds = sweep::Rounds(1, 100);
    for (int round = 0; round < rounds; ++round) OpenAndCloseEach(false);
    const leaks::Holdings growth = leaks::GrowthSince(before);
    EXPECT_FALSE(growth.AnyAboveZero()) << growth.Text();
    sweep::Report("%s, %d rounds after the first: %s", GetParam(), rounds, growth.Text());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, JobWindowLeaks, testing::Values(kWindowsServer, kNetWareServer, kUnixServer),
                         [](const auto& test) { return test.param; });

// The device views of a job window refresh on a timer of some seconds, which fires only in a window that stays open
// that long: on a loaded machine, at any round of the sweep above. The first refresh of the process may so come after
// the counting has begun.
//
// The list of the Source tab fills on a timer too, half a second after the window opens. The first fill of the process
// draws a check box and a drop-down button in the visual style, whose pictures Wine loads and keeps (a bitmap and a
// record of each). So every round waits for the fill, the first too, as a loaded machine may make any round do. The
// contexts that Wine keeps for drawing are counted apart (Leaks.CountsTheContextsThatWineKeepsApart): how many a round
// binds at one moment changes with the machine's load, and one in which the list draws before its window has settled
// may take more than the first round did.
class DeviceRefreshLeaks : public JobFixture {
protected:
    // Does at once what the timers of the device views do.
    static int RefreshDeviceViews() {
        std::vector<HWND> timers;
        for (HWND child = ::GetTopWindow(ksGetDesktopWindow()->GetSafeHwnd()); child;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (dynamic_cast<CDMAutoRefreshWnd*>(CWnd::FromHandlePermanent(child)) != nullptr) timers.push_back(child);
        }
        for (HWND timer : timers) {
            if (::IsWindow(timer)) ::SendMessage(timer, WM_TIMER, IDT_DM_AUTOREFRESH, 0);
        }
        return static_cast<int>(timers.size());
    }

    void OpenAndClose(bool refresh) {
        CDTWnd& job = NewJob(ID_NEW_BACKUP, kWindowsServer);
        Send(job, ID_JOB_VIEW_DESTINATION);
        if (refresh) {
            EXPECT_GT(RefreshDeviceViews(), 0);
        }
        WaitForSourceList(job);
        job.SendMessage(WM_CLOSE);
        ui::Pump();
    }
};

TEST_F(DeviceRefreshLeaks, AFirstRefreshInALaterRoundLeavesNothing) {
    leaks::NameEveryDrive();
    leaks::MakeRoomForTemporaryObjects();
    OpenAndClose(false);
    const leaks::Holdings before = leaks::Count();
    constexpr int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) OpenAndClose(true);
    const leaks::Holdings growth = leaks::GrowthSince(before);
    EXPECT_FALSE(growth.AnyAboveZero()) << growth.Text();
}

// The gallery opens every dialog; each test program runs its part of it again and again under the watch of
// leaks::WatchRepeatedTests. The short run leaves the gallery's job windows and explorers to the sweep above.
const char* GalleryFilter() {
    return sweep::IsLong() ? "Gallery.*" : "Gallery.*-Gallery.ConsoleJobWindows:Gallery.Explorer*";
}

// The test programs that hold a part of the gallery; the build finds them.
std::vector<std::string> TestPrograms() {
    std::vector<std::string> programs;
    std::string_view names = QUENMOOR_GALLERY_PROGRAMS;
    while (!names.empty()) {
        const size_t comma = std::min(names.find(','), names.size());
        programs.emplace_back(names.substr(0, comma));
        names.remove_prefix(std::min(comma + 1, names.size()));
    }
    return programs;
}

// Runs the program to its end with the variables set for it alone; gives its exit code.
DWORD RunToItsEnd(CString command, std::initializer_list<std::pair<const char*, std::string>> variables) {
    for (const auto& [name, value] : variables) ::SetEnvironmentVariable(name, value.c_str());
    STARTUPINFO startup{.cb = sizeof startup};
    PROCESS_INFORMATION process{};
    const BOOL started =
        ::CreateProcess(nullptr, command.GetBuffer(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    for (const auto& variable : variables) ::SetEnvironmentVariable(variable.first, nullptr);
    if (!started) return EXIT_FAILURE;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = EXIT_FAILURE;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return exitCode;
}

class DialogLeaks : public testing::TestWithParam<std::string> {};

TEST_P(DialogLeaks, NothingGrowsAfterTheFirstRound) {
    char folder[MAX_PATH] = "";
    ::GetModuleFileName(nullptr, folder, MAX_PATH);
    const fs::path program = fs::path{folder}.parent_path() / (GetParam() + ".exe");
    const fs::path report = sandbox::WriteFile("leaks.txt");
    const int rounds = sweep::Rounds(1, 100);

    const DWORD exitCode = RunToItsEnd(
        FormatString("\"%s\" --gtest_filter=%s --gtest_repeat=%d", program.string(), GalleryFilter(), rounds + 1),
        // The rounds take no pictures: they would overwrite those of the gallery's own run in another state.
        {{"QUENMOOR_LEAK_REPORT", report.string()}, {kNoStringCache, "1"}, {"QUENMOOR_SCREENSHOTS", ""}});

    std::ifstream lines{report};
    std::string total;
    int tests = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Total: ")) total = line.substr(std::strlen("Total: "));
        if (line.starts_with("Tests ")) tests = std::atoi(line.c_str() + std::strlen("Tests "));
    }
    ASSERT_FALSE(total.empty()) << GetParam() << " wrote no report";
    ASSERT_GT(tests, 0) << GetParam() << " ran no part of the gallery";
    EXPECT_EQ(exitCode, 0u) << GetParam() << " found growth or failed; its output above says which test";
    sweep::Report("%d tests of %s, %d rounds after the first: %s", tests, GetParam(), rounds, total);
}

INSTANTIATE_TEST_SUITE_P(Gallery, DialogLeaks, testing::ValuesIn(TestPrograms()),
                         [](const auto& test) { return test.param; });

}  // namespace
