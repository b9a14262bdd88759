// A backup of many agent machines: ordering them, and submitting them.
#include "DT/jobwnd/JobCommands.h"
#include "DT/jobwnd/order/OrderTree.h"
#include "DT/platform/Console.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/JobStore.h"
#include "bench/Measure.h"
#include "host/site/Site.h"
#include "tests/support/TreePaths.h"

namespace bench {
namespace {

// Returns their names.
std::vector<std::string> UseAgents(int count) {
    std::vector<std::string> names;
    nlohmann::json machines;
    for (int number = 0; number < count; ++number) {
        // The number is padded to five digits, so HOST00009 sorts before HOST00010 and name order
        // is number order. OrderSources relies on that when it expects the last name in the last
        // node.
        names.push_back(FormatString("HOST%05d", number).Str());
        // The last two parts of the address count in steps of 250 and never reach 0 at the end:
        // number 249 gives 0 and 250, number 250 gives 1 and 1.
        machines.push_back(
            {{"name", names.back()}, {"address", FormatString("10.1.%d.%d", number / 250, number % 250 + 1).Str()}});
    }
    nlohmann::json site = host::Site::Current().Document();
    site["sources"] = {{{"type", "windowsAgents"}, {"name", "Windows Agents"}, {"children", machines}}};
    host::Site::Replace(std::move(site));
    return names;
}

CDTWnd& BackupOfAllAgents(Console& console) {
    CDTWnd& job = console.NewBackup();
    CDiskTreeWnd& tree = *job.SourceDiskTree();
    CTreeItem& agents = ui::ItemAt(tree, "Windows Agents");
    // The loop below walks only the children that exist, so they are loaded first.
    tree.LoadChildren(&agents);
    for (CTreeItem* machine = agents.GetFirstChild(); machine != nullptr; machine = machine->GetNextSibling()) {
        machine->m_security->user = "operator";
    }
    tree.ToggleTick(&agents);
    return job;
}

// Stands for storing a job in the floor of Submit. CREATE_ALWAYS empties the file of the round
// before, and the flush makes the time include the way to the disk.
void WriteAndFlush(size_t byteCount) {
    const std::string bytes(byteCount, 'x');
    HANDLE file = ::CreateFileW((WorkFolder() / "floor").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), bytes.size(), &written, nullptr);
    ::FlushFileBuffers(file);
    ::CloseHandle(file);
}

// Returns the size of the first job file met, or 0 when there is none. Submit has exactly one
// queued when it asks.
size_t SizeOfAQueuedJob() {
    for (const auto& entry : std::filesystem::recursive_directory_iterator{host::DataFolder() / "queue"}) {
        if (entry.path().extension() == ".job") return entry.file_size();
    }
    return 0;
}

}  // namespace

Result OrderSources(int size) {
    const std::vector<std::string> names = UseAgents(size);
    Console console;
    CDTWnd& job = BackupOfAllAgents(console);
    // The tree is filled from the packaged sources, so the job has to be packaged before the first
    // round. One job then serves all rounds.
    Require(job.XPackageJob() && job.DtPackageJob(), "the job to be packaged");
    job.Header().flags.Set(JobFlag::Multistreaming);
    return Compare(
        [&] {
            Frame frame;
            CDTTreeOrderCtrl tree;
            tree.Create(WS_VISIBLE | TVS_HASLINES, frame.GetClientRect(), &frame, 1);
            const double ms = Time([&] {
                tree.Init(&job.Header(), &job.SourceDiskTree()->GetPackagedSources());
                tree.UpdateWindow();
                // Puts the tree's order back into the header, where the checks below read the
                // nodes.
                tree.WriteBackGrouped();
            });
            Require(tree.IsGrouped() && static_cast<int>(job.Header().nodeCount) == size,
                    "a grouped node for each source");
            Require(ViewOf(job.Header().nodes[size - 1].name).starts_with(names.back()), "the nodes in their order");
            return ms;
        },
        [&] {
            Frame frame;
            HWND tree = frame.AddControl(WC_TREEVIEW, TVS_HASLINES);
            return Time([&] {
                FillBareTree(tree, names);
                // Reads the parameter of each item by a message of its own, as the least that
                // reading a tree back takes. The walk ends when there is no next sibling.
                TVITEM item{.mask = TVIF_PARAM, .hItem = TreeView_GetRoot(tree)};
                for (; item.hItem != nullptr; item.hItem = TreeView_GetNextSibling(tree, item.hItem)) {
                    TreeView_GetItem(tree, &item);
                }
            });
        });
}

// The sources appear twice on the way: as the rows of the security dialog, and as the lines of the summary.
Result Submit(int size) {
    Table rows;
    std::string summary;
    // UseAgents runs once, before the loop, and so installs the site before the console below is
    // made.
    for (const std::string& name : UseAgents(size)) {
        rows.push_back({name, "operator", "", "10.1.0.1"});
        summary += name + " ( 10.1.0.1 )\r\n";
    }
    Console console;
    return Compare(
        [&] {
            CDTWnd& job = BackupOfAllAgents(console);
            // The command returns when the job has been submitted. The modal dialogs on its way
            // are confirmed by Console::OnIdle.
            const double ms = Time([&] { job.SendMessage(WM_COMMAND, ID_JOB_RUN); });
            job.SendMessage(WM_CLOSE);

            std::vector<QueuedJobInfo> jobs;
            LoadedJob queued;
            KSCoreListJobs(ksGetPreferedHost(), jobs);
            // Holds in each round only because the floor empties the queue after the round before;
            // RunAfresh empties it ahead of the first.
            Require(jobs.size() == 1 && KSCoreLoadQueuedJob(ksGetPreferedHost(), jobs[0].number, false, queued) == 0,
                    "one queued job");
            Require(static_cast<int>(queued->nodeCount) == size, "a node for each source");
            return ms;
        },
        [&] {
            // Read before the queue is removed, so that the floor writes as many bytes as the job
            // that the work has just queued.
            const size_t byteCount = SizeOfAQueuedJob();
            std::filesystem::remove_all(host::DataFolder() / "queue");
            Frame listFrame;
            Frame textFrame;
            return Time([&] {
                FillBareList(listFrame.AddControl(WC_LISTVIEW, LVS_REPORT), rows);
                ::SetWindowText(textFrame.AddControl("RichEdit20A", ES_MULTILINE | WS_VSCROLL), summary.c_str());
                WriteAndFlush(byteCount);
            });
        });
}

}  // namespace bench
