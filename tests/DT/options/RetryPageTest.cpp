/*
 * Runs the retry page by itself, works its controls from a script and then reads the page's public
 * members, through which the answer reaches the caller. RunPage returns the button that ended the
 * dialog. A new page is built for each run, so no entry carries over from one to the next.
 */
#include "DT/options/job/RetryPage.h"

#include "DT/options/job/RetryPageIds.h"
#include "tests/support/Gallery.h"

namespace {

TEST(RetryPage, CountAndIntervalAreEnabledOnlyWhileRetrying) {
    CDTOptDlgRetry page;
    ui::RunPage(page, [](ui::Window sheet) {
        EXPECT_EQ(sheet.Text(IDC_RETRY_COUNT), "3");
        EXPECT_EQ(sheet.Text(IDC_RETRY_INTERVAL), "10");
        // The last row clears both boxes again, so the count, the interval and their labels must
        // also go back to disabled.
        for (const auto& [immediately, afterJob, enabled] :
             {std::tuple{false, false, false}, {true, false, true}, {false, true, true}, {false, false, false}}) {
            sheet.Check(IDC_RETRY_IMMEDIATELY, immediately);
            sheet.Check(IDC_RETRY_AFTER_JOB, afterJob);
            for (const int id :
                 {IDC_RETRY_COUNT_LABEL, IDC_RETRY_COUNT, IDC_RETRY_INTERVAL_LABEL, IDC_RETRY_INTERVAL}) {
                EXPECT_EQ(sheet.IsEnabled(id), enabled) << id;
            }
        }
    });
}

TEST(RetryPage, OkHandsBackWhatWasEntered) {
    for (const auto& [button, mode] : {std::pair{IDC_RETRY_LOCK_IF_SHARED, 1}, {IDC_RETRY_SHARE, 3}}) {
        CDTOptDlgRetry page;
        const int result = ui::RunPage(page, [&](ui::Window sheet) {
            sheet.Click(button);
            sheet.Check(IDC_RETRY_AFTER_JOB);
            sheet.Type(IDC_RETRY_COUNT, "25");
            sheet.Type(IDC_RETRY_INTERVAL, "9999");
            sheet.Click(IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(page.m_retryMode, mode);
        EXPECT_EQ(page.m_retryCount, 25);
        EXPECT_EQ(page.m_retryInterval, 9999);
        EXPECT_FALSE(page.m_retryImmediately);
        EXPECT_TRUE(page.m_retryAfterJob);
    }
}

TEST(RetryPage, EnterBringsTheNumberBeingTypedIntoItsRange) {
    // 0 is raised to 1 and 70000 lowered to 9999. The retry box is ticked first because the count
    // is disabled until then.
    for (const auto& [typed, count] : {std::pair{"0", 1}, {"70000", 9999}}) {
        CDTOptDlgRetry page;
        const int result = ui::RunPage(page, [&](ui::Window sheet) {
            sheet.Check(IDC_RETRY_IMMEDIATELY);
            sheet.Type(IDC_RETRY_COUNT, typed);
            // No button is clicked: Enter alone must take in the number still being typed and end
            // the dialog as OK.
            sheet.Item(IDC_RETRY_COUNT).Press(VK_RETURN);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(page.m_retryCount, count);
    }
}

TEST(RetryPage, CancelChangesNothing) {
    CDTOptDlgRetry page;
    const int result = ui::RunPage(page, [](ui::Window sheet) {
        sheet.Check(IDC_RETRY_IMMEDIATELY);
        sheet.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(page.m_retryImmediately);
}

TEST(Gallery, RetryPage) {
    CDTOptDlgRetry page;
    gallery::Show(page);
}

}  // namespace
