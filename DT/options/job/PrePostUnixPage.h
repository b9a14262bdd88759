#pragma once

#include "DT/common/DialogBase.h"
#include "framework/Secret.h"

// The pre/post command page of Unix jobs, whose exit-code rule is an operator and a value.
class DT_API CDTOptDlgPrePostUx : public CDTPage {
    DECLARE_DYNCREATE(CDTOptDlgPrePostUx)

public:
    enum Operator : int { kEqualTo, kGreaterThan, kLessThan, kNotEqualTo };

    // These operators compare with m_exitCodeNumber, the others with m_exitCodeText.
    static constexpr bool TakesNumber(int op) { return op == kGreaterThan || op == kLessThan; }

    CDTOptDlgPrePostUx();
    ~CDTOptDlgPrePostUx() override { WipeSecret(m_runAsPassword); }

    UINT m_delay = 0;
    int m_onExitCode = 0;
    int m_skipDelay = 0;
    int m_skipJob = 0;
    int m_skipPostCommand = 0;
    CString m_preCommand;
    CString m_exitCodeText = "0";
    CString m_postCommand;
    CString m_runAsUser;
    CString m_runAsPassword;
    int m_operator = kEqualTo;
    int m_exitCodeNumber = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

private:
    void ExchangeExitCodeRule(CDataExchange* dx);
    void FillOperators();
    void OnChangePreCommand();
    void OnExitCodeCombo();
    void OnCheckExitCode();
    void OnCheckPreSkipDelay();
    void OnCheckPreSkipJob();

    DECLARE_MESSAGE_MAP()
};
