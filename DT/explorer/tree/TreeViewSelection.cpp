// How the tree pane reports the selection of its tree.

#include "DT/common/ObjectKey.h"
#include "DT/devviews/CommandState.h"
#include "DT/devviews/views/GroupTree.h"
#include "DT/explorer/Explitter.h"
#include "DT/explorer/Explorer.h"
#include "DT/explorer/panels/CatalogPanels.h"
#include "DT/explorer/panels/SessionPanel.h"
#include "DT/explorer/tree/SelectionRecord.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/explorer/tree/VersionHistoryRule.h"
#include "DT/platform/Console.h"
#include "DT/platform/DBTreeWnd.h"
#include "DT/platform/DiskTreeWnd.h"
#include "framework/App.h"

namespace {

void EnsureDisplayName(CTreeItem& item) {
    if (item.m_displayName.IsEmpty()) item.m_displayName = item.m_name;
}

}  // namespace

void CDTTreeView::Startup() {
    OnSelChange();
}

void CDTTreeView::OnSelChange() {
    if (CDTExpTBarSess* panel = m_explorer->GetTBarSessWnd()) panel->HideStreamControls();
    if (m_treeType == DTTREE_CATALOG_BY_TAPE) m_catalogTree->InitializeTapeView(m_catalogTree->GetTapeView());
    UpdateRightPane();
    if (m_catalogTree) UpdateRestoreToolbarFromList(m_catalogTree->GetCurrentItem());
}

void CDTTreeView::UpdateRightPane() {
    // A tree that is still being created, or that of a mode which is not shown, has no right pane to update.
    if (m_explorer->GetTreeViewWnd() != this) return;

    CTreeItem* item = nullptr;
    if (m_diskTree) {
        const auto databaseObject = std::make_unique_for_overwrite<DBObjectInfo>();
        tree_item_data record;
        if (char* filled = UpdateRightPaneDisk(*databaseObject, record, item)) {
            m_explorer->TreeViewSelChange(static_cast<UINT>(item->m_type), filled);
        }
    } else if (m_catalogTree) {
        DTVersionData record;
        if (char* filled = UpdateRightPaneDB(record, item)) {
            m_explorer->TreeViewSelChange(static_cast<UINT>(record.itemType), filled);
        }
    }
}

char* CDTTreeView::UpdateRightPaneDisk(DBObjectInfo& databaseObject, tree_item_data& record, CTreeItem*& item) {
    item = m_diskTree->GetCurrentItem();
    if (!item) return nullptr;
    if (IsDatabaseObject(item->m_type)) {
        databaseObject = {};
        if (m_diskTree->GetDBObjectInfo(&databaseObject) == -1) databaseObject = {};
        return reinterpret_cast<char*>(&databaseObject);
    }
    const ItemPaths paths = PathsOfCurrentItem(*m_diskTree, RestoreSourceTree());
    EnsureDisplayName(*item);
    record = MakeItemRecord(*item, paths);
    return reinterpret_cast<char*>(&record);
}

char* CDTTreeView::UpdateRightPaneDB(DTVersionData& record, CTreeItem*& item) {
    const CWaitCursor wait;
    item = m_catalogTree->GetCurrentItem();
    if (!item) return nullptr;
    EnsureDisplayName(*item);
    record = {};
    record.itemType = CatalogItemType(item->m_type);
    CopyText(record.displayName, item->m_displayName);
    CopyText(record.name, item->m_name);

    if (item->m_locData && record.itemType != ItemType::CatalogTape) {
        KSDBSession* catalog = ksGetDBHandle(ksGetMDIChildHost(this), ksGetMDIChildHostType(this));
        KSDBVersion* version = IsCatalogOpen(catalog) ? KSDBGetVersionData(catalog, item->m_locData.get()) : nullptr;
        if (!version) return nullptr;
        record.version = *version;
        ::HeapFree(::GetProcessHeap(), 0, version);
    }
    return reinterpret_cast<char*>(&record);
}

const CDBTreeWnd* CDTTreeView::RestoreSourceTree() const {
    const CDTExplorer* source = m_explorer->GetDTWnd()->GetSrcWnd();
    const int mode = source ? source->GetMultiMode() : DTMM_NONE;
    return mode == DTMM_RESTORE_BY_TREE || mode == DTMM_RESTORE_BY_TAPE ? source->GetDBttWnd() : nullptr;
}

bool CDTTreeView::IsMyComputerCurrent() const {
    const CTreeItem* item = m_diskTree ? m_diskTree->GetCurrentItem() : nullptr;
    return item && item->m_type == ItemType::MyComputer;
}

BOOL CDTTreeView::IsDBAgentOnly() const {
    const CDTExplorer* source = m_explorer->GetDTWnd()->GetSrcWnd();
    const CDBTreeWnd* catalog = source ? source->GetDBttWnd() : nullptr;
    return IsMyComputerCurrent() && catalog && catalog->IsDBAgentOnly();
}

CString CDTTreeView::GetMyComputerNameForDBOnly() const {
    return RestoreSourceTree() && IsDBAgentOnly() ? LocalMachinePath() : CString();
}

void CDTTreeView::UpdateRestoreToolbarFromList(CTreeItem* item) {
    if (m_treeType == DTTREE_CATALOG_BY_TREE && item) EnableDisableVersionHistoryButton(item);
}

void CDTTreeView::EnableDisableVersionHistoryButton(CTreeItem* item) {
    CDTExpTBarTree* panel = m_explorer->GetTBTreeWnd();
    if (!panel || !item) return;
    panel->EnableVersionHistoryButton(HasVersionHistory(*item));
    panel->EnableFindButton(IsSearchable(*item) && m_explorer->GetHostType() != ServerType::Unix);
}

BOOL CDTTreeView::OnInfoChange(UINT, NMHDR* header, LRESULT*) {
    if (!m_groupTree || header->hwndFrom != m_groupTree->m_hWnd) return FALSE;
    const auto& packet = *reinterpret_cast<const NMOBJECTSELECTED*>(header);

    if (ChangesPanel(packet)) {
        CString group;
        CString mediaName;
        DWORD randomId = 0;
        DWORD sequence = 0;
        m_groupTree->GetCurrentInfo(group, mediaName, &randomId, &sequence);
        m_explorer->SetData2(group, mediaName, randomId, sequence, {});
    }
    if (packet.action == ObjectAction::Selected) {
        m_commandStates = std::make_unique<CCommandState>();
        m_groupTree->GetCommandStates(m_commandStates.get());
    }
    ForwardToInfoPane(packet);
    return TRUE;
}

// The user's choice always counts; a refresh does not replace what was typed.
bool CDTTreeView::ChangesPanel(const NMOBJECTSELECTED& packet) const {
    if (packet.flags & kReportedOnFocus) return false;
    if (packet.action == ObjectAction::Selected) return true;
    const bool refresh = packet.action == ObjectAction::Refreshed || packet.action == ObjectAction::ProviderEvent;
    return refresh && !m_explorer->IsMediaEdited() && !m_explorer->IsMediaPoolEdited() && !m_explorer->IsGroupEdited();
}

void CDTTreeView::ForwardToInfoPane(const NMOBJECTSELECTED& packet) {
    const auto* splitter = dynamic_cast<const CSplitterWnd*>(GetParent());
    CWnd* infoPane = splitter ? splitter->GetPane(0, 1) : nullptr;
    if (!infoPane) return;
    NMOBJECTSELECTED copy = packet;
    copy.hdr = {m_hWnd, 0, DTN_OBJECT_SELECTED};
    copy.flags = 0;
    infoPane->RouteNotify(copy.hdr);
}
