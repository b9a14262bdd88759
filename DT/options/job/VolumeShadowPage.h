/*
 * Keeps the shadow copy switches as ints of 0 or 1, the form in which DDX_Check exchanges a
 * two-state check box. The setters change only the fields and not an open dialog, and the getters
 * see what the user ticked only after a saving exchange.
 */
#pragma once

#include "DT/common/DialogBase.h"

// The switches of a backup through the volume shadow copy service.
class DT_API CDTVolumeShadowDlg : public CDTPage {
    DECLARE_DYNCREATE(CDTVolumeShadowDlg)

public:
    CDTVolumeShadowDlg();

    // Folds the argument to 0 or 1, as the other setters do: 5 becomes 1, while 0 and -1 become 0.
    void SetUseVSS(int on) { m_useVss = on > 0; }
    void SetRevertToTraditionalOnFail(int on) { m_revertOnFail = on > 0; }
    void SetExcludeIncludedWriterFiles(int on) { m_excludeIncluded = on > 0; }
    void SetExcludeExcludedWriterFiles(int on) { m_excludeExcluded = on > 0; }
    void SetTerminateOnFail(int on) { m_terminateOnFail = on > 0; }

    int GetUseVSS() const { return m_useVss; }
    int GetRevertToTraditionalOnFail() const { return m_revertOnFail; }
    int GetExcludeIncludedWriterFiles() const { return m_excludeIncluded; }
    int GetExcludeExcludedWriterFiles() const { return m_excludeExcluded; }
    int GetTerminateOnFail() const { return m_terminateOnFail; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

private:
    void OnUseVssClick();
    void EnableOptionWindows();

    int m_useVss = 0;
    int m_revertOnFail = 1;
    int m_excludeIncluded = 1;
    int m_excludeExcluded = 1;
    int m_terminateOnFail = 0;

    DECLARE_MESSAGE_MAP()
};
