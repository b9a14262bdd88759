#include "DT/explorer/panels/CatalogPanels.h"

#include "DT/explorer/Explorer.h"
#include "DT/explorer/ExplorerIds.h"
#include "DT/explorer/panels/PanelIds.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/platform/Console.h"
#include "DT/platform/RestoreDialogs.h"
#include "DT/platform/ServerInfo.h"
#include "framework/App.h"

BEGIN_MESSAGE_MAP(CDTExpTBarTree, ExplorerPanel)
    ON_BN_CLICKED(IDC_TREE_PANEL_FIND, &CDTExpTBarTree::OnFind)
    ON_BN_CLICKED(IDC_TREE_PANEL_HISTORY, &CDTExpTBarTree::OnVersionHistory)
    ON_MESSAGE(WM_MGR_SERVER_CHANGE, &CDTExpTBarTree::OnServerChange)
END_MESSAGE_MAP()

CDTExpTBarTree::CDTExpTBarTree(CDTExplorer& explorer) : ExplorerPanel(IDD_PANEL_TREE, explorer) {}

BOOL CDTExpTBarTree::OnInitDialog() {
    ExplorerPanel::OnInitDialog();
    EnableVersionHistoryButton(FALSE);
    OnServerChange(0, 0);
    return TRUE;
}

bool CDTExpTBarTree::MaySearch() const {
    return GetProfileRight(ksGetMDIChildHost(&m_explorer), ProfileRight::FindFile) != FALSE;
}

void CDTExpTBarTree::EnableVersionHistoryButton(BOOL enable) {
    EnableDlgItems({IDC_TREE_PANEL_HISTORY}, enable && MaySearch());
}

void CDTExpTBarTree::EnableFindButton(BOOL enable) {
    EnableDlgItems({IDC_TREE_PANEL_FIND}, enable && MaySearch());
}

LRESULT CDTExpTBarTree::OnServerChange(WPARAM, LPARAM) {
    EnableFindButton(HostType() != ServerType::Unix);
    return 0;
}

void CDTExpTBarTree::OnFind() {
    CDBTreeWnd* tree = m_explorer.GetDBttWnd();
    if (!tree) return;
    CRSFindFileDlg dialog(this, tree);
    if (dialog.DoModal() == IDOK) tree->ConstructCTreeBranch(dialog.m_objectId, dialog.m_path);
}

void CDTExpTBarTree::OnVersionHistory() {
    CDBTreeWnd* tree = m_explorer.GetDBttWnd();
    if (!tree || !tree->GetCurrentItem()) return;
    CRSVerHistDlg dialog(this, tree);
    if (dialog.DoModal() == IDOK) m_explorer.GetTreeViewWnd()->UpdateRightPane();
}

BEGIN_MESSAGE_MAP(CDTExpTBarQury, ExplorerPanel)
    ON_BN_CLICKED(IDC_QUERY_PANEL_RUN, &CDTExpTBarQury::OnQuery)
END_MESSAGE_MAP()

CDTExpTBarQury::CDTExpTBarQury(CDTExplorer& explorer) : ExplorerPanel(IDD_PANEL_QUERY, explorer) {}

void CDTExpTBarQury::OnQuery() {
    if (CRSQueryDlg* pane = m_explorer.GetRSQueryWnd()) {
        const KSDBSession* catalog = ksGetDBHandle(ksGetMDIChildHost(pane), ksGetMDIChildHostType(pane));
        if (!IsCatalogOpen(catalog)) return;
        if (catalog->databaseType != kCatalogTypeWithoutQueries) return pane->DoQueryPopup();
    }
    AfxMessageBox(IDS_MODE_QUERY_UNSUPPORTED, MB_OK);
}
