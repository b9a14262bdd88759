#pragma once

#include "DT/agents/AgentDialog.h"

namespace DBAEXSIS {

// Narrows the listing of a folder that holds more items than the stored limit, and edits that limit.
class DT_API CBrowseFilterDlg : public CAgentDialog {
public:
    static constexpr DWORD kNoLimit = 0x7FFFFFFF;

    CBrowseFilterDlg(CWnd* parent, DWORD itemCount);

    // "F=<pattern>" and "C=<from>-<to>", with character 7 between them; either or both may be missing.
    CString GetFilter() const;

    static DWORD GetDisplayCount();
    static void SetDisplayCount(DWORD limit);
    static BOOL IsBrowsingFilterEnabled() { return GetDisplayCount() != kNoLimit; }

    CString m_pattern;
    DWORD m_limit;
    DWORD m_from = 1;
    DWORD m_to;
    BOOL m_usePattern = FALSE;
    BOOL m_useRange = FALSE;
    BOOL m_useLimit = TRUE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnSetPatternFilter();
    void OnSetRangeFilter();
    void OnContinue();
    void OnDtHelp();

    DWORD m_itemCount;

    DECLARE_MESSAGE_MAP()
};

}  // namespace DBAEXSIS
