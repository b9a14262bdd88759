#include "DT/platform/DBTreeWnd.h"
#include "tests/support/JobFixture.h"
#include "tests/support/TreePaths.h"

namespace {

using Lines = std::vector<std::string>;

class RestoreJob : public JobFixture {
protected:
    ManagerJobWindow& NewRestore(std::initializer_list<const char*> ticks, int mode = DTMM_RESTORE_BY_TREE) {
        ManagerJobWindow& job = NewJob(ID_NEW_RESTORE);
        job.GetSrcWnd()->SetMultiMode(mode);
        CDBTreeWnd& catalog = *job.GetSrcWnd()->GetDBttWnd();
        for (const char* path : ticks) catalog.ToggleTick(&ui::ItemAt(catalog, path));
        return job;
    }

    ManagerJobWindow& Reopen() { return OpenQueuedJob(Queue().back().number); }

    static void SubmitRestore(CDTWnd& job) {
        ui::ExpectDialog(IDD_SUBMIT_JOB, Confirm);
        Run(job);
        ui::Pump();
    }

    // Each node, session and selected object of the queued job, with the options of each.
    static Lines Queued() {
        Lines lines;
        const auto options = [](const SelectedItem& item) {
            std::string text = item.whole ? " whole" : "";
            if (!item.agentData) return text;
            text += FormatString(" flags %lX", item.agentData->flags.bits).Str();
            for (const auto& [name, value] : item.agentData->values) text += " " + name.Str() + "=" + value.Str();
            return text;
        };
        const auto add = [&](const auto& self, const SelectedItem& item, const std::string& indent) -> void {
            lines.push_back(indent + item.name.Str() + options(item));
            for (const SelectedItem& child : item.children) self(self, child, indent + "  ");
        };
        const LoadedJob job = LastQueuedJob();
        for (const tagKSNODE& node : job->Nodes()) {
            lines.push_back(CString{node.name}.Str());
            for (const tagKSDMEDIA& media : node.Media()) {
                lines.push_back(
                    FormatString(" %s/%d/%lX", media.tape.tapeName, media.tape.session, media.flags.bits).Str());
                if (media.selection) add(add, *media.selection, "  ");
            }
        }
        return lines;
    }

    // "tape/session: path" for each object that the queued job restores.
    static Lines Restored() {
        Lines lines;
        const LoadedJob job = LastQueuedJob();
        for (const tagKSNODE& node : job->Nodes()) {
            for (const tagKSDMEDIA& media : node.Media()) {
                const CString session = FormatString("%s/%d: ", media.tape.tapeName, media.tape.session);
                if (!media.selection) return {(session + "everything").Str()};
                for (const SelectedItem& item : media.selection->children) lines.push_back((session + item.name).Str());
            }
        }
        return lines;
    }
};

TEST_F(RestoreJob, ReopenedAndReplacedStillRestoresWhatWasTicked) {
    const Lines expected{R"(WEEK 51/1: \\MAPLE\D:\Manifests)", R"(TUESDAY/1: \\MAPLE\D:\Manifests)"};
    SubmitRestore(NewRestore({"Windows Systems|MAPLE|D:|Manifests"}));
    EXPECT_EQ(Restored(), expected);

    SubmitRestore(Reopen());
    EXPECT_EQ(Queue().size(), 1U);
    EXPECT_EQ(Restored(), expected);
    EXPECT_TRUE(LastQueuedJob()->flags.Has(JobFlag::OriginalLocation));
}

TEST_F(RestoreJob, ReopenedAndReplacedKeepsTheOptionsOfItsObjects) {
    ManagerJobWindow& job = NewRestore({"Windows Systems|MAPLE|D:|Manifests"});
    AgentData& options =
        ui::ItemAt(*job.GetSrcWnd()->GetDBttWnd(), "Windows Systems|MAPLE|D:|Manifests").EnsureAgentData();
    options.flags.bits = 0x24;
    options.SetText("into", "Older");
    SubmitRestore(job);
    const Lines queued = Queued();
    ASSERT_NE(std::ranges::find_if(
                  queued, [](const std::string& line) { return line.find("into=Older") != std::string::npos; }),
              queued.end());

    SubmitRestore(Reopen());
    EXPECT_EQ(Queued(), queued);
}

TEST_F(RestoreJob, OfAnImageReopensAsOne) {
    SubmitRestore(NewRestore({"OCTOBER|Session 0002"}, DTMM_RESTORE_MODE4));
    ManagerJobWindow& job = Reopen();
    EXPECT_TRUE(job.IsImageRestore());
    SubmitRestore(job);
    EXPECT_EQ(Restored(), Lines{R"(OCTOBER/2: \\SPRUCE\F:)"});
}

TEST_F(RestoreJob, SaysSoWhenTheCatalogHasLostItsFiles) {
    ManagerJobWindow& job = NewRestore({"Windows Systems|MAPLE|D:|Manifests|2026-10.csv"});
    SubmitRestore(job);
    job.Header().nodes[0].Media()[0].tape.session = 99;
    const std::string script = (sandbox::Folder() / "Lost.ksx").string();
    ASSERT_EQ(job.Job().SaveToFile(script.c_str(), 0), 0);

    ui::ExpectMessage(IDS_CONSOLE_SOURCES_REFUSED);
    EXPECT_FALSE(OpenJobFile(script.c_str()).GetSrcWnd()->GetDBttWnd()->AnySelections());
}

TEST_F(RestoreJob, ReopenedKeepsTheAccountOfItsDestination) {
    ManagerJobWindow& job = NewRestore({"Windows Systems|MAPLE|D:|Manifests|2026-10.csv"});
    DestinationTab(job).Check(IDC_PATH_PANEL_ORIGINAL, false);
    CDiskTreeWnd& disks = *job.DestinationDiskTree();
    *Item(disks, {"Windows Agents", "MAPLE"}).m_security = {"operator", "secret", {}};
    disks.SelectItem(&Item(disks, {"Windows Agents", "MAPLE", "C:"}));
    int original = FALSE;
    ui::WaitUntil([&] { return job.GetDestWnd()->GetDiskPath2(original).Find("MAPLE") >= 0; });

    const auto expectAccount = [] {
        const LoadedJob queued = LastQueuedJob();
        const SelectedItem* const machine = queued->destination->selection;
        ASSERT_TRUE(machine && machine->security) << queued->destination->name;
        EXPECT_EQ(machine->security->password, "secret");
        EXPECT_STREQ(queued->destination->Disks()[0].name, "C:");
    };
    SubmitRestore(job);
    expectAccount();
    SubmitRestore(Reopen());
    expectAccount();
    EXPECT_EQ(Restored(), Lines{R"(WEEK 51/1: \\MAPLE\D:\Manifests\2026-10.csv)"});
}

}  // namespace
