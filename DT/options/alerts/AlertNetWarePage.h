#pragma once

#include "DT/common/DialogBase.h"

// The alert page of jobs for older NetWare servers, which can only attach the job log.
class DT_API CKSAlertNWDlg : public CDTPage {
public:
    CKSAlertNWDlg();

    void SetAlertOption(int value) { m_attachLog = value; }
    int GetAlertOption() const { return m_attachLog; }

    virtual BOOL ApplyNow();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    BOOL CreateToolTip();

    int m_attachLog = 0;
};
