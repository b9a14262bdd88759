// A console of its own, made from docs/hosting.md alone: it opens a backup window on the site's first server, ticks
// an agent's drive, picks the device group LIBRARY, submits the job and reads it back from the queue. It exits with 0
// when the queue holds the backup with its medium and with the values of the option pages.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "DT/explorer/Explorer.h"
#include "DT/explorer/panels/PanelIds.h"
#include "DT/jobwnd/JobCommands.h"
#include "DT/jobwnd/JobWindow.h"
#include "DT/jobwnd/schedule/ScheduleWindow.h"
#include "DT/options/alerts/AlertPage.h"
#include "DT/options/job/LogPages.h"
#include "DT/options/job/PrePostPages.h"
#include "DT/options/job/RetryPage.h"
#include "DT/options/job/VolumeShadowPage.h"
#include "DT/options/job/Win2000Page.h"
#include "DT/platform/DesktopWindow.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/GlobalBlock.h"
#include "DT/platform/JobOptions.h"
#include "DT/platform/JobStore.h"
#include "DT/platform/TabWnd.h"
#include "DT/platform/Tools.h"
#include "framework/App.h"
#include "host/Host.h"
#include "host/site/Site.h"

namespace {

constexpr UINT kTabsId = 100;
constexpr UINT kBackupTitle = 21300;      // "Backup" in ksres2.dll
constexpr UINT kCannotMultiplex = 21366;  // the console's text for a group that cannot multiplex, in ksres2.dll
constexpr DWORD kPlainBackup =
    DTFLAG_SHOW_PREFERRED_SHARES | DTFLAG_ENABLE_DB_AGENTS | DTFLAG_IMAGE_BACKUP | DTFLAG_ENABLE_VERY_FULL;

// A heap copy, or the wildcard when nothing was picked.
char* CopyOrAny(const CString& name) {
    return _strdup(name.IsEmpty() ? "*" : name.GetString());
}

class BackupWindow : public CDTWnd {
public:
    BackupWindow() : CDTWnd(DType::Backup) { SetMgrWndType(MgrWndType::Backup); }

    int CreateExplorer() override {
        SetupCaption(kBackupTitle, 1);
        if (!IsLoadScript()) Header().jobType = QueueJobType::Backup;
        // The pages of a Windows server. They are never shown here, and give the job their first values.
        m_pages.retry = &m_retry;
        m_pages.prePost = &m_commands;
        m_pages.log = &m_log;
        m_pages.alert = &m_alerts;
        m_pages.windows2000 = &m_advanced;
        m_pages.volumeShadow = &m_shadowCopy;

        m_tabs = std::make_unique<CKSTabWnd>();
        if (!m_tabs->Create(WS_VISIBLE | WS_TABSTOP, CRect(), this, kTabsId)) return -1;
        m_source = std::make_unique<CDTExplorer>();
        if (!m_source->Create(this, CRect(), DTTREE_DISK, DTSTYLE_TICK_MANY, DTEXP_NONE, 1, kPlainBackup, 0)) return -1;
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

    BOOL SaveOptDlgOptions() override {
        GetDTRetryOptions();
        GetDTPrePostOptions();
        GetDTLogOptions();
        GetDTAlertOptions();
        GetDTWindows2000Options();
        GetDTVolumeShadowOptions();
        return TRUE;
    }

    BOOL XPackageJob() override {
        SaveOptDlgOptions();
        if (ActiveCustomPage()) SaveDTMethodSetting();
        m_job.SetBackup(SourceDiskTree());
        m_job.m_groupName = m_destination->GetDeviceGroup();
        m_job.m_tapeName = m_destination->GetTapeName();
        if (PackCorrectTapeIDandSeq(m_destination.get()) != 0) {
            AfxMessageBox(kCannotMultiplex, MB_ICONSTOP);  // the module says nothing of it
            return FALSE;
        }
        DWORD count = 0;
        tagKSNODE* const node = XPackageTapeNode(&count);
        if (!node) return FALSE;
        m_job.SetTapeDestination(node);
        return TRUE;
    }

    // The job object frees the record and its texts with the node.
    tagKSDTAPE* XPackageTapeDevice(DWORD* count) override {
        tagKSDMEDIA* const medium = AllocateRecords<tagKSDMEDIA>(1);
        *count = medium ? 1 : 0;
        if (!medium) return nullptr;
        medium->tape.groupName = CopyOrAny(m_destination->GetDeviceGroup());
        medium->tape.tapeName = CopyOrAny(m_destination->GetTapeName());
        medium->tape.randomId = static_cast<WORD>(m_tapeRandomId);
        medium->tape.sequence = static_cast<WORD>(m_tapeSequence);
        if (m_schedule->GetMode() == CSchWnd::kCustom) medium->poolName = _strdup(m_destination->GetMediaPoolName());
        return &medium->tape;
    }

private:
    CDTOptDlgRetry m_retry;
    CDTOptDlgPrepostEx m_commands;
    CDTOptDlgLog m_log;
    CKSAlertDlg m_alerts;
    CDTWin2000OptionsDLG m_advanced;
    CDTVolumeShadowDlg m_shadowCopy;
};

class Desktop : public CKSDesktopWindow {
public:
    void OnManagerJQSpecial(const char* server, DWORD jobNumber, const char* /*group*/) override {
        std::fprintf(stderr, "Queued job %lu on %s to run now.\n", jobNumber, server);
    }
};

// Confirms every dialog of the submit: the accounts, then the time, which is now. A message box is confirmed too.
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

struct ControlSearch {
    int id;
    HWND found;
};

BOOL CALLBACK VisitControl(HWND child, LPARAM data) {
    auto& search = *reinterpret_cast<ControlSearch*>(data);
    if (::GetDlgCtrlID(child) == search.id) search.found = child;
    return search.found == nullptr;
}

// The control with this id anywhere below the window, or null.
HWND FindControl(HWND window, int id) {
    ControlSearch search{id, nullptr};
    ::EnumChildWindows(window, VisitControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The options that the pages turn on before anyone opens them.
constexpr OptionFlag kPageFlags[] = {OptionFlag::TraverseMountPoints, OptionFlag::MultistreamAlert,
                                     OptionFlag::ShadowCopyFallBack, OptionFlag::ExcludeIncludedFiles,
                                     OptionFlag::ExcludeExcludedFiles};

// What the console's backup window queues for the same choices, as far as this program chose anything.
bool IsTheBackup(const tagKSQJDATATRANSFER& job) {
    const tagKSDTAPE* const medium = job.destination ? job.destination->FirstTape() : nullptr;
    return job.jobType == QueueJobType::Backup && job.Nodes().size() == 1 &&
           std::string_view(job.nodes[0].name).starts_with("MAPLE") && medium &&
           std::string_view(medium->groupName) == "LIBRARY" && std::string_view(medium->tapeName) == "*" &&
           job.retryCount == 3 && job.retryInterval == 10 && job.options && job.options->multiplexStreams == 4 &&
           job.options->multiplexChunkSize == 1024 && job.options->multiplexBufferSize == 4194304 &&
           job.options->windows2000Count == 1 &&
           std::ranges::all_of(kPageFlags, [&](OptionFlag flag) { return job.options->flags.Has(flag); });
}

class HostApp : public CWinApp {
public:
    HostApp() : CWinApp("Quenmoor") { SetRegistryKey(std::strchr(VHToolGetProductRegRoot(), '\\') + 1); }

    BOOL InitInstance() override {
        CString server;
        try {  // or the error would wait in a message box for an operator
            InitializeHost();
            server = host::Site::Current().Servers().front().name.c_str();
        } catch (const std::exception& error) {
            return Fail(error.what());
        }
        std::vector<QueuedJobInfo> before;
        KSCoreListJobs(server, before);

        auto* const desktop = new Desktop;
        if (!desktop->Create(nullptr, "Host alone")) return Fail("no desktop");
        m_pMainWnd = desktop;
        auto* const window = new BackupWindow;
        if (!window->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, desktop))
            return Fail("no window");
        window->Startup();
        char caption[64] = "";
        window->GetWindowText(caption, sizeof caption);
        std::fprintf(stderr, "The job window is called \"%s\".\n", caption);

        CDiskTreeWnd& tree = *window->SourceDiskTree();
        CTreeItem* const drive = Find(tree, {"Windows Agents", "MAPLE", "D:"});
        if (!drive) return Fail("no drive");
        tree.ToggleTick(drive);
        const HWND group = FindControl(window->GetDestWnd()->m_hWnd, IDC_MEDIA_PANEL_GROUP);
        if (!group) return Fail("no group field");
        ::SetWindowTextA(group, "LIBRARY");  // as if the operator typed it
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, ConfirmDialogs);
        window->SendMessage(WM_COMMAND, ID_JOB_RUN);
        ::KillTimer(nullptr, timer);

        std::vector<QueuedJobInfo> after;
        KSCoreListJobs(server, after);
        LoadedJob job;
        const bool queued = after.size() == before.size() + 1 &&
                            KSCoreLoadQueuedJob(server, after.back().number, false, job) == 0 && IsTheBackup(*job);
        std::fprintf(stderr, "%s\n", queued ? "The backup of MAPLE is in the queue." : "The queue has no such backup.");
        m_exitCode = queued ? 0 : 1;

        // Closed one by one, so that a window that holds a queued job's lock releases it; then the frame.
        window->SendMessage(WM_CLOSE);
        desktop->SendMessage(WM_CLOSE);
        return TRUE;
    }

    int ExitInstance() override { return m_exitCode; }

private:
    int m_exitCode = 1;

    static BOOL Fail(const char* what) {
        std::fprintf(stderr, "%s\n", what);
        return FALSE;
    }
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int) {
    HostApp app;
    return app.Main();
}
