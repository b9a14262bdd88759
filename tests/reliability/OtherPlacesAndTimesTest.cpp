// The main roads under the Japanese code page, with double-byte names whose second byte reads as "\" or "|"; run
// times across the changes of daylight saving; and dates that the job's 32-bit times cannot hold. These tests run
// where the code page is 932 and the time zone Central European, which Wine takes from LC_ALL and TZ.
#include <algorithm>
#include <array>
#include <limits>

#include "DT/agents/databases/DatabaseIds.h"
#include "DT/agents/databases/ExchangeDialogs.h"
#include "DT/agents/databases/InformixDialogs.h"
#include "DT/agents/databases/QuillbaseDialogs.h"
#include "DT/agents/dbaexsis/BackupOptionsDialog.h"
#include "DT/agents/dbaexsis/ExchangeIds.h"
#include "DT/common/SharedIds.h"
#include "DT/jobwnd/JobWindowIds.h"
#include "DT/jobwnd/submit/JobSummary.h"
#include "DT/options/filters/FilterPageIds.h"
#include "framework/Resources.h"
#include "framework/controls/RichEditCtrl.h"
#include "tests/reliability/Sweep.h"
#include "tests/support/JobFixture.h"
#include "tests/support/SummaryFormat.h"

namespace {

// Each of the two bytes of these characters in code page 932 is named, so that a wrong pick shows.
constexpr char kTable[] = "\x95\x5C";    // 表
constexpr char kSo[] = "\x83\x5C";       // ソ
constexpr char kPo[] = "\x83\x7C";       // ポ
constexpr char kAbility[] = "\x94\x5C";  // 能

class OtherPlacesAndTimes : public JobFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(::GetACP(), 932u) << "Run under LC_ALL=ja_JP.UTF-8, as scripts/test and scripts/soak do; they "
                                       "generate that locale where it is missing.";
        TIME_ZONE_INFORMATION zone{};
        ASSERT_NE(::GetTimeZoneInformation(&zone), TIME_ZONE_ID_UNKNOWN);
        ASSERT_EQ(zone.Bias, -60) << "Run under TZ=Europe/Berlin, as those scripts do.";
    }

    // Submits the job from its submit dialog, to run at a local time.
    static void SubmitToRunAt(CDTWnd& job, const SYSTEMTIME& local) {
        ui::ExpectDialog(IDD_RUN_PROGRESS);
        Submit(job, [&](ui::Window dialog) {
            ChooseRunTime(dialog, local);
            dialog.Click(IDOK);
        });
    }

    // The seconds since 1970 of a local time, as the system converts it.
    static long long SecondsOf(const SYSTEMTIME& local) {
        SYSTEMTIME universal{};
        FILETIME file{};
        EXPECT_TRUE(::TzSpecificLocalTimeToSystemTime(nullptr, &local, &universal));
        EXPECT_TRUE(::SystemTimeToFileTime(&universal, &file));
        const long long ticks = (static_cast<long long>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
        constexpr long long kTicksPerSecond = 10'000'000;
        constexpr long long kSecondsFrom1601To1970 = 11'644'473'600;
        return ticks / kTicksPerSecond - kSecondsFrom1601To1970;
    }

    static SYSTEMTIME Shown(ui::Window submitDialog) {
        SYSTEMTIME date{};
        SYSTEMTIME time{};
        DateTime_GetSystemtime(submitDialog.Item(IDC_SUBMIT_DATE).Handle(), &date);
        DateTime_GetSystemtime(submitDialog.Item(IDC_SUBMIT_TIME).Handle(), &time);
        return {date.wYear, date.wMonth, 0, date.wDay, time.wHour, time.wMinute, time.wSecond, 0};
    }
};

std::string Joined(const std::vector<std::string>& names) {
    std::string path;
    for (const std::string& name : names) path += (path.empty() ? "" : "\\") + name;
    return path;
}

// The names of a ticked tree of selections, from the top down to the first item that is wholly ticked.
std::vector<std::string> TickedNames(const SelectedItem& item) {
    std::vector<std::string> names{item.name.Str()};
    if (item.whole || item.children.size() != 1) return names;
    std::vector<std::string> below = TickedNames(item.children.front());
    names.insert(names.end(), below.begin(), below.end());
    return names;
}

TEST_F(OtherPlacesAndTimes, DoubleByteNamesEndingInABackslashOrBarByte) {
    // The bytes of each name, written out, so that a wrong pick of characters shows.
    ASSERT_EQ(std::string{kTable} + kSo + kPo + kAbility, "\x95\\\x83\\\x83|\x94\\");
    const std::string folder = std::string{kTable} + kSo;           // 表ソ
    const std::string file = std::string{kPo} + kAbility + ".txt";  // ポ能.txt
    const std::string top = sandbox::Folder().string();
    ASSERT_TRUE(::CreateDirectoryA((top + '\\' + folder).c_str(), nullptr));
    const HANDLE created = ::CreateFileA((top + '\\' + folder + '\\' + file).c_str(), GENERIC_WRITE, 0, nullptr,
                                         CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    ::CloseHandle(created);

    Path path = LocalPath(sandbox::Folder());
    path.push_back(folder);
    path.push_back(file);
    const std::string pattern = std::string{"*"} + kSo + "*";

    CDTWnd& job = NewJob();
    Tick(job, path);
    ChooseGroup(job, "LIBRARY");
    ui::ExpectDialog(IDD_FILTER_PAGE, [&](ui::Window sheet) {
        sheet.SetText(IDC_FILTER_PATTERN, pattern);
        sheet.Click(IDC_FILTER_ADD);
        sheet.Click(IDOK);
    });
    Send(job, ID_JOB_FILTER);
    Submit(job);

    const LoadedJob queued = LastQueuedJob();
    ASSERT_EQ(queued->nodeCount, 1UL);
    const std::vector<std::string> ticked = TickedNames(*queued->nodes[0].Disks()[0].selection);
    ASSERT_GE(ticked.size(), 2u);
    EXPECT_EQ(ticked.back(), file);
    EXPECT_EQ(ticked[ticked.size() - 2], folder);
    EXPECT_EQ(queued->filterCount, 1UL);

    // Saved as a script in the folder, under a name whose last byte before the extension reads as "\".
    const std::string script = top + '\\' + folder + '\\' + kPo + kAbility + ".ksx";
    ExpectSecurity();
    // Not through a std::filesystem::path, which would read the text as UTF-8.
    ui::ExpectDialog(IDD_SAVE_JOB, [&](ui::Window dialog) {
        dialog.SetText(IDC_SAVE_JOB_PATH, script);
        dialog.Click(IDOK);
    });
    Send(job, ID_JOB_SAVE_AS);
    ui::VerifyExpectations();
    EXPECT_NE(::GetFileAttributesA(script.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(ui::Window{job}.Text().find(std::string{kPo} + kAbility + ":"), std::string::npos)
        << ui::Window{job}.Text();
    EXPECT_EQ(Item(*OpenJobFile(script.c_str()).SourceDiskTree(), path).GetTick(), TickState::Ticked);

    CDTWnd& reopened = OpenQueuedJob(Queue().back().number);
    EXPECT_EQ(Item(*reopened.SourceDiskTree(), path).GetTick(), TickState::Ticked) << Joined(path);
    EXPECT_EQ(Item(*reopened.SourceDiskTree(), {path.begin(), path.end() - 1}).GetTick(), TickState::Partly);
    ui::ExpectDialog(IDD_FILTER_PAGE, [&](ui::Window sheet) { EXPECT_EQ(sheet.Text(IDC_FILTER_PATTERN), pattern); });
    Send(reopened, ID_JOB_FILTER);
    sweep::Report("a folder, a file, a script and a pattern with 0x5C and 0x7C as second bytes");
}

// On a double-byte system the summary is larger, and every character, double-byte ones too, has the one face, size,
// colour and character set; only the headings and the notes have effects.
TEST_F(OtherPlacesAndTimes, TheSummaryGivesEveryCharacterTheBaseFormat) {
    ASSERT_TRUE(::GetSystemMetrics(SM_DBCSENABLED));
    ui::HostWindow parent;
    CRichEditCtrl control;
    ASSERT_TRUE(control.Create(WS_VISIBLE | ES_MULTILINE, CRect{0, 0, 400, 200}, &parent, 1));
    const CString note = LoadText(IDS_JOB_NOTE_FILTER);
    const CString names = CString{"   "} + kTable + kSo + "    " + note + "\n   " + kPo + kAbility + "\n";
    ShowSummary({{"Job\n", true}, {"  Backup\n"}}, control);
    ShowSummary({{"Source\n", true}, {names}}, control);

    const std::wstring source = (CString{"Source\r"} + names).ToWide();
    const std::wstring shown = source.substr(0, source.find_last_not_of(L"\r\n") + 1);
    std::array<wchar_t, 128> text{};
    ::GetWindowTextW(control.m_hWnd, text.data(), static_cast<int>(text.size()));
    std::wstring lines = text.data();
    std::erase(lines, L'\r');
    std::wstring expected = shown;
    std::ranges::replace(expected, L'\r', L'\n');
    ASSERT_EQ(lines, expected);

    CHARFORMATA first{.cbSize = sizeof first};
    control.SetSel(0, 1);
    control.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&first));
    const auto headingEnd = static_cast<long>(shown.find(L'\r')) + 1;  // with its line end
    const auto noteAt = static_cast<long>(shown.find(note.ToWide()));
    const auto noteEnd = noteAt + static_cast<long>(note.ToWide().size());
    ExpectSummaryFormat(control, first.szFaceName, 200, std::ssize(shown), headingEnd, noteAt, noteEnd);
}

TEST_F(OtherPlacesAndTimes, RunTimesAcrossAChangeOfDaylightSaving) {
    // In 2027 Central European clocks go forward at 02:00 on 28 March and back at 03:00 on 31 October.
    struct Case {
        SYSTEMTIME local;
        std::vector<DWORD> stored;  // the seconds since 1970 that may stand for it
        std::vector<WORD> hours;    // the hours that the reopened job may show
    };
    constexpr DWORD kSpring = 1806197400;  // 28 March 2027, 01:30 UTC
    constexpr DWORD kAutumn = 1824942600;  // 31 October 2027, 00:30 UTC
    const Case kCases[] = {
        {{2027, 3, 0, 28, 3, 30, 0, 0}, {kSpring}, {3}},
        // An hour that the clocks skip is taken as one of its neighbours.
        {{2027, 3, 0, 28, 2, 30, 0, 0}, {kSpring - 3600, kSpring}, {1, 3}},
        // An hour that the clocks go through twice is either of the two.
        {{2027, 10, 0, 31, 2, 30, 0, 0}, {kAutumn, kAutumn + 3600}, {2}},
        {{2027, 10, 0, 31, 3, 30, 0, 0}, {kAutumn + 7200}, {3}},
    };
    CDTWnd& job = ReadyBackup();
    const ui::Window schedule = ScheduleTab(job);
    schedule.Select(IDC_SCHEDULE_RULE, 2);  // on days of the week
    for (const Case& run : kCases) {
        SCOPED_TRACE(testing::Message() << run.local.wMonth << '/' << run.local.wDay << ' ' << run.local.wHour);
        SubmitToRunAt(job, run.local);
        const LoadedJob queued = LastQueuedJob();
        EXPECT_TRUE(std::ranges::count(run.stored, queued->startTime) == 1) << queued->startTime;
        EXPECT_EQ(queued->executeTime, queued->startTime);

        ui::ExpectDialog(IDD_SUBMIT_JOB, [&](ui::Window dialog) {
            const SYSTEMTIME shown = Shown(dialog);
            EXPECT_EQ(std::tuple(shown.wYear, shown.wMonth, shown.wDay, shown.wMinute),
                      std::tuple(run.local.wYear, run.local.wMonth, run.local.wDay, run.local.wMinute));
            EXPECT_TRUE(std::ranges::count(run.hours, shown.wHour) == 1) << shown.wHour;
        });
        ExpectSecurity();
        Run(OpenQueuedJob(Queue().back().number));
    }
    sweep::Report("%d run times on the days that the clocks change", static_cast<int>(std::size(kCases)));
}

TEST_F(OtherPlacesAndTimes, DatesThatTheJobCannotHoldAreRefused) {
    constexpr long long kLast = std::numeric_limits<std::int32_t>::max();
    // The edges of what the job can hold, then dates at random from 1950 to 2060. The dialog checks the date alone
    // with the time of day at which it opened, so on the first and the last day that the job can hold some times
    // that it could hold are refused: those two days have cases of their own.
    std::vector<SYSTEMTIME> dates = {
        {2038, 1, 0, 18, 23, 59, 59, 0}, {2038, 1, 0, 19, 4, 14, 8, 0},    {2038, 1, 0, 20, 0, 0, 0, 0},
        {1970, 1, 0, 2, 0, 0, 0, 0},     {1970, 1, 0, 1, 1, 0, 0, 0},      {1969, 12, 0, 31, 23, 0, 0, 0},
        {2106, 2, 0, 7, 7, 28, 16, 0},   {1901, 12, 0, 13, 21, 45, 52, 0},
    };
    std::mt19937 random = sweep::SeededRandom();
    for (int count = sweep::Rounds(4, 2'000); count > 0; --count) {
        // Not at two in the night, whose meaning on the days that the clocks change is the last test's subject.
        const auto hour = static_cast<WORD>(random() % 24);
        SYSTEMTIME date{static_cast<WORD>(1950 + random() % 111),
                        static_cast<WORD>(1 + random() % 12),
                        0,
                        static_cast<WORD>(1 + random() % 28),
                        static_cast<WORD>(hour == 2 ? 14 : hour),
                        static_cast<WORD>(random() % 60),
                        static_cast<WORD>(random() % 60),
                        0};
        const bool isEdgeDay =
            date.wMonth == 1 && ((date.wYear == 2038 && date.wDay == 19) || (date.wYear == 1970 && date.wDay == 1));
        if (isEdgeDay) date.wDay = 10;
        dates.push_back(date);
    }
    constexpr int kButtons[] = {IDOK, IDC_SUBMIT_SAVE, IDC_SUBMIT_SAVE_TEMPLATE};
    int refused = 0;
    int held = 0;
    CDTWnd& job = ReadyBackup();
    for (auto date = dates.begin(); date != dates.end();) {
        // All the refusals are given in one dialog, up to the next date that the job can hold.
        long long expected = 0;
        ExpectSecurity();
        ui::ExpectDialog(IDD_SUBMIT_JOB, [&](ui::Window dialog) {
            for (; date != dates.end(); ++date) {
                SCOPED_TRACE(testing::Message() << date->wYear << '-' << date->wMonth << '-' << date->wDay << ' '
                                                << date->wHour << ':' << date->wMinute << ':' << date->wSecond);
                expected = SecondsOf(*date);
                ChooseRunTime(dialog, *date);
                if (expected > 0 && expected <= kLast) break;
                ++refused;
                ui::ExpectMessage(IDS_INVALID_DATE);
                dialog.Click(kButtons[random() % std::size(kButtons)]);
                ui::VerifyExpectations();
            }
            if (date == dates.end()) return;
            ui::ExpectDialog(IDD_RUN_PROGRESS);
            dialog.Click(IDOK);
        });
        Run(job);
        if (date == dates.end()) break;
        ++held;
        EXPECT_EQ(LastQueuedJob()->startTime, static_cast<DWORD>(expected))
            << date->wYear << '-' << date->wMonth << '-' << date->wDay << ' ' << date->wHour << ':' << date->wMinute;
        ++date;
    }
    EXPECT_GE(refused, 4);
    EXPECT_GE(held, 2);
    sweep::Report("%d dates refused, %d held exactly", refused, held);
}

// The agents' dialogs take a date of their own.
TEST_F(OtherPlacesAndTimes, AgentDatesThatTheJobCannotHoldAreRefused) {
    struct DateDialog {
        const char* name;
        std::function<std::unique_ptr<CDialog>()> make;
        int enabler;  // the choice that brings in the date
        int dateControl;
        std::function<CTime(const CDialog&)> date;
    };
    const CTime now = CTime::GetCurrentTime();
    const DateDialog kDialogs[] = {
        {"Informix restore", [] { return std::make_unique<CInformixRestore>(); }, IDC_IFXRESTORE_POINT_IN_TIME,
         IDC_IFXRESTORE_DATE,
         [](const CDialog& dialog) { return static_cast<const CInformixRestore&>(dialog).m_time; }},
        {"Quillbase restore", [] { return std::make_unique<COpenquillbaseRestore>(); }, IDC_QUILLRESTORE_UNTIL,
         IDC_QUILLRESTORE_DATE,
         [](const CDialog& dialog) { return static_cast<const COpenquillbaseRestore&>(dialog).m_date; }},
        {"Exchange backup level", [&] { return std::make_unique<CExchBrLevelOptions>(nullptr, 0, now); },
         IDC_EXBACKUP_TIME_BASED, IDC_EXBACKUP_DATE,
         [](const CDialog& dialog) { return static_cast<const CExchBrLevelOptions&>(dialog).m_date; }},
        {"Exchange document backup", [&] { return std::make_unique<DBAEXSIS::CBackupOptionsDlg>(nullptr, 2, now); },
         IDC_EXBACKUP_BY_DATE, IDC_EXBACKUP_DATE,
         [](const CDialog& dialog) { return static_cast<const DBAEXSIS::CBackupOptionsDlg&>(dialog).m_date; }},
    };
    for (const DateDialog& kind : kDialogs) {
        SCOPED_TRACE(kind.name);
        const std::unique_ptr<CDialog> dialog = kind.make();
        ui::RunDialog(*dialog, [&](ui::Window window) {
            window.Check(kind.enabler);
            for (const SYSTEMTIME& date : {SYSTEMTIME{2040, 6, 0, 1, 12, 0, 0, 0}, {1969, 6, 0, 1, 12, 0, 0, 0}}) {
                DateTime_SetSystemtime(window.Item(kind.dateControl).Handle(), GDT_VALID, &date);
                ui::ExpectMessage(IDS_INVALID_DATE);
                window.Click(IDOK);
                ui::VerifyExpectations();
            }
            const SYSTEMTIME held{2037, 6, 0, 1, 12, 0, 0, 0};
            DateTime_SetSystemtime(window.Item(kind.dateControl).Handle(), GDT_VALID, &held);
            window.Click(IDOK);
        });
        EXPECT_EQ(kind.date(*dialog).GetYear(), 2037);
    }
    sweep::Report("%d dialogs", static_cast<int>(std::size(kDialogs)));
}

}  // namespace
