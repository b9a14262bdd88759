#pragma once

#include "DT/common/DialogBase.h"

// The job option page that says how files that are in use are opened, and when they are tried again.
class DT_API CDTOptDlgRetry : public CDTPage {
public:
    CDTOptDlgRetry();

    // The exchange, followed by the enabling rule.
    BOOL UpdateData(BOOL save = TRUE);
    void OnOK() override;

    int m_retryMode = 0;  // index of the radio button
    int m_retryCount = 3;
    int m_retryInterval = 10;
    int m_retryImmediately = FALSE;
    int m_retryAfterJob = FALSE;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnClickRetry();
    DECLARE_MESSAGE_MAP()
};
