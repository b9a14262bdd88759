// The window's server: the one it starts on, and the change to another.

#include <cstdlib>

#include "DT/common/filters/FilterPack.h"
#include "DT/explorer/Explorer.h"
#include "DT/explorer/panels/RestorePathPanel.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/jobwnd/JobWindow.h"
#include "DT/jobwnd/JobWindowIds.h"
#include "DT/jobwnd/rules/JobRules.h"
#include "DT/jobwnd/schedule/CustomSchedulePage.h"
#include "DT/jobwnd/schedule/ScheduleWindow.h"
#include "DT/platform/Console.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/Messages.h"
#include "DT/platform/ServerInfo.h"
#include "framework/App.h"
#include "framework/Resources.h"
#include "framework/Secret.h"

namespace {

constexpr LRESULT kAllowed = 0;
constexpr LRESULT kRefused = 1;

bool Agrees(const CString& question) {
    return AfxMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// The window starts again on the new server, so every move asks first: about the other system when the new server
// runs another, else about the selections that the move drops.
bool ConfirmLeaving(const CString& server, ServerType type, ServerType newType) {
    if (newType != type) return Agrees(LoadText(IDS_JOB_ASK_OTHER_SERVER_TYPE));
    return Agrees(FormatInserts(IDS_JOB_ASK_LEAVE_SERVER, {server}));
}

CString OrCurrentUser(const CString& user) {
    return user.IsEmpty() ? KSData.GetCurrentUser() : user;
}

}  // namespace

void CDTWnd::SetServer(const CString& server, ServerType type) {
    m_server = server;
    m_serverType = type;
    m_job.m_server = server;
    m_job.m_serverType = type;
    Header().SetServerType(type);
}

void CDTWnd::TakeConsoleServer() {
    const CString server = ksGetMDIChildHost(this);
    const ServerType type = ksGetMDIChildHostType(this);
    CString queueServer;
    if (type == ServerType::NetWare) JobQueueGetQueueServer(server, queueServer);
    SetServer(queueServer.IsEmpty() ? server : queueServer, type);
}

void CDTWnd::StartNewJob() {
    TakeConsoleServer();
    CString user;
    CString domain;
    CString password;
    const WipeOnExit wipe{password};
    ksGetServerSecurity3(kAccountKindDomain, kAccountSubKindDomain, ksGetDomainName2(m_server), user, domain, password);
    m_job.m_user = OrCurrentUser(user);
    Header().repeatMethod = RepeatMethod::Once;
}

void CDTWnd::StartLoadedJob() {
    m_job.CopyLoadedHeader(*m_loadedJob);
    if (m_loadMode == LoadMode::QueueLocked || m_loadMode == LoadMode::QueueUnlocked) Header().hold = 0;

    CString server = m_loadedJob->server;
    server.MakeUpper();
    const tagDTOPTIONEX* const options = m_loadedJob->options;
    if (options && options->streamMode == StreamMode::GroupDriveCount) {
        m_streamsCountedFor = CountedGroup{server, GetDestGroupName(*m_loadedJob)};
    }
    if (!KSData.GetNetLink().Connect(server)) {
        TakeConsoleServer();
        return;
    }
    SetServer(server, m_loadedJob->GetServerType());
    SetActiveServer(m_server, TRUE);
    SetActiveServerType(m_serverType, TRUE);
}

LRESULT CDTWnd::OnSvrNameChanging(WPARAM newServer, LPARAM newType) {
    const CString server = reinterpret_cast<const char*>(newServer);
    const auto type = static_cast<ServerType>(newType);
    if (server == m_server) return kRefused;
    if (IsQueuedJob()) {
        AfxMessageBox(IDS_JOB_SERVER_FIXED);
        return kRefused;
    }
    if (!ConfirmLeaving(m_server, m_serverType, type)) return kRefused;
    if (GetMgrWndType() == MgrWndType::CopyMvs && !ksGetVarnholtProductInfo(server, Product::Trv, nullptr)) {
        AfxMessageBox(FormatText(IDS_JOB_NO_TRV_OPTION, server), MB_ICONSTOP);
        return kRefused;
    }
    return ConfirmImageOptionLoss(server, type) ? kAllowed : kRefused;
}

bool CDTWnd::ConfirmImageOptionLoss(const CString& newServer, ServerType newType) {
    if (GetMgrWndType() != MgrWndType::Backup && GetMgrWndType() != MgrWndType::Copy) return true;
    if (newType == ServerType::Windows) {
        m_imageOptionAvailable = ksIsProductInstalled(newServer, Product::ImageOption) ||
                                 ksIsProductInstalled(newServer, Product::EnterpriseOption);
    } else if (newType == ServerType::NetWare) {
        m_imageOptionAvailable = NodeDiscIsOptionAvailable(newServer) == 1;
    }
    CDiskTreeWnd* const tree = SourceDiskTree();
    if (!m_imageOptionAvailable || !tree || !tree->IsImageOptionSelected(FALSE, FALSE)) return true;
    if (!Agrees(FormatInserts(IDS_JOB_ASK_DROP_IMAGE_OPTION, {m_server}))) return false;
    tree->TurnOffImageOption();
    return true;
}

LRESULT CDTWnd::OnServerChange(WPARAM server, LPARAM type) {
    // The explorers make their panes anew after this, the focused one and the active view among them.
    const HWND focus = ::GetFocus();
    PostMessage(WM_DT_FOCUS_CURRENT_TAB, focus && ::IsChild(m_hWnd, focus));
    CDTExpTBarSMDisk2* const restorePanel = m_destination ? m_destination->GetDTExpTBarSMDisk2() : nullptr;
    if (restorePanel && GetMgrWndType() == MgrWndType::Restore) restorePanel->EnableOriginalLocation(TRUE);

    m_leftJobsServer = true;
    const auto newType = static_cast<ServerType>(type);
    if (newType != m_job.m_serverType) SwitchMenu(newType);
    SetServer(reinterpret_cast<const char*>(server), newType);
    if (m_schedule) m_schedule->GetCustomPage()->OnServerChange(m_server, m_serverType);

    CString user;
    CString domain;
    CString password;
    const WipeOnExit wipe{password};
    const auto getAccount = m_serverType == ServerType::Windows ? ksGetServerSecurity : ksGetServerSecurity2;
    getAccount(m_server, user, domain, password);
    m_job.m_user = OrCurrentUser(user);
    return 0;
}

LRESULT CDTWnd::OnFocusCurrentTab(WPARAM hadFocus, LPARAM) {
    if (!GetActiveView() && m_source && m_source->GetTreeViewWnd()) SetActiveView(m_source->GetTreeViewWnd());
    if (hadFocus) OnTabChange(0, m_currentTab);
    return 0;
}

void CDTWnd::StartOptionsAgain() {
    for (CString* const text : {&m_job.m_logFile, &m_job.m_preCommand, &m_job.m_postCommand, &m_job.m_printer,
                                &m_job.m_mailUser, &m_job.m_mailHost, &m_job.m_unixUser}) {
        text->Empty();
    }
    WipeSecret(m_job.m_unixPassword);
    m_job.m_unixPassword.Empty();

    tagKSQJDATATRANSFER& job = Header();
    job.commandDelay = 0;
    job.exitCode = 0;
    job.retryFlags = {};
    job.retryMode = 0;
    job.retryCount = 0;
    job.retryInterval = 0;
    job.flags = {};
    job.alerts = nullptr;  // the buffer of an alert page, or the loaded job's

    tagDTOPTIONEX& options = *job.options;
    std::free(options.runAsUser);
    FreeSecret(options.runAsPassword);
    std::free(options.exitCodeText);
    tagDTOPTIONAUX* const aux = options.aux;
    options = {};
    options.aux = aux;
    CDTXFilterPack().XFreeFilter(aux->groomFilters, aux->groomFilterCount);
    *aux = {};

    // The rules are packed into every job, and another system's filter page may not offer them.
    m_filters.RemoveAll();
    m_groomFilters.RemoveAll();
}

LRESULT CDTWnd::OnSetPreferences(WPARAM flag, LPARAM filter) {
    for (CDTExplorer* const explorer : {m_source.get(), m_destination.get()}) {
        if (explorer) explorer->SendMessage(WM_MGR_SET_PREFERENCES, flag, filter);
    }
    return 0;
}
