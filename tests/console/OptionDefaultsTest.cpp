// Every page of a new job's option sheets and of the preference sheet, with nothing stored, shows the values that a
// page starts with, and so does every modal option dialog that its caller opens without setting it first. The values
// are written out here as the pages are meant to start, not read from the code.
#include <map>
#include <typeindex>

#include "DT/agents/access/AccessDialogs.h"
#include "DT/agents/local/MethodsPage.h"
#include "DT/agents/local/VolumeOptionsDialog.h"
#include "DT/agents/local/WriterOptionsDialog.h"
#include "DT/options/filters/FilterPage.h"
#include "DT/options/filters/GroomFilterPage.h"
#include "DT/options/filters/SqlSessionFilterPage.h"
#include "DT/options/job/NetWareDialogs.h"
#include "DT/options/preferences/LibraryFilterPage.h"
#include "DT/options/preferences/PruneLogPage.h"
#include "DT/options/preferences/SettingsPage.h"
#include "DT/platform/ColList.h"
#include "DT/platform/RotationPages.h"
#include "console/ConsoleIds.h"
#include "console/options/OptionPageSet.h"
#include "host/backup/BackupPageControls.h"
#include "tests/support/Driver.h"
#include "tests/support/JobFixture.h"

namespace {

// What a control shows: "1" or "0" for a check or radio button, the text of an edit, "#n" for the selection of a
// combo box, or for one with an edit its text, "|" and the number of its choices, the position of a slider, and the
// number of rows of a list.
std::string Shown(ui::Window page, int id) {
    const ui::Window control = page.Item(id);
    const HWND handle = control.Handle();
    const std::string kind = control.ClassName();
    if (kind == WC_BUTTON) return ::SendMessage(handle, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0";
    if (kind == WC_COMBOBOX && (::GetWindowLong(handle, GWL_STYLE) & 3) == CBS_DROPDOWN)
        return control.Text() + "|" + std::to_string(page.Choices(id).size());
    if (kind == WC_COMBOBOX) return FormatString("#%d", page.Selection(id)).Str();
    if (const auto* list = dynamic_cast<const CColList*>(CWnd::FromHandle(handle)))
        return std::to_string(list->GetCount()) + " rows";
    if (kind == TRACKBAR_CLASS) return std::to_string(::SendMessage(handle, TBM_GETPOS, 0, 0));
    return control.Text();
}

using Defaults = std::map<int, std::string>;  // by control id

// Of a radio group, only its first button is named: index 0 is that button checked.
const std::map<std::type_index, Defaults> kPageDefaults = {
    {typeid(CDTOptDlgRetry), {{3740, "1"}, {3738, "3"}, {3739, "10"}, {3071, "0"}, {3072, "0"}}},
    {typeid(CDTOptDlgPrepostEx),
     {{16008, ""},
      {16009, ""},
      {3737, "0"},
      {106, ""},
      {3089, ""},
      {3759, "0"},
      {3760, "0"},
      {3761, "0"},
      {3758, "0"},
      {3757, "0"},
      {3770, "0"},
      {3768, "0"},
      {3769, "0"}}},
    {typeid(CDTOptDlgPrepost), {{3737, "0"}, {106, ""}, {3089, ""}}},
    {typeid(CDTOptDlgPrePostUx),
     {{16104, "0"},
      {16106, "0"},
      {16108, "0"},
      {16109, "0"},
      {16110, "0"},
      {16100, ""},
      {16107, "0"},
      {16099, ""},
      {16008, ""},
      {16009, ""},
      {16198, "#0"},
      {16199, "0"}}},
    // The middle one of the three levels.
    {typeid(CDTOptDlgLog), {{16156, "0"}, {16157, "1"}, {3173, "0"}}},
    {typeid(CDTOptDlgLogUnix),
     {{16005, "0"}, {16003, "1"}, {16002, "1"}, {16156, "1"}, {16000, ""}, {16004, "0"}, {16006, ""}, {16001, ""}}},
    {typeid(CDTOptDlgOper),
     {{3735, "1"}, {3736, "0"}, {104, "1"}, {3774, "1"}, {3111, "0"}, {3773, "1"}, {3776, "0"}, {3829, "0"}}},
    {typeid(CDTOptDlgOperNW), {{3736, "0"}, {3111, "0"}, {3773, "1"}, {3216, "0"}}},
    {typeid(CDTOptDlgOperUx),
     {{16093, "0"}, {16090, "0"}, {16089, "0"}, {16086, "1"}, {16092, "0"}, {16091, "0"}, {16230, "0"}}},
    {typeid(CDTDestOpt), {{3068, "1"}, {105, "1"}, {3836, "1"}}},
    {typeid(CDTDestOptDlgUx), {{16117, "1"}, {16112, "1"}, {16010, "0"}}},
    {typeid(CDTOptTapeDlg), {{3174, "1"}, {3177, "1"}, {3175, "5"}, {3178, "60"}}},
    {typeid(CDTOptDlgVirus), {{3206, "1"}, {3204, "0"}, {3207, "0"}}},
    {typeid(CDTOptDlgVirusNW), {{3207, "1"}, {3204, "1"}, {3214, "1"}, {3782, "1"}}},
    {typeid(CDTVolumeShadowDlg), {{16231, "0"}, {16232, "1"}, {16235, "1"}, {16233, "1"}, {16234, "0"}}},
    {typeid(CDTWin2000OptionsDLG),
     {{16181, "1"},
      {16182, "0"},
      {16183, "0"},
      {16322, "0"},
      {16324, "0"},
      {16312, "16"},  // the slider runs upside down: its lowest value is at the bottom, the last position
      {16313, "1"},
      {16255, "4"},
      {16332, "1"},
      {16334, "1"},
      {16256, "1"}}},
    // The first entry of the configurations is the one for none.
    {typeid(CKSAlertDlg), {{16321, "1"}, {1004, "#0"}, {1005, "#0"}, {1006, ""}, {1008, "0"}, {3750, "0 rows"}}},
    {typeid(CKSAlertNWDlg), {{1008, "0"}}},
    // The first backup method.
    {typeid(CDTMethodsDlg), {{3165, "1"}, {3166, "0"}, {3167, "0"}, {3168, "0"}}},
    // Refresh periods in seconds; the engines start by themselves; the disk tree shows removable and CD-ROM drives
    // and the registry, but no files; the Backup manager (the second entry) opens at the start.
    {typeid(CDTOptDlgSetting),
     {{2001, "5"},
      {2002, "5"},
      {2003, "1"},
      {2005, "1"},
      {2006, "1"},
      {2007, "1"},
      {2010, "0"},
      {16309, "1"},
      {16201, "1"},
      {16203, "#1"}}},
    // The filter that shows everything, and write-protected media too.
    {typeid(CDTOptDevicesPage),
     {{2016, "0"},
      {2019, "0"},
      {2017, "0"},
      {16189, "0"},
      {16191, "0"},
      {2018, "0"},
      {16193, "*"},
      {2020, "0"},
      {16194, "*"},
      {2015, "1"}}},
    // The first condition and variable, a pattern to type, and the other work fields at their first choices; no rule.
    {typeid(CDTFilterDlg),
     {{3081, "#0"}, {3084, "#0"}, {3086, ""}, {3098, "1"}, {3095, "#0"}, {3840, "#0"}, {3837, "#0"}, {7, "0 rows"}}},
    // The same work fields as the file filter page, with a rule list of its own.
    {typeid(CDTGroomFilterDlg),
     {{3081, "#0"}, {3084, "#0"}, {3086, ""}, {3098, "1"}, {3095, "#0"}, {3840, "#0"}, {3837, "#0"}, {8, "0 rows"}}},
    // Nothing entered before: the names are empty, and so are their lists.
    {typeid(CDTSQLAgentSessionFilterDlg), {{16213, "|0"}, {16217, "|0"}, {16216, "|0"}}},
    // Off; by age, one unit of the second kind.
    {typeid(CDTOptDlgPruneActivityLogSetting), {{104, "0"}, {106, "0"}, {107, "1"}, {16177, "1"}, {109, "#1"}}},

    // The modal dialogs. A NetWare volume: no password, the first choices of CRC and verify, both off, ten to verify.
    {typeid(CDTOptDlgVolumeNW),
     {{3028, ""},
      {16162, "0"},
      {16163, "1"},
      {3098, "0"},
      {3026, "1"},
      {3027, "10"},
      {3019, "0"},
      {3020, "0"},
      {3021, "0"}}},
    {typeid(CDTOptDlgServerNW), {{3037, "0"}, {3039, ""}, {3033, ""}}},
    {typeid(CDTOptNDS), {{3769, "0"}, {3768, ""}, {3765, ""}, {3766, ""}, {3767, ""}}},
    // Without writer options, no method is chosen.
    {typeid(CDTLocalWriterOpt),
     {{16237, "0"}, {16346, "0"}, {16347, "0"}, {16239, "#-1"}, {16241, "0"}, {16242, "0"}, {16243, "0"}}},
    // With the first mode, as the caller passes it; neither option.
    {typeid(CDTLocalVolOpt), {{3103, "1"}, {3104, "0"}, {3105, "0"}, {3106, ""}, {3288, "0"}, {3289, "0"}}},
    // No method offered and none given: the first method, and no snapshot choice.
    {typeid(CDiskAccessDlg), {{16139, "1"}, {16140, "0"}, {16141, "0"}, {16143, "0"}, {16142, "0"}, {16024, "0"}}},
    // No access type chosen, and no proxy.
    {typeid(CAccessTypeDlg), {{1007, "0"}, {1009, "0"}, {1010, "0"}, {1004, ""}}},
    {typeid(CAgentRemoteProtocol), {{16226, "1"}, {107, "0"}, {108, "0"}}},
};

// Checks the controls of one page or dialog against its defaults; false when the table has none for it.
bool ExpectDefaults(CWnd& page) {
    const auto found = kPageDefaults.find(typeid(page));
    if (found == kPageDefaults.end()) return false;
    for (const auto& [id, expected] : found->second) {
        EXPECT_EQ(Shown(page, id), expected) << ui::Window(page).Text() << ", control " << id;
    }
    return true;
}

template <class Page>
void ExpectAloneAtItsDefaults() {
    Page page;
    ui::RunPage(page, [&](ui::Window sheet) {
        EXPECT_TRUE(ExpectDefaults(page));
        sheet.Click(IDCANCEL);
    });
}

template <class... Pages>
void ExpectEachAloneAtItsDefaults() {
    (ExpectAloneAtItsDefaults<Pages>(), ...);
}

template <class Dialog, class... Arguments>
void ExpectModalAtItsDefaults(const Arguments&... arguments) {
    Dialog dialog(arguments...);
    ui::RunDialog(dialog, [&](ui::Window window) {
        EXPECT_TRUE(ExpectDefaults(dialog)) << typeid(dialog).name();
        window.Click(IDCANCEL);
    });
}

// As their callers open them, with nothing set: the NetWare options of a volume, a server and the directory, and the
// options of an agent's node.
TEST(OptionDefaults, EveryModalOptionDialogStartsAtItsDefaults) {
    ExpectModalAtItsDefaults<CDTOptDlgVolumeNW>();
    ExpectModalAtItsDefaults<CDTOptDlgServerNW>();
    ExpectModalAtItsDefaults<CDTOptNDS>();
    ExpectModalAtItsDefaults<CDTLocalWriterOpt>();
    ExpectModalAtItsDefaults<CDTLocalVolOpt>(nullptr, 0, "");
    ExpectModalAtItsDefaults<CDiskAccessDlg>();
    ExpectModalAtItsDefaults<CAccessTypeDlg>();
    ExpectModalAtItsDefaults<CAgentRemoteProtocol>(nullptr);
}

// As a module that builds a sheet of its own would show them.
TEST(OptionDefaults, EveryPageAloneStartsAtItsDefaults) {
    ExpectEachAloneAtItsDefaults<CDTOptDlgRetry, CDTOptDlgPrepostEx, CDTOptDlgPrepost, CDTOptDlgPrePostUx, CDTOptDlgLog,
                                 CDTOptDlgLogUnix, CDTOptDlgOper, CDTOptDlgOperNW, CDTOptDlgOperUx, CDTDestOpt,
                                 CDTDestOptDlgUx, CDTOptTapeDlg, CDTOptDlgVirus, CDTOptDlgVirusNW, CDTVolumeShadowDlg,
                                 CDTWin2000OptionsDLG, CKSAlertDlg, CKSAlertNWDlg, CDTMethodsDlg>();
}

class SheetDefaults : public JobFixture {
protected:
    // Every page of the sheet that `command` opens.
    void ExpectEveryPageAtItsDefaults(UINT command, int leastPages) {
        int checked = 0;
        ui::ExpectSheet([&](ui::Window sheet) {
            auto& pages = sheet.As<CPropertySheet>();
            for (int index = 0; index < pages.GetPageCount(); ++index) {
                pages.SetActivePage(index);
                CPropertyPage& page = *pages.GetPage(index);
                if (typeid(page) == typeid(GeneralPage)) continue;  // the console's own
                EXPECT_TRUE(ExpectDefaults(page)) << "the page " << ui::Window(page).Text() << " has no defaults here";
                ++checked;
            }
            sheet.Click(IDCANCEL);
        });
        Command(command);
        EXPECT_GE(checked, leastPages);
    }
};

TEST_F(SheetDefaults, EveryPreferencePageStartsAtItsDefaults) {
    ExpectEveryPageAtItsDefaults(ID_PREFERENCES, 3);
}

struct SheetCase {
    const char* name;
    UINT command;
    const char* server;

    friend void PrintTo(const SheetCase& sheet, std::ostream* out) { *out << sheet.name; }
};

class OptionDefaults : public SheetDefaults, public testing::WithParamInterface<SheetCase> {};

TEST_P(OptionDefaults, EveryPageOfANewJobStartsAtItsDefaults) {
    NewJob(GetParam().command, GetParam().server);
    ExpectEveryPageAtItsDefaults(ID_JOB_OPTIONS, 5);
}

TEST_P(OptionDefaults, EveryFilterPageOfANewJobStartsAtItsDefaults) {
    NewJob(GetParam().command, GetParam().server);
    ExpectEveryPageAtItsDefaults(ID_JOB_FILTER, 1);
}

// Only a NetWare backup with a rotation of the grandfather-father-son kind grooms its media.
TEST_F(SheetDefaults, TheGroomingFilterPageOfANetWareRotationStartsAtItsDefaults) {
    CDTWnd& job = NewJob(ID_NEW_BACKUP, kNetWareServer);
    ScheduleTab(job).Click(IDC_SCHEDULE_USE_ROTATION);
    ASSERT_NE(job.ActiveRotationPage(), nullptr);
    ui::Window(*job.ActiveRotationPage()).Click(IDC_BK_ROTATION_GFS);
    ExpectEveryPageAtItsDefaults(ID_JOB_FILTER, 2);
}

INSTANTIATE_TEST_SUITE_P(EverySheet, OptionDefaults,
                         testing::Values(SheetCase{"WindowsBackup", ID_NEW_BACKUP, kWindowsServer},
                                         SheetCase{"NetWareBackup", ID_NEW_BACKUP, kNetWareServer},
                                         SheetCase{"UnixBackup", ID_NEW_BACKUP, kUnixServer},
                                         SheetCase{"WindowsRestore", ID_NEW_RESTORE, kWindowsServer},
                                         SheetCase{"NetWareRestore", ID_NEW_RESTORE, kNetWareServer},
                                         SheetCase{"UnixRestore", ID_NEW_RESTORE, kUnixServer},
                                         SheetCase{"WindowsCopy", ID_NEW_COPY, kWindowsServer},
                                         SheetCase{"NetWareCopy", ID_NEW_COPY, kNetWareServer},
                                         SheetCase{"UnixCopy", ID_NEW_COPY, kUnixServer}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
