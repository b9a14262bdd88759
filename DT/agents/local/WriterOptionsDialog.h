/*
 * Holds the options as plain members behind getters and setters, so a caller can set them before
 * the dialog runs and read them after it closes. The setters touch no control: a value shows once
 * DoDataExchange next writes the members out. EnabledOptionWindows may still change the method, so
 * the one read back can differ from the one set.
 */
#pragma once

#include "DT/agents/AgentDialog.h"
#include "framework/controls/ComboBox.h"

// The volume shadow copy options of one writer.
class DT_API CDTLocalWriterOpt : public CAgentDialog {
public:
    explicit CDTLocalWriterOpt(CWnd* parent = nullptr);

    BOOL GetUseWriterOptions() const { return m_useWriterOptions; }
    void SetUseWriterOptions(BOOL use) { m_useWriterOptions = use; }
    BOOL GetUseVSSTransportables() const { return m_transportable; }
    void SetUseVSSTransportable(BOOL use) { m_transportable = use; }
    BOOL GetLeaveSnapshot() const { return m_leaveSnapshot; }
    void SetLeaveSnapshot(BOOL leave) { m_leaveSnapshot = leave; }
    BOOL GetExcludedIncludedFiles() const { return m_excludeIncluded; }
    void SetExcludedIncludedFiles(BOOL exclude) { m_excludeIncluded = exclude; }
    BOOL GetExcludedExcludedFiles() const { return m_excludeExcluded; }
    void SetExcludedExcludedFiles(BOOL exclude) { m_excludeExcluded = exclude; }
    BOOL GetTerminateIfError() const { return m_terminateOnError; }
    void SetTerminateIfError(BOOL terminate) { m_terminateOnError = terminate; }
    // The methods are 0, 1, 4 and 5; -1 is none.
    int GetBackupMethod() const;
    void SetBackupMethod(int method);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnUseTransportable();
    void OnHelp();
    void PopulateBackupMethodCombo();
    void EnabledOptionWindows();

    CComboBox m_methods;
    BOOL m_useWriterOptions = FALSE;
    BOOL m_transportable = FALSE;
    BOOL m_leaveSnapshot = FALSE;
    // A position in m_methods, not an engine method number; CB_ERR means that none is chosen.
    // GetBackupMethod and SetBackupMethod convert it.
    int m_methodIndex = CB_ERR;
    BOOL m_excludeIncluded = FALSE;
    BOOL m_excludeExcluded = FALSE;
    BOOL m_terminateOnError = FALSE;

    DECLARE_MESSAGE_MAP()
};
