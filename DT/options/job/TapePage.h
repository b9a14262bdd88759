#pragma once

#include "DT/common/DialogBase.h"

// How many minutes a job waits for its first tape, and for a further one when it spans media.
class DT_API CDTOptTapeDlg : public CDTPage {
public:
    static constexpr int kKindFixedSpan = 2;

    CDTOptTapeDlg();

    // The minutes become the results too, and a result other than 0 shows as switched on.
    void OverrideDefault(int firstOn, int firstMinutes, int spanOn, int spanMinutes);

    int m_firstOn = 1;
    int m_spanOn = 1;
    UINT m_firstMinutes = 5;
    UINT m_spanMinutes = 60;
    int m_pageKind = 1;
    // The results: minutes, or 0 for no time-out.
    int m_firstTimeout = 5;
    int m_spanTimeout = 60;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnClickFirstTimeout();
    void OnClickSpanTimeout();

    DECLARE_MESSAGE_MAP()
};
