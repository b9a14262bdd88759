#pragma once

#include <vector>

#include "DT/platform/JobStore.h"
#include "DT/platform/MgrWnd.h"
#include "framework/controls/ListCtrl.h"

// A plain list of a server's queue, from which a job is opened, held or deleted.
class QueueWindow : public CKSMgrWnd {
public:
    QueueWindow() { SetMgrWndType(MgrWndType::JobQueue); }

    void Startup() override;
    void OnCreateToolBar(CToolBarCreateContext* context) override;
    // Reads the queue again and selects that job.
    void ShowJob(DWORD jobNumber);

protected:
    int OnCreate(CREATESTRUCT* create);
    void OnSetFocus(CWnd* previous);
    void OnTimer(UINT_PTR id);
    LRESULT OnRefresh(WPARAM, LPARAM);
    void OnItemActivate(NMHDR* header, LRESULT* result);
    void OnJobCommand(UINT command);
    void OnUpdateJobCommand(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    const QueuedJobInfo* SelectedJob() const;
    int Reload(DWORD selectedNumber);
    DWORD SelectedNumber() const;

    CListCtrl m_list;
    std::vector<QueuedJobInfo> m_jobs;  // a row each
};
