/*
 * Drives the database option, logon, backup and restore dialogs by script and checks what their
 * members hold afterwards. The usual path is to build a dialog from an incoming word or from
 * member values, act on its controls inside Accept, which then presses OK and expects the dialog
 * to take it, and compare the members. Messages and nested dialogs are announced with
 * ui::ExpectMessage or ui::ExpectDialog before the click that raises them. Many tests loop over
 * rows of input and expected output, with a new dialog for each row.
 */
#include "DT/agents/databases/DatabaseIds.h"
#include "DT/agents/databases/ExchangeDialogs.h"
#include "DT/agents/databases/InformixDialogs.h"
#include "DT/agents/databases/LogonDialogs.h"
#include "DT/agents/databases/OptionWordDialogs.h"
#include "DT/agents/databases/QuillbaseDialogs.h"
#include "DT/agents/databases/RemoteObjectDialog.h"
#include "DT/agents/dbaexsis/ExchangeIds.h"
#include "DT/agents/local/LocalOptionIds.h"
#include "DT/common/HeldPassword.h"
#include "host/Host.h"
#include "tests/DT/agents/AgentFixture.h"
#include "tests/support/Tips.h"

namespace {

// The method that the tree library hands over for a database that takes the method of the job.
constexpr int kJobsMethod = 0x10000000;

// The clicks are made in the order given, which matters where a later one undoes an earlier one;
// OK follows the last.
void AcceptAfter(CDialog& dialog, const std::vector<int>& clicks) {
    Accept(dialog, [&](ui::Window window) {
        for (const int id : clicks) window.Click(id);
    });
}

// Returns the option word after OK. With no clicks it shows what the dialog makes of the incoming
// word alone. The word is copied out before a dialog built in the call is destroyed.
DWORD WordAfter(auto&& dialog, const std::vector<int>& clicks = {}) {
    AcceptAfter(dialog, clicks);
    return dialog.m_optionWord;
}

TEST(OptionWordDialogs, WordsInAndOut) {
    // Bits that the dialog does not keep are dropped: 0xF4 comes back as 0x4. With FALSE as the
    // third argument 0xF6 comes back as 0x1, although that bit was not set.
    EXPECT_EQ(WordAfter(CDTLocDBAOptDlg(nullptr, 0xF6, FALSE, FALSE)), 0x1u);
    EXPECT_EQ(WordAfter(CDTLocDBAOptDlg(nullptr, 0xF4, TRUE, FALSE)), 0x4u);
    EXPECT_EQ(WordAfter(CDTLocDBAOptDlg(nullptr, 0x1, TRUE, TRUE), {IDC_DBLOG_LOG}), 0x3u);
    // Order counts here: the keep box is clicked while the log is still chosen, and its 0x4
    // survives the change to the database, which clears 0x3.
    EXPECT_EQ(WordAfter(CDTLocDBAOptDlg(nullptr, 0x3, TRUE, FALSE), {IDC_DBLOG_KEEP, IDC_DBLOG_DATABASE}), 0x4u);

    // The word is 0x4000000, 0x8000, 0x10 and 0x1 together; the 0x8000 and the 0x1 do not come
    // back. The 0x8000 is what a click on level 2 gives from an empty word, two lines below.
    EXPECT_EQ(WordAfter(CDTLocDBAOptDlgInfx(nullptr, 0x4008011)), 0x4000010u);
    // The click replaces the 0x10 and does not add to it: the result is 0x60, not 0x70.
    EXPECT_EQ(WordAfter(CDTLocDBAOptDlgInfx(nullptr, 0x10), {IDC_IFXWORD_SALVAGE_LOGS}), 0x60u);
    EXPECT_EQ(WordAfter(CDTLocDBAOptDlgInfx(nullptr, 0), {IDC_IFXWORD_LEVEL2}), 0x8000u);

    // Of a full word just the five bits in 0x1F0 come back.
    EXPECT_EQ(WordAfter(CDTLocDBAOptDlgQuillbase(nullptr, "db.~CONFIG", 0xFFFF)), 0x1F0u);
    EXPECT_EQ(WordAfter(CDTLocDBAOptDlgQuillbase(nullptr, "JOURNAL.~CONFIG", 0), {IDC_QUILLWORD_PURGE_JOURNALS}),
              0x10u);
    // The two clicks bring 0x80 and 0x100, and the 0x40 that came in is gone.
    EXPECT_EQ(WordAfter(CDTLocDBAOptDlgQuillbase(nullptr, "db", 0x40),
                        {IDC_QUILLWORD_JOURNALS_OFF, IDC_QUILLWORD_DELETE_OLD}),
              0x180u);

    // From 0x400000, 0x400 and 0x100 only the 0x400 stays, and the click adds 0x800.
    EXPECT_EQ(WordAfter(CTandemOptions(nullptr, 0x400500), {IDC_TANDEM_AUDITED}), 0xC00u);
    EXPECT_EQ(WordAfter(CTandemOptions(nullptr, 0x10), {IDC_TANDEM_SHARED, IDC_TANDEM_OPEN_FILES}), 0x400110u);
    // Shared use with open files is the 0x400100 that the case above adds. Choosing exclusive
    // leaves 0x400 alone, so neither bit outlives the switch.
    EXPECT_EQ(WordAfter(CTandemOptions(nullptr, 0x400100), {IDC_TANDEM_EXCLUSIVE}), 0x400u);
}

TEST(OptionWordDialogs, HelpOpensEachDialogsOwnTopic) {
    CDTLocDBAOptDlg log(nullptr, 1, TRUE, FALSE);
    CDTLocDBAOptNotesDlg notes(nullptr, 0);
    // Naming the first pair's type makes both entries CDialog pointers, so that two dialog classes
    // can share the loop.
    for (const auto& [dialog, topic] : {std::pair<CDialog*, DWORD_PTR>{&log, 801}, {&notes, 805}}) {
        Accept(*dialog, [&](ui::Window window) {
            window.Click(IDC_DATABASE_HELP);
            // value() throws when no help was requested. The topics differ, so the request left by
            // the first dialog cannot pass for the second's.
            EXPECT_EQ(host::LastHelpRequest().value().data, topic);
        });
    }
}

TEST(RemoteObject, FlagsInAndOut) {
    using Clicks = std::vector<int>;
    // Each row holds the constructor's hide argument, the word handed in, the clicks and the low
    // bits expected back. 0x25 passes unchanged, while 0x03 turns into 0x09 and 0x3C into 0. A
    // change of product drops the old one's bits, so 0x21 becomes 0x02. With hide set, the click
    // on online has no effect and 0x06 stays.
    for (const auto& [hide, in, clicks, out] : {std::tuple{0, 0x03, Clicks{}, 0x09},
                                                {0, 0x3C, {}, 0x00},
                                                {0, 0x25, {}, 0x25},
                                                {0, 0x00, {IDC_REMOTEDB_TIME_FINDER, IDC_TIMEFINDER_SPLIT}, 0x11},
                                                {0, 0x00, {IDC_REMOTEDB_ARRAY_SNAPSHOT, IDC_REMOTEDB_OFFLINE}, 0x06},
                                                {0, 0x21, {IDC_REMOTEDB_ARRAY_SNAPSHOT}, 0x02},
                                                {1, 0x06, {IDC_REMOTEDB_ONLINE}, 0x06}}) {
        CDTRemoteDBAOBJDlg dialog(nullptr, hide);
        dialog.SetChildVal(in);
        AcceptAfter(dialog, clicks);
        // Starts with all bits set to show that GetChildVal writes the low six and leaves the
        // others to their owner. For 0x09 the word must end as 0xFFFFFFC9.
        DWORD word = 0xFFFFFFFF;
        dialog.GetChildVal(word);
        EXPECT_EQ(word, 0xFFFFFFC0 | out) << in;
    }
}

TEST(RemoteObject, GrowsAndShrinksByItsPage) {
    CDTRemoteDBAOBJDlg dialog;
    ui::RunDialog(dialog, [&](ui::Window window) {
        // Measured at run time, so the test holds at any font or density.
        const int collapsed = dialog.GetWindowRect().Height();
        window.Click(IDC_REMOTEDB_TIME_FINDER);
        // The product's controls stand on a page window of their own, so the parent of one of them
        // is that page, and its height is what the dialog must gain.
        const CWnd* page = CWnd::FromHandle(GetParent(window.Item(IDC_TIMEFINDER_COPY).Handle()));
        EXPECT_EQ(dialog.GetWindowRect().Height(), collapsed + page->GetWindowRect().Height());
        window.Click(IDC_REMOTEDB_NO_PRODUCT);
        EXPECT_EQ(dialog.GetWindowRect().Height(), collapsed);
    });
}

TEST(OracleBackup, HidesItsPasswordAndTakesBackOnlyAcceptedLocalOptions) {
    COracleBackup dialog(nullptr, "YARD", "scott", "tiger", "session");
    Accept(dialog, [](ui::Window window) {
        // The edit holds the placeholder and not the password. Left alone, it gives the original
        // back, as the check after the run shows.
        EXPECT_EQ(window.Text(IDC_DBLOGON_PASSWORD), kPasswordPlaceholder);
        EXPECT_EQ((std::vector{LabelOf(window, IDC_ORACLE_INSTANCE), LabelOf(window, IDC_DBLOGON_USER),
                               LabelOf(window, IDC_DBLOGON_PASSWORD)}),
                  (std::vector<std::string>{"&Instance:", "&User name:", "&Password:"}));
        // The options are opened twice: the scan is confirmed with OK, then the comparison is
        // chosen but cancelled. The mode must stay at the scan's 2.
        for (const auto& [radio, button] :
             {std::pair{IDC_VOLOPT_VERIFY_SCAN, IDOK}, {IDC_VOLOPT_VERIFY_COMPARE, IDCANCEL}}) {
            // Registered before the click that opens the nested dialog. Radio and button are
            // captured by value, so the script has its own copies of this row.
            ui::ExpectDialog(IDD_VOLUME_OPTIONS, [=](ui::Window local) {
                local.Click(radio);
                local.Click(button);
            });
            window.Click(IDC_ORACLE_LOCAL_OPTIONS);
        }
    });
    EXPECT_EQ(dialog.m_password + " " + dialog.m_sessionPassword, "tiger session");
    EXPECT_EQ(std::pair(dialog.m_choice, dialog.m_localMode), std::pair(0, 2));
}

TEST(OracleRestore, ATablespaceComesBackWithoutTheControlFiles) {
    for (const auto& [tablespace, frame] :
         {std::pair{false, "Restore the database"}, {true, "Restore the tablespace"}}) {
        COracleRestore dialog(nullptr, "", "scott", "", tablespace);
        Accept(dialog, [&](ui::Window window) {
            EXPECT_EQ(window.Text(IDC_ORARESTORE_FRAME), frame);
            EXPECT_EQ(window.IsEnabled(IDC_ORARESTORE_CONTROL_FILES), !tablespace);
            for (const int id : {IDC_ORARESTORE_CONTROL_FILES, IDC_ORARESTORE_RECOVER, IDC_ORARESTORE_OVERWRITE_LOGS,
                                 IDC_ORARESTORE_OPEN}) {
                // Ticks whatever can be ticked. For a tablespace the control files are disabled
                // and skipped, so that member alone must come back FALSE.
                if (window.IsEnabled(id)) window.Check(id);
            }
        });
        EXPECT_EQ(std::tuple(dialog.m_controlFiles, dialog.m_recover, dialog.m_overwriteLogs, dialog.m_open),
                  std::tuple(tablespace ? FALSE : TRUE, TRUE, TRUE, TRUE));
    }
}

// A backup that has no method yet starts on the first; the method and the purge come back as chosen.
TEST(QuillbaseBackup, StartsOnTheFirstMethodAndGivesBackTheChosenOne) {
    // The radio ids run in step with the method numbers: 16037 is method 0, 16038 is 1 and 16039
    // is 2. The first row opens with -1, finds 16037 checked and clicks 16039, so 2 comes back.
    for (const auto& [choice, shown, click, chosen] : {std::tuple{-1, 16037, 16039, 2}, {1, 16038, 16037, 0}}) {
        COpenquillbaseBackup dialog(nullptr, "", "", "");
        dialog.m_choice = choice;
        Accept(dialog, [&](ui::Window window) {
            EXPECT_TRUE(window.IsChecked(shown)) << choice;
            window.Click(click);
            window.Check(IDC_QUILLBASE_PURGE_JOURNALS);
        });
        EXPECT_EQ(std::pair(dialog.m_choice, dialog.m_purgeJournals), std::pair(chosen, TRUE)) << choice;
    }
}

TEST(DatabaseLogon, EachProductHasItsOwnPasswordLimit) {
    COracleRestore oracle(nullptr, "", "scott", "unused", true);
    // Both dialogs are handled through their common logon base, which has the password member;
    // each keeps its own edit control and limit.
    CSybaseBackup sybase(nullptr, "SERVER", "sa", "unused");
    using Row = std::tuple<CDatabaseLogonDlg*, int, size_t>;
    for (const auto& [dialog, edit, limit] :
         {Row{&oracle, IDC_ORARESTORE_PASSWORD, 20}, {&sybase, IDC_DBLOGON_PASSWORD, 28}}) {
        Accept(*dialog, [&](ui::Window window) {
            // The password given to the constructor is not shown here, not even as a placeholder.
            EXPECT_EQ(window.Text(edit), "");
            // One character over the limit is refused with a message that contains the limit, and
            // the dialog stays open for a second try. With a limit of 20, 21 characters fail and
            // 20 pass.
            window.SetText(edit, std::string(limit + 1, 'p'));
            ui::ExpectMessage(std::to_string(limit));
            window.Click(IDOK);
            window.SetText(edit, std::string(limit, 'p'));
        });
        EXPECT_EQ(dialog->m_password, std::string(limit, 'p'));
    }
}

TEST(InformixRestore, TheKindDecidesWhereItMayStop) {
    CInformixRestore dialog;
    dialog.m_kind = 0;
    dialog.m_time = CTime(2026, 3, 4, 5, 6, 7);
    dialog.m_logNumber = 42;
    Accept(dialog, [](ui::Window window) {
        window.Check(IDC_IFXRESTORE_POINT_IN_TIME);
        // The two stops exclude each other: ticking the last log takes the tick off the point in
        // time and disables its date.
        window.Check(IDC_IFXRESTORE_LAST_LOG);
        EXPECT_FALSE(window.IsChecked(IDC_IFXRESTORE_POINT_IN_TIME) || window.IsEnabled(IDC_IFXRESTORE_DATE));
        // The physical restore is kind 1. It offers no last log, so the stop just ticked is
        // disabled and m_upToLog comes back 0.
        window.Click(IDC_IFXRESTORE_PHYSICAL);
        EXPECT_FALSE(window.IsEnabled(IDC_IFXRESTORE_LAST_LOG) || window.IsEnabled(IDC_IFXRESTORE_LOG_NUMBER));
        window.Check(IDC_IFXRESTORE_POINT_IN_TIME);
    });
    // The log number 42 comes back even though its control was disabled at the end.
    EXPECT_EQ(std::tuple(dialog.m_kind, dialog.m_upToLog, dialog.m_pointInTime, dialog.m_logNumber),
              std::tuple(1, 0, 1, 42));
    // The time returns to the second, so passing through the date controls loses nothing.
    EXPECT_EQ(dialog.m_time.GetTime(), CTime(2026, 3, 4, 5, 6, 7).GetTime());

    // Opened on each kind: both stops, only the point in time, or none, and a stop not offered is taken off.
    for (const auto& [kind, log, time] : {std::tuple{0, true, true}, {1, false, true}, {2, false, false}}) {
        CInformixRestore opened;
        opened.m_kind = kind;
        opened.m_pointInTime = TRUE;
        Accept(opened, [&](ui::Window window) {
            EXPECT_EQ(
                std::pair(window.IsEnabled(IDC_IFXRESTORE_LAST_LOG), window.IsEnabled(IDC_IFXRESTORE_POINT_IN_TIME)),
                std::pair(log, time))
                << kind;
        });
        EXPECT_EQ(opened.m_pointInTime, time ? TRUE : FALSE) << kind;
    }
}

TEST(ExchangeBrickLevel, OnlyTheTimeBasedMethodTakesADate) {
    using Options = CExchBrLevelOptions;
    // Each row opens on the method that the row before it chose, so the date is seen enabled and
    // disabled both on opening and after a click.
    for (const auto& [method, click, chosen] :
         {std::tuple{Options::kFull, IDC_EXBACKUP_TIME_BASED, Options::kTimeBased},
          {Options::kTimeBased, IDC_EXBACKUP_INCREMENTAL, Options::kIncremental},
          {Options::kIncremental, IDC_EXBACKUP_FULL, Options::kFull}}) {
        Options dialog(nullptr, method, CTime(2026, 3, 4, 5, 6, 7));
        Accept(dialog, [&](ui::Window window) {
            EXPECT_EQ(window.IsEnabled(IDC_EXBACKUP_DATE), method == Options::kTimeBased) << method;
            window.Click(click);
            EXPECT_EQ(window.IsEnabled(IDC_EXBACKUP_DATE), chosen == Options::kTimeBased) << method;
        });
        EXPECT_EQ(dialog.m_method, chosen);
    }
}

TEST(ExchangeServer, ShowsTheGivenNameAndHandsBackTheTypedOne) {
    CAskExchangeServer dialog;
    dialog.m_serverName = "MAIL01";
    Accept(dialog, [](ui::Window window) {
        EXPECT_EQ(window.Text(IDC_ASKEXCHANGE_SERVER), "MAIL01");
        window.Type(IDC_ASKEXCHANGE_SERVER, "MAIL02");
    });
    EXPECT_EQ(dialog.m_serverName, "MAIL02");
}

TEST(ExchangeDatabase, TheGlobalMethodLocksTheRadios) {
    CDTLocDBAOpt2Dlg dialog(nullptr, kJobsMethod, FALSE);
    Accept(dialog, [](ui::Window window) {
        // The method of the job ticks the global box and disables the radios. The box must be
        // cleared before a radio can be clicked; the differential one then gives method 3.
        EXPECT_FALSE(window.IsEnabled(IDC_DBSTORE_COPY));
        window.Check(IDC_DBSTORE_USE_GLOBAL, false);
        window.Click(IDC_DBSTORE_DIFFERENTIAL);
    });
    EXPECT_EQ(std::pair(dialog.m_useGlobal, dialog.m_method), std::pair(0, 3));
}

// Each method and the check box have a tip of their own, whose link opens a help topic of their own.
TEST(ExchangeDatabase, EachChoicesTipLinksToItsOwnHelp) {
    CDTLocDBAOpt2Dlg dialog(nullptr, 0, FALSE);
    Accept(dialog, [&](ui::Window window) {
        // Fetched inside the script, when the dialog's window and its controls exist.
        CTipLinkBase& tip = *dialog.GetTipControl();
        for (const auto& [id, text, topic] : {std::tuple{IDC_DBSTORE_FULL, IDS_DBSTORE_TIP_FULL, 186u},
                                              {IDC_DBSTORE_COPY, IDS_DBSTORE_TIP_COPY, 187u},
                                              {IDC_DBSTORE_INCREMENTAL, IDS_DBSTORE_TIP_INCREMENTAL, 188u},
                                              {IDC_DBSTORE_DIFFERENTIAL, IDS_DBSTORE_TIP_DIFFERENTIAL, 189u},
                                              {IDC_DBSTORE_VERIFY, IDS_DBSTORE_TIP_VERIFY, 190u}}) {
            // Takes down the tip of the previous round, so that the text read below belongs to the
            // control now under the mouse.
            tip.SendMessage(TTM_POP);
            tips::Hover(window.Item(id), tip);
            EXPECT_EQ(tip.GetWindowText(), LoadText(text)) << id;
            tips::ClickLink(tip);
            // The five topics differ, so a request left over from the round before would fail
            // here.
            EXPECT_EQ(host::LastHelpRequest().value().data, topic) << id;
        }
    });
}

}  // namespace
