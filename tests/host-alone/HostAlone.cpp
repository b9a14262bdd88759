// A console of its own, made from docs/hosting.md alone: it opens a backup window on the site's first server, ticks
// an agent's drive, submits the job and checks that the queue has it. It exits with 0 when it does.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "DT/explorer/Explorer.h"
#include "DT/jobwnd/JobCommands.h"
#include "DT/jobwnd/JobWindow.h"
#include "DT/jobwnd/schedule/ScheduleWindow.h"
#include "DT/platform/DesktopWindow.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/JobStore.h"
#include "DT/platform/TabWnd.h"
#include "DT/platform/Tools.h"
#include "framework/App.h"
#include "host/Host.h"
#include "host/site/Site.h"

namespace {

constexpr UINT kTabsId = 100;

class BackupWindow : public CDTWnd {
public:
    BackupWindow() : CDTWnd(DType::Backup) { SetMgrWndType(MgrWndType::Backup); }

    int CreateExplorer() override {
        if (!IsLoadScript()) Header().jobType = QueueJobType::Backup;
        m_tabs = std::make_unique<CKSTabWnd>();
        if (!m_tabs->Create(WS_VISIBLE | WS_TABSTOP, CRect(), this, kTabsId)) return -1;
        m_source = std::make_unique<CDTExplorer>();
        if (!m_source->Create(this, CRect(), DTTREE_DISK, DTSTYLE_TICK_MANY, DTEXP_NONE, 1, 0, 0)) return -1;
        m_tabs->AddTab("Source", m_source.get());
        m_destination = std::make_unique<CDTExplorer>();
        if (!m_destination->Create(this, CRect(), DTTREE_GROUP, DTSTYLE_CHOOSE_ONE, DTEXP_MEDIA_DEST,
                                   kMediaDestModeCount, 0, 0))
            return -1;
        m_tabs->AddTab("Destination", m_destination.get());
        m_schedule = std::make_unique<CSchWnd>(this, TRUE);
        if (!m_schedule->Create(this, CRect())) return -1;
        m_tabs->AddTab("Schedule", m_schedule.get());
        m_tabs->SizeTabsToWidest();
        return 0;
    }

    void Startup() override {
        CDTWnd::Startup();
        m_tabs->SelectTab(DTSIDE_SOURCE);
    }

    BOOL XPackageJob() override {
        m_job.SetBackup(SourceDiskTree());
        m_job.m_groupName = m_destination->GetDeviceGroup();
        m_job.m_tapeName = m_destination->GetTapeName();
        if (PackCorrectTapeIDandSeq(m_destination.get()) != 0) return FALSE;
        DWORD count = 0;
        tagKSNODE* const node = XPackageTapeNode(&count);
        if (!node) return FALSE;
        m_job.SetTapeDestination(node);
        return TRUE;
    }
};

class Desktop : public CKSDesktopWindow {
public:
    void OnManagerJQSpecial(const char* server, DWORD jobNumber, const char* /*group*/) override {
        std::fprintf(stderr, "Queued job %lu on %s to run now.\n", jobNumber, server);
    }
};

// Confirms every dialog of the submit: the accounts, then the time, which is now.
void CALLBACK ConfirmDialogs(HWND, UINT, UINT_PTR, DWORD) {
    const HWND dialog = ::GetActiveWindow();
    char className[16] = "";
    ::GetClassNameA(dialog, className, sizeof className);
    if (std::strcmp(className, "#32770") == 0) ::PostMessage(dialog, WM_COMMAND, IDOK, 0);
}

// The item at the end of a path of names from the top of a tree, or null. An agent's name ends in its address.
CTreeItem* Find(CTreeWnd& tree, std::initializer_list<std::string_view> path) {
    CTreeItem* item = nullptr;
    for (const std::string_view name : path) {
        if (item) tree.LoadChildren(item);
        item = item ? item->GetFirstChild() : tree.GetFirstItem();
        while (item && !item->m_name.Str().starts_with(name)) item = item->GetNextSibling();
        if (!item) return nullptr;
    }
    return item;
}

class HostApp : public CWinApp {
public:
    HostApp() : CWinApp("Quenmoor") { SetRegistryKey(std::strchr(VHToolGetProductRegRoot(), '\\') + 1); }

    BOOL InitInstance() override {
        InitializeHost();
        const CString server = host::Site::Current().Servers().front().name.c_str();
        std::vector<QueuedJobInfo> before;
        KSCoreListJobs(server, before);

        auto* const desktop = new Desktop;
        if (!desktop->Create(nullptr, "Host alone")) return Fail("no desktop");
        m_pMainWnd = desktop;
        auto* const window = new BackupWindow;
        if (!window->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, desktop))
            return Fail("no window");
        window->Startup();

        CDiskTreeWnd& tree = *window->SourceDiskTree();
        CTreeItem* const drive = Find(tree, {"Windows Agents", "MAPLE", "D:"});
        if (!drive) return Fail("no drive");
        tree.ToggleTick(drive);
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, ConfirmDialogs);
        window->SendMessage(WM_COMMAND, ID_JOB_RUN);
        ::KillTimer(nullptr, timer);

        std::vector<QueuedJobInfo> after;
        KSCoreListJobs(server, after);
        LoadedJob job;
        const bool queued = after.size() == before.size() + 1 &&
                            KSCoreLoadQueuedJob(server, after.back().number, false, job) == 0 &&
                            job->jobType == QueueJobType::Backup && job->Nodes().size() == 1 &&
                            std::string_view(job->nodes[0].name).starts_with("MAPLE");
        std::fprintf(stderr, "%s\n", queued ? "The backup of MAPLE is in the queue." : "The queue has no new backup.");
        m_exitCode = queued ? 0 : 1;
        desktop->DestroyWindow();
        return FALSE;
    }

    int m_exitCode = 1;

    static BOOL Fail(const char* what) {
        std::fprintf(stderr, "%s\n", what);
        return FALSE;
    }
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int) {
    HostApp app;
    app.Main();
    return app.m_exitCode;
}
