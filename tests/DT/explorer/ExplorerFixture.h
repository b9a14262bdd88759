/*
 * Shows a job window's source or destination tab by command, hands back that tab's explorer, and
 * makes choices in its mode box and tree.
 */
#pragma once

#include "DT/explorer/ExplorerIds.h"
#include "DT/explorer/panels/PanelIds.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/jobwnd/JobCommands.h"
#include "DT/platform/DBTreeWnd.h"
#include "DT/platform/DiskTreeWnd.h"
#include "tests/support/ConsoleFixture.h"
#include "tests/support/Driver.h"
#include "tests/support/TreePaths.h"

// The explorers of the console's job windows, on the demo site.
class ExplorerFixture : public ConsoleFixture {
protected:
    // Each shows its tab of the job window.
    CDTExplorer& Source(CDTWnd& job) { return Show(ID_JOB_VIEW_SOURCE, job.GetSrcWnd()); }
    CDTExplorer& Destination(CDTWnd& job) { return Show(ID_JOB_VIEW_DESTINATION, job.GetDestWnd()); }

    static void PickMode(CDTExplorer& explorer, ExplorerMode mode) {
        // The box lists only the modes on offer, so the index of a mode differs with the user's
        // rights and the server type.
        ui::Window(explorer).Select(IDC_EXPLORER_MODE, explorer.MapMModeToIndex(mode));
    }

    static CTreeItem& SelectItem(CDTExplorer& explorer, const char* path) {
        CTreeWnd& tree = dynamic_cast<CTreeWnd&>(*explorer.GetTreeViewWnd()->GetWnd());
        CTreeItem& item = ui::ItemAt(tree, path);
        tree.SelectItem(&item);
        ui::Pump();
        return item;
    }

private:
    CDTExplorer& Show(UINT command, CDTExplorer* explorer) {
        // The command names no job window, so it has to reach the same job that the explorer was
        // taken from.
        Command(command);
        ui::Pump();
        return *explorer;
    }
};
