#pragma once

#include "DT/common/DialogBase.h"
#include "framework/Secret.h"

// Asks for a password a second time. The caller compares it with the first.
class DT_API CDTConfPassDlg : public CDTDialog {
public:
    static constexpr int kEncryptionKeyMode = 0;
    static constexpr int kPasswordMode = 1;

    explicit CDTConfPassDlg(CWnd* parent = nullptr, int mode = kPasswordMode);
    ~CDTConfPassDlg() override { WipeSecret(m_password); }

    int m_mode;
    int m_alternativePrompt = FALSE;
    CString m_password;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
};
