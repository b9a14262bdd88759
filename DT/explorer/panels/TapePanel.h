#pragma once

#include "DT/explorer/panels/ExplorerPanel.h"
#include "framework/controls/SpinButtonCtrl.h"

// The panel of a restore by tape. On a Unix server it limits the restore to one media sequence.
class CDTExpTBarTape : public ExplorerPanel {
public:
    explicit CDTExpTBarTape(CDTExplorer& explorer);

    BOOL m_useSequence = FALSE;
    int m_sequence = 1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnUseSequenceClicked();
    LRESULT OnServerChange(WPARAM server, LPARAM serverType);
    DECLARE_MESSAGE_MAP()

private:
    void AdaptTo(ServerType server);
    void EnableSequence();

    CSpinButtonCtrl m_sequenceSpin;
};
