#pragma once

#include "DT/agents/AgentDialog.h"
#include "DT/agents/GlobalMethod.h"
#include "DT/platform/DateTimeControls.h"
#include "framework/controls/ComboBox.h"

namespace DBAEXSIS {

// The backup method of the document-level agent.
class DT_API CBackupOptionsDlg : public CAgentDialog {
public:
    enum Method { kFull, kIncremental, kTimeBased, kDifferential };
    // Which documents a time-based backup takes.
    enum ResultCode { kNewerThanDate = 7, kOlderThanDate = 8, kNewerThanDays = 30, kOlderThanDays = 31 };

    // `method` may be kUseGlobalMethod.
    CBackupOptionsDlg(CWnd* parent, int method, CTime date);
    CBackupOptionsDlg(CWnd* parent, int method, CTime date, int resultCode, UINT dayCount, BOOL purge);

    BOOL m_useGlobal;
    int m_method;
    CTime m_date;
    UINT m_dayCount;
    int m_comboIndex;
    int m_resultCode;
    BOOL m_purge;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnDtDbaopt3Full() { ChooseMethod(kFull); }
    void OnDtDbaopt3Inc() { ChooseMethod(kIncremental); }
    void OnDtDbaopt3TimeBased() { ChooseMethod(kTimeBased); }
    void OnDtDbaopt5Diff() { ChooseMethod(kDifferential); }
    void OnDtDbaopt5TimeBasedType();
    void OnUseGlobal();
    void OnDtHelp();

    void ChooseMethod(Method method);
    void SetDtDbaopt3TimeBasedButton(bool enable);

    bool m_byDate;
    CVHDate m_dateControl;
    CComboBox m_directions;

    DECLARE_MESSAGE_MAP()
};

}  // namespace DBAEXSIS
