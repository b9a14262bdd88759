#pragma once

#include "DT/explorer/panels/MediaPanel.h"

// The media destination on a server with the TRV option: either the TRV group or an ordinary device group. It
// remembers the names of the view that is not shown.
class CDTExpTBarTRV : public MediaPanel {
public:
    explicit CDTExpTBarTRV(CDTExplorer& explorer);

    void TakeSelection(const MediaChoice& choice) override;
    void TakeLoadedJob(const LoadedMedia& media) override;
    bool IsTrvViewChecked() const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnTrvViewClicked();
    DECLARE_MESSAGE_MAP()

private:
    void TakeNames(const MediaChoice& choice);
    void AdaptGroupEdit();

    BOOL m_trvView = TRUE;
    CString m_savedGroup;
    CString m_savedMediaName;
};
