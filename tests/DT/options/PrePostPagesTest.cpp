/*
 * Checks the page, the dialog and the Unix page for commands that run before and after a job:
 * which switches exclude each other, which entries are refused, and what ends up in the members.
 * The page and the dialog share their control ids and the PrePostOptions base, so one script can
 * drive both, but they treat the delay and some help topics differently. The Unix tests choose a
 * host before they open their page, because the operators offered depend on it.
 */
#include "DT/options/job/PrePostPages.h"

#include <dlgs.h>

#include "DT/common/HeldPassword.h"
#include "DT/options/job/PrePostIds.h"
#include "DT/options/job/PrePostUnixPage.h"
#include "DT/platform/Console.h"
#include "tests/support/Gallery.h"
#include "tests/support/Tips.h"

namespace {

TEST(PrePostPage, TheSkipsExcludeEachOtherAndTheDelay) {
    CDTOptDlgPrepostEx page;
    // A delay other than 0, so that its reset by the skip switch can be seen.
    page.m_delay = 15;
    ui::RunPage(page, [](ui::Window sheet) {
        EXPECT_FALSE(sheet.IsEnabled(IDC_PREPOST_SKIP_JOB));
        sheet.Check(IDC_PREPOST_ON_EXIT_CODE);
        // Skipping the job makes the delay pointless, so its edit falls to 0 at once. Choosing to
        // skip the delay then takes the tick from this switch and disables the edit.
        sheet.Check(IDC_PREPOST_SKIP_JOB);
        EXPECT_EQ(sheet.Text(IDC_PREPOST_DELAY), "0");
        sheet.Check(IDC_PREPOST_SKIP_DELAY);
        EXPECT_FALSE(sheet.IsChecked(IDC_PREPOST_SKIP_JOB));
        EXPECT_FALSE(sheet.IsEnabled(IDC_PREPOST_DELAY));

        sheet.Type(IDC_PREPOST_EXIT_CODE, "");
        // Switching the exit code off clears the skip that depends on it and gives the delay edit
        // back.
        sheet.Check(IDC_PREPOST_ON_EXIT_CODE, false);
        EXPECT_FALSE(sheet.IsChecked(IDC_PREPOST_SKIP_DELAY));
        EXPECT_TRUE(sheet.IsEnabled(IDC_PREPOST_DELAY));
        sheet.Click(IDOK);
    });
    // The delay stays at 0 and does not return to 15. The emptied exit code is saved as 0 instead
    // of being refused.
    EXPECT_EQ(page.m_delay, 0u);
    EXPECT_EQ(page.m_exitCode, 0);
}

TEST(PrePostDialog, TheSkipsExcludeEachOtherButLeaveTheDelay) {
    CDTOptPrepostExDlg dialog;
    dialog.m_delay = 15;
    ui::RunDialog(dialog, [](ui::Window window) {
        window.Check(IDC_PREPOST_ON_EXIT_CODE);
        window.Check(IDC_PREPOST_SKIP_JOB);
        window.Check(IDC_PREPOST_SKIP_DELAY);
        EXPECT_FALSE(window.IsChecked(IDC_PREPOST_SKIP_JOB));
        window.Check(IDC_PREPOST_SKIP_JOB);
        EXPECT_FALSE(window.IsChecked(IDC_PREPOST_SKIP_DELAY));
        // Unlike the page, the dialog keeps the 15 and leaves its edit enabled, whichever skip is
        // chosen.
        EXPECT_EQ(window.Text(IDC_PREPOST_DELAY), "15");
        EXPECT_TRUE(window.IsEnabled(IDC_PREPOST_DELAY));
        window.Click(IDCANCEL);
    });
}

// The page and the dialog share their tips but for the help topics of two of them; the dialog's Help has its own.
TEST(PrePostDialog, ItsTipsAndHelpOpenTopicsOfItsOwn) {
    for (const auto& [control, pageTopic, dialogTopic] : {std::tuple{IDC_PREPOST_ON_EXIT_CODE, 908u, 568u},
                                                          {IDC_PREPOST_SKIP_DELAY, 908u, 571u},
                                                          {IDC_PREPOST_POST_COMMAND, 584u, 584u}}) {
        CDTOptDlgPrepostEx page;
        ui::RunPage(page, [&](ui::Window sheet) {
            // Done before the tips are read, because the skip switches are disabled until an exit
            // code is in use.
            sheet.Check(IDC_PREPOST_ON_EXIT_CODE);
            EXPECT_EQ(tips::LinkedTopic(sheet.Item(control), *page.GetTipControl()), pageTopic) << control;
        });
        CDTOptPrepostExDlg dialog;
        ui::RunDialog(dialog, [&](ui::Window window) {
            window.Check(IDC_PREPOST_ON_EXIT_CODE);
            EXPECT_EQ(tips::LinkedTopic(window.Item(control), *dialog.GetTipControl()), dialogTopic) << control;
        });
    }
    CDTOptPrepostExDlg dialog;
    ui::RunDialog(dialog, [](ui::Window window) { window.Click(IDC_PREPOST_HELP); });
    EXPECT_EQ(host::LastHelpRequest().value().data, 4747u);
}

TEST(PrePostPage, EachBrowseFillsItsOwnCommand) {
    char program[MAX_PATH] = "";
    // The running test program serves as the file to choose: it certainly exists, and it is a
    // program.
    GetModuleFileNameA(nullptr, program, std::size(program));
    CDTOptDlgPrepostEx page;
    ui::RunPage(page, [&](ui::Window sheet) {
        for (const auto& [button, edit, other] :
             {std::tuple{IDC_PREPOST_PRE_BROWSE, IDC_PREPOST_PRE_COMMAND, IDC_PREPOST_POST_COMMAND},
              {IDC_PREPOST_POST_BROWSE, IDC_PREPOST_POST_COMMAND, IDC_PREPOST_PRE_COMMAND}}) {
            // Both edits are emptied for each round, so that a path landing in the wrong one
            // cannot be mistaken for an earlier entry.
            sheet.SetText(edit, "");
            sheet.SetText(other, "");
            ui::ExpectSystemDialog([&](ui::Window chooser) {
                EXPECT_EQ(chooser.Selection(cmb1), 0);  // it starts with the filter of programs
                // The file name field is a combo box in some forms of the system dialog and a
                // plain edit in others, so the script uses whichever is there.
                chooser.SetText(chooser.Has(cmb13) ? cmb13 : edt1, program);
                chooser.Click(IDOK);
            });
            sheet.Click(button);
            // Case is ignored, as it is in Windows paths.
            EXPECT_EQ(_stricmp(sheet.Text(edit).c_str(), program), 0) << sheet.Text(edit);
            EXPECT_EQ(sheet.Text(other), "");
        }
        sheet.Click(IDCANCEL);
    });
}

// Tries each value that has to be refused, then enters sound ones.
void EnterCommands(ui::Window window) {
    EXPECT_EQ(window.Text(IDC_PREPOST_PASSWORD), kPasswordPlaceholder);
    window.Type(IDC_PREPOST_POST_COMMAND, "report.bat");
    // A command without a user name is refused, and the focus goes to the field that has to be
    // filled in.
    ui::ExpectMessage(IDS_PREPOST_NEEDS_USER);
    window.Click(IDOK);
    EXPECT_TRUE(window.HasFocus(IDC_PREPOST_USER));
    window.Type(IDC_PREPOST_USER, "operator");
    window.Type(IDC_PREPOST_PRE_COMMAND, std::string(MAX_PATH, 'c'));  // one more than a path holds

    window.Check(IDC_PREPOST_ON_EXIT_CODE);
    // Each bad value is replaced by 65535, the highest one allowed, before the next is tried, so
    // each OK meets one fault only. The exit code is tried on both sides of its range.
    for (const auto& [id, text] :
         {std::pair{IDC_PREPOST_DELAY, "65536"}, {IDC_PREPOST_EXIT_CODE, "65536"}, {IDC_PREPOST_EXIT_CODE, "-1"}}) {
        window.Type(id, text);
        ui::ExpectMessage("65535");
        window.Click(IDOK);
        EXPECT_TRUE(window.HasFocus(id));
        window.Type(id, "65535");
    }
    window.Check(IDC_PREPOST_SKIP_POST);
    window.Check(IDC_PREPOST_IF_FAILED);
    window.Click(IDOK);
}

TEST(PrePostPage, PageAndDialogRefuseWhatTheJobCannotHold) {
    CDTOptDlgPrepostEx page;
    CDTOptPrepostExDlg dialog;
    page.m_runAsPassword = dialog.m_runAsPassword = "secret";
    EXPECT_EQ(ui::RunPage(page, EnterCommands), IDOK);
    EXPECT_EQ(ui::RunDialog(dialog, EnterCommands), IDOK);

    // Looks at both objects through their common base, since the same script must leave the same
    // values in each.
    for (const PrePostOptions* options : std::initializer_list<PrePostOptions*>{&page, &dialog}) {
        // MAX_PATH counts the closing null, so 259 of the 260 characters typed are kept.
        EXPECT_EQ(options->m_preCommand.GetLength(), MAX_PATH - 1);
        EXPECT_EQ(options->m_postCommand, "report.bat");
        // The script never touched the password, so the placeholder in its edit must not be saved
        // over the real one.
        EXPECT_EQ(options->m_runAsPassword, "secret");
        EXPECT_EQ(options->m_delay, 65535u);
        EXPECT_EQ(options->m_exitCode, 65535);
        EXPECT_EQ(std::tuple(options->m_skipPostCommand, options->m_skipPostIfFailed, options->m_skipPostIfIncomplete,
                             options->m_skipPostIfComplete),
                  std::tuple(1, 1, 0, 0));
    }
}

TEST(PrePostUnixPage, TheOperatorDecidesBetweenTextAndNumber) {
    ksSetPreferedHost("CEDAR");
    CDTOptDlgPrePostUx page;
    page.m_runAsUser = "root";
    ui::RunPage(page, [](ui::Window sheet) {
        // The exit code switch stays disabled until there is a command whose exit code could be
        // tested.
        EXPECT_FALSE(sheet.IsEnabled(IDC_PREPOSTUX_ON_EXIT_CODE));
        sheet.Type(IDC_PREPOSTUX_PRE_COMMAND, "/bin/stop");
        sheet.Check(IDC_PREPOSTUX_ON_EXIT_CODE);
        // With the first operator the code is entered as text, and 70000 is out of range, so OK is
        // refused and the page stays open.
        sheet.Type(IDC_PREPOSTUX_EXIT_TEXT, "70000");
        ui::ExpectMessage(IDS_PREPOSTUX_EXIT_CODE_RANGE);
        sheet.Click(IDOK);

        // This operator compares with a single number, so the text edit gives way to the number
        // edit and the refused 70000 no longer stands in the way.
        sheet.Select(IDC_PREPOSTUX_OPERATOR, "Less than");
        EXPECT_FALSE(sheet.IsVisible(IDC_PREPOSTUX_EXIT_TEXT));
        sheet.Type(IDC_PREPOSTUX_EXIT_NUMBER, "7");
        sheet.Click(IDOK);
    });
    EXPECT_EQ(page.m_operator, 2);
    EXPECT_EQ(page.m_exitCodeNumber, 7);
}

TEST(PrePostUnixPage, TheSkipsExcludeEachOtherAndTheDelay) {
    ksSetPreferedHost("CEDAR");
    CDTOptDlgPrePostUx page;
    page.m_delay = 15;
    ui::RunPage(page, [](ui::Window sheet) {
        sheet.Type(IDC_PREPOSTUX_PRE_COMMAND, "/bin/stop");
        sheet.Check(IDC_PREPOSTUX_ON_EXIT_CODE);
        sheet.Check(IDC_PREPOSTUX_SKIP_JOB);
        EXPECT_EQ(sheet.Text(IDC_PREPOSTUX_DELAY), "0");
        sheet.Check(IDC_PREPOSTUX_SKIP_DELAY);
        EXPECT_FALSE(sheet.IsChecked(IDC_PREPOSTUX_SKIP_JOB));
        EXPECT_FALSE(sheet.IsEnabled(IDC_PREPOSTUX_DELAY));
        // Taking back the skip has to enable the delay again while the exit code switch is still
        // on.
        sheet.Check(IDC_PREPOSTUX_SKIP_DELAY, false);
        EXPECT_TRUE(sheet.IsEnabled(IDC_PREPOSTUX_DELAY));
        sheet.Click(IDCANCEL);
    });
}

TEST(PrePostUnixPage, AnOperatorThatTheAgentDoesNotOfferIsKept) {
    ksSetPreferedHost("UNKNOWN");
    CDTOptDlgPrePostUx page;
    // A stored operator that the list for this host does not contain: the list has one entry and
    // shows none selected, which is the -1 below.
    page.m_operator = 2;
    page.m_exitCodeText = "4";
    page.m_onExitCode = 1;
    ui::RunPage(page, [](ui::Window sheet) {
        EXPECT_EQ(sheet.Choices(IDC_PREPOSTUX_OPERATOR).size(), 1u);
        EXPECT_EQ(sheet.Selection(IDC_PREPOSTUX_OPERATOR), -1);
        sheet.Type(IDC_PREPOSTUX_EXIT_TEXT, "5");
        sheet.Click(IDOK);
    });
    // With nothing selected, OK must keep the stored 2 instead of writing -1, while the newly
    // typed 5 is still saved as the number.
    EXPECT_EQ(page.m_operator, 2);
    EXPECT_EQ(page.m_exitCodeNumber, 5);
}

TEST(Gallery, PrePostCommands) {
    CDTOptDlgPrepostEx page;
    gallery::Show(page, "Windows");
    CDTOptPrepostExDlg dialog;
    gallery::Show(dialog, "Dialog");
    CDTOptDlgPrepost netWare;
    gallery::Show(netWare, "NetWare");
    CDTOptDlgPrePostUx unixPage;
    gallery::Show(unixPage, "Unix");
}

}  // namespace
