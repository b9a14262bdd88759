#pragma once

#include "DT/common/DialogBase.h"
#include "DT/common/filters/SqlAgentFilter.h"
#include "DT/platform/ServerType.h"

// Narrows the SQL agent sessions of a restore job. The record is written whenever the page is left;
// the ten most recent values of each field are remembered on OK.
class DT_API CDTSQLAgentSessionFilterDlg : public CDTPage {
public:
    CDTSQLAgentSessionFilterDlg(CWnd* jobWindow, tag_SQLAGENTFLTER& filter, ServerType server);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    tag_SQLAGENTFLTER& m_filter;
};
