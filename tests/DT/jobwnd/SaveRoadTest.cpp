#include "DT/jobwnd/schedule/CustomSchedulePage.h"
#include "DT/platform/Tools.h"
#include "tests/support/JobFixture.h"

namespace {

class SaveRoad : public JobFixture {
protected:
    static void Save(CDTWnd& job, UINT command) {
        Send(job, command);
        ui::VerifyExpectations();
    }

    static std::string Caption(CDTWnd& job) { return ui::Window{job}.Text(); }

    const std::filesystem::path m_script = sandbox::Folder() / "Nightly.ksx";
    const std::filesystem::path m_template = sandbox::Folder() / "Usual.kst";
};

TEST_F(SaveRoad, SaveWritesToTheFileThatSaveAsChose) {
    CDTWnd& job = ReadyBackup();
    EXPECT_EQ(Caption(job), "Backup - Untitled:1");
    ExpectSecurity();
    ExpectFileDialog(m_script, "Every night");
    Save(job, ID_JOB_SAVE_AS);
    EXPECT_EQ(Caption(job), "Backup - Nightly:1");
    EXPECT_EQ(job.Header().nodes, nullptr);

    ChooseGroup(job, "VAULT");
    ScheduleTab(job).Click(IDC_SCHEDULE_METHOD_INCREMENTAL);
    ExpectSecurity();
    Save(job, ID_JOB_SAVE);
    const LoadedJob saved = ReadJobFile(m_script);
    EXPECT_STREQ(saved->destination->FirstTape()->groupName, "VAULT");
    EXPECT_EQ(saved->backupMethod, 3);
    EXPECT_STREQ(saved->description, "Every night");
    EXPECT_STREQ(saved->user, "backupadmin");
    EXPECT_STREQ(saved->domain, "HARBOUR");
}

TEST_F(SaveRoad, ARepeatingJobKeepsItsRuleThoughItHasNeverBeenScheduled) {
    CDTWnd& job = ReadyBackup();
    ScheduleTab(job).Select(IDC_SCHEDULE_RULE, 2);
    ExpectSecurity();
    ExpectFileDialog(m_script);
    Save(job, ID_JOB_SAVE_AS);
    EXPECT_EQ(ReadJobFile(m_script)->repeatMethod, RepeatMethod::DaysOfWeek);
    EXPECT_EQ(ReadJobFile(m_script)->repeatValues[4], 0x3E);
}

TEST_F(SaveRoad, AJobThatRunsNowKeepsItsFixedTimeAsTheQueueDoes) {
    CDTWnd& job = ReadyBackup();
    ScheduleTab(job).Check(IDC_SCHEDULE_RUN_AT);
    ExpectSecurity();
    ExpectFileDialog(m_script);
    Save(job, ID_JOB_SAVE_AS);
    Submit(job);
    const LoadedJob saved = ReadJobFile(m_script);
    const LoadedJob queued = LastQueuedJob();
    EXPECT_TRUE(queued->runAtFlags.Has(RunAtFlag::On));
    EXPECT_NE(queued->runAtTime, 0U);
    EXPECT_EQ(std::tuple(saved->runAtFlags.bits, saved->runAtTime, saved->repeatMethod),
              std::tuple(queued->runAtFlags.bits, queued->runAtTime, RepeatMethod::Once));
}

TEST_F(SaveRoad, ARefusedScheduleIsNotWritten) {
    CDTWnd& job = ReadyBackup();
    const ui::Window schedule = ScheduleTab(job);
    schedule.Select(IDC_SCHEDULE_RULE, 5);
    for (int day = IDC_SCHEDULE_FIRST_EXCLUDED; day <= IDC_SCHEDULE_LAST_EXCLUDED; ++day) schedule.Check(day);
    ExpectSecurity();
    ui::ExpectMessage(3550);
    Save(job, ID_JOB_SAVE_AS);
    EXPECT_EQ(job.GetScriptPath(), "");
}

TEST_F(SaveRoad, AFailedWriteLeavesPathAndCaption) {
    CDTWnd& job = ReadyBackup();
    host::faults::Fail("WriteFile");
    for (const UINT command : {ID_JOB_SAVE_AS, ID_SAVE_TEMPLATE}) {
        if (command == ID_JOB_SAVE_AS) ExpectSecurity();
        ExpectFileDialog(m_script);
        ui::ExpectMessage(IDS_HOST_SAVE_FAILED);
        Save(job, command);
        EXPECT_EQ(Caption(job), "Backup - Untitled:1");
        EXPECT_EQ(job.GetScriptPath(), "");
    }
}

TEST_F(SaveRoad, ATemplateNamesNeitherServerNorSources) {
    CDTWnd& job = ReadyBackup();
    job.Header().hold = 1;
    ScheduleTab(job).Click(IDC_SCHEDULE_METHOD_INCREMENTAL);
    ExpectFileDialog(m_template, "The usual");
    Save(job, ID_SAVE_TEMPLATE);

    const LoadedJob saved = ReadJobFile(m_template);
    EXPECT_EQ(std::tuple(saved->nodeCount, saved->hold, saved->backupMethod), std::tuple(0, 0, 3));
    EXPECT_EQ(CString{saved->server} + CString{saved->domain}, "");
    EXPECT_STREQ(saved->description, "The usual");
    EXPECT_STREQ(job.Header().server, kWindowsServer);
    EXPECT_TRUE(job.ActiveCustomPage()->m_runNow);
}

TEST_F(SaveRoad, ALaterSaveWritesTheScriptAndLeavesTheTemplate) {
    CDTWnd& job = ReadyBackup();
    ExpectSecurity();
    ExpectFileDialog(m_script);
    Save(job, ID_JOB_SAVE_AS);
    ExpectFileDialog(m_template, "The usual");
    Save(job, ID_SAVE_TEMPLATE);
    EXPECT_EQ(job.GetScriptPath(), m_script.string().c_str());
    EXPECT_EQ(Caption(job), "Backup - Nightly:1");

    ScheduleTab(job).Click(IDC_SCHEDULE_METHOD_INCREMENTAL);
    ExpectSecurity();
    Save(job, ID_JOB_SAVE);
    EXPECT_EQ(ReadJobFile(m_script)->backupMethod, 3);
    EXPECT_EQ(std::tuple(ReadJobFile(m_template)->nodeCount, CString{ReadJobFile(m_template)->server}),
              std::tuple(0, CString{}));
}

TEST_F(SaveRoad, TheSubmitDialogSavesAndStaysOpen) {
    CDTWnd& job = ReadyBackup();
    Submit(job, [&](ui::Window dialog) {
        ChooseRunTime(dialog, {2031, 5, 0, 17, 22, 30, 15, 0});
        dialog.Check(IDC_SUBMIT_HOLD);
        dialog.Type(IDC_SUBMIT_DESCRIPTION, "From the dialog");
        ExpectFileDialog(m_template);
        dialog.Click(IDC_SUBMIT_SAVE_TEMPLATE);
        ExpectFileDialog(m_script);
        dialog.Click(IDC_SUBMIT_SAVE);
        dialog.Click(IDC_SUBMIT_RUN_NOW);
        dialog.Click(IDOK);
    });
    EXPECT_STREQ(ReadJobFile(m_template)->description, "From the dialog");
    const LoadedJob script = ReadJobFile(m_script);
    EXPECT_EQ(script->startTime, static_cast<DWORD>(CTime(2031, 5, 17, 22, 30, 15).GetTime()));
    EXPECT_EQ(std::tuple(script->hold, script->nodeCount), std::tuple(1, 1));
    const LoadedJob queued = LastQueuedJob();
    EXPECT_EQ(std::tuple(queued->hold, queued->startTime, queued->nodeCount), std::tuple(0, 0, 1));
}

TEST_F(SaveRoad, AJobFromTheQueueKeepsItsCaption) {
    Submit(ReadyBackup());
    CDTWnd& job = OpenQueuedJob(Queue().back().number);
    const std::string caption = Caption(job);
    EXPECT_TRUE(caption.starts_with("Backup - Queued job:")) << caption;
    ExpectSecurity();
    ExpectFileDialog(m_script);
    Save(job, ID_JOB_SAVE_AS);
    EXPECT_TRUE(std::filesystem::exists(m_script));
    EXPECT_EQ(Caption(job), caption);
}

TEST(Crypt, TakesItsKeyFromTheSettings) {
    CString text = "abc";
    CDTWnd::Crypt(text);
    EXPECT_NE(text, "abc");
    CDTWnd::Crypt(text);
    VHToolSetConfigString(nullptr, "KSMgr", nullptr, "ScrambleKey", " ");
    CDTWnd::Crypt(text);
    EXPECT_EQ(text, "ABC");
}

}  // namespace
