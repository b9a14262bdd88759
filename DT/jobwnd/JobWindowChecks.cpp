// The checks of selection and destination path that come before packaging.

#include "DT/explorer/Explorer.h"
#include "DT/jobwnd/JobWindow.h"
#include "DT/jobwnd/JobWindowIds.h"
#include "DT/jobwnd/rules/DestinationPath.h"
#include "DT/jobwnd/rules/ItemTypeSet.h"
#include "DT/jobwnd/rules/JobRules.h"
#include "DT/jobwnd/schedule/ScheduleRules.h"
#include "DT/jobwnd/security/SecurityInfoDialog.h"
#include "DT/platform/Console.h"
#include "DT/platform/DBTreeWnd.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/RotationPages.h"
#include "DT/platform/ServerInfo.h"
#include "framework/App.h"

namespace {

bool IsDirectoryService(ItemType type) {
    using enum ItemType;
    return IsOneOf(type, {NdsTree, NdsContainer, NdsLeaf, Bindery});
}

bool ReachesRemoteAgents() {
    const InstallKind kind = KSVctlGetInstallKind();
    return kind != InstallKind::Workgroup && kind != InstallKind::SingleServer;
}

}  // namespace

BOOL CDTWnd::XPrePackUserInfo() {
    const bool usesAgents = IsBackupKind(m_type) || m_type == DType::SourceOnly;
    const bool hasDiskSource = usesAgents || m_type == DType::Copy || m_type == DType::Count;
    CDiskTreeWnd* const source = hasDiskSource ? SourceDiskTree() : nullptr;
    if (source) {
        if (IsBackupKind(m_type)) WarnOfImageBackup(*source);
        if (usesAgents) source->ExpandExchangeGlobalView();
        if (!source->AnySelections()) return Refuse(IDS_JOB_NO_SOURCE);
    }

    const std::optional<CString> path = DestinationPathToCheck();
    if (path && !CheckDestination(*path)) return FALSE;
    if (!source) return TRUE;

    using Mode = CDTSecurityInfoDlg::Mode;
    const Mode mode = usesAgents && ReachesRemoteAgents() ? Mode::Full : Mode::CredentialsOnly;
    return CDTSecurityInfoDlg{this, source, path ? DestinationDiskTree() : nullptr, mode}.DoModal() == IDOK;
}

void CDTWnd::WarnOfImageBackup(const CDiskTreeWnd& source) {
    if (!source.IsImageEnabled() || !source.IsImageOptionSelected(TRUE, FALSE)) return;

    bool partial = Header().backupMethod == kIncremental || Header().backupMethod == kDifferential;
    if (CBKSchRotation* const rotation = ActiveRotationPage()) {
        const RotationMethod method = rotation->GetRotationData().method;
        partial = method == RotationMethod::Incremental || method == RotationMethod::Differential;
    }
    if (partial || source.IsImageOptionSelected(TRUE, TRUE)) {
        AfxMessageBox(m_serverType == ServerType::NetWare ? IDS_JOB_IMAGE_IS_FULL_NETWARE : IDS_JOB_IMAGE_IS_FULL);
    }
}

// Nothing for a job that goes to media, nowhere, or back to where it came from.
std::optional<CString> CDTWnd::DestinationPathToCheck() {
    if (!DestinationDiskTree()) return std::nullopt;
    if (m_type == DType::Copy || m_type == DType::Compare) return m_destination->GetDiskPath();
    if (m_type != DType::Restore) return std::nullopt;
    int originalLocation = FALSE;
    const CString path = m_destination->GetDiskPath2(originalLocation);
    return originalLocation ? std::nullopt : std::optional{path};
}

bool CDTWnd::CheckDestination(const CString& path) {
    const UINT refusal = DestinationRefusal(path);
    if (refusal == IDS_JOB_BAD_DESTINATION) OnViewSrcDest(DTSIDE_DESTINATION);
    return refusal == 0 ? CheckDestPathForInvalidChars(path) != FALSE : Refuse(refusal);
}

// The string that says what is wrong with the destination, or 0.
UINT CDTWnd::DestinationRefusal(const CString& path) {
    const CTreeItem* const item = DestinationDiskTree()->GetCurrentItem();
    if (!item) return IDS_JOB_BAD_DESTINATION;

    int unc = FALSE;
    const bool valid =
        CheckDestPath(path, unc, CDiskTreeWnd::IsAgent(item->m_type), IsOptical()) || IsDirectoryService(item->m_type);
    if (valid && GetMgrWndType() == MgrWndType::Copy && IsImageSelected() && !CheckDestForImage(path)) {
        return IDS_JOB_BAD_IMAGE_COPY_DESTINATION;
    }
    if (m_type == DType::Restore && m_source && m_source->GetDBttWnd()) return RestoreDestinationRefusal(path, valid);
    return valid ? 0 : IDS_JOB_BAD_DESTINATION;
}

// What is restored decides where it may go; `valid` tells whether the path would do for plain files.
UINT CDTWnd::RestoreDestinationRefusal(const CString& path, bool valid) {
    const CDBTreeWnd& catalog = *m_source->GetDBttWnd();
    const int mode = m_source->GetMultiMode();
    if (mode == DTMM_RESTORE_BY_TREE || mode == DTMM_RESTORE_BY_TAPE) {
        if (catalog.IsRegistryMixWithDir()) return IDS_JOB_REGISTRY_MIXED;
        if (catalog.IsRegistryOnly()) return CheckDestPathForRegistryOnly(path) ? 0 : IDS_JOB_BAD_REGISTRY_DESTINATION;
        if (!valid && catalog.IsDBAgentOnly()) valid = CheckDestPathFoeDBAgentOnly(path) != FALSE;
    }
    if (valid && IsImageRestore() && !CheckDestForImage(path)) return IDS_JOB_BAD_IMAGE_RESTORE_DESTINATION;
    return valid ? 0 : IDS_JOB_BAD_DESTINATION;
}

bool CDTWnd::IsImageSelected() const {
    const CDiskTreeWnd* const tree = SourceDiskTree();
    return tree && tree->IsImageEnabled() && tree->IsImageOptionSelected(FALSE, FALSE);
}

bool CDTWnd::IsImageRestore() const {
    if (m_type != DType::Restore || !m_source || m_source->GetMultiMode() != DTMM_RESTORE_MODE4) return false;
    const CDBTreeWnd* const catalog = m_source->GetDBttWnd();
    return catalog && catalog->GetTapeView() == kImageTapeView;
}

BOOL CDTWnd::CheckDestPath(const char* path, int& unc, BOOL isAgent, BOOL isOptical) {
    CString trimmed = path;
    trimmed.TrimLeft(" ");
    unc = DestinationPath::IsUnc(trimmed);
    return DestinationPath::IsValid(trimmed, isAgent != FALSE, isOptical != FALSE);
}

BOOL CDTWnd::CheckDestPathForRegistryOnly(const char* path) {
    return DestinationPath::IsRegistryKey(path);
}

BOOL CDTWnd::CheckDestPathFoeDBAgentOnly(const char* path) {
    return DestinationPath::IsMachine(path);
}

BOOL CDTWnd::CheckDestForImage(const char* path) {
    return m_serverType == ServerType::NetWare || DestinationPath::IsVolumeRoot(path, m_server, ksGetLocalHost());
}
