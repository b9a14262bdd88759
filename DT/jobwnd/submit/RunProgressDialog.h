#pragma once

#include "DT/platform/Progress.h"
#include "framework/Dialog.h"

// The short meter that acknowledges a scheduled job. It closes itself; Enter and Esc do nothing.
class CDTRunProgressDlg : public CDialog {
public:
    CDTRunProgressDlg(CWnd* parent, BOOL queuedJob);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    int OnCreate(CREATESTRUCT* cs);
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

    CMeter m_meter;
    int m_ticks = 0;
    bool m_queuedJob;
};
