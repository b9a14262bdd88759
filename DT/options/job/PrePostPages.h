#pragma once

#include "DT/common/DialogBase.h"
#include "framework/Secret.h"

// The commands that run around a job on a Windows server, as the page and the dialog hold them.
struct PrePostOptions {
    ~PrePostOptions() { WipeSecret(m_runAsPassword); }

    CString m_runAsUser;
    CString m_runAsPassword;
    UINT m_delay = 0;  // minutes between the first command and the job
    CString m_postCommand;
    CString m_preCommand;
    // What happens when the first command ends with m_exitCode, while m_onExitCode is set.
    int m_skipDelay = 0;
    int m_skipJob = 0;
    int m_skipPostCommand = 0;
    int m_exitCode = 0;
    int m_onExitCode = 0;
    // The job results after which the second command does not run.
    int m_skipPostIfComplete = 0;    // pre/post flag 0x400
    int m_skipPostIfFailed = 0;      // pre/post flag 0x100
    int m_skipPostIfIncomplete = 0;  // pre/post flag 0x200
};

// The pre/post command page of Windows jobs.
class DT_API CDTOptDlgPrepostEx : public CDTPage, public PrePostOptions {
public:
    CDTOptDlgPrepostEx();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

private:
    void OnCheckExitCode();
    void OnCheckPreSkipDelay();
    void OnCheckPreSkipJob();
    void OnPreBrowse();
    void OnPostBrowse();
    void BrowseForProgram(int editId);

    DECLARE_MESSAGE_MAP()
};

// The same options as a dialog, for callers that have no option sheet.
class DT_API CDTOptPrepostExDlg : public CDTDialog, public PrePostOptions {
public:
    CDTOptPrepostExDlg();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnCheckExitCode();
    void OnCheckPreSkipJob();
    void OnCheckPreSkipJobDelay();
    void OnDtHelp();

    DECLARE_MESSAGE_MAP()
};

// The pre/post command page of NetWare jobs.
class DT_API CDTOptDlgPrepost : public CDTPage {
public:
    CDTOptDlgPrepost();

    UINT m_delay = 0;
    CString m_postCommand;
    CString m_preCommand;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
};
