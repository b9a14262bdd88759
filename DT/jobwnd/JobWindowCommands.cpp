// The message map, the commands of the context menus, and the filter sheet.

#include <algorithm>
#include <optional>

#include "DT/common/SharedIds.h"
#include "DT/explorer/Explorer.h"
#include "DT/explorer/tree/EncodingMenu.h"
#include "DT/explorer/tree/TreePaneIds.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/jobwnd/JobWindow.h"
#include "DT/options/filters/FilterPage.h"
#include "DT/options/filters/FilterSheet.h"
#include "DT/options/filters/GroomFilterPage.h"
#include "DT/options/filters/SqlSessionFilterPage.h"
#include "DT/platform/DBTreeWnd.h"
#include "DT/platform/DMObject.h"
#include "DT/platform/DeviceIds.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/Messages.h"
#include "DT/platform/Preferences.h"

namespace {

struct ContextCommand {
    UINT id;
    void (CDiskTreeWnd::*run)();
};

constexpr ContextCommand kContextCommands[] = {
    {ID_CONTEXT_SECURITY, &CDiskTreeWnd::DoLocalSecurity},
    {ID_CONTEXT_VOLUME_OPTIONS, &CDiskTreeWnd::DoLocalVolOpt},
    {ID_CONTEXT_FILTER, &CDiskTreeWnd::DoLocalFilter},
    {ID_CONTEXT_USE_AGENT, &CDiskTreeWnd::DoLocalAgent},
    {ID_CONTEXT_ADD_OBJECT, &CDiskTreeWnd::DoLocalAddObject},
    {ID_CONTEXT_DELETE_OBJECT, &CDiskTreeWnd::DoLocalDelObject},
    {ID_CONTEXT_DATABASE_OPTIONS, &CDiskTreeWnd::DoLocalDBAOption},
    {ID_CONTEXT_IMAGE_OPTION, &CDiskTreeWnd::DoLocalImageOption},
    {ID_CONTEXT_MODIFY_AGENT, &CDiskTreeWnd::DoLocalAgentModify},
    {ID_CONTEXT_INTERNET_OPTIONS, &CDiskTreeWnd::DoLocalInternetOption},
    {ID_CONTEXT_PRE_POST, &CDiskTreeWnd::DoLocalNodePrePost},
    {ID_CONTEXT_NDS_OPTIONS, &CDiskTreeWnd::DoLocalNDSOpton},
    {ID_CONTEXT_DISCOVER_AGENTS, &CDiskTreeWnd::DoLocalAddAgentAuto},
    {ID_CONTEXT_EXCHANGE_SERVER, &CDiskTreeWnd::ChangeExchangeServer},
    {ID_CONTEXT_SPLIT_AGENT, &CDiskTreeWnd::DoSpiltAgent},
    {ID_CONTEXT_VOLUME_IMAGE, &CDiskTreeWnd::DoBKThruVolImage},
    {ID_CONTEXT_REMOTE_PROTOCOL, &CDiskTreeWnd::DoAgentRemoteProtocol},
    {ID_CONTEXT_WRITER_OPTIONS, &CDiskTreeWnd::DoLocalWriterOptions},
    {ID_CONTEXT_DISK_ACCESS, &CDiskTreeWnd::DoLocalDiskAcess},
};

void RunContextCommand(CDiskTreeWnd& tree, UINT id) {
    if (id == ID_CONTEXT_AGENT_OPTION) {
        tree.DoLocalAgentOption(TRUE);
    } else if (id >= ID_CONTEXT_OPEN_FILES_CONFIGURE && id <= ID_CONTEXT_OPEN_FILES_LOG) {
        tree.ShowQKOFDlg(id);
    } else if (const auto* const command = std::ranges::find(kContextCommands, id, &ContextCommand::id);
               command != std::end(kContextCommands)) {
        (tree.*command->run)();
    }
}

bool ShowsGroupTree(const CDTExplorer* explorer) {
    return explorer && explorer->GetGroupTreeWnd();
}

}  // namespace

#define ON_CONTEXT_COMMAND(id)                    \
    ON_COMMAND_EX(id, &CDTWnd::OnDtContextLocalX) \
    ON_UPDATE_COMMAND_UI(id, &CDTWnd::OnUpdateDtContextLocalX)

BEGIN_MESSAGE_MAP(CDTWnd, CKSMgrWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_SETFOCUS()
    ON_COMMAND(ID_JOB_CLOSE, &CDTWnd::OnClose)
    ON_MESSAGE(WM_MGR_SET_PREFERENCES, &CDTWnd::OnSetPreferences)
    ON_MESSAGE(WM_TAB_SELCHANGE, &CDTWnd::OnTabChange)
    ON_MESSAGE(WM_MGR_SERVER_CHANGE, &CDTWnd::OnServerChange)
    ON_MESSAGE(WM_MGR_SERVER_CHANGING, &CDTWnd::OnSvrNameChanging)
    ON_MESSAGE(WM_DT_FOCUS_CURRENT_TAB, &CDTWnd::OnFocusCurrentTab)

    ON_COMMAND(ID_JOB_RUN, &CDTWnd::OnDtRun)
    ON_COMMAND(ID_JOB_FILTER, &CDTWnd::OnDtFilter)
    ON_UPDATE_COMMAND_UI(ID_JOB_FILTER, &CDTWnd::OnUpdateFilter)
    ON_COMMAND(ID_JOB_SAVE, &CDTWnd::OnFileSave)
    ON_UPDATE_COMMAND_UI(ID_JOB_SAVE, &CDTWnd::OnUpdateFileSave)
    ON_COMMAND(ID_JOB_SAVE_AS, &CDTWnd::OnFileSaveAs)
    ON_COMMAND(ID_JOB_SYSTEM_ACCOUNT, &CDTWnd::OnSetSysAccount)

    ON_COMMAND(ID_JOB_VIEW_SOURCE, &CDTWnd::OnViewSrc)
    ON_COMMAND(ID_JOB_VIEW_DESTINATION, &CDTWnd::OnViewDest)
    ON_COMMAND(ID_JOB_VIEW_SCHEDULE, &CDTWnd::OnViewSch)
    ON_UPDATE_COMMAND_UI(ID_JOB_VIEW_SOURCE, &CDTWnd::OnUpdateViewSrcDest)
    ON_UPDATE_COMMAND_UI(ID_JOB_VIEW_DESTINATION, &CDTWnd::OnUpdateViewSrcDest)
    ON_UPDATE_COMMAND_UI(ID_JOB_VIEW_SCHEDULE, &CDTWnd::OnUpdateViewSrcDest)
    ON_COMMAND(ID_JOB_CYCLE_VIEWS, &CDTWnd::OnDisplayViews)
    ON_COMMAND(ID_JOB_VIEW_PROPERTIES, &CDTWnd::OnDisplayWebView)
    ON_COMMAND(ID_JOB_VIEW_BOTH, &CDTWnd::OnDisplayBothViews)
    ON_COMMAND(ID_JOB_VIEW_LIST, &CDTWnd::OnDisplayListView)
    ON_UPDATE_COMMAND_UI(ID_JOB_CYCLE_VIEWS, &CDTWnd::OnUpdateDisplayViews)
    ON_UPDATE_COMMAND_UI(ID_JOB_VIEW_PROPERTIES, &CDTWnd::OnUpdateDisplayWebView)
    ON_UPDATE_COMMAND_UI(ID_JOB_VIEW_BOTH, &CDTWnd::OnUpdateDisplayBothViews)
    ON_UPDATE_COMMAND_UI(ID_JOB_VIEW_LIST, &CDTWnd::OnUpdateDisplayListView)

    ON_CONTEXT_COMMAND(ID_CONTEXT_SECURITY)
    ON_CONTEXT_COMMAND(ID_CONTEXT_VOLUME_OPTIONS)
    ON_CONTEXT_COMMAND(ID_CONTEXT_FILTER)
    ON_CONTEXT_COMMAND(ID_CONTEXT_USE_AGENT)
    ON_CONTEXT_COMMAND(ID_CONTEXT_ADD_OBJECT)
    ON_CONTEXT_COMMAND(ID_CONTEXT_DELETE_OBJECT)
    ON_CONTEXT_COMMAND(ID_CONTEXT_DATABASE_OPTIONS)
    ON_CONTEXT_COMMAND(ID_CONTEXT_IMAGE_OPTION)
    ON_CONTEXT_COMMAND(ID_CONTEXT_AGENT_OPTION)
    ON_CONTEXT_COMMAND(ID_CONTEXT_MODIFY_AGENT)
    ON_CONTEXT_COMMAND(ID_CONTEXT_INTERNET_OPTIONS)
    ON_CONTEXT_COMMAND(ID_CONTEXT_PRE_POST)
    ON_CONTEXT_COMMAND(ID_CONTEXT_NDS_OPTIONS)
    ON_CONTEXT_COMMAND(ID_CONTEXT_DISCOVER_AGENTS)
    ON_CONTEXT_COMMAND(ID_CONTEXT_EXCHANGE_SERVER)
    ON_CONTEXT_COMMAND(ID_CONTEXT_OPEN_FILES_CONFIGURE)
    ON_CONTEXT_COMMAND(ID_CONTEXT_OPEN_FILES_STATUS)
    ON_CONTEXT_COMMAND(ID_CONTEXT_OPEN_FILES_LOG)
    ON_CONTEXT_COMMAND(ID_CONTEXT_SPLIT_AGENT)
    ON_CONTEXT_COMMAND(ID_CONTEXT_VOLUME_IMAGE)
    ON_CONTEXT_COMMAND(ID_CONTEXT_REMOTE_PROTOCOL)
    ON_CONTEXT_COMMAND(ID_CONTEXT_WRITER_OPTIONS)
    ON_CONTEXT_COMMAND(ID_CONTEXT_DISK_ACCESS)
    ON_COMMAND_EX_RANGE(kFirstRecentEncodingCommand, kLastEncodingCommand, &CDTWnd::OnDtContextLocalX)

    ON_COMMAND_EX_RANGE(ID_DM_GROUP_CONFIG, ID_VIEW_ANIMATION, &CDTWnd::OnDtContextMiniDM)
    ON_COMMAND_EX(ID_JOB_DEVICE_COMMAND_1, &CDTWnd::OnDtContextMiniDM)
    ON_COMMAND_EX(ID_JOB_DEVICE_COMMAND_2, &CDTWnd::OnDtContextMiniDM)
    ON_COMMAND_EX(ID_JOB_DEVICE_COMMAND_3, &CDTWnd::OnDtContextMiniDM)
    ON_COMMAND_EX(ID_JOB_DEVICE_COMMAND_4, &CDTWnd::OnDtContextMiniDM)
    ON_COMMAND_EX(ID_JOB_DEVICE_COMMAND_5, &CDTWnd::OnDtContextMiniDM)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ANIMATION, &CDTWnd::OnUpdateDtContextMiniDM)
END_MESSAGE_MAP()

// A window that waits for the close that it posted takes no command: the dialog of one would let the close destroy the
// window under it.
BOOL CDTWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    const bool isCommand = code == CN_COMMAND || code == CN_UPDATE_COMMAND_UI;
    if (m_closing && isCommand) return FALSE;
    return CKSMgrWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CDTWnd::OnDtContextLocalX(UINT id) {
    const CDTExplorer* const explorer = CurrentExplorer();
    if (!explorer) return FALSE;
    if (id >= kFirstRecentEncodingCommand && id <= kLastEncodingCommand) {
        ChooseCodePage(id);
        return TRUE;
    }
    CDiskTreeWnd* const tree = explorer->GetDiskWnd();
    if (tree) RunContextCommand(*tree, id);
    return tree != nullptr;
}

void CDTWnd::ChooseCodePage(UINT command) {
    const bool restore = GetMgrWndType() == MgrWndType::Restore;
    const CDTExplorer* explorer = GetMgrWndType() == MgrWndType::Backup ? m_source.get() : nullptr;
    if (restore && m_currentTab != ScheduleTab()) explorer = CurrentExplorer();
    CDTTreeView* const pane = explorer ? explorer->GetTreeViewWnd() : nullptr;
    if (!pane) return;

    CTreeWnd* tree = pane->GetDiskWnd();
    if (restore && m_currentTab == DTSIDE_SOURCE) tree = pane->GetDBttWnd();
    if (!tree) return;
    tree->SetCodePage(pane->GetSelectedCodePage(command));
    pane->RefeshRecentCodepageList(command);
    tree->Invalidate();
    pane->Invalidate();
    pane->UpdateRightPane();
}

void CDTWnd::OnUpdateDtContextLocalX(CCmdUI* ui) {
    const CDTExplorer* const explorer = CurrentExplorer();
    CDTTreeView* const pane = explorer ? explorer->GetTreeViewWnd() : nullptr;
    ui->Enable(pane && pane->DecideEnableContextMenu(GetMgrWndType(), m_currentTab, ui->m_nID, nullptr));
    if (ui->m_nID != ID_CONTEXT_SPLIT_AGENT && ui->m_nID != ID_CONTEXT_VOLUME_IMAGE) return;
    const CDiskTreeWnd* const tree = pane ? pane->GetDiskWnd() : nullptr;
    ui->SetCheck(tree && DecideMenuItemCheck(ui->m_nID, tree->GetCurrentItem()));
}

BOOL CDTWnd::DecideMenuItemCheck(UINT id, CTreeItem* item) {
    if (!item || !item->m_agentData) return FALSE;
    const auto flags = item->m_agentData->flags;
    return (id == ID_CONTEXT_SPLIT_AGENT && flags.Has(AgentFlag::SplitAgent)) ||
           (id == ID_CONTEXT_VOLUME_IMAGE && flags.Has(AgentFlag::VolumeImageA, AgentFlag::VolumeImageB));
}

// The device manager's commands end here: the console would apply them to a device that this window does not show.
BOOL CDTWnd::OnDtContextMiniDM(UINT id) {
    CDTExplorer* const explorer = m_currentTab <= DTSIDE_DESTINATION ? CurrentExplorer() : nullptr;
    if (id == ID_VIEW_ANIMATION && ShowsGroupTree(explorer)) explorer->ToggleAnimation();
    return TRUE;
}

void CDTWnd::OnUpdateDtContextMiniDM(CCmdUI* ui) {
    const int side = ShowsGroupTree(m_source.get()) ? DTSIDE_SOURCE : DTSIDE_DESTINATION;
    if (const CDTExplorer* const explorer = side == DTSIDE_SOURCE ? m_source.get() : m_destination.get();
        ShowsGroupTree(explorer)) {
        ui->Enable(m_currentTab == side);
        if (m_currentTab == side) ui->SetCheck(explorer->IsAnimationOn());
        return;
    }
    if (ui->m_pMenu && ui->m_nID == ID_DM_GROUP_CONFIG) {
        ui->Enable(TRUE);
        dmUpdateMenu(ui->m_pMenu, nullptr);
    }
    if (ui->m_nID == ID_VIEW_ANIMATION) ui->SetCheck(ksGetAnimSpeed() != 0);
    ui->Enable(FALSE);
}

void CDTWnd::OnDtFilter() {
    const bool netWare = m_serverType == ServerType::NetWare;
    CDTFilterDlg files{this, m_filters, m_serverType};
    std::optional<CDTGroomFilterDlg> grooming;
    std::optional<CDTSQLAgentSessionFilterDlg> sessions;
    CFilterPropertySheet sheet{IDS_FILTER_CAPTION, this, 0};
    const auto add = [&](CPropertyPage& page) {
        page.m_psp.dwFlags |= PSP_HASHELP;
        sheet.AddPage(&page);
    };

    add(files);
    if (netWare && UsesGrooming()) add(grooming.emplace(this, m_groomFilters, m_serverType));
    if (!netWare && m_type == DType::Restore) add(sessions.emplace(this, m_sqlAgentFilter, m_serverType));
    sheet.DoModal();
}

void CDTWnd::OnUpdateFilter(CCmdUI* ui) {
    ui->Enable(TRUE);
}
