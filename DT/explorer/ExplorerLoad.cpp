// Putting a loaded job back into an explorer.

#include <algorithm>

#include "DT/devviews/views/DeviceListView.h"
#include "DT/devviews/views/GroupTree.h"
#include "DT/explorer/Explorer.h"
#include "DT/explorer/LoadedJob.h"
#include "DT/explorer/ModeCombo.h"
#include "DT/explorer/panels/PathPanel.h"
#include "DT/explorer/panels/RestorePathPanel.h"
#include "DT/platform/Console.h"
#include "DT/platform/DBTreeWnd.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/JobRecord.h"

namespace {

// What one side of a job holds.
enum class Side { Nothing, DiskSources, Medium, Path };

struct JobShape {
    MgrWndType window;
    Side source;
    Side destination;
};

constexpr JobShape kJobShapes[] = {
    {MgrWndType::Backup, Side::DiskSources, Side::Medium},
    {MgrWndType::Restore, Side::Medium, Side::Path},
    {MgrWndType::Copy, Side::DiskSources, Side::Path},
    {MgrWndType::Compare, Side::Medium, Side::Path},
    {MgrWndType::RecoverDatabase, Side::Medium, Side::Nothing},
    {MgrWndType::Merge, Side::Medium, Side::Nothing},
    {MgrWndType::Scan, Side::Medium, Side::Nothing},
    {MgrWndType::CopyMvs, Side::Medium, Side::Nothing},
    {MgrWndType::Count, Side::DiskSources, Side::Nothing},
    {MgrWndType::Purge, Side::DiskSources, Side::Nothing},
};

Side SideOf(MgrWndType window, int side) {
    const auto shape = std::ranges::find(kJobShapes, window, &JobShape::window);
    if (shape == std::end(kJobShapes)) return Side::Nothing;
    if (side == DTSIDE_SOURCE) return shape->source;
    return side == DTSIDE_DESTINATION ? shape->destination : Side::Nothing;
}

}  // namespace

int CDTExplorer::SetupLoadScript(tagKSQJDATATRANSFER* job, int side) {
    if (!job) return 0;
    switch (SideOf(m_managerKind, side)) {
        case Side::DiskSources:
            return GetDiskWnd() && GetDiskWnd()->XUnPackage(job->nodes, job->nodeCount) != 0 ? -1 : 0;
        case Side::Medium: return SetupLSTapeTree(side == DTSIDE_SOURCE ? job->nodes : job->destination);
        case Side::Path:
            if (m_managerKind == MgrWndType::Restore && job->flags.Has(JobFlag::OriginalLocation)) return 0;
            return SetupLSDiskTree(job->destination);
        case Side::Nothing: break;
    }
    return 0;
}

int CDTExplorer::SetupLSTapeTree(const tagKSNODE* node) {
    std::optional<LoadedMedia> media = MediaOfNode(node);
    if (!media) return 0;

    // The pool picks the medium of such a job anew on every run.
    const tagKSQJDATATRANSFER* job = m_owner->GetScriptData();
    if (m_managerKind == MgrWndType::Backup && job && job->jobType == QueueJobType::PoolRotation) {
        media->mediaName = MediaPanel::kAnyName;
    }
    if (const int index = MapMModeToIndex(DTMM_RESTORE_BY_SESSION); m_type == DTEXP_RESTORE_SOURCE && index >= 0) {
        m_modeCombo->SetCurSel(index);
        OnModeChange();
    }
    if (CDMGroupTreeWnd* tree = GetGroupTreeWnd()) tree->SelectByName(media->group, media->mediaName);
    if (CDMListView* list = GetListCtrl()) list->SelectByName(media->mediaName, media->randomId, media->sequence);
    if (MediaPanel* panel = GetMediaPanel()) panel->TakeLoadedJob(*media);
    return 0;
}

int CDTExplorer::SetupLSDiskTree(const tagKSNODE* node) {
    if (!node) return 0;
    const CString path = PathOfNode(*node, ksGetLocalHost());
    const auto type = static_cast<DestinationType>(node->type);

    if (CDTExpTBarSMDisk* panel = GetDTExpTBarSMDisk(); panel && !path.IsEmpty()) {
        panel->TakePath(WithoutMachineAddress(path));
        panel->TakeLoadedType(type);
    }
    if (CDTExpTBarSMDisk2* panel = GetDTExpTBarSMDisk2()) {
        panel->TakeLoadedPath(path);
        panel->TakeType(type);
        CWnd* tree = GetDiskWnd() ? static_cast<CWnd*>(GetDiskWnd()) : GetDBttWnd();
        if (tree) OnUpdateMessage(reinterpret_cast<WPARAM>(tree), 0);
    }
    return 0;
}
