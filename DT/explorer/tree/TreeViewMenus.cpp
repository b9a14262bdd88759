// The tree pane's context menus and the states of their commands.

#include "DT/common/ObjectKey.h"
#include "DT/common/PopupMenu.h"
#include "DT/common/SharedIds.h"
#include "DT/devviews/CommandState.h"
#include "DT/explorer/Explorer.h"
#include "DT/explorer/tree/ContextRules.h"
#include "DT/explorer/tree/TreePaneIds.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/platform/Console.h"
#include "DT/platform/DBTreeWnd.h"
#include "framework/Menu.h"
#include "framework/ScopeExit.h"

namespace {

constexpr UINT kSeparatorId = 0;
constexpr UINT kSubMenuId = static_cast<UINT>(-1);

CPoint PointOf(LPARAM packed) {
    return {static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
}

}  // namespace

const PM_STRUCT CDTTreeView::_pmEntries[] = {
    {MF_STRING, IDS_POPUP_ANIMATION, ID_POPUP_ANIMATION, 0},
    {PMF_END, 0, 0, 0},
};

LRESULT CDTTreeView::OnRClick(WPARAM itemAddress, LPARAM packedPosition) {
    auto* item = reinterpret_cast<CTreeItem*>(itemAddress);
    const CPoint position = PointOf(packedPosition);
    if (!item) return 0;

    if (m_diskTree) {
        m_diskTree->SetContextItem(item);
        if (CDiskTreeWnd::GetExpTypeForContextMenu(item) == ContextKind::None) return 0;
        ShowItemMenu(item, position, IsEncodingContextMenuNeeded());
    } else if (m_catalogTree && m_treeType != DTTREE_CATALOG_IMAGE) {
        m_catalogTree->SetContextItem(item);
        if (m_catalogTree->DecideRestoreContextMenu(item, position) == 0) ShowItemMenu(item, position, true);
    }
    return 0;
}

void CDTTreeView::ShowItemMenu(CTreeItem* item, CPoint position, bool withEncodings) {
    CMenu bar;
    if (!bar.LoadMenu(IDR_TREE_CONTEXT)) return;
    CMenu* menu = bar.GetSubMenu(0);
    DeleteDisableItems(menu, item);
    if (withEncodings) ExtendEncodingMenu(menu);
    const ScopeExit keepEncodings{[&] { m_encodingMenu.TakeBackFrom(menu->m_hMenu); }};
    if (menu->GetMenuItemCount() > 0) {
        menu->TrackPopupMenu(TPM_RIGHTBUTTON, position.x, position.y, m_explorer->GetMgrWnd());
    }
}

void CDTTreeView::DeleteDisableItems(CMenu* menu, CTreeItem* item) {
    const MgrWndType window = m_explorer->GetMgrWnd()->GetMgrWndType();
    const int tab = m_explorer->GetDTWnd()->GetCurrentTab();
    const auto isSeparator = [menu](int position) { return menu->GetMenuItemID(position) == kSeparatorId; };

    int position = 0;
    while (position < static_cast<int>(menu->GetMenuItemCount())) {
        const UINT id = menu->GetMenuItemID(position);
        if (id == kSubMenuId) return;
        const bool keep = id == kSeparatorId ? position > 0 && !isSeparator(position - 1)
                                             : DecideEnableContextMenu(window, tab, id, item) != FALSE;
        if (keep) {
            ++position;
        } else {
            menu->DeleteMenu(position, MF_BYPOSITION);
        }
    }
    if (position > 0 && isSeparator(position - 1)) menu->DeleteMenu(position - 1, MF_BYPOSITION);
}

BOOL CDTTreeView::DecideEnableContextMenu(MgrWndType window, int tab, UINT command, CTreeItem* item) {
    if (!m_diskTree) {
        const CTreeItem* context = m_catalogTree ? m_catalogTree->GetContextItem() : nullptr;
        return context && command == ID_CONTEXT_DATABASE_OPTIONS && window == MgrWndType::Restore &&
               m_catalogTree->GetMenuEnableFlag(context);
    }
    if (!item) item = m_diskTree->GetContextItem();
    return item && ContextCommandApplies(command, {*m_diskTree, *item, window, tab, ksGetMDIChildHost(this),
                                                   ksGetMDIChildHostType(this)});
}

BOOL CDTTreeView::IsEncodingContextMenuNeeded() const {
    return m_diskTree && m_diskTree->GetMachineNode() != nullptr;
}

void CDTTreeView::ExtendEncodingMenu(CMenu* menu) {
    m_encodingMenu.LendTo(menu->m_hMenu);
    if (const CTreeItem* item = m_diskTree ? m_diskTree->GetCurrentItem() : nullptr) {
        RefeshRecentCodepageList(SearchMenuIDWithCodePage(item->m_codePage));
    }
}

void CDTTreeView::OnContextMenu(CWnd*, CPoint position) {
    if (m_treeType == DTTREE_GROUP) ShowContextMenu(*this, position);
}

BOOL CDTTreeView::BuildChainPopupMenu(UINT, NMHDR* header, LRESULT*) {
    BuildPMPopupMenu(reinterpret_cast<NMFILLCONTEXTMENU*>(header)->menu, _pmEntries, this);
    return FALSE;
}

BOOL CDTTreeView::OnUpdateMenu(UINT, NMHDR* header, LRESULT*) {
    PM_STRUCT& row = *reinterpret_cast<NMMENUITEMSTATE*>(header)->row;
    if (row.command == ID_POPUP_ANIMATION && m_treeType == DTTREE_GROUP && m_explorer->IsAnimationOn()) {
        row.flags |= MF_CHECKED;
    }
    return TRUE;
}

void CDTTreeView::OnToggleAnimation() {
    if (m_treeType == DTTREE_GROUP) m_explorer->ToggleAnimation();
}

void CDTTreeView::OnItemCommandsUpdate(CCmdUI* ui) {
    const CCommandState* command = m_commandStates ? m_commandStates->Find(ui->m_nID) : nullptr;
    ui->Enable(command && (command->state & MF_GRAYED) == 0);
    if (command) ui->SetCheck((command->state & MF_CHECKED) != 0);
}
