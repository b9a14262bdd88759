#pragma once

#include <initializer_list>

#include "DT/explorer/ExplorerIds.h"
#include "DT/explorer/panels/PanelIds.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/jobwnd/JobCommands.h"
#include "DT/platform/DBTreeWnd.h"
#include "DT/platform/DiskTreeWnd.h"
#include "tests/support/ConsoleFixture.h"
#include "tests/support/Driver.h"

// The explorers of the console's job windows, on the demo site.
class ExplorerFixture : public ConsoleFixture {
protected:
    // Each shows its tab of the job window.
    CDTExplorer& Source(CDTWnd& job) { return Show(ID_JOB_VIEW_SOURCE, job.GetSrcWnd()); }
    CDTExplorer& Destination(CDTWnd& job) { return Show(ID_JOB_VIEW_DESTINATION, job.GetDestWnd()); }

    static void PickMode(CDTExplorer& explorer, ExplorerMode mode) {
        ui::Window(explorer).Select(IDC_EXPLORER_MODE, explorer.MapMModeToIndex(mode));
    }

    // The item that a path of names leads to. A name may be the start of the item's; "" is the first item of its level.
    static CTreeItem& Item(CTreeWnd& tree, std::initializer_list<const char*> path) {
        CTreeItem* parent = nullptr;
        for (const CString name : path) {
            if (parent) tree.LoadChildren(parent);
            CTreeItem* item = parent ? parent->GetFirstChild() : tree.GetFirstItem();
            while (item && item->m_name.Find(name) != 0) item = item->GetNextSibling();
            if (!item) throw std::runtime_error("The tree has no item " + name.Str());
            parent = item;
        }
        return *parent;
    }

    static CTreeItem& SelectItem(CDTExplorer& explorer, std::initializer_list<const char*> path) {
        CTreeWnd& tree = dynamic_cast<CTreeWnd&>(*explorer.GetTreeViewWnd()->GetWnd());
        CTreeItem& item = Item(tree, path);
        tree.SelectItem(&item);
        ui::Pump();
        return item;
    }

private:
    CDTExplorer& Show(UINT command, CDTExplorer* explorer) {
        Command(command);
        ui::Pump();
        return *explorer;
    }
};
