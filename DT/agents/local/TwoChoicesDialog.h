#pragma once

#include "DT/agents/AgentDialog.h"

// Shows a text and asks for one of two choices; neither is preset.
class DT_API CSelectM : public CAgentDialog {
public:
    CSelectM(LPCSTR text, BOOL secondAllowed, CWnd* parent);

    void OnOK() override;

    BOOL m_secondChosen = FALSE;
    int m_choice = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnDtHelp();

    CString m_text;
    BOOL m_secondAllowed;

    DECLARE_MESSAGE_MAP()
};
