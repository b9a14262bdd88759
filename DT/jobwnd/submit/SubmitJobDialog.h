#pragma once

#include <ctime>
#include <optional>

#include "DT/common/DialogBase.h"
#include "DT/platform/DateTimeControls.h"
#include "framework/controls/RichEditCtrl.h"

class CDTWnd;
class CDiskTreeWnd;

// The last look at a packaged job before it is queued: its summary, description and first run time. From here the job
// can also be saved, and its sources ordered. The dialog writes the time and the description into the job itself.
class CDTSubmitJobDlg : public CDTDialog {
public:
    explicit CDTSubmitJobDlg(CDTWnd* jobWindow);

    // The results, after IDOK.
    CString m_description;
    BOOL m_hold;
    BOOL m_runNow;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    enum RunOption : int { kUndecided = -1, kNow, kAtTime };

    void OnRunNow();
    void OnRunAt();
    void OnDateChange(NMHDR* header, LRESULT* result);
    void OnSave();
    void OnSaveTemplate();
    void OnDetails();
    void OnHelp();
    DECLARE_MESSAGE_MAP()

    std::optional<std::time_t> StoredRunTime() const;
    void ShowTime(std::time_t time);
    void EnableTime(bool enable);
    void CreateSummary();
    void UpdateSummary();

    std::optional<std::time_t> ReadTime();  // nothing after a message
    void ChooseRunNow(bool now);
    void ChooseRunTime(std::time_t time);
    bool CheckDestinationGroup() const;
    void StoreDescription();
    void NumberSources();
    void TakeOrder(CDiskTreeWnd& sources);

    CDTWnd& m_window;
    int m_runOption = kUndecided;
    std::time_t m_referenceTime;
    CVHDate m_date;
    CVHTime m_time;
    CRichEditCtrl m_summary;
};
