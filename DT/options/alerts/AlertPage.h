#pragma once

#include <vector>

#include "DT/common/DialogBase.h"
#include "DT/options/alerts/AlertBuffer.h"
#include "DT/platform/ColList.h"
#include "framework/controls/ComboBox.h"

// Which job events raise alerts, and through which of the console's named alert configurations.
class DT_API CKSAlertDlg : public CDTPage {
public:
    CKSAlertDlg();

    // Keeps a copy of the buffer, whose first 32-bit word is its size. Null, or a size of 0, leaves none.
    void SetAlertStruct(const char* buffer);
    // Null before the first build. The page owns it and replaces it on OK: a job keeps a copy, never this pointer.
    char* GetAlertStruct();

    virtual BOOL ApplyNow();

    int m_alertPerStream = 1;  // option flag 0x2000000

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    DECLARE_MESSAGE_MAP()
};
