#pragma once

#include "DT/explorer/panels/ExplorerPanel.h"

// The commands of a restore by tree: an item's version history, and the search for a file.
class CDTExpTBarTree : public ExplorerPanel {
public:
    explicit CDTExpTBarTree(CDTExplorer& explorer);

    // Both buttons stay disabled for a user who may not search the catalog.
    void EnableVersionHistoryButton(BOOL enable);
    void EnableFindButton(BOOL enable);

protected:
    BOOL OnInitDialog() override;

    void OnFind();
    void OnVersionHistory();
    LRESULT OnServerChange(WPARAM server, LPARAM serverType);
    DECLARE_MESSAGE_MAP()

private:
    bool MaySearch() const;
};

// The command of a restore by query.
class CDTExpTBarQury : public ExplorerPanel {
public:
    explicit CDTExpTBarQury(CDTExplorer& explorer);

protected:
    void OnQuery();
    DECLARE_MESSAGE_MAP()
};
