#pragma once

#include "DT/explorer/panels/MediaPanel.h"
#include "framework/controls/SpinButtonCtrl.h"

// Names one session of a medium: the source of a restore by session, and of a session explorer.
class CDTExpTBarSess : public MediaPanel {
public:
    explicit CDTExpTBarSess(CDTExplorer& explorer);

    void TakeSelection(const MediaChoice& choice) override;
    void TakeLoadedJob(const LoadedMedia& media) override;
    void HideStreamControls();

    int m_session = 1;
    int m_stream = 0;  // 0 = any
    BOOL m_useSequence = FALSE;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnAnyStreamClicked();
    LRESULT OnServerChange(WPARAM server, LPARAM serverType);
    DECLARE_MESSAGE_MAP()

private:
    CSpinButtonCtrl m_sessionSpin;
    CSpinButtonCtrl m_streamSpin;
};
