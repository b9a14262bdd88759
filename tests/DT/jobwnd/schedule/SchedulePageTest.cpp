/*
 * Drives the job window's schedule page through its controls and checks the job header that comes
 * out of it. A test opens a window with Show, or with Load on a header saved as a template, edits
 * the page, and has Written collect the page into the job and hand back the header. Feeding that
 * header to Load again closes the circle and shows whether a schedule survives saving. The helpers
 * share the window last shown, so one of the openers has to run before the others are used. The
 * last test takes pictures of the page's states in a session of its own.
 */
#include <array>
#include <tuple>

#include "DT/jobwnd/JobWindowIds.h"
#include "DT/jobwnd/schedule/CustomSchedulePage.h"
#include "DT/jobwnd/schedule/ScheduleIds.h"
#include "DT/jobwnd/schedule/ScheduleWindow.h"
#include "DT/platform/CalendarPages.h"
#include "DT/platform/NumericEdit.h"
#include "DT/platform/RotationPages.h"
#include "host/Host.h"
#include "host/backup/BackupPageControls.h"
#include "tests/support/ConsoleFixture.h"
#include "tests/support/Gallery.h"

namespace {

using Values = std::array<WORD, 5>;

// CTime counts seconds in 64 bits and the job's fields hold 32, hence the cast. The CTime values
// here are built from local date and time, so formatting the seconds again gives the same clock
// time in any time zone.
DWORD Seconds(const CTime& time) {
    return static_cast<DWORD>(time.GetTime());
}

// Keeps track of one job window at a time: opening a second one moves Tab, Page and Written over
// to it, while a ui::Window returned earlier still stands for the first.
class SchedulePage : public ConsoleFixture {
protected:
    ui::Window Show(ManagerJobWindow& window) {
        m_window = &window;
        Command(ID_JOB_VIEW_SCHEDULE);
        return *window.GetSchWnd();
    }

    // Opens a backup window on a template with this header.
    ui::Window Load(tagKSQJDATATRANSFER header, const char* server = kWindowsServer) {
        // The header comes by value, so this change of type stays out of the caller's job. Other
        // types, such as a rotation, are saved as they are.
        if (header.jobType == QueueJobType::Copy) header.jobType = QueueJobType::Backup;
        const std::string path = (host::DataFolder() / "schedule.kst").string();
        EXPECT_EQ(KSCoreSaveJobTemplate("", path.c_str(), 0, &header, sizeof header), 0);
        // Set before the file is opened, since the server is not an argument of OpenJobFile.
        ksSetPreferedHost(server);
        return Show(OpenJobFile(path.c_str()));
    }

    // Opens a NetWare backup with two exceptions a day apart, the first of them with this value.
    ui::Window LoadTwoExceptions(WORD firstValue) {
        const DWORD day = Seconds(CTime(2031, 3, 4, 0, 5, 0));
        // The fields are date, value, kind, a zero, and whether the exception has its own time.
        // 90000 seconds are 25 hours, so the second falls on 5 March at 01:05, an incremental at
        // its own time after a full backup at the usual one.
        ScheduleException exceptions[] = {{day, firstValue, 1, 0, 0}, {day + 90000, 0, 3, 0, 1}};
        tagKSQJDATATRANSFER job{};
        // The job merely points at the local array, which therefore has to live until Load has
        // saved the header. The method left at 0 stands for the custom rule.
        job.exceptions = exceptions;
        job.exceptionCount = 2;
        return Load(job, kNetWareServer);
    }

    // Dereferenced without a check, as is the page below: a window must have been shown first.
    CSchWnd& Tab() { return *m_window->GetSchWnd(); }
    CSchCustomPage& Page() { return *Tab().GetCustomPage(); }

    // Validates and collects the page anew at each call, then copies the result into the job, so
    // an edit made between two calls shows in the second. A page that refuses its values fails the
    // test here; a test of a refusal calls ValidateAndCollect itself.
    const tagKSQJDATATRANSFER& Written() {
        EXPECT_TRUE(Page().ValidateAndCollect(FALSE));
        Tab().SetDataForScheduleJob(m_window->Job());
        return m_window->Header();
    }

    // Null until Show sets it.
    ManagerJobWindow* m_window = nullptr;
};

// Takes each rule through two windows: the first turns the operator's input into method and
// values, the second is loaded from that result and must show the same rule and write the same
// values.
TEST_F(SchedulePage, WritesEachRuleAndShowsItAgain) {
    // The fifth value is a mask whose bit 0 is the first box. Weeks 0x11 are the first and the
    // fifth, days 0x7E are all but Sunday, and the excluded days 0x41 are Sunday and Saturday.
    // Method 0 is the custom rule, so a job that runs once is marked 0xFFFF instead.
    const struct {
        const char* rule;
        std::function<void(ui::Window)> edit;
        WORD method;
        Values values;
    } cases[] = {
        {"Once", [](ui::Window) {}, 0xFFFF, {0, 0, 0, 0, 0}},
        {"At an interval", [](ui::Window page) { page.Type(IDC_SCHEDULE_INTERVAL, "12"); }, 1, {2, 12, 0, 0, 0}},
        {"On days of the week", [](ui::Window page) { page.Check(IDC_SCHEDULE_LAST_DAY); }, 2, {0, 0, 0, 0, 0x7E}},
        {"In weeks of the month",
         [](ui::Window page) {
             page.Check(IDC_SCHEDULE_LAST_WEEK);
             // Weekdays count from Sunday as 0, so Friday is written as 5 in the second value.
             page.Select(IDC_SCHEDULE_WEEKDAY, "Friday");
         },
         3,
         {0, 5, 0, 0, 0x11}},
        {"On a day of the month",
         [](ui::Window page) { page.Type(IDC_SCHEDULE_MONTH_DAY, "28"); },
         4,
         {0, 28, 0, 0, 0x41}},
        {"Custom",
         [](ui::Window page) {
             page.Type(IDC_SCHEDULE_MONTHS, "1");
             page.Type(IDC_SCHEDULE_DAYS, "2");
             page.Type(IDC_SCHEDULE_HOURS, "3");
             page.Type(IDC_SCHEDULE_MINUTES, "4");
             // Sunday and Saturday are excluded at first, 0x41; clearing the first box takes bit 0
             // away and leaves 0x40.
             page.Check(IDC_SCHEDULE_FIRST_EXCLUDED, false);
         },
         0,
         {1, 2, 3, 4, 0x40}},
    };
    for (const auto& [rule, edit, method, values] : cases) {
        SCOPED_TRACE(rule);
        // A new window for each case, so that no edit of the rule before is left in the fields.
        const ui::Window page = Show(NewJob(ID_NEW_QUICK_BACKUP));
        page.Select(IDC_SCHEDULE_RULE, rule);
        edit(page);
        EXPECT_EQ(static_cast<WORD>(Written().repeatMethod), method);
        // to_array copies the header's plain array, so that the comparison is of the elements and
        // not of addresses.
        EXPECT_EQ(std::to_array(Written().repeatValues), values);

        // Written runs first, on the window just edited. Load then makes the reopened window the
        // current one, so the next line reads the values from there.
        EXPECT_EQ(Load(Written()).Text(IDC_SCHEDULE_RULE), rule);
        EXPECT_EQ(std::to_array(Written().repeatValues), values);
    }
}

// A rule by days or weeks with none ticked is refused unless the job runs now, when it needs no
// later day. Excluding all days is refused in both cases.
TEST_F(SchedulePage, RefusesARuleThatNeverRuns) {
    const struct {
        int rule;
        int firstCheck;
        int lastCheck;
        bool checked;
        UINT message;
        BOOL passesWhenRunNow;
    } cases[] = {
        {2, IDC_SCHEDULE_FIRST_DAY, IDC_SCHEDULE_LAST_DAY, false, 3548, TRUE},
        {3, IDC_SCHEDULE_FIRST_WEEK, IDC_SCHEDULE_LAST_WEEK, false, 3549, TRUE},
        {5, IDC_SCHEDULE_FIRST_EXCLUDED, IDC_SCHEDULE_LAST_EXCLUDED, true, 3550, FALSE},
    };
    const ui::Window page = Show(NewJob(ID_NEW_COUNT));
    for (const auto& test : cases) {
        page.Select(IDC_SCHEDULE_RULE, test.rule);
        // Relies on the boxes of a group having consecutive ids.
        for (int id = test.firstCheck; id <= test.lastCheck; ++id) page.Check(id, test.checked);
        Page().m_runNow = TRUE;
        // Announced before the call, because the message comes up while ValidateAndCollect is
        // still running.
        if (!test.passesWhenRunNow) ui::ExpectMessage(test.message);
        EXPECT_EQ(Page().ValidateAndCollect(FALSE), test.passesWhenRunNow);
        Page().m_runNow = FALSE;
        ui::ExpectMessage(test.message);
        EXPECT_FALSE(Page().ValidateAndCollect(FALSE));
    }
}

// An interval too long for its unit is cut to the longest one and still accepted, without a
// message.
TEST_F(SchedulePage, LimitsTheIntervalByItsUnit) {
    const ui::Window page = Show(NewJob(ID_NEW_COUNT));
    page.Select(IDC_SCHEDULE_RULE, 1);
    for (const auto& [unit, longest] : {std::pair{3, 2150}, {4, 490}, {0, 9999}}) {
        page.Select(IDC_SCHEDULE_UNIT, unit);
        // Typed again for each unit, since the last pass may have cut it. 20000 exceeds all three
        // limits and still fits a WORD, so the result comes from the limit and not from an
        // overflow.
        page.Type(IDC_SCHEDULE_INTERVAL, "20000");
        EXPECT_EQ(Written().repeatValues[1], longest);
    }
}

TEST_F(SchedulePage, WritesTheStartAndKeepsOtherRunAtBits) {
    tagKSQJDATATRANSFER job{};
    // Has to be set: a zeroed header would mean the custom rule.
    job.repeatMethod = RepeatMethod::Once;
    job.startTime = 1'900'000'000;
    job.backupMethod = kDifferential;
    job.runAtTime = Seconds(CTime(2020, 5, 6, 21, 15, 30));
    // Bit 0 says that the job runs at a time of day. Bit 7 is one that the page does not offer and
    // has to pass on.
    job.runAtFlags.bits = 0x81;
    const ui::Window page = Load(job);
    EXPECT_EQ(Page().GetMethodSetting(), 2);
    // A job that is not run now executes at its start time.
    EXPECT_EQ(Written().executeTime, 1'900'000'000U);
    EXPECT_EQ(CTime(Written().runAtTime).Format("%H:%M:%S"), "21:15:30");
    EXPECT_EQ(Written().runAtFlags.bits, 0x81U);

    page.Check(IDC_SCHEDULE_RUN_AT, false);
    Page().m_runNow = TRUE;
    // Clearing the box takes only bit 0 out of 0x81, which leaves 0x80, and sets the time of day
    // to zero.
    EXPECT_EQ(Written().runAtFlags.bits, 0x80U);
    EXPECT_EQ(Written().runAtTime, 0U);
    EXPECT_EQ(Written().startTime, 0U);
    // Run now writes a start time of zero and the present as the time to execute; the minute
    // allows for the time between collecting and comparing.
    EXPECT_NEAR(Written().executeTime, std::time(nullptr), 60);
}

// The calendar's tabs, refused as the page makes them.
LRESULT CALLBACK RefuseCalendarTabs(int code, WPARAM wParam, LPARAM lParam) {
    // A CBT hook hears of activation, focus and more; everything but the creation of a window is
    // passed on.
    if (code != HCBT_CREATEWND) return ::CallNextHookEx(nullptr, code, wParam, lParam);
    const CREATESTRUCT& create = *reinterpret_cast<const CBT_CREATEWND*>(lParam)->lpcs;
    // A class may be given as an atom, a number with a zero high word, in place of a name.
    // Comparing that as a string would read from a meaningless address.
    const bool named = HIWORD(reinterpret_cast<UINT_PTR>(create.lpszClass)) != 0;
    // For a child window hMenu carries the control's id, which tells this tab control from others
    // of its class.
    if (named && lstrcmpiA(create.lpszClass, WC_TABCONTROLA) == 0 &&
        create.hMenu == reinterpret_cast<HMENU>(IDC_SCHEDULE_CALENDAR_TABS)) {
        // A result other than zero makes Windows abandon the creation, so the page gets no handle
        // for its tabs.
        return 1;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Without its calendar the page still shows and keeps the rest of the job's schedule.
TEST_F(SchedulePage, AJobWhoseCalendarCannotBeMadeKeepsItsMethodAndRunAtTime) {
    tagKSQJDATATRANSFER job{};
    job.backupMethod = kDifferential;
    job.runAtTime = Seconds(CTime(2020, 5, 6, 21, 15, 30));
    job.runAtFlags.bits = 0x81;
    // Limited to this thread, and in place just while Load makes the page, so that no later window
    // is affected.
    const HHOOK hook = ::SetWindowsHookEx(WH_CBT, RefuseCalendarTabs, nullptr, ::GetCurrentThreadId());
    const ui::Window page = Load(job);
    ::UnhookWindowsHookEx(hook);
    // Makes sure that the hook did its work; with the tabs present the checks below would say
    // nothing.
    ASSERT_EQ(Tab().GetCustomPage()->GetDlgItem(IDC_SCHEDULE_CALENDAR_TABS), nullptr);
    EXPECT_TRUE(page.IsChecked(IDC_SCHEDULE_METHOD_DIFFERENTIAL) && page.IsVisible(IDC_SCHEDULE_METHOD_DIFFERENTIAL));
    EXPECT_TRUE(page.IsChecked(IDC_SCHEDULE_RUN_AT) && page.IsVisible(IDC_SCHEDULE_RUN_AT));
    EXPECT_EQ(Page().GetMethodSetting(), kDifferential);
    EXPECT_EQ(CTime(Written().runAtTime).Format("%H:%M:%S"), "21:15:30");
    EXPECT_EQ(Written().runAtFlags.bits, 0x81U);
}

TEST_F(SchedulePage, CarriesExceptionsUntilDeletedOrTheMethodChanges) {
    const ui::Window page = LoadTwoExceptions(77);
    // A NetWare server offers just these two of the six rules.
    EXPECT_EQ(page.Choices(IDC_SCHEDULE_RULE), (std::vector<std::string>{"Once", "Custom"}));
    ASSERT_EQ(Written().exceptionCount, 2);
    EXPECT_EQ(Written().exceptions[0].value, 77);
    ASSERT_TRUE(page.IsChecked(IDC_SCHEDULE_METHOD_FULL));
    page.Click(IDC_SCHEDULE_METHOD_FULL);
    EXPECT_EQ(Written().exceptionCount, 2) << "a click on the method already chosen keeps them";

    // The buttons for exceptions are on the calendar's second tab.
    page.Select(IDC_SCHEDULE_CALENDAR_TABS, 1);
    page.Click(IDC_BK_EXCEPTION_ADD);
    EXPECT_EQ(Written().exceptionCount, 3);
    // Each click removes one exception with no row selected in between, so the list has to keep a
    // selection after a deletion.
    for (int left = 3; left > 0; --left) page.Click(IDC_BK_EXCEPTION_DELETE);
    EXPECT_EQ(Written().exceptionCount, 0);
    // With no exceptions left the job holds a null pointer as well as a count of zero.
    EXPECT_EQ(Written().exceptions, nullptr);

    page.Click(IDC_BK_EXCEPTION_ADD);
    ASSERT_EQ(Written().exceptionCount, 1);
    page.Click(IDC_SCHEDULE_METHOD_INCREMENTAL);
    EXPECT_EQ(Written().exceptionCount, 0) << "another method drops them";
    EXPECT_FALSE(page.IsEnabled(IDC_BK_EXCEPTION_DELETE));
}

// The exception page keeps a record until it is told to drop those whose rows its list no longer holds: the job gets
// the exceptions that the list shows.
TEST_F(SchedulePage, WritesOnlyTheExceptionsThatTheListShows) {
    const ui::Window page = LoadTwoExceptions(0);
    // Empties the list directly and not by the Delete button, so the page is not told and still
    // has both records.
    page.Item(IDC_BK_EXCEPTION_LIST).As<CColList>().ResetContent();
    EXPECT_EQ(Written().exceptionCount, 0);
}

// The arguments are hour, kind and whether the exception has its own time. The hour shows only in
// that last case: 9 with 0 gives "Usual time", while 0, 12 and 23 with 1 give 12:05 AM, 12:05 PM
// and 11:05 PM. Kind 0 has no time at all.
TEST(ScheduleRules, WritesAnExceptionAsDateKindAndTime) {
    const auto row = [](int hour, BYTE kind, DWORD time) {
        return ExceptionRow({Seconds(CTime(2031, 3, 4, hour, 5, 0)), 0, kind, 0, time}, DateOrder::MonthDayYear);
    };
    EXPECT_EQ(row(9, 1, 0), "03/04/31\tFull\tUsual time");
    EXPECT_EQ(row(9, 0, 0), "03/04/31\tNo backup\t");
    EXPECT_EQ(row(0, 3, 1), "03/04/31\tIncremental\t12:05 AM");
    EXPECT_EQ(row(12, 4, 1), "03/04/31\tDifferential\t12:05 PM");
    EXPECT_EQ(row(23, 8, 1), "03/04/31\tFull (keep the archive bit)\t11:05 PM");
}

TEST_F(SchedulePage, FallsBackToTheCustomRuleOnAnotherServer) {
    const ui::Window page = Show(NewJob(ID_NEW_QUICK_BACKUP));
    page.Select(IDC_SCHEDULE_RULE, "On days of the week");
    // Called as a change of server would call it. NetWare does not offer the rule by days, so the
    // page goes to Custom, swaps the fields and brings up the calendar.
    Page().OnServerChange(kNetWareServer, ServerType::NetWare);
    EXPECT_EQ(page.Text(IDC_SCHEDULE_RULE), "Custom");
    EXPECT_TRUE(page.IsVisible(IDC_SCHEDULE_MONTHS));
    EXPECT_FALSE(page.IsVisible(IDC_SCHEDULE_FIRST_DAY));
    EXPECT_TRUE(page.IsVisible(IDC_SCHEDULE_CALENDAR_TABS));
}

// Beside the rule, a copy offers its method on Windows alone, and a backup its time of day everywhere but on NetWare.
// A page moved to another server offers what a new one there does, and keeps the operator's choices where both
// servers offer them: a choice that it hides is no longer the job's, and comes back as a new page has it.
TEST_F(SchedulePage, OffersTheChoicesOfItsKindOnItsServer) {
    // ASPEN copies an existing server under another name, so that a step can change the server and
    // leave its type as it was.
    ChangeSite([](auto& site) {
        auto twin = site["servers"][0];
        twin["name"] = "ASPEN";
        site["servers"].push_back(twin);
    });
    struct Step {
        const char* server;
        ServerType type;
        const char* methods;  // the title of the methods, none where they are hidden
        bool runAt;
        int method;  // the method ticked, none as 0
        bool runAtTicked;
    };
    constexpr int kIncrementalBox = IDC_SCHEDULE_METHOD_INCREMENTAL;
    // Both walks end on the server they began on, which shows what was lost on the way. The copy
    // loses its method on Unix, where methods are hidden, and returns with Full. The backup keeps
    // Incremental throughout, but loses its time of day on NetWare and returns with that box
    // clear.
    const struct {
        UINT kind;
        std::vector<Step> steps;  // the first where the window opens, and the operator ticks what it offers
    } walks[] = {{ID_NEW_COPY,
                  {{kWindowsServer, ServerType::Windows, "Copy method", false, kIncrementalBox, false},
                   {"ASPEN", ServerType::Windows, "Copy method", false, kIncrementalBox, false},
                   {kUnixServer, ServerType::Unix, nullptr, false, 0, false},
                   {kNetWareServer, ServerType::NetWare, nullptr, false, 0, false},
                   {kWindowsServer, ServerType::Windows, "Copy method", false, IDC_SCHEDULE_METHOD_FULL, false}}},
                 {ID_NEW_BACKUP,
                  {{kWindowsServer, ServerType::Windows, "Backup method", true, kIncrementalBox, true},
                   {"ASPEN", ServerType::Windows, "Backup method", true, kIncrementalBox, true},
                   {kUnixServer, ServerType::Unix, "Backup method", true, kIncrementalBox, true},
                   {kNetWareServer, ServerType::NetWare, "Backup method", false, kIncrementalBox, false},
                   {kWindowsServer, ServerType::Windows, "Backup method", true, kIncrementalBox, false}}}};
    for (const auto& walk : walks) {
        const ui::Window page = Show(NewJob(walk.kind, walk.steps.front().server));
        for (const Step& step : walk.steps) {
            SCOPED_TRACE(std::string{walk.kind == ID_NEW_COPY ? "copy on " : "backup on "} + step.server);
            // Compared by address, since the first server comes up again as the last step and its
            // name would not tell them apart.
            if (&step == &walk.steps.front()) {
                page.Click(kIncrementalBox);
                if (step.runAt) page.Check(IDC_SCHEDULE_RUN_AT);
            } else {
                Page().OnServerChange(step.server, step.type);
            }
            for (const int id : {IDC_SCHEDULE_METHOD_GROUP, IDC_SCHEDULE_METHOD_FULL, kIncrementalBox}) {
                EXPECT_EQ(page.IsVisible(id), step.methods != nullptr) << id;
            }
            if (step.methods) {
                EXPECT_EQ(page.Text(IDC_SCHEDULE_METHOD_GROUP), step.methods);
            }
            for (const int id : {IDC_SCHEDULE_METHOD_FULL, kIncrementalBox}) {
                EXPECT_EQ(page.IsChecked(id), id == step.method) << id;
            }
            EXPECT_EQ(page.IsVisible(IDC_SCHEDULE_RUN_AT), step.runAt);
            EXPECT_EQ(page.IsVisible(IDC_SCHEDULE_RUN_AT_TIME), step.runAt);
            EXPECT_EQ(page.IsChecked(IDC_SCHEDULE_RUN_AT), step.runAtTicked);
            // The time field follows its box: visible with the box cleared, it is disabled.
            if (step.runAt) {
                EXPECT_EQ(page.IsEnabled(IDC_SCHEDULE_RUN_AT_TIME), step.runAtTicked);
            }
        }
    }
}

// On NetWare the calendar shows no backup on the days that the custom rule leaves out, and the method on the others.
TEST_F(SchedulePage, TheCalendarLeavesOutTheExcludedDays) {
    const ui::Window page = Show(NewJob(ID_NEW_BACKUP, kNetWareServer));
    page.Select(IDC_SCHEDULE_RULE, "Custom");
    const CBKCustomCalen* calendar = nullptr;
    for (const ui::Window child : page.Descendants()) {
        // FromHandlePermanent gives null for a window that no MFC object is attached to, and
        // dynamic_cast passes null on, so the plain controls drop out.
        if (auto* found = dynamic_cast<CBKCustomCalen*>(CWnd::FromHandlePermanent(child.Handle()))) calendar = found;
    }
    ASSERT_NE(calendar, nullptr);
    // How the page has the backup library's calendar show itself, in the library's own numbers: display 2, dates with
    // the month first (1), and times on the 12-hour clock.
    EXPECT_EQ(std::tuple(calendar->m_display, static_cast<int>(calendar->m_dateOrder), calendar->m_24Hours),
              std::tuple(2, 1, false));
    // The seven days from tomorrow hold each weekday once, whatever day the test runs on.
    // GetDayOfWeek counts Sunday as 1, so one less is the place in the array.
    const auto week = [&] {
        std::array<DayCode, 7> codes{};  // from Sunday
        const CTime now = CTime::GetCurrentTime();
        // Steps of 24 hours from noon stay on the intended date even when the clocks change; from
        // midnight, an hour lost would land on the day before.
        const CTime noon(now.GetYear(), now.GetMonth(), now.GetDay(), 12, 0, 0);
        for (int ahead = 1; ahead <= 7; ++ahead) {
            const CTime day = noon.GetTime() + ahead * 24 * 60 * 60;
            codes[day.GetDayOfWeek() - 1] = calendar->CodeOfDay(day);
        }
        return codes;
    };
    using enum DayCode;
    EXPECT_EQ(week(), (std::array{Off, Full, Full, Full, Full, Full, Off})) << "Sunday and Saturday at first";
    page.Check(IDC_SCHEDULE_FIRST_EXCLUDED, false);
    EXPECT_EQ(week(), (std::array{Full, Full, Full, Full, Full, Full, Off}));
}

// F1 opens the schedule's topic, from the page as from the tab around it.
TEST_F(SchedulePage, OpensTheHelpOfTheSchedule) {
    Show(NewJob());
    // The type of the list is spelled out because the two pointers differ in type and none could
    // be deduced from them.
    for (CWnd* const window : std::initializer_list<CWnd*>{&Page(), &Tab()}) {
        HELPINFO info{sizeof info};
        window->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        ASSERT_TRUE(host::LastHelpRequest());
        // The window is compared as well, so the page's request cannot pass for the tab's in the
        // second round.
        EXPECT_EQ(std::pair(host::LastHelpRequest()->window, host::LastHelpRequest()->data),
                  std::pair(window->m_hWnd, DWORD_PTR{622}));
    }
}

TEST_F(SchedulePage, FollowsTheUsersRights) {
    // Without right 30 the rule is locked and the window opens in mode 1; without 31 the rotation
    // is locked and it opens in mode 0. With both denied it opens in mode 0 with neither to
    // choose.
    const struct {
        std::vector<int> denied;
        int mode;
        bool mayChooseRule;
        bool mayChooseRotation;
    } cases[] = {{{30}, 1, false, true}, {{31}, 0, true, false}, {{30, 31}, 0, false, false}};
    for (const auto& test : cases) {
        // Replaces the whole list, so a right denied in one case is granted again in the next
        // unless named there too.
        ChangeSite([&](auto& site) { site["servers"][0]["deniedRights"] = test.denied; });
        const ui::Window page = Show(NewJob(ID_NEW_QUICK_BACKUP));
        EXPECT_EQ(Tab().GetMode(), test.mode);
        EXPECT_EQ(page.IsEnabled(IDC_SCHEDULE_RULE), test.mayChooseRule);
        EXPECT_EQ(page.IsEnabled(IDC_SCHEDULE_USE_ROTATION), test.mayChooseRotation);
    }
}

TEST_F(SchedulePage, RepeatsANetWareRestoreOnlyBySession) {
    const ui::Window page = Show(NewJob(ID_NEW_RESTORE, kNetWareServer));
    EXPECT_FALSE(page.IsEnabled(IDC_SCHEDULE_RULE));
    Command(ID_JOB_VIEW_SOURCE);
    // The choice belongs to the source view, so the test goes there and back; the same schedule
    // window then has its rule enabled.
    m_window->GetSrcWnd()->SetMultiMode(DTMM_RESTORE_BY_SESSION);
    Command(ID_JOB_VIEW_SCHEDULE);
    EXPECT_TRUE(page.IsEnabled(IDC_SCHEDULE_RULE));
}

TEST_F(SchedulePage, SwitchesToARotationThatComesBackWithItsJob) {
    ui::Window page = Show(NewJob());
    page.Click(IDC_SCHEDULE_USE_ROTATION);
    // No pool has been named yet, so DoneDialog reports that and refuses.
    ui::ExpectMessage(IDS_BK_NO_POOL);
    EXPECT_FALSE(Tab().GetRotationPage()->DoneDialog());
    page.Click(IDC_BK_ROTATION_GFS);
    page.SetText(IDC_BK_ROTATION_POOL, "NIGHT");
    page.Select(IDC_BK_ROTATION_FIRST_DAY, "Differential");
    ASSERT_TRUE(Tab().GetRotationPage()->DoneDialog());
    // Written would collect the custom page. Here DoneDialog has collected the rotation page, and
    // the tab copies that into the job.
    Tab().SetDataForScheduleJob(m_window->Job());
    EXPECT_EQ(m_window->Header().jobType, QueueJobType::GfsRotation);
    EXPECT_STREQ(m_window->Header().rotationPool, "NIGHT");

    // The rotation is recorded in the job type itself, which Load leaves alone, and from it the
    // new window knows to open in rotation mode.
    page = Load(m_window->Header());
    EXPECT_EQ(Tab().GetMode(), CSchWnd::kRotation);
    EXPECT_EQ(page.Text(IDC_BK_ROTATION_POOL), "NIGHT");
    EXPECT_EQ(page.Text(IDC_BK_ROTATION_FIRST_DAY), "Differential");
    page.Click(IDC_BK_ROTATION_USE_CUSTOM);
    EXPECT_TRUE(page.IsVisible(IDC_SCHEDULE_RULE));
}

TEST(Gallery, Schedule) {
    ConsoleSession console;
    ui::Window page = *console.NewJob().GetSchWnd();
    console.Command(ID_JOB_VIEW_SCHEDULE);
    // Starts at 1 and so leaves out Once, the first rule in the list.
    for (int rule = 1; rule <= static_cast<int>(RepeatRule::Custom); ++rule) {
        page.Select(IDC_SCHEDULE_RULE, rule);
        gallery::Check(page, "Rule" + std::to_string(rule));
    }
    page.Click(IDC_SCHEDULE_USE_ROTATION);
    gallery::Check(page, "Rotation");

    // A second window, because the calendar and its exceptions appear with a NetWare server.
    page = *console.NewJob(ID_NEW_BACKUP, kNetWareServer).GetSchWnd();
    console.Command(ID_JOB_VIEW_SCHEDULE);
    page.Select(IDC_SCHEDULE_RULE, "Custom");
    gallery::Check(page, "Calendar");
    page.Select(IDC_SCHEDULE_CALENDAR_TABS, 1);
    // Adds an exception so that the picture shows a list with a row in it.
    page.Click(IDC_BK_EXCEPTION_ADD);
    gallery::Check(page, "Exceptions");
}

}  // namespace
