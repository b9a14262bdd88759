#include "DT/jobwnd/JobWindow.h"

#include <cstdlib>
#include <iterator>

#include "DT/common/filters/FilterPack.h"
#include "DT/explorer/Explorer.h"
#include "DT/explorer/panels/GroupPanel.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/jobwnd/JobWindowIds.h"
#include "DT/jobwnd/rules/JobRules.h"
#include "DT/jobwnd/schedule/ScheduleWindow.h"
#include "DT/platform/Console.h"
#include "DT/platform/DBTreeWnd.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/Messages.h"
#include "DT/platform/TabWnd.h"
#include "framework/App.h"

namespace {

constexpr int kGapBelowToolBar = 2;

constexpr UINT kBackupCommands[] = {
    ID_JOB_RUN, 0, ID_JOB_OPTIONS, ID_JOB_FILTER, 0, ID_JOB_SOURCE_ORDER, 0, ID_JOB_CYCLE_VIEWS,
};
constexpr UINT kBackupTexts[] = {
    IDS_JOB_BUTTON_RUN,   0, IDS_JOB_BUTTON_OPTIONS, IDS_JOB_BUTTON_FILTER, 0,
    IDS_JOB_BUTTON_ORDER, 0, IDS_JOB_BUTTON_VIEWS,
};
constexpr UINT kCommands[] = {ID_JOB_RUN, 0, ID_JOB_OPTIONS, ID_JOB_FILTER, 0, ID_JOB_CYCLE_VIEWS};
constexpr UINT kTexts[] = {
    IDS_JOB_BUTTON_RUN, 0, IDS_JOB_BUTTON_OPTIONS, IDS_JOB_BUTTON_FILTER, 0, IDS_JOB_BUTTON_VIEWS,
};

template <class Record>
bool EnsureRecord(Record*& record) {
    if (!record) record = static_cast<Record*>(std::calloc(1, sizeof(Record)));
    return record != nullptr;
}

// Only the holder of a lock may release it.
void UnlockOnWindowsServer(const CString& server, DWORD jobNumber) {
    KSCoreQueue queue{};
    KSCoreJobRecord record{};
    if (KSCoreOpenQueue(0, 0, &queue) == 0 && KSCoreGetJobRecord(server, queue, jobNumber, &record) == 0 &&
        KSCoreCheckJobRecord(record.lockingProcess, record.askingProcess) == 1) {
        KSCoreUnlockJob(server, queue, jobNumber, 0);
    }
}

}  // namespace

IMPLEMENT_DYNCREATE(CDTWnd, CKSMgrWnd)

CDTWnd::CDTWnd(DType type) : m_type(type) {}

CDTWnd::~CDTWnd() = default;

void CDTWnd::SetLoadScriptData(char* data, LoadMode mode, const char* path, const char* path2, DWORD jobNumber,
                               const char* serverGroup) {
    m_loadedJob.reset(reinterpret_cast<tagKSQJDATATRANSFER*>(data));
    m_loadMode = mode;
    m_scriptPath = path;
    m_secondPath = path2;
    m_jobNumber = jobNumber;
    m_serverGroup = serverGroup;
}

int CDTWnd::OnCreate(CREATESTRUCT* cs) {
    if (CKSMgrWnd::OnCreate(cs) == -1) return -1;
    if (IsLoadScript()) {
        StartLoadedJob();
    } else {
        StartNewJob();
    }
    if (!EnsureRecord(Header().options) || !EnsureRecord(Header().options->aux)) return -1;
    if (CreateExplorer() != 0 || !InitFilterData()) return -1;

    OnSetPreferences(0, reinterpret_cast<LPARAM>(GetDMFilter()));
    if (!IsQueuedJob() && m_source && m_source->GetTreeViewWnd()) SetActiveView(m_source->GetTreeViewWnd());
    return 0;
}

bool CDTWnd::InitFilterData() {
    if (!IsLoadScript()) return true;
    CDTXFilterPack packer;
    const tagDTOPTIONAUX& aux = *Header().options->aux;
    return packer.UnPackFilter(m_loadedJob->filters, m_loadedJob->filterCount, m_filters, this) == 0 &&
           packer.UnPackFilter(aux.groomFilters, aux.groomFilterCount, m_groomFilters, this) == 0;
}

void CDTWnd::Startup() {
    if (m_source) m_source->Startup(IsLoadScript());
    if (!m_destination) return;
    if (m_tabs) m_tabs->ResizeViewWnd(m_destination.get(), 0, 0);
    m_destination->Startup(IsLoadScript());
}

void CDTWnd::OnSize(UINT type, int cx, int cy) {
    CKSMgrWnd::OnSize(type, cx, cy);
    if (!m_tabs || !m_tabs->m_hWnd) return;
    const CWnd* const toolBar = GetToolBarWnd();
    const int top = (toolBar ? toolBar->GetRectInParent().bottom : 0) + kGapBelowToolBar;
    m_tabs->MoveWindow(0, top, cx, cy - top);
}

void CDTWnd::OnCreateToolBar(CToolBarCreateContext* context) {
    if (m_type == DType::Backup) {
        *context = {1, IDB_JOB_TOOLBAR_BACKUP, kBackupCommands, kBackupTexts, std::ssize(kBackupCommands)};
    } else {
        *context = {1, IDB_JOB_TOOLBAR, kCommands, kTexts, std::ssize(kCommands)};
    }
}

void CDTWnd::OnClose() {
    if (m_loadMode == LoadMode::QueueLocked) {
        const CString server = ksGetMDIChildHost(this);
        if (m_serverType == ServerType::Windows) {
            UnlockOnWindowsServer(server, m_jobNumber);
        } else {
            JobQueueReleaseJob(server, m_jobNumber, Header().startTime, 0, m_serverType);
        }
    }
    CKSMgrWnd::OnClose();
}

QueueJobType CDTWnd::GetJobType() const {
    return JobTypeOf(GetMgrWndType());
}

CDiskTreeWnd* CDTWnd::SourceDiskTree() const {
    return m_source ? m_source->GetDiskWnd() : nullptr;
}

CDiskTreeWnd* CDTWnd::DestinationDiskTree() const {
    return m_destination ? m_destination->GetDiskWnd() : nullptr;
}

CSchCustomPage* CDTWnd::ActiveCustomPage() const {
    return m_schedule && !ActiveRotationPage() ? m_schedule->GetCustomPage() : nullptr;
}

CBKSchRotation* CDTWnd::ActiveRotationPage() const {
    return m_schedule && m_schedule->GetMode() != CSchWnd::kCustom ? m_schedule->GetRotationPage() : nullptr;
}

CDTExpTBarGroup* CDTWnd::GroupPanel() const {
    return m_destination ? m_destination->GetTBarGroupWnd() : nullptr;
}

SourceSelection CDTWnd::GetSourceSelection() const {
    if (!m_source) return {};
    const CTreeWnd* tree = m_source->GetDBttWnd();
    if (!tree) tree = m_source->GetDiskWnd();
    return {m_source->GetModeType(), m_source->GetMultiMode(), tree ? tree->GetCurrentItem() : nullptr};
}

void CDTWnd::DisableMediaPoolInDestPgToolBar(BOOL off) {
    if (GetMgrWndType() == MgrWndType::Backup && GroupPanel()) GroupPanel()->EnableMediaPool(!off);
}

bool CDTWnd::IsMediaPoolOfRotation() const {
    return GetMgrWndType() == MgrWndType::Backup && m_schedule && m_schedule->GetMode() == CSchWnd::kRotation;
}

int CDTWnd::DTJPStopMsgBox(UINT textId) {
    return AfxMessageBox(textId, MB_ICONSTOP);
}

bool CDTWnd::Refuse(UINT textId) {
    DTJPStopMsgBox(textId);
    return false;
}
