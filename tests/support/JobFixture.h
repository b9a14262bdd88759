#pragma once

#include <filesystem>
#include <stdexcept>

#include "DT/explorer/Explorer.h"
#include "DT/explorer/panels/PanelIds.h"
#include "DT/jobwnd/JobWindowIds.h"
#include "DT/jobwnd/schedule/ScheduleIds.h"
#include "DT/jobwnd/schedule/ScheduleWindow.h"
#include "DT/jobwnd/security/SecurityIds.h"
#include "DT/jobwnd/submit/SubmitIds.h"
#include "DT/platform/DBTreeWnd.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/ExplorerMessages.h"
#include "framework/Time.h"
#include "host/HostIds.h"
#include "host/site/Faults.h"
#include "tests/support/ConsoleFixture.h"
#include "tests/support/Driver.h"
#include "tests/support/Sandbox.h"

// Composes jobs in the console's job windows and takes them through their dialogs.
class JobFixture : public ConsoleFixture {
protected:
    // The names from the top of a tree down. An agent machine is named without its address.
    using Path = std::vector<std::string>;

    static CTreeItem& Item(CTreeWnd& tree, const Path& path) {
        CTreeItem* item = nullptr;
        for (const std::string& name : path) {
            if (item) tree.LoadChildren(item);
            item = item ? item->GetFirstChild() : tree.GetFirstItem();
            while (item && !IsNamed(*item, name)) item = item->GetNextSibling();
            if (!item) throw std::runtime_error("The tree has no item " + name);
        }
        return *item;
    }

    static CTreeItem& Tick(CTreeWnd& tree, const Path& path) {
        CTreeItem& item = Item(tree, path);
        tree.ToggleTick(&item);
        return item;
    }
    static CTreeItem& Tick(CDTWnd& job, const Path& path) { return Tick(*job.SourceDiskTree(), path); }

    // A right click on the item, and a choice from the menu that it opens.
    static void Choose(CDTWnd& job, const Path& path, UINT command) {
        CDiskTreeWnd& tree = *job.SourceDiskTree();
        CTreeItem& item = Item(tree, path);
        tree.SelectItem(&item);
        ui::ExpectMenu([=](CMenu& menu) {
            EXPECT_NE(GetMenuState(menu.m_hMenu, command, MF_BYCOMMAND), UINT_MAX) << "not offered: " << command;
            return command;
        });
        tree.GetParent()->SendMessage(WM_DT_TREE_RCLICK, reinterpret_cast<WPARAM>(&item), MAKELPARAM(100, 100));
        ui::Pump();
        ui::VerifyExpectations();
    }

    // The same in the catalog tree, whose menu has one command.
    static void ChooseRestoreOptions(CDBTreeWnd& tree, CTreeItem& item) {
        ui::ExpectMenu([](CMenu& menu) { return menu.GetMenuItemID(0); });
        tree.GetParent()->SendMessage(WM_DT_TREE_RCLICK, reinterpret_cast<WPARAM>(&item), MAKELPARAM(100, 100));
        ui::VerifyExpectations();
    }

    // Where the disk tree shows a file or folder of this machine.
    static Path LocalPath(const std::filesystem::path& file) {
        Path path{"My Computer", file.root_name().string()};
        for (const auto& part : file.relative_path()) path.push_back(part.string());
        return path;
    }

    // Shows the tab, and gives the window in which its controls are found.
    static ui::Window DestinationTab(CDTWnd& job) {
        Send(job, ID_JOB_VIEW_DESTINATION);
        return *job.GetDestWnd();
    }
    static ui::Window ScheduleTab(CDTWnd& job) {
        Send(job, ID_JOB_VIEW_SCHEDULE);
        return *job.GetSchWnd();
    }

    // A backup of one drive of an agent, which can be submitted as it is.
    ManagerJobWindow& ReadyBackup(const char* group = "LIBRARY", const char* server = kWindowsServer) {
        ManagerJobWindow& job = NewJob(ID_NEW_BACKUP, server);
        Tick(job, {"Windows Agents", "MAPLE", "C:"});
        Item(*job.SourceDiskTree(), {"Windows Agents", "MAPLE"}).m_security->user = "operator";
        ChooseGroup(job, group);
        return job;
    }

    static void ChooseGroup(CDTWnd& job, const char* group) {
        const ui::Window tab = DestinationTab(job);
        if (tab.Has(IDC_TRV_PANEL_VIEW) && tab.IsVisible(IDC_TRV_PANEL_VIEW)) tab.Check(IDC_TRV_PANEL_VIEW, false);
        tab.Type(IDC_MEDIA_PANEL_GROUP, group);
        tab.Type(IDC_MEDIA_PANEL_MEDIA, "*");
    }

    static void Send(CDTWnd& job, UINT command) { job.SendMessage(WM_COMMAND, command); }
    static void Confirm(ui::Window dialog) { dialog.Click(IDOK); }
    static void ExpectSecurity() { ui::ExpectDialog(IDD_SECURITY_INFO, Confirm); }

    // Runs the submit road, and checks that all that the test expects has happened on it.
    static void Run(CDTWnd& job) {
        Send(job, ID_JOB_RUN);
        ui::VerifyExpectations();
    }

    // The same for a job with sources on disks: through the security dialog to the submit dialog.
    static void Submit(CDTWnd& job, ui::Script inSubmitDialog = Confirm) {
        ExpectSecurity();
        ui::ExpectDialog(IDD_SUBMIT_JOB, std::move(inSubmitDialog));
        Run(job);
    }

    static void ChooseRunTime(ui::Window submitDialog, const SYSTEMTIME& local) {
        submitDialog.Click(IDC_SUBMIT_RUN_AT);
        for (const int id : {IDC_SUBMIT_DATE, IDC_SUBMIT_TIME}) {
            DateTime_SetSystemtime(submitDialog.Item(id).Handle(), GDT_VALID, &local);
        }
    }

    static void ExpectFileDialog(const std::filesystem::path& file, const std::string& description = {}) {
        ui::ExpectDialog(IDD_SAVE_JOB, [=](ui::Window dialog) {
            dialog.SetText(IDC_SAVE_JOB_PATH, file.string());
            dialog.SetText(IDC_SAVE_JOB_DESCRIPTION, description);
            dialog.Click(IDOK);
        });
    }

    static LoadedJob ReadJobFile(const std::filesystem::path& file) {
        LoadedJob job;
        if (KSCoreLoadJobFile(file.string().c_str(), job) != 0)
            throw std::runtime_error("Cannot read " + file.string());
        return job;
    }

private:
    static bool IsNamed(const CTreeItem& item, const std::string& name) {
        return item.m_name.CompareNoCase(name.c_str()) == 0 || item.GetShownName() == name ||
               item.m_name.Str().starts_with(name + " (") ||
               (item.m_type == ItemType::MyComputer && name == "My Computer");
    }
};

// Gives a job that reads a medium session 2 of the tape TUESDAY in the group named, as a loaded job would name it.
inline void PickTuesdaySession(CDTWnd& job, const char* group) {
    tagKSDMEDIA medium{};
    medium.tape.groupName = const_cast<char*>(group);
    medium.tape.tapeName = const_cast<char*>("TUESDAY");
    medium.tape.session = 2;
    tagKSNODE node{};
    node.subRecordCount = 1;
    node.subRecords = &medium;
    job.GetSrcWnd()->SetupLSTapeTree(&node);
}
