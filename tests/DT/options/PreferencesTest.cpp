/*
 * Drives the preference sheet and its single pages through their controls, then reads the stored
 * settings to see what a button kept or dropped. A script given to ExpectSheet, ExpectDialog or
 * RunPage runs while the modal window is open, so it has to be registered before DoModal; most
 * checks of stored values come after the window has closed. Settings outlive a page, so the order
 * of runs within a test matters: a later run starts from what an earlier one stored.
 */
#include "DT/options/preferences/LibraryFilterPage.h"
#include "DT/options/preferences/PreferenceIds.h"
#include "DT/options/preferences/PreferenceSheet.h"
#include "DT/options/preferences/PruneLogPage.h"
#include "DT/platform/Console.h"
#include "DT/platform/Messages.h"
#include "DT/platform/Tools.h"
#include "framework/frames/FrameWnd.h"
#include "host/Host.h"
#include "tests/support/Gallery.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Tips.h"

namespace {

void RunPreferences(int mode, ui::Script script) {
    CDTPreferenceSheet sheet("Preferences", mode);
    ui::ExpectSheet(std::move(script));
    sheet.DoModal();
}

TEST(SettingsPage, SettingsAreStoredOnOkAndSurviveARestart) {
    // A process started by RunAgainAs has a role and comes back into this same test; it only reads
    // the sheet and returns before anything is written.
    if (!sandbox::Role().empty()) {
        return RunPreferences(1, [](ui::Window sheet) {
            EXPECT_EQ(sheet.Text(IDC_SETTINGS_QUEUE_REFRESH), "3600");
            EXPECT_EQ(sheet.Selection(IDC_SETTINGS_MANAGER), 3);
            EXPECT_FALSE(sheet.IsChecked(IDC_SETTINGS_START_ENGINES));
        });
    }
    // The sheet works in whole seconds and the store in milliseconds. The untouched 7500 therefore
    // comes back from OK as 7000, 250 is shown as 1, and a typed 3600 is stored as 3600000.
    VHToolWriteDword(nullptr, "KSMgr", nullptr, "DMRefreshRate", 7500);
    ksSetAnimSpeed(250);
    // Cancel has to go first: the check at the head of the second pass then proves that it left
    // 7500 stored, although the same edits had been made.
    for (const int button : {IDCANCEL, IDOK}) {
        EXPECT_EQ(ksGetDMSpeed(), 7500u);
        RunPreferences(1, [button](ui::Window sheet) {
            EXPECT_EQ(sheet.Text(IDC_SETTINGS_ANIMATION), "1");  // a quarter of a second is shown as the least
            // The limit serves twice, as the text expected in the message and as the value that
            // mends the field. A refused OK leaves the sheet open, so the script can go on typing.
            for (const auto& [id, refused, limit] :
                 {std::tuple{IDC_SETTINGS_QUEUE_REFRESH, "4", "3600"}, {IDC_SETTINGS_ANIMATION, "1001", "1000"}}) {
                sheet.Type(id, refused);
                ui::ExpectMessage(limit);
                sheet.Click(IDOK);
                sheet.Type(id, limit);
            }
            sheet.Check(IDC_SETTINGS_START_ENGINES, false);
            sheet.Check(IDC_SETTINGS_SHOW_CDROM);
            sheet.Check(IDC_SETTINGS_SHOW_REMOVABLE, false);
            sheet.Check(IDC_SETTINGS_START_MANAGER);
            sheet.Select(IDC_SETTINGS_MANAGER, 3);
            sheet.Click(IDHELP);
            sheet.Click(button);
        });
    }
    EXPECT_EQ(host::LastHelpRequest().value().data, 270u);
    EXPECT_EQ((std::vector{ksGetJQSpeed(), ksGetDMSpeed(), ksGetAnimSpeed()}),
              (std::vector<DWORD>{3600000, 7000, 1000000}));
    EXPECT_TRUE(ksIsTreeShowCDRom());
    EXPECT_FALSE(ksIsTreeShowRemovable());
    EXPECT_EQ(KSData.m_autoStartEngines, 0u);
    EXPECT_EQ(ksGetAutoStartManager(), AutoStartMode::Fixed);
    EXPECT_EQ(ksGetAutoStartManagerID(), 42143u);
    EXPECT_TRUE(sandbox::RunAgainAs("restarted"));
}

TEST(SettingsPage, OtherModesAndOtherSheetsLeaveTheMachineSettingsAlone) {
    // Compared with its own earlier value, so the check holds whichever way the setting stood.
    const BOOL showsRegistry = ksIsTreeShowRegistry();
    RunPreferences(2, [](ui::Window sheet) {
        EXPECT_FALSE(sheet.IsEnabled(IDC_SETTINGS_START_ENGINES));
        EXPECT_TRUE(sheet.IsChecked(IDC_SETTINGS_START_ENGINES));
        sheet.Click(IDC_SETTINGS_SHOW_REGISTRY);
        sheet.Click(IDOK);
    });
    EXPECT_EQ(ksIsTreeShowRegistry(), showsRegistry);

    CDTOptDlgSetting alone;
    ui::RunPage(alone, [&](ui::Window sheet) {
        EXPECT_FALSE(sheet.IsEnabled(IDC_SETTINGS_SHOW_CDROM));
        EXPECT_EQ(tips::LinkedTopic(sheet.Item(IDC_SETTINGS_QUEUE_REFRESH), *alone.GetTipControl()), 281u);
    });
}

// A main window that notes the filter it is told of.
class Console : public CWinApp {
public:
    struct Frame : CFrameWnd {
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            // The pointer itself is kept, not a copy, so a test can tell its own filter from an
            // equal one; it is good only as long as that filter lives.
            if (message == WM_MGR_SET_PREFERENCES && wParam == 1) told = reinterpret_cast<DMFilterStruct*>(lParam);
            return CFrameWnd::WindowProc(message, wParam, lParam);
        }
        // By MFC custom a frame window deletes itself here. This one is a member of Console, so it
        // must not.
        void PostNcDestroy() override {}

        DMFilterStruct* told = nullptr;
    } m_frame;

    Console() {
        m_frame.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 99, 99), nullptr, 0);
        m_pMainWnd = &m_frame;
    }
    // The destructor's body runs before m_frame is destroyed, so the application is not left
    // pointing to a dead main window.
    ~Console() override { m_pMainWnd = nullptr; }
};

TEST(LibraryFilterPage, OkHandsACheckedFilterToTheCallerAndTheFrame) {
    Console console;
    DMFilterStruct filter{0, 1, 0, 0, 0, 1, "*", 0, "*"};
    CDTOptDevicesPage page(&filter, 1);
    ui::RunPage(page, [](ui::Window sheet) {
        // A label beside a box ends in the blanks that give its ink room.
        for (const auto& [id, label] :
             {std::pair{IDC_LIBFILTER_EMPTY, "Hide &empty slots"}, {IDC_LIBFILTER_BLANK, "Only &blank media"}}) {
            std::string text = sheet.Text(id);
            // For a label of blanks alone the search gives npos, and npos + 1 wraps to 0, so erase
            // empties the text instead of throwing.
            text.erase(text.find_last_not_of(' ') + 1);
            EXPECT_EQ(text, label);
        }
        EXPECT_FALSE(sheet.IsChecked(IDC_LIBFILTER_BY_POOL));
        sheet.Check(IDC_LIBFILTER_RANGE);
        // A range that ends before it begins, 10 to 9, is refused; a single slot, 10 to 10,
        // passes.
        sheet.Type(IDC_LIBFILTER_FIRST_SLOT, "10");
        sheet.Type(IDC_LIBFILTER_LAST_SLOT, "9");
        ui::ExpectMessage("11");
        sheet.Click(IDOK);
        sheet.Type(IDC_LIBFILTER_LAST_SLOT, "10");

        sheet.Check(IDC_LIBFILTER_BY_BAR_CODE);
        for (const char* const withTab : {"AB\tempty=1", "\tempty=1"}) {
            sheet.SetText(IDC_LIBFILTER_BAR_CODE, withTab);
            ui::ExpectMessage(IDS_LIBFILTER_HAS_TAB);
            sheet.Click(IDOK);
        }
        sheet.Type(IDC_LIBFILTER_BAR_CODE, "AB*");
        sheet.Click(IDOK);
    });
    // The second member keeps its 1, since no step touched it; the range becomes 1, 10, 10, the
    // sixth member drops to 0 and AB* comes with its flag.
    EXPECT_EQ(filter.ToString(), DMFilterStruct(0, 1, 1, 10, 10, 0, "*", 1, "AB*").ToString());
    EXPECT_EQ(console.m_frame.told, &filter);
}

// Each check opens its own boxes and no other's.
TEST(LibraryFilterPage, EachCheckEnablesOnlyItsOwnBoxes) {
    // Both filters have the range 3 to 5 switched on, so the slot box is open in each; the pool
    // name and the bar code set them apart.
    for (const auto& [filter, pool, barCode] :
         {std::tuple{DMFilterStruct{0, 0, 1, 3, 5, 0, "WEEKLY", 0, "*"}, true, false},
          {DMFilterStruct{0, 0, 1, 3, 5, 0, "*", 1, "AB*"}, false, true}}) {
        DMFilterStruct shown = filter;
        CDTOptDevicesPage page(&shown, 1);
        ui::RunPage(page, [&](ui::Window sheet) {
            EXPECT_EQ(std::tuple(sheet.IsEnabled(IDC_LIBFILTER_POOL), sheet.IsEnabled(IDC_LIBFILTER_BAR_CODE),
                                 sheet.IsEnabled(IDC_LIBFILTER_FIRST_SLOT)),
                      std::tuple(pool, barCode, true));
        });
    }
}

TEST(LibraryFilterPage, OnlySavingTheDefaultOutlastsCancel) {
    const DMFilterStruct original{1, 0, 0, 0, 0, 1, "WEEKLY", 0, "*"};
    DMFilterStruct filter = original;
    CDTOptDevicesPage page(&filter, 1);
    ui::RunPage(page, [](ui::Window sheet) {
        // Saving comes before clearing, so the stored default should hold WEEKLY and not the *
        // that Clear puts in the box. The script ends without an OK, which leaves the caller's
        // filter alone.
        sheet.Click(IDC_LIBFILTER_SAVE_DEFAULT);
        sheet.Click(IDC_LIBFILTER_CLEAR);
        EXPECT_EQ(sheet.Text(IDC_LIBFILTER_POOL), "*");
        EXPECT_FALSE(sheet.IsEnabled(IDC_LIBFILTER_POOL));
    });
    EXPECT_TRUE(filter.IsEqual(original));
    EXPECT_TRUE(DMFilterStruct::Default().IsEqual(original));

    const BOOL showedWriteProtected = ksGetShowWriteProtected();
    // Built without a filter, the page shows the default saved above but keeps the pool box
    // disabled. The write-protected box still works and has a setting of its own, which OK stores.
    CDTOptDevicesPage disabled;
    ui::RunPage(disabled, [](ui::Window sheet) {
        EXPECT_EQ(sheet.Text(IDC_LIBFILTER_POOL), "WEEKLY");
        EXPECT_FALSE(sheet.IsEnabled(IDC_LIBFILTER_POOL));
        sheet.Click(IDC_LIBFILTER_WRITE_PROTECTED);
        sheet.Click(IDOK);
    });
    EXPECT_NE(ksGetShowWriteProtected(), showedWriteProtected);
}

// Runs the page to its OK and returns the stored Enable, Type, Unit and Number; 99 stands for a missing one.
std::vector<DWORD> Prune(const ui::Script& script) {
    CDTOptDlgPruneActivityLogSetting page;
    ui::RunPage(page, [&](ui::Window sheet) {
        script(sheet);
        sheet.Click(IDOK);
    });
    std::vector<DWORD> stored;
    for (const char* name : {"Enable", "Type", "Unit", "Number"}) {
        stored.push_back(VHToolGetConfigDword(nullptr, "Admin", "AutoPruneActivityLog", name, 99));
    }
    return stored;
}

TEST(PruneLogPage, ChecksTheAgeAndWritesOnlyWhatTheChoiceNeeds) {
    // With nothing stored yet, an OK on the untouched page writes Enable as 0 and leaves the other
    // three missing.
    EXPECT_EQ(Prune([](ui::Window sheet) { EXPECT_FALSE(sheet.IsEnabled(IDC_PRUNE_BY_AGE)); }),
              (std::vector<DWORD>{0, 99, 99, 99}));

    const auto byAge = [](ui::Window sheet) {
        sheet.Check(IDC_PRUNE_ENABLE);
        // 7301 fits the edit's four digits and is caught only by the check at OK, as are 241 and
        // 21, each one above the greatest for its unit; 0 is below the least.
        for (const auto& [unit, number, message] :
             {std::tuple{0, "7301", 4230}, {1, "241", 4231}, {1, "0", 4231}, {2, "21", 4232}}) {
            sheet.Select(IDC_PRUNE_UNIT, unit);
            sheet.Type(IDC_PRUNE_NUMBER, number);
            ui::ExpectMessage(message);
            sheet.Click(IDOK);
        }
        // The edit takes no more digits than the greatest number of the unit has.
        for (const auto& [unit, typed, kept] : {std::tuple{0, "73001", "7300"}, {1, "2401", "240"}, {2, "201", "20"}}) {
            sheet.Select(IDC_PRUNE_UNIT, unit);
            sheet.Type(IDC_PRUNE_NUMBER, typed);
            EXPECT_EQ(sheet.Text(IDC_PRUNE_NUMBER), kept) << unit;
        }
        // Unit 2 is still selected from the loop, so 20, its greatest number, passes the OK that
        // Prune clicks.
        sheet.Type(IDC_PRUNE_NUMBER, "20");
    };
    EXPECT_EQ(Prune(byAge), (std::vector<DWORD>{1, 1, 2, 20}));

    const auto everything = [](ui::Window sheet) {
        // 77 is too much for unit 2, yet OK accepts it once everything is to be pruned: the number
        // is not written, and 20 stays stored.
        sheet.Type(IDC_PRUNE_NUMBER, "77");
        sheet.Click(IDC_PRUNE_ALL);
        EXPECT_FALSE(sheet.IsEnabled(IDC_PRUNE_UNIT));
    };
    EXPECT_EQ(Prune(everything), (std::vector<DWORD>{1, 0, 2, 20}));
}

// On the console's sheet a changed switch or kind lights Apply, and an applied choice is the stored one.
TEST(PruneLogPage, AChangedChoiceCanBeApplied) {
    CDTPreferenceSheet sheet("Preferences", 1, nullptr, 1);
    CDTOptDlgPruneActivityLogSetting page;
    sheet.AddPage(&page);
    ui::ExpectDialog(IDD_PRUNE_PAGE, [](ui::Window window) {
        EXPECT_FALSE(window.IsEnabled(ID_APPLY_NOW));
        for (const int click : {IDC_PRUNE_ENABLE, IDC_PRUNE_ALL}) {
            window.Click(click);
            EXPECT_TRUE(window.IsEnabled(ID_APPLY_NOW)) << click;
            window.Click(ID_APPLY_NOW);
            EXPECT_FALSE(window.IsEnabled(ID_APPLY_NOW)) << click;
        }
        // Both choices were applied before this, so a stored Type of 0 shows that Apply wrote it
        // and that Cancel took nothing back.
        window.Click(IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ(VHToolGetConfigDword(nullptr, "Admin", "AutoPruneActivityLog", "Type", 99), 0u);
}

TEST(Gallery, PreferencePages) {
    CDTPreferenceSheet sheet("Preferences", 1);
    CDTOptDevicesPage library(nullptr, 1);
    CDTOptDlgPruneActivityLogSetting log;
    sheet.AddPage(&library);
    sheet.AddPage(&log);
    gallery::Show(sheet);
}

}  // namespace
