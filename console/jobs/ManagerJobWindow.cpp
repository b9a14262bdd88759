#include "console/jobs/ManagerJobWindow.h"

#include <algorithm>
#include <cstring>

#include "DT/explorer/Explorer.h"
#include "DT/explorer/ServerText.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/jobwnd/schedule/ScheduleWindow.h"
#include "DT/platform/DBTreeWnd.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/Engines.h"
#include "DT/platform/RestoreDialogs.h"
#include "DT/platform/TabWnd.h"
#include "console/ConsoleIds.h"
#include "console/options/OptionPageSet.h"
#include "framework/App.h"
#include "framework/Resources.h"

namespace {

// As a group or a medium: whichever is free.
constexpr char kAny[] = "*";

CString OrAny(const CString& name) {
    return name.IsEmpty() ? CString{kAny} : name;
}

char* CopyOrAny(const CString& name) {
    return _strdup(OrAny(name));
}

// A restore of objects that were picked in the catalog, not of one session as a whole.
bool IsPickedInCatalog(const tagKSNODE& source) {
    return source.kind == NodeKind::Tape && !source.Media().empty() && source.Media().front().selection;
}

bool RestoresImages(const tagKSNODE& source) {
    return IsPickedInCatalog(source) && std::ranges::all_of(source.Media(), [](const tagKSDMEDIA& session) {
               const auto kind = static_cast<SourceKind>(session.tape.sessionKind);
               return kind == SourceKind::WindowsImage || kind == SourceKind::NetWareImage;
           });
}

CTreeItem* FindAgentMachine(CDiskTreeWnd& tree, const SelectedItem& machine) {
    if (!CDiskTreeWnd::IsAgent(machine.type)) return nullptr;
    for (CTreeItem* container = tree.GetFirstItem(); container; container = container->GetNextSibling()) {
        tree.LoadChildren(container);
        CTreeItem* const found = tree.FindChild(container, machine.name);
        if (found && found->m_type == machine.type) return found;
    }
    return nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(ManagerJobWindow, CDTWnd)
    ON_MESSAGE(WM_MGR_SERVER_CHANGE, &ManagerJobWindow::OnServerChanged)
    ON_COMMAND(ID_JOB_OPTIONS, &ManagerJobWindow::OnOptions)
    ON_COMMAND(ID_JOB_SOURCE_ORDER, &ManagerJobWindow::OnSourceOrder)
    ON_COMMAND(ID_SAVE_TEMPLATE, &ManagerJobWindow::OnFileSaveTemplate)
END_MESSAGE_MAP()

ManagerJobWindow::ManagerJobWindow(const JobKind& kind, JobOrigin origin, int number)
    : CDTWnd(kind.type), m_kind(kind), m_number(number), m_options(std::make_unique<OptionPageSet>(kind, this)) {
    SetMgrWndType(kind.manager);
    if (!origin.job) return;
    SetLoadScriptData(reinterpret_cast<char*>(origin.job.release()), origin.mode, origin.path, "", origin.jobNumber,
                      "");
}

ManagerJobWindow::~ManagerJobWindow() = default;

int ManagerJobWindow::CreateExplorer() {
    SetupCaption(m_kind.titleId, m_number);
    if (!IsLoadScript()) Header().jobType = m_kind.jobType;
    LoadOptions();

    m_tabs = std::make_unique<CKSTabWnd>();
    if (!m_tabs->Create(WS_VISIBLE | WS_TABSTOP, CRect(), this, IDC_JOB_TABS)) return -1;
    if (!AddExplorer(m_source, m_kind.source, IDS_TAB_SOURCE)) return -1;
    if (m_kind.destination.Exists() && !AddExplorer(m_destination, m_kind.destination, IDS_TAB_DESTINATION)) return -1;

    m_schedule = std::make_unique<CSchWnd>(this, m_kind.manager == MgrWndType::Backup);
    if (!m_schedule->Create(this, CRect())) return -1;
    m_tabs->AddTab(LoadText(IDS_TAB_SCHEDULE), m_schedule.get());
    m_tabs->SizeTabsToWidest();
    return 0;
}

bool ManagerJobWindow::AddExplorer(std::unique_ptr<CDTExplorer>& explorer, const ExplorerKind& kind, UINT titleId) {
    explorer = std::make_unique<CDTExplorer>();
    if (!explorer->Create(this, CRect(), kind.tree, kind.style, kind.type, kind.modeCount, kind.treeFlags, 0))
        return false;
    m_tabs->AddTab(LoadText(titleId), explorer.get());
    return true;
}

void ManagerJobWindow::Startup() {
    CDTWnd::Startup();
    if (IsLoadScript()) ShowLoadedJob();
    if (m_schedule->GetMode() == CSchWnd::kRotation) DisableMediaPoolInDestPgToolBar(TRUE);
    m_tabs->SelectTab(DTSIDE_SOURCE);
}

// A template has neither side, and a restore to the original location no destination.
void ManagerJobWindow::ShowLoadedJob() {
    tagKSQJDATATRANSFER* const job = GetScriptData();
    m_source->Startup(FALSE);
    if (m_destination) m_destination->Startup(FALSE);
    if (!job->Nodes().empty() && !ShowLoadedSources(*job)) {
        AfxMessageBox(IDS_CONSOLE_SOURCES_REFUSED, MB_ICONEXCLAMATION);
    }
    if (m_destination && job->destination) ShowLoadedDestination(*job);
}

// A restore path such as \\MAPLE\C: is valid only while the tree stands on an agent.
void ManagerJobWindow::ShowLoadedDestination(tagKSQJDATATRANSFER& job) {
    m_destination->SetupLoadScript(&job, DTSIDE_DESTINATION);
    CDiskTreeWnd* const tree = m_type == DType::Restore ? DestinationDiskTree() : nullptr;
    const SelectedItem* const machine = job.destination->selection;
    CTreeItem* const agent = tree && machine ? FindAgentMachine(*tree, *machine) : nullptr;
    if (!agent) return;

    int originalLocation = FALSE;
    const CString path = FromServerText(m_destination->GetDiskPath2(originalLocation), m_serverType);
    tree->SelectItem(agent);
    m_destination->SetDiskPath(path);
}

// The explorer shows every restore as its first session, whole. Submitted like that, a restore of a few files would
// overwrite a volume, so such a job is ticked again in the catalog's view by tape.
bool ManagerJobWindow::ShowLoadedSources(tagKSQJDATATRANSFER& job) {
    if (!IsPickedInCatalog(job.Nodes().front())) return m_source->SetupLoadScript(&job, DTSIDE_SOURCE) == 0;

    const bool images =
        std::ranges::all_of(job.Nodes(), RestoresImages) && m_source->MapMModeToIndex(DTMM_RESTORE_MODE4) >= 0;
    m_source->SetMultiMode(images ? DTMM_RESTORE_MODE4 : DTMM_RESTORE_BY_TAPE);
    CDBTreeWnd* const catalog = m_source->GetDBttWnd();
    return catalog && catalog->XUnPackage(job.nodes, job.nodeCount) == 0;
}

// Multistreaming runs a stream for each group of sources; multiplexing takes the sources as they come.
void ManagerJobWindow::SetDTParallelStreamOptions(int on) {
    CDTWnd::SetDTParallelStreamOptions(on);
    if (m_type == DType::Backup) Header().flags.Set(JobFlag::Multistreaming, on && !IsDTMultiplexingOptionSet());
}

void ManagerJobWindow::GetNeededServersForRunNow(DWORD& needed, DWORD& optional) {
    needed = EngineBit(Engine::Job) | (m_kind.optionTopics & kMediaTopic ? EngineBit(Engine::Tape) : 0);
    optional = EngineBit(Engine::Database);
}

BOOL ManagerJobWindow::XPackageJob() {
    SaveOptDlgOptions();
    if (ActiveCustomPage()) SaveDTMethodSetting();  // Save and Save As do not take it themselves
    if (m_kind.manager == MgrWndType::Backup) m_job.SetBackup(SourceDiskTree());
    if (m_kind.manager == MgrWndType::Copy) m_job.SetCopy(SourceDiskTree(), DestinationDiskTree());
    const bool hasMedium = m_kind.manager == MgrWndType::Backup || MediumExplorer();
    if (hasMedium && !PackageMedium()) return FALSE;
    if (m_kind.manager == MgrWndType::Restore) PackageNasDestination();
    return TRUE;
}

// A NAS server takes sessions back through its own NDMP device: its own, and three-way those of other NAS servers.
void ManagerJobWindow::PackageNasDestination() {
    const CString destination = DestinationNasServer();
    const std::vector<CString> sources = SourceNasServers();
    const bool threeWay =
        std::ranges::any_of(sources, [&](const CString& source) { return source.CompareNoCase(destination) != 0; });
    PackNDMPDestination(destination, threeWay);
}

// Where the restore's sessions are chosen: in the query's list in that mode, else in the catalog tree.
std::vector<CString> ManagerJobWindow::SourceNasServers() const {
    if (m_source->GetMultiMode() == DTMM_RESTORE_BY_QUERY) {
        const CRSQueryDlg* const query = m_source->GetRSQueryWnd();
        return query ? query->GetSelectedNasServers() : std::vector<CString>{};
    }
    const CDBTreeWnd* const catalog = m_source->GetDBttWnd();
    return catalog ? catalog->GetSelectedNasServers() : std::vector<CString>{};
}

// The NAS server on which the destination tree stands, if it stands on one.
CString ManagerJobWindow::DestinationNasServer() const {
    CDiskTreeWnd* const tree = m_destination ? DestinationDiskTree() : nullptr;
    const CTreeItem* const current = tree ? tree->GetCurrentItem() : nullptr;
    const CTreeItem* const machine = current ? tree->ReturnComputerLevel(current) : nullptr;
    const bool nas = machine && machine->m_type == ItemType::NasAgent;
    return nas ? CDiskTreeWnd::GetNameWithoutIP(machine->m_name) : CString();
}

// The explorer in which the job's medium is picked, if there is one.
CDTExplorer* ManagerJobWindow::MediumExplorer() const {
    if (m_kind.manager == MgrWndType::Backup) return m_destination.get();
    const bool bySession = m_source->GetMultiMode() == DTMM_RESTORE_BY_SESSION;
    return m_kind.source.tree == DTTREE_GROUP || bySession ? m_source.get() : nullptr;
}

bool ManagerJobWindow::PackageMedium() {
    if (CDTExplorer* const explorer = MediumExplorer()) {
        // The group that the record will name, so that the checks before it ask of that group.
        m_job.m_groupName = OrAny(explorer->GetDeviceGroup());
        m_job.m_tapeName = explorer->GetTapeName();
        if (PackCorrectTapeIDandSeq(explorer) != 0) {
            AfxMessageBox(IDS_CONSOLE_NO_MULTIPLEXING, MB_ICONSTOP);
            return false;
        }
    }
    DWORD count = 0;
    tagKSNODE* const node = XPackageTapeNode(&count);
    if (!node) throw std::bad_alloc();
    if (m_kind.manager == MgrWndType::Backup) {
        m_job.SetTapeDestination(node);
    } else {
        m_job.SetTapeSource(node);
    }
    return true;
}

tagKSDTAPE* ManagerJobWindow::XPackageTapeDevice(DWORD* count) {
    tagKSDMEDIA* const medium = AllocateRecords<tagKSDMEDIA>(1);
    *count = medium ? 1 : 0;
    if (!medium) return nullptr;
    tagKSDTAPE& tape = medium->tape;
    CDTExplorer* const explorer = MediumExplorer();
    tape.groupName = CopyOrAny(explorer ? explorer->GetDeviceGroup() : CString());
    tape.tapeName = CopyOrAny(explorer ? explorer->GetTapeName() : CString());
    if (!explorer) return &tape;

    int useSequence = FALSE;
    DWORD sequence = m_tapeSequence;
    explorer->GetRestoreTapeIDSeq(useSequence, sequence);
    tape.randomId = static_cast<WORD>(m_tapeRandomId);
    tape.sequence = static_cast<WORD>(sequence);
    tape.session = static_cast<WORD>(explorer->GetSessionNumber());
    tape.lastSession = static_cast<WORD>(explorer->GetSessionNumberTo());
    medium->flags.bits = explorer->GetTapeOption();
    // A rotation has a pool of its own.
    if (explorer == m_destination.get() && m_schedule->GetMode() == CSchWnd::kCustom) {
        const CString pool = explorer->GetMediaPoolName();
        if (!pool.IsEmpty() || !LoadedWithoutPool()) medium->poolName = _strdup(pool);
    } else if (explorer->GetModeType() == DTEXP_SCANMERGE_SOURCE) {
        medium->poolName = _strdup(explorer->GetMediaPoolNameForScanMerge());
    }
    return &tape;
}

// A backup from a window without a destination tab names no pool, and an empty pool field does not give it one.
bool ManagerJobWindow::LoadedWithoutPool() const {
    const tagKSQJDATATRANSFER* const job = GetScriptData();
    const tagKSNODE* const destination = job ? job->destination : nullptr;
    return destination && destination->kind == NodeKind::Tape && !destination->Media().empty() &&
           !destination->Media().front().poolName;
}

BOOL ManagerJobWindow::GetDistinguishByMediaNameOnlyFlag() {
    return m_destination && m_destination->GetDistinguishByMediaNameOnlyFlag();
}

// The order is kept in the packaged sources, which exist only while a job is being submitted.
void ManagerJobWindow::OnSourceOrder() {
    if (AfxMessageBox(IDS_CONSOLE_ORDER_AT_SUBMIT, MB_OKCANCEL | MB_ICONINFORMATION) == IDOK) OnDtRun();
}
