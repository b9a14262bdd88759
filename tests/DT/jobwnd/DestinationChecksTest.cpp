#include "DT/common/SharedIds.h"
#include "DT/devviews/views/DeviceListView.h"
#include "DT/devviews/views/GroupTree.h"
#include "DT/explorer/ExplorerIds.h"
#include "DT/jobwnd/TapeDevices.h"
#include "DT/platform/DBTreeWnd.h"
#include "DT/platform/Engines.h"
#include "DT/platform/RestoreDialogs.h"
#include "host/tapeserver/Simulator.h"
#include "host/treekit/TreeIds.h"
#include "tests/support/JobComparison.h"
#include "tests/support/JobFixture.h"
#include "tests/support/TreePaths.h"

namespace {

class DestinationChecks : public JobFixture {
protected:
    static void RunInto(CDTWnd& job, UINT message, int answer = IDOK) {
        Send(job, ID_JOB_VIEW_SOURCE);
        ui::ExpectMessage(message, answer);
        Run(job);
        EXPECT_TRUE(Queue().empty());
    }

    static void TypePath(CDTWnd& job, const char* path) {
        const ui::Window tab = DestinationTab(job);
        if (tab.Has(IDC_PATH_PANEL_ORIGINAL)) tab.Check(IDC_PATH_PANEL_ORIGINAL, false);
        job.DestinationDiskTree()->SelectItem(&Item(*job.DestinationDiskTree(), {"My Computer", "C:"}));
        ui::Pump();
        tab.SetText(IDC_PATH_PANEL_PATH, path);
    }

    // The first catalog item of that name, whichever machine or session holds it.
    static void TickInCatalog(CDTWnd& job, const char* name) {
        CDBTreeWnd& catalog = *job.GetSrcWnd()->GetDBttWnd();
        for (CTreeItem* item = catalog.GetFirstItem(); item; item = CDBTreeWnd::GetNextItem(item)) {
            if (item->m_name == name) return catalog.ToggleTick(item);
            catalog.LoadChildren(item);
        }
        FAIL() << "The catalog has no " << name;
    }

    // Selects the group in the tree, as the device checks need it, and not just by its name.
    static void SelectGroup(CDTWnd& job, const char* group) {
        DestinationTab(job);
        job.GetDestWnd()->GetGroupTreeWnd()->SelectByName(group, LoadText(IDS_DM_ANY_NAME));
        ChooseGroup(job, group);
    }

    static void ShareNasDevices() {
        ChangeSite([](auto& site) { site["tapeServers"][kWindowsServer]["deviceSharing"] = true; });
    }

    // A second NAS server, TAMARACK, and an NDMP drive for each of the two, named after it.
    static void AddNasServerWithDrive() {
        ChangeSite([](auto& site) {
            for (auto& container : site["sources"]) {
                if (container.value("type", "") != "nasAgents") continue;
                container["children"].push_back(
                    {{"name", "TAMARACK"}, {"address", "10.20.0.52"}, {"children", {"/vol/data"}}});
            }
            auto& devices = site["tapeServers"][kWindowsServer]["devices"];
            devices[14]["name"] = "JUNIPER";
            devices.push_back({{"vendor", "HALDEN"}, {"product", "TD-800"}, {"name", "TAMARACK"}, {"is", {"ndmp"}}});
        });
    }

    // Restores to the original location are not checked.
    static void RestoreTo(CDTWnd& job, const Path& destination) {
        DestinationTab(job).Check(IDC_PATH_PANEL_ORIGINAL, false);
        CDiskTreeWnd& disks = *job.DestinationDiskTree();
        disks.SelectItem(&Item(disks, destination));
        int original = FALSE;
        ui::WaitUntil([&] { return job.GetDestWnd()->GetDiskPath2(original).Find(destination[1].c_str()) >= 0; });
    }
};

TEST_F(DestinationChecks, ABadPathShowsTheDestinationTab) {
    CDTWnd& job = NewJob(ID_NEW_COPY);
    Tick(job, LocalPath(sandbox::WriteFile("a.txt")));
    TypePath(job, "nowhere");
    RunInto(job, IDS_JOB_BAD_DESTINATION);
    EXPECT_EQ(job.GetCurrentTab(), 1);

    TypePath(job, R"(C:\Copies)");
    Submit(job);
    const LoadedJob queued = LastQueuedJob();
    EXPECT_EQ(queued->jobType, QueueJobType::Copy);
    EXPECT_STREQ(queued->destination->Disks()[0].subPaths[0], R"(\Copies)");
}

TEST_F(DestinationChecks, RegistryKeysGoOnlyToRegistryKeys) {
    CDTWnd& job = NewJob(ID_NEW_RESTORE);
    TickInCatalog(job, "HKEY_LOCAL_MACHINE");
    TypePath(job, R"(C:\Restored)");
    RunInto(job, IDS_JOB_BAD_REGISTRY_DESTINATION);
    EXPECT_EQ(job.GetCurrentTab(), 0);

    TickInCatalog(job, "Reports");
    RunInto(job, IDS_JOB_REGISTRY_MIXED);

    DestinationTab(job).Check(IDC_PATH_PANEL_ORIGINAL);
    ui::ExpectDialog(IDD_SUBMIT_JOB, [](ui::Window dialog) {
        EXPECT_NE(dialog.Text(IDC_SUBMIT_SUMMARY).find("Original location"), std::string::npos);
        dialog.Click(IDOK);
    });
    Run(job);
    EXPECT_EQ(LastQueuedJob()->flags.bits & 0x20000000, 0x20000000UL);
}

// Once a packaging has failed, the operator may change the type of a destination that the tree chose.
TEST_F(DestinationChecks, AFailedPackagingLeavesTheTypeOfTheDestinationToChoose) {
    CDTWnd& restore = NewJob(ID_NEW_RESTORE);
    TickInCatalog(restore, "Reports");
    RestoreTo(restore, {"My Computer", "C:"});
    EXPECT_FALSE(DestinationTab(restore).IsEnabled(IDC_PATH_PANEL_TYPE));
    host::faults::Fail("PackageTogether", 1);
    RunInto(restore, IDS_PACKAGE_NO_MEMORY);
    EXPECT_TRUE(DestinationTab(restore).IsEnabled(IDC_PATH_PANEL_TYPE));

    CDTWnd& copy = NewJob(ID_NEW_COPY);
    Tick(copy, LocalPath(sandbox::WriteFile("a.txt")));
    CDiskTreeWnd& disks = *copy.DestinationDiskTree();
    disks.SelectItem(&Item(disks, {"My Computer", "C:"}));
    ui::Pump();
    EXPECT_FALSE(DestinationTab(copy).IsEnabled(IDC_PATH_PANEL_TYPE));
    host::faults::Fail("PackageTogether", 1);
    ExpectSecurity();
    RunInto(copy, IDS_PACKAGE_NO_MEMORY);
    EXPECT_TRUE(DestinationTab(copy).IsEnabled(IDC_PATH_PANEL_TYPE));
}

TEST_F(DestinationChecks, ACatalogRestoreStopsEvenAfterStartingTheTapeEngine) {
    CDTWnd& job = NewJob(ID_NEW_RESTORE);
    TickInCatalog(job, "Reports");
    ksChangeKestruneServerStatus(nullptr, EngineBit(Engine::Tape), EngineState::Stopped, kWindowsServer, {}, {}, 0, 0);
    RunInto(job, IDS_JOB_ASK_START_ENGINES, IDOK);
    EXPECT_TRUE(job.DTCheckNeededServerForRunNow());
}

TEST_F(DestinationChecks, ARawImageIsWarnedAboutAndGoesOn) {
    CDTWnd& job = ReadyBackup();
    AgentData& options = Item(*job.SourceDiskTree(), {"Windows Agents", "MAPLE", "C:"}).EnsureAgentData();
    options.image = options.rawImage = true;
    ui::ExpectMessage(IDS_JOB_IMAGE_IS_FULL);
    Submit(job);
    EXPECT_EQ(Queue().size(), 1U);
}

TEST_F(DestinationChecks, AnImageIsRestoredOnlyToTheRootOfAVolume) {
    CDTWnd& job = NewJob(ID_NEW_RESTORE);
    job.GetSrcWnd()->SetMultiMode(DTMM_RESTORE_MODE4);
    CDBTreeWnd& images = *job.GetSrcWnd()->GetDBttWnd();
    images.ToggleTick(&ui::ItemAt(images, "OCTOBER|Session 0002"));
    TypePath(job, R"(C:\Restored)");
    RunInto(job, IDS_JOB_BAD_IMAGE_RESTORE_DESTINATION);
}

TEST_F(DestinationChecks, AnIncrementalImageIsWarnedAbout) {
    CDTWnd& job = ReadyBackup();
    Item(*job.SourceDiskTree(), {"Windows Agents", "MAPLE", "C:"}).EnsureAgentData().image = true;
    ScheduleTab(job).Click(IDC_SCHEDULE_METHOD_INCREMENTAL);
    ui::ExpectMessage(IDS_JOB_IMAGE_IS_FULL);
    Submit(job);
}

TEST_F(DestinationChecks, NasServersAndNasDevicesKeepToEachOther) {
    CDTWnd& job = ReadyBackup();
    const auto refused = [&](UINT message) {
        ExpectSecurity();
        RunInto(job, message);
    };
    SelectGroup(job, "NAS");
    refused(IDS_JOB_NDMP_BACKUP_DEVICE_ONLY);
    Tick(job, {"NAS Servers", "JUNIPER"});
    refused(IDS_JOB_NDMP_BACKUP_MIXED);
    Tick(job, {"Windows Agents", "MAPLE", "C:"});
    SelectGroup(job, "LIBRARY");
    refused(IDS_JOB_NDMP_BACKUP_NEEDS_DEVICE);
    job.SetDTMultiplexingOption(TRUE);
    refused(IDS_JOB_NDMP_MULTIPLEXED);
    job.SetDTMultiplexingOption(FALSE);

    SelectGroup(job, "NAS");  // another NAS server's device will do for a backup
    Submit(job);
    EXPECT_EQ(Queue().size(), 1U);
}

// The NAS devices are those of the group that the job goes to, whichever group the tree shows: NAS has JUNIPER's NDMP
// drive, LIBRARY none, and FASTDISK is a disk, which takes no NAS server even where NAS devices are shared. Nor does
// the tree's group answer for the job's when the server could not list its groups. A pattern names no devices, so a
// medium picked in the list answers for it, a tape of LIBRARY's changer here, which the server is asked about without
// its group list. The reopened job is judged as the first submit judged it, and replaced by the same record.
TEST_F(DestinationChecks, AsksTheGroupThatTheJobGoesToForItsNasDevices) {
    const struct {
        bool shared;
        const char *shown, *medium, *typed, *failing;
        UINT refusal;
    } kCases[] = {
        {false, "NAS", nullptr, "LIBRARY", nullptr, IDS_JOB_NDMP_BACKUP_NEEDS_DEVICE},
        {true, "NAS", nullptr, "FASTDISK", nullptr, IDS_JOB_NDMP_BACKUP_NEEDS_DEVICE},
        {false, "NAS", nullptr, "LIBRARY", "ExtUniTSIGetNumberOfGroups", IDS_JOB_GROUP_NOT_READY},
        {false, "LIBRARY", "TUESDAY", "?IBRARY", "ExtUniTSIGetNumberOfGroups", IDS_JOB_NDMP_BACKUP_NEEDS_DEVICE},
        {false, "LIBRARY", nullptr, "NAS", nullptr, 0}};
    for (const auto& [shared, shown, medium, typed, failing, refusal] : kCases) {
        SCOPED_TRACE(std::string(typed) + " " + (failing ? failing : ""));
        ChangeSite([shared](auto& site) { site["tapeServers"][kWindowsServer]["deviceSharing"] = shared; });
        CDTWnd& job = NewJob();
        Tick(job, {"NAS Servers", "JUNIPER"});
        SelectGroup(job, shown);
        if (medium) job.GetDestWnd()->GetListCtrl()->SelectByName(medium);
        ChooseGroup(job, typed);
        if (failing) host::faults::Fail(failing, 1);
        if (refusal != 0) {
            ExpectSecurity();
            RunInto(job, refusal);
        } else {
            Submit(job);
            ASSERT_EQ(Queue().size(), 1U);
            const DWORD number = Queue().back().number;
            const std::filesystem::path first = sandbox::Folder() / "first.job";
            std::filesystem::copy_file(jobs::QueuedJobFile(kWindowsServer, number), first);
            Submit(OpenQueuedJob(number));
            ASSERT_EQ(Queue().size(), 1U);
            EXPECT_STREQ(LastQueuedJob()->destination->FirstTape()->groupName, typed);
            for (const std::string& fault :
                 jobs::JobFileDifferences(first, jobs::QueuedJobFile(kWindowsServer, number),
                                          jobs::kQueueReplace | jobs::kRanNow, jobs::kFieldsThatMustChange)) {
                ADD_FAILURE() << fault;
            }
        }
        ::SendMessage(job.m_hWnd, WM_CLOSE, 0, 0);
        host::faults::Heal();
    }
}

// A drive that the server shares takes a job of NAS servers and other sources alike; a disk or an unshared drive not.
TEST_F(DestinationChecks, SharedDevicesStillRuleOutDisksAndUnsharedDrives) {
    ShareNasDevices();
    CDTWnd& job = ReadyBackup();
    Tick(job, {"NAS Servers", "JUNIPER"});
    for (const auto& [group, message] :
         {std::pair{"FASTDISK", IDS_JOB_NDMP_BACKUP_MIXED}, {"NAS", IDS_JOB_NDMP_BACKUP_DEVICE_ONLY}}) {
        SelectGroup(job, group);
        ExpectSecurity();
        RunInto(job, message);
    }
    host::tape::Simulator::Find(kWindowsServer)->Reconfigure([](host::tape::Hardware& hardware) {
        hardware.devices[14].nasFlags |= kNasDeviceShared;
    });
    SelectGroup(job, "NAS");
    Submit(job);
    EXPECT_EQ(Queue().size(), 1U);
}

// The operator is told that the devices could not be asked about, and not that they are of the wrong kind. A device
// that could not be read is no reason of its own to refuse: the scan passes over it.
TEST_F(DestinationChecks, AnUnansweredDeviceQuestionIsNoWrongDevice) {
    CDTWnd& job = ReadyBackup();
    SelectGroup(job, "DRIVES");  // the job's group in the tree: the first, whose record each lookup reads first
    size_t queued = 0;
    const std::pair<const char*, bool> cases[] = {
        {"ExtUniTSIGetNumberOfGroups", true}, {"ExtUniTSIGetGroupInfo", true}, {"ExtUniTSIGetDeviceInfo", false}};
    for (const auto& [call, refused] : cases) {
        SCOPED_TRACE(call);
        host::faults::Fail(call, 1);
        if (refused) {
            ExpectSecurity();
            ui::ExpectMessage(IDS_JOB_GROUP_NOT_READY);
            Run(job);
            EXPECT_EQ(Queue().size(), queued);
        }
        Submit(job);
        EXPECT_EQ(Queue().size(), ++queued);
    }
}

// A mixed job is refused as not ready, and not for a drive that is not shared, when the server could not say whether it
// shares NAS devices, or which group the NAS flags are to be asked of: the group typed, NAS, while the tree shows
// LIBRARY. Of the lookups of the groups, the last reads NAS's flags and the one before it finds the group.
TEST_F(DestinationChecks, AnUnansweredSharingQuestionIsNoMixedJob) {
    ShareNasDevices();
    CDTWnd& job = ReadyBackup();
    Tick(job, {"NAS Servers", "JUNIPER"});
    SelectGroup(job, "NAS");
    host::faults::Fail("TSIExecuteCommand");
    ExpectSecurity();
    RunInto(job, IDS_JOB_GROUP_NOT_READY);
    host::faults::Heal();
    ExpectSecurity();
    RunInto(job, IDS_JOB_NDMP_BACKUP_DEVICE_ONLY);

    SelectGroup(job, "LIBRARY");
    ChooseGroup(job, "NAS");
    host::faults::Reset();
    ExpectSecurity();
    RunInto(job, IDS_JOB_NDMP_BACKUP_DEVICE_ONLY);
    constexpr char kLookup[] = "ExtUniTSIGetNumberOfGroups";
    host::faults::Fail(kLookup, 1, host::faults::CallCount(kLookup) - 2);
    ExpectSecurity();
    RunInto(job, IDS_JOB_GROUP_NOT_READY);
}

// A NAS server takes sessions back through its own NDMP device, those of another NAS server as well (three-way), and
// nothing else can take them.
TEST_F(DestinationChecks, NasSessionsGoBackOnlyToANasServerWithItsDevice) {
    AddNasServerWithDrive();
    CDTWnd& job = NewJob(ID_NEW_RESTORE);
    TickInCatalog(job, "/vol/vol0");
    size_t queued = 0;
    const auto restoreTo = [&](const Path& destination, UINT refusal) {
        SCOPED_TRACE(destination[1] + " " + std::to_string(refusal));
        RestoreTo(job, destination);
        if (refusal != 0) {
            ui::ExpectMessage(refusal);
        } else {
            ui::ExpectDialog(IDD_SUBMIT_JOB, Confirm);
            ++queued;
        }
        Run(job);
        EXPECT_EQ(Queue().size(), queued);
    };
    const Path juniper{"NAS Servers", "JUNIPER", "/vol/archive"};
    const Path tamarack{"NAS Servers", "TAMARACK", "/vol/data"};
    const Path maple{"Windows Agents", "MAPLE", "C:"};
    restoreTo(juniper, 0);
    restoreTo(tamarack, 0);
    restoreTo(maple, IDS_JOB_NDMP_RESTORE_NEEDS_DEVICE);

    host::tape::Simulator& tapes = *host::tape::Simulator::Find(kWindowsServer);
    tapes.Reconfigure([](host::tape::Hardware& hardware) { hardware.devices.back().name = "SPARE"; });
    restoreTo(tamarack, IDS_JOB_NDMP_RESTORE_NEEDS_DEVICE);
    restoreTo(juniper, 0);
    tapes.Reconfigure([](host::tape::Hardware& hardware) { hardware.deviceSharing = true; });
    restoreTo(maple, IDS_JOB_NDMP_RESTORE_OTHER_SERVER);
    restoreTo(tamarack, 0);  // three-way, through a shared drive
    tapes.Reconfigure([](host::tape::Hardware& hardware) { hardware.devices[14].name = "FILER1"; });
    restoreTo(juniper, IDS_JOB_NDMP_RESTORE_OTHER_SERVER);  // its own sessions only through its own drive
}

// The destination's NAS server and those of the sessions are found again in the job reopened from the queue.
TEST_F(DestinationChecks, AReopenedNasRestoreGoesThreeWayAgain) {
    AddNasServerWithDrive();
    CDTWnd& job = NewJob(ID_NEW_RESTORE);
    TickInCatalog(job, "/vol/vol0");
    RestoreTo(job, {"NAS Servers", "TAMARACK", "/vol/data"});
    ui::ExpectDialog(IDD_SUBMIT_JOB, Confirm);
    Run(job);
    ASSERT_EQ(Queue().size(), 1U);

    CDTWnd& reopened = OpenQueuedJob(Queue().back().number);
    ui::ExpectDialog(IDD_SUBMIT_JOB, Confirm);
    Run(reopened);
    ui::Pump();
    ASSERT_EQ(Queue().size(), 1U);
    EXPECT_STREQ(LastQueuedJob()->destination->name, R"(\\TAMARACK)");
}

// A restore whose drive the tape server could not look for is refused as not ready, and not as one from another drive.
TEST_F(DestinationChecks, AnUnansweredDeviceQuestionIsNoRefusalOfTheDrive) {
    AddNasServerWithDrive();
    ShareNasDevices();
    CDTWnd& job = NewJob(ID_NEW_RESTORE);
    TickInCatalog(job, "/vol/vol0");
    RestoreTo(job, {"NAS Servers", "JUNIPER", "/vol/archive"});
    host::faults::Fail("ExtUniTSIGetNumberOfDevices");
    RunInto(job, IDS_JOB_GROUP_NOT_READY);
    host::faults::Heal();
    ui::ExpectDialog(IDD_SUBMIT_JOB, Confirm);
    Run(job);
    EXPECT_EQ(Queue().size(), 1U);
}

// A restore by query names its sessions in the query's list, not in the catalog tree of the other modes.
TEST_F(DestinationChecks, ARestoreByQueryGoesThreeWayToAnotherNasServer) {
    AddNasServerWithDrive();
    CDTWnd& job = NewJob(ID_NEW_RESTORE);
    CDTExplorer& source = *job.GetSrcWnd();
    ui::Window(source).Select(IDC_EXPLORER_MODE, source.MapMModeToIndex(DTMM_RESTORE_BY_QUERY));
    CRSQueryDlg& query = *source.GetRSQueryWnd();
    const ui::Window pane(query);
    pane.SetText(IDC_CATALOG_PATTERN, "quota.txt");
    pane.SetText(IDC_CATALOG_MACHINE, "JUNIPER");
    query.DoQueryPopup();
    const HWND found = pane.Item(IDC_CATALOG_RESULTS).Handle();
    ASSERT_GT(ListView_GetItemCount(found), 0);
    ListView_SetCheckState(found, 0, TRUE);

    RestoreTo(job, {"NAS Servers", "TAMARACK", "/vol/data"});
    ui::ExpectDialog(IDD_SUBMIT_JOB, Confirm);
    Run(job);
    ASSERT_EQ(Queue().size(), 1U);
    EXPECT_EQ(LastQueuedJob()->Nodes().front().Media().front().tape.sessionKind, kNdmpSessionKind);
}

TEST(TapeDevices, LooksThroughGroupsToTheirDevices) {
    const TapeDevices devices{*ksGetTsiHandle(kWindowsServer)};
    EXPECT_EQ(devices.DrivesOf(14, "").ndmpDevice, "FILER1");
    EXPECT_EQ(devices.DrivesOf(0, "NAS").ndmpDevice, "FILER1");
    EXPECT_EQ(devices.DrivesOf(0, "LIBRARY").ndmpDevice, "");
    EXPECT_TRUE(devices.DrivesOf(0, "no such group").optical);
    EXPECT_TRUE(devices.IsFileSystemDevice(0, "FASTDISK"));
    EXPECT_FALSE(devices.IsFileSystemDevice(0, "DRIVES"));
    EXPECT_EQ(devices.NasFlagsOfGroup("*"), 1UL);
    EXPECT_EQ(devices.NasFlagsOfGroup(" "), 0UL);
    EXPECT_FALSE(devices.CanMultiplex(CString{'G', 5000})) << "a name longer than the command's buffer";
}

}  // namespace
